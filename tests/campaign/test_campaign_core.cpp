#include "app/language.h"
#include "figures/campaign.h"
#include "figures/campaigntext.h"
#include "documents/chart.h"
#include "documents/export.h"
#include "documents/qachart.h"
#include "documents/report.h"
#include "figures/statistics.h"
#include "figures/units.h"
#include "campaignfixtures.h"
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

using namespace nivalis;
using namespace nivalis::test;

namespace {

// A page that keeps the texts drawn on it and nothing else.
class TextEngine : public QPaintEngine {
public:
    QStringList texts;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return User; }
};

// A page that keeps the polylines drawn on it in the curve's blue, point by point, and
// nothing else; it does everything itself, so that the painter hands it the points as given.
class CurveEngine : public QPaintEngine {
public:
    QList<QPolygonF> curve;
    CurveEngine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen)
            pen_ = state.pen();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawLines(const QLineF*, int) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (mode == PolylineMode && pen_.color() == QColor(0x1d, 0x6f, 0xb8))
            curve << QPolygonF(QList<QPointF>(points, points + count));
    }
    Type type() const override { return User; }

private:
    QPen pen_;
};

template <class Engine> class Page : public QPaintDevice {
public:
    Engine engine;
    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine); }

protected:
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
using TextPage = Page<TextEngine>;

// A page that keeps each text drawn with its box and page, the pages counted by the report's
// new-page calls.
class PlacedEngine : public QPaintEngine {
public:
    struct Placed {
        QString text;
        QRectF box;
        int page = 1;
    };
    QList<Placed> placed;
    int page = 1;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        placed << Placed{item.text(),
                         QRectF(p.x(), p.y() - item.ascent(), item.width(),
                                item.ascent() + item.descent()),
                         page};
    }
    Type type() const override { return User; }
};

QList<PlacedEngine::Placed> placedTexts(const Campaign& campaign, const ReportOptions& options) {
    Page<PlacedEngine> page;
    QPainter painter(&page);
    paintReport(painter, QRectF(0, 0, 2480, 3508), campaign, options, [&page] { ++page.engine.page; });
    painter.end();
    return page.engine.placed;
}

// The first text drawn on page 1 that holds what, or an empty box.
QRectF boxOf(const QList<PlacedEngine::Placed>& texts, const QString& what) {
    for (const auto& placed : texts)
        if (placed.page == 1 && placed.text.contains(what))
            return placed.box;
    return {};
}

// Two texts of page 1 between the tops of from and to that are drawn over one another.
QString overlapping(const QList<PlacedEngine::Placed>& texts, double from, double to) {
    QList<PlacedEngine::Placed> part;
    for (const auto& placed : texts)
        if (placed.page == 1 && placed.box.top() >= from && placed.box.top() < to &&
            !placed.text.trimmed().isEmpty())
            part << placed;
    for (qsizetype i = 0; i < part.size(); ++i)
        for (qsizetype j = i + 1; j < part.size(); ++j)
            if (part.at(i).box.adjusted(1, 1, -1, -1).intersects(part.at(j).box.adjusted(1, 1, -1, -1)))
                return part.at(i).text + QStringLiteral(" / ") + part.at(j).text;
    return {};
}

QString reportText(const Campaign& campaign, const ReportOptions& options) {
    TextPage page;
    QPainter painter(&page);
    paintReport(painter, QRectF(0, 0, 2480, 3508), campaign, options);
    painter.end();
    return page.engine.texts.join(u'\n');
}

// How a title stands in the PDF's document information: UTF-16 big-endian with its byte-order
// mark, brackets and backslashes escaped.
QByteArray pdfTextString(const QString& text) {
    QByteArray bytes("\xfe\xff");
    for (const QChar c : text) {
        for (const char byte : {char(c.unicode() >> 8), char(c.unicode() & 0xff)}) {
            if (byte == '(' || byte == ')' || byte == '\\')
                bytes += '\\';
            bytes += byte;
        }
    }
    return bytes;
}

// Sixty hourly periods from 09:00 on 15 June 2014 with a gap of three hours after the
// thirtieth, a shock at 14:00 on the 15th and a battery fault at 04:00 on the 17th; two lines
// without a date, which count as received; 80 announced; maintained more than a year before.
Campaign flaggedCampaign() {
    InstrumentHeader h = header("50", "4,0", "72");
    h.TypeIndex = 1;
    h.MaintenanceDate = "01/03/2013";
    h.MeasurementCount = "80";
    QList<quint8> flags(30, 0);
    flags[5] = 0x40;
    QList<quint8> later(30, 0);
    later[10] = 0x20;
    QList<int> counters;
    for (int i = 1; i <= 30; ++i)
        counters << 12 * i;
    const QStringList lines = downloadLines(h, at("15/06/2014 09:00"), counters, flags) +
                              downloadLines(h, at("16/06/2014 18:00"), counters, later);
    Campaign campaign = fromDownload(h, lines);
    campaign.skippedLines = 2;
    return campaign;
}

// 20,000 five-minute periods from 00:05 on 15 June 2014 of 150 to 250 Bq/m3, many to a pixel
// column when the whole campaign is shown; two hours missing after the 9,000th period and no
// concentration in the 14,000th, where the curve breaks.
Campaign denseCampaign() {
    Campaign campaign;
    campaign.header = header("50", "4,0", "72", "5");
    campaign.parameters = parametersOf(campaign.header);
    QDateTime time = at("15/06/2014 00:05");
    for (int i = 0; i < 20000; ++i) {
        Measurement m;
        m.time = time;
        if (i != 14000)
            m.concentration = 150 + (i * 7919) % 101;
        campaign.measurements << m;
        time = time.addSecs(i == 8999 ? 2 * 3600 + 300 : 300);
    }
    return campaign;
}

// The whole dense campaign, and two days around its gap.
void denseRanges() {
    QTest::addColumn<QDateTime>("from"); // invalid: the whole campaign
    QTest::addColumn<QDateTime>("to");
    QTest::newRow("whole") << QDateTime() << QDateTime();
    QTest::newRow("zoom") << at("15/07/2014 06:00") << at("17/07/2014 06:00");
}

std::optional<TimeRange> denseRange(const QDateTime& from, const QDateTime& to) {
    return from.isValid() ? std::optional(TimeRange{from, to}) : std::nullopt;
}

// The lowest and highest y of the points in each column of pixels.
using Envelope = QMap<int, std::pair<double, double>>;
void extend(Envelope& envelope, const QPointF& point) {
    const int column = int(std::floor(point.x()));
    const auto found = envelope.constFind(column);
    envelope[column] = found == envelope.cend() ? std::pair(point.y(), point.y())
                                                : std::pair(std::min(found->first, point.y()),
                                                            std::max(found->second, point.y()));
}

// The value a sheet's XML holds in a cell, as a number; NaN when the cell has none.
double cellNumber(const QString& sheet, const QString& cell) {
    const QRegularExpression value(QStringLiteral("<c r=\"%1\"[^>]*><v>([^<]*)</v>").arg(cell));
    const QRegularExpressionMatch match = value.match(sheet);
    return match.hasMatch() ? match.captured(1).toDouble() : std::nan("");
}

QByteArray resultFile(const Campaign& campaign, const QStringList& lines) {
    InstrumentHeader h = campaign.header;
    h.MeasurementCount = QString::number(lines.size());
    return buildResultFile(h, lines);
}

} // namespace

