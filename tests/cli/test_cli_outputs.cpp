/*
 * Runs the commands that write reports, spreadsheets and downloads, then checks the exit status,
 * both output streams and the files left on disk. Most tests use a Bench, which runs a command
 * in-process and shares one archive between its runs, so the campaign numbers used depend on the
 * downloads and imports made earlier in the same test. The test on the program's own files
 * launches the built tool instead, with its data and settings folders moved into a temporary
 * folder and a pseudo-terminal standing in for the instrument. The refusal tests check the message
 * and also that nothing was created, replaced or sent. Tests with a _data companion run once for
 * each row it declares.
 */
#include "test_cli.h"

using namespace nivalis;
using namespace nivalis::test;

namespace {

// The rows of a sheet's XML, each as written.
QStringList sheetRows(const QString& sheet) {
    // The lazy .*? ends each match at the first closing tag; a greedy one would take the first row
    // to the last as a single match. The dot does not match a line break, so a row has to stand on
    // one line.
    static const QRegularExpression row(QStringLiteral("<row [^>]*>.*?</row>"));
    QStringList rows;
    for (auto match = row.globalMatch(sheet); match.hasNext();)
        rows << match.next().captured();
    return rows;
}

#ifdef Q_OS_UNIX
// A serial port that answers nothing and counts the bytes the program sends it: the master side
// of a pseudo-terminal, reached through a link as a serial adapter is.
class CountingPort {
public:
    // Any step that fails leaves linked_ false and the descriptors opened so far to the
    // destructor, so a caller has to check ready() before using the port.
    explicit CountingPort(const QString& link) {
        // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
        master_ = posix_openpt(O_RDWR | O_NOCTTY);
        // The slave side can be opened only once access is granted and the lock released, so these
        // calls come before ptsname and open.
        if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
            return;
        const QString slave = QString::fromLocal8Bit(ptsname(master_));
        // Kept open, so that the program's closing the port is no hang-up that drops its bytes.
        slave_ = ::open(QFile::encodeName(slave).constData(), O_RDWR | O_NOCTTY);
        // Without O_NONBLOCK, received() would wait for more bytes once the pending ones are read,
        // and a test expecting none would hang.
        fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
        // Linking comes last, so linked_ is true only when the whole chain has worked. The link is
        // not removed by the destructor: it goes with the temporary folder that holds it.
        linked_ = slave_ >= 0 && QFile::link(slave, link);
    }
    ~CountingPort() {
        if (slave_ >= 0)
            ::close(slave_);
        if (master_ >= 0)
            ::close(master_);
    }
    bool ready() const { return linked_; }
    // The bytes sent since the last call.
    qsizetype received() {
        // Drains what is waiting: 300 bytes may come as 256 and then 44. With nothing left, the
        // non-blocking read returns -1 and the loop ends. Since the bytes are consumed, each call
        // counts afresh.
        qsizetype total = 0;
        char buffer[256];
        for (ssize_t n; (n = ::read(master_, buffer, sizeof buffer)) > 0;)
            total += n;
        return total;
    }

private:
    int master_ = -1;
    int slave_ = -1;
    bool linked_ = false;
};
#endif

} // namespace

