#include "app/language.h"
#include "campaignfixtures.h"
#include "documents/beforeafterchart.h"
#include "documents/comparereport.h"
#include "figures/compare.h"
#include "figures/units.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <cmath>
#include <functional>

using namespace nivalis;
using namespace nivalis::test;

namespace {

// A result and its uncertainty, against a decision threshold of 20 Bq/m3.
CampaignStatistics measured(double primary, double uncertainty) {
    CampaignStatistics s;
    s.n = 1;
    s.primary = primary;
    s.mean = std::max(0.0, primary);
    s.uncertainty = uncertainty;
    s.decisionThreshold = 20;
    return s;
}

// Hourly periods stamped from first on, the impulses of each given by its time stamp (none: no
// line for it), with a coefficient of 50 and a background of 4 c/h: 50 x (impulses - 4) Bq/m3.
Campaign hourly(const QDateTime& first, int hours,
                const std::function<std::optional<int>(const QDateTime&)>& impulses) {
    Campaign campaign;
    campaign.header = header("50", "4,0", "72");
    campaign.parameters = parametersOf(campaign.header);
    for (int i = 0; i < hours; ++i) {
        const QDateTime time = first.addSecs(qint64(i) * 3600);
        const std::optional<int> counted = impulses(time);
        if (!counted)
            continue;
        Measurement m;
        m.time = time;
        m.impulses = *counted;
        m.ratePerHour = *counted;
        m.concentration = 50 * (*counted - 4);
        m.batteryVolts = 3.6;
        campaign.measurements << m;
    }
    return campaign;
}

Campaign steady(const QDateTime& first, int hours, int impulses) {
    return hourly(first, hours, [impulses](const QDateTime&) { return impulses; });
}

// Two weeks of hourly periods from Saturday 14 June 2014 00:00-01:00 to Friday 27 June 23:00-
// 24:00: 100 Bq/m3 the first week (6 impulses), 300 the second (10), but 150 (7) for Tuesday 17
// June 11:00-12:00; Wednesday 25 June missing, and no concentration on Thursday 26 June 04:00-
// 05:00.
Campaign twoWeeksFromSaturday() {
    const QDateTime first = at("14/06/2014 01:00");
    Campaign campaign =
        hourly(first, 14 * 24, [first](const QDateTime& time) -> std::optional<int> {
            if (time.addSecs(-1).date() == QDate(2014, 6, 25))
                return std::nullopt;
            if (time == at("17/06/2014 12:00"))
                return 7;
            return first.secsTo(time) < 7 * 24 * 3600 ? 6 : 10;
        });
    for (Measurement& m : campaign.measurements)
        if (m.time == at("26/06/2014 05:00"))
            m.concentration.reset();
    return campaign;
}

Comparison comparison(Campaign before, Campaign after) {
    ReportDetails details;
    details.approver = QStringLiteral("Dr A. Morel");
    details.site = QStringLiteral("École Jean Jaurès");
    details.room = QStringLiteral("Sous-sol");
    return {comparedCampaign(12, std::move(before), details, 300, 0, {}),
            comparedCampaign(15, std::move(after), details, 300, 0, {}), 300, 0};
}

// A page of 300 dpi that keeps the polylines drawn on it with their pen's colour, point by
// point, and the texts.
class LineEngine : public QPaintEngine {
public:
    QList<std::pair<QRgb, QPolygonF>> lines;
    QStringList texts;
    LineEngine() : QPaintEngine(AllFeatures) {}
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
        if (mode == PolylineMode)
            lines << std::pair(pen_.color().rgb() & 0xffffff,
                               QPolygonF(QList<QPointF>(points, points + count)));
    }
    void drawTextItem(const QPointF&, const QTextItem& item) override {
        texts << item.text();
        sizes << item.font().pointSizeF();
    }
    Type type() const override { return User; }
    QList<double> sizes; // the size of each text's type, in points

private:
    QPen pen_;
};

class LinePage : public QPaintDevice {
public:
    LineEngine engine;
    QPaintEngine* paintEngine() const override { return const_cast<LineEngine*>(&engine); }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return 2400;
        case PdmHeight:
            return 1400;
        case PdmWidthMM:
            return 203;
        case PdmHeightMM:
            return 119;
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return INT_MAX;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return 300;
        }
    }
};