class TestCampaignCore : public QObject {
    Q_OBJECT
private slots:
    void controlChartLimitsAndRuns();
    // French, as the program runs it: a decimal comma, and a count's plural from its brackets.
    void initTestCase() {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        installFrenchPlurals();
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
    void reportHoldsTheCampaign();
    void reportIsWrittenWholeOrNotAtAll();
    void reportKeepsLongAndBrokenTextsOnItsPages();
    void reportStatisticsColumnsStayApart();
    void englishAnnexFlagsAsItsLegend();
    void workbookSplitsWhatACellCannotHold();
    void incompleteDownloadIsSaid();
    void reportCarriesEveryField();
    void spreadsheetCellsReadBack();
    void spreadsheetShowsHeadingsWholeAndFiguresRounded();
    void workbookPrintsAsItReads();
    void reportTablesStartTheirValuesAtOnePlace();
    void annexHeadsOnlyTheColumnsItFills();
    void chartKeepsTheEnvelopeOfDenseCurves_data() { denseRanges(); }
    void chartKeepsTheEnvelopeOfDenseCurves();
    void chartAreaOnScreenIsTheShapesArea_data() { denseRanges(); }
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

void TestCampaignCore::statistics_data() {
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("backgroundTime");
    QTest::addColumn<QList<int>>("counters");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("uncertainty");
    // 42 impulses in 240 mn: 10.5 c/h, less 4 c/h of background, times 50.
    QTest::newRow("above background") << "4,0"
                                      << "72" << QList<int>{10, 22, 31, 42} << 325.0
                                      << 100 * std::sqrt(42.0 * 3600 / (240 * 240) + 4.0 / 72);
    // 9 impulses in 180 mn: 3 c/h, below the background: the mean is 0, not its uncertainty.
    QTest::newRow("below background")
        << "4,0"
        << "72" << QList<int>{2, 5, 9} << 0.0 << 100 * std::sqrt(1 + 4.0 / 72);
    QTest::newRow("no background time") << "4,0"
                                        << "0" << QList<int>{2, 5, 9} << 0.0 << 100.0;
    // 2 then 8 impulses: the lines say 0 and 200 Bq/m3, but the campaign counted 5 c/h in all,
    // 1 c/h above the background, hence 50 Bq/m3 and not the 100 of the lines' average.
    QTest::newRow("total impulses, decimal point")
        << "4.0"
        << "72" << QList<int>{2, 10} << 50.0
        << 100 * std::sqrt(10.0 * 3600 / (120 * 120) + 4.0 / 72);
}

void TestCampaignCore::statistics() {
    QFETCH(QString, background);
    QFETCH(QString, backgroundTime);
    QFETCH(QList<int>, counters);
    QFETCH(double, mean);
    QFETCH(double, uncertainty);
    const InstrumentHeader h = header("50", background, backgroundTime);
    const Campaign campaign = fromDownload(h, downloadLines(h, at("15/06/2014 09:00"), counters));
    const CampaignStatistics s = computeStatistics(campaign);
    QCOMPARE(s.n, counters.size());
    QCOMPARE(s.minutes, 60.0 * counters.size());
    QCOMPARE(s.start, at("15/06/2014 08:00"));
    QCOMPARE(s.end, at("15/06/2014 08:00").addSecs(3600 * counters.size()));
    QVERIFY(s.mean && s.uncertainty);
    QCOMPARE(*s.mean, mean);
    QVERIFY2(std::abs(*s.uncertainty - uncertainty) < 1e-9,
             qPrintable(QString::number(*s.uncertainty, 'g', 17)));
}

void TestCampaignCore::counterWrapAndRange() {
    // The counter passes 9999 between 11:00 and 12:00: 14 impulses, not 9985 fewer.
    const InstrumentHeader h = header("50", "4,0", "72");
    const Campaign campaign =
        fromDownload(h, downloadLines(h, at("15/06/2014 09:00"), {9970, 9990, 5, 20}));
    const CampaignStatistics whole = computeStatistics(campaign);
    QCOMPARE(whole.impulses, qint64(9970 + 20 + 14 + 15));

    // The last three periods: 49 impulses in 180 mn.
    const CampaignStatistics part =
        computeStatistics(campaign, TimeRange{at("15/06/2014 10:00"), at("15/06/2014 12:00")});
    QCOMPARE(part.n, 3);
    QCOMPARE(part.start, at("15/06/2014 09:00"));
    QCOMPARE(part.end, at("15/06/2014 12:00"));
    QCOMPARE(part.impulses, qint64(49));
    QCOMPARE(*part.mean, 50 * (49.0 * 60 / 180 - 4));
    QVERIFY(std::abs(*part.uncertainty - 100 * std::sqrt(49.0 * 3600 / (180 * 180) + 4.0 / 72)) <
            1e-9);

    const CampaignStatistics none =
        computeStatistics(campaign, TimeRange{at("16/06/2014 10:00"), at("16/06/2014 12:00")});
    QCOMPARE(none.n, 0);
    QVERIFY(!none.mean && !none.highest);

    // Counts no instrument gives, as a crafted file can hold: the total stops at its limit.
    Campaign huge = campaign;
    for (Measurement& m : huge.measurements)
        m.impulses = std::numeric_limits<qint64>::max() / 2;
    QCOMPARE(computeStatistics(huge).impulses, std::numeric_limits<qint64>::max());
    for (Measurement& m : huge.measurements)
        m.impulses = std::numeric_limits<qint64>::min() / 2;
    QCOMPARE(computeStatistics(huge).impulses, std::numeric_limits<qint64>::min());
}

void TestCampaignCore::highestLowestAndReference() {
    const Campaign campaign = fourHours(); // 300, 400, 250, 350 Bq/m3
    const CampaignStatistics s = computeStatistics(campaign);
    QCOMPARE(s.highest->concentration, qint64(400));
    QCOMPARE(s.highest->time, at("15/06/2014 10:00"));
    QCOMPARE(s.lowest->concentration, qint64(250));
    QCOMPARE(s.lowest->time, at("15/06/2014 11:00"));
    QCOMPARE(s.aboveReference, 2); // 300 itself is not above
    QCOMPARE(s.aboveShare, 0.5);
    QCOMPARE(computeStatistics(campaign, std::nullopt, 299).aboveReference, 3);

    const QList<StatisticsRow> rows = statisticsRows(s);
    QCOMPARE(rows.first().value, QStringLiteral("325 ± 164 Bq/m³"));
}

// The cumulative counters of hourly periods that counted these impulses each.
QList<int> counted(const QList<int>& impulses) {
    QList<int> counters;
    int total = 0;
    for (const int count : impulses)
        counters << (total = (total + count) % 10000);
    return counters;
}

void TestCampaignCore::characteristicLimits_data() {
    QTest::addColumn<QList<int>>("impulses");
    QTest::addColumn<int>("skipHours");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<double>("detectionLimit");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("tooShort");
    // Coef 50, Bdf 4 c/h counted over 72 h. Two days of 10 c/h: (10 - 4) x 50 = 300;
    // C* = 50 x 1.645 x sqrt(4/48 + 4/72) = 30.65, C# = 2 C* + 50 x 1.645^2 / 48 = 64.13.
    const double twoDays = 50 * 1.645 * std::sqrt(4.0 / 48 + 4.0 / 72);
    const double twoDaysLimit = 2 * twoDays + 50 * 1.645 * 1.645 / 48;
    QTest::newRow("clean campaign") << QList<int>(48, 10) << 0 << 48 << 300.0 << twoDays
                                    << twoDaysLimit << "300 ± 51,4 Bq/m³" << false;
    // 216 impulses in 48 h: 4.5 c/h, 25 Bq/m3, below C*: not a detection.
    QList<int> low(48, 4);
    for (int i = 0; i < 24; ++i)
        low[2 * i] = 5;
    QTest::newRow("mean below the decision threshold")
        << low << 0 << 48 << 25.0 << twoDays << twoDaysLimit << "< 64,1 Bq/m³ (non détecté)" << false;
    // Four hours of 30 c/h while the house settles, then the clean campaign: left out.
    const QList<int> settling = QList<int>(4, 30) + QList<int>(48, 10);
    QTest::newRow("first hours left out")
        << settling << 4 << 48 << 300.0 << twoDays << twoDaysLimit << "300 ± 51,4 Bq/m³" << false;
    // Kept, the same hours make 52 h of (600 / 52 - 4) x 50 Bq/m3.
    const double fiftyTwo = 50 * 1.645 * std::sqrt(4.0 / 52 + 4.0 / 72);
    QTest::newRow("first hours kept")
        << settling << 0 << 52 << 50 * (600.0 / 52 - 4) << fiftyTwo
        << 2 * fiftyTwo + 50 * 1.645 * 1.645 / 52 << "377 ± 52,7 Bq/m³" << false;
    // Four hours: 42 impulses, 325 Bq/m3; C* = 50 x 1.645 x sqrt(4/4 + 4/72) = 84.50.
    const double fourHoursThreshold = 50 * 1.645 * std::sqrt(1 + 4.0 / 72);
    QTest::newRow("under 48 hours")
        << QList<int>{10, 12, 9, 11} << 0 << 4 << 325.0 << fourHoursThreshold
        << 2 * fourHoursThreshold + 50 * 1.645 * 1.645 / 4 << "325 ± 164 Bq/m³" << true;
}

void TestCampaignCore::characteristicLimits() {
    QFETCH(QList<int>, impulses);
    QFETCH(int, skipHours);
    QFETCH(int, n);
    QFETCH(double, mean);
    QFETCH(double, threshold);
    QFETCH(double, detectionLimit);
    QFETCH(QString, result);
    QFETCH(bool, tooShort);
    const InstrumentHeader h = header("50", "4,0", "72");
    const Campaign campaign =
        fromDownload(h, downloadLines(h, at("15/06/2014 09:00"), counted(impulses)));
    const CampaignStatistics s = computeStatistics(campaign, protocolRange(campaign, skipHours));
    QCOMPARE(s.n, n);
    QVERIFY(s.mean && s.decisionThreshold && s.detectionLimit);
    QVERIFY2(std::abs(*s.mean - mean) < 1e-9, qPrintable(QString::number(*s.mean)));
    QVERIFY2(std::abs(*s.decisionThreshold - threshold) < 1e-9,
             qPrintable(QString::number(*s.decisionThreshold)));
    QVERIFY2(std::abs(*s.detectionLimit - detectionLimit) < 1e-9,
             qPrintable(QString::number(*s.detectionLimit)));
    QCOMPARE(formatResult(s), result);
    QCOMPARE(statisticsRows(s).first().value, result);
    QCOMPARE(s.tooShort(), tooShort);
}

void TestCampaignCore::limitsAsTheStandardComputesThem_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < standardCases().size(); ++i)
        QTest::newRow(standardCases().at(i).name) << i;
}

void TestCampaignCore::limitsAsTheStandardComputesThem() {
    QFETCH(int, index);
    const StandardCase& c = standardCases().at(index);
    const InstrumentHeader h = header("50", c.background, c.backgroundTime);
    const Campaign campaign =
        fromDownload(h, downloadLines(h, at("15/06/2014 09:00"), counted(c.impulses)));
    const CampaignStatistics s =
        computeStatistics(campaign, std::nullopt, DefaultReferenceLevel,
                          {c.calibrationPercent, CalibrationSource::Given});
    QCOMPARE(s.n, c.impulses.size());
    const auto check = [](const std::optional<double>& actual, double expected, const char* what) {
        const double value = actual ? *actual : std::nan("");
        QVERIFY2(agrees(value, expected, 1e-7),
                 qPrintable(QStringLiteral("%1: %2, expected %3")
                                .arg(what)
                                .arg(value, 0, 'g', 12)
                                .arg(expected, 0, 'g', 12)));
    };
    check(s.primary, c.primary, "y");
    check(s.mean, std::max(0.0, c.primary), "mean");
    check(s.uncertainty, c.uncertainty, "U");
    check(s.countingUncertainty, c.countingUncertainty, "U, counting only");
    check(s.decisionThreshold, c.threshold, "C*");
    check(s.detectionLimit, c.detectionLimit, "C#");
    check(s.bestEstimate, c.bestEstimate, "best estimate");
    check(s.bestEstimateUncertainty, c.bestEstimateUncertainty, "u(best estimate)");
    QCOMPARE(s.detected(), c.detected);
    QCOMPARE(s.noDetectionLimit(), std::isnan(c.detectionLimit));
    // Stated where the result is near or under its detection limit.
    QCOMPARE(s.nearDetectionLimit(), !c.detected || std::isnan(c.detectionLimit));
    if (!c.detected)
        QVERIFY2(formatResult(s).contains(QStringLiteral("non détecté")),
                 qPrintable(formatResult(s)));
}

void TestCampaignCore::calibrationUncertaintyFirstFound() {
    using Source = CalibrationSource;
    QCOMPARE(resolveCalibrationUncertainty(7, 5, 3), (CalibrationUncertainty{7, Source::Given}));
    QCOMPARE(resolveCalibrationUncertainty({}, 5, 3),
             (CalibrationUncertainty{5, Source::Register}));
    QCOMPARE(resolveCalibrationUncertainty({}, {}, 3),
             (CalibrationUncertainty{3, Source::Laboratory}));
    QCOMPARE(resolveCalibrationUncertainty({}, {}, {}), (CalibrationUncertainty{0, Source::NotSet}));
    // A given 0 % is a value, not an absence.
    QCOMPARE(resolveCalibrationUncertainty(0, 5, 3), (CalibrationUncertainty{0, Source::Given}));

    // The register is asked for the campaign's instrument and coefficient.
    const Campaign campaign = fourHours();
    QStringList asked;
    const CalibrationRegister lookUp = [&asked](const QString& number, double coefficient) {
        asked << QStringLiteral("%1/%2").arg(number).arg(coefficient);
        return std::optional<double>(6);
    };
    QCOMPARE(calibrationUncertaintyOf(campaign, {}, lookUp, 3),
             (CalibrationUncertainty{6, Source::Register}));
    QCOMPARE(asked, QStringList{"17/50"});
    QCOMPARE(calibrationUncertaintyOf(campaign, {}, {}, 3),
             (CalibrationUncertainty{3, Source::Laboratory}));
}

void TestCampaignCore::gapsWhereTimeStampsJump() {
    const InstrumentHeader h = header("50", "4,0", "72");
    QStringList lines = downloadLines(h, at("15/06/2014 09:00"), {10, 22});
    // Three hours missing after 10:00, then one period out of step by half an hour.
    lines << downloadLines(h, at("15/06/2014 14:00"), {31, 42});
    lines << downloadLines(h, at("15/06/2014 16:30"), {50});
    const QList<Gap> gaps = findGaps(fromDownload(h, lines));
    QCOMPARE(gaps.size(), 2);
    QCOMPARE(gaps.at(0).before, at("15/06/2014 10:00"));
    QCOMPARE(gaps.at(0).after, at("15/06/2014 14:00"));
    QCOMPARE(gaps.at(0).missing, qint64(3));
    QCOMPARE(gaps.at(1).after, at("15/06/2014 16:30"));
    QCOMPARE(gaps.at(1).missing, qint64(1));
    QVERIFY(findGaps(fourHours()).isEmpty());
}

void TestCampaignCore::readsWhatTheProgramWrites_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("French") << false;
    QTest::newRow("English") << true;
}

