// The occupied hours: the schedule's text, the periods on each side of its edges, and the
// profiles by hour and weekday, against cases computed by hand.

#include "campaignfixtures.h"
#include "documents/export.h"
#include "documents/report.h"
#include "figures/occupancy.h"

#include <QtTest>
#include <cmath>

using namespace nivalis;
using nivalis::test::at;

namespace {

// Hourly periods with a coefficient of 30, a background of 1 c/h counted for 100 h: a period
// of A impulses reads 30 x A Bq/m3 on its line.
Campaign hourly(const QList<std::pair<QString, int>>& periods) {
    Campaign campaign;
    campaign.header = nivalis::test::header("30", "1", "100");
    // The counting parameters come from the header's own text, so the figures under test and the
    // formulas of expected() rest on the same 30, 1 and 100.
    campaign.parameters = nivalis::parametersOf(campaign.header);
    for (const auto& [stamp, impulses] : periods) {
        Measurement m;
        m.time = at(stamp);
        m.impulses = impulses;
        // The line's concentration keeps the background in, whereas the statistics take it off: 10
        // impulses read 300 here but give a mean of 30 x (10 - 1) = 270.
        m.concentration = 30 * impulses;
        campaign.measurements << m;
    }
    return campaign;
}

// C, U (k = 2) and C* of N hourly periods of sumA impulses, by the formulas of the statistics
// with Coef 30, Bdf 1 c/h, tB 100 h and no calibration uncertainty.
struct Expected {
    // The uncertainty is already doubled (k = 2); the threshold is C*.
    double mean, uncertainty, threshold;
};
// Each period counts as 60 minutes whatever its stamp. With 35 impulses in 3 periods the rate is
// 35 x 60 / 180 = 11.67 c/h, less 1 c/h of background, times 30: 320.
Expected expected(int sumA, int n) {
    const double minutes = 60.0 * n;
    const double mean = 30 * (sumA * 60 / minutes - 1);
    // The first term is sumA / n^2, the variance of the hourly rate, and the second the
    // background's 1 c/h over its 100 h. For 35 impulses in 3 periods: 30 x sqrt(3.889 + 0.01) =
    // 59.24, doubled on return.
    const double u = 30 * std::sqrt(sumA * 3600 / (minutes * minutes) + 1.0 / 100);
    return {mean, 2 * u, 30 * 1.645 * std::sqrt(1.0 / n + 1.0 / 100)};
}

// A failed check returns from this helper only: the calling test is marked as failed but goes on
// with its next lines.
void compareStatistics(const CampaignStatistics& s, int sumA, int n) {
    const Expected e = expected(sumA, n);
    QCOMPARE(s.n, n);
    // Presence is checked first because the lines below dereference these values. The detection
    // limit only has to exist; its value is not compared here.
    QVERIFY(s.mean && s.uncertainty && s.decisionThreshold && s.detectionLimit);
    QVERIFY(qAbs(*s.mean - e.mean) < 1e-9);
    QVERIFY(qAbs(*s.uncertainty - e.uncertainty) < 1e-9);
    QVERIFY(qAbs(*s.decisionThreshold - e.threshold) < 1e-9);
}

// For texts meant to be valid only: a refused one ends the whole test program through qFatal, with
// the parser's message. QVERIFY cannot serve here, as it returns without a value.
OccupancySchedule schedule(const QString& text) {
    const ScheduleParse parsed = parseOccupancySchedule(text);
    if (!parsed.schedule)
        qFatal("%s", qPrintable(parsed.error));
    return *parsed.schedule;
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data instead fills the table whose
// rows are passed, one run each, to the slot of the same name without that ending.
class TestOccupancy : public QObject {
    Q_OBJECT

private slots:
    void parsesSchedules_data();
    void parsesSchedules();
    void refusesBadSchedules_data();
    void refusesBadSchedules();
    void periodGoesByTheHourItCloses_data();
    void periodGoesByTheHourItCloses();
    void scheduleEdge();
    void weekWithAHoliday();
    void campaignStartingOnASaturday();
    void restrictedToTheProtocolRange();
    void reportPageAndWorkbookSheet();
};

void TestOccupancy::parsesSchedules_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown"); // the schedule as the French program writes it
    QTest::newRow("english") << "Mon-Fri 08:00-18:00"
                             << "lun.–ven. 08:00–18:00";
    QTest::newRow("french, en dash") << "lun.–ven. 08:00–18:00"
                                     << "lun.–ven. 08:00–18:00";
    // Hours may be written 8h, 13h30 or 17:30, and French and English days may mix. Ranges after
    // one group of days share those days; the semicolon starts a new group.
    QTest::newRow("two ranges, saturday") << "Mon-Fri 8h-12h 13h30-17:30; sam. 9:00-12:00"
                                          << "lun.–ven. 08:00–12:00 13:30–17:30 ; sam. 09:00–12:00";
    // The schedule is shown by runs of consecutive days, so leaving out Wednesday splits one group
    // into two.
    QTest::newRow("day left out") << "Mon,Tue,Thu,Fri 08:00-18:00"
                                  << "lun.–mar. 08:00–18:00 ; jeu.–ven. 08:00–18:00";
    // Days may wrap past Sunday, unlike hours. The shown text starts the week on Monday, so Sat -
    // Mon comes out as Monday, then Saturday to Sunday.
    QTest::newRow("wrapping days, spaces round dashes")
        << "Sat - Mon 10:00 - 24:00"
        << "lun. 10:00–24:00 ; sam.–dim. 10:00–24:00";
    // 08:00-12:00 and 11:00-14:00 overlap, and 14:00-15:00 only touches them, yet all three become
    // one range, even across two groups naming the same day.
    QTest::newRow("whole names, overlaps merged")
        << "Lundi 08:00-12:00, 11:00-14:00; Monday 14:00-15:00"
        << "lun. 08:00–15:00";
}

void TestOccupancy::parsesSchedules() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(schedule(text).text(), shown);
    // What is shown reads back as the same schedule.
    QCOMPARE(schedule(shown), schedule(text));
}

