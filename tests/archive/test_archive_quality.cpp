/*
 * Drives the command-line tool through a test bench and checks its quality controls (paired
 * comparisons, calibrations due, control charts) against figures the tests work out for
 * themselves. Each test stores made-up campaigns straight into the archive, lets that archive go,
 * then runs the tool's commands. Later commands name campaigns by the id their order of storage
 * gave them, so reordering the stores changes what is tested. Results are read back as JSON,
 * French text or the words of a PDF.
 */
#include "test_archive.h"

using namespace nivalis;
using namespace nivalis::test;

// Which campaigns took part in a check, by instrument and in all, between the dates asked.
void TestArchive::checkFrequencyAgainstOneInTen() {
    // Instrument, start hour from 1 February 2025; the first two placed side by side.
    const QList<std::pair<QString, int>> placed = [] {
        // The order sets the ids: 31 and 32 start together as campaigns 1 and 2, the pair compared
        // below, and the later campaign of 31 stays unchecked.
        QList<std::pair<QString, int>> list{{"31", 0}, {"32", 0}, {"31", 200}};
        // None of these is checked. The first start, hour 1000, is 14 March, so all eleven lie
        // beyond the end of February used as a limit below.
        for (int k = 0; k < 11; ++k)
            list.append({"33", 1000 + 100 * k});
        return list;
    }();
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        for (const auto& [number, hour] : placed)
            QVERIFY(archive.store(countedDownload(number, hour, QList<int>(60, 100))).id > 0);
    }
    Bench& b = bench();
    for (const char* id : {"1", "2"})
        QCOMPARE(b.run({"archive", "details", id, "--site", "Mairie"}).status, 0);
    QCOMPARE(b.run({"qa", "compare", "1", "2"}).status, 0);
    const QSet<int> checked{1, 2};

    // Everything, up to the end of February, and from 1 March: 2 checked campaigns of 14, then 2
    // of 3, then 0 of 11.
    for (const QStringList& dates :
         {QStringList{}, QStringList{"--to", "28/02/2025"}, QStringList{"--from", "01/03/2025"}}) {
        // The test's own count: campaigns that began within the dates, and of them those checked.
        const QDate from = dates.contains("--from") ? QDate(2025, 3, 1) : QDate();
        // An option left out gives an invalid QDate, and the isValid tests below then leave that
        // end open.
        const QDate to = dates.contains("--to") ? QDate(2025, 2, 28) : QDate();
        std::map<QString, std::pair<int, int>> expected;
        int all = 0, allChecked = 0;
        for (qsizetype i = 0; i < placed.size(); ++i) {
            // Whole days by integer division: hour 200 gives 200 / 24 = 8, so 9 February.
            const QDate began = QDate(2025, 2, 1).addDays(placed.at(i).second / 24);
            if ((from.isValid() && began < from) || (to.isValid() && began > to))
                continue;
            // Made as 0 and 0 on first use, so an instrument without checks still counts. One with
            // no campaign within the dates gets no entry, and the comparison of sizes requires the
            // tool to leave it out too.
            auto& [campaigns, inCheck] = expected[placed.at(i).first];
            ++campaigns;
            ++all;
            if (checked.contains(int(i + 1))) {
                ++inCheck;
                ++allChecked;
            }
        }
        const Run run = b.run(QStringList{"qa", "summary", "--json"} + dates);
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QJsonObject summary = QJsonDocument::fromJson(run.out.toUtf8()).object();
        const QJsonArray instruments = summary.value("instruments").toArray();
        QCOMPARE(instruments.size(), qsizetype(expected.size()));
        for (const QJsonValue& value : instruments) {
            const QJsonObject one = value.toObject();
            const auto [campaigns, inCheck] = expected.at(one.value("instrument").toString());
            QCOMPARE(one.value("campaigns").toInt(), campaigns);
            QCOMPARE(one.value("checked").toInt(), inCheck);
            // In whole numbers one in ten is exact: over all dates 31 has 1 of 2 and 10 >= 2
            // passes, while 33 has 0 of 11 and 0 >= 11 fails.
            QCOMPARE(one.value("target_met").toBool(), inCheck * 10 >= campaigns);
        }
        const QJsonObject total = summary.value("all").toObject();
        QCOMPARE(total.value("campaigns").toInt(), all);
        QCOMPARE(total.value("checked").toInt(), allChecked);
        // A fraction, not a percentage: 2 / 14 is about 0.143 over all dates. Each of the three
        // spans holds campaigns, so the divisor is not 0.
        QVERIFY(qAbs(total.value("share").toDouble() - double(allChecked) / all) < 1e-12);
        QCOMPARE(total.value("target_met").toBool(), allChecked * 10 >= all);
    }
    const Run text = b.run({"qa", "summary"});
    QVERIFY2(text.out.contains("Instrument 33 : 11 campagne(s), 0 dans un contrôle (0,0 %), sous "
                               "l'objectif d'une sur dix"),
             qPrintable(text.out));
    // A day that does not exist and a start after the end are refused as wrong usage, not read as
    // an empty span.
    QCOMPARE(b.run({"qa", "summary", "--from", "31/02/2025"}).status, int(BadUsage));
    QCOMPARE(b.run({"qa", "summary", "--from", "02/03/2025", "--to", "01/03/2025"}).status,
             int(BadUsage));
}