void TestCampaignCore::readsWhatTheProgramWrites() {
    QFETCH(bool, english);
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(QStringLiteral(NIVALIS_CAMPAIGN_ENGLISH)));
        QCoreApplication::installTranslator(&translator);
    }
    const InstrumentHeader h = header("50", "4,0", "72");
    QStringList lines = downloadLines(h, at("15/06/2014 09:00"), {10, 22, 31, 42}, {0, 0x40});
    // A record of erased memory ends the download: it carries no date.
    int previous = 42;
    lines << ConvertMesure({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, previous,
                           {"50", "4,0", "60"}, at("15/06/2014 12:00"), Regional::french());
    const QByteArray file = resultFile(fromDownload(h, {}), lines);
    QCoreApplication::removeTranslator(&translator);

    const ReadResult result = readResultFile(file);
    QVERIFY2(result.ok(), qPrintable(result.error.message));
    const Campaign& c = *result.campaign;
    QCOMPARE(c.header.Number, QStringLiteral("17"));
    QCOMPARE(c.header.Coefficient, QStringLiteral("50"));
    QCOMPARE(c.header.Background, QStringLiteral("4,0"));
    QCOMPARE(c.header.BackgroundTime, QStringLiteral("72"));
    QCOMPARE(c.header.Period, QStringLiteral("60"));
    QCOMPARE(c.header.Comment, QStringLiteral("Cave nord       "));
    QCOMPARE(c.header.StartDateTime, QStringLiteral("08:00 15/06/2014"));
    QCOMPARE(c.header.MeasurementCount, QStringLiteral("5"));
    QCOMPARE(c.measurements.size(), 4);
    QCOMPARE(c.skippedLines, 1);
    const Measurement& second = c.measurements.at(1);
    QCOMPARE(second.time, at("15/06/2014 10:00"));
    QCOMPARE(second.batteryVolts, 3.6);
    QCOMPARE(second.ratePerHour, std::optional<qint64>(8));
    QCOMPARE(second.concentration, std::optional<qint64>(400));
    QCOMPARE(second.impulses, qint64(12));
    QVERIFY(second.shock && !second.batteryFault);
    QCOMPARE(*computeStatistics(c).mean, 325.0);
}

void TestCampaignCore::readsEditedFiles() {
    // Saved again by an editor: LF line ends, trailing blanks stripped, a point as separator,
    // a blank line at the end, a period whose parameters did not parse (empty columns).
    const QByteArray file = "N\xb0 Sonde : 17\nVersion : 3\nCoeff. Radon : 50\nBdf : 4.0\n"
                            "tB : 72\nPas de mesure : 60mn\nCommentaire :\nHeure debut : 08:00\n"
                            "Date debut : 15/06/2014\n\nNombre de mesures : 2\n"
                            "Date    Heure\tBat(volts)\tRn222(Imp/h)\tRn222(Bq/m3)\tChocs\tDef "
                            "bat\tRn222(Imp)\n"
                            "09:00 15/06/2014\t3.6\t6\t300\t0\t0\t10\n"
                            "10:00 15/06/2014\t3.6\t\t\t0\t1\t12\n\n";
    const ReadResult result = readResultFile(file);
    QVERIFY2(result.ok(), qPrintable(result.error.message));
    QCOMPARE(result.campaign->header.Comment, QString());
    QCOMPARE(result.campaign->measurements.size(), 2);
    QVERIFY(!result.campaign->measurements.at(1).concentration);
    QVERIFY(result.campaign->measurements.at(1).batteryFault);
    QCOMPARE(*computeStatistics(*result.campaign).mean, 50 * (22.0 * 60 / 120 - 4));
}

void TestCampaignCore::refusesForeignAndDamagedFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("says");

    const InstrumentHeader h = header("50", "4,0", "72");
    const QStringList lines = downloadLines(h, at("15/06/2014 09:00"), {10, 22, 31});
    const QByteArray good = resultFile(fromDownload(h, {}), lines);
    QList<QByteArray> rows = good.split('\n');
    auto with = [&rows](int line, const QByteArray& row) {
        QList<QByteArray> changed = rows;
        changed[line - 1] = row + "\r";
        return changed.join('\n');
    };
    auto cut = [&rows](int lineCount) { return rows.mid(0, lineCount).join('\n'); };

    QTest::newRow("empty") << QByteArray() << 1 << "N° Sonde :";
    QTest::newRow("spreadsheet") << QByteArray("Date;Radon\r\n15/06/2014;300\r\n") << 1
                                 << "N° Sonde :";
    QTest::newRow("image") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << 1 << "N° Sonde :";
    QTest::newRow("header cut short") << cut(6) << 7 << "Commentaire :";
    const QString text = fromWindows1252(good);
    QTest::newRow("UTF-16 text") << "\xFF\xFE" +
                                        QByteArray(reinterpret_cast<const char*>(text.utf16()),
                                                   text.size() * 2)
                                 << 1 << "texte UTF-16";
    QTest::newRow("PDF document") << QByteArray("%PDF-1.4\n%\xE2\xE3\n1 0 obj\n") << 1
                                  << "un document PDF";
    QTest::newRow("workbook") << QByteArray("PK\x03\x04\x14\0\0\0", 8) << 1 << "archive zip";
    QTest::newRow("UTF-8 mark on other bytes") << "\xEF\xBB\xBF" + good << 1 << "UTF-8";
    QTest::newRow("no blank row") << with(10, "x") << 10 << "ligne vide";
    QTest::newRow("no column header") << with(12, "Date\tHeure") << 12 << "en-tête";
    QTest::newRow("no measurement") << cut(12) << 13 << "aucune mesure";
    QTest::newRow("columns missing")
        << with(14, "10:00 15/06/2014\t3,6\t8\t400") << 14 << "4 colonnes séparées";
    QTest::newRow("one column") << with(14, "10:00 15/06/2014 3,6 8 400") << 14
                                << "illisible, 1 colonne séparée par";
    QTest::newRow("not a number") << with(13, "09:00 15/06/2014\t3,6\t6\t3OO\t0\t0\t10") << 13
                                  << "3OO";
    QTest::newRow("flag not 0 or 1")
        << with(15, "11:00 15/06/2014\t3,6\t5\t250\t2\t0\t9") << 15 << "0 ou 1";
    QTest::newRow("no time stamp") << with(13, "hier\t3,6\t6\t300\t0\t0\t10") << 13 << "hier";
    QTest::newRow("count beyond any counter")
        << with(13, "09:00 15/06/2014\t3,6\t6\t300\t0\t0\t9223372036854775807") << 13
        << "« 9223372036854775807 » est hors limites";
    QTest::newRow("negative concentration")
        << with(14, "10:00 15/06/2014\t3,6\t8\t-400\t1\t0\t12") << 14 << "hors limites";
    QTest::newRow("line far too long")
        << with(7, "Commentaire : " + QByteArray(MaxResultLineLength, 'x')) << 7 << "trop longue";
    const QByteArray measurement = rows.at(12) + '\n';
    QTest::newRow("more lines than measurements")
        << cut(12) + '\n' + measurement.repeated(MaxMeasurementLines + 1)
        << 12 + MaxMeasurementLines + 1 << "au plus 65535 mesures";
}

void TestCampaignCore::refusesForeignAndDamagedFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, says);
    const ReadResult result = readResultFile(bytes);
    QVERIFY(!result.ok());
    QCOMPARE(result.error.line, line);
    QVERIFY2(result.error.message.startsWith(QStringLiteral("Ligne %1 :").arg(line)),
             qPrintable(result.error.message));
    QVERIFY2(result.error.message.contains(says), qPrintable(result.error.message));
}

void TestCampaignCore::readsWhatAnEditorSavedAgain_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("commentAlone");
    InstrumentHeader h = header("50", "4,0", "72");
    h.Comment = QStringLiteral("Salle à manger").leftJustified(16);
    const QByteArray good =
        resultFile(fromDownload(h, {}), downloadLines(h, at("15/06/2014 09:00"), {10, 22, 31}));
    const QByteArray utf8 = fromWindows1252(good).toUtf8();
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(NIVALIS_CAMPAIGN_ENGLISH)));
    QCoreApplication::installTranslator(&translator);
    const QByteArray english =
        resultFile(fromDownload(h, {}), downloadLines(h, at("15/06/2014 09:00"), {10, 22, 31}));
    QCoreApplication::removeTranslator(&translator);
    QTest::newRow("Windows-1252, as saved") << good << false;
    QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + utf8 << false;
    QTest::newRow("UTF-8 without a mark") << utf8 << false;
    QTest::newRow("CR line ends") << QByteArray(good).replace("\r\n", "\r") << false;
    QTest::newRow("UTF-8, its mark and CR line ends")
        << "\xEF\xBB\xBF" + QByteArray(utf8).replace("\r\n", "\r") << false;
    // Its labels all ASCII, the comment alone tells: it is read as UTF-8, and that is said.
    QTest::newRow("English, UTF-8 without a mark") << fromWindows1252(english).toUtf8() << true;
}

// A result file an editor saved again in UTF-8 or with old Macintosh line ends holds the same
// campaign: nothing in it can be read two ways.
void TestCampaignCore::readsWhatAnEditorSavedAgain() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, commentAlone);
    const ReadResult result = readResultFile(bytes);
    QVERIFY2(result.ok(), qPrintable(result.error.message));
    QCOMPARE(result.campaign->header.Number, QStringLiteral("17"));
    QCOMPARE(result.campaign->header.Comment, QStringLiteral("Salle à manger  "));
    const QString notes = campaignNotes(*result.campaign).join(u' ');
    QVERIFY2(notes.contains("Commentaire lu comme du texte UTF-8") == commentAlone,
             qPrintable(notes));
    QCOMPARE(result.campaign->measurements.size(), 3);
    QCOMPARE(result.campaign->measurements.at(2).time, at("15/06/2014 11:00"));
    QCOMPARE(*computeStatistics(*result.campaign).mean, 50 * (31.0 / 3 - 4));
}

void TestCampaignCore::refusesWhatNoInstrumentWrites_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("says");
    QTest::newRow("coefficient 0") << 3 << QByteArray("Coeff. Radon : 0") << "Coeff. Radon";
    QTest::newRow("coefficient beyond a byte")
        << 3 << QByteArray("Coeff. Radon : 256") << "Coeff. Radon";
    QTest::newRow("coefficient not a number")
        << 3 << QByteArray("Coeff. Radon : cinquante") << "cinquante";
    QTest::newRow("negative background") << 4 << QByteArray("Bdf : -1,0") << "Bdf";
    QTest::newRow("background beyond 25,5") << 4 << QByteArray("Bdf : 25,6") << "25,6";
    QTest::newRow("background time beyond a byte") << 5 << QByteArray("tB : 300") << "tB";
    QTest::newRow("background time not whole") << 5 << QByteArray("tB : 7,5") << "7,5";
    QTest::newRow("period of 7 minutes")
        << 6 << QByteArray("Pas de mesure : 7mn") << "Pas de mesure";
    QTest::newRow("period of a day") << 6 << QByteArray("Pas de mesure : 1440mn") << "1440";
    const QDateTime later = QDateTime::currentDateTime().addDays(4);
    QTest::newRow("period four days ahead")
        << 14 << (later.toString("HH:mm dd/MM/yyyy") + "\t3,6\t8\t400\t1\t0\t12").toLatin1()
        << later.toString("HH:mm dd/MM/yyyy");
}

