/*
 * Runs CLI commands with --json against a simulated instrument and checks the form and values of
 * what they print, both when they succeed and when they fail. Successful output is parsed, then
 * walked recursively, each text being judged by the key it stands under; offending texts gather in
 * one list that must end empty. Failing commands come from a data table and must give the same
 * message in the JSON and on standard error. Each test builds its own Bench, so a campaign has to
 * be downloaded before the archive commands can show one. A last test runs detection with Qt
 * warnings turned into failures.
 */
#include "test_cli.h"

using namespace nivalis;
using namespace nivalis::test;

// What the JSON of every command holds: numbers as JSON numbers, dates and times as ISO 8601
// local times; a text that reads as a number or a day/month/year date is a fault. Identifiers
// written in hexadecimal stay texts.
static void checkJsonForms(const QJsonValue& value, const QString& where, QStringList& faults) {
    // Comma and point both count as decimal marks, so "4,0" and "4.0" are faults alike, while "15
    // h" is not: the anchors want nothing but the number.
    static const QRegularExpression numberText(QStringLiteral("^\\s*-?\\d+([.,]\\d+)?\\s*$"));
    static const QRegularExpression frenchDate(QStringLiteral("\\d\\d/\\d\\d/\\d{4}"));
    static const QRegularExpression isoDate(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$"));
    static const QRegularExpression isoTime(
        QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"));
    // Exempt by key, since a hexadecimal text made only of decimal digits, such as "0403", would
    // match numberText.
    static const QStringList hexadecimal{"usb_vendor_id", "usb_product_id", "parameter_block"};
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        // The member's own key replaces the one passed in, so a text is judged by its innermost
        // key.
        for (auto i = object.begin(); i != object.end(); ++i)
            checkJsonForms(i.value(), i.key(), faults);
    } else if (value.isArray()) {
        // Items have no key of their own and keep the array's: a text in an array under "x_date"
        // must be a date.
        for (const QJsonValue& item : value.toArray())
            checkJsonForms(item, where, faults);
    } else if (value.isString() && !hexadecimal.contains(where)) {
        const QString text = value.toString();
        // Under these keys a text must be a complete time: "2026-03-01" alone is a fault, and so
        // is an empty text. A null is not a string and passes.
        const bool isTime = where == "start" || where == "end" || where == "clock" ||
                            where.endsWith("_at") || where.endsWith("_period") ||
                            where.endsWith("_campaign");
        const bool isDate = where.endsWith("_date");
        // frenchDate is not anchored, so a day/month/year date is caught even inside a longer
        // sentence.
        if (numberText.match(text).hasMatch() || frenchDate.match(text).hasMatch() ||
            (isTime && !isoTime.match(text).hasMatch()) ||
            (isDate && !isoDate.match(text).hasMatch()))
            faults << where + ": " + text;
    }
}

void TestCli::jsonNumbersAndTimesInOneForm() {
    QTemporaryDir dir;
    Bench bench;
    // Downloading also archives the campaign, which gives "archive show 1" something to show.
    QCOMPARE(bench.run({"download", "--output", dir.filePath("campaign.txt")}).status, 0);
    const QList<QStringList> commands{{"ports"},
                                      {"detect"},
                                      {"detect", "--all"},
                                      {"info"},
                                      {"clock"},
                                      {"clock", "--set", "now"},
                                      {"clock", "--set", clockToday()},
                                      {"stats", savedCampaign(dir)},
                                      {"archive", "list"},
                                      {"archive", "show", "1"},
                                      {"archive", "instruments"}};
    // Filled across all the commands and checked once after the loop, so a single failure names
    // every offending key and text.
    QStringList faults;
    for (const QStringList& command : commands) {
        const Run run = bench.run(command + QStringList{"--json"});
        QCOMPARE(run.status, 0);
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError && document.isObject(),
                 qPrintable(command.join(u' ') + ": " + run.out));
        // The root has no key; the check above has made sure it is an object, whose members bring
        // theirs.
        checkJsonForms(document.object(), {}, faults);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));

    // The values themselves, against the instrument's block: 4,0 c/h read under French settings.
    const QJsonObject info = json(bench.run({"info", "--json"}).out);
    // Comparing QJsonValue objects checks the type too: the text "17" would not equal the number
    // 17.
    QCOMPARE(info.value("number"), QJsonValue(17));
    QCOMPARE(info.value("coefficient"), QJsonValue(50));
    QCOMPARE(info.value("background_cph"), QJsonValue(4.0));
    QCOMPARE(info.value("period_min"), QJsonValue(60));
    const QJsonObject set = json(bench.run({"clock", "--set", clockToday(), "--json"}).out);
    // The whole object is compared, so an additional key fails as well as a wrong value.
    QCOMPARE(set, (QJsonObject{{"clock", QDate::currentDate().toString(Qt::ISODate) + "T08:05:00"},
                               {"set", true}}));
    const QJsonObject shown = json(bench.run({"archive", "show", "1", "--json"}).out);
    QCOMPARE(shown.value("instrument"), QJsonValue(17));
    QCOMPARE(shown.value("coefficient"), QJsonValue(50));
    QCOMPARE(shown.value("background_cph"), QJsonValue(4.0));
    QCOMPARE(shown.value("start").toString(), info.value("start").toString());
    QCOMPARE(shown.value("maintenance_date").toString(), info.value("maintenance_date").toString());
    const QDateTime downloaded =
        QDateTime::fromString(shown.value("downloaded_at").toString(), Qt::ISODate);
    QVERIFY(qAbs(downloaded.secsTo(QDateTime::currentDateTime())) < 600);
}

