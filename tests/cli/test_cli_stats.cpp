/*
 * Runs the stats, export and report commands on small campaign files and compares their JSON,
 * French text, PDF and workbook with figures worked out by hand or read from a table of cases. A
 * test first writes its input into a temporary folder, through savedCampaign or savedHours, then
 * passes the path to runs of a Bench. A setting changed on the bench, such as the laboratory's
 * occupancy, holds for the runs after it, so their order matters within a test; each test builds
 * its own bench. The hourly figures rest on one convention: a period is stamped with the time it
 * ends.
 */
#include "test_cli.h"

using namespace nivalis;
using namespace nivalis::test;

namespace {

// A saved campaign of hourly periods from 09:00 on 15 June 2014 with these impulses, for an
// instrument of coefficient 50 and the given background.
QString savedHours(const QTemporaryDir& dir, const test::StandardCase& c) {
    InstrumentHeader header;
    header.Number = "17";
    header.Version = "3";
    header.Coefficient = "50";
    header.Background = c.background;
    header.BackgroundTime = c.backgroundTime;
    header.Period = "60";
    header.Comment = "Cave nord       ";
    // One hour before the first line's stamp of 09:00, because a line carries the end of its
    // period.
    header.StartDateTime = "08:00 15/06/2014";
    header.MeasurementCount = QString::number(c.impulses.size());
    const double background = QString(c.background).replace(u',', u'.').toDouble();
    QStringList lines;
    const QDateTime first(QDate(2014, 6, 15), QTime(9, 0));
    for (int i = 0; i < c.impulses.size(); ++i) {
        // With periods of 60 minutes the impulses of a line are already a rate per hour, so the
        // background is subtracted directly. A period below the background, say 3 impulses against
        // 4, is written as 0 and not as a negative rate; the raw count in the last column still
        // says 3.
        const double rate = std::max(0.0, c.impulses.at(i) - background);
        // The rate and the concentration are each cut to a whole number from the unrounded rate:
        // 10 impulses over a background of 4.5 give 5 and 275, not 5 and 250. For 44 impulses over
        // 4 the line holds 40, 2000 and, last, 44.
        lines << QStringLiteral("%1\t3,6\t%2\t%3\t0\t0\t%4")
                     .arg(first.addSecs(3600 * i).toString("HH:mm dd/MM/yyyy"))
                     .arg(qint64(rate))
                     .arg(qint64(50 * rate))
                     .arg(c.impulses.at(i));
    }
    // The name is fixed, so a second campaign saved in the same folder replaces the first; a test
    // that needs two takes two folders.
    const QString path = dir.filePath("NivP1406151200.txt");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(buildResultFile(header, lines));
    // The QFile is closed and flushed as it goes out of scope here, before the caller runs the
    // tool on the path. The folder is the caller's and must outlive every use of that path.
    return path;
}

} // namespace

