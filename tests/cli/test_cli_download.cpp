/*
 * Runs the ports, detect, info and download commands in-process on a Bench, which supplies a
 * simulated port and instrument, and checks the exit status, both output streams and the files
 * left behind. A test prepares the simulated side first (descriptions, status, memory, faults),
 * then calls run, since a run sees only what was set before it. Where a function has a _data twin,
 * the twin's rows supply the situation and the expected result, fetched by column name. Statuses
 * separate the outcomes: 1 for nothing found or nothing to save, 4 to 6 for readings that went
 * wrong, 7 for a file that cannot be written.
 */
#include "test_cli.h"

using namespace nivalis;
using namespace nivalis::test;

void TestCli::portsInSearchOrder() {
    SimPort port;
    port.addSilentPort("COM10");
    port.addSilentPort(QStringLiteral("COM5") + QChar(u'\0') + "junk");
    Bench bench;
    const Run text = bench.run({"ports"});
    QCOMPARE(text.status, 0);
    QCOMPARE(text.out, QStringLiteral("COM1\nCOM3\n"));
    const Run listed = bench.run({"ports", "--json"});
    QCOMPARE(json(listed.out).value("ports").toVariant().toStringList(),
             (QStringList{"COM1", "COM3"}));
}

void TestCli::portsWithWhatTheSystemKnows() {
    Bench bench;
    // The first member stays empty here; the port's name is given as the separate first argument.
    // The USB numbers are hexadecimal and must come out as four digits, so 0x0403 prints as 0403.
    bench.port.describe(Com, {{}, "FT232R USB UART", "FTDI", 0x0403, 0x6001});
    bench.port.addSilentPort("COM4");
    // Only a description is known, so the text line must end after it, with no leftover commas or
    // empty USB part.
    bench.port.describe("COM4", {{}, "Communications Port", {}, {}, {}});
    // Still the search order, one port a line, the name first.
    QCOMPARE(bench.run({"ports"}).out,
             QStringLiteral("COM1\nCOM3\tFT232R USB UART, FTDI, USB 0403:6001\n"
                            "COM4\tCommunications Port\n"));
    const QJsonObject listed = json(bench.run({"ports", "--json"}).out);
    QCOMPARE(listed.value("ports").toVariant().toStringList(), (QStringList{"COM1", Com, "COM4"}));
    const QJsonArray details = listed.value("details").toArray();
    QCOMPARE(details.size(), 3);
    // Whole objects are compared, so an unknown detail must be missing from the JSON; a key with
    // an empty value would fail here.
    QCOMPARE(details.at(0).toObject(), (QJsonObject{{"name", "COM1"}}));
    // The USB numbers are strings in JSON because a number would lose both the leading zero and
    // the hexadecimal form: 0x0403 would read 1027.
    QCOMPARE(details.at(1).toObject(), (QJsonObject{{"name", Com},
                                                    {"description", "FT232R USB UART"},
                                                    {"manufacturer", "FTDI"},
                                                    {"usb_vendor_id", "0403"},
                                                    {"usb_product_id", "6001"}}));
    QCOMPARE(details.at(2).toObject(),
             (QJsonObject{{"name", "COM4"}, {"description", "Communications Port"}}));
    // A device names itself: its words reach the terminal escaped, JSON as they are.
    bench.port.describe("COM4", {{}, "Port\x1b[2J\nCOM9", {}, {}, {}});
    const QString printed = bench.run({"ports"}).out;
    // The escape character becomes the four characters \x1b and the line feed the two characters
    // \n, so the COM9 inside the description cannot pass for a port on a line of its own.
    QVERIFY2(printed.endsWith("\nCOM4\tPort\\x1b[2J\\nCOM9\n"), qPrintable(printed));
    QCOMPARE(json(bench.run({"ports", "--json"}).out)
                 .value("details")
                 .toArray()
                 .at(2)
                 .toObject()
                 .value("description"),
             QStringLiteral("Port\x1b[2J\nCOM9"));
}

