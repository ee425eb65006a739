// Whether a campaign's measurement counts: the spans left out and why, the gaps and the longest
// contiguous run, the marks of interference and the unusual swings, and each outcome, against
// campaigns whose figures are worked out by hand beside each case.

#include "campaignfixtures.h"
#include "figures/protocol.h"
#include "figures/seasonal.h"
#include "figures/validity.h"

#include <QtTest>

using namespace nivalis;
using nivalis::test::at;

namespace {

// Hourly periods from the one ending at 09:00 on 15 June 2014 (the campaign starts at 08:00)
// unless told,
// each of `impulses` counts unless changed; after the period numbered in jumps, the next comes
// that many hours late.
struct Crafted {
    int periods = 60;
    int impulses = 100;
    QMap<int, int> counts{};   // period index -> its count
    QMap<int, quint8> marks{}; // period index -> 0x40 shock, 0x20 battery fault
    QMap<int, int> jumps{};    // period index -> hours missing after it
    QString first = QStringLiteral("15/06/2014 09:00"); // the first period's end
};

Campaign crafted(const Crafted& c) {
    Campaign campaign;
    campaign.header = nivalis::test::header("50", "4", "72");
    campaign.parameters = nivalis::parametersOf(campaign.header);
    QDateTime time = at(c.first);
    for (int i = 0; i < c.periods; ++i) {
        Measurement m;
        m.time = time;
        m.impulses = c.counts.value(i, c.impulses);
        m.concentration = 50 * (m.impulses - 4);
        m.shock = (c.marks.value(i) & 0x40) != 0;
        m.batteryFault = (c.marks.value(i) & 0x20) != 0;
        campaign.measurements << m;
        time = time.addSecs(3600 * (1 + c.jumps.value(i)));
    }
    return campaign;
}

QStringList keys(const QList<ExcludedSpan>& spans) {
    QStringList list;
    for (const ExcludedSpan& e : spans)
        list << exclusionKey(e.reason) + u'@' + e.to.toString("dd/MM HH:mm");
    return list;
}

QString timesOf(const QList<QDateTime>& times) {
    QStringList list;
    for (const QDateTime& t : times)
        list << t.toString("dd/MM HH:mm");
    return list.join(u',');
}

} // namespace

class TestValidity : public QObject {
    Q_OBJECT

private slots:
    void outcomes_data();
    void outcomes();
    void swingsAtTheEdgeOfTheBand_data();
    void swingsAtTheEdgeOfTheBand();
    void laboratoryRules();
    void seasonalTableFiles_data();
    void seasonalTableFiles();
    void annualEstimateOverTwoMonths();
    void ruleSets_data();
    void ruleSets();
    void roundedAsAPersonRounds();
    void laboratoryRuleSetFiles();
};