void TestOccupancy::refusesBadSchedules_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("error");
    QTest::newRow("empty") << " ; "
                           << "L'horaire d'occupation est vide.";
    // The message quotes the faulty word alone, not the whole span of days.
    QTest::newRow("unknown day") << "Mon-Fry 08:00-18:00"
                                 << "Jour inconnu : « Fry ».";
    QTest::newRow("hour") << "Mon 08:00-25:00"
                          << "Heure impossible : « 25:00 » (de 00:00 à 24:00).";
    QTest::newRow("minutes") << "Mon 08:75-10:00"
                             << "Heure impossible : « 08:75 » (de 00:00 à 24:00).";
    // Hours do not wrap past midnight: such a night is written as Mon 18:00-24:00 and Tue
    // 00:00-08:00.
    QTest::newRow("backwards")
        << "Mon 18:00-08:00"
        << "Plage horaire impossible : « 18:00-08:00 » (la fin suit le début, le même jour ; une "
           "nuit s'écrit en deux plages).";
    QTest::newRow("no end") << "Mon 08:00"
                            << "Plage horaire impossible : « 08:00 » (hh:mm-hh:mm).";
    QTest::newRow("no day") << "08:00-18:00"
                            << "Plage horaire sans jour : « 08:00-18:00 ».";
    QTest::newRow("no range") << "Mon-Fri"
                              << "Jours sans plage horaire : « Mon-Fri ».";
    QTest::newRow("day after ranges")
        << "Mon 08:00-12:00 Tue 08:00-12:00"
        << "Jour après les plages horaires : « Tue » (séparez les groupes de jours par « ; »).";
}

void TestOccupancy::refusesBadSchedules() {
    QFETCH(QString, text);
    QFETCH(QString, error);
    // The parser is called directly, since schedule() would stop the program on a refused text.
    const ScheduleParse parsed = parseOccupancySchedule(text);
    QVERIFY(!parsed.schedule);
    QCOMPARE(parsed.error, error);
}

