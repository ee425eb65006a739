/*
 * Tests the comparison of two archived campaigns: how a pair is judged, what is kept of it and
 * which pairs are refused. Except for the last test, which calls the judgement directly, they
 * store made-up counts through Archive, let it close, then run commands on a Bench and read the
 * JSON, the error text or the PDF that comes out. The ids in the commands follow the order of
 * storing, from 1, so moving a store call changes what the later commands compare. A campaign
 * needs its site before it can be compared, hence the details commands in between.
 */
#include "test_archive.h"

using namespace nivalis;
using namespace nivalis::test;

// Pairs crafted at each edge of the bands and limits: A = sumA / N and B = sumB / N Bq/m3 over N
// common hours. The test judges them in whole numbers: mean = (sumA + sumB) / 2N, and the RPD is
// at least L percent when |sumA - sumB| x 200 >= L x (sumA + sumB).
void TestArchive::comparisonCheckAtEachEdge_data() {
    // Sums of whole counts let a row sit exactly on an edge, where a rounded decimal could fall on
    // either side. Over 50 h, 4670 and 2820 are 1850 apart, just 37 x 50, and in control; 4671 and
    // 2819 are 1852 apart and out of control.
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("sumA");
    QTest::addColumn<int>("sumB");
    QTest::newRow("mean 74.9, 37 apart") << 50 << 4670 << 2820;
    QTest::newRow("mean 74.9, 37.02 apart") << 50 << 4671 << 2819;
    // 5625 + 3375 = 9000 = 150 x 60 h is the lowest total of the middle band, and 2250 x 200 =
    // 450000 equals 50 x 9000, so the warning limit is just met. In the next row 1870 x 200 =
    // 374000 stays under 50 x 7500 = 375000.
    QTest::newRow("mean 75, RPD 50") << 60 << 5625 << 3375;
    QTest::newRow("mean 75, RPD 49.9") << 50 << 4685 << 2815;
    QTest::newRow("mean 100, RPD 67") << 50 << 6675 << 3325;
    // A total of 14990 is just under 300 x 50 = 15000, so the limits of the middle band still
    // apply: 5010 x 200 = 1002000 is under 67 x 14990 = 1004330, a warning. By the limits from 150
    // up the same pair would be out of control.
    QTest::newRow("mean 149.9, RPD 66.8") << 50 << 10000 << 4990;
    QTest::newRow("mean 150, RPD 27.9") << 80 << 13674 << 10326;
    QTest::newRow("mean 150, RPD 28") << 50 << 8550 << 6450;
    QTest::newRow("mean 200, RPD 35.9") << 50 << 11795 << 8205;
    QTest::newRow("mean 200, RPD 36") << 50 << 11800 << 8200;
    // The row above with A and B swapped: the verdict has to rest on the size of the difference,
    // not on its sign.
    QTest::newRow("mean 200, B above A") << 50 << 8200 << 11800;
}