// A command asked for JSON that fails still prints a JSON object: the message it prints on
// standard error, and its exit status.
void TestCli::jsonErrorObject_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("error");
    QTest::newRow("info, asleep") << QStringList{"info", "--port", "COM3"}
                                  << QList<Fault>{fault('P', Fault::NoAnswer)} << 1
                                  << "La sonde ne répond pas";
    QTest::newRow("info, block cut")
        << QStringList{"info", "--port", "COM3"} << QList<Fault>{fault('e', Fault::Truncate)} << 6
        << "Les paramètres de la sonde n'ont pas pu être lus";
    QTest::newRow("info, port error")
        << QStringList{"info", "--port", "COM9"} << QList<Fault>{} << 3
        << "Erreur du port série : Unable to open com port (Error: 5)";
    // The option parser itself rejects this line, yet the error must still come out as JSON. The
    // English wording is Qt's own.
    QTest::newRow("info, bad option")
        << QStringList{"info", "--bogus"} << QList<Fault>{} << 2 << "Unknown option 'bogus'.";
    QTest::newRow("archive, no such campaign")
        << QStringList{"archive", "show", "9"} << QList<Fault>{} << 1
        << "Aucune campagne n° 9 dans l'archive";
    QTest::newRow("archive, bad date")
        << QStringList{"archive", "list", "--from", "31/02/2026"} << QList<Fault>{} << 2
        << "Date impossible pour --from : 31/02/2026 (jj/mm/aaaa)";
    QTest::newRow("clock, asleep")
        << QStringList{"clock", "--set", "now", "--port", "COM3"}
        << QList<Fault>{fault('P', Fault::NoAnswer)} << 1 << "La sonde ne répond pas";
    QTest::newRow("stats, unknown unit")
        << QStringList{"stats", "campaign.txt", "--unit", "mBq/L"} << QList<Fault>{} << 2
        << "Unité inconnue : mBq/L (Bq/m3 ou pCi/L)";
    // The test appends --json, which lands right after --unit: it must be taken neither as the
    // unit's value nor lost as the request for JSON.
    QTest::newRow("archive show, no unit")
        << QStringList{"archive", "show", "1", "--unit"} << QList<Fault>{} << 2
        << "Aucune unité indiquée : --unit demande Bq/m3 ou pCi/L.";
    // Covers an option placed before the command and the "=" spelling; the message quotes the
    // units in the order given.
    QTest::newRow("stats, two units")
        << QStringList{"--unit", "pCi/L", "stats", "campaign.txt", "--unit=Bq/m3"} << QList<Fault>{}
        << 2 << "Deux unités données : --unit pCi/L et --unit Bq/m3 ; une seule à la fois.";
}

void TestCli::jsonErrorObject() {
    QFETCH(QStringList, arguments);
    QFETCH(QList<Fault>, faults);
    QFETCH(int, exit);
    QFETCH(QString, error);
    Bench bench;
    // Present for every row, though only the port error row asks for it.
    bench.port.addUnopenablePort("COM9");
    for (const Fault& f : faults)
        bench.port.faults(Com).add(f);
    const Run run = bench.run(arguments + QStringList{"--json"});
    QCOMPARE(run.status, exit);
    // One newline, at the very end: the object is printed on a single line with nothing before or
    // after it on other lines.
    QVERIFY2(run.out.endsWith(u'\n') && run.out.count(u'\n') == 1, qPrintable(run.out));
    QCOMPARE(json(run.out), (QJsonObject{{"error", error}, {"exit_status", exit}}));
    // Only the start is compared, as standard error may carry further lines after the message.
    QVERIFY2(run.err.startsWith(error + u'\n'), qPrintable(run.err));
}

// Qt warns on standard error of an option read that the command does not define.
void TestCli::everyInstrumentDetectedWithoutWarnings() {
    // The pattern matches any warning that has at least one character. It has to be set before the
    // command runs, as it acts on warnings issued from then on.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    Bench bench;
    const Run run = bench.run({"detect", "--all"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("Instrument détecté sur COM3\n"));
}