const QRgb BeforeInk = 0xd96a06;
const QRgb AfterInk = 0x1d6fb8;

// Two texts drawn over one another, or nothing.
QString overlapping(const BeforeAfterLayout& layout) {
    for (qsizetype i = 0; i < layout.texts.size(); ++i)
        for (qsizetype j = i + 1; j < layout.texts.size(); ++j)
            if (layout.texts.at(i)
                    .first.adjusted(1, 1, -1, -1)
                    .intersects(layout.texts.at(j).first.adjusted(1, 1, -1, -1)))
                return layout.texts.at(i).second + QStringLiteral(" / ") +
                       layout.texts.at(j).second;
    return {};
}

QStringList textsOf(const BeforeAfterLayout& layout) {
    QStringList texts;
    for (const auto& [box, text] : layout.texts)
        texts << text;
    return texts;
}

int pdfPages(const QString& path) {
    QProcess process;
    process.start(QStandardPaths::findExecutable(QStringLiteral("pdfinfo")), {path});
    process.waitForFinished(30000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

} // namespace

class TestCompare : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void ratio_data();
    void ratio();
    void ratioOfABackgroundCountedForNoTime();
    void alignmentRule_data();
    void alignmentRule();
    void hourOfWeek_data();
    void hourOfWeek();
    void foldedOntoTheWeek();
    void chartByDate_data();
    void chartByDate();
    void chartFoldedOntoTheWeek();
    void pdfWrittenAndReadBack();
    void headingOfANewPageKeepsItsType();
};

void TestCompare::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    installFrenchPlurals();
}

void TestCompare::ratio_data() {
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("beforeU");
    QTest::addColumn<double>("after");
    QTest::addColumn<double>("afterU");
    QTest::addColumn<double>("ratio"); // NaN: none
    QTest::addColumn<double>("uncertainty");
    QTest::addColumn<QString>("sentence");
    // (332.5 / 2000)^2 = 0.027639, (188.6 / 500)^2 = 0.142280; 4 x sqrt(0.169919) = 1.64885.
    QTest::newRow("fell") << 2000.0 << 332.5 << 500.0 << 188.6 << 4.0 << 1.64885
                          << "La concentration a baissé d'un facteur 4,0 ± 1,6 (k = 2).";
    // R = 0.25, U(R) = 0.25 x sqrt(0.2^2 + 0.1^2) = 0.0559017; told as 1 / R = 4 and
    // U(R) / R^2 = 0.894427.
    QTest::newRow("rose") << 100.0 << 20.0 << 400.0 << 40.0 << 0.25 << 0.0559017
                          << "La concentration a augmenté d'un facteur 4,00 ± 0,89 (k = 2).";
    // Equal means: U(R) = sqrt(0.1^2 + 0.1^2) = 0.141421, an interval that holds 1.
    QTest::newRow("no change") << 500.0 << 50.0 << 500.0 << 50.0 << 1.0 << 0.141421
                               << "Pas de changement significatif : le rapport avant / après "
                                  "vaut 1,00 ± 0,14 (k = 2), un intervalle qui contient 1.";
    // After under its decision threshold of 20 Bq/m3: nothing to divide by.
    QTest::newRow("after not detected") << 2000.0 << 332.5 << 15.0 << 30.0 << std::nan("") << 0.0
                                        << "Aucun rapport : une des deux concentrations n'est pas "
                                           "au-dessus de son seuil de décision.";
    QTest::newRow("before not detected") << -5.0 << 30.0 << 400.0 << 40.0 << std::nan("") << 0.0
                                         << "Aucun rapport : une des deux concentrations n'est "
                                            "pas au-dessus de son seuil de décision.";
}