// The four periods hold 10, 12, 9 and 11 impulses, that is 300, 400, 250 and 350 Bq/m³ once the
// background of 4 per hour is taken off and the coefficient 50 applied. The expected values below
// follow from these counts.
void TestCli::statsOfASavedCampaign() {
    QTemporaryDir dir;
    const QString path = savedCampaign(dir);
    Bench bench;
    const Run run = bench.run({"stats", path, "--json"});
    QCOMPARE(run.status, 0);
    const QJsonObject stats = json(run.out);
    QCOMPARE(stats.value("n").toInt(), 4);
    QCOMPARE(stats.value("start").toString(), QStringLiteral("2014-06-15T08:00:00"));
    QCOMPARE(stats.value("end").toString(), QStringLiteral("2014-06-15T12:00:00"));
    QCOMPARE(stats.value("minutes").toDouble(), 240.0);
    // 42 impulses in 4 hours: (10.5 - 4) x 50, unrounded.
    QCOMPARE(stats.value("mean_bq_m3").toDouble(), 325.0);
    // 100 is k = 2 times the coefficient 50. The first term is the variance of the hourly rate, 42
    // impulses over 4 h squared = 2.625, the 3600 turning minutes squared into hours squared; the
    // second is that of the background, 4 per hour counted for 72 h. The root of 2.681 is 1.637,
    // hence U = 163.7.
    QCOMPARE(stats.value("uncertainty_bq_m3").toDouble(),
             100 * std::sqrt(42.0 * 3600 / (240 * 240) + 4.0 / 72));
    QCOMPARE(stats.value("max_bq_m3").toDouble(), 400.0);
    QCOMPARE(stats.value("min_bq_m3").toDouble(), 250.0);
    // The comparison is strict: at the level of 300 only 400 and 350 count, not the period equal
    // to 300. The run below with 250 checks the same at its own limit, where 250 is left out and
    // three remain.
    QCOMPARE(stats.value("above_reference").toInt(), 2);
    QCOMPARE(json(bench.run({"stats", "--reference", "250", path, "--json"}).out)
                 .value("above_reference")
                 .toInt(),
             3);

    // The text rounds what the JSON gives in full: U = 163.7 is printed as 164.
    const Run text = bench.run({"stats", path});
    QCOMPARE(text.status, 0);
    QVERIFY2(text.out.contains(QStringLiteral("Concentration moyenne (k = 2) : 325 ± 164 Bq/m³\n")),
             qPrintable(text.out));

    // Lines without a valid time stamp are counted, not silently dropped.
    QTemporaryDir otherDir;
    const QString undated = savedCampaign(otherDir, {"09:00 15/06/2014\t3,6\t6\t300\t0\t0\t10",
                                                     "00:00 00/00/2014\t3,6\t8\t400\t1\t0\t12"});
    QCOMPARE(json(bench.run({"stats", undated, "--json"}).out).value("skipped_lines").toInt(), 1);
    QCOMPARE(json(run.out).value("skipped_lines").toInt(), 0);
    // The first two hours left out: 20 impulses in 2 hours, (10 - 4) x 50, and its limits.
    const QJsonObject kept = json(bench.run({"stats", path, "--skip-hours", "2", "--json"}).out);
    QCOMPARE(kept.value("n").toInt(), 2);
    QCOMPARE(kept.value("mean_bq_m3").toDouble(), 300.0);
    // The threshold supposes that only the background is there, so its variance is 4 per hour over
    // the 2 hours kept, plus the background's own 4 / 72: 82.25 x 1.434 = 117.9. The counts of the
    // periods don't enter it.
    const double threshold = 50 * 1.645 * std::sqrt(4.0 / 2 + 4.0 / 72);
    QVERIFY(std::abs(kept.value("decision_threshold_bq_m3").toDouble() - threshold) < 1e-9);
    QVERIFY(std::abs(kept.value("detection_limit_bq_m3").toDouble() -
                     (2 * threshold + 50 * 1.645 * 1.645 / 2)) < 1e-9);
    // The mean of 300 is over the threshold of 117.9 but under the detection limit of 303.5:
    // detection is decided by the threshold alone.
    QVERIFY(kept.value("detected").toBool());
    QVERIFY(kept.value("under_48_hours").toBool());
    QVERIFY(text.out.contains(QStringLiteral("Attention : durée retenue inférieure à 48 heures.")));
    // Statistics of a saved file must not touch the instrument: after the runs above, the bench's
    // port has no event recorded for Com.
    QVERIFY(bench.port.events(Com).isEmpty());
}

