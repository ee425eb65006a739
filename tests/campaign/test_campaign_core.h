/*
 * Declares the test class whose slots are defined across several sources, with the paint device
 * and helpers they share. Qt Test runs initTestCase first, then the other slots in the order
 * declared, feeding each the rows of the slot of the same name ending in _data, if there is one.
 * Painting tests give the device an engine that records what they need, and read it back once the
 * painter has ended.
 */
#pragma once

#include "app/language.h"
#include "campaignfixtures.h"
#include "documents/chart.h"
#include "documents/export.h"
#include "documents/qachart.h"
#include "documents/report.h"
#include "figures/campaign.h"
#include "figures/campaigntext.h"
#include "figures/statistics.h"
#include "figures/units.h"
#include "formats/cp1252.h"
#include "formats/resultfile.h"
#include "standardcases.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <algorithm>
#include <cmath>
#include <limits>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace nivalis::test {

// Shared by several files of the campaign core's cases.
template <class Engine> class Page : public QPaintDevice {
public:
    Engine engine;
    // The engine lives in the page, so what it recorded can still be read after the painter ends;
    // the cast is needed because Qt asks a const method for a mutable engine.
    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine); }

protected:
    // An A4 page at 300 dots an inch: 210 mm / 25.4 x 300 gives 2480 pixels, and 297 mm gives
    // 3508. Pixels, millimetres and resolution must agree, or text sized in points would be out of
    // scale with the page.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return 2480;
        case PdmHeight:
            return 3508;
        case PdmWidthMM:
            return 210;
        case PdmHeightMM:
            return 297;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            // The 2^32 colours of 32 bits do not fit in an int.
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 300; // every resolution
        }
    }
};

// The whole dense campaign, and two days around its gap.
void denseRanges();

QString reportText(const Campaign& campaign, const ReportOptions& options);

// The value a sheet's XML holds in a cell, as a number; NaN when the cell has none.
double cellNumber(const QString& sheet, const QString& cell);

QByteArray resultFile(const Campaign& campaign, const QStringList& lines);

} // namespace nivalis::test

class TestCampaignCore : public QObject {
    Q_OBJECT
private slots:
    void controlChartLimitsAndRuns();
    // French, as the program runs it: a decimal comma, and a count's plural from its brackets.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        nivalis::installFrenchPlurals();
    }
    void statistics_data();
    void statistics();
    void counterWrapAndRange();
    void highestLowestAndReference();
    void characteristicLimits_data();
    void characteristicLimits();
    void limitsAsTheStandardComputesThem_data();
    void limitsAsTheStandardComputesThem();
    void calibrationUncertaintyFirstFound();
    void gapsWhereTimeStampsJump();
    void readsWhatTheProgramWrites_data();
    void readsWhatTheProgramWrites();
    void readsEditedFiles();
    void refusesForeignAndDamagedFiles_data();
    void refusesForeignAndDamagedFiles();
    void readsWhatAnEditorSavedAgain_data();
    void readsWhatAnEditorSavedAgain();
    void refusesWhatNoInstrumentWrites_data();
    void refusesWhatNoInstrumentWrites();
    void periodsCountedOnceWithinTheCampaign();
    void loadRefusesWhatCannotBeAResultFile_data();
    void loadRefusesWhatCannotBeAResultFile();
    // The English translator is removed before the texts are checked, as a failed check returns at
    // once and would leave later slots in English.
    void reportHoldsTheCampaign();
    void reportIsWrittenWholeOrNotAtAll();
    void reportKeepsLongAndBrokenTextsOnItsPages();
    void reportStatisticsColumnsStayApart();
    void englishAnnexFlagsAsItsLegend();
    void workbookSplitsWhatACellCannotHold();
    void incompleteDownloadIsSaid();
    // After the 4 hours skipped, 26 and 30 hours remain on either side of the gap: 56 hours, shown
    // as 2 j 8 h.
    void reportCarriesEveryField();
    // Date 41805.375 is 09:00, since 0.375 x 24 = 9; 20 impulses in 2 hours give (10 - 4) x 50 =
    // 300.
    void spreadsheetCellsReadBack();
    void spreadsheetShowsHeadingsWholeAndFiguresRounded();
    void workbookPrintsAsItReads();
    void reportTablesStartTheirValuesAtOnePlace();
    void annexHeadsOnlyTheColumnsItFills();
    void chartKeepsTheEnvelopeOfDenseCurves_data() { nivalis::test::denseRanges(); }
    void chartKeepsTheEnvelopeOfDenseCurves();
    void chartAreaOnScreenIsTheShapesArea_data() { nivalis::test::denseRanges(); }
    void chartCurveOnScreenCoversItsPeriods();
    void chartAreaOnScreenIsTheShapesArea();
    void chartTextsNeverMeet_data();
    void chartTextsNeverMeet();
    void unitsConvertAndFormat_data();
    void unitsConvertAndFormat();
    void unitNamesParsed_data();
    void unitNamesParsed();
    void figuresInPicocuriesPerLitre();
    void axisStepsInTheUnitShown_data();
    void axisStepsInTheUnitShown();
    void reportInPicocuriesPerLitre();
    void workbookInPicocuriesPerLitre();
    void resultFileKeepsTheInstrumentsUnit();
};
