#include "test_campaign_core.h"

using namespace nivalis;
using namespace nivalis::test;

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
        << low << 0 << 48 << 25.0 << twoDays << twoDaysLimit << "< 64,1 Bq/m³ (non détecté)"
        << false;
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
        QVERIFY2(agrees(value, expected, 1e-7), qPrintable(QStringLiteral("%1: %2, expected %3")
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
    QCOMPARE(resolveCalibrationUncertainty({}, {}, {}),
             (CalibrationUncertainty{0, Source::NotSet}));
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