// The campaign of savedCampaign closes on Sunday 15 June 2014 the hours 8 to 11.
void TestCli::statsOfOccupiedHours() {
    QTemporaryDir dir;
    const QString path = savedCampaign(dir);
    Bench bench;
    // Without a schedule, given or set for the laboratory, the key is absent altogether, not zero.
    // This must run before laboratoryOccupancy is set below.
    QVERIFY(!json(bench.run({"stats", path, "--json"}).out).contains("occupied_periods"));
    // The window 08:00-10:00 takes in the periods that run from 8 to 9 and from 9 to 10. The
    // schedule comes back in the JSON with an en dash in place of the hyphen.
    const Run run = bench.run({"stats", path, "--occupancy", "dim. 08:00-10:00", "--json"});
    QCOMPARE(run.status, 0);
    const QJsonObject stats = json(run.out);
    // Occupied: the periods stamped 09:00 and 10:00, 22 impulses in 2 hours, (11 - 4) x 50;
    // the others 20 impulses, (10 - 4) x 50.
    QCOMPARE(stats.value("occupancy").toString(), QStringLiteral("dim. 08:00–10:00"));
    QCOMPARE(stats.value("occupied_periods").toInt(), 2);
    QCOMPARE(stats.value("occupied_mean_bq_m3").toDouble(), 350.0);
    QCOMPARE(stats.value("occupied_uncertainty_bq_m3").toDouble(),
             100 * std::sqrt(22.0 * 3600 / (120 * 120) + 4.0 / 72));
    // The same value as for any two hours of this campaign, since the threshold depends on the
    // duration and the background, not on the impulses counted.
    QVERIFY(std::abs(stats.value("occupied_decision_threshold_bq_m3").toDouble() -
                     50 * 1.645 * std::sqrt(4.0 / 2 + 4.0 / 72)) < 1e-9);
    QVERIFY(stats.value("occupied_detection_limit_bq_m3").toDouble() > 0);
    QCOMPARE(stats.value("unoccupied_periods").toInt(), 2);
    QCOMPARE(stats.value("unoccupied_mean_bq_m3").toDouble(), 300.0);
    QCOMPARE(stats.value("unoccupied_uncertainty_bq_m3").toDouble(),
             100 * std::sqrt(20.0 * 3600 / (120 * 120) + 4.0 / 72));
    const QJsonArray hours = stats.value("profile_by_hour").toArray();
    QCOMPARE(hours.size(), 24);
    // Hour 9 holds the period stamped 10:00, which began at 9. A single period has a spread of 0,
    // and comparing whole objects also refuses any extra key.
    QCOMPARE(hours.at(9).toObject(),
             (QJsonObject{{"hour", 9}, {"periods", 1}, {"mean_bq_m3", 400}, {"spread_bq_m3", 0}}));
    // The last period, stamped 12:00, belongs to hour 11, so hour 12 is empty. Its mean must be
    // present as null: a missing key would be undefined, for which isNull is false.
    QVERIFY(hours.at(12).toObject().value("mean_bq_m3").isNull());
    const QJsonArray days = stats.value("profile_by_weekday").toArray();
    QCOMPARE(days.size(), 7);
    // Weekdays go from 1 for Monday to 7 for Sunday, so Sunday is at index 6.
    const QJsonObject sunday = days.at(6).toObject();
    QCOMPARE(sunday.value("weekday").toInt(), 7);
    QCOMPARE(sunday.value("mean_bq_m3").toDouble(), 325.0);
    // The spread divides by n - 1: the deviations from 325 are -25, 75, -75 and 25, their squares
    // add up to 12500, and 12500 / 3 has the root 64.5.
    QVERIFY(std::abs(sunday.value("spread_bq_m3").toDouble() - std::sqrt(12500.0 / 3)) < 1e-9);

    // The laboratory's default serves when none is given; one given wins over it.
    bench.laboratoryOccupancy = "Sun 10:00-12:00";
    // The laboratory's hours take the periods stamped 11:00 and 12:00, 9 + 11 impulses in 2 hours.
    // Their mean of 300 differs from the 350 of the option's hours, so the figure tells which
    // schedule was used.
    QCOMPARE(json(bench.run({"stats", path, "--json"}).out).value("occupied_mean_bq_m3").toDouble(),
             50 * (10.0 - 4));
    const Run text = bench.run({"stats", path, "--occupancy", "dim. 08:00-10:00"});
    QVERIFY2(text.out.contains(QStringLiteral("Heures d'occupation : dim. 08:00–10:00\n"
                                              "Moyenne pendant l'occupation (k = 2) : 350 ± ")),
             qPrintable(text.out));
    QVERIFY(text.out.contains(QStringLiteral("Périodes hors occupation : 2\n")));
    // A bad schedule is refused, the laboratory's named as such.
    const Run bad = bench.run({"stats", path, "--occupancy", "Sun 10:00-09:00"});
    // The laboratory's valid default is still set here, so a bad option stops the run instead of
    // falling back on it.
    QCOMPARE(bad.status, 2);
    QVERIFY2(bad.err.contains(QStringLiteral("Horaire d'occupation impossible : Plage horaire "
                                             "impossible : « 10:00-09:00 »")),
             qPrintable(bad.err));
    // The report and the workbook take the schedule as stats does.
    const QString xlsx = dir.filePath("occupied.xlsx");
    QCOMPARE(bench
                 .run({"export", path, "--format", "xlsx", "--output", xlsx, "--occupancy",
                       "dim. 08:00-10:00"})
                 .status,
             0);
    QVERIFY(unzipped(xlsx, "xl/workbook.xml").contains("name=\"Heures d'occupation\""));
    const QString pdf = dir.filePath("occupied.pdf");
    QCOMPARE(bench.run({"report", path, "--output", pdf, "--occupancy", "dim. 08:00-10:00"}).status,
             0);
    // pdfWords removes white space, so the expected text has none either, and line breaks on the
    // page don't matter.
    QVERIFY(pdfWords(pdf).contains(QStringLiteral("Heuresd'occupation:dim.08:00–10:00")));

    bench.laboratoryOccupancy = "Dimanche";
    // A day without hours is not a schedule. With no option given, the message must name the
    // setting, as nothing on the command line explains the refusal.
    const Run badDefault = bench.run({"stats", path});
    QCOMPARE(badDefault.status, 2);
    QVERIFY2(badDefault.err.contains("(Laboratory/Occupancy)"), qPrintable(badDefault.err));
}

