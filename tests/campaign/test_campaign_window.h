/*
 * Gives the campaign window's tests a real window that they can drive without anyone at the
 * screen. Rig shows the window on a known four-hour campaign and turns times into mouse positions
 * on its chart. ScriptedDialogs takes the place of the dialogs that would wait for an answer: a
 * test sets the answers first, acts on the window, then reads what was recorded. The test class
 * declares the cases, which Qt Test runs one by one.
 */
#pragma once

#include "app/language.h"
#include "app/smalltmpfs.h"
#include "campaignfixtures.h"
#include "documents/pdfsignature.h"
#include "formats/resultfile.h"
#include "windows/beforeafterwindow.h"
#include "windows/campaignwindow.h"
#include "windows/chartwidget.h"
#include "windows/detailsdialog.h"
#include "windows/laboratorydialog.h"
#include "windows/occupancypanel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <functional>
#include <map>

namespace nivalis::test {

// Shared by several files of the campaign window's cases.
// Answers every dialog at once and remembers what was shown.
class ScriptedDialogs : public CampaignDialogs {
public:
    QString openPath; // empty = cancelled
    QString savePath; // empty = cancelled
    // The name the window offered at its last save, recorded even when the scripted answer is to
    // cancel.
    QString proposedPath;
    // Errors add up over the life of the object, so a test can check both their texts and that
    // there were none.
    QStringList errors;

    QString openFileName(QWidget*, const QString&) override { return openPath; }
    QString saveFileName(QWidget*, const QString& proposed, const QString&) override {
        proposedPath = proposed;
        return savePath;
    }
    void error(QWidget*, const QString& text) override { errors << text; }
    std::optional<ReportDetails> details; // empty = cancelled
    std::optional<ReportDetails> editDetails(QWidget*, const ReportDetails&) override {
        return details;
    }
    // The zoom's question: the whole campaign only (false), the range beside it, or cancelled.
    std::optional<bool> reportTheRange = false;
    // Counts the questions, cancelled ones included, so a test can tell that none was asked.
    int rangesAsked = 0;
    std::optional<bool> reportRange(QWidget*, const TimeRange&) override {
        ++rangesAsked;
        return reportTheRange;
    }
    // An empty string set here is still an answer; only an unset value cancels.
    std::optional<QString> typedPassphrase; // empty = cancelled
    std::optional<QString> passphrase(QWidget*, const QString&) override { return typedPassphrase; }
};

// The window on the four hours of 300, 400, 250 and 350 Bq/m3, shown and painted once.
struct Rig {
    // Declared before the window, which keeps its address: members are destroyed in reverse order,
    // so the dialogs outlive the window that may call them.
    ScriptedDialogs dialogs;
    CampaignWindow window{fourHours(), {DefaultReferenceLevel, &dialogs, {}}};
    ChartWidget* chart = nullptr;

    Rig() {
        window.resize(900, 640);
        window.show();
        // A constructor cannot report a failed check to its caller as a test slot does, so the run
        // stops here rather than go on with a chart that has no layout.
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("The campaign window was not exposed.");
        chart = window.findChild<ChartWidget*>("ChartCampaign");
        // repaint() paints at once, where update() would wait for the event loop; pointAt() needs
        // the layout of a finished paint.
        chart->repaint();
    }
    // The name must be that of an existing QLabel: findChild() returns null for another, and it is
    // used unchecked.
    QString text(const char* name) const {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    // True only if the label's parents are visible too, so a label on a tab not shown counts as
    // hidden.
    bool visible(const char* name) const {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->isVisible();
    }
    // Uses the layout last painted, so the time should lie in the range then shown. The height is
    // the middle of the plot, since only the time matters.
    QPoint pointAt(const QString& time) const {
        const ChartLayout& layout = chart->lastLayout();
        return QPoint(qRound(layout.xOf(at(time))), qRound(layout.plot.center().y()));
    }
    // Press and release with no move between them. The repaint brings the layout up to date, so
    // that a second drag or a hover after a zoom finds the right positions.
    void drag(const QString& from, const QString& to) {
        QTest::mousePress(chart, Qt::LeftButton, {}, pointAt(from));
        QTest::mouseRelease(chart, Qt::LeftButton, {}, pointAt(to));
        chart->repaint();
    }
};

} // namespace nivalis::test

class TestCampaignWindow : public QObject {
    Q_OBJECT
private slots:
    // A slot ending in _data is not a test: Qt Test calls it first to fill the rows of the slot of
    // the same name, which then runs once for each row.
    void detailsReachTheArchiveAndTheReport_data();
    void detailsReachTheArchiveAndTheReport();
    void custodyEnteredInTheDetailsDialog();
    void laboratoryIsKeptInTheInstallation();
    void laboratoryOfAnInstalledSystemIsSaidFirst();
    void fitsASmallScreen_data();
    void fitsASmallScreen();
    void downloadWarningAboveTheResult_data();
    void downloadWarningAboveTheResult();
    void periodColumnsFitTheirValues_data();
    void periodColumnsFitTheirValues();
    void statisticsOfTheWholeAndOfTheRangeShown();
    void zoomedRangeReportedOnlyWhenChosen();
    void reportSignedWithThePassphraseTyped();
    void validityUnderTheChart();
    void annualEstimateAndProtocolChosen();
    void hoverReadsThePeriod();
    void referenceLevelIsASetting();
    void backgroundCountedForNoTimeIsSaid();
    void protocolOptionsReachTheStatisticsAndTheReport();
    void exportButton();
    void reportButton_data();
    void reportButton();
    void openingAResultFile_data();
    void openingAResultFile();
    void openedWindowIsSeparateAndDeletedOnClose();
    void periodsTableSortsByValue();
    void maintenanceWarningBesideTheInstrument_data();
    void maintenanceWarningBesideTheInstrument();
    void occupiedHoursTab();
    void followsTheUnitShown();
    void meanDrawnOverItsBand();
    void dailyMeansOfALongCampaign();
    void beforeAfterZoomsAndReads();
};