void TestValidity::outcomes_data() {
    QTest::addColumn<Crafted>("campaign");
    QTest::addColumn<int>("skipHours");
    QTest::addColumn<QString>("closedSince");
    QTest::addColumn<QString>("fanStarted");
    QTest::addColumn<bool>("range");
    QTest::addColumn<QStringList>("excluded");
    QTest::addColumn<int>("retained");
    QTest::addColumn<double>("longest");
    QTest::addColumn<int>("gaps");
    QTest::addColumn<QString>("shocks");
    QTest::addColumn<QString>("battery");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QStringList>("because");

    const QStringList four{"equilibrium@15/06 12:00"};
    // 60 periods end at 09:00 + i h; the 4 h from 08:00 leave out those ending at 09:00 to
    // 12:00 (each began before 12:00): 56 remain, 56 h in a row.
    QTest::newRow("valid") << Crafted{} << 0 << ""
                           << "" << false << four << 56 << 56.0 << 0 << ""
                           << ""
                           << "valid" << QStringList{};
    // 50 periods leave 46, the minimum exactly; 49 leave 45 h.
    QTest::newRow("46 h, enough") << Crafted{50} << 0 << ""
                                  << "" << false << four << 46 << 46.0 << 0 << ""
                                  << ""
                                  << "valid" << QStringList{};
    QTest::newRow("45 h, too short") << Crafted{49} << 0 << ""
                                     << "" << false << four << 45 << 45.0 << 0 << ""
                                     << ""
                                     << "not_valid" << QStringList{"too_short"};
    // --skip-hours 10: up to 18:00, 10 periods out, 50 remain.
    QTest::newRow("skip hours") << Crafted{} << 10 << ""
                                << "" << false
                                << QStringList{"equilibrium@15/06 12:00", "skip_hours@15/06 18:00"}
                                << 50 << 50.0 << 0 << ""
                                << ""
                                << "valid" << QStringList{};
    // Closed at 14:00, 12 h more: up to 02:00 on the 16th; the periods ending up to 02:00
    // (i = 0..17) go, 70 - 18 = 52 remain.
    QTest::newRow("closed after the start")
        << Crafted{70} << 0 << "15/06/2014 14:00"
        << "" << false << QStringList{"equilibrium@15/06 12:00", "closed_building@16/06 02:00"}
        << 52 << 52.0 << 0 << ""
        << ""
        << "valid" << QStringList{};
    // Closed before the start: nothing more left out.
    QTest::newRow("closed before the start") << Crafted{} << 0 << "14/06/2014 20:00"
                                             << "" << false << four << 56 << 56.0 << 0 << ""
                                             << ""
                                             << "valid" << QStringList{};
    // The fan started the evening before: 24 h on, up to 20:00 on the 15th; i = 0..11 go.
    QTest::newRow("mitigation fan")
        << Crafted{70} << 0 << ""
        << "14/06/2014 20:00" << false
        << QStringList{"equilibrium@15/06 12:00", "mitigation_fan@15/06 20:00"} << 58 << 58.0 << 0
        << ""
        << ""
        << "valid" << QStringList{};
    // Three hours missing after i = 60: runs of i = 4..60 (57 h) and 61..109 (49 h). Counts
    // of 50 keep the counter of 110 periods under four digits.
    QTest::newRow("a gap, long enough") << Crafted{110, 50, {}, {}, {{60, 3}}} << 0 << ""
                                        << "" << false << four << 106 << 57.0 << 1 << ""
                                        << ""
                                        << "valid_with_remarks" << QStringList{};
    // After i = 30: runs of 27 h and 29 h, neither enough.
    QTest::newRow("a gap, too short") << Crafted{60, 100, {}, {}, {{30, 3}}} << 0 << ""
                                      << "" << false << four << 56 << 29.0 << 1 << ""
                                      << ""
                                      << "not_valid" << QStringList{"too_short"};
    // A shock while the instrument settles (i = 1, 10:00) is left out with its period.
    QTest::newRow("two shocks accepted")
        << Crafted{60, 100, {}, {{1, 0x40}, {10, 0x40}, {20, 0x40}}} << 0 << ""
        << "" << false << four << 56 << 56.0 << 0 << "15/06 19:00,16/06 05:00"
        << ""
        << "valid_with_remarks" << QStringList{};
    QTest::newRow("three shocks") << Crafted{60, 100, {}, {{10, 0x40}, {20, 0x40}, {30, 0x60}}} << 0
                                  << ""
                                  << "" << false << four << 56 << 56.0 << 0
                                  << "15/06 19:00,16/06 05:00,16/06 15:00"
                                  << "16/06 15:00"
                                  << "not_valid" << QStringList{"too_many_shocks"};
    QTest::newRow("battery fault") << Crafted{60, 100, {}, {{40, 0x20}}} << 0 << ""
                                   << "" << false << four << 56 << 56.0 << 0 << ""
                                   << "17/06 01:00"
                                   << "valid_with_remarks" << QStringList{};
    QTest::newRow("a range chosen") << Crafted{} << 0 << ""
                                    << "" << true << four << 56 << 56.0 << 0 << ""
                                    << ""
                                    << "not_valid" << QStringList{"range_chosen"};
    QTest::newRow("shorter than the exclusions") << Crafted{3} << 0 << ""
                                                 << "" << false << four << 0 << 0.0 << 0 << ""
                                                 << ""
                                                 << "not_valid" << QStringList{"too_short"};
}

void TestValidity::outcomes() {
    QFETCH(Crafted, campaign);
    QFETCH(int, skipHours);
    QFETCH(QString, closedSince);
    QFETCH(QString, fanStarted);
    QFETCH(bool, range);
    QFETCH(QStringList, excluded);
    QFETCH(int, retained);
    QFETCH(double, longest);
    QFETCH(int, gaps);
    QFETCH(QString, shocks);
    QFETCH(QString, battery);
    QFETCH(QString, outcome);
    QFETCH(QStringList, because);
    const CustodyTimes custody{closedSince.isEmpty() ? QDateTime() : at(closedSince),
                               fanStarted.isEmpty() ? QDateTime() : at(fanStarted)};
    const Validity v = assessValidity(crafted(campaign), {}, skipHours, custody, range);
    QCOMPARE(keys(v.excluded), excluded);
    for (const ExcludedSpan& e : v.excluded)
        QCOMPARE(e.from, at("15/06/2014 08:00"));
    QCOMPARE(v.retainedPeriods, retained);
    QCOMPARE(v.longestContiguousHours, longest);
    QCOMPARE(v.gaps.size(), gaps);
    if (gaps > 0)
        QCOMPARE(v.gaps.first().missing, 3);
    QCOMPARE(timesOf(v.shockPeriods), shocks);
    QCOMPARE(timesOf(v.batteryFaultPeriods), battery);
    QVERIFY(v.unusualPeriods.isEmpty());
    QCOMPARE(outcomeKey(v.outcome), outcome);
    QStringList reasons;
    for (InvalidReason reason : v.invalidBecause)
        reasons << invalidKey(reason);
    QCOMPARE(reasons, because);
}