// Reports and workbooks of several campaigns of the archive into one folder, one progress line
// each, the exit status the worst of them.
void TestCli::manyCampaignsAtOnce() {
    QTemporaryDir dir;
    Bench bench;
    // The download puts campaign 1 in the archive and the import below adds campaign 2. The
    // numbers given to report and export rest on this order.
    QCOMPARE(bench.run({"download", "--output", dir.filePath("campaign.txt")}).status, 0);
    // Only campaign 1 gets a site, so finding that site in campagne-1.pdf shows that the details
    // came from the archive and not from the command line.
    QCOMPARE(bench.run({"archive", "details", "1", "--site", "École Jean Jaurès"}).status, 0);
    QTemporaryDir other;
    QCOMPARE(bench.run({"archive", "import", savedCampaign(other)}).status, 0);

    const QString reports = dir.filePath("rapports");
    // Campaign 9 comes last and does not exist: the two before it must still be written, while the
    // status of the whole run is that of the failure.
    const Run run = bench.run({"report", "--archive", "1", "2", "9", "--output-dir", reports,
                               "--no-annex", "--occupancy", "dim. 08:00-10:00"});
    QCOMPARE(run.status, int(InstrumentFailed)); // campaign 9 is not in the archive
    // The campaign that fails has its progress line too and counts in the total, hence 2 written
    // out of 3.
    for (const char* line : {"Campagne 1 (1/3)\n", "Campagne 2 (2/3)\n", "Campagne 9 (3/3)\n",
                             "2 rapport(s) sur 3 écrit(s) dans "})
        QVERIFY2(run.out.contains(QString::fromUtf8(line)), qPrintable(run.out));
    QVERIFY(run.err.contains(QStringLiteral("Aucune campagne n° 9 dans l'archive")));
    QVERIFY(!QFile::exists(reports + "/campagne-9.pdf"));
    // Each named by the archive's details, with the options given to all.
    QVERIFY(pdfWords(reports + "/campagne-1.pdf").contains(QStringLiteral("ÉcoleJeanJaurès")));
    // The text is searched without its spaces, so "Heures d'occupation" becomes one word. The
    // section comes from --occupancy, given once for all the campaigns.
    QVERIFY(pdfWords(reports + "/campagne-2.pdf").contains(QStringLiteral("Heuresd'occupation")));

    const QString sheets = dir.filePath("classeurs");
    // Here --archive is repeated for each campaign, where report took several numbers after a
    // single one.
    const Run exported = bench.run(
        {"export", "--archive", "1", "--archive", "2", "--format", "xlsx", "--output-dir", sheets});
    QCOMPARE(exported.status, 0);
    QVERIFY2(exported.out.contains(QStringLiteral("2 classeur(s) sur 2 écrit(s) dans ")),
             qPrintable(exported.out));
    // A workbook is a ZIP archive, and xl/workbook.xml is the part that lists its sheets by name.
    QVERIFY(unzipped(sheets + "/campagne-2.xlsx", "xl/workbook.xml").contains("Statistiques"));
    QVERIFY(QFile::exists(sheets + "/campagne-1.xlsx"));

    // Refused before anything is written.
    const QString none = dir.filePath("rien");
    // One argument that is no campaign number refuses the whole command, even though campaign 1
    // could have been written.
    QCOMPARE(bench.run({"report", "--archive", "1", "x", "--output-dir", none}).status,
             int(BadUsage));
    // --output names one file and --output-dir a folder, so the two together are refused.
    QCOMPARE(
        bench.run({"report", "--archive", "1", "--output-dir", none, "--output", "a.pdf"}).status,
        int(BadUsage));
    QCOMPARE(
        bench.run({"export", "--archive", "1", "--format", "ods", "--output-dir", none}).status,
        int(BadUsage));
    // The folder itself must be absent, not just empty: the arguments are checked before it is
    // made.
    QVERIFY(!QFileInfo::exists(none));
}