void TestCli::detect_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("present");
    QTest::addColumn<int>("exit");
    QTest::newRow("ready") << 0 << true << 0;
    // A low battery is reported but is no failure: the instrument is found and the status stays 0.
    QTest::newRow("low battery") << 5 << true << 0;
    QTest::newRow("nobody") << 0 << false << 1;
}

void TestCli::detect() {
    QFETCH(int, status);
    QFETCH(bool, present);
    QFETCH(int, exit);
    Bench bench;
    bench.instrument->setStatus(quint8(status));
    // Silence on 'P' is enough for the instrument to count as absent. The JSON object is still
    // printed then, with found false, and only the exit status turns to 1.
    if (!present)
        bench.port.faults(Com).add(fault('P', Fault::NoAnswer));
    const Run run = bench.run({"detect", "--json"});
    QCOMPARE(run.status, exit);
    const QJsonObject object = json(run.out);
    QCOMPARE(object.value("found").toBool(), present);
    if (present) {
        QCOMPARE(object.value("port").toString(), Com);
        QCOMPARE(object.value("battery_low").toBool(), status != 0);
    }
}

void TestCli::infoAsTextAndJson() {
    Bench bench;
    const Run text = bench.run({"info"});
    QCOMPARE(text.status, 0);
    // The text form has French labels and a decimal comma.
    QVERIFY(text.out.contains(QStringLiteral("Numéro d'instrument : 17\n")));
    QVERIFY(text.out.contains(QStringLiteral("Bruit de fond (c/h) : 4,0\n")));
    const QJsonObject object = json(bench.run({"info", "--json", "--port", Com}).out);
    QCOMPARE(object.value("coefficient"), QJsonValue(50)); // a number, not the text "50"
    QCOMPARE(object.value("type").toString(), QStringLiteral("Nivalis P"));
    QCOMPARE(object.value("comment").toString(), QStringLiteral("Cave nord")); // no padding

    // Whatever bytes the instrument's comment holds, none acts on the terminal.
    QByteArray block = bench.instrument->block();
    // The replacement is exactly 16 bytes, so the fields after the comment keep their offsets: 4
    // for "Cave", 4 for the escape sequence, 1 line feed, 1 byte 0x7f and 6 spaces.
    block.replace(30, 16, QByteArray("Cave\x1b[2J\n\x7f      "));
    bench.instrument->setBlock(block);
    QVERIFY2(bench.run({"info"}).out.contains("Commentaires : Cave\\x1b[2J\\n\\x7f      \n"),
             qPrintable(bench.run({"info"}).out));
    // JSON drops the trailing spaces that the text form above keeps, but leaves the control
    // characters in the value.
    QCOMPARE(json(bench.run({"info", "--json"}).out).value("comment").toString(),
             QStringLiteral("Cave\x1b[2J\n\x7f"));

    // A block that did not arrive is said, not printed as empty fields.
    bench.port.faults(Com).add(fault('e', Fault::Truncate));
    const Run cut = bench.run({"info", "--port", Com});
    QCOMPARE(cut.status, 6);
    // Standard output stays empty on failure, so a script reading it never takes a partial answer
    // for a result; the reason goes to standard error.
    QCOMPARE(cut.out, QString());
    QCOMPARE(cut.err, QStringLiteral("Les paramètres de la sonde n'ont pas pu être lus\n"));
}

void TestCli::downloadWritesTheProgramsResultFile() {
    QTemporaryDir dir;
    Bench bench;
    const QString path = dir.filePath("campaign.txt");
    const Run run = bench.run({"download", "--output", path});
    QCOMPARE(run.status, 0);
    QVERIFY(run.err.contains(QStringLiteral("336/336")));

    // What the window's save writes after the same download.
    Link link(bench.port, Timings::fast());
    InstrumentHeader header;
    QStringList lines;
    bool unsaved = false;
    // Downloads a second time from the same simulated instrument, without the command, to get the
    // header and lines the saved file must match byte for byte.
    downloadMeasurements(link, Regional::french(), {header, lines, unsaved});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), buildResultFile(header, lines));
}