// A file brought from disk whose settings or periods no instrument gives is refused, with the
// line and the field; the same values in the archive's own downloads are read as they came.
void TestCampaignCore::refusesWhatNoInstrumentWrites() {
    QFETCH(int, line);
    QFETCH(QByteArray, row);
    QFETCH(QString, says);
    const InstrumentHeader h = header("50", "4,0", "72");
    QList<QByteArray> rows =
        resultFile(fromDownload(h, {}), downloadLines(h, at("15/06/2014 09:00"), {10, 22, 31}))
            .split('\n');
    rows[line - 1] = row + '\r';
    QTemporaryDir dir;
    const QString path = dir.filePath("NivP.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray bytes = rows.join('\n');
    file.write(bytes);
    file.close();
    const ReadResult result = loadResultFile(path);
    QVERIFY(!result.ok());
    QCOMPARE(result.error.line, line);
    QVERIFY2(result.error.message.startsWith(QStringLiteral("Ligne %1,").arg(line)) &&
                 result.error.message.contains(says),
             qPrintable(result.error.message));
    QVERIFY(readResultFile(bytes).ok());
}

// A period given twice counts once, whether its lines agree or not, and a period that ended
// before the campaign's start counts not at all: the campaign's figures, its span and the hours
// a protocol leaves out start from the campaign's own start. Each is said.
void TestCampaignCore::periodsCountedOnceWithinTheCampaign() {
    const InstrumentHeader h = header("50", "4,0", "72");
    const QStringList lines =
        downloadLines(h, at("15/06/2014 09:00"), {10, 22, 31, 42}, {0, 0x40, 0, 0x20});
    const QString stray = QStringLiteral("09:00 15/06/2013\t3,6\t96\t4800\t0\t0\t100");
    const QString otherTen = QStringLiteral("10:00 15/06/2014\t3,6\t96\t4800\t0\t0\t100");
    const Campaign plain = fourHours();
    const CampaignStatistics expected = computeStatistics(plain);
    struct Case {
        const char* name;
        QStringList lines;
        int repeated, differing, before;
    };
    const QList<Case> cases{
        {"every line twice", lines + lines, 4, 0, 0},
        {"a period given twice with other values", lines + QStringList{otherTen}, 1, 1, 0},
        {"a stray time stamp a year early", QStringList{stray} + lines, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const ReadResult read = readResultFile(resultFile(fromDownload(h, {}), c.lines));
        QVERIFY2(read.ok(), qPrintable(read.error.message));
        const QList<Campaign> campaigns{
            fromDownload(h, c.lines), *read.campaign,
            campaignOf(h, parametersOf(h), measurementsOfLines(c.lines))};
        for (const Campaign& campaign : campaigns) {
            const QString where = QString::fromLatin1(c.name);
            QCOMPARE(campaign.measurements, plain.measurements);
            QCOMPARE(campaign.repeatedLines, c.repeated);
            QCOMPARE(campaign.differingRepeats, c.differing);
            QCOMPARE(campaign.linesBeforeStart, c.before);
            const CampaignStatistics s = computeStatistics(campaign);
            QCOMPARE(s.n, expected.n);
            QCOMPARE(s.minutes, expected.minutes);
            QCOMPARE(*s.uncertainty, *expected.uncertainty);
            QCOMPARE(campaignSpan(campaign)->from, at("15/06/2014 08:00"));
            QCOMPARE(computeStatistics(campaign, protocolRange(campaign, 1)).n, 3);
            const QString notes = campaignNotes(campaign).join(u'\n');
            QVERIFY2(c.repeated == 0 || notes.contains(QStringLiteral("%1 ligne").arg(c.repeated)),
                     qPrintable(where + ": " + notes));
            QVERIFY2(c.differing == 0 || notes.contains("autres valeurs"),
                     qPrintable(where + ": " + notes));
            QVERIFY2(c.before == 0 || notes.contains("avant le début de la campagne (08:00 "
                                                     "15/06/2014)"),
                     qPrintable(where + ": " + notes));
        }
    }
    QVERIFY(campaignNotes(plain).isEmpty());

    // An instrument whose clock was kept two hours behind the PC's: its first periods end
    // before the start the PC wrote, and are this campaign's all the same.
    const Campaign behind =
        fromDownload(h, downloadLines(h, at("15/06/2014 07:00"), {10, 22, 31, 42}, {0, 0, 0, 0}));
    QCOMPARE(behind.measurements.size(), 4);
    QCOMPARE(behind.linesBeforeStart, 0);
    QVERIFY(campaignNotes(behind).isEmpty());
}

void TestCampaignCore::loadRefusesWhatCannotBeAResultFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("says");
    QTest::newRow("folder") << "folder"
                            << "fichier ordinaire";
    QTest::newRow("too large") << "large"
                               << "trop volumineux";
#ifdef Q_OS_UNIX
    QTest::newRow("named pipe") << "pipe"
                                << "fichier ordinaire";
    QTest::newRow("endless device") << "/dev/zero"
                                    << "fichier ordinaire";
#endif
}

void TestCampaignCore::loadRefusesWhatCannotBeAResultFile() {
    QFETCH(QString, kind);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString path = kind.startsWith(u'/') ? kind : dir.filePath(kind);
    if (kind == "folder")
        QVERIFY(QDir(dir.path()).mkdir(kind));
    if (kind == "large") {
        // A good file followed by a hole: sparse, so it takes no room on the disk.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(resultFile(fourHours(), {}));
        QVERIFY(file.resize(MaxResultFileBytes + 1));
    }
#ifdef Q_OS_UNIX
    // Opened for reading with no writer, a pipe would wait for ever.
    if (kind == "pipe")
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    const ReadResult result = loadResultFile(path);
    QVERIFY(!result.ok());
    QCOMPARE(result.error.line, 0);
    QVERIFY2(result.error.message.contains(path) && result.error.message.contains(says),
             qPrintable(result.error.message));
}

void TestCampaignCore::reportHoldsTheCampaign() {
    const Campaign campaign = fourHours();
    ReportOptions options;
    options.madeAt = at("02/07/2014 16:20");
    const QString french = reportText(campaign, options);
    for (const QString& expected :
         {QStringLiteral("Rapport de mesure du radon"), QStringLiteral("Cave nord"),
          QStringLiteral("325 ± 164 Bq/m³"), QStringLiteral("400 Bq/m³ le 15/06/2014 10:00"),
          QStringLiteral("Rapport établi le 02/07/2014 à 16:20"), QStringLiteral("Choc")})
        QVERIFY2(french.contains(expected), qPrintable(expected + " in\n" + french));
    QVERIFY(!french.contains(QStringLiteral("Plage sélectionnée")));

    options.range = TimeRange{at("15/06/2014 10:00"), at("15/06/2014 11:00")};
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(NIVALIS_CAMPAIGN_ENGLISH)));
    QCoreApplication::installTranslator(&translator);
    const QString english = reportText(campaign, options);
    QCoreApplication::removeTranslator(&translator);
    // The selected range: 21 impulses in 2 hours, (10.5 - 4) x 50.
    for (const QString& expected :
         {QStringLiteral("Radon measurement report"), QStringLiteral("Selected range"),
          QStringLiteral("325 ± 230 Bq/m³"), QStringLiteral("Report made on 02/07/2014 at 16:20")})
        QVERIFY2(english.contains(expected), qPrintable(expected + " in\n" + english));
}

void TestCampaignCore::incompleteDownloadIsSaid() {
    Campaign campaign = fourHours();
    campaign.header.MeasurementCount = "4";
    campaign.parameters.measurementCount = 4;
    QVERIFY(!campaign.shortfall());
    QVERIFY(!reportText(campaign, {}).contains(QStringLiteral("Lecture incomplète")));
    // A file of 4 lines whose instrument announced 130: what its report says, read back too.
    campaign.header.MeasurementCount = "130";
    campaign.parameters.measurementCount = 130;
    const auto shortfall = campaign.shortfall();
    QVERIFY(shortfall);
    QCOMPARE(shortfall->received, 4);
    QCOMPARE(shortfall->announced, 130);
    const ReadResult read = readResultFile(buildResultFile(
        campaign.header, downloadLines(campaign.header, at("15/06/2014 09:00"), {10, 22, 31, 42})));
    QVERIFY(read.ok());
    QVERIFY(read.campaign->shortfall());
    const QString text = reportText(*read.campaign, {});
    QVERIFY2(text.contains(QStringLiteral("4 mesures reçues sur 130 annoncées")), qPrintable(text));
}

void TestCampaignCore::reportCarriesEveryField() {
    ReportOptions options;
    options.madeAt = at("02/07/2014 16:20");
    options.skipHours = 4;
    options.details = {"Laboratoire Radon Alpes", "12 rue des Lilas\n38000 Grenoble",
                       "Mairie de Vif",           "École Jean Jaurès",
                       "3 place du Marché, Vif",  "Sous-sol, salle B",
                       "Claire Martin",           "Fenêtres fermées pendant la mesure."};
    QTemporaryDir dir;
    const QString path = dir.filePath("rapport.pdf");
    QVERIFY(writeReport(path, flaggedCampaign(), options).ok());
    const QString text = pdfText(path);
    for (const QString& expected :
         QStringList{// who, for whom, where
                     "Laboratoire Radon Alpes", "12 rue des Lilas, 38000 Grenoble", "Mairie de Vif",
                     "École Jean Jaurès", "3 place du Marché, Vif", "Sous-sol, salle B",
                     "Claire Martin", "Fenêtres fermées pendant la mesure.",
                     // the instrument and its calibration, maintained too long before
                     "N° de sonde 17", "Nivalis P", "Coefficient d'étalonnage (Bq/m³ par c/h) 50",
                     "Bruit de fond (c/h) 4,0", "Temps de mesure du bruit de fond (h) 72",
                     "Date de maintenance 01/03/2013", "plus de 12 mois après la maintenance",
                     // the measurement
                     "Début de la première période 15/06/2014 08:00",
                     "Fin de la dernière période 17/06/2014 23:00", "Pas de mesure 60 mn",
                     "Nombre de périodes 60", "1 saut(s) des heures, 3 période(s) manquante(s)",
                     "62 mesures reçues sur 80 annoncées",
                     // the protocol and the result: 56 hours kept
                     "Premières heures écartées 4 h", "Durée retenue 2 j 8 h", "Campagne retenue",
                     "Concentration moyenne (k = 2)", "Seuil de décision C*",
                     "Limite de détection C#", "α = β = 5 %", "moyenne annuelle",
                     // the quality notes
                     "15/06/2014 14:00 choc", "17/06/2014 04:00 défaut pile",
                     "Lignes ignorées faute de date : 2",
                     "Interruption entre 16/06/2014 14:00 et "
                     "16/06/2014 18:00 (3 période(s) manquante(s))",
                     // the validity before the result: after the 4 h, the gap between 14:00
                     // and 18:00 on the 16th leaves runs of 26 h and 30 h
                     "Validité de la mesure", "non valide : mesurer à nouveau",
                     "Plus longue mesure continue 30 h (minimum 46 h)",
                     // the annex, and the pages counted: the validity section sends the chart
                     // to the second page, the details under it
                     "Annexe : toutes les périodes de mesure", "16/06/2014 18:00 400", "page 1 / 4",
                     "page 4 / 4", "Rapport établi le 02/07/2014 à 16:20"})
        QVERIFY2(text.contains(expected.normalized(QString::NormalizationForm_KC).remove(u' ')),
                 qPrintable(expected));

    options.annex = false;
    QVERIFY(writeReport(path, flaggedCampaign(), options).ok());
    const QString withoutAnnex = pdfText(path);
    QVERIFY(withoutAnnex.contains("page3/3") && !withoutAnnex.contains("Annexe:"));
}