void TestCompare::ratio() {
    QFETCH(double, before);
    QFETCH(double, beforeU);
    QFETCH(double, after);
    QFETCH(double, afterU);
    QFETCH(double, ratio);
    QFETCH(double, uncertainty);
    QFETCH(QString, sentence);
    Comparison c;
    c.before.statistics = measured(before, beforeU);
    c.after.statistics = measured(after, afterU);
    const std::optional<MeanRatio> r = c.ratio();
    QCOMPARE(r.has_value(), !std::isnan(ratio));
    if (r) {
        QVERIFY2(std::abs(r->ratio - ratio) < 1e-9, qPrintable(QString::number(r->ratio)));
        QVERIFY2(std::abs(r->uncertainty - uncertainty) < 1e-5,
                 qPrintable(QString::number(r->uncertainty, 'g', 9)));
    }
    QCOMPARE(c.sentence(), sentence);
}

// A side whose background was counted for no time gives a U(R) that leaves that uncertainty
// out: the note under the ratio says it is a lower bound.
void TestCompare::ratioOfABackgroundCountedForNoTime() {
    Campaign before = steady(at("14/06/2014 01:00"), 72, 24);
    const Campaign after = steady(at("18/06/2014 01:00"), 48, 8);
    const QString lowerBound = QStringLiteral("c'est une valeur minimale");
    QVERIFY(!comparison(before, after).calibrationNote().contains(lowerBound));
    before.header.BackgroundTime = QStringLiteral("0");
    before.parameters = parametersOf(before.header);
    const Comparison c = comparison(before, after);
    QVERIFY(c.ratio() && c.ratio()->backgroundUnknown);
    QVERIFY2(c.calibrationNote().contains(lowerBound), qPrintable(c.calibrationNote()));
}

void TestCompare::alignmentRule_data() {
    QTest::addColumn<QDateTime>("beforeFrom");
    QTest::addColumn<QDateTime>("beforeTo");
    QTest::addColumn<QDateTime>("afterFrom");
    QTest::addColumn<QDateTime>("afterTo");
    QTest::addColumn<bool>("folded");
    const QDateTime june1 = at("01/06/2014 00:00");
    const QDateTime june8 = at("08/06/2014 00:00");
    QTest::newRow("overlapping") << june1 << june8 << at("05/06/2014 00:00")
                                 << at("12/06/2014 00:00") << false;
    QTest::newRow("one inside the other")
        << june1 << at("30/06/2014 00:00") << june8 << at("10/06/2014 00:00") << false;
    QTest::newRow("seven days apart")
        << june1 << june8 << at("15/06/2014 00:00") << at("22/06/2014 00:00") << false;
    QTest::newRow("seven days and a minute apart")
        << june1 << june8 << at("15/06/2014 00:01") << at("22/06/2014 00:01") << true;
    QTest::newRow("a year apart") << june1 << june8 << at("01/06/2015 00:00")
                                  << at("08/06/2015 00:00") << true;
    // The order they are given in does not count: the earlier is the one the gap starts from.
    QTest::newRow("after the earlier, a year apart")
        << at("01/06/2015 00:00") << at("08/06/2015 00:00") << june1 << june8 << true;
    QTest::newRow("after the earlier, a day apart")
        << at("09/06/2014 00:00") << at("16/06/2014 00:00") << june1 << june8 << false;
}

void TestCompare::alignmentRule() {
    QFETCH(QDateTime, beforeFrom);
    QFETCH(QDateTime, beforeTo);
    QFETCH(QDateTime, afterFrom);
    QFETCH(QDateTime, afterTo);
    QFETCH(bool, folded);
    const Alignment expected = folded ? Alignment::ByHourOfWeek : Alignment::ByDate;
    QCOMPARE(alignmentOf({beforeFrom, beforeTo}, {afterFrom, afterTo}), expected);
    // The same from two campaigns whose periods span those times.
    const auto campaign = [](const QDateTime& from, const QDateTime& to) {
        return steady(from.addSecs(3600), int(from.secsTo(to) / 3600), 10);
    };
    const Comparison c = comparison(campaign(beforeFrom, beforeTo), campaign(afterFrom, afterTo));
    QCOMPARE(campaignSpan(c.before.campaign)->from, beforeFrom);
    QCOMPARE(campaignSpan(c.after.campaign)->to, afterTo);
    QCOMPARE(c.alignment(), expected);
}

