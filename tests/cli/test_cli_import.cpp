#include "test_cli.h"

using namespace nivalis;
using namespace nivalis::test;

// The real tool, read through a pipe as it runs: the line of each imported file goes out as
// soon as the file is in, not all at the end.
void TestCli::importSaysEachFileAsItGoes() {
    QTemporaryDir dir;
    QStringList names;
    for (int i = 0; i < 40; ++i) {
        const QString name = QStringLiteral("f%1.txt").arg(i);
        QVERIFY(
            QFile::rename(savedCampaign(dir, {}, QString::number(100 + i)), dir.filePath(name)));
        names << name;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.setWorkingDirectory(dir.path());
    tool.start(QStringLiteral(NIVALIS_TOOL), QStringList{"archive", "import"} + names);
    QList<qsizetype> linesPerRead;
    while (tool.waitForReadyRead(30000))
        linesPerRead << tool.readAllStandardOutput().count('\n');
    QVERIFY(tool.waitForFinished(30000) || tool.state() == QProcess::NotRunning);
    linesPerRead << tool.readAllStandardOutput().count('\n');
    QCOMPARE(tool.exitCode(), 0);
    QCOMPARE(std::accumulate(linesPerRead.begin(), linesPerRead.end(), qsizetype(0)),
             qsizetype(names.size()));
    QVERIFY2(linesPerRead.first() < names.size(), qPrintable(QString::number(linesPerRead.size())));
}

namespace {

// The tool as the user runs it, with a data folder of its own.
Run runTool(const QTemporaryDir& dir, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", dir.filePath("data"));
    environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(dir.path());
    process.start(QStringLiteral(NIVALIS_TOOL), arguments);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The figures tests/campaign/campaign_figures.py computes from the file, apart from the program.
QJsonObject independentFigures(const QString& file, const QStringList& options) {
    QProcess process;
    process.start(QStringLiteral("python3"),
                  QStringList{QStringLiteral(CAMPAIGN_FIGURES_SCRIPT), file} + options);
    process.waitForFinished(60000);
    return json(QString::fromUtf8(process.readAllStandardOutput()));
}

// Hourly periods of a fortnight from 09:00 on 1 June 2026 (start 08:00), impulses varying.
QStringList fortnightLines() {
    QStringList lines;
    const QDateTime first(QDate(2026, 6, 1), QTime(9, 0));
    for (int i = 0; i < 14 * 24; ++i) {
        const int impulses = 20 + i * 7 % 11;
        lines << QStringLiteral("%1\t3,6\t%2\t%3\t0\t0\t%4")
                     .arg(first.addSecs(3600 * i).toString("HH:mm dd/MM/yyyy"))
                     .arg(impulses - 4)
                     .arg(50 * (impulses - 4))
                     .arg(impulses);
    }
    return lines;
}

QString savedFortnight(const QTemporaryDir& dir, const QString& name, const QStringList& lines) {
    InstrumentHeader header;
    header.Number = "17";
    header.Version = "3";
    header.Coefficient = "50";
    header.Background = "4,0";
    header.BackgroundTime = "72";
    header.Period = "60";
    header.Comment = "Cave nord       ";
    header.StartDateTime = "08:00 01/06/2026";
    header.MeasurementCount = QString::number(lines.size());
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(buildResultFile(header, lines));
    return path;
}

} // namespace

// Every period of a fortnight given twice, and one stray time stamp a year before the start:
// the real tool counts each period once and the stray one not at all, says so, and states the
// figures a separate script computes from the file, with and without hours left out.
void TestCli::periodsCountedOnceWithinTheCampaign() {
    QTemporaryDir dir;
    const QStringList lines = fortnightLines();
    const QString file =
        savedFortnight(dir, "twice.txt",
                       QStringList{"09:00 01/06/2025\t3,6\t96\t4800\t0\t0\t100"} + lines + lines);
    for (const QStringList& options :
         {QStringList{"--calibration-uncertainty", "0"},
          QStringList{"--calibration-uncertainty", "5", "--skip-hours", "4"}}) {
        const QJsonObject expected = independentFigures(file, options);
        QVERIFY2(expected.value("n").toInt() > 300, "the script gave no figures");
        const Run stats = runTool(dir, QStringList{"stats", file, "--json"} + options);
        QCOMPARE(stats.status, 0);
        const QJsonObject got = json(stats.out);
        for (const char* key : {"n", "minutes", "mean_bq_m3", "uncertainty_bq_m3"})
            QVERIFY2(test::agrees(got.value(key).toDouble(), expected.value(key).toDouble(), 1e-9),
                     qPrintable(QStringLiteral("%1: %2, expected %3")
                                    .arg(key)
                                    .arg(got.value(key).toDouble())
                                    .arg(expected.value(key).toDouble())));
        QCOMPARE(got.value("repeated_lines").toInt(), int(lines.size()));
        QCOMPARE(got.value("lines_before_start").toInt(), 1);
        QVERIFY2(stats.err.contains("336 repeated lines (time stamp given by an earlier line)") &&
                     stats.err.contains("1 period ended before the campaign's start"),
                 qPrintable(stats.err));
    }
    const QJsonObject whole = independentFigures(file, {"--calibration-uncertainty", "0"});
    const QString pdf = dir.filePath("rapport.pdf");
    QCOMPARE(
        runTool(dir, {"report", file, "--output", pdf, "--calibration-uncertainty", "0"}).status,
        0);
    const QString words = pdfWords(pdf);
    // The English report, its figures with a decimal point.
    const QString result =
        QStringLiteral("%1±%2Bq/m3")
            .arg(threeDigits(whole.value("mean_bq_m3").toDouble()),
                 threeDigits(whole.value("uncertainty_bq_m3").toDouble()).replace(u',', u'.'));
    for (const QString& said :
         {QStringLiteral("Measuredduration14d"), result, QStringLiteral("336repeatedlines"),
          QStringLiteral("1periodendedbeforethecampaign'sstart")})
        QVERIFY2(words.contains(said), qPrintable(said + " in " + words.left(2000)));
    QVERIFY2(!words.contains("incomplete"), qPrintable(words.left(2000)));
    const QString xlsx = dir.filePath("mesures.xlsx");
    QCOMPARE(runTool(dir, {"export", file, "--format", "xlsx", "--output", xlsx,
                           "--calibration-uncertainty", "0"})
                 .status,
             0);
    QVERIFY(test::agrees(cellValue(unzipped(xlsx, "xl/worksheets/sheet2.xml"), "B11"),
                         whole.value("uncertainty_bq_m3").toDouble(), 1e-9));

    // Imported over the campaign its file-only twin holds, the doubled file adds nothing.
    const QString once = savedFortnight(dir, "once.txt", lines);
    const QString twice = savedFortnight(dir, "twice-only.txt", lines + lines);
    QCOMPARE(runTool(dir, {"archive", "import", once}).status, 0);
    const Run imported = runTool(dir, {"archive", "import", twice});
    QCOMPARE(imported.status, 0);
    QVERIFY2(imported.out.contains("already in campaign 1"), qPrintable(imported.out));
    QVERIFY2(imported.err.contains("336 repeated lines"), qPrintable(imported.err));
}

// A file whose header or periods no instrument writes is refused by the real tool, naming the
// line and the field; what an editor did to a good one (its mark, its line ends) is read.
void TestCli::filesNoInstrumentWritesRefused() {
    QTemporaryDir dir;
    const QStringList lines = fortnightLines().mid(0, 4);
    const QByteArray good = contentOf(savedFortnight(dir, "good.txt", lines));
    auto saved = [&dir](const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? path
                                                                                    : QString();
    };
    const QDateTime later = QDateTime::currentDateTime().addDays(4);
    const QString future = savedFortnight(
        dir, "future.txt",
        {lines.first(), later.toString("HH:mm dd/MM/yyyy") + "\t3,6\t16\t800\t0\t0\t20"});
    const Run importFuture = runTool(dir, {"archive", "import", future});
    QCOMPARE(importFuture.status, 9);
    QVERIFY2(importFuture.err.contains("Line 14") && importFuture.err.contains("column 1") &&
                 importFuture.err.contains(later.toString("HH:mm dd/MM/yyyy")),
             qPrintable(importFuture.err));
    const QString noCoefficient =
        saved("zero.txt", QByteArray(good).replace("Coeff. Radon : 50", "Coeff. Radon : 0"));
    const Run zero = runTool(dir, {"stats", noCoefficient});
    QCOMPARE(zero.status, 1);
    QVERIFY2(zero.err.contains("Line 3") && zero.err.contains("Radon coeff."),
             qPrintable(zero.err));

    const QString edited =
        saved("edited.txt", "\xEF\xBB\xBF" + fromWindows1252(good).toUtf8().replace("\r\n", "\r"));
    const Run read = runTool(dir, {"stats", edited, "--json"});
    QCOMPARE(read.status, 0);
    QCOMPARE(json(read.out).value("n").toInt(), 4);
}