// Neighbours of 100 counts, six of them: the difference of a count and their mean has the
// variance 100 x (1 + 1/6), so the k = 3 band is 3 sqrt(116.67) = 32.40 counts wide on each
// side. The swing's neighbours see it in their own mean ((5 x 100 + 133) / 6 = 105.5, 5.5 from
// them, far inside their band): only the swing itself is flagged.
void TestValidity::swingsAtTheEdgeOfTheBand_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("unusual");
    QTest::newRow("132: inside") << 132 << false;
    QTest::newRow("133: outside") << 133 << true;
    QTest::newRow("68: inside") << 68 << false;
    QTest::newRow("67: outside") << 67 << true;
}

void TestValidity::swingsAtTheEdgeOfTheBand() {
    QFETCH(int, count);
    QFETCH(bool, unusual);
    const Validity v = assessValidity(crafted({60, 100, {{30, count}}}), {}, 0);
    QCOMPARE(v.unusualPeriods.size(), unusual ? 1 : 0);
    QCOMPARE(outcomeKey(v.outcome), unusual ? "valid_with_remarks" : "valid");
    if (unusual) {
        QCOMPARE(v.unusualPeriods.first().time, at("16/06/2014 15:00"));
        QCOMPARE(v.unusualPeriods.first().impulses, count);
        QCOMPARE(v.unusualPeriods.first().expected, 100.0);
    }
}

// The laboratory's own numbers replace the protocol's: 8 h to settle, 30 h contiguous, no
// shock accepted, a band of k = 2 (2 x 10.80 = 21.6: 122 counts are a swing).
void TestValidity::laboratoryRules() {
    ValidityRules rules;
    rules.name = "Labo";
    rules.equilibriumHours = 8;
    rules.minimumContiguousHours = 30;
    rules.maxShockPeriods = 0;
    rules.swingCoverage = 2;
    const Validity v = assessValidity(crafted({40, 100, {{20, 122}}, {{25, 0x40}}}), rules, 0);
    QCOMPARE(keys(v.excluded), QStringList{"equilibrium@15/06 16:00"});
    QCOMPARE(v.retainedPeriods, 32);
    QCOMPARE(v.longestContiguousHours, 32.0);
    QCOMPARE(v.unusualPeriods.size(), 1);
    QCOMPARE(outcomeKey(v.outcome), "not_valid");
    QCOMPARE(v.invalidBecause, QList<InvalidReason>{InvalidReason::TooManyShocks});
    QVERIFY(validityRows(v).at(1).value == "Labo");
}

namespace {
const QByteArray tableHeading = "name,version,source,gsd\nUK 2005,1,HPA,1.36\n";
const QByteArray twelveMonths = "1,1.3\n2,1.25\n3,1.1\n4,0.95\n5,0.8\n6,0.7\n7,0.65\n8,0.7\n"
                                "9,0.85\n10,1.05\n11,1.25\n12,1.4\n";
} // namespace

void TestValidity::seasonalTableFiles_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("problem"); // empty: read
    QTest::newRow("sound, CR LF") << QByteArray(tableHeading + twelveMonths).replace("\n", "\r\n")
                                  << "";
    QTest::newRow("a path for a name")
        << QByteArray("name,version,source,gsd\n../x,1,HPA,1.36\n" + twelveMonths) << "Ligne 2";
    QTest::newRow("a GSD under 1")
        << QByteArray("name,version,source,gsd\nUK,1,HPA,0.9\n" + twelveMonths) << "Ligne 2";
    QTest::newRow("months out of order")
        << QByteArray(tableHeading + QByteArray(twelveMonths).replace("3,1.1\n4,", "4,1.1\n3,"))
        << "Ligne 5";
    // 12.4 / 12 = 1.0333.
    QTest::newRow("mean not 1") << QByteArray(tableHeading +
                                              QByteArray(twelveMonths).replace("12,1.4", "12,1.8"))
                                << "Ligne 14";
    QTest::newRow("a month short") << QByteArray(tableHeading + twelveMonths.left(70)) << "Ligne";
}