void TestArchive::comparisonCheckAtEachEdge() {
    QFETCH(int, hours);
    QFETCH(int, sumA);
    QFETCH(int, sumB);
    {
        Archive archive(settings_);
        QVERIFY2(archive.open(), qPrintable(archive.error()));
        QCOMPARE(archive.store(countedDownload("31", 0, spread(sumA, hours))).id, 1);
        QCOMPARE(archive.store(countedDownload("32", 0, spread(sumB, hours))).id, 2);
    }
    Bench& b = bench();
    for (const char* id : {"1", "2"})
        QCOMPARE(b.run({"archive", "details", id, "--site", "Mairie", "--room", "Cave"}).status, 0);
    const Run run = b.run({"qa", "compare", "1", "2", "--json"});
    // The exit status is 0 for the rows out of control as well: the verdict is a result of the
    // command, not a failure of it.
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QJsonObject check = QJsonDocument::fromJson(run.out.toUtf8()).object();

    const int total = sumA + sumB;
    const int apart = std::abs(sumA - sumB);
    // total / 2N from 150 up, from 75 up: 2N x 150 = 300 N.
    const QString band = total >= 300 * hours   ? "from_150"
                         : total >= 150 * hours ? "75_to_150"
                                                : "below_75";
    // Warning limit first, control limit second, in percent. The band below 75 has no entry and
    // at() would throw for it, so it must be handled before the lookup.
    const std::map<QString, std::pair<int, int>> limits{{"from_150", {28, 36}},
                                                        {"75_to_150", {50, 67}}};
    QString verdict;
    if (band == "below_75") {
        verdict = apart <= 37 * hours ? "in control" : "out of control";
        // QJsonObject gives an undefined value, not null, for a key it lacks, so these two pass
        // only if the keys are present and hold null.
        QVERIFY(check.value("warning_percent").isNull());
        QVERIFY(check.value("control_percent").isNull());
    } else {
        const auto [warning, control] = limits.at(band);
        // The control limit has to be tried first: a pair beyond it is beyond the warning limit
        // too, and would otherwise come out as a warning.
        verdict = apart * 200 >= control * total   ? "out of control"
                  : apart * 200 >= warning * total ? "warning"
                                                   : "in control";
        QCOMPARE(check.value("warning_percent").toDouble(), double(warning));
        QCOMPARE(check.value("control_percent").toDouble(), double(control));
    }
    QCOMPARE(check.value("band").toString(), band);
    QCOMPARE(check.value("verdict").toString(), verdict);
    QCOMPARE(check.value("common_hours").toDouble(), double(hours));
    QVERIFY(qAbs(check.value("mean_a_bq_m3").toDouble() - double(sumA) / hours) < 1e-9);
    QVERIFY(qAbs(check.value("mean_b_bq_m3").toDouble() - double(sumB) / hours) < 1e-9);
    // The difference over the mean of the two, in which N cancels out: (apart / N) / (total / 2N)
    // x 100 = 200 x apart / total. With 2250 and 9000 it is 50.
    QVERIFY(qAbs(check.value("rpd_percent").toDouble() - 200.0 * apart / total) < 1e-9);
    // U = 2 sqrt(sumA) / N with a coefficient of 1, no background and no calibration's part.
    QVERIFY(qAbs(check.value("uncertainty_a_bq_m3").toDouble() - 2 * std::sqrt(sumA) / hours) <
            1e-9);

    // Kept: the list gives the same check, and checking the pair again keeps one record of it.
    QCOMPARE(b.run({"qa", "compare", "2", "1"}).status, 0);
    const Run list = b.run({"qa", "list", "--json"});
    QCOMPARE(list.status, 0);
    const QJsonArray checks = QJsonDocument::fromJson(list.out.toUtf8()).array();
    QCOMPARE(checks.size(), 1);
    const QJsonObject kept = checks.first().toObject();
    QCOMPARE(kept.value("verdict").toString(), verdict);
    QCOMPARE(kept.value("site").toString(), QStringLiteral("Mairie"));
    // The second run named campaign 2 first, so A is now instrument 32: the record has taken the
    // order of the last run. The RPD rests on an absolute difference and is the same either way.
    QCOMPARE(kept.value("instrument_a").toString(), QStringLiteral("32"));
    QVERIFY(qAbs(kept.value("rpd_percent").toDouble() - 200.0 * apart / total) < 1e-9);
    QVERIFY(!kept.value("account").toString().isEmpty());
}