void TestOccupancy::periodGoesByTheHourItCloses_data() {
    QTest::addColumn<QString>("stamp");
    QTest::addColumn<bool>("occupied");
    // Monday 16 June 2014, "Mon-Fri 08:00-18:00": the stamp is the period's end.
    QTest::newRow("ends at the opening") << "16/06/2014 08:00" << false;
    // This hour runs from 07:30 to 08:30, half of it before the opening, but only its end decides.
    // The opening edge is excluded and the closing edge included.
    QTest::newRow("straddles the opening") << "16/06/2014 08:30" << true;
    QTest::newRow("ends at the closing") << "16/06/2014 18:00" << true;
    QTest::newRow("straddles the closing") << "16/06/2014 18:30" << false;
    // The period is Sunday's last hour, though its stamp bears Monday's date.
    QTest::newRow("midnight closes sunday") << "16/06/2014 00:00" << false;
    QTest::newRow("saturday noon") << "21/06/2014 12:00" << false;
}

void TestOccupancy::periodGoesByTheHourItCloses() {
    QFETCH(QString, stamp);
    QFETCH(bool, occupied);
    QCOMPARE(schedule("Mon-Fri 08:00-18:00").occupied(at(stamp)), occupied);
    // A range to midnight holds the period stamped at midnight, not the one after it.
    QVERIFY(schedule("Sun 20:00-24:00").occupied(at("16/06/2014 00:00")));
    // The opening edge is excluded at midnight too, so Monday's first hour begins with stamps
    // after 00:00.
    QVERIFY(!schedule("Mon 00:00-01:00").occupied(at("16/06/2014 00:00")));
}

void TestOccupancy::scheduleEdge() {
    // Monday: 07:00 and 08:00 close hours before the opening, 09:00 and 18:00 hours inside,
    // 19:00 an hour after the closing; 08:30 straddles the opening, 18:30 the closing.
    const Campaign campaign = hourly({{"16/06/2014 07:00", 1},
                                      {"16/06/2014 08:00", 2},
                                      {"16/06/2014 08:30", 5},
                                      {"16/06/2014 09:00", 10},
                                      {"16/06/2014 18:00", 20},
                                      {"16/06/2014 18:30", 7},
                                      {"16/06/2014 19:00", 3}});
    const OccupancyStatistics o = computeOccupancy(campaign, schedule("Mon-Fri 08:00-18:00"));
    compareStatistics(o.occupied, 5 + 10 + 20, 3);     // C = 30 x (35 / 3 - 1) = 320
    compareStatistics(o.unoccupied, 1 + 2 + 7 + 3, 4); // C = 30 x (13 / 4 - 1) = 67.5
    QVERIFY(qAbs(*o.occupied.mean - 320) < 1e-9);
    QVERIFY(qAbs(*o.unoccupied.mean - 67.5) < 1e-9);
    // Hour 8 holds the periods closing 08:30 and 09:00: 150 and 300 Bq/m3.
    QCOMPARE(o.byHour[8].n, 2);
    QCOMPARE(o.byHour[8].mean, 225.0);
    // The spread is the sample standard deviation, dividing by n - 1: both values lie 75 from 225,
    // so sqrt(2 x 75^2 / 1) = 150 / sqrt(2).
    QVERIFY(qAbs(o.byHour[8].spread - 150 / std::sqrt(2.0)) < 1e-9);
    QCOMPARE(o.byHour[7].n, 1); // 08:00 closes hour 7
    // A single value leaves n - 1 at zero; the spread is then given as 0.
    QCOMPARE(o.byHour[7].spread, 0.0);
    // Index 0 is Monday. The profiles take occupied and unoccupied periods together: 3 + 4.
    QCOMPARE(o.byWeekday[0].n, 7);
    QCOMPARE(o.byWeekday[1].n, 0);
}