void TestCampaignCore::spreadsheetCellsReadBack() {
    const Campaign campaign = fourHours();
    const CampaignStatistics s = computeStatistics(campaign, protocolRange(campaign, 2));
    QTemporaryDir dir;
    const QString xlsx = dir.filePath("campagne.xlsx");
    QCOMPARE(sheetFormatOf(xlsx), SheetFormat::Xlsx);
    QVERIFY(writeSpreadsheet(xlsx, SheetFormat::Xlsx, campaign, s, {2}).ok());
    const QString periods = unzipped(xlsx, "xl/worksheets/sheet1.xml");
    // Times as dates (days since 30/12/1899), concentrations and flags as numbers.
    const QList<std::pair<QString, double>> cells{
        {"A2", 41805.375}, {"D2", 300}, {"E2", 0}, {"A3", 41805 + 10 / 24.0},
        {"D3", 400},       {"E3", 1},   {"F5", 1}, {"G5", 11}};
    for (const auto& [cell, expected] : cells)
        QVERIFY2(std::abs(cellNumber(periods, cell) - expected) < 1e-6, qPrintable(cell));
    QVERIFY(unzipped(xlsx, "xl/sharedStrings.xml").contains("Concentration (Bq/m³)"));
    QVERIFY(unzipped(xlsx, "xl/workbook.xml").contains("name=\"Statistiques\""));
    // The statistics of the last two hours: 20 impulses, 300 Bq/m3, and the hours left out.
    const QString statistics = unzipped(xlsx, "xl/worksheets/sheet2.xml");
    QCOMPARE(cellNumber(statistics, "B5"), 2.0);
    QCOMPARE(cellNumber(statistics, "B6"), 2.0);
    QCOMPARE(cellNumber(statistics, "B7"), 41805 + 10 / 24.0);
    QCOMPARE(cellNumber(statistics, "B10"), 300.0);
    QVERIFY(std::abs(cellNumber(statistics, "B12") - *s.decisionThreshold) < 1e-9);

    const QString csv = dir.filePath("campagne.csv");
    QCOMPARE(sheetFormatOf(csv), SheetFormat::Csv);
    QVERIFY(writeSpreadsheet(csv, SheetFormat::Csv, campaign, s, {}).ok());
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF")); // the mark of UTF-8, which spreadsheets look for
    const QStringList rows = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(rows.first(), QStringLiteral("Date et heure,Pile (V),Taux de comptage (c/h),"
                                          "Concentration (Bq/m³),Choc,Défaut pile,Impulsions"));
    QCOMPARE(rows.at(2), QStringLiteral("2014-06-15 10:00,") + rows.at(2).section(u',', 1, 1) +
                             QStringLiteral(",8,400,1,0,12"));
    QCOMPARE(rows.size(), 6); // four periods, and the end of the last line
    QVERIFY(!sheetFormatOf(dir.filePath("campagne.ods")));
}

void TestCampaignCore::reportIsWrittenWholeOrNotAtAll() {
    QTemporaryDir dir;
    const QString path = dir.filePath("rapport.pdf");
    QVERIFY(writeReport(path, fourHours(), {}).ok());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF-"));
    QVERIFY(pdf.contains("/Type /Page\n") || pdf.contains("/Type /Page\r"));
    QVERIFY(pdf.contains(pdfTextString(QStringLiteral("Rapport de mesure du radon"))));
    QVERIFY(pdf.size() > 4000);

    const QString nowhere = dir.filePath("missing/rapport.pdf");
    QVERIFY(!writeReport(nowhere, fourHours(), {}).reason().isEmpty());
    QVERIFY(!QFile::exists(nowhere));
}

void TestCampaignCore::reportKeepsLongAndBrokenTextsOnItsPages() {
    ReportOptions options;
    options.annex = false;
    options.details.client = QStringLiteral("Mairie de Vif\nService technique\nBâtiment C");
    options.details.technician = QStringLiteral("Claire Martin");
    QStringList words;
    for (int i = 0; i < 3000; ++i)
        words << QStringLiteral("remarque%1").arg(i);
    options.details.notes = words.join(u' ');
    const QList<PlacedEngine::Placed> texts = placedTexts(fourHours(), options);
    // The client's three lines, each of its own, over none of the rows around them.
    for (const char* line : {"Mairie de Vif", "Service technique", "Bâtiment C"})
        QVERIFY2(!boxOf(texts, line).isEmpty(), qPrintable(line));
    const QString overlap =
        overlapping(texts, 0, boxOf(texts, CampaignText::tr("Résultat")).top());
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
    QVERIFY(boxOf(texts, "Service technique").top() > boxOf(texts, "Mairie de Vif").top());
    QVERIFY(boxOf(texts, "Bâtiment C").top() > boxOf(texts, "Service technique").top());
    QVERIFY(boxOf(texts, "Site").top() > boxOf(texts, "Bâtiment C").top());
    // Everything drawn lies on its page, the notes' last word included.
    int pages = 0;
    for (const auto& placed : texts) {
        QVERIFY2(placed.box.bottom() <= 3508 && placed.box.top() >= 0,
                 qPrintable(QStringLiteral("%1 at %2 on page %3")
                                .arg(placed.text.left(40))
                                .arg(placed.box.top())
                                .arg(placed.page)));
        pages = std::max(pages, placed.page);
    }
    QVERIFY(std::any_of(texts.begin(), texts.end(), [](const auto& placed) {
        return placed.text.contains(QStringLiteral("remarque2999"));
    }));
    QVERIFY2(pages >= 4, qPrintable(QString::number(pages)));
}

void TestCampaignCore::reportStatisticsColumnsStayApart() {
    // A zoom on the last two hours: two columns of statistics, in French, of a cellar of
    // 30,000 to 40,000 Bq/m3.
    ReportOptions options;
    options.annex = false;
    options.range = TimeRange{at("15/06/2014 11:00"), at("15/06/2014 12:00")};
    const InstrumentHeader h = header("5000", "4,0", "72");
    const Campaign cellar =
        fromDownload(h, downloadLines(h, at("15/06/2014 09:00"), {10, 22, 31, 42}));
    const QList<PlacedEngine::Placed> texts = placedTexts(cellar, options);
    const double from = boxOf(texts, QStringLiteral("Campagne entière")).top();
    const double to = boxOf(texts, QStringLiteral("dépassent le niveau de référence")).top();
    QVERIFY(from > 0 && to > from);
    const QString overlap = overlapping(texts, from, to);
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
    // Each column's texts end before the next column begins.
    const double second = boxOf(texts, QStringLiteral("Plage sélectionnée")).left();
    for (const auto& placed : texts)
        if (placed.page == 1 && placed.box.top() > from && placed.box.top() < to &&
            placed.box.left() < second && placed.box.left() > boxOf(texts, "Campagne entière").left() - 1)
            QVERIFY2(placed.box.right() < second, qPrintable(placed.text));
}

void TestCampaignCore::englishAnnexFlagsAsItsLegend() {
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(NIVALIS_CAMPAIGN_ENGLISH)));
    QCoreApplication::installTranslator(&translator);
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    const bool written = writeReport(path, fourHours(), {}).ok();
    QCoreApplication::removeTranslator(&translator);
    QVERIFY(written);
    const QString text = pdfText(path);
    QVERIFY(text.contains(QStringLiteral("S:shock")) && text.contains(QStringLiteral("B:battery")));
    // 10:00 has a shock, 12:00 a battery fault.
    QVERIFY2(text.contains(QStringLiteral("15/06/201410:00400S")), qPrintable(text.right(400)));
    QVERIFY(text.contains(QStringLiteral("15/06/201412:00350B")));
}

void TestCampaignCore::workbookSplitsWhatACellCannotHold() {
    const Campaign campaign = fourHours();
    ReportDetails details;
    details.site = QStringLiteral("Cave");
    // 40,000 characters, each two bytes in UTF-8, the 32,767th a pair of surrogates: a cell
    // holds 32,767 of them.
    details.notes = QString(32766, QChar(u'þ')) + QStringLiteral("😀") + QString(7233, u'ÿ');
    QTemporaryDir dir;
    const QString xlsx = dir.filePath("campagne.xlsx");
    QVERIFY(writeSpreadsheet(xlsx, SheetFormat::Xlsx, campaign, computeStatistics(campaign),
                             {0, details})
                .ok());
    const QString strings = unzipped(xlsx, "xl/sharedStrings.xml");
    QVERIFY(strings.contains(QStringLiteral("Remarques (suite 2)")));
    QCOMPARE(strings.count(u'þ'), 32766);
    QCOMPARE(strings.count(QStringLiteral("😀")), 1);
    QCOMPARE(strings.count(u'ÿ'), 7233);
    // Split after the emoji, not through it: 32,767 characters in the first piece.
    QVERIFY(strings.contains(QStringLiteral("þ😀</t>")));
}

// A dense curve is drawn with a few points a column of pixels: each column keeps the lowest and
// the highest of its periods, at most four points of a piece.
void TestCampaignCore::chartKeepsTheEnvelopeOfDenseCurves() {
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    const Campaign campaign = denseCampaign();
    Page<CurveEngine> page;
    QPainter painter(&page);
    const ChartLayout layout =
        ChartRenderer::paint(painter, QRectF(0, 0, 1000, 500), campaign, denseRange(from, to), {});
    painter.end();
    Envelope drawn;
    for (const QPolygonF& piece : page.engine.curve) {
        QMap<int, int> inColumn;
        for (const QPointF& point : piece) {
            extend(drawn, point);
            QVERIFY(++inColumn[int(std::floor(point.x()))] <= 4);
        }
    }
    Envelope periods;
    for (const Measurement& m : campaign.measurements) {
        if (m.concentration)
            extend(periods, {layout.xOf(m.time), layout.yOf(double(*m.concentration))});
    }
    const int first = int(std::ceil(layout.plot.left()));
    const int last = int(std::floor(layout.plot.right()));
    QVERIFY(last - first > 500);
    for (int column = first; column < last; ++column) {
        QVERIFY2(drawn.value(column) == periods.value(column),
                 qPrintable(QStringLiteral("column %1").arg(column)));
    }
}