// A check kept and a calibration entered are each written to the trail with their figures, in
// the same transaction: a trail that refuses the event keeps neither, and `archive check` holds.
void TestArchive::qualityRecordsKeptInTheTrail() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        // 200 against 150 gives a mean of 175, in the top band, and an RPD of 50 / 175 = 28.57 %,
        // between 28 and 36: hence the warning expected below.
        QCOMPARE(archive.store(countedDownload("31", 0, QList<int>(60, 200))).id, 1);
        QCOMPARE(archive.store(countedDownload("32", 0, QList<int>(60, 150))).id, 2);
    }
    Bench& b = bench();
    for (const char* id : {"1", "2"})
        QCOMPARE(b.run({"archive", "details", id, "--site", "Mairie"}).status, 0);
    const auto events = [&b](const QStringList& which) {
        const Run run = b.run(QStringList{"archive", "history", "--json"} + which);
        return QJsonDocument::fromJson(run.out.toUtf8()).object().value("events").toArray();
    };
    // Takes the first group of the pattern as a number. Without a match it gives -1, which none of
    // the figures expected here can equal, so a figure missing from the text fails the comparison.
    const auto figure = [](const QString& text, const QString& pattern) {
        const QRegularExpressionMatch m = QRegularExpression(pattern).match(text);
        return m.hasMatch() ? m.captured(1).toDouble() : -1.0;
    };
    const qsizetype before = events({}).size();
    QCOMPARE(b.run({"qa", "compare", "1", "2"}).status, 0);
    // Checked again the other way round: the record is brought up to date, the trail says what
    // it held.
    QCOMPARE(b.run({"qa", "compare", "2", "1"}).status, 0);
    for (const char* campaign : {"1", "2"}) {
        QJsonArray checks;
        for (const QJsonValue& e : events({campaign}))
            if (e.toObject().value("kind").toString() == "quality-check")
                checks << e;
        QCOMPARE(checks.size(), 2);
        for (qsizetype i = 0; i < checks.size(); ++i) {
            const QJsonObject e = checks.at(i).toObject();
            const QString now = e.value("new_value").toString();
            QVERIFY2(now.contains("instruments 31 and 32") || now.contains("instruments 32 and 31"),
                     qPrintable(now));
            QCOMPARE(figure(now, "(\\d+(\\.\\d+)?) common hours"), 60.0);
            // The trail has to write the figure almost in full to pass: rounded to 28.6 it would
            // be off by about 0.03.
            QVERIFY(qAbs(figure(now, "RPD (\\d+(\\.\\d+)?) %") - 50.0 / 175 * 100) < 1e-9);
            QVERIFY2(now.endsWith("warning"), qPrintable(now));
            // The first event made the record and had nothing to replace; the second carries what
            // the record held until then.
            QCOMPARE(e.value("old_value").toString().isEmpty(), i == 0);
        }
    }

    const QStringList enter{"archive",
                            "instruments",
                            "--instrument",
                            "31",
                            "--calibrated-on",
                            "15/03/2026",
                            "--certificate",
                            "C-2026-31",
                            "--facility",
                            "Banc radon",
                            "--coefficient",
                            "51,5",
                            "--background",
                            "3,8",
                            "--coefficient-uncertainty",
                            "2,5"};
    // One attempt with a password that is refused, then one that is accepted. The single
    // calibration event found afterwards shows that the refused attempt left none.
    b.passwords = {"faux"};
    QVERIFY(b.run(enter).status != 0);
    b.passwords = {"mirtol42"};
    QCOMPARE(b.run(enter).status, 0);
    QJsonArray calibrations;
    for (const QJsonValue& e : events({}))
        if (e.toObject().value("kind").toString() == "calibration")
            calibrations << e;
    QCOMPARE(calibrations.size(), 1);
    const QJsonObject entered = calibrations.first().toObject();
    QCOMPARE(entered.value("field").toString(), "calibration 31");
    QCOMPARE(entered.value("campaign").toInt(), 0);
    const QString said = entered.value("new_value").toString();
    for (const QString& expected :
         {QStringLiteral("calibrated on 2026-03-15"), QStringLiteral("certificate C-2026-31"),
          QStringLiteral("facility Banc radon"), QStringLiteral("coefficient 51.5 (u 2.5 %)"),
          QStringLiteral("background 3.8 c/h (u - c/h)"), QStringLiteral("interval 12 months")})
        QVERIFY2(said.contains(expected), qPrintable(said));
    // Two comparisons, each with one event for each of the two campaigns, plus the calibration: 2
    // x 2 + 1 = 5.
    QCOMPARE(events({}).size(), before + 5);
    const auto intact = [&b] {
        const Run run = b.run({"archive", "check", "--json"});
        return run.status == 0 &&
               QJsonDocument::fromJson(run.out.toUtf8()).object().value("intact").toBool();
    };
    QVERIFY(intact());

    // A trail that cannot take the event: nothing is kept of what it would have said.
    const bool server = settings_.backend == ArchiveSettings::Backend::PostgreSQL;
    // The trigger makes any insert into trail_events fail. In SQLite, ABORT undoes that statement
    // alone and leaves the transaction open, so a record written before it goes away only if the
    // program rolls back; PostgreSQL fails the whole transaction. A PostgreSQL trigger calls a
    // function, which therefore has to be created first and dropped last.
    QVERIFY(changedByHand(
        settings_, server ? "CREATE FUNCTION refuse_event() RETURNS trigger AS $$ BEGIN RAISE "
                            "EXCEPTION 'refused'; END $$ LANGUAGE plpgsql; CREATE TRIGGER "
                            "refuse_event BEFORE INSERT ON trail_events FOR EACH ROW EXECUTE "
                            "FUNCTION refuse_event()"
                          : "CREATE TRIGGER refuse_event BEFORE INSERT ON trail_events BEGIN "
                            "SELECT RAISE(ABORT, 'refused'); END"));
    QCOMPARE(b.run({"qa", "compare", "1", "2"}).status, int(ArchiveFailed));
    // replaceInStrings works in place, so it is given a copy of enter. The other certificate
    // number would tell this calibration from the one already kept.
    QVERIFY(b.run(QStringList(enter).replaceInStrings("C-2026-31", "C-2026-32")).status != 0);
    QVERIFY(changedByHand(settings_, server ? "DROP TRIGGER refuse_event ON trail_events; DROP "
                                              "FUNCTION refuse_event()"
                                            : "DROP TRIGGER refuse_event"));
    Archive archive(settings_);
    QVERIFY(archive.open());
    const auto checks = archive.qualityChecks();
    QVERIFY(checks);
    QCOMPARE(checks->size(), 1);
    const auto kept = archive.calibrations();
    QVERIFY(kept);
    QCOMPARE(kept->size(), 1);
    QCOMPARE(kept->first().certificate, QStringLiteral("C-2026-31"));
    QCOMPARE(events({}).size(), before + 5);
    QVERIFY(intact());
}