// A calibration of 12 months falls due 30 days ahead of its date: said tomorrow, today and past
// by --due and the list, kept behind the maintenance password, and said again at a download.
void TestArchive::calibrationsThatFallDue() {
    const QDate today = QDate::currentDate();
    // The test's own due date: a year on, the same day or the month's last.
    const auto yearOn = [](const QDate& d) {
        // The first of a month always exists, so it can tell the month's length: 29/02/2028 falls
        // due on 28/02/2029, where the same day a year on would be invalid.
        const QDate first(d.year() + 1, d.month(), 1);
        return QDate(first.year(), first.month(), std::min(d.day(), first.daysInMonth()));
    };
    // Instrument, days from today to its due date, the status expected.
    const struct {
        const char* instrument;
        // 30 and 31 stand on either side of the notice's edge: the thirtieth day ahead is still
        // announced, the next is not.
        int days;
        const char* status;
    } cases[] = {
        {"41", 1, "due soon"},  {"42", 0, "due today"}, {"43", -1, "past due"},
        {"44", 30, "due soon"}, {"45", 31, "in time"},
    };
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        // Stored in table order, so 43 becomes campaign 3 and 45 campaign 5, the ids the reports
        // below ask for.
        for (const auto& c : cases)
            QVERIFY(archive.store(makeDownload(c.instrument, 0, 3, true)).id > 0);
    }
    Bench& b = bench();
    QMap<QString, QDate> due;
    for (const auto& c : cases) {
        // The calibration whose year ends c.days from today.
        QDate on = today.addYears(-1).addDays(c.days);
        // A year back is only a first guess, as February can shift it. On 28/02/2029 with one day
        // to go, the guess is 29/02/2028, whose year ends on 28/02/2029, so this loop moves it on
        // to 01/03/2028.
        while (yearOn(on) < today.addDays(c.days))
            on = on.addDays(1);
        while (yearOn(on) > today.addDays(c.days))
            on = on.addDays(-1);
        QCOMPARE(yearOn(on), today.addDays(c.days));
        due.insert(c.instrument, yearOn(on));
        // No --interval is given, so the twelve months checked below are a default. The decimal
        // commas must come back as 51.5 and 3.8.
        const QStringList enter{"archive",
                                "instruments",
                                "--instrument",
                                c.instrument,
                                "--calibrated-on",
                                on.toString("dd/MM/yyyy"),
                                "--certificate",
                                "C-2026-17",
                                "--facility",
                                "Banc radon",
                                "--coefficient",
                                "51,5",
                                "--background",
                                "3,8",
                                "--coefficient-uncertainty",
                                "2,5"};
        // Refused without the password, and nothing kept.
        b.passwords = {"faux"};
        QVERIFY(b.run(enter).status != 0);
        b.passwords = {"mirtol42"};
        const Run run = b.run(enter);
        QVERIFY2(run.status == 0, qPrintable(run.err));
    }
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        const auto kept = archive.calibrations();
        QVERIFY(kept);
        QCOMPARE(kept->size(), qsizetype(std::size(cases)));
        // The entries were all typed with the same values, so it does not matter which comes
        // first.
        const InstrumentCalibration& first = kept->first();
        QCOMPARE(first.certificate, QStringLiteral("C-2026-17"));
        QCOMPARE(first.facility, QStringLiteral("Banc radon"));
        QCOMPARE(first.coefficient, 51.5);
        QCOMPARE(first.background, 3.8);
        QCOMPARE(first.coefficientUncertainty, std::optional<double>(2.5));
        // An uncertainty that was not typed stays empty and does not become 0.
        QVERIFY(!first.backgroundUncertainty);
        QCOMPARE(first.intervalMonths, 12);
    }

    const Run dueRun = b.run({"archive", "instruments", "--due", "--json"});
    QCOMPARE(dueRun.status, 0);
    QMap<QString, QString> said;
    for (const QJsonValue& v :
         QJsonDocument::fromJson(dueRun.out.toUtf8()).object().value("instruments").toArray())
        said.insert(v.toObject().value("instrument").toString(),
                    v.toObject().value("status").toString());
    // All but 45, which is in time. Comparing whole maps catches an instrument listed too many as
    // well as one missing.
    QMap<QString, QString> expected;
    for (const auto& c : cases)
        if (QString(c.status) != "in time")
            expected.insert(c.instrument, c.status);
    QCOMPARE(said, expected);
    const Run dueText = b.run({"archive", "instruments", "--due"});
    QVERIFY2(dueText.out.contains("L'étalonnage de l'instrument 43 est échu depuis le " +
                                  due.value("43").toString("dd/MM/yyyy")),
             qPrintable(dueText.out));
    QVERIFY(dueText.out.contains("L'étalonnage de l'instrument 42 arrive à échéance aujourd'hui"));
    QVERIFY(dueText.out.contains("L'étalonnage de l'instrument 41 arrive à échéance le " +
                                 due.value("41").toString("dd/MM/yyyy") + " (dans 1 jour(s))"));
    QVERIFY(!dueText.out.contains("instrument 45"));

    // The list: a column where the instrument's calibration falls due.
    for (const QJsonValue& v : listed(b)) {
        const QJsonObject campaign = v.toObject();
        // The campaign gives its instrument as a number, while the map's keys are text. For 45 the
        // map returns an empty string, which is also what toString gives for an absent value.
        const QString number = QString::number(campaign.value("instrument").toInt());
        QCOMPARE(campaign.value("calibration_due").toString(), expected.value(number));
    }
    const Run list = b.run({"archive", "list"});
    QVERIFY(list.out.contains("étalonnage échu le " + due.value("43").toString("dd/MM/yyyy")));
    QVERIFY(
        list.out.contains("étalonnage à faire avant le " + due.value("41").toString("dd/MM/yyyy")));

    // The report of a campaign of an instrument past due says so; one in time says nothing.
    for (const auto& [id, said] : {std::pair{"3", true}, std::pair{"5", false}}) {
        const QString report = dir_.filePath(QStringLiteral("due-%1.pdf").arg(id));
        QCOMPARE(b.run({"report", "--archive", id, "--output", report}).status, 0);
        QCOMPARE(
            pdfWords(report).contains("estéchudepuisle" + due.value("43").toString("dd/MM/yyyy")),
            said);
        // Shows that the PDF's text was read, so the sentence absent from campaign 5's report is
        // not just unread text.
        QVERIFY(pdfWords(report).contains("Rapportdemesure"));
    }

    // Refusals, before the password is asked.
    b.passwords.clear();
    // In order: no instrument, no certificate, a day 32, a calibration dated tomorrow, an interval
    // of 0 months, and an entry without its date, facility, coefficient and background.
    for (const QStringList& wrong :
         {QStringList{"--calibrated-on", "01/01/2026", "--certificate", "C", "--facility", "F",
                      "--coefficient", "50", "--background", "4"},
          QStringList{"--instrument", "41", "--calibrated-on", "01/01/2026", "--facility", "F",
                      "--coefficient", "50", "--background", "4"},
          QStringList{"--instrument", "41", "--calibrated-on", "32/01/2026", "--certificate", "C",
                      "--facility", "F", "--coefficient", "50", "--background", "4"},
          QStringList{"--instrument", "41", "--calibrated-on",
                      today.addDays(1).toString("dd/MM/yyyy"), "--certificate", "C", "--facility",
                      "F", "--coefficient", "50", "--background", "4"},
          QStringList{"--instrument", "41", "--calibrated-on", "01/01/2026", "--certificate", "C",
                      "--facility", "F", "--coefficient", "50", "--background", "4", "--interval",
                      "0"},
          QStringList{"--instrument", "41", "--certificate", "C"}})
        QCOMPARE(b.run(QStringList{"archive", "instruments"} + wrong).status, int(BadUsage));

    // At the download: the instrument's number is its block's.
    const QString saved = dir_.filePath("saved.txt");
    QCOMPARE(b.run({"download", "--port", Com, "--output", saved}).status, 0);
    const QJsonArray all = listed(b);
    QString downloaded;
    // The bench's own download is told apart by its length, as the campaigns stored above were
    // made with 3 measurements.
    for (const QJsonValue& v : all)
        if (v.toObject().value("complete").toBool() && v.toObject().value("received").toInt() > 3)
            downloaded = QString::number(v.toObject().value("instrument").toInt());
    QVERIFY(!downloaded.isEmpty());
    b.passwords = {"mirtol42"};
    // Two years back with the default interval of twelve months: due for about a year.
    QCOMPARE(b.run({"archive", "instruments", "--instrument", downloaded, "--calibrated-on",
                    today.addYears(-2).toString("dd/MM/yyyy"), "--certificate", "C-1", "--facility",
                    "Banc", "--coefficient", "50", "--background", "4"})
                 .status,
             0);
    // The first download came before this calibration was entered, so the warning is looked for in
    // a second one. It goes to the error output and leaves the status at 0.
    const Run again = b.run({"download", "--port", Com, "--output", dir_.filePath("again.txt")});
    QCOMPARE(again.status, 0);
    QVERIFY2(again.err.contains("L'étalonnage de l'instrument " + downloaded + " est échu"),
             qPrintable(again.err));
}