// On screen the area under the curve is laid down as pixels, on a page as a shape: away from
// the curve's stroke, finer on screen, the two are the same pixels.
void TestCampaignCore::chartAreaOnScreenIsTheShapesArea() {
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    const Campaign campaign = denseCampaign();
    const QRectF area(0, 0, 900, 420);
    QImage screen(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    QImage page = screen;
    QPainter onScreen(&screen);
    const ChartLayout layout =
        ChartRenderer::paint(onScreen, area, campaign, denseRange(from, to), {});
    onScreen.end();
    QPicture shapes;
    QPainter recording(&shapes);
    QCOMPARE(ChartRenderer::paint(recording, area, campaign, denseRange(from, to), {}).plot,
             layout.plot);
    recording.end();
    QPainter replay(&page);
    shapes.play(&replay);
    replay.end();
    // Away from the curve, whose stroke is finer on screen, and from the dashes of the reference
    // level; Qt rounds a shape's edges to a grid of its own, so a piece may end a column apart.
    const double highest = layout.yOf(250) - 3;
    const double lowest = layout.yOf(150) + 3;
    const double reference = layout.yOf(DefaultReferenceLevel);
    const QRect plot = layout.plot.toAlignedRect().adjusted(1, 1, -1, -1);
    for (int y = plot.top(); y <= plot.bottom(); ++y) {
        if ((y >= highest && y <= lowest) || std::abs(y - reference) < 3)
            continue;
        for (int x = plot.left(); x <= plot.right(); ++x) {
            const QRgb pixel = screen.pixel(x, y);
            QVERIFY2(pixel == page.pixel(x, y) || pixel == page.pixel(x - 1, y) ||
                         pixel == page.pixel(x + 1, y),
                     qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
    }
}

// On screen a dense curve is laid down column by column: in each column of pixels it covers the
// rows from its lowest period there to its highest, in the curve's own colour.
void TestCampaignCore::chartCurveOnScreenCoversItsPeriods() {
    const Campaign campaign = denseCampaign();
    QImage screen(1000, 500, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&screen);
    const ChartLayout layout =
        ChartRenderer::paint(painter, QRectF(0, 0, 1000, 500), campaign, std::nullopt, {});
    painter.end();
    Envelope periods;
    for (const Measurement& m : campaign.measurements) {
        if (m.concentration)
            extend(periods, {layout.xOf(m.time), layout.yOf(double(*m.concentration))});
    }
    const QRgb curve = QColor(0x1d, 0x6f, 0xb8).rgb();
    int checked = 0;
    int covered = 0;
    // Inside the plot, away from its edges and from the columns where the curve breaks.
    for (int column = int(std::ceil(layout.plot.left())) + 2;
         column < int(std::floor(layout.plot.right())) - 2; ++column) {
        if (!periods.contains(column - 1) || !periods.contains(column) ||
            !periods.contains(column + 1))
            continue;
        const auto [lowest, highest] = periods.value(column);
        ++checked;
        covered += screen.pixel(column, int(std::floor(lowest))) == curve &&
                   screen.pixel(column, int(std::floor(highest))) == curve &&
                   screen.pixel(column, int(std::floor((lowest + highest) / 2))) == curve;
    }
    QVERIFY(checked > 500);
    // The legend and the axes' texts may lie over a few columns.
    QVERIFY2(covered > checked * 95 / 100,
             qPrintable(QStringLiteral("%1 of %2").arg(covered).arg(checked)));
}

// What a spreadsheet shows of a cell: the number format of the style the cell names.
QString shownFormat(const QString& xlsx, const QString& sheet, const QString& cell) {
    const QRegularExpression style(QStringLiteral("<c r=\"%1\" s=\"(\\d+)\"").arg(cell));
    const QRegularExpressionMatch styled = style.match(unzipped(xlsx, sheet));
    if (!styled.hasMatch())
        return {};
    const QString styles = unzipped(xlsx, "xl/styles.xml");
    const QString cellXfs = styles.section("<cellXfs", 1).section("</cellXfs>", 0, 0);
    const QStringList xfs = cellXfs.split("<xf ").mid(1);
    const QString xf = xfs.value(styled.captured(1).toInt());
    const QString id = QRegularExpression("numFmtId=\"(\\d+)\"").match(xf).captured(1);
    if (id == "1")
        return "0"; // the built-in whole number
    if (id == "2")
        return "0.00";
    return QRegularExpression(
               QStringLiteral("<numFmt numFmtId=\"%1\" formatCode=\"([^\"]*)\"").arg(id))
        .match(styles)
        .captured(1);
}

// Column widths as the sheet gives them, by column from 1.
QMap<int, double> columnWidths(const QString& sheetXml) {
    QMap<int, double> widths;
    const QRegularExpression col(
        QStringLiteral("<col min=\"(\\d+)\" max=\"(\\d+)\" width=\"([0-9.]+)\""));
    for (const QRegularExpressionMatch& m : col.globalMatch(sheetXml)) {
        for (int c = m.captured(1).toInt(); c <= m.captured(2).toInt(); ++c)
            widths[c] = m.captured(3).toDouble();
    }
    return widths;
}

void TestCampaignCore::spreadsheetShowsHeadingsWholeAndFiguresRounded() {
    const Campaign campaign = fourHours();
    const CampaignStatistics s = computeStatistics(campaign);
    QTemporaryDir dir;
    const QString xlsx = dir.filePath("campagne.xlsx");
    ReportDetails details;
    details.site = "École Jules Ferry, bâtiment B, salle des maîtres";
    QVERIFY(writeSpreadsheet(xlsx, SheetFormat::Xlsx, campaign, s, {0, details}).ok());
    // Every heading within its column (a width counts characters of the default font).
    const QStringList headings{
        "Date et heure", "Pile (V)",  "Taux de comptage (c/h)", "Concentration (Bq/m³)", "Choc",
        "Défaut pile",   "Impulsions"};
    const QMap<int, double> periods = columnWidths(unzipped(xlsx, "xl/worksheets/sheet1.xml"));
    for (int c = 0; c < headings.size(); ++c)
        QVERIFY2(periods.value(c + 1) >= headings.at(c).size() + 1, qPrintable(headings.at(c)));
    const QMap<int, double> figures = columnWidths(unzipped(xlsx, "xl/worksheets/sheet2.xml"));
    QVERIFY(figures.value(1) >= QString("Périodes au-dessus du niveau de référence").size() + 1);
    QVERIFY(figures.value(2) >= details.site.size() + 1);
    // Figures shown as the window shows them; the cells keep every digit.
    QCOMPARE(shownFormat(xlsx, "xl/worksheets/sheet1.xml", "B2"), QString("0.0"));
    QCOMPARE(shownFormat(xlsx, "xl/worksheets/sheet1.xml", "D2"), QString("0"));
    QCOMPARE(shownFormat(xlsx, "xl/worksheets/sheet2.xml", "B3"), QString("0.0")); // background
    QCOMPARE(shownFormat(xlsx, "xl/worksheets/sheet2.xml", "B10"), QString("0"));  // the mean
    QCOMPARE(shownFormat(xlsx, "xl/worksheets/sheet2.xml", "B12"), QString("0"));  // C*
    QVERIFY(std::abs(cellNumber(unzipped(xlsx, "xl/worksheets/sheet2.xml"), "B12") -
                     *s.decisionThreshold) < 1e-9);
}

// The instrument's, the measurement's and the protocol's tables, one under the other, start
// their values at one place, as a reader's eye goes down them.
void TestCampaignCore::reportTablesStartTheirValuesAtOnePlace() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("rapport.pdf");
    QVERIFY(writeReport(pdf, fourHours(), {}).ok());
    QProcess boxes;
    boxes.start(QStandardPaths::findExecutable("pdftotext"), {"-bbox", pdf, "-"});
    QVERIFY(boxes.waitForFinished(30000));
    struct Word {
        double x, right, y;
        QString text;
    };
    QList<Word> words;
    const QRegularExpression word(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
    for (const QRegularExpressionMatch& m : word.globalMatch(QString::fromUtf8(boxes.readAll())))
        words.append({m.captured(1).toDouble(), m.captured(3).toDouble(), m.captured(2).toDouble(),
                      m.captured(4)});
    // The first word right of a row's label: its value.
    const auto valueAfter = [&](const QString& label) {
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (words.at(i).text != label)
                continue;
            for (qsizetype j = i + 1; j < words.size(); ++j)
                if (std::abs(words.at(j).y - words.at(i).y) < 1 &&
                    words.at(j).x > words.at(j - 1).right + 8)
                    return words.at(j).x;
        }
        return -1.0;
    };
    const double instrument = valueAfter("Version");
    const double measurement = valueAfter("Commentaire");
    const double protocol = valueAfter("retenue"); // "Durée retenue"
    QVERIFY2(instrument > 0 && measurement > 0 && protocol > 0,
             qPrintable(QString("%1 %2 %3").arg(instrument).arg(measurement).arg(protocol)));
    QVERIFY2(std::abs(instrument - measurement) < 0.5 && std::abs(instrument - protocol) < 0.5,
             qPrintable(QString("%1 %2 %3").arg(instrument).arg(measurement).arg(protocol)));
}

// The annex's last page heads only the blocks of columns its periods fill: four periods, one.
void TestCampaignCore::annexHeadsOnlyTheColumnsItFills() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("rapport.pdf");
    ReportOptions options;
    options.annex = true;
    QVERIFY(writeReport(pdf, fourHours(), options).ok());
    QProcess info;
    info.start(QStandardPaths::findExecutable("pdfinfo"), {pdf});
    QVERIFY(info.waitForFinished(30000));
    const QString pages = QRegularExpression("Pages:\\s+(\\d+)")
                              .match(QString::fromUtf8(info.readAllStandardOutput()))
                              .captured(1);
    QProcess text;
    text.start(QStandardPaths::findExecutable("pdftotext"),
               {"-f", pages, "-l", pages, "-enc", "UTF-8", pdf, "-"});
    QVERIFY(text.waitForFinished(30000));
    const QString last = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(last.contains("Annexe"), qPrintable(last));
    QCOMPARE(last.count("Date et heure"), 1);
}

// A long campaign's workbook prints one page wide, its headings on every page, what was
// written and no more, on A4: not two hundred pages with its columns over separate ones.
void TestCampaignCore::workbookPrintsAsItReads() {
    Campaign campaign = fourHours();
    const QList<Measurement> four = campaign.measurements;
    campaign.measurements.clear();
    for (int i = 0; i < 5000; ++i) {
        Measurement m = four.at(i % 4);
        m.time = four.first().time.addSecs(3600LL * i);
        campaign.measurements << m;
    }
    QTemporaryDir dir;
    const QString xlsx = dir.filePath("campagne.xlsx");
    ExportOptions options{0};
    options.occupancy = computeOccupancy(
        campaign, *parseOccupancySchedule("lun.-ven. 08:00-18:00").schedule, std::nullopt);
    QVERIFY(
        writeSpreadsheet(xlsx, SheetFormat::Xlsx, campaign, computeStatistics(campaign), options)
            .ok());
    const QString book = unzipped(xlsx, "xl/workbook.xml");
    auto defined = [&](const QString& name, int sheet) {
        const QRegularExpression entry(
            QStringLiteral("<definedName name=\"_xlnm.%1\" localSheetId=\"%2\">([^<]*)<")
                .arg(name)
                .arg(sheet));
        return entry.match(book).captured(1).section(u'!', 1);
    };
    // Periods: 7 columns, a heading row and 5,000 rows; the statistics' two columns.
    QCOMPARE(defined("Print_Area", 0), QString("$A$1:$G$5001"));
    QCOMPARE(defined("Print_Titles", 0), QString("$1:$1"));
    QVERIFY2(defined("Print_Area", 1).startsWith("$A$1:$B$"), qPrintable(book));
    QCOMPARE(defined("Print_Area", 2), QString("$A$1:$D$44"));
    for (const char* sheet : {"sheet1", "sheet2", "sheet3"}) {
        const QString xml = unzipped(xlsx, QStringLiteral("xl/worksheets/%1.xml").arg(sheet));
        QVERIFY2(xml.contains("<pageSetUpPr fitToPage=\"1\"/>"), sheet);
        const QString setup = QRegularExpression("<pageSetup [^>]*>").match(xml).captured();
        QVERIFY2(setup.contains("paperSize=\"9\"") && setup.contains("fitToHeight=\"0\"") &&
                     !setup.contains("fitToWidth") && !setup.contains("landscape"),
                 qPrintable(setup));
    }
}

void TestCampaignCore::chartTextsNeverMeet_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QDateTime>("from"); // invalid: the whole campaign
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<ConcentrationUnit>("unit");
    for (const int width : {1000, 640, 420, 300}) {
        const QByteArray w = QByteArray::number(width);
        QTest::newRow("whole " + w)
            << width << QDateTime() << QDateTime() << ConcentrationUnit::BqPerM3;
        // The first label late in a day, the next day's midnight close after it.
        QTest::newRow("evening to morning " + w)
            << width << at("04/12/2026 18:00") << at("06/12/2026 04:00")
            << ConcentrationUnit::BqPerM3;
        QTest::newRow("three hours " + w) << width << at("05/12/2026 22:30")
                                          << at("06/12/2026 01:30") << ConcentrationUnit::BqPerM3;
        // Labels with a decimal, and the longer name of the unit in the legend.
        QTest::newRow("whole pCi/L " + w)
            << width << QDateTime() << QDateTime() << ConcentrationUnit::PciPerL;
    }
}