void TestValidity::seasonalTableFiles() {
    QFETCH(QByteArray, file);
    QFETCH(QString, problem);
    QString said;
    const auto table = parseSeasonalTable(file, said);
    QCOMPARE(table.has_value(), problem.isEmpty());
    QVERIFY2(problem.isEmpty() ? said.isEmpty() : said.startsWith(problem), qPrintable(said));
    if (table) {
        QCOMPARE(table->name, QStringLiteral("UK 2005"));
        QCOMPARE(table->ratios[11], 1.4);
        // Written back and read again, the same.
        const auto again = parseSeasonalTable(seasonalTableFile(*table), said);
        QVERIFY(again && again->ratios == table->ratios && again->gsd == 1.36);
    }
}

// 48 hourly periods of 100 impulses ending 09:00 on 31 May to 08:00 on 2 June: 15 end in May
// (ratio 0.8), 33 in June (0.7), r = (15 x 0.8 + 33 x 0.7) / 48 = 0.73125. C = 50 x 96 = 4800,
// u(C) = 50 sqrt(4800 / 48^2 + 4 / 72); u_rel(A)^2 = (u(C) / C)^2 + ln^2 1.36.
void TestValidity::annualEstimateOverTwoMonths() {
    QString problem;
    const auto table = parseSeasonalTable(tableHeading + twelveMonths, problem);
    QVERIFY(table);
    Campaign campaign = crafted({48});
    for (qsizetype i = 0; i < campaign.measurements.size(); ++i)
        campaign.measurements[i].time = at("31/05/2014 09:00").addSecs(3600 * i);
    const CampaignStatistics s = computeStatistics(campaign);
    const auto a = annualEstimate(campaign, std::nullopt, s, *table);
    QVERIFY(a);
    const double r = (15 * 0.8 + 33 * 0.7) / 48;
    const double uC = 50 * std::sqrt(4800.0 / (48 * 48) + 4.0 / 72);
    const double uRel = std::sqrt(std::pow(uC / 4800, 2) + std::pow(std::log(1.36), 2));
    QVERIFY(std::abs(a->ratioMean - r) < 1e-12);
    QVERIFY(std::abs(a->estimate - 4800 / r) < 1e-9);
    QVERIFY(std::abs(a->relativeUncertainty - uRel) < 1e-12);
    QVERIFY(std::abs(a->low - 4800 / r * std::exp(-2 * uRel)) < 1e-9);
    QVERIFY(std::abs(a->high - 4800 / r * std::exp(2 * uRel)) < 1e-9);
    // Against the reference level: above it whole, around it, under it whole.
    QVERIFY(annualSentence(*a, 300).contains("au-dessus du niveau"));
    QVERIFY(annualSentence(*a, 6000).contains("contient le niveau"));
    QVERIFY(annualSentence(*a, 20000).contains("sous le niveau"));
    // No mean above zero, no estimate.
    QVERIFY(!annualEstimate(crafted({48, 4}), std::nullopt, computeStatistics(crafted({48, 4})),
                            *table));
}

// Each rule set the program knows, on campaigns worked out by hand (counts of days and periods
// by a calendar): the rules in order, "+" holding, "-" not, "?" not checkable.
void TestValidity::ruleSets_data() {
    QTest::addColumn<QString>("rules");
    QTest::addColumn<Crafted>("campaign");
    QTest::addColumn<QString>("occupancy");
    QTest::addColumn<QString>("holds");
    // 50 periods: 46 h after the 4 h; 49: 45 h.
    QTest::newRow("AARST, 46 h") << "AARST MAH-2019" << Crafted{50} << ""
                                 << "++";
    QTest::newRow("AARST, 45 h") << "AARST MAH-2019" << Crafted{49} << ""
                                 << "-+";
    // 62 days from 08:00 on 15 November 2014 to 08:00 on 16 January 2015: two months, all in
    // the season and the heating period; 63 days met, 9 of them Sundays (16/11 to 11/01):
    // 14.3 % unoccupied Monday to Saturday, 18 (28.6 %) Monday to Friday. 100 impulses an hour
    // are 4,800 Bq/m3: above both levels.
    const Crafted winter{62 * 24, 100, {}, {}, {}, "15/11/2014 09:00"};
    QTest::newRow("France, winter") << "France ERP 2019" << winter << "lun.-sam. 08:00-18:00"
                                    << "++++--";
    QTest::newRow("France, weekends unoccupied")
        << "France ERP 2019" << winter << "lun.-ven. 08:00-18:00"
        << "+++---";
    QTest::newRow("France, no schedule") << "France ERP 2019" << winter << ""
                                         << "+++?--";
    // 4 impulses an hour, the background: no concentration, under both levels; from April to
    // June, out of the season and the heating period.
    QTest::newRow("France, spring, nothing detected")
        << "France ERP 2019" << Crafted{62 * 24, 4, {}, {}, {}, "01/04/2015 09:00"}
        << "lun.-sam. 08:00-18:00"
        << "+--+++";
    // 183 days from 1 October 2014: 4,065 of 4,392 periods end between 15 October and 15 April.
    QTest::newRow("Austria, six months")
        << "Austria RnV" << Crafted{183 * 24, 10, {}, {}, {}, "01/10/2014 09:00"} << ""
        << "++";
    QTest::newRow("Austria, two months")
        << "Austria RnV" << Crafted{62 * 24, 10, {}, {}, {}, "15/05/2014 09:00"} << ""
        << "--";
}

