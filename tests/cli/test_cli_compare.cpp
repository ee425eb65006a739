/*
 * Runs the tool's compare and report commands against a bench's own archive, and reads back their
 * text, JSON, statuses and PDFs. The comparison cases first import campaigns of constant counts,
 * so that means, ratio and uncertainty can be worked out by hand. Commands name a campaign by its
 * number in the archive, 1 for the first one in, so the order of the imports decides what "1" and
 * "2" stand for. Each case has its own bench and folder, and nothing passes from one to the next.
 */
#include "test_cli.h"

using namespace nivalis;
using namespace nivalis::test;

namespace {

// Four hours of the given impulses from 09:00 on the day, imported into the bench's archive.
bool archiveFourHours(Bench& bench, const QTemporaryDir& dir, const QString& day, int impulses,
                      const QString& number = QStringLiteral("17")) {
    // Apart from the day, the counts and the number, the header is the same at each call. The
    // default number therefore makes two campaigns of one instrument, and another number makes the
    // comparison treat them as two.
    InstrumentHeader header;
    header.Number = number;
    header.Version = "3";
    header.Coefficient = "50";
    header.Background = "4,0";
    header.BackgroundTime = "72";
    header.Period = "60";
    header.Comment = "Cave nord       ";
    header.StartDateTime = "08:00 " + day;
    header.MeasurementCount = "4";
    QStringList lines;
    // The periods end hourly from 09:00, which agrees with the 08:00 start and the period of 60 in
    // the header. The concentration has to agree with the header's coefficient and background too:
    // 44 impulses give 50 x (44 - 4) = 2000, and 4 give 0.
    for (int hour = 9; hour <= 12; ++hour)
        lines << QStringLiteral("%1:00 %2\t3,6\t%3\t%4\t0\t0\t%3")
                     .arg(hour, 2, 10, QLatin1Char('0'))
                     .arg(day)
                     .arg(impulses)
                     .arg(50 * (impulses - 4));
    // The slashes of the day would be read as folders, so 15/06/2014 gives campaign-15062014.txt.
    // Two campaigns of the same day in one folder would share that file.
    const QString path = dir.filePath("campaign-" + QString(day).remove(u'/') + ".txt");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(buildResultFile(header, lines)) < 0)
        return false;
    // Closed before the import, so that buffered bytes are in the file when the tool opens it by
    // its path.
    file.close();
    return bench.run({"archive", "import", path}).status == 0;
}

// Takes the count from the "Pages:" line that pdfinfo prints. Without that line, as when pdfinfo
// is not installed or cannot read the file, the result is -1, which no real page count can equal.
int pdfPages(const QString& path) {
    QProcess process;
    process.start(QStandardPaths::findExecutable("pdfinfo"), {path});
    process.waitForFinished(30000);
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
            .match(QString::fromUtf8(process.readAllStandardOutput()));
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

} // namespace

// Before: four hours of 44 impulses, C1 = 50 x (44 - 4) = 2000 Bq/m3; after: four of 14,
// C2 = 500. U = 100 x sqrt(sumA x 3600 / T^2 + 4 / 72): 332.5 and 188.6 Bq/m3. The ratio 4 and
// U(R) = 4 x sqrt((U1 / C1)^2 + (U2 / C2)^2) = 1.65.
// The report of an archived campaign names the instrument its block names, one PDF alone or
// many into a folder, as the window's report of the same download does.
void TestCli::archivedReportNamesItsInstrument() {
    QTemporaryDir dir;
    Bench bench;
    const QByteArray block = bench.instrument->block();
    // Bytes 1 and 2 of the block count days from 1 January 1998, high byte first: 0x17 and 0x70
    // make 6000 days, that is 06/06/2014. The casts to quint8 matter where char is signed, as a
    // byte above 0x7F would otherwise turn negative and spoil the sum.
    const QString maintenance = QDate(1998, 1, 1)
                                    .addDays(quint8(block.at(1)) << 8 | quint8(block.at(2)))
                                    .toString(QStringLiteral("dd/MM/yyyy"));
    QCOMPARE(quint8(block.at(4)), 1); // a Nivalis P
    // The download also puts the campaign in the bench's archive, which is what lets both reports
    // below ask for it as number 1.
    QCOMPARE(bench.run({"download", "--output", dir.filePath("campaign.txt")}).status, 0);
    const QString single = dir.filePath("single.pdf");
    QCOMPARE(bench.run({"report", "--archive", "1", "--output", single}).status, 0);
    QCOMPARE(bench.run({"report", "--archive", "1", "--output-dir", dir.filePath("many")}).status,
             0);
    for (const QString& pdf : {single, dir.filePath("many/campagne-1.pdf")}) {
        const QString words = pdfWords(pdf);
        QVERIFY2(words.contains(QStringLiteral("TypeNivalisP")), qPrintable(words));
        QVERIFY2(words.contains(QStringLiteral("Datedemaintenance") + maintenance),
                 qPrintable(words));
        QVERIFY2(!words.contains(QStringLiteral("Corvane")), qPrintable(words));
    }
}