void TestCompare::hourOfWeek_data() {
    QTest::addColumn<QDateTime>("stamp");
    QTest::addColumn<int>("hour");
    // 16 June 2014 was a Monday.
    QTest::newRow("Monday 00:00-01:00") << at("16/06/2014 01:00") << 0;
    QTest::newRow("a quarter ending Monday 00:15") << at("16/06/2014 00:15") << 0;
    QTest::newRow("stamped Monday 00:00: Sunday's last hour") << at("16/06/2014 00:00") << 167;
    QTest::newRow("Saturday 09:00-10:00") << at("14/06/2014 10:00") << 5 * 24 + 9;
    QTest::newRow("Wednesday 23:00-24:00") << at("19/06/2014 00:00") << 2 * 24 + 23;
}

void TestCompare::hourOfWeek() {
    QFETCH(QDateTime, stamp);
    QFETCH(int, hour);
    QCOMPARE(nivalis::hourOfWeek(stamp), hour);
}

// The campaign of twoWeeksFromSaturday, folded by hand: every hour of the week twice, at 100 the
// first week and 300 the second, so 200; but Wednesday's hours once (100), Thursday 04:00-05:00
// once (100), Tuesday 11:00-12:00 at (150 + 300) / 2 = 225.
void TestCompare::foldedOntoTheWeek() {
    const Campaign campaign = twoWeeksFromSaturday();
    const WeekProfile week = foldOntoWeek(campaign);
    const QList<std::pair<int, double>> expected{
        {5 * 24 + 0, 200},  // Saturday 00:00-01:00, where the campaign starts
        {4 * 24 + 23, 200}, // Friday 23:00-24:00, where it ends
        {6 * 24 + 23, 200}, // Sunday 23:00-24:00, stamped Monday 00:00
        {2 * 24 + 0, 100},  // Wednesday: the second week's is missing
        {2 * 24 + 10, 100}, {2 * 24 + 23, 100}, {3 * 24 + 0, 200}, // Thursday
        {3 * 24 + 4, 100},                      // the second week's period without a concentration
        {3 * 24 + 10, 200}, {1 * 24 + 11, 225}, // Tuesday 11:00-12:00
        {0, 200},                               // Monday 00:00-01:00
    };
    for (const auto& [hour, mean] : expected) {
        QVERIFY2(week[std::size_t(hour)].has_value(), qPrintable(QString::number(hour)));
        QCOMPARE(*week[std::size_t(hour)], mean);
    }
    for (std::size_t hour = 0; hour < week.size(); ++hour)
        QVERIFY2(week[hour], qPrintable(QString::number(hour)));

    // The second week alone: Wednesday has no period, the others are at 300.
    const WeekProfile second =
        foldOntoWeek(campaign, TimeRange{at("21/06/2014 01:00"), at("28/06/2014 00:00")});
    QVERIFY(!second[2 * 24 + 10]);
    QVERIFY(!second[3 * 24 + 4]);
    QCOMPARE(*second[3 * 24 + 10], 300.0);
    QCOMPARE(*second[1 * 24 + 11], 300.0);
}

void TestCompare::chartByDate_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("a window") << 900;
    QTest::newRow("a narrow one") << 420;
}