// --output-dir, the same rule for every command: a missing folder is made, one that takes no file
// is refused (7) before anything is done, a campaign given twice is refused, a file already there
// is said replaced (report, export) or kept with the new one beside it (download); a single
// output that cannot be written is 7 as well.
void TestCli::oneRuleForEveryOutputFolder() {
    QTemporaryDir dir;
    Bench bench;
    QCOMPARE(bench.run({"download", "--output", dir.filePath("campaign.txt")}).status, 0);
    const QString input = dir.filePath("campaign.txt");
    // The parent "made" does not exist either, so the first command has to create two levels.
    const QString reports = dir.filePath("made/reports");
    const QString sheets = dir.filePath("made/sheets");
    const QString downloads = dir.filePath("made/downloads");
    const QList<QStringList> commands{
        {"report", "--archive", "1", "--output-dir", reports},
        {"export", "--archive", "1", "--format", "csv", "--output-dir", sheets},
        {"download", "--all", "--output-dir", downloads}};
    // The folder is the last argument of each command, which is how the loop finds where to count
    // the files.
    for (const QStringList& arguments : commands) {
        const Run run = bench.run(arguments);
        QVERIFY2(run.status == 0, qPrintable(arguments.join(u' ') + ": " + run.err));
        QCOMPARE(QDir(arguments.last()).entryList(QDir::Files).size(), 1);
    }
    // A second time: said replaced, or kept with the new one beside it.
    const Run replaced = bench.run(commands.at(0));
    QVERIFY2(replaced.out.contains(reports + "/campagne-1.pdf remplace le fichier de ce nom qui "
                                             "s'y trouvait."),
             qPrintable(replaced.out));
    // The closing line must speak of CSV files here and not of workbooks, the word used for xlsx.
    const Run csv = bench.run(commands.at(1));
    QVERIFY2(csv.out.contains("1 fichier(s) CSV sur 1 écrit(s) dans ") &&
                 !csv.out.contains("classeur"),
             qPrintable(csv.out));
    QCOMPARE(bench.run(commands.at(2)).status, 0);
    // The first download is kept, so the second makes 1 + 1 = 2 files. A report or an export run
    // again replaces its file instead.
    QCOMPARE(QDir(downloads).entryList(QDir::Files).size(), 2);

    const QString twice = dir.filePath("twice");
    // Both reports would be named campagne-1.pdf, and the second would overwrite the first.
    const Run given = bench.run({"report", "--archive", "1", "1", "--output-dir", twice});
    QCOMPARE(given.status, int(BadUsage));
    QVERIFY2(given.err.startsWith("La campagne 1 est donnée deux fois."), qPrintable(given.err));
    QVERIFY(!QFileInfo::exists(twice));

    // A folder that takes no file: a file system mounted read-only, which refuses root too.
    SmallTmpfs disk(64);
    // The skip ends the test here: the checks above have run by then, those below need the mount.
    if (!disk.mounted())
        QSKIP("mounting a file system needs root");
    // The folder part of any path inside the mount is the mount point itself.
    const QString readOnly = QFileInfo(disk.filePath("x")).absolutePath();
    QCOMPARE(QProcess::execute("mount", {"-o", "remount,ro", readOnly}), 0);
    // Covers an existing folder, one still to be made, single outputs, and a folder that is
    // missing. Keep the output path last in each row: the loop looks for it in the error message.
    const QList<QStringList> refused{
        {"report", "--archive", "1", "--output-dir", readOnly},
        {"export", "--archive", "1", "--format", "xlsx", "--output-dir", readOnly},
        {"report", "--archive", "1", "--output-dir", readOnly + "/new"},
        {"download", "--all", "--output-dir", readOnly},
        {"report", input, "--output", readOnly + "/r.pdf"},
        {"report", "--archive", "1", "--output", readOnly + "/r.pdf"},
        {"export", input, "--format", "csv", "--output", readOnly + "/r.csv"},
        {"report", input, "--output", dir.filePath("missing/r.pdf")},
    };
    // Counted before the refused runs and compared after them, this shows that the download was
    // refused before any command went to the instrument.
    const qsizetype sent = bench.commandsSent().size();
    for (const QStringList& arguments : refused) {
        const Run run = bench.run(arguments);
        QVERIFY2(run.status == FileNotWritten,
                 qPrintable(arguments.join(u' ') + ": " + QString::number(run.status) + run.err));
        QVERIFY2(run.err.contains(arguments.last()), qPrintable(run.err));
    }
    QCOMPARE(bench.commandsSent().size(), sent);
    // Folders are listed too, so a "new" folder made and then left behind would show.
    QCOMPARE(QDir(readOnly).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             QStringList());
}

// Each row gives the arguments, whether the saved campaign is damaged, the exit status and a piece
// of the message expected. In this table status 1 goes with a file that is missing or damaged, and
// 2 with the other refusals. OUT stands for a report path that must never come into being.
void TestCli::statsAndReportRefuse_data() {
    QTest::addColumn<QStringList>("arguments"); // FILE stands for a saved campaign
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("says");
    QTest::newRow("no file named") << QStringList{"stats"} << false << 2 << "fichier résultat";
    QTest::newRow("two files") << QStringList{"stats", "FILE", "FILE"} << false << 2 << "inattendu";
    QTest::newRow("missing file") << QStringList{"stats", "nowhere.txt"} << false << 1
                                  << "nowhere.txt";
    QTest::newRow("damaged file") << QStringList{"stats", "FILE"} << true << 1 << "Ligne 14 :";
    QTest::newRow("bad reference")
        << QStringList{"stats", "FILE", "--reference", "beaucoup"} << false << 2 << "beaucoup";
    QTest::newRow("report without output")
        << QStringList{"report", "FILE"} << false << 2 << "--output";
    QTest::newRow("infinite reference")
        << QStringList{"stats", "FILE", "--reference", "inf"} << false << 2 << "inf";
    // 1e300 is a finite number, so this row needs an upper limit on the value and not only a test
    // for infinity.
    QTest::newRow("reference beyond any home")
        << QStringList{"stats", "FILE", "--reference", "1e300"} << false << 2 << "1e300";
    QTest::newRow("negative hours left out")
        << QStringList{"stats", "FILE", "--skip-hours", "-1"} << false << 2 << "-1";
    QTest::newRow("hours left out not a number")
        << QStringList{"report", "FILE", "--skip-hours", "deux", "--output", "OUT"} << false << 2
        << "deux";
    // The boundary case: the campaign lasts 4 h, so leaving out 4 h keeps 0 periods. It is also
    // the row with --json, which sends the test through its check of the JSON error.
    QTest::newRow("every period left out")
        << QStringList{"stats", "FILE", "--skip-hours", "4", "--json"} << false << 2
        << "Aucune période ne reste après les 4 premières heures écartées : la campagne dure 4 h";
    // Goes past the boundary: 5 h left out of 4 h must give the same refusal.
    QTest::newRow("report of every period left out")
        << QStringList{"report", "FILE", "--skip-hours", "5", "--output", "OUT"} << false << 2
        << "Aucune période ne reste";
    QTest::newRow("negative calibration uncertainty")
        << QStringList{"stats", "FILE", "--calibration-uncertainty", "-3"} << false << 2 << "-3";
    QTest::newRow("calibration uncertainty not a number")
        << QStringList{"export",
                       "FILE",
                       "--format",
                       "csv",
                       "--output",
                       "OUT",
                       "--calibration-uncertainty",
                       "dix"}
        << false << 2 << "dix";
    // The options are all valid here, so only reading the file can stop the command, and it must
    // do so before report.pdf is created.
    QTest::newRow("report of a damaged file")
        << QStringList{"report", "FILE", "--output", "OUT"} << true << 1 << "Ligne 14 :";
}