void TestOccupancy::weekWithAHoliday() {
    // Wednesday 18 June is left out of the schedule; two periods at noon each working day.
    QList<std::pair<QString, int>> periods;
    const QList<int> impulses{10, 14, 10, 10, 40, 42, 10, 10, 10, 10};
    // Two values a day from the 16th, at 12:00 and 13:00: i = 5 gives 18/06 13:00 with 42
    // impulses.
    for (int i = 0; i < impulses.size(); ++i)
        periods << std::pair{QStringLiteral("%1/06/2014 %2:00").arg(16 + i / 2).arg(12 + i % 2),
                             impulses.at(i)};
    const OccupancyStatistics o =
        computeOccupancy(hourly(periods), schedule("lun.-mar.,jeu.-ven. 08:00-18:00"));
    compareStatistics(o.occupied, 10 + 14 + 10 + 10 + 10 + 10 + 10 + 10, 8);
    compareStatistics(o.unoccupied, 40 + 42, 2);
    QCOMPARE(o.byWeekday[0].mean, 360.0); // 300 and 420 Bq/m3
    QVERIFY(qAbs(o.byWeekday[0].spread - 120 / std::sqrt(2.0)) < 1e-9);
    // (1200 + 1260) / 2 with the background kept in; the unoccupied mean of the same two periods
    // is 30 x (41 - 1) = 1200.
    QCOMPARE(o.byWeekday[2].mean, 1230.0);
    QCOMPARE(o.byWeekday[3].spread, 0.0);
    QCOMPARE(o.byHour[11].n, 5);
    QCOMPARE(o.byHour[11].mean, 30.0 * (10 + 10 + 40 + 10 + 10) / 5);
}

void TestOccupancy::campaignStartingOnASaturday() {
    // Saturday 21 June 01:00 to Tuesday 24 June 00:00: the period closing hour h of a day
    // counts h + 1 impulses.
    QList<std::pair<QString, int>> periods;
    for (int i = 1; i <= 72; ++i) {
        const QDateTime stamp = at("21/06/2014 00:00").addSecs(3600LL * i);
        // i = 24 is stamped Sunday 00:00 and carries 24 impulses as Saturday's hour 23; i = 25
        // starts again at 1.
        periods << std::pair{stamp.toString("dd/MM/yyyy HH:mm"), (i - 1) % 24 + 1};
    }
    const OccupancyStatistics o =
        computeOccupancy(hourly(periods), schedule("Mon-Fri 08:00-18:00"));
    // Only Monday's hours 8 to 17 are occupied: 9 + ... + 18 = 135 impulses in 10 hours.
    compareStatistics(o.occupied, 135, 10);
    // Each day counts 1 + ... + 24 = 300 impulses, and 72 - 10 periods remain.
    compareStatistics(o.unoccupied, 3 * 300 - 135, 62);
    // The start is the beginning of the first occupied period, an hour before its stamp of 09:00;
    // the end is the last stamp.
    QCOMPARE(o.occupied.start, at("23/06/2014 08:00"));
    QCOMPARE(o.occupied.end, at("23/06/2014 18:00"));
    // Saturday, Sunday and Monday each get 24 periods only because a midnight stamp goes to the
    // day it closes; by its date, Tuesday would get one.
    for (int day : {5, 6, 0}) {
        QCOMPARE(o.byWeekday[day].n, 24);
        QCOMPARE(o.byWeekday[day].mean, 375.0);                               // 30 x 12.5
        // The sample variance of 1..24 is 24 x 25 / 12 = 50.
        QVERIFY(qAbs(o.byWeekday[day].spread - 30 * std::sqrt(50.0)) < 1e-9); // sd of 1..24
    }
    QCOMPARE(o.byWeekday[1].n, 0);
    for (int hour = 0; hour < 24; ++hour) {
        QCOMPARE(o.byHour[hour].n, 3);
        QCOMPARE(o.byHour[hour].mean, 30.0 * (hour + 1));
        QCOMPARE(o.byHour[hour].spread, 0.0);
    }
}

void TestOccupancy::restrictedToTheProtocolRange() {
    const Campaign campaign = hourly({{"16/06/2014 09:00", 10},
                                      {"16/06/2014 10:00", 20},
                                      {"16/06/2014 20:00", 4},
                                      {"16/06/2014 21:00", 6}});
    // Both bounds of the range are kept: the stamps 10:00 and 20:00 stay, one on each side of the
    // schedule, while 09:00 and 21:00 drop out.
    const OccupancyStatistics o =
        computeOccupancy(campaign, schedule("Mon 08:00-18:00"),
                         TimeRange{at("16/06/2014 10:00"), at("16/06/2014 20:00")}, 300,
                         {10, CalibrationSource::Given});
    QCOMPARE(o.occupied.n, 1);
    QCOMPARE(o.unoccupied.n, 1);
    // The calibration's uncertainty counts: u^2 = 30^2 (20 + 1 / 100) + (C x 10 %)^2.
    const double c = 30 * (20 - 1.0);
    // With C = 570 this is 2 x sqrt(18009 + 3249), about 291.6.
    QVERIFY(qAbs(*o.occupied.uncertainty - 2 * std::sqrt(900 * 20.01 + c * c / 100)) < 1e-9);
    QCOMPARE(o.occupied.referenceLevel, 300.0);
    QCOMPARE(o.occupied.aboveReference, 1);
}