// Campaigns a day apart share one axis of dates from the first's beginning to the second's end;
// the legend names each, and no text covers another.
void TestCompare::chartByDate() {
    QFETCH(int, width);
    const Comparison c =
        comparison(steady(at("14/06/2014 01:00"), 72, 24), steady(at("18/06/2014 01:00"), 48, 8));
    QImage image(width, 480, QImage::Format_RGB32);
    QPainter painter(&image);
    const BeforeAfterLayout layout = BeforeAfterChart::paint(painter, QRectF(0, 0, width, 480), c);
    painter.end();
    QCOMPARE(layout.alignment, Alignment::ByDate);
    QCOMPARE(qint64(layout.from), at("14/06/2014 00:00").toMSecsSinceEpoch());
    QCOMPARE(qint64(layout.to), at("20/06/2014 00:00").toMSecsSinceEpoch());
    // 1000 and 200 Bq/m3: each mean's line where its value is.
    QCOMPARE(layout.yOf(0), layout.plot.bottom());
    QVERIFY(layout.top >= 1000);
    const QStringList texts = textsOf(layout);
    QVERIFY2(texts.contains(c.sentence()), qPrintable(texts.join(u'|')));
    QVERIFY(c.sentence().startsWith(QStringLiteral("La concentration a baissé d'un facteur 5")));
    if (width >= 900) {
        for (const QString& label :
             {comparedLabel(c.before, true), comparedLabel(c.after, false),
              QStringLiteral("moyenne ") + formatResult(c.before.statistics),
              QStringLiteral("Niveau de référence (300 Bq/m³)"), alignmentText(Alignment::ByDate)})
            QVERIFY2(texts.contains(label), qPrintable(label + " in " + texts.join(u'|')));
        QCOMPARE(comparedLabel(c.before, true),
                 QStringLiteral("Avant — Sous-sol, École Jean Jaurès — 14/06/2014 – 17/06/2014"));
    }
    QVERIFY2(overlapping(layout).isEmpty(), qPrintable(overlapping(layout)));

    // In pCi/L the axis is in pCi/L too (1000 Bq/m3 is 27 pCi/L), its top as high as before.
    setDisplayUnit(ConcentrationUnit::PciPerL);
    QImage inPci(width, 480, QImage::Format_RGB32);
    QPainter pciPainter(&inPci);
    const BeforeAfterLayout pci = BeforeAfterChart::paint(pciPainter, QRectF(0, 0, width, 480), c);
    pciPainter.end();
    setDisplayUnit(ConcentrationUnit::BqPerM3);
    const QStringList pciTexts = textsOf(pci);
    QVERIFY2(pciTexts.contains(QStringLiteral("pCi/L")) &&
                 !pciTexts.contains(QStringLiteral("Bq/m³")),
             qPrintable(pciTexts.join(u'|')));
    QVERIFY2(pciTexts.contains(QStringLiteral("30")) &&
                 !pciTexts.contains(QStringLiteral("1 000")) &&
                 !pciTexts.contains(QStringLiteral("1000")),
             qPrintable(pciTexts.join(u'|')));
    QVERIFY(pci.top >= 1000);
    QVERIFY2(overlapping(pci).isEmpty(), qPrintable(overlapping(pci)));

    // The page that states the ratio just above leaves it out.
    QImage page(width, 480, QImage::Format_RGB32);
    QPainter onPage(&page);
    QVERIFY(!textsOf(BeforeAfterChart::paint(onPage, QRectF(0, 0, width, 480), c, false))
                 .contains(c.sentence()));
}

// A campaign from a Saturday with a day missing and one a year later: both folded onto the
// week, each hour of the week drawn at its mean, at the end of the hour.
void TestCompare::chartFoldedOntoTheWeek() {
    const Comparison c =
        comparison(twoWeeksFromSaturday(), steady(at("15/06/2015 01:00"), 7 * 24, 5));
    QCOMPARE(c.alignment(), Alignment::ByHourOfWeek);
    LinePage page;
    QPainter painter(&page);
    const BeforeAfterLayout layout = BeforeAfterChart::paint(painter, QRectF(0, 0, 2400, 1400), c);
    painter.end();
    QCOMPARE(layout.alignment, Alignment::ByHourOfWeek);
    QCOMPARE(layout.from, 0.0);
    QCOMPARE(layout.to, double(HoursInWeek));
    for (const QString& day : {QStringLiteral("lun."), QStringLiteral("dim.")})
        QVERIFY2(page.engine.texts.contains(day), qPrintable(page.engine.texts.join(u'|')));
    QVERIFY(
        page.engine.texts.join(u' ').contains(QStringLiteral("chacune ramenée sur une semaine")));
    // Each curve's points back in hours and Bq/m3.
    const auto curve = [&](QRgb ink) {
        QMap<int, double> points;
        for (const auto& [color, line] : page.engine.lines) {
            if (color != ink)
                continue;
            for (const QPointF& point : line) {
                const double hour = layout.from + (point.x() - layout.plot.left()) /
                                                      layout.plot.width() *
                                                      (layout.to - layout.from);
                const double value =
                    (layout.plot.bottom() - point.y()) / layout.plot.height() * layout.top;
                points.insert(int(std::lround(hour)) - 1, value);
            }
        }
        return points;
    };
    const QMap<int, double> before = curve(BeforeInk);
    const QMap<int, double> after = curve(AfterInk);
    QCOMPARE(before.size(), HoursInWeek);
    QCOMPARE(after.size(), HoursInWeek);
    const WeekProfile week = foldOntoWeek(c.before.campaign);
    for (const int hour : {0, 1 * 24 + 11, 2 * 24 + 10, 3 * 24 + 4, 5 * 24, 6 * 24 + 23})
        QVERIFY2(std::abs(before.value(hour) - *week[std::size_t(hour)]) < 0.5,
                 qPrintable(QStringLiteral("%1: %2").arg(hour).arg(before.value(hour))));
    QVERIFY(std::abs(after.value(100) - 50) < 0.5);
}