// Swaps the placeholders for real paths, runs the command on a Bench of its own, then checks the
// status, both streams and the absence of the report.
void TestCli::statsAndReportRefuse() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, damaged);
    QFETCH(int, exit);
    QFETCH(QString, says);
    QTemporaryDir dir;
    // The damage is a row that stops after its time, "10:00", placed after a complete one.
    const QString path =
        damaged ? savedCampaign(dir, {"09:00 15/06/2014\t3,6\t6\t300\t0\t0\t10", "10:00"})
                : savedCampaign(dir);
    // The replacement works on any part of an argument, so a new row must not use FILE or OUT
    // inside another word. In the row "two files" both become the same path.
    arguments.replaceInStrings(QStringLiteral("FILE"), path);
    arguments.replaceInStrings(QStringLiteral("OUT"), dir.filePath("report.pdf"));
    Bench bench;
    const Run run = bench.run(arguments);
    QCOMPARE(run.status, exit);
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    // With --json, a refusal is said on standard output too, as one JSON error object.
    if (arguments.contains(QStringLiteral("--json"))) {
        // Text that is not a single JSON document parses to an empty object, whose empty "error"
        // does not contain the message, so stray output around the object fails the test as well.
        const QJsonObject error = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QVERIFY2(error.value("error").toString().contains(says), qPrintable(run.out));
        QCOMPARE(error.value("exit_status").toInt(), exit);
    } else {
        // Without --json the refusal goes to standard error alone, so a script reading standard
        // output gets nothing to mistake for a result.
        QVERIFY(run.out.isEmpty());
    }
    QVERIFY(!QFile::exists(dir.filePath("report.pdf")));
}

void TestCli::reportWritesThePdf() {
    QTemporaryDir dir;
    const QString output = dir.filePath("report.pdf");
    Bench bench;
    const Run run = bench.run({"report", savedCampaign(dir), "--output", output});
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.contains(output));
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A PDF file begins with this signature, so an empty or foreign file does not pass.
    QVERIFY(file.readAll().startsWith("%PDF-"));
}