// The second member of a Fault picks which 0x06 it strikes. Striking the fifth leaves 57 lines and
// the fourth 41, since one exchange carries 16 lines here. Status 4 means the reading stopped
// early, 5 that its content is doubtful, 6 that the parameter block was not read.
void TestCli::downloadThatFallsShort_data() {
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<int>("exit");
    QTest::addColumn<int>("lines"); // saved; -1: no file
    QTest::addColumn<QString>("warning");
    // The instrument falls silent after its third continuation reply (the first 0x06
    // acknowledges the block).
    QTest::newRow("silent after 57") << QList<Fault>{{0x06, 5, Fault::NoAnswer, 0, {}}} << 4 << 57
                                     << "Lecture incomplète : 57 mesures reçues sur 130 annoncées.";
    // Saves the same 57 lines with the same status as plain silence; only the extra sentence about
    // the lost link, which must come first, tells the two apart.
    QTest::newRow("link lost after 57")
        << QList<Fault>{{0x06, 5, Fault::Vanish, 0, {}}} << 4 << 57
        << "La liaison avec la sonde a été perdue : The serial port was removed\n"
           "Lecture incomplète : 57 mesures reçues sur 130 annoncées.";
    QTest::newRow("stray bytes after 41")
        << QList<Fault>{{0x06, 4, Fault::Append, 0, QByteArray(140, 0)}} << 5 << 41
        << "Lecture incohérente : des octets inattendus sont arrivés de la sonde ; les mesures "
           "sont douteuses à partir de la ligne 42.";
    QTest::newRow("no parameter block") << QList<Fault>{fault('e', Fault::NoAnswer)} << 6 << -1
                                        << "Les paramètres de la sonde n'ont pas pu être lus";
}

void TestCli::downloadThatFallsShort() {
    QFETCH(QList<Fault>, faults);
    QFETCH(int, exit);
    QFETCH(int, lines);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    Bench bench;
    *bench.instrument = SimInstrument::plausible(QDateTime::currentDateTime(), 130);
    for (const Fault& f : faults)
        bench.port.faults(Com).add(f);
    const QString path = dir.filePath("campaign.txt");
    const Run run = bench.run({"download", "--port", Com, "--output", path});
    QCOMPARE(run.status, exit);
    // The added line feed checks that the message ends there, while other output such as progress
    // may come before or after it.
    QVERIFY2(run.err.contains(warning + "\n"), qPrintable(run.err));
    QFile file(path);
    // A shortened download is still saved; only the row with -1 expects no file.
    QCOMPARE(file.exists(), lines >= 0);
    if (lines < 0)
        return;
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Eleven header rows and the column header, then the lines received.
    QCOMPARE(int(file.readAll().count("\r\n")), 12 + lines);
    QVERIFY(run.out.startsWith(QString::number(lines) + " mesures enregistrées"));
    // Once the result file is written, the recovery copy must be gone, even when the download was
    // incomplete.
    QVERIFY(!QFile::exists(bench.recoveryPath()));
}

void TestCli::downloadSaysErasedSlotsAndRecordsPastTheCount_data() {
    QTest::addColumn<QList<int>>("erased"); // slots from 0
    QTest::addColumn<int>("announced");     // -1: the number of slots
    QTest::addColumn<int>("exit");
    QTest::addColumn<int>("lines");
    QTest::addColumn<QString>("warning");
    // Erased slots are left out and counted, which is no error: 130 slots less 3 gives 127 lines
    // and status 0.
    QTest::newRow("erased slots") << QList<int>{4, 9, 70} << -1 << 0 << 127
                                  << "Emplacements effacés de la mémoire, sans mesure : 3";
    QTest::newRow("past the count")
        << QList<int>{} << 100 << 5 << 130
        << "Lecture incohérente : la sonde a envoyé 30 mesures de plus que les 100 annoncées ; "
           "elles sont gardées, douteuses à partir de la ligne 101.";
}