// Twenty checks of two instruments: their charts, the laboratory's limits from the checks'
// differences, and the summary on the page.
void TestArchive::controlChartOfTwentyChecks() {
    QList<double> rpds;
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        for (int k = 0; k < 20; ++k) {
            // A = 200, B = 200 - 2k - (k % 3) x 5 per hour over 60 hours.
            const int b = 200 - 2 * k - (k % 3) * 5;
            // The two instruments alternate, so pair k has ids 2k + 1 and 2k + 2, which the
            // comparisons below rely on.
            QVERIFY(archive.store(countedDownload("31", 100 * k, QList<int>(60, 200))).id > 0);
            QVERIFY(archive.store(countedDownload("32", 100 * k, QList<int>(60, b))).id > 0);
            // The difference over the pair's mean, in percent: k = 1 gives B = 193 and 7 / 196.5 x
            // 100 = 3.56. B never exceeds A, so the sign plays no part.
            rpds << (200.0 - b) / ((200.0 + b) / 2) * 100;
        }
    }
    Bench& b = bench();
    for (int id = 1; id <= 40; ++id)
        QCOMPARE(b.run({"archive", "details", QString::number(id), "--site", "Banc"}).status, 0);
    for (int k = 0; k < 20; ++k)
        QCOMPARE(
            b.run({"qa", "compare", QString::number(2 * k + 1), QString::number(2 * k + 2)}).status,
            0);
    const QString chart = dir_.filePath("chart.pdf");
    const Run run = b.run({"qa", "chart", "--output", chart});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    double sum = 0;
    for (double r : rpds)
        sum += r;
    const double mean = sum / 20;
    double squares = 0;
    for (double r : rpds)
        squares += (r - mean) * (r - mean);
    // Divided by 19, one less than the number of checks, as for a sample's standard deviation; 20
    // would shift both limits.
    const double s = std::sqrt(squares / 19);
    const QString words = pdfWords(chart);
    // The Bench's regional settings are French: a decimal comma.
    const auto shown = [](double v) { return QString::number(v, 'f', 1).replace('.', ','); };
    // A check counts for both its instruments, hence 20 on each chart and 40 campaigns of 40. The
    // warning lies two deviations above the mean, the control limit three.
    for (const QString& expected :
         {QString("Instrument31—20contrôle(s)"), QString("Instrument32—20contrôle(s)"),
          "moyenne" + shown(mean) + "%,avertissement" + shown(mean + 2 * s) + "%,contrôle" +
              shown(mean + 3 * s) + "%",
          QString("Touslesinstruments:40campagne(s),40dansuncontrôle(100")})
        QVERIFY2(words.contains(expected), qPrintable(expected + "\n" + words));
    // In English, English typography on its axis and lines: 80%, not 80 %.
    {
        QTranslator english;
        QVERIFY(english.load(QStringLiteral(NIVALIS_ENGLISH_MODULE)));
        QCoreApplication::installTranslator(&english);
        // Removes the translator even when a check returns early, and before the translator is
        // destroyed, so later tests run in French again.
        const auto french = qScopeGuard([&] { QCoreApplication::removeTranslator(&english); });
        QCOMPARE(b.run({"qa", "chart", "--output", chart}).status, 0);
        QProcess text;
        // Read with pdftotext directly because the space before the percent sign is what is
        // tested; the words sought through pdfWords are written without spaces.
        text.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", chart, "-"});
        QVERIFY(text.waitForFinished(30000));
        const QString read = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY2(read.contains("Instrument control charts") && read.contains("80%") &&
                     !read.contains("80 %"),
                 qPrintable(read));
    }
    // One instrument alone, and one without checks.
    QCOMPARE(b.run({"qa", "chart", "--instrument", "31", "--output", chart}).status, 0);
    // Instrument 32 took part in every check of 31, but gets no chart of its own here.
    QVERIFY(!pdfWords(chart).contains("Instrument32—"));
    // A well-formed request with nothing to draw, so its status differs from the usage errors
    // below.
    QCOMPARE(b.run({"qa", "chart", "--instrument", "99", "--output", chart}).status,
             int(InstrumentFailed));
    QCOMPARE(b.run({"qa", "chart"}).status, int(BadUsage));
    QCOMPARE(b.run({"qa", "chart", "--output", dir_.path()}).status, int(BadUsage));
}