// Reads the text back out of the PDF with pdftotext, to show that each detail given on the command
// line reaches the pages.
void TestCli::reportCarriesTheDetailsGiven() {
    QTemporaryDir dir;
    const QString output = dir.filePath("report.pdf");
    Bench bench;
    // No option carries the laboratory's name in this command: it comes from the bench and has to
    // be set before the run.
    bench.laboratoryName = "Laboratoire Radon Alpes";
    const QStringList details{"--client",     "Mairie de Vif",     "--site",  "École Jean Jaurès",
                              "--address",    "3 place du Marché", "--room",  "Sous-sol",
                              "--technician", "Claire Martin",     "--notes", "Fenêtres fermées"};
    const Run run = bench.run(QStringList{"report", savedCampaign(dir), "--output", output,
                                          "--skip-hours", "2", "--no-annex"} +
                              details);
    QCOMPARE(run.status, 0);
    // A missing pdftotext fails the test rather than skipping it, so the check cannot drop out
    // unnoticed.
    const QString tool = QStandardPaths::findExecutable("pdftotext");
    QVERIFY2(!tool.isEmpty(), "pdftotext is missing: scripts/deps.sh installs poppler-utils");
    QProcess process;
    // The final "-" sends the text to standard output, and UTF-8 keeps the accents the expected
    // words contain.
    process.start(tool, {"-enc", "UTF-8", output, "-"});
    QVERIFY(process.waitForFinished(30000));
    // Line breaks and runs of spaces become one space, so a phrase cut by the layout is still
    // found.
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    // The campaign lasts 4 h and 2 are left out, hence both the "2 h" line and the remark on a
    // measurement under 48 hours. "page 3 / 3" fixes the number of pages, so a change of layout
    // can fail here.
    for (const QString& expected :
         QStringList{"Laboratoire Radon Alpes", "Mairie de Vif", "École Jean Jaurès",
                     "3 place du Marché", "Sous-sol", "Claire Martin", "Fenêtres fermées",
                     "Premières heures écartées 2 h", "inférieure à 48 heures",
                     // the validity section before the result sends the chart to page 2
                     "Validité de la mesure", "page 3 / 3"})
        // pdftotext reads the space between a figure and its unit ("2 h") or not, as the
        // glyphs fall: the words are compared without their spaces.
        QVERIFY2(QString(text).remove(u' ').contains(QString(expected).remove(u' ')),
                 qPrintable(expected));
    // The effect of --no-annex, given in the run above.
    QVERIFY(!text.contains("Annexe"));
}

void TestCli::exportWritesTheSpreadsheet() {
    QTemporaryDir dir;
    const QString input = savedCampaign(dir);
    Bench bench;
    const QString csv = dir.filePath("mesures.csv");
    const Run run = bench.run({"export", input, "--format", "csv", "--output", csv});
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.contains(csv));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The line ends on both sides make this a match on one whole row. The decimals take a point
    // since the comma separates the fields: "3,6" would split into two.
    QVERIFY(file.readAll().contains("\r\n2014-06-15 10:00,3.6,8,400,1,0,12\r\n"));
    const QString xlsx = dir.filePath("mesures.xlsx");
    QCOMPARE(bench.run({"export", input, "--format", "xlsx", "--output", xlsx}).status, 0);
    QFile workbook(xlsx);
    QVERIFY(workbook.open(QIODevice::ReadOnly));
    // An xlsx file is a ZIP archive, which begins with these two letters.
    QCOMPARE(workbook.read(2), QByteArray("PK"));

    const QString ods = dir.filePath("mesures.ods");
    const Run refused = bench.run({"export", input, "--format", "ods", "--output", ods});
    QCOMPARE(refused.status, 2);
    QVERIFY(refused.err.contains("--format"));
    // Writing over the input would destroy the measurements being read, so the same path for both
    // is refused.
    QCOMPARE(bench.run({"export", input, "--output", input, "--format", "csv"}).status, 2);
    QVERIFY(!QFile::exists(ods));
}

// Without --format the output's extension says the format; an extension that says another one
// than --format is refused, and nothing is written.
void TestCli::exportTakesItsFormatFromTheExtension() {
    QTemporaryDir dir;
    const QString input = savedCampaign(dir);
    Bench bench;
    QCOMPARE(bench.run({"export", input, "--output", dir.filePath("m.xlsx")}).status, 0);
    QVERIFY(unzipped(dir.filePath("m.xlsx"), "xl/workbook.xml").contains("Statistiques"));
    // The extension counts whatever its case.
    QCOMPARE(bench.run({"export", input, "--output", dir.filePath("m.CSV")}).status, 0);
    const QByteArray csv = contentOf(dir.filePath("m.CSV"));
    // Refusing the ZIP signature shows that a workbook was not written under a CSV name, and the
    // line count that the file has rows.
    QVERIFY2(!csv.startsWith("PK") && csv.count('\n') >= 5, csv.constData());
    // Two contradictions between option and extension, then an extension that names no format with
    // no option to settle it. The output path stays last, since the loop checks that it was not
    // created.
    for (const QStringList& arguments :
         {QStringList{"--format", "csv", "--output", dir.filePath("c.xlsx")},
          QStringList{"--format", "xlsx", "--output", dir.filePath("c.csv")},
          QStringList{"--output", dir.filePath("c.txt")}}) {
        const Run run = bench.run(QStringList{"export", input} + arguments);
        QCOMPARE(run.status, int(BadUsage));
        QVERIFY(!QFileInfo::exists(arguments.last()));
    }
}