// Qt Test calls this before the test and runs the test once per row. The row carries just an
// index, so StandardCase needn't be a type known to QVariant.
void TestCli::figuresAgreeWithTheStandard_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < test::standardCases().size(); ++i)
        QTest::newRow(test::standardCases().at(i).name) << i;
}

// stats --json, the report and the workbook agree with the independent figures to three
// significant digits, the calibration's uncertainty given on the command line.
void TestCli::figuresAgreeWithTheStandard() {
    QFETCH(int, index);
    const test::StandardCase& c = test::standardCases().at(index);
    QTemporaryDir dir;
    const QString input = savedHours(dir, c);
    // Added to the runs of stats, report and export alike, so that the three outputs can be held
    // to the same expected figures.
    const QStringList calibration{"--calibration-uncertainty",
                                  QString::number(c.calibrationPercent)};
    Bench bench;
    const Run run = bench.run(QStringList{"stats", input, "--json"} + calibration);
    QCOMPARE(run.status, 0);
    const QJsonObject stats = json(run.out);
    // In a lambda, a failing QVERIFY2 returns from the lambda only: the test is marked as failed
    // but goes on to the next figures, hence a message that names each one.
    const auto check = [](double actual, double expected, const QString& what) {
        QVERIFY2(
            test::agrees(actual, expected, 5e-4),
            qPrintable(QStringLiteral("%1: %2, expected %3").arg(what).arg(actual).arg(expected)));
    };
    const auto number = [&stats](const char* key) {
        return stats.value(key).isNull() ? std::nan("") : stats.value(key).toDouble();
    };
    // The reported mean is held at 0 when the background exceeds the counts; the workbook's B20,
    // checked at the end, keeps the primary result with its sign.
    check(number("mean_bq_m3"), std::max(0.0, c.primary), "mean");
    check(number("uncertainty_bq_m3"), c.uncertainty, "U");
    check(number("decision_threshold_bq_m3"), c.threshold, "C*");
    check(number("detection_limit_bq_m3"), c.detectionLimit, "C#");
    check(number("best_estimate_bq_m3"), c.bestEstimate, "best estimate");
    check(number("best_estimate_uncertainty_bq_m3"), c.bestEstimateUncertainty, "u(best)");
    check(number("calibration_uncertainty_percent"), c.calibrationPercent, "u_rel");
    QCOMPARE(stats.value("calibration_uncertainty_source").toString(), QStringLiteral("given"));
    QCOMPARE(stats.value("detected").toBool(), c.detected);
    QCOMPARE(stats.value("detection_limit_bq_m3").isNull(), std::isnan(c.detectionLimit));

    // The report states the same figures as it rounds them.
    const QString pdf = dir.filePath("rapport.pdf");
    QCOMPARE(bench.run(QStringList{"report", input, "--output", pdf} + calibration).status, 0);
    const QString text = pdfWords(pdf);
    QStringList expected{
        QStringLiteral("Seuildedécision C*%1Bq/m³").arg(threeDigits(c.threshold)),
        QStringLiteral("Incertituded'étalonnage%1%(donnéepourcecalcul)").arg(c.calibrationPercent)};
    // Undetected, the result is given as below the detection limit, without a value and its
    // uncertainty.
    if (c.detected)
        expected
            << QStringLiteral("%1±%2Bq/m³").arg(threeDigits(c.primary), threeDigits(c.uncertainty));
    else
        expected << QStringLiteral("<%1Bq/m³(nondétecté)").arg(threeDigits(c.detectionLimit));
    if (std::isnan(c.detectionLimit))
        expected << QStringLiteral("Aucunelimitededétectionn'existe");
    else
        expected << QStringLiteral("LimitededétectionC#%1Bq/m³").arg(threeDigits(c.detectionLimit));
    // The best estimate is expected in the report where the plain result doesn't suffice: nothing
    // detected, or no detection limit to quote.
    if (!c.detected || std::isnan(c.detectionLimit))
        expected << QStringLiteral("estŷ=%1Bq/m³").arg(threeDigits(c.bestEstimate))
                 << QStringLiteral("u(ŷ)=%1Bq/m³(k=1)").arg(threeDigits(c.bestEstimateUncertainty));
    // The whole interval decides: 360 ± 50 starts at 310 and is above 300, while 360 ± 70 runs
    // from 290 to 430 and can't be told from it. When the interval ends at 300 or below, neither
    // sentence is looked for.
    if (c.primary - c.uncertainty > 300)
        expected << QStringLiteral("supérieureauniveauderéférence,incertitudecomprise");
    else if (c.detected && c.primary + c.uncertainty > 300)
        expected << QStringLiteral("nesedistinguepasduniveauderéférence");
    for (QString line : expected) {
        // pdfWords puts the page through the same normalization, which makes "m³" into "m3", so
        // both sides must have it. It also turns no-break spaces into plain ones, so spaces are
        // removed after it, not before.
        line = line.normalized(QString::NormalizationForm_KC).remove(u' ');
        QVERIFY2(text.contains(line), qPrintable(line + QStringLiteral(" in ") + text.left(1200)));
    }

    // Counting alone, the same 360 Bq/m3 were "above 300, uncertainty included": with the
    // calibration's 10 %, they no longer are.
    if (c.primary == 360) {
        // Same input, with a calibration uncertainty of 0: U is then that of counting alone, and
        // the conclusion changes with nothing else.
        const QString counting = dir.filePath("comptage.pdf");
        QCOMPARE(
            bench.run({"report", input, "--output", counting, "--calibration-uncertainty", "0"})
                .status,
            0);
        const QString countingText = pdfWords(counting);
        for (QString line : {QStringLiteral("360±%1Bq/m³").arg(threeDigits(c.countingUncertainty)),
                             QStringLiteral("supérieureauniveauderéférence,incertitudecomprise")}) {
            line = line.normalized(QString::NormalizationForm_KC);
            QVERIFY2(countingText.contains(line), qPrintable(line));
        }
        QVERIFY(!text.contains(QStringLiteral("supérieureauniveauderéférence")));
    }

    // The workbook holds them unrounded.
    const QString xlsx = dir.filePath("mesures.xlsx");
    QCOMPARE(
        bench.run(QStringList{"export", input, "--format", "xlsx", "--output", xlsx} + calibration)
            .status,
        0);
    // The cells are found by address, so a row added above them in this sheet shifts every check
    // below.
    const QString sheet = unzipped(xlsx, "xl/worksheets/sheet2.xml");
    check(cellValue(sheet, "B11"), c.uncertainty, "workbook U");
    check(cellValue(sheet, "B12"), c.threshold, "workbook C*");
    check(cellValue(sheet, "B13"), c.detectionLimit, "workbook C#");
    check(cellValue(sheet, "B17"), c.calibrationPercent, "workbook u_rel");
    // This row leaves the calibration out even though the run was given one, so it differs from
    // B11 whenever that percentage counts.
    check(cellValue(sheet, "B19"), c.countingUncertainty, "workbook U, counting only");
    check(cellValue(sheet, "B20"), c.primary, "workbook y");
    check(cellValue(sheet, "B21"), c.bestEstimate, "workbook best estimate");
    check(cellValue(sheet, "B22"), c.bestEstimateUncertainty, "workbook u(best)");
}