void TestCli::compareBeforeAndAfter() {
    QTemporaryDir dir;
    Bench bench;
    auto archived = [&](const QString& day, int impulses) {
        return archiveFourHours(bench, dir, day, impulses);
    };
    QVERIFY(archived("15/06/2014", 44));
    QVERIFY(archived("15/09/2014", 14));
    const Run run = bench.run({"compare", "1", "2", "--json"});
    QCOMPARE(run.status, 0);
    // The variable being declared already hides the helper of the same name, so the helper is
    // called through the global scope, where the using directives at the top make it visible.
    const QJsonObject json = ::json(run.out);
    QCOMPARE(json.value("before_mean_bq_m3").toDouble(), 2000.0);
    QCOMPARE(json.value("after_mean_bq_m3").toDouble(), 500.0);
    QCOMPARE(json.value("ratio").toDouble(), 4.0);
    // 176 is 4 x 44 impulses and 240 the minutes counted; 3600 turns minutes squared into hours
    // squared. The first term is thus 176 x 3600 / 57600 = 11, and for the 56 impulses of the
    // second campaign 3.5.
    const double u1 = 100 * std::sqrt(176.0 * 3600 / (240 * 240) + 4.0 / 72);
    const double u2 = 100 * std::sqrt(56.0 * 3600 / (240 * 240) + 4.0 / 72);
    const double expected = 4 * std::sqrt(std::pow(u1 / 2000, 2) + std::pow(u2 / 500, 2));
    // Ties the formula above to the figure worked out by hand before the tool is held to it, so a
    // slip in the test's own formula shows here.
    QVERIFY(std::abs(expected - 1.6485) < 1e-3);
    QVERIFY(std::abs(json.value("ratio_uncertainty").toDouble() - expected) < 1e-9);
    const Run text = bench.run({"compare", "1", "2"});
    // In the user's decimal separator.
    const QString factor =
        QStringLiteral("%1 ± %2 (k = 2).")
            .arg(QLocale().toString(4.0, 'f', 1), QLocale().toString(1.6, 'f', 1));
    QVERIFY2(text.out.contains(QStringLiteral("La concentration a baissé d'un facteur ") + factor +
                               u'\n'),
             qPrintable(text.out));
    // The other way round it rose, by the same factor.
    QVERIFY2(bench.run({"compare", "2", "1"})
                 .out.contains(QStringLiteral("a augmenté d'un facteur ") + factor),
             "rise");
    // A missing or unreadable number is a fault of usage; a well-formed number that the archive
    // does not hold has another status.
    QCOMPARE(bench.run({"compare", "1"}).status, int(BadUsage));
    QCOMPARE(bench.run({"compare", "1", "x"}).status, int(BadUsage));
    QCOMPARE(bench.run({"compare", "1", "9"}).status, int(InstrumentFailed));
}