// The real tool: every command that writes a file or a folder, given one of the program's own
// files (itself, through a link, or spelt with ".."), refuses it with its own status before
// anything else, names it and says what it is; every own file stays as it was, and the
// instrument is sent nothing.
void TestCli::noWriterReplacesTheProgramsOwnFiles() {
#ifndef Q_OS_UNIX
    QSKIP("a pseudo-terminal counts what is sent to the instrument");
#else
    QTemporaryDir dir;
    const QString data = dir.filePath("data/NivalisP2012");
    const QString config = dir.filePath("config/NivalisP2012");
    // The XDG variables move the tool's data and settings folders into the temporary folder, so
    // the test neither reads nor harms those of the user who runs it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    const auto tool = [&](const QStringList& arguments, const QProcessEnvironment& inside) {
        QProcess process;
        process.setProcessEnvironment(inside);
        // The tool starts in the folder where NivalisP2012.ini is written below.
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(NIVALIS_TOOL), arguments);
        process.waitForFinished(120000);
        // A crash is given as -1, so it cannot pass for one of the tool's own refusals.
        return Run{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                   QString::fromUtf8(process.readAllStandardOutput()),
                   QString::fromUtf8(process.readAllStandardError())};
    };
    // Makes the missing parent folders first and reports failure if the bytes are not all
    // accepted.
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    // Two campaigns of one site in the archive, the settings files, a tool's copy and its lock,
    // a download waiting.
    QTemporaryDir first;
    QTemporaryDir second;
    const QString input = savedCampaign(first);
    QCOMPARE(
        tool({"archive", "import", input, savedCampaign(second, {}, "18")}, environment).status, 0);
    // Both campaigns get the same site, which the survey commands below ask for by name.
    for (const char* id : {"1", "2"})
        QCOMPARE(tool({"archive", "details", id, "--site", "Cave"}, environment).status, 0);
    QVERIFY(write(dir.filePath("NivalisP2012.ini"), "[CONFIG]\nLanguage=1036\n"));
    QVERIFY(write(config + "/preferences.ini", "[Display]\nUnit=Bq/m3\n"));
    QVERIFY(write(data + "/nivalis-download.txt", "copy of a download\r\n"));
    QVERIFY(write(data + "/nivalis-download.txt.lock", "4242\nnivalis\n"));
    QVERIFY(write(data + "/archive-pending/waiting.txt", "a download waiting\n"));

    struct Own {
        const char* what;
        QString path;
        QString named; // the own file the refusal names
    };
    const QString archive = data + "/archive.sqlite";
    const QString copy = data + "/nivalis-download.txt";
    const QString pending = data + "/archive-pending";
    // The journal, the second recovery copy and new.txt are not written by this test: they must be
    // refused for their place or name, not because a file is there. For these the message names
    // the file or folder they belong to, so "-journal", the suffix SQLite gives its rollback
    // journal, is answered with the archive.
    const QList<Own> owns{
        {"archive", archive, archive},
        {"journal", archive + "-journal", archive},
        {"recovery copy", data + "/nivalis-download-2.txt", copy},
        {"lock", copy + ".lock", copy},
        {"pending folder", pending, pending},
        {"new file in the pending folder", pending + "/new.txt", pending},
        {"settings file", dir.filePath("NivalisP2012.ini"), dir.filePath("NivalisP2012.ini")},
        {"preferences", config + "/preferences.ini", config + "/preferences.ini"},
    };
    const QString port = dir.filePath("ttyNivalis");
    CountingPort instrument(port);
    QVERIFY(instrument.ready());
    // Each command is complete but for OUT, so the destination is the reason left for refusing it.
    // A new command that writes files belongs in this list.
    const QList<std::pair<const char*, QStringList>> writers{
        {"download", {"download", "--port", port, "--output", "OUT"}},
        {"download --all", {"download", "--all", "--output-dir", "OUT"}},
        {"report", {"report", input, "--output", "OUT"}},
        {"report --archive", {"report", "--archive", "1", "--output", "OUT"}},
        {"report --output-dir", {"report", "--archive", "1", "2", "--output-dir", "OUT"}},
        {"export", {"export", input, "--format", "csv", "--output", "OUT"}},
        {"export --archive", {"export", "--archive", "1", "--format", "xlsx", "--output", "OUT"}},
        {"export --output-dir",
         {"export", "--archive", "1", "--format", "csv", "--output-dir", "OUT"}},
        {"compare", {"compare", "1", "2", "--output", "OUT"}},
        {"survey", {"survey", "--site", "Cave", "--output", "OUT"}},
        {"survey xlsx", {"survey", "--site", "Cave", "--format", "xlsx", "--output", "OUT"}},
        {"archive export", {"archive", "export", "1", "--output", "OUT"}},
    };
    // The folders and the file whose contents are compared around each run.
    const QStringList kept{dir.filePath("data"), dir.filePath("config"),
                           dir.filePath("NivalisP2012.ini")};
    QVERIFY(QDir(dir.path()).mkdir("links"));
    for (const Own& own : owns) {
        const QFileInfo target(own.path);
        // The links share one folder and take the names of their targets, so two entries of owns
        // with the same file name would collide.
        const QString link = dir.filePath("links/" + QFileInfo(own.path).fileName());
        QVERIFY(QFile::link(own.path, link));
        // Goes up one folder and back down, as in NivalisP2012/../NivalisP2012/archive.sqlite: the
        // same file, but a different string, which a plain comparison of paths would let through.
        const QString dotted = target.absolutePath() + "/../" + target.absoluteDir().dirName() +
                               u'/' + target.fileName();
        // Taken after the link is made, so that the link is part of the state to be kept.
        const QMap<QString, QByteArray> before =
            filesUnder(kept + QStringList{dir.filePath("links")});
        // 8 own files, 3 spellings and 12 commands make 288 runs of the tool, hence the row text
        // that tells which one failed.
        for (const QString& spelling : {own.path, link, dotted}) {
            for (const auto& [writer, arguments] : writers) {
                const QString row =
                    QStringLiteral("%1 to the %2 as %3").arg(writer, own.what, spelling);
                // The list is copied because replaceInStrings changes it in place, and the next
                // spelling needs OUT again.
                const Run run =
                    tool(QStringList(arguments).replaceInStrings("OUT", spelling), environment);
                QVERIFY2(run.status == OwnFileRefused,
                         qPrintable(row + ": " + QString::number(run.status) + " " + run.err));
                // The message repeats the path as it was typed and also names the own file it
                // leads to.
                QVERIFY2(run.err.contains("Impossible d'écrire " + spelling + " : c'est ") &&
                             run.err.contains(own.named),
                         qPrintable(row + ": " + run.err));
                QVERIFY2(filesUnder(kept + QStringList{dir.filePath("links")}) == before,
                         qPrintable(row));
                // Each call empties the port, so bytes found here belong to this run.
                QVERIFY2(instrument.received() == 0, qPrintable(row));
            }
        }
    }
    // What counts the bytes sees those of a download to an ordinary file (with a data folder of
    // its own, where no copy was left).
    QTemporaryDir elsewhere;
    QProcessEnvironment ordinary = environment;
    ordinary.insert("XDG_DATA_HOME", elsewhere.path());
    // The port answers nothing, so this download cannot succeed; what matters is that it tries.
    QVERIFY(tool({"download", "--port", port, "--output", elsewhere.filePath("a.txt")}, ordinary)
                .status != Done);
    // Without this check, the zeros above would prove nothing if the port never saw any byte at
    // all.
    QVERIFY(instrument.received() > 0);