void TestCli::downloadSaysErasedSlotsAndRecordsPastTheCount() {
    QFETCH(QList<int>, erased);
    QFETCH(int, announced);
    QFETCH(int, exit);
    QFETCH(int, lines);
    QFETCH(QString, warning);
    QTemporaryDir dir;
    Bench bench;
    *bench.instrument = SimInstrument::plausible(QDateTime::currentDateTime(), 130);
    // Overwrites the slot's 8 bytes with 0xFF, so slot 4 covers bytes 32 to 39, then cuts the
    // memory back into the 130 records setRecords takes. The memory is read afresh on each pass so
    // that slots erased earlier stay erased.
    for (const int slot : erased) {
        QByteArray memory = bench.instrument->memory();
        memory.replace(slot * 8, 8, QByteArray(8, char(0xFF)));
        QList<QByteArray> records;
        for (int i = 0; i < 130; ++i)
            records << memory.mid(i * 8, 8);
        bench.instrument->setRecords(records);
    }
    if (announced >= 0)
        bench.instrument->setAnnouncedCount(quint16(announced));
    const QString path = dir.filePath("campaign.txt");
    const Run run = bench.run({"download", "--port", Com, "--output", path});
    QCOMPARE(run.status, exit);
    QVERIFY2(run.err.contains(warning + "\n"), qPrintable(run.err));
    QVERIFY(run.out.startsWith(QString::number(lines) + " mesures enregistrées"));
}

void TestCli::downloadDestinationCheckedBeforeTheInstrument() {
    QTemporaryDir dir;
    Bench bench;
    // Two destinations that cannot be written: a file in a folder that does not exist, and a path
    // that is itself a folder.
    for (const QString& output : {dir.filePath("missing/campaign.txt"), dir.path()}) {
        const Run run = bench.run({"download", "--output", output});
        QCOMPARE(run.status, 7);
        QVERIFY(run.err.startsWith("Impossible d'écrire " + output + " : "));
    }
    // Checked after both runs on the one bench: a bad destination must be refused before a single
    // command goes out, not after a long download.
    QCOMPARE(bench.commandsSent(), QStringList());
}

// The disk is already full, but that shows only when the result is written, after the measurements
// have arrived. The command must then leave no partial file at the destination and name the
// recovery copy, which has to hold all 336 lines.
void TestCli::downloadThatCannotBeSavedKeepsItsCopy() {
    SmallTmpfs disk(64);
    if (!disk.mounted())
        QSKIP("mounting a small file system needs root");
    disk.fill(0);
    Bench bench;
    const QString path = disk.filePath("campaign.txt");
    const Run run = bench.run({"download", "--port", Com, "--output", path});
    QCOMPARE(run.status, 7);
    QVERIFY2(run.err.contains("Impossible d'écrire " + path + " : No space left on device\n"),
             qPrintable(run.err));
    QVERIFY(run.err.contains("Les mesures reçues restent dans "));
    QVERIFY(!QFile::exists(path));
    const auto kept = RecoveryFile(bench.recoveryPath()).read();
    QVERIFY(kept);
    QCOMPARE(kept->lines.size(), 336);
}

// An instrument that does not answer 'L' and one with no records end alike: status 1 and no file,
// rather than a file holding only a header.
void TestCli::downloadWritesNothingWithoutMeasurements_data() {
    QTest::addColumn<bool>("empty");
    QTest::newRow("no answer to L") << false;
    QTest::newRow("empty memory") << true;
}

void TestCli::downloadWritesNothingWithoutMeasurements() {
    QFETCH(bool, empty);
    QTemporaryDir dir;
    Bench bench;
    if (empty)
        bench.instrument->setRecords({});
    else
        bench.port.faults(Com).add(fault('L', Fault::NoAnswer));
    const QString path = dir.filePath("campaign.txt");
    QCOMPARE(bench.run({"download", "--output", path}).status, 1);
    QVERIFY(!QFile::exists(path));
}
