/*
 * Runs the built command-line tool as a child process and checks its exit status, its JSON and its
 * messages against figures worked out by hand or by a separate script. The runs of one test share
 * a temporary folder through XDG_DATA_HOME, so what one command archives or registers is there for
 * the next, and the order of the calls matters. Where the laboratory's own settings are tested,
 * the executable is first copied into that folder, next to an installation file the test controls.
 * One stretch instead runs commands inside the test process, through Bench.
 */
#include "test_cli.h"

using namespace nivalis;
using namespace nivalis::test;

// The real tool: the calibration's uncertainty entered in the instrument register is the one its
// statistics take, unless the command gives its own.
void TestCli::calibrationRegisterReachesTheStatistics() {
    QTemporaryDir dir;
    const QString file = savedCampaign(dir);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Keeps the tool's data in the temporary folder, away from the user's own. The runs below
    // share it, which is how a register entry made by one run reaches the statistics of another.
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    // Runs the tool once and returns its exit status with its standard output parsed as JSON.
    // Output that is not a JSON object parses to an empty object, so for commands that print plain
    // text just the status is of use.
    const auto tool = [&](const QStringList& arguments, const QByteArray& input = {}) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.start(QStringLiteral(NIVALIS_TOOL), arguments);
        process.write(input);
        // Ends standard input after what was written. A command that asks for a password then
        // reads the end of the input instead of waiting for a keyboard until the time runs out.
        process.closeWriteChannel();
        process.waitForFinished(20000);
        return std::pair{process.exitCode(),
                         QJsonDocument::fromJson(process.readAllStandardOutput()).object()};
    };
    QCOMPARE(tool({"archive", "import", file}).first, 0);
    // One campaign, one of each: no plural.
    {
        // A process of its own, because the helper above parses standard output as JSON and this
        // listing is text with tabs between its columns. The tabs around "1 campaign" make the
        // match cover the whole column, so "1 campaigns" would fail.
        QProcess list;
        list.setProcessEnvironment(environment);
        list.setWorkingDirectory(dir.path());
        list.start(QStringLiteral(NIVALIS_TOOL), {"archive", "instruments"});
        list.waitForFinished(20000);
        const QString said = QString::fromUtf8(list.readAllStandardOutput());
        QVERIFY2(said.contains("\t1 campaign\t"), qPrintable(said));
    }
    // The register overrides the laboratory's protected default: the maintenance password
    // (the shipped file's), on standard input.
    const QStringList entry{
        "archive", "instruments", "--instrument", "17", "--calibration-uncertainty", "12"};
    // Two refusals, first with nothing on standard input, then with a password one character
    // short. Both exit with 2.
    QCOMPARE(tool(entry).first, 2);
    QCOMPARE(tool(entry, "mirtol4\n").first, 2);
    // Neither refusal left an entry behind: the statistics still find no calibration uncertainty
    // at all.
    QCOMPARE(tool({"stats", file, "--json"}).second.value("calibration_uncertainty_source"),
             QStringLiteral("not_set"));
    // The same arguments as the two refused calls, so the password alone makes the difference.
    QCOMPARE(tool(entry, "mirtol42\n").first, 0);
    const QJsonObject fromRegister = tool({"stats", file, "--json"}).second;
    QCOMPARE(fromRegister.value("calibration_uncertainty_percent").toDouble(), 12.0);
    QCOMPARE(fromRegister.value("calibration_uncertainty_source").toString(),
             QStringLiteral("register"));
    // The option serves this run in place of the register's 12 %, which stays as entered.
    const QJsonObject given =
        tool({"stats", file, "--json", "--calibration-uncertainty", "3"}).second;
    QCOMPARE(given.value("calibration_uncertainty_percent").toDouble(), 3.0);
    // Both runs read the same counts, so the counting part of the uncertainty is equal and the
    // smaller calibration part, 3 % against 12 %, must give the smaller total. This shows that the
    // percentage enters the calculation and is not merely echoed.
    QVERIFY(given.value("uncertainty_bq_m3").toDouble() <
            fromRegister.value("uncertainty_bq_m3").toDouble());
}