#endif
}

// FILE stands for the saved campaign itself; the other outputs are names the test creates in its
// folder, each as the kind of entry it says.
void TestCli::reportLeavesAloneWhatItMustNotReplace_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("says");
    QTest::newRow("the result file read") << "FILE"
                                          << "fichier résultat";
    QTest::newRow("a link to it") << "link"
                                  << "fichier résultat";
    QTest::newRow("a folder") << "folder"
                              << "fichier ordinaire";
#ifdef Q_OS_UNIX
    // Stands for a device such as /dev/null, which a faulty run as root would replace.
    QTest::newRow("a named pipe") << "pipe"
                                  << "fichier ordinaire";
#endif
}

// Points report and export at an output that must survive, and checks that the measurements are
// unchanged after each refusal.
void TestCli::reportLeavesAloneWhatItMustNotReplace() {
    QFETCH(QString, output);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString input = savedCampaign(dir);
    QFile file(input);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    const QString path = output == "FILE" ? input : dir.filePath(output);
    if (output == "link")
        QVERIFY(QFile::link(input, path));
    if (output == "folder")
        QVERIFY(QDir(dir.path()).mkdir(output));
#ifdef Q_OS_UNIX
    // Opening a pipe to write blocks until something reads it, so a command that opened its output
    // before looking at its type would hang here.
    if (output == "pipe")
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    const QFileInfo before(path);

    // Each refusal names the command refused.
    const QList<std::pair<QStringList, QString>> commands{
        {{"report", input, "--output", path}, "Le rapport ne peut pas remplacer "},
        {{"export", input, "--format", "csv", "--output", path},
         "L'export ne peut pas remplacer "}};
    for (const auto& [arguments, refusal] : commands) {
        Bench bench;
        const Run run = bench.run(arguments);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith(refusal + path) && run.err.contains(says), qPrintable(run.err));
        // Read through the input's own name, so a write that went through the link would show as
        // well.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), saved);
        file.close();
        const QFileInfo after(path);
        QCOMPARE(after.isSymLink(), before.isSymLink());
        QCOMPARE(after.isFile(), before.isFile());
        QCOMPARE(after.isDir(), before.isDir());
    }
}