// Every label, date and legend item in sight and clear of the others, whatever the width and
// the time shown.
void TestCampaignCore::chartTextsNeverMeet() {
    QFETCH(int, width);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(ConcentrationUnit, unit);
    Campaign campaign;
    campaign.header = header("50", "4,0", "72", "60");
    campaign.parameters = parametersOf(campaign.header);
    QDateTime time = at("01/12/2026 01:00");
    for (int i = 0; i < 24 * 14; ++i) {
        Measurement m;
        m.time = time.addSecs(3600 * i);
        m.concentration = 100 + (i * 37) % 500;
        m.shock = i == 50;
        m.batteryFault = i == 90;
        campaign.measurements << m;
    }
    QImage image(width, 320, QImage::Format_RGB32);
    QPainter painter(&image);
    const QRectF area(0, 0, width, 320);
    // An unusual swing marked too: the legend's longest row.
    const ChartLayout layout =
        ChartRenderer::paint(painter, area, campaign, denseRange(from, to),
                             {DefaultReferenceLevel, std::nullopt, unit, {time.addSecs(3600 * 120)}});
    painter.end();
    QStringList drawn;
    for (const auto& [box, text] : layout.texts)
        drawn << text;
    for (const QString& wanted : {QString("Concentration par période"), QString("Choc"),
                                  QString("Défaut pile"), QString("Variation inhabituelle")})
        QVERIFY2(drawn.contains(wanted), qPrintable(drawn.join(" | ")));
    for (qsizetype i = 0; i < layout.texts.size(); ++i) {
        const auto& [box, text] = layout.texts.at(i);
        QVERIFY2(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box), qPrintable(text));
        for (qsizetype j = i + 1; j < layout.texts.size(); ++j) {
            const QRectF meet = box.intersected(layout.texts.at(j).first);
            QVERIFY2(meet.width() < 0.5 || meet.height() < 0.5,
                     qPrintable(text + " / " + layout.texts.at(j).second));
        }
    }
}

// A level (the reference, a period's value) and a computed figure (a mean, a limit) in either
// unit: 1 pCi/L = 37 Bq/m3, a level to a tenth of a pCi/L, a figure to three significant
// digits, whole from 100 up, never finer than a thousandth.
void TestCampaignCore::unitsConvertAndFormat_data() {
    QTest::addColumn<double>("bqPerM3");
    QTest::addColumn<ConcentrationUnit>("unit");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("figure");
    const auto bq = ConcentrationUnit::BqPerM3;
    const auto pci = ConcentrationUnit::PciPerL;
    QTest::newRow("reference level") << 300.0 << bq << "300 Bq/m³"
                                     << "300";
    QTest::newRow("reference level in pCi/L") << 300.0 << pci << "8,1 pCi/L"
                                              << "8,11";
    QTest::newRow("the US action level") << 148.0 << pci << "4,0 pCi/L"
                                         << "4,00";
    QTest::newRow("one pCi/L") << 37.0 << pci << "1,0 pCi/L"
                               << "1,00";
    QTest::newRow("a hundred pCi/L") << 3700.0 << pci << "100,0 pCi/L"
                                     << "100";
    QTest::newRow("a high cellar") << 12345.0 << pci << "333,6 pCi/L"
                                   << "334";
    QTest::newRow("a decision threshold") << 5.0 << pci << "0,1 pCi/L"
                                          << "0,135";
    QTest::newRow("a threshold in Bq/m3") << 5.0 << bq << "5 Bq/m³"
                                          << "5,00";
    QTest::newRow("under a thousandth") << 0.02 << pci << "0,0 pCi/L"
                                        << "0,001";
    QTest::newRow("a mean of 8.78") << 325.0 << pci << "8,8 pCi/L"
                                    << "8,78";
    QTest::newRow("rounds up to 10") << 369.85 << pci << "10,0 pCi/L"
                                     << "10,0";
    QTest::newRow("rounds up to 100") << 99.96 << bq << "100 Bq/m³"
                                      << "100";
    QTest::newRow("nothing") << 0.0 << pci << "0,0 pCi/L"
                             << "0";
    QTest::newRow("nothing in Bq/m3") << 0.0 << bq << "0 Bq/m³"
                                      << "0";
    QTest::newRow("a negative primary result") << -74.0 << pci << "-2,0 pCi/L"
                                               << "-2,00";
    // Beyond a 64-bit whole number, and beyond the whole digits a double holds exactly: three
    // significant digits, as every computed figure; a figure that is no number is none.
    QTest::newRow("a mean of 9.3e18") << 9.3e18 << bq << "9,30E+18 Bq/m³"
                                      << "9,30E+18";
    QTest::newRow("1e19 pCi/L") << 3.7e20 << pci << "1,00E+19 pCi/L"
                                << "1,00E+19";
    QTest::newRow("far below zero") << -1.234e16 << bq << "-1,23E+16 Bq/m³"
                                    << "-1,23E+16";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << bq << "—"
                              << "—";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << pci << "—"
                                  << "—";
}

void TestCampaignCore::unitsConvertAndFormat() {
    QFETCH(double, bqPerM3);
    QFETCH(ConcentrationUnit, unit);
    QFETCH(QString, level);
    QFETCH(QString, figure);
    QCOMPARE(formatConcentration(bqPerM3, unit), level);
    QCOMPARE(formatMeasured(bqPerM3, unit), figure);
    QCOMPARE(fromUnit(toUnit(bqPerM3, unit), unit), bqPerM3);
    QCOMPARE(toUnit(bqPerM3, unit) * (unit == ConcentrationUnit::PciPerL ? 37 : 1), bqPerM3);
}

void TestCampaignCore::unitNamesParsed_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("unit"); // -1: none
    QTest::newRow("Bq/m3") << "Bq/m3" << int(ConcentrationUnit::BqPerM3);
    QTest::newRow("Bq/m³") << "Bq/m³" << int(ConcentrationUnit::BqPerM3);
    QTest::newRow("capitals") << "BQ/M3" << int(ConcentrationUnit::BqPerM3);
    QTest::newRow("pCi/L") << "pCi/L" << int(ConcentrationUnit::PciPerL);
    QTest::newRow("small letters, blanks") << " pci/l " << int(ConcentrationUnit::PciPerL);
    QTest::newRow("capitals pCi") << "PCI/L" << int(ConcentrationUnit::PciPerL);
    QTest::newRow("no volume") << "pCi" << -1;
    QTest::newRow("another unit") << "kBq/m3" << -1;
    QTest::newRow("per cubic foot") << "pCi/ft3" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestCampaignCore::unitNamesParsed() {
    QFETCH(QString, text);
    QFETCH(int, unit);
    const std::optional<ConcentrationUnit> parsed = parseUnit(text);
    QCOMPARE(parsed ? int(*parsed) : -1, unit);
    if (parsed)
        QCOMPARE(parseUnit(unitName(*parsed)), parsed);
}

// The four hours' figures by hand: C = 50 x (42 / 4 - 4) = 325 Bq/m3, U = 2 x 50 x
// sqrt(42 / 16 + 4 / 72) = 163.72, C* = 50 x 1.645 x sqrt(4 / 4 + 4 / 72) = 84.50, C# = 2 C* +
// 1.645^2 x 50 / 4 = 202.83 Bq/m3; divided by 37.
void TestCampaignCore::figuresInPicocuriesPerLitre() {
    const CampaignStatistics s = computeStatistics(fourHours());
    const auto pci = ConcentrationUnit::PciPerL;
    QCOMPARE(formatResult(s, pci), QStringLiteral("8,78 ± 4,42 pCi/L"));
    QCOMPARE(formatResult(s, ConcentrationUnit::BqPerM3), QStringLiteral("325 ± 164 Bq/m³"));
    QMap<QString, QString> rows;
    for (const StatisticsRow& row : statisticsRows(s, pci))
        rows.insert(row.label, row.value);
    QCOMPARE(rows.value("Concentration moyenne (k = 2)"), QStringLiteral("8,78 ± 4,42 pCi/L"));
    QCOMPARE(rows.value("Seuil de décision C*"), QStringLiteral("2,28 pCi/L"));
    QCOMPARE(rows.value("Limite de détection C#"), QStringLiteral("5,48 pCi/L"));
    QCOMPARE(rows.value("Maximum sur une période"),
             QStringLiteral("10,8 pCi/L le 15/06/2014 10:00"));
    QCOMPARE(rows.value("Minimum sur une période"),
             QStringLiteral("6,8 pCi/L le 15/06/2014 11:00"));
    QVERIFY(rows.contains("Périodes au-dessus de 8,1 pCi/L"));
    // A result under its detection limit: "< C#" in the unit, and the best estimate with its u.
    Campaign quiet = fourHours();
    for (Measurement& m : quiet.measurements)
        m.impulses = 4;
    const CampaignStatistics low = computeStatistics(quiet);
    QVERIFY(!low.detected());
    QCOMPARE(
        formatResult(low, pci),
        QStringLiteral("< %1 pCi/L (non détecté)").arg(formatMeasured(*low.detectionLimit, pci)));
    QCOMPARE(formatMeasured(*low.detectionLimit, pci),
             formatMeasured(*low.detectionLimit / 37, ConcentrationUnit::BqPerM3));
    for (const StatisticsRow& row : statisticsRows(low, pci))
        if (row.label.startsWith("Meilleure estimation"))
            QCOMPARE(row.value,
                     QStringLiteral("%1 pCi/L, u = %2 pCi/L")
                         .arg(formatMeasured(*low.bestEstimate / 37, ConcentrationUnit::BqPerM3),
                              formatMeasured(*low.bestEstimateUncertainty / 37,
                                             ConcentrationUnit::BqPerM3)));
}

void TestCampaignCore::axisStepsInTheUnitShown_data() {
    QTest::addColumn<double>("highest");
    QTest::addColumn<double>("rows");
    QTest::addColumn<ConcentrationUnit>("unit");
    QTest::addColumn<QString>("top");
    QTest::addColumn<double>("topBqPerM3");
    QTest::addColumn<QString>("firstStep");
    const auto pci = ConcentrationUnit::PciPerL;
    QTest::newRow("Bq/m3") << 324.0 << 5.0 << ConcentrationUnit::BqPerM3 << "400" << 400.0 << "100";
    // 8.76 pCi/L over five rows: steps of 2 pCi/L up to 10, 370 Bq/m3.
    QTest::newRow("pCi/L") << 324.0 << 5.0 << pci << "10" << 370.0 << "2";
    // The least a chart shows, 10.8 Bq/m3: 0.29 pCi/L in steps of a tenth.
    QTest::newRow("tenths of a pCi/L") << 10.8 << 3.0 << pci << "0,3" << 11.1 << "0,1";
    QTest::newRow("halves of a pCi/L") << 50.0 << 3.0 << pci << "1,5" << 55.5 << "0,5";
}