// The real tool's listing sent to a file on a full disk: written as it is read, it is still an
// error, said, rather than a listing cut short and a success.
void TestCli::archiveListOnAFullDiskIsAnError() {
    SmallTmpfs disk(64);
    if (!disk.mounted())
        QSKIP("mounting a small file system needs root");
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The archive lives in the ordinary temporary folder and not on the small disk, so the import
    // has room and the listing is what meets the full disk.
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    const auto tool = [&](const QStringList& arguments, const QString& output = {}) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        // Sends the child's standard output straight to the file, so a failed write happens in the
        // tool itself and not in this test. Standard error stays on its pipe and can still be
        // read.
        if (!output.isEmpty())
            process.setStandardOutputFile(output);
        process.start(QStringLiteral(NIVALIS_TOOL), arguments);
        process.waitForFinished(20000);
        return std::pair{process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
    };
    QCOMPARE(tool({"archive", "import", savedCampaign(dir)}).first, 0);
    // Done after the import and before the first listing, so that both listings below find the
    // disk already full.
    disk.fill(0);
    // The text and the JSON forms are both held to the same status and message. With a single
    // campaign the listing is short, so a buffered write could fail as late as the final flush,
    // and that failure has to be reported too.
    for (const QStringList& arguments :
         {QStringList{"archive", "list"}, QStringList{"archive", "list", "--json"}}) {
        const auto [status, err] = tool(arguments, disk.filePath("listing"));
        QCOMPARE(status, 7);
        // The system's own text for ENOSPC: the message has to give the cause, not just say that
        // the listing failed.
        QVERIFY2(err.contains("No space left on device"), qPrintable(err));
    }
}