// Only the hours both measured count, and 48 h less one period is not a check.
void TestArchive::comparisonCheckOverCommonHoursOnly() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        // A: hours 0 to 60, its first 12 far higher; B from hour 12 (48 h with A), its last 12
        // far higher; C from hour 13 (47 h with A).
        QCOMPARE(
            archive.store(countedDownload("31", 0, QList<int>(12, 1000) + QList<int>(48, 200))).id,
            1);
        // Hours 12 to 59 are the common ones, at 200 and 150. Over all their hours the means would
        // be 360 and 320 and the RPD about 12 %, in control, so a check that did not cut to the
        // common hours would miss the warning expected below.
        QCOMPARE(
            archive.store(countedDownload("32", 12, QList<int>(48, 150) + QList<int>(12, 1000))).id,
            2);
        QCOMPARE(archive.store(countedDownload("33", 13, QList<int>(60, 150))).id, 3);
    }
    Bench& b = bench();
    for (const char* id : {"1", "2", "3"})
        QCOMPARE(b.run({"archive", "details", id, "--site", "Mairie"}).status, 0);
    const Run run = b.run({"qa", "compare", "1", "2", "--json"});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QJsonObject check = QJsonDocument::fromJson(run.out.toUtf8()).object();
    QCOMPARE(check.value("common_hours").toDouble(), 48.0);
    QCOMPARE(check.value("mean_a_bq_m3").toDouble(), 200.0);
    QCOMPARE(check.value("mean_b_bq_m3").toDouble(), 150.0);
    QVERIFY(qAbs(check.value("rpd_percent").toDouble() - 50.0 / 175 * 100) < 1e-9);
    QCOMPARE(check.value("verdict").toString(), QStringLiteral("warning"));
    // Each campaign's report says the check it took part in, the other instrument and verdict.
    const QString report = dir_.filePath("checked.pdf");
    const Run written = b.run({"report", "--archive", "2", "--output", report});
    QVERIFY2(written.status == 0, qPrintable(written.err));
    const QString words = pdfWords(report);
    for (const char* expected : {"Contrôlequalité", "l'instrument31(campagne1)", "sur48,0hcommunes",
                                 "écartrelatifde28,6%", "avertissement."})
        QVERIFY2(words.contains(QString::fromUtf8(expected)), qPrintable(words));

    const Run short_ = b.run({"qa", "compare", "1", "3"});
    QCOMPARE(short_.status, int(InstrumentFailed));
    QVERIFY2(short_.err.contains("47,00 h") && short_.err.contains("48 h"), qPrintable(short_.err));
    // What was refused is not kept, nor said on the report of the campaign refused.
    QCOMPARE(QJsonDocument::fromJson(b.run({"qa", "list", "--json"}).out.toUtf8()).array().size(),
             1);
    const QString unchecked = dir_.filePath("unchecked.pdf");
    QCOMPARE(b.run({"report", "--archive", "3", "--output", unchecked}).status, 0);
    // Finding the site first shows that the text of the PDF was read; otherwise the absence
    // checked next would prove nothing.
    QVERIFY(pdfWords(unchecked).contains("Mairie"));
    QVERIFY(!pdfWords(unchecked).contains("Contrôlequalité"));
}