// The comparison's PDF as a reader gets it: one or two pages holding both campaigns' results,
// the ratio and the chart's legend; written whole or not at all.
void TestCompare::pdfWrittenAndReadBack() {
    QTemporaryDir dir;
    const Comparison c =
        comparison(steady(at("14/06/2014 01:00"), 72, 24), steady(at("18/06/2014 01:00"), 48, 8));
    const QString path = dir.filePath("avant-apres.pdf");
    QVERIFY(writeComparison(path, c, QDateTime(QDate(2026, 12, 15), QTime(9, 30))));
    const int pages = pdfPages(path);
    QVERIFY2(pages == 1 || pages == 2, qPrintable(QString::number(pages)));
    const QString text = pdfText(path);
    for (QString expected :
         {QStringLiteral("Comparaison avant / après"), c.sentence(),
          QStringLiteral("Avant — campagne 12"), QStringLiteral("Après — campagne 15"),
          formatResult(c.before.statistics), formatResult(c.after.statistics),
          QStringLiteral("Seuil de décision C*"), comparedLabel(c.after, false),
          QStringLiteral("Rapport approuvé par : Dr A. Morel"),
          QStringLiteral("Comparaison établie le 15/12/2026 à 09:30 — campagnes 12 et 15")}) {
        expected = expected.normalized(QString::NormalizationForm_KC).remove(u' ');
        QVERIFY2(text.contains(expected), qPrintable(expected + " in " + text.left(1500)));
    }

    // In English.
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(NIVALIS_CAMPAIGN_ENGLISH)));
    QCoreApplication::installTranslator(&english);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const QString inEnglish = dir.filePath("before-after.pdf");
    QVERIFY(writeComparison(inEnglish, c));
    QCoreApplication::removeTranslator(&english);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const QString englishText = pdfText(inEnglish);
    for (const QString& expected :
         {QStringLiteral("Beforeandaftercomparison"),
          QStringLiteral("Theconcentrationfellbyafactor"), QStringLiteral("Before—campaign12")})
        QVERIFY2(englishText.contains(expected), qPrintable(expected + " in " + englishText));

    // A folder that does not exist: nothing written, the reason said.
    const QString nowhere = dir.filePath("absent/avant-apres.pdf");
    const Outcome refused = writeComparison(nowhere, c);
    QVERIFY(!refused);
    QVERIFY(!refused.reason().isEmpty());
    QVERIFY(!QFile::exists(nowhere));
}

// A heading that starts a new page is drawn in the type of headings, not in the footer's that
// the page just ended with.
void TestCompare::headingOfANewPageKeepsItsType() {
    const Comparison c =
        comparison(steady(at("14/06/2014 01:00"), 24, 24), steady(at("18/06/2014 01:00"), 24, 8));
    LinePage page;
    QPainter painter(&page);
    // Pages too short for the chart to follow the table.
    int pages = 1;
    const int counted = paintComparison(painter, QRectF(0, 0, 2400, 1400), c,
                                        QDateTime::currentDateTime(), [&pages] { ++pages; });
    painter.end();
    QCOMPARE(counted, pages);
    QVERIFY(pages > 1);
    const LineEngine& drawn = page.engine;
    const double heading = drawn.sizes.at(drawn.texts.indexOf(QStringLiteral("Résultat")));
    const qsizetype chart = drawn.texts.indexOf(QStringLiteral("Concentration avant et après"));
    QVERIFY(chart >= 0);
    QCOMPARE(drawn.sizes.at(chart), heading);
}

QTEST_MAIN(TestCompare)
#include "test_compare.moc"