// The tool beside an installation file written by hand, as a laboratory edits it: a decimal
// comma and the user guide's schedule with commas (docs/reports.md) are applied; a value that
// cannot be read is said.
void TestCli::laboratorySettingsReadAsWritten() {
    QTemporaryDir dir;
    const QString file = savedCampaign(dir);
    const QString tool = dir.filePath("nivalis");
    // The tool is run from a copy so that the installation file beside it is the one this test
    // writes, and the build folder's file stays untouched. QFile::copy also copies the
    // permissions, so the copy can be executed.
    QVERIFY(QFile::copy(QStringLiteral(NIVALIS_TOOL), tool));
    QFile shipped(
        QFileInfo(QStringLiteral(NIVALIS_TOOL)).dir().filePath("NivalisP2012-install.ini"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray installation = shipped.readAll();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    // Writes the installation file afresh from the shipped text, with the given lines put directly
    // under the [Laboratory] heading, then runs the statistics. Since each call starts from the
    // shipped text, settings of an earlier call do not carry over.
    const auto stats = [&](const QByteArray& laboratory) {
        QFile written(dir.filePath("NivalisP2012-install.ini"));
        written.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // QByteArray::replace changes the array in place, so it works on a copy and the shipped
        // text stays intact for the next call.
        written.write(
            QByteArray(installation).replace("[Laboratory]\n", "[Laboratory]\n" + laboratory));
        // Closing flushes the file, which has to be complete on disk before the tool starts and
        // reads it.
        written.close();
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.start(tool, {"stats", file, "--json"});
        process.waitForFinished(20000);
        return std::tuple{process.exitCode(),
                          QJsonDocument::fromJson(process.readAllStandardOutput()).object(),
                          QString::fromUtf8(process.readAllStandardError())};
    };
    // Both values hold unquoted commas, which an INI reader such as QSettings takes as separators
    // of a list. They must come back whole: 10,5 as 10.5, and the schedule with its four days.
    const auto [status, read, said] =
        stats("CalibrationUncertainty=10,5\nOccupancy=Mon,Tue,Thu,Fri 08:00-18:00\n");
    QCOMPARE(status, 0);
    // Nothing on standard error means that both settings were understood, since an unreadable one
    // is reported there, as with "ten" below.
    QCOMPARE(said, QString());
    QCOMPARE(read.value("calibration_uncertainty_percent").toDouble(), 10.5);
    QCOMPARE(read.value("calibration_uncertainty_source").toString(), QStringLiteral("laboratory"));
    // The 10.5 % is combined with the counting uncertainty, so the total must exceed the counting
    // part alone.
    QVERIFY(read.value("uncertainty_bq_m3").toDouble() >
            read.value("counting_uncertainty_bq_m3").toDouble());
    // 15/06/2014 is a Sunday: none of its four periods lies in the hours the laboratory gave.
    QVERIFY(read.contains("occupancy"));
    QCOMPARE(read.value("occupied_periods").toInt(), 0);

    // A percent sign after a blank is accepted as part of the value.
    const auto [percentStatus, percent, percentSaid] = stats("CalibrationUncertainty=10 %\n");
    QCOMPARE(percentStatus, 0);
    QCOMPARE(percent.value("calibration_uncertainty_percent").toDouble(), 10.0);
    // Given for the run, the same text reads the same.
    QProcess given;
    given.setProcessEnvironment(environment);
    given.start(tool, {"stats", file, "--json", "--calibration-uncertainty", "10,5 %"});
    QVERIFY(given.waitForFinished(20000));
    QCOMPARE(given.exitCode(), 0);
    // The installation file still says 10 % from the previous call, so 10.5 can come from nowhere
    // but the option.
    QCOMPARE(QJsonDocument::fromJson(given.readAllStandardOutput())
                 .object()
                 .value("calibration_uncertainty_percent")
                 .toDouble(),
             10.5);

    // An unreadable value does not stop the command: it exits with 0, names the section, the key
    // and the text as written, and goes on as if no uncertainty had been set.
    const auto [unreadableStatus, unread, unreadSaid] = stats("CalibrationUncertainty=ten\n");
    QCOMPARE(unreadableStatus, 0);
    QVERIFY2(unreadSaid.startsWith("[Laboratory] CalibrationUncertainty « ten »"),
             qPrintable(unreadSaid));
    QCOMPARE(unread.value("calibration_uncertainty_source").toString(), QStringLiteral("not_set"));

    // Said at every run, but not into what the shell's completion offers.
    Bench bench;
    // Bench runs commands inside this process, so the message is handed to it directly instead of
    // coming from a file.
    bench.installationUnreadable = {QStringLiteral("[Laboratory] CalibrationUncertainty « ten »")};
    QCOMPARE(bench.run({"ports"}).err, bench.installationUnreadable.first() + '\n');
    // A shell takes the words printed by the completion command as its proposals, so the warning
    // must be absent from standard output, and standard error must stay empty so as not to disturb
    // the line being typed.
    const Run completed = bench.run({"__complete", "stats", "--unit", ""});
    QCOMPARE(completed.err, QString());
    QVERIFY(!completed.out.contains("ten"));
}

// The tool itself beside an installation file: 60 hourly periods of 100 impulses, a shock at
// 10:00 on the 16th and a swing of 140 at 01:00 on the 17th (40 from its neighbours' 100, past
// 3 sqrt(100 x 7/6) = 32.4). The protocol's defaults leave out the 4 h from 08:00; 56 periods
// remain, 56 h in a row, 5,640 impulses in 56 h: C = 50 x (5640 / 56 - 4).
void TestCli::validityByTheLaboratoryRules() {
    QTemporaryDir dir;
    QStringList lines;
    for (int i = 0; i < 60; ++i) {
        const QDateTime end = QDateTime(QDate(2014, 6, 15), QTime(9, 0)).addSecs(3600 * i);
        const int impulses = i == 40 ? 140 : 100;
        // The concentration column follows from the impulses: 50 x (100 - 4) = 4800 for an
        // ordinary hour and 50 x (140 - 4) = 6800 for the swing. The impulses appear again in the
        // last column, hence the second %2.
        lines << QStringLiteral("%1\t3,6\t%2\t%3\t%4\t0\t%2")
                     .arg(end.toString("HH:mm dd/MM/yyyy"))
                     .arg(impulses)
                     .arg(50 * (impulses - 4))
                     .arg(i == 25 ? 1 : 0);
    }
    const QString file = savedCampaign(dir, lines);
    const QString tool = dir.filePath("nivalis");
    QVERIFY(QFile::copy(QStringLiteral(NIVALIS_TOOL), tool));
    QFile shipped(
        QFileInfo(QStringLiteral(NIVALIS_TOOL)).dir().filePath("NivalisP2012-install.ini"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray installation = shipped.readAll();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    // Rewrites the installation file as the shipped text plus a [Validity] section holding the
    // given rules, then returns standard error and the "validity" object of the statistics. Empty
    // rules leave the defaults in force.
    const auto validity = [&](const QByteArray& rules, const QStringList& options) {
        QFile written(dir.filePath("NivalisP2012-install.ini"));
        written.open(QIODevice::WriteOnly | QIODevice::Truncate);
        written.write(installation + "\n[Validity]\n" + rules);
        written.close();
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(tool, QStringList{"stats", file, "--json"} + options);
        process.waitForFinished(20000);
        return std::pair{QString::fromUtf8(process.readAllStandardError()),
                         QJsonDocument::fromJson(process.readAllStandardOutput())
                             .object()
                             .value("validity")
                             .toObject()};
    };
    const auto [said, v] = validity("", {});
    QCOMPARE(said, QString());
    QCOMPARE(v.value("outcome").toString(), QStringLiteral("valid_with_remarks"));
    // The four periods ending at 09:00, 10:00, 11:00 and 12:00 on the first day. 60 - 4 = 56
    // periods remain, with no gap between them.
    QCOMPARE(v.value("excluded").toArray(), (QJsonArray{QJsonObject{{"from", "2014-06-15T08:00:00"},
                                                                    {"to", "2014-06-15T12:00:00"},
                                                                    {"reason", "equilibrium"}}}));
    QCOMPARE(v.value("gaps").toArray(), QJsonArray{});
    QCOMPARE(v.value("longest_contiguous_hours").toDouble(), 56.0);
    // Under the defaults one shock does not make the campaign invalid; it is listed, and its
    // period stays among the 56 retained.
    QCOMPARE(v.value("shock_periods").toArray(), QJsonArray{"2014-06-16T10:00:00"});
    QCOMPARE(v.value("battery_fault_periods").toArray(), QJsonArray{});
    QCOMPARE(v.value("unusual_periods").toArray(),
             (QJsonArray{QJsonObject{
                 {"at", "2014-06-17T01:00:00"}, {"impulses", 140}, {"expected_impulses", 100}}}));
    QCOMPARE(v.value("retained_periods").toInt(), 56);
    // 55 x 100 + 140 = 5640 impulses; 5640 / 56 = 100.714, less 4 is 96.714, times 50 is 4835.71.
    // The swing is therefore reported as unusual but still counted in the mean.
    QVERIFY(std::abs(v.value("retained_mean_bq_m3").toDouble() - 50 * (5640 / 56.0 - 4)) < 1e-9);
    QCOMPARE(v.value("rules").toObject().value("name").toString(),
             QStringLiteral("AARST MAH-2019"));
    QCOMPARE(v.value("rules").toObject().value("minimum_contiguous_hours").toDouble(), 46.0);

    // The laboratory accepts no shock; an unreadable number keeps the default and is said.
    const auto [strictSaid, strict] =
        validity("RuleSet=Labo Radon 2024\nMaxShockPeriods=0\nEquilibriumHours=4,5\n", {});
    QVERIFY2(strictSaid.startsWith("[Validity] EquilibriumHours « 4,5 »"), qPrintable(strictSaid));
    QCOMPARE(strict.value("outcome").toString(), QStringLiteral("not_valid"));
    QCOMPARE(strict.value("not_valid_because").toArray(), QJsonArray{"too_many_shocks"});
    QCOMPARE(strict.value("rules").toObject().value("name").toString(),
             QStringLiteral("Labo Radon 2024"));
    QCOMPARE(strict.value("rules").toObject().value("equilibrium_hours").toInt(), 4);

    // Closed at 20:00 on the 15th: 12 h more to 08:00 on the 16th, 24 periods out, 36 h left.
    const auto [closedSaid, closed] = validity("", {"--closed-since", "15/06/2014 20:00"});
    QCOMPARE(closed.value("excluded").toArray().last().toObject(),
             (QJsonObject{{"from", "2014-06-15T08:00:00"},
                          {"to", "2014-06-16T08:00:00"},
                          {"reason", "closed_building"}}));
    QCOMPARE(closed.value("longest_contiguous_hours").toDouble(), 36.0);
    // 36 h is under the default minimum of 46 h. The shock at 10:00 on the 16th comes after the
    // excluded stretch and is still there, but the defaults accept it, so the length is the sole
    // reason.
    QCOMPARE(closed.value("not_valid_because").toArray(), QJsonArray{"too_short"});

    // Checked against a rule set: the program's, and one of the laboratory's beside the
    // installation file. 50 x (5640 / 56 - 4) / 37 = 130.81... pCi/L, reported as 130.8.
    QProcess checked;
    checked.setProcessEnvironment(environment);
    // The installation file is the one left by the last call above, whose [Validity] section is
    // empty, so the defaults apply again and 56 h are available.
    checked.start(tool, {"stats", file, "--json", "--protocol", "AARST MAH-2019"});
    QVERIFY(checked.waitForFinished(20000));
    const QJsonObject protocol = QJsonDocument::fromJson(checked.readAllStandardOutput())
                                     .object()
                                     .value("protocol")
                                     .toObject();
    QCOMPARE(protocol.value("name").toString(), QStringLiteral("AARST MAH-2019"));
    const QJsonArray rules = protocol.value("rules").toArray();
    QCOMPARE(rules.size(), 2);
    QCOMPARE(rules.at(0).toObject().value("rule").toString(),
             QStringLiteral("minimum_contiguous_hours"));
    QCOMPARE(rules.at(0).toObject().value("holds").toBool(), true);
    QCOMPARE(rules.at(0).toObject().value("value").toDouble(), 56.0);
    // The second rule reports the mean in pCi/L, to one decimal: 4835.71 / 37 = 130.695, which
    // rounds to 130.7. The expected value has to be rounded in the same way to compare equal.
    QCOMPARE(rules.at(1).toObject().value("value").toDouble(),
             std::round(50 * (5640 / 56.0 - 4) / 37 * 10) / 10);
    QVERIFY(QDir(dir.path()).mkdir("NivalisP2012-protocols"));
    QFile own(dir.filePath("NivalisP2012-protocols/ours.txt"));
    QVERIFY(own.open(QIODevice::WriteOnly));
    // A rule set is asked for by the Name in its text, not by its file name: "Labo 60 h" finds
    // ours.txt. With 4 h excluded the campaign has 56 h in a row, short of the 60 asked for.
    own.write("Name=Labo 60 h\nExcludedHours=4\nMinimumContiguousHours=60\n");
    own.close();
    QProcess ours;
    ours.setProcessEnvironment(environment);
    ours.start(tool, {"stats", file, "--json", "--protocol", "Labo 60 h"});
    QVERIFY(ours.waitForFinished(20000));
    const QJsonArray strictRules = QJsonDocument::fromJson(ours.readAllStandardOutput())
                                       .object()
                                       .value("protocol")
                                       .toObject()
                                       .value("rules")
                                       .toArray();
    // The minimum length is the one requirement this set makes of the result; the excluded hours
    // are not reported as a rule.
    QCOMPARE(strictRules.size(), 1);
    QCOMPARE(strictRules.at(0).toObject().value("holds").toBool(), false);
    QProcess unknown;
    unknown.setProcessEnvironment(environment);
    unknown.start(tool, {"stats", file, "--protocol", "Nowhere"});
    QVERIFY(unknown.waitForFinished(20000));
    // A rule set that does not exist is a usage error, with the same status as a refused password,
    // and not a check that fails.
    QCOMPARE(unknown.exitCode(), 2);
}

// The laboratory's tables kept beside the installation file by the tool itself, add behind the
// maintenance password; the annual estimate of a campaign over May and June against
// tests/campaign/annual_estimate.py, which computes it apart from the program.
void TestCli::seasonalTablesAndTheAnnualEstimate() {
    QTemporaryDir dir;
    const QString tool = dir.filePath("nivalis");
    QVERIFY(QFile::copy(QStringLiteral(NIVALIS_TOOL), tool));
    // The installation file goes beside the copied tool because the password is checked against
    // it, and the tables are then kept in a folder next to it.
    QVERIFY(QFile::copy(
        QFileInfo(QStringLiteral(NIVALIS_TOOL)).dir().filePath("NivalisP2012-install.ini"),
        dir.filePath("NivalisP2012-install.ini")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    // Runs the copied tool and returns its status, standard output and standard error as text. The
    // input carries the password, and closing the channel ends a prompt that was given none.
    const auto run = [&](const QStringList& arguments, const QByteArray& input = {}) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.start(tool, arguments);
        process.write(input);
        process.closeWriteChannel();
        process.waitForFinished(20000);
        return std::tuple{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                          QString::fromUtf8(process.readAllStandardError())};
    };
    // Writes a table as a heading, one line of description and the twelve monthly ratios, and
    // returns its path. The source text holds a comma, so it needs its quotes to remain one field.
    const auto writeTable = [&](const QString& name, const QByteArray& ratios) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("name,version,source,gsd\nEssai Alpes,2024-1,\"Made up, for a test\",1.36\n" +
                   ratios);
        file.close();
        return file.fileName();
    };
    // Their mean is 1: 12 / 12.
    const QString table = writeTable("table.csv", "1,1.3\n2,1.25\n3,1.1\n4,0.95\n5,0.8\n6,0.7\n"
                                                  "7,0.65\n8,0.7\n9,0.85\n10,1.05\n11,1.25\n"
                                                  "12,1.4\n");
    const QString folder = dir.filePath("NivalisP2012-seasonal");
    // A wrong password, a table whose ratios do not average 1: nothing kept.
    const auto [wrongStatus, wrongOut, wrongSaid] = run({"seasonal", "add", table}, "wrong\n");
    QCOMPARE(wrongStatus, 2);
    QVERIFY2(wrongSaid.contains("Mot de passe incorrect"), qPrintable(wrongSaid));
    // The same table with 2.4 in place of 1.4 for December: the ratios add up to 13 and their mean
    // is 1.083.
    const QString skewed = writeTable("skewed.csv", "1,1.3\n2,1.25\n3,1.1\n4,0.95\n5,0.8\n6,0.7\n"
                                                    "7,0.65\n8,0.7\n9,0.85\n10,1.05\n11,1.25\n"
                                                    "12,2.4\n");
    const auto [skewedStatus, skewedOut, skewedSaid] =
        run({"seasonal", "add", skewed}, "mirtol42\n");
    QCOMPARE(skewedStatus, 2);
    QVERIFY2(skewedSaid.contains("Ligne 14"), qPrintable(skewedSaid));
    // A folder that does not exist also lists as empty, so this holds whether or not the refused
    // commands created it.
    QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());

    const auto [addStatus, added, addSaid] = run({"seasonal", "add", table}, "mirtol42\n");
    QCOMPARE(addStatus, 0);
    QCOMPARE(added, QStringLiteral("Table « Essai Alpes » version 2024-1 ajoutée\n"));
    const auto [listStatus, listed, listSaid] = run({"seasonal", "list", "--json"});
    const QJsonArray tables = json(listed).value("tables").toArray();
    QCOMPARE(tables.size(), 1);
    // The comma did not split the field, and the quotes are kept as part of the text.
    QCOMPARE(tables.first().toObject().value("source").toString(),
             QStringLiteral("\"Made up, for a test\""));
    const auto [showStatus, shown, showSaid] = run({"seasonal", "show", "Essai Alpes", "--json"});
    QCOMPARE(showStatus, 0);
    // The array counts from zero, so index 11 is December.
    QCOMPARE(json(shown).value("ratios").toArray().at(11).toDouble(), 1.4);
    QCOMPARE(std::get<0>(run({"seasonal", "show", "Autre"})), 2);

    // 480 hourly periods from 09:00 on 25 May 2014: May's last week and half of June.
    QStringList lines;
    for (int i = 0; i < 480; ++i) {
        // Runs through the 13 values from 30 to 42 in a mixed order (30, 37, 31, 38...), so the
        // counts vary but are the same at each run. The concentrations go from 50 x 26 = 1300 to
        // 50 x 38 = 1900.
        const int impulses = 30 + i * 7 % 13;
        lines << QStringLiteral("%1\t3,6\t%2\t%3\t0\t0\t%4")
                     .arg(QDateTime(QDate(2014, 5, 25), QTime(9, 0))
                              .addSecs(3600 * i)
                              .toString("HH:mm dd/MM/yyyy"))
                     .arg(impulses)
                     .arg(50 * (impulses - 4))
                     .arg(impulses);
    }
    // The header has to agree with the lines: the start is one period of 60 minutes before the
    // first line's 09:00, and the count is the 480 lines written. The last of them ends at 08:00
    // on 14 June, so the ratios of both May (0.8) and June (0.7) come into play.
    InstrumentHeader header;
    header.Number = "17";
    header.Version = "3";
    header.Coefficient = "50";
    header.Background = "4,0";
    header.BackgroundTime = "72";
    header.Period = "60";
    header.Comment = "Cave nord       ";
    header.StartDateTime = "08:00 25/05/2014";
    header.MeasurementCount = "480";
    const QString file = dir.filePath("NivP1405250800.txt");
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.write(buildResultFile(header, lines));
    written.close();
    QProcess script;
    script.start("python3", {QStringLiteral(ANNUAL_ESTIMATE_SCRIPT), file, table});
    QVERIFY(script.waitForFinished(60000));
    const QJsonObject expected = json(QString::fromUtf8(script.readAllStandardOutput()));
    // Without this, a script that failed would give missing values that read as 0, and comparing
    // them with other missing values would succeed.
    QVERIFY(!expected.isEmpty());
    // A calibration uncertainty of 0 is given because the script receives just the campaign and
    // the table: both sides then work from the same inputs.
    const auto [statsStatus, statsOut, statsSaid] =
        run({"stats", file, "--annual", "Essai Alpes", "--json", "--calibration-uncertainty", "0"});
    QCOMPARE(statsStatus, 0);
    const QJsonObject stats = json(statsOut);
    // The tolerance is relative to the script's value, since the figures compared range from
    // ratios below 1 to concentrations over a thousand.
    const auto near = [](const QJsonValue& a, const QJsonValue& b) {
        return std::abs(a.toDouble() - b.toDouble()) <= 1e-9 * std::abs(b.toDouble());
    };
    for (const char* key :
         {"seasonal_ratio_mean", "annual_estimate_bq_m3", "annual_uncertainty_relative"})
        QVERIFY2(near(stats.value(key), expected.value(key)), key);
    // The tool nests this mean under "validity", while the script gives it at the top level.
    QVERIFY(near(stats.value("validity").toObject().value("retained_mean_bq_m3"),
                 expected.value("retained_mean_bq_m3")));
    // The lower and the upper end of the interval.
    for (int side : {0, 1})
        QVERIFY(near(stats.value("annual_interval_bq_m3").toArray().at(side),
                     expected.value("annual_interval_bq_m3").toArray().at(side)));
    QCOMPARE(stats.value("seasonal_table"), expected.value("seasonal_table"));
    QCOMPARE(std::get<0>(run({"stats", file, "--annual", "Autre"})), 2);
    // The report says it after the result, with the table and what it means: 50 x (N / T - 4)
    // is over 1,000 Bq/m3, the interval all above 300.
    const QString pdf = dir.filePath("annual.pdf");
    QCOMPARE(std::get<0>(run({"report", file, "--annual", "Essai Alpes", "--output", pdf})), 0);
    QProcess text;
    // The final "-" sends the extracted text to standard output. Where pdftotext is not installed
    // the path is empty, the process does not start and the wait below fails the test.
    text.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", pdf, "-"});
    QVERIFY(text.waitForFinished(30000));
    // Turns line breaks and runs of blanks into single blanks, so a sentence that the page layout
    // wrapped can still be found.
    const QString report = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    for (const char* expected : {"Moyenne annuelle estimée", "« Essai Alpes » version 2024-1",
                                 "tout l'intervalle est au-dessus du niveau de référence"})
        QVERIFY2(report.contains(QString::fromUtf8(expected)), expected);
}