// One instrument and one coefficient on both sides: the calibration's error divides out of the
// ratio, and only the counting is left; two instruments keep both calibrations. Each run says
// which it applied, a ratio whose interval holds 1 is no change, and an "after" earlier than its
// "before" is said. Figures from ratio_and_background.py.
void TestCli::compareCountsOneCalibrationOnce() {
    QTemporaryDir dir;
    Bench bench;
    // In the archive's order: 1 has 44 impulses an hour, 2 has 14 from the same instrument, 3 has
    // 14 from instrument 18, and 4 repeats the counts of 1.
    QVERIFY(archiveFourHours(bench, dir, "15/06/2014", 44));
    QVERIFY(archiveFourHours(bench, dir, "15/09/2014", 14));
    QVERIFY(archiveFourHours(bench, dir, "15/10/2014", 14, "18"));
    QVERIFY(archiveFourHours(bench, dir, "15/11/2014", 44));
    const QStringList fivePercent{"--calibration-uncertainty", "5"};
    struct Case {
        QStringList ids;
        double ratio;
        double uncertainty;
        bool correlated;
        // Written with a decimal comma. The loop replaces each comma by the locale's separator, so
        // a sentence here may hold commas only inside its numbers.
        QString said;
    };
    // Counting alone gives 4 x sqrt(0.16986) = 1.6486, the figure found without any calibration
    // uncertainty. With two instruments the 5 % counts as 10 % at k = 2 on each side: 4 x
    // sqrt(0.16986 + 2 x 0.01) = 1.7429. Equal counts give 1 ± 0.235, an interval that holds 1.
    for (const Case& c :
         {Case{{"1", "2"}, 4, 1.648568, true, "a baissé d'un facteur 4,0 ± 1,6 (k = 2)."},
          Case{{"1", "3"}, 4, 1.742922, false, "a baissé d'un facteur 4,0 ± 1,7 (k = 2)."},
          Case{{"1", "4"}, 1, 0.235112, true, "Pas de changement significatif"}}) {
        const QJsonObject json = ::json(
            bench.run(QStringList{"compare"} + c.ids + fivePercent + QStringList{"--json"}).out);
        QCOMPARE(json.value("ratio").toDouble(), c.ratio);
        QVERIFY2(std::abs(json.value("ratio_uncertainty").toDouble() - c.uncertainty) < 1e-5,
                 qPrintable(QString::number(json.value("ratio_uncertainty").toDouble())));
        QCOMPARE(json.value("calibration_correlated").toBool(), c.correlated);
        // Stands for the interval test in these three cases only: 4 less 1.74 is still above 1,
        // while 0.765 to 1.235 holds it.
        QCOMPARE(json.value("significant_change").toBool(), c.ratio != 1);
        const Run text = bench.run(QStringList{"compare"} + c.ids + fivePercent);
        QCOMPARE(text.status, 0);
        // In the user's decimal separator.
        QVERIFY2(text.out.contains(QString(c.said).replace(u',', QLocale().decimalPoint())),
                 qPrintable(text.out));
        QVERIFY2(text.out.contains(c.correlated ? "même sonde et même coefficient"
                                                : "comptés indépendants"),
                 qPrintable(text.out));
        // Each pair above is given in the order of its days, so the warning about the order must
        // stay away.
        QVERIFY2(!text.out.contains("commence après"), qPrintable(text.out));
    }
    const Run reversed = bench.run({"compare", "2", "1"});
    // The order of the days earns a warning, not a refusal: the comparison is still made and
    // succeeds.
    QCOMPARE(reversed.status, 0);
    QVERIFY2(reversed.out.contains("Attention : la campagne d'avant (2) commence après celle "
                                   "d'après (1)"),
             qPrintable(reversed.out));
    QVERIFY(::json(bench.run({"compare", "2", "1", "--json"}).out)
                .value("before_later_than_after")
                .toBool());
}

// compare --output: the PDF of both campaigns and their ratio, read back by another program; a
// campaign the archive lacks and one given twice are refused before anything is written.
void TestCli::compareWritesItsPdf() {
    QTemporaryDir dir;
    Bench bench;
    QVERIFY(archiveFourHours(bench, dir, "15/06/2014", 44));
    QVERIFY(archiveFourHours(bench, dir, "15/09/2014", 14));
    QVERIFY(archiveFourHours(bench, dir, "15/12/2014", 4)); // nothing above the background

    const QString pdf = dir.filePath("avant-apres.pdf");
    const Run run = bench.run({"compare", "1", "2", "--output", pdf});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.endsWith(QStringLiteral("Comparaison écrite dans %1\n").arg(pdf)),
             qPrintable(run.out));
    // A PDF that pdfinfo cannot read gives -1 and fails the check below as well.
    const int pages = pdfPages(pdf);
    QVERIFY2(pages == 1 || pages == 2, qPrintable(QString::number(pages)));
    const QString words = pdfWords(pdf);
    const QString factor =
        QStringLiteral("%1±%2(k=2).")
            .arg(QLocale().toString(4.0, 'f', 1), QLocale().toString(1.6, 'f', 1));
    // The uncertainties are printed whole: 332.499 falls just short of the half and gives 332, and
    // 188.56 gives 189. The strings have no spaces, as they are looked for in words run together.
    for (const QString& expected :
         {QStringLiteral("Comparaisonavant/après"), "Laconcentrationabaisséd'unfacteur" + factor,
          QStringLiteral("Avant—campagne1"), QStringLiteral("Après—campagne2"),
          QStringLiteral("2000±332Bq/m³"), QStringLiteral("500±189Bq/m³"),
          QStringLiteral("Étalonnagecorrélé:mêmesondeetmêmecoefficient")}) {
        // Form KC turns m³ into m3 and ligatures into plain letters, so the expected text is
        // folded the same way before it is looked for.
        const QString normal = expected.normalized(QString::NormalizationForm_KC);
        QVERIFY2(words.contains(normal), qPrintable(normal + " in " + words.left(1200)));
    }

    // With --json the object alone goes to the standard output.
    const QString second = dir.filePath("second.pdf");
    const Run json = bench.run({"compare", "1", "2", "--json", "--output", second});
    QCOMPARE(json.status, 0);
    // Text around the object would make the parse fail and the ratio read as 0, so this also shows
    // that the output holds JSON alone.
    QCOMPARE(::json(json.out).value("ratio").toDouble(), 4.0);
    QVERIFY(QFile::exists(second));

    // No ratio: the PDF says so, and the status is that of a comparison without one.
    const QString none = dir.filePath("sans-rapport.pdf");
    // Campaign 3 counts 4 impulses an hour, exactly the background, so its concentration is 50 x
    // (4 - 4) = 0 and nothing can be divided by it.
    const Run without = bench.run({"compare", "1", "3", "--output", none});
    QCOMPARE(without.status, int(InstrumentFailed));
    QVERIFY(without.err.contains(QStringLiteral("Aucun rapport")));
    QVERIFY(pdfWords(none).contains(QStringLiteral("Aucunrapport:unedesdeuxconcentrations")));

    // Both refusals below are given this one path, so a single look at the end shows that neither
    // wrote a file.
    const QString refused = dir.filePath("refused.pdf");
    const Run unknown = bench.run({"compare", "1", "9", "--output", refused});
    QCOMPARE(unknown.status, int(InstrumentFailed));
    QVERIFY2(unknown.err.contains(QStringLiteral("Aucune campagne n° 9 dans l'archive")),
             qPrintable(unknown.err));
    const Run twice = bench.run({"compare", "2", "2", "--output", refused});
    QCOMPARE(twice.status, int(BadUsage));
    QVERIFY2(twice.err.contains(QStringLiteral("la campagne 2 est donnée deux fois")),
             qPrintable(twice.err));
    QVERIFY(!QFile::exists(refused));
    QCOMPARE(bench.run({"compare", "1", "2", "3"}).status, int(BadUsage));
}