// A background counted for no time has an unknown uncertainty: stats, the report and the
// workbook say so beside U, C* and C#, and no conclusion rests on them. 2000 Bq/m3 whose U of
// the periods' counting is 332 would be "above 300, uncertainty included". Figures from
// ratio_and_background.py.
void TestCli::backgroundCountedForNoTime() {
    QTemporaryDir dir;
    // savedHours reads only the background, its time and the impulses; the zeros that follow are
    // fillers, not expected results.
    const test::StandardCase c{"tB 0", "4,0", "0", QList<int>(4, 44), 0, 2000, 0, 0, 0, 0,
                               0,      0,     true};
    const QString input = savedHours(dir, c);
    Bench bench;
    const QJsonObject stats = json(bench.run({"stats", input, "--json"}).out);
    QVERIFY(stats.value("background_uncertainty_unknown").toBool());
    // The background's term, 4 / 0, is left out rather than made infinite: 100 x the root of 176 /
    // 16 = 331.66.
    QVERIFY(std::abs(stats.value("uncertainty_bq_m3").toDouble() - 331.662479) < 1e-5);
    // Here too only the periods' term remains: 50 x 1.645 x the root of 4 / 4 = 82.25.
    QVERIFY(std::abs(stats.value("decision_threshold_bq_m3").toDouble() - 82.25) < 1e-9);
    const QString mark = QStringLiteral(" (incertitude du bruit de fond inconnue)");
    const QString said = bench.run({"stats", input}).out;
    // The threshold goes through QLocale so that the decimal sign is the one the tool prints.
    // 82.25 lies halfway between two tenths, and 82.3 is the one expected.
    for (const QString& expected :
         {QStringLiteral("2000 ± 332 Bq/m³") + mark,
          QStringLiteral("%1 Bq/m³").arg(QLocale().toString(82.3, 'f', 1)) + mark,
          QStringLiteral("Attention : le bruit de fond a été mesuré pendant 0 h (tB = 0)")})
        QVERIFY2(said.contains(expected), qPrintable(said));

    const QString pdf = dir.filePath("rapport.pdf");
    QCOMPARE(bench.run({"report", input, "--output", pdf}).status, 0);
    const QString words = pdfWords(pdf);
    for (const QString& expected :
         {QStringLiteral("2000±332Bq/m³(incertitudedubruitdefondinconnue)"),
          QStringLiteral("IcitB=0h"), QStringLiteral("nepeutêtresituéeparrapportauniveau")})
        QVERIFY2(words.contains(expected.normalized(QString::NormalizationForm_KC)),
                 qPrintable(expected));
    QVERIFY(!words.contains(QStringLiteral("supérieureauniveauderéférence,incertitudecomprise")));

    const QString xlsx = dir.filePath("classeur.xlsx");
    QCOMPARE(bench.run({"export", input, "--format", "xlsx", "--output", xlsx}).status, 0);
    QVERIFY(unzipped(xlsx, "xl/sharedStrings.xml").contains("inconnue (tB = 0 h)"));

    // Counted over 72 h, it is counted and nothing is said.
    const test::StandardCase counted{"tB 72", "4,0", "72", QList<int>(4, 44), 0, 2000, 0, 0, 0, 0,
                                     0,       0,     true};
    QTemporaryDir other;
    // The counts are the same as before and only the background's time differs, so the warning can
    // depend on nothing else.
    const QString measured = savedHours(other, counted);
    QVERIFY(!json(bench.run({"stats", measured, "--json"}).out)
                 .value("background_uncertainty_unknown")
                 .toBool());
    QVERIFY(!bench.run({"stats", measured}).out.contains(mark));
}