// An archived campaign exported as its result file would be, with the details the archive has.
void TestCli::exportOfAnArchivedCampaign() {
    QTemporaryDir dir;
    Bench bench;
    const QString saved = dir.filePath("campaign.txt");
    // One download gives the same campaign twice, as a file and as number 1 of the archive, which
    // is what makes the two exports comparable.
    QCOMPARE(bench.run({"download", "--output", saved}).status, 0);
    const QStringList details{"École Jean Jaurès", "3 place du Marché", "Sous-sol",
                              "Mairie de Vif",     "Claire Martin",     "Fenêtres fermées"};
    QCOMPARE(bench
                 .run({"archive", "details", "1", "--site", details.at(0), "--address",
                       details.at(1), "--room", details.at(2), "--client", details.at(3),
                       "--technician", details.at(4), "--notes", details.at(5)})
                 .status,
             0);
    // Two words in source mean "--archive 1" and one means a file, which keeps the outputs apart
    // as archive.csv and file.csv. A failed export gives an empty path, which the callers test.
    auto exported = [&](const QString& format, const QStringList& source) {
        const QString path = dir.filePath((source.size() == 2 ? "archive." : "file.") + format);
        const Run run =
            bench.run(QStringList{"export"} + source +
                      QStringList{"--format", format, "--output", path, "--skip-hours", "2"});
        return run.status == 0 && run.out.contains(path) ? path : QString();
    };
    const QString csv = exported("csv", {"--archive", "1"});
    QVERIFY(!csv.isEmpty());
    // The archive's details do not appear in the CSV, so the two files must agree byte for byte.
    QCOMPARE(contentOf(csv), contentOf(exported("csv", {saved})));

    const QString xlsx = exported("xlsx", {"--archive", "1"});
    const QString fileXlsx = exported("xlsx", {saved});
    QVERIFY(!xlsx.isEmpty() && !fileXlsx.isEmpty());
    QCOMPARE(unzipped(xlsx, "xl/worksheets/sheet1.xml"),
             unzipped(fileXlsx, "xl/worksheets/sheet1.xml"));
    // The statistics as from the file, then one row per detail.
    const QStringList rows = sheetRows(unzipped(xlsx, "xl/worksheets/sheet2.xml"));
    const QStringList fileRows = sheetRows(unzipped(fileXlsx, "xl/worksheets/sheet2.xml"));
    // With no rows found, the comparison below would set one empty list against another and pass.
    QVERIFY(!fileRows.isEmpty());
    QCOMPARE(rows.mid(0, fileRows.size()), fileRows);
    // Six details were given, so the archive's sheet has exactly six more rows than the file's.
    QCOMPARE(rows.size(), fileRows.size() + details.size());
    // A workbook can keep its texts in this shared table, with only an index in the cells, so the
    // details are looked for here. The > and < around each make it match a whole entry.
    const QString strings = unzipped(xlsx, "xl/sharedStrings.xml");
    for (const QString& text : details + QStringList{"Site", "Client", "Technicien"})
        QVERIFY2(strings.contains(">" + text + "<"), qPrintable(text));

    // A campaign the archive does not hold, as the archive's commands say it.
    const QString none = dir.filePath("none.csv");
    const Run missing =
        bench.run({"export", "--archive", "9", "--format", "csv", "--output", none});
    QCOMPARE(missing.status, int(InstrumentFailed));
    // Compared whole, so one more line on standard error would fail the test.
    QCOMPARE(missing.err, QStringLiteral("Aucune campagne n° 9 dans l'archive\n"));
    QCOMPARE(bench.run({"export", "--archive", "x", "--format", "csv", "--output", none}).status,
             int(BadUsage));
    // A result file and --archive name two sources for one export, so the command is refused.
    QCOMPARE(
        bench.run({"export", saved, "--archive", "1", "--format", "csv", "--output", none}).status,
        int(BadUsage));
    QVERIFY(!QFile::exists(none));
}