// Gives NaN when the cell is absent or holds no value, so a missing cell fails a comparison with a
// number instead of passing as 0.
double cellNumber(const QString& sheet, const QString& cell) {
    const QRegularExpression value(QStringLiteral("<c r=\"%1\"[^>]*><v>([^<]*)</v>").arg(cell));
    const QRegularExpressionMatch match = value.match(sheet);
    return match.hasMatch() ? match.captured(1).toDouble() : std::nan("");
}

void TestOccupancy::reportPageAndWorkbookSheet() {
    const Campaign campaign = hourly({{"16/06/2014 09:00", 10},
                                      {"16/06/2014 10:00", 20},
                                      {"16/06/2014 20:00", 4},
                                      {"16/06/2014 21:00", 6}});
    QTemporaryDir dir;
    ReportOptions options;
    options.annex = false;
    const QString plain = dir.filePath("plain.pdf");
    QVERIFY(writeReport(plain, campaign, options).ok());
    // Set only once the plain report is written, because both reports share these options.
    options.occupancy = schedule("Mon 08:00-18:00");
    const QString occupied = dir.filePath("occupied.pdf");
    QVERIFY(writeReport(occupied, campaign, options).ok());
    const QString text = test::pdfText(occupied);
    // The heading is spelled without spaces exactly as in the list below, where it must be found,
    // so its absence here is not a matter of spelling.
    QVERIFY(!test::pdfText(plain).contains("Heuresd'occupation"));
    // Occupied: 30 impulses in 2 hours, 30 x (15 - 1) = 420 Bq/m3; the others 30 x (5 - 1).
    for (const char* expected :
         {"Heuresd'occupation:lun.08:00–18:00", "Pendantl'occupation", "Horsoccupation", "420±",
          "120±", "Profilparheuredelajournée", "Profilparjourdelasemaine"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);

    const OccupancyStatistics o = computeOccupancy(campaign, *options.occupancy);
    const QString xlsx = dir.filePath("occupied.xlsx");
    QVERIFY(writeSpreadsheet(xlsx, SheetFormat::Xlsx, campaign, computeStatistics(campaign),
                             {0, std::nullopt, o})
                .ok());
    QVERIFY(test::unzipped(xlsx, "xl/workbook.xml").contains("name=\"Heures d'occupation\""));
    // The sheet is reached by its position, third in the workbook; a sheet inserted before it
    // would change this path.
    const QString sheet = test::unzipped(xlsx, "xl/worksheets/sheet3.xml");
    QCOMPARE(cellNumber(sheet, "B4"), 2.0);   // occupied periods
    QCOMPARE(cellNumber(sheet, "C5"), 120.0); // unoccupied mean
    QVERIFY(std::abs(cellNumber(sheet, "B6") - *o.occupied.uncertainty) < 1e-9);
    // The hours' profile from row 12 (hour 0), the days' from row 38 (Monday).
    QCOMPARE(cellNumber(sheet, "C20"), 300.0); // hour 8, the period stamped 09:00
    QCOMPARE(cellNumber(sheet, "C21"), 600.0); // hour 9, the period stamped 10:00
    QCOMPARE(cellNumber(sheet, "B22"), 0.0);   // hour 10: no period, no mean
    // An hour with no period leaves its mean empty, not 0, which would read as a measured
    // concentration.
    QVERIFY(std::isnan(cellNumber(sheet, "C22")));
    QCOMPARE(cellNumber(sheet, "B38"), 4.0);
    QCOMPARE(cellNumber(sheet, "C38"), 30.0 * 40 / 4);
}

QTEST_MAIN(TestOccupancy)
#include "test_occupancy.moc"