void TestCampaignCore::axisStepsInTheUnitShown() {
    QFETCH(double, highest);
    QFETCH(double, rows);
    QFETCH(ConcentrationUnit, unit);
    QFETCH(QString, top);
    QFETCH(double, topBqPerM3);
    QFETCH(QString, firstStep);
    const ValueAxis axis = valueAxis(highest, rows, unit);
    QCOMPARE(axis.label(axis.ticks), top);
    QCOMPARE(axis.label(1), firstStep);
    QCOMPARE(axis.label(0), axis.decimals == 0 ? QStringLiteral("0") : QStringLiteral("0,0"));
    QVERIFY(std::abs(axis.topBqPerM3() - topBqPerM3) < 1e-9);
    QVERIFY(axis.topBqPerM3() >= highest);
}

// Every concentration of every page in pCi/L: the result, the limits, the reference level, the
// annex, the chart's and the profiles' axes; Bq/m3 only where the instrument's calibration
// and the unit's definition name it. In English too.
void TestCampaignCore::reportInPicocuriesPerLitre() {
    ReportOptions options;
    options.unit = ConcentrationUnit::PciPerL;
    options.occupancy = parseOccupancySchedule("lun.-ven. 08:00-18:00").schedule;
    options.madeAt = at("02/07/2014 16:20");
    const QString french = reportText(fourHours(), options);
    for (const QString& expected :
         {QStringLiteral("8,78 ± 4,42 pCi/L"), QStringLiteral("10,8 pCi/L le 15/06/2014 10:00"),
          QStringLiteral("2,28 pCi/L"), QStringLiteral("5,48 pCi/L"),
          QStringLiteral("Périodes au-dessus de 8,1 pCi/L"),
          QStringLiteral("dépassent le niveau de référence de 8,1 pCi/L"),
          QStringLiteral("Niveau de référence (8,1 pCi/L)"), QStringLiteral("8,1 pCi/L"),
          QStringLiteral("pCi/L (1 pCi/L = 37 Bq/m³)"), QStringLiteral("U = 4,42 pCi/L"),
          QStringLiteral("pCi/L — moyenne ± écart-type des périodes"), QStringLiteral("10,8"),
          QStringLiteral("6,8")})
        QVERIFY2(french.contains(expected), qPrintable(expected + " in\n" + french));
    const QStringList lines = french.split(u'\n');
    for (const QString& line : lines) {
        const bool named = line.startsWith(QStringLiteral("Coefficient d'étalonnage (Bq/m³")) ||
                           line.contains(QStringLiteral("1 pCi/L = 37 Bq/m³"));
        QVERIFY2(named || !line.contains(QStringLiteral("Bq")), qPrintable(line));
    }
    // The axis in whole pCi/L, the annex's heading in the unit.
    QVERIFY(lines.contains(QStringLiteral("pCi/L")));
    QVERIFY(lines.contains(QStringLiteral("10")));

    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(NIVALIS_CAMPAIGN_ENGLISH)));
    QCoreApplication::installTranslator(&translator);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QString english = reportText(fourHours(), options);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QCoreApplication::removeTranslator(&translator);
    for (const QString& expected :
         {QStringLiteral("8.78 ± 4.42 pCi/L"), QStringLiteral("Concentration unit"),
          QStringLiteral("pCi/L (1 pCi/L = 37 Bq/m³)"), QStringLiteral("8.1 pCi/L"),
          QStringLiteral("pCi/L — mean ± standard deviation of the periods")})
        QVERIFY2(english.contains(expected), qPrintable(expected + " in\n" + english));
}

// The workbook in pCi/L: its headings name the unit, its cells hold the figures divided by 37,
// unrounded; the CSV's concentrations too.
void TestCampaignCore::workbookInPicocuriesPerLitre() {
    const Campaign campaign = fourHours();
    const CampaignStatistics s = computeStatistics(campaign, protocolRange(campaign, 2));
    QTemporaryDir dir;
    const QString xlsx = dir.filePath("campagne.xlsx");
    ExportOptions options{2};
    options.unit = ConcentrationUnit::PciPerL;
    options.occupancy = computeOccupancy(
        campaign, *parseOccupancySchedule("lun.-ven. 08:00-18:00").schedule, std::nullopt);
    QVERIFY(writeSpreadsheet(xlsx, SheetFormat::Xlsx, campaign, s, options).ok());
    const QString periods = unzipped(xlsx, "xl/worksheets/sheet1.xml");
    QVERIFY(std::abs(cellNumber(periods, "D2") - 300 / 37.0) < 1e-12);
    QVERIFY(std::abs(cellNumber(periods, "D3") - 400 / 37.0) < 1e-12);
    QCOMPARE(cellNumber(periods, "G5"), 11.0); // the impulses as they were
    const QString strings = unzipped(xlsx, "xl/sharedStrings.xml");
    for (const char* heading :
         {"Concentration (pCi/L)", "Concentration moyenne (pCi/L)",
          "Incertitude élargie, k = 2 (pCi/L)", "Seuil de décision C* (pCi/L)",
          "Limite de détection C# (pCi/L)", "Niveau de référence (pCi/L)",
          "Résultat primaire y (pCi/L)", "Moyenne (pCi/L)", "Écart-type (pCi/L)",
          "Coefficient d'étalonnage (Bq/m³ par c/h)"})
        QVERIFY2(strings.contains(QString::fromUtf8(heading)), heading);
    QVERIFY(!strings.contains("Concentration moyenne (Bq/m³)"));
    const QString statistics = unzipped(xlsx, "xl/worksheets/sheet2.xml");
    QVERIFY(std::abs(cellNumber(statistics, "B10") - 300 / 37.0) < 1e-12);
    QVERIFY(std::abs(cellNumber(statistics, "B11") - *s.uncertainty / 37) < 1e-12);
    QVERIFY(std::abs(cellNumber(statistics, "B12") - *s.decisionThreshold / 37) < 1e-12);
    QVERIFY(std::abs(cellNumber(statistics, "B13") - *s.detectionLimit / 37) < 1e-12);
    QVERIFY(std::abs(cellNumber(statistics, "B15") - 300 / 37.0) < 1e-12);
    // The occupied hours (09:00 to 12:00 on a Sunday: none) and their profile by hour.
    const QString occupancy = unzipped(xlsx, "xl/worksheets/sheet3.xml");
    QVERIFY(std::abs(cellNumber(occupancy, "C5") - 325 / 37.0) < 1e-12);

    const QString csv = dir.filePath("campagne.csv");
    QVERIFY(writeSpreadsheet(csv, SheetFormat::Csv, campaign, s, options).ok());
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList rows = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
    QCOMPARE(rows.first(), QStringLiteral("Date et heure,Pile (V),Taux de comptage (c/h),"
                                          "Concentration (pCi/L),Choc,Défaut pile,Impulsions"));
    QCOMPARE(rows.at(2).section(u',', 3, 3).toDouble(), 400 / 37.0); // every digit
    QCOMPARE(rows.at(2).section(u',', 4), QStringLiteral("1,0,12"));
}

// What the instrument sent is saved as it sent it, whatever the unit the user reads.
void TestCampaignCore::resultFileKeepsTheInstrumentsUnit() {
    const Campaign campaign = fourHours();
    const QStringList lines =
        downloadLines(campaign.header, at("15/06/2014 09:00"), {10, 22, 31, 42});
    setDisplayUnit(ConcentrationUnit::BqPerM3);
    const QByteArray inBq = resultFile(campaign, lines);
    setDisplayUnit(ConcentrationUnit::PciPerL);
    const QByteArray inPci = resultFile(campaign, lines);
    setDisplayUnit(ConcentrationUnit::BqPerM3);
    QCOMPARE(inPci, inBq);
    QVERIFY(inBq.contains("Rn222(Bq/m3)"));
    QVERIFY(inBq.contains("\t400\t"));
}

// The laboratory's limits from 20 checks, and each run rule at its length and one short of it.
void TestCampaignCore::controlChartLimitsAndRuns() {
    const auto points = [](const QList<double>& rpds, double control = 36) {
        QList<ControlPoint> list;
        for (qsizetype i = 0; i < rpds.size(); ++i)
            list << ControlPoint{QDateTime(QDate(2026, 1, 1).addDays(i), QTime(12, 0)), rpds.at(i),
                                 28, control, i + 1};
        return list;
    };
    const auto marked = [](const QList<bool>& marks) {
        QList<int> at;
        for (qsizetype i = 0; i < marks.size(); ++i)
            if (marks.at(i))
                at << int(i);
        return at;
    };
    // 10 and 20 in turn: mean 15, each 5 from it, s = sqrt(20 x 25 / 19).
    QList<double> turns;
    for (int i = 0; i < 20; ++i)
        turns << (i % 2 ? 20 : 10);
    ControlRuns runs = readControlRuns(points(turns));
    QVERIFY(runs.mean && runs.warning && runs.control);
    QCOMPARE(*runs.mean, 15.0);
    QVERIFY(qAbs(*runs.warning - (15 + 2 * std::sqrt(500.0 / 19))) < 1e-12);
    QVERIFY(qAbs(*runs.control - (15 + 3 * std::sqrt(500.0 / 19))) < 1e-12);
    QCOMPARE(marked(runs.beyond), QList<int>{});
    QCOMPARE(marked(runs.trend), QList<int>{});
    QCOMPARE(marked(runs.oneSide), QList<int>{});
    // 19 checks: no limits of the laboratory's, no mean to read a side from.
    runs = readControlRuns(points(turns.mid(0, 19)));
    QVERIFY(!runs.mean && !runs.warning && !runs.control);

    // The standard's control line reached at 36 %, not at 35.9 %.
    runs = readControlRuns(points({10, 36, 12, 35.9, 11}));
    QCOMPARE(marked(runs.beyond), QList<int>{1});
    // Six rising in a row, then five falling (one short).
    runs = readControlRuns(points({5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 10}));
    QCOMPARE(marked(runs.trend), (QList<int>{0, 1, 2, 3, 4, 5}));
    runs = readControlRuns(points({9, 8, 7, 6, 5, 4, 12}));
    QCOMPARE(marked(runs.trend), (QList<int>{0, 1, 2, 3, 4, 5}));
    runs = readControlRuns(points({5, 6, 7, 8, 9, 3}));
    QCOMPARE(marked(runs.trend), QList<int>{});

    // Eight above the mean, then seven below it (one short), on 20 checks around 15.
    QList<double> sides{10, 20, 10, 20, 10};
    for (double v : {21, 22, 21, 22, 21, 22, 21, 22})
        sides << v; // indexes 5 to 12
    for (double v : {5, 6, 5, 6, 5, 6, 5})
        sides << v; // indexes 13 to 19
    runs = readControlRuns(points(sides));
    double sum = 0;
    for (double v : sides)
        sum += v;
    QCOMPARE(*runs.mean, sum / 20);
    QVERIFY(sum / 20 > 10 && sum / 20 < 20); // the test's own: 20s above it, 10s below
    QCOMPARE(marked(runs.oneSide), (QList<int>{5, 6, 7, 8, 9, 10, 11, 12}));
    // The laboratory's control line is a control line too.
    QList<double> high;
    for (int i = 0; i < 19; ++i)
        high << (i % 2 ? 16 : 14);
    high << 30; // under 36; the test's own mean 15.7, s = sqrt(234.2 / 19), 3 s above: 26.2
    runs = readControlRuns(points(high));
    QVERIFY(qAbs(*runs.control - (15.7 + 3 * std::sqrt(234.2 / 19))) < 1e-9);
    QCOMPARE(marked(runs.beyond), QList<int>{19});
}

QTEST_MAIN(TestCampaignCore)
#include "test_campaign_core.moc"