// The rows exist before any bench does, so they cannot hold real paths: ARCHIVE and PATH are words
// that the test replaces once it knows its folder.
void TestCli::compareRefusesToReplace_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::newRow("the archive it reads") << "ARCHIVE" << int(OwnFileRefused)
                                          << "Impossible d'écrire PATH : c'est l'archive des "
                                             "campagnes";
    // Writing through the link would land in the archive, so the link has to be refused with the
    // archive's own status and not as an ordinary file that happens to exist.
    QTest::newRow("a link to it") << "link" << int(OwnFileRefused)
                                  << "Impossible d'écrire PATH : c'est l'archive des campagnes";
    QTest::newRow("a folder") << "folder" << int(BadUsage)
                              << "La comparaison ne peut pas remplacer PATH : ce n'est pas un "
                                 "fichier ordinaire";
#ifdef Q_OS_UNIX
    // Stands for a device such as /dev/null.
    QTest::newRow("a named pipe") << "pipe" << int(BadUsage)
                                  << "La comparaison ne peut pas remplacer PATH : ce n'est pas "
                                     "un fichier ordinaire";
#endif
}

void TestCli::compareRefusesToReplace() {
    QFETCH(QString, output);
    QFETCH(int, status);
    QFETCH(QString, says);
    QTemporaryDir dir;
    Bench bench;
    QVERIFY(archiveFourHours(bench, dir, "15/06/2014", 44));
    QVERIFY(archiveFourHours(bench, dir, "15/09/2014", 14));
    // Kept to compare byte for byte after the run. The check that it is not empty matters, as two
    // failed reads would also be equal.
    const QByteArray archive = contentOf(bench.archive.file);
    QVERIFY(!archive.isEmpty());
    const QString path = output == "ARCHIVE" ? bench.archive.file : dir.filePath(output);
    if (output == "link")
        QVERIFY(QFile::link(bench.archive.file, path));
    if (output == "folder")
        QVERIFY(QDir(dir.path()).mkdir(output));
#ifdef Q_OS_UNIX
    // Opening a pipe for writing normally waits for a reader, and there is none here: the tool has
    // to refuse by the kind of file, before it opens it.
    if (output == "pipe")
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    const QFileInfo before(path);
    const Run run = bench.run({"compare", "1", "2", "--output", path});
    QCOMPARE(run.status, status);
    // The message names the path as it was given: for the link, the link itself and not the
    // archive behind it.
    QVERIFY2(run.err.startsWith(QString(says).replace("PATH", path)), qPrintable(run.err));
    // Checked for each row, including those whose output path has nothing to do with the archive.
    QCOMPARE(contentOf(bench.archive.file), archive);
    const QFileInfo after(path);
    QCOMPARE(after.isSymLink(), before.isSymLink());
    QCOMPARE(after.isFile(), before.isFile());
    QCOMPARE(after.isDir(), before.isDir());
}