void TestValidity::ruleSets() {
    QFETCH(QString, rules);
    QFETCH(Crafted, campaign);
    QFETCH(QString, occupancy);
    QFETCH(QString, holds);
    std::optional<ProtocolRules> set;
    for (const ProtocolRules& r : protocolRuleSets(QString()))
        if (r.name == rules)
            set = r;
    QVERIFY(set);
    std::optional<OccupancySchedule> schedule;
    if (!occupancy.isEmpty())
        schedule = parseOccupancySchedule(occupancy).schedule;
    QString found;
    const QList<ProtocolCheck> checks = checkProtocol(crafted(campaign), *set, {}, schedule);
    for (const ProtocolCheck& c : checks)
        found += !c.holds ? u'?' : *c.holds ? u'+' : u'-';
    QCOMPARE(found, holds);
    for (const ProtocolCheck& c : checks)
        if (c.rule == "share_in_span" && rules == "Austria RnV" && holds == "++")
            QCOMPARE(c.value, 4065.0 / 4392);
}

// Half away from zero on the digits as written: 3.95 and 1.005 are stored a little under them,
// which std::round of x times ten or a hundred rounds down.
void TestValidity::roundedAsAPersonRounds() {
    QCOMPARE(roundedAsWritten(3.95, 1), 4.0);
    QCOMPARE(roundedAsWritten(1.005, 2), 1.01);
    QCOMPARE(roundedAsWritten(3.94, 1), 3.9);
    // A campaign whose mean is 146.15 Bq/m3, 3.95 pCi/L: 1,000 hours after the 4 h with 6,923
    // impulses, 50 x (6.923 - 4); reported as 4.0.
    Crafted c{1004, 7};
    for (int i = 4; i < 81; ++i)
        c.counts[i] = 6;
    std::optional<ProtocolRules> aarst = protocolRuleSets(QString()).first();
    const QList<ProtocolCheck> checks = checkProtocol(crafted(c), *aarst, {}, std::nullopt);
    QCOMPARE(checks.last().rule, QStringLiteral("reported_pci_l"));
    QCOMPARE(checks.last().value, 4.0);
}

// A laboratory's file replaces the rule set of its name, or adds one; a file that is no rule
// set is said, naming its line.
void TestValidity::laboratoryRuleSetFiles() {
    QTemporaryDir dir;
    QFile own(dir.filePath("aarst.txt"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("# Our own, stricter\nName=AARST MAH-2019\nExcludedHours=12\n"
              "MinimumContiguousHours=48\n");
    own.close();
    QFile added(dir.filePath("ours.txt"));
    QVERIFY(added.open(QIODevice::WriteOnly));
    added.write("Name=Labo\nDecisions=100;200\n");
    added.close();
    QFile broken(dir.filePath("broken.txt"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("Name=X\nMinimumMonths=two\n");
    broken.close();
    QStringList problems;
    const QList<ProtocolRules> sets = protocolRuleSets(dir.path(), &problems);
    QCOMPARE(sets.size(), 4);
    QCOMPARE(sets.first().excludedHours, 12);
    QCOMPARE(sets.first().minimumContiguousHours.value_or(0), 48.0);
    QCOMPARE(sets.last().decisions, (QList<double>{100, 200}));
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().contains("broken.txt: Ligne 2"), qPrintable(problems.first()));
}

QTEST_GUILESS_MAIN(TestValidity)
#include "test_validity.moc"