// Campaigns 1, 3, 4 and 5 cover the same 60 hours with the same counts, so a pair of them is not
// refused for want of common hours. Two cases break two rules at once, and the reason expected
// fixes which is said: 1 and 2 are of one instrument and share no hour, and 3 given twice is one
// instrument too.
void TestArchive::comparisonCheckRefusals() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(countedDownload("31", 0, QList<int>(60, 100))).id, 1);
        QCOMPARE(archive.store(countedDownload("31", 100, QList<int>(60, 100))).id, 2);
        QCOMPARE(archive.store(countedDownload("32", 0, QList<int>(60, 100))).id, 3);
        QCOMPARE(archive.store(countedDownload("33", 0, QList<int>(60, 100))).id, 4);
        QCOMPARE(archive.store(countedDownload("34", 0, QList<int>(60, 100))).id, 5);
    }
    Bench& b = bench();
    for (const char* id : {"1", "2", "3"})
        QCOMPARE(b.run({"archive", "details", id, "--site", "Mairie"}).status, 0);
    QCOMPARE(b.run({"archive", "details", "4", "--site", "École"}).status, 0);
    const struct {
        QStringList ids;
        int status;
        const char* reason;
    } cases[] = {
        {{"1", "2"}, InstrumentFailed, "même instrument (n° 31)"},
        {{"1", "4"}, InstrumentFailed, "deux sites (Mairie et École)"},
        {{"1", "5"}, InstrumentFailed, "le site de la campagne 5 n'est pas renseigné"},
        {{"3", "3"}, InstrumentFailed, "la campagne 3 est donnée deux fois"},
        {{"1", "9"}, InstrumentFailed, "aucune campagne n° 9"},
        {{"1", "x"}, BadUsage, "Numéro de campagne impossible : x"},
        {{"1"}, BadUsage, "ID1 ID2"},
    };
    for (const auto& c : cases) {
        const Run run = b.run(QStringList{"qa", "compare"} + c.ids + QStringList{"--json"});
        QCOMPARE(run.status, c.status);
        QVERIFY2(run.err.contains(QString::fromUtf8(c.reason)), qPrintable(run.err));
        QCOMPARE(QJsonDocument::fromJson(run.out.toUtf8()).object().value("exit_status").toInt(),
                 c.status);
    }
    const Run list = b.run({"qa", "list"});
    QCOMPARE(list.status, 0);
    QVERIFY(list.out.contains("Aucun contrôle"));
}

// Below 75 Bq/m3 the difference is judged, or both being under their detection limits; a pair
// of zeros has no percentage at all.
void TestArchive::lowBandJudgedWithoutPercent() {
    // 10 and 60 are 50 apart, more than 37, so out of control unless both are undetected; 10 and
    // 47 are exactly 37 apart and pass.
    const struct {
        double a, b;
        bool undetected;
        CheckVerdict verdict;
    } cases[] = {
        {10, 60, false, CheckVerdict::OutOfControl}, {10, 60, true, CheckVerdict::InControl},
        {10, 47, false, CheckVerdict::InControl},    {0, 0, false, CheckVerdict::InControl},
        {0, 0, true, CheckVerdict::InControl},
    };
    for (const auto& c : cases) {
        const CheckJudgement j = judgeCheck(c.a, c.b, c.undetected);
        QCOMPARE(j.band, CheckBand::Low);
        QCOMPARE(j.verdict, c.verdict);
        QVERIFY(!j.warning && !j.control);
        // The RPD divides by the sum of the two values, so it is left empty when that sum is 0.
        QCOMPARE(j.rpd.has_value(), c.a + c.b > 0);
    }
}
