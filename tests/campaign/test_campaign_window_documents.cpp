/*
 * Tests the documents that go in and out of a campaign window: result files opened, reports saved
 * as PDF, measurements exported as CSV or workbook. A test sets the scripted dialogs' answer,
 * presses a button or calls the window, then opens the written file and searches its content. The
 * annual estimate is compared with a separate Python script fed with the same two files, so
 * python3 must be available. Files go to temporary folders, and the report test also moves HOME
 * for its duration, since the proposed path depends on it.
 */
#include "test_campaign_window.h"

using namespace nivalis;
using namespace nivalis::test;

// 480 hourly periods from 09:00 on 25 May 2014 (May's last week and half of June), a table of
// twelve ratios: the view's annual estimate, interval and table against
// tests/campaign/annual_estimate.py, which computes them apart from the program; a protocol's
// rules, one holding and one not; the report and the workbook carry what was chosen.
void TestCampaignWindow::annualEstimateAndProtocolChosen() {
    QTemporaryDir dir;
    QStringList lines;
    for (int i = 0; i < 480; ++i) {
        // Impulses from 30 to 42: as 7 and 13 have no common factor, any 13 periods in a row take
        // the 13 values once each. The concentration below follows from the header's 50 and 4,0:
        // period 1 has 30 + 7 = 37 impulses, hence 50 x 33 = 1650 Bq/m3.
        const int impulses = 30 + i * 7 % 13;
        lines << QStringLiteral("%1\t3,6\t%2\t%3\t0\t0\t%4")
                     .arg(QDateTime(QDate(2014, 5, 25), QTime(9, 0))
                              .addSecs(3600 * i)
                              .toString("HH:mm dd/MM/yyyy"))
                     .arg(impulses)
                     .arg(50 * (impulses - 4))
                     .arg(impulses);
    }
    InstrumentHeader h = header("50", "4,0", "72");
    // One hour before the first stamp, because a line carries the time its period ended. The count
    // must agree with the 480 lines, the last of which is stamped 08:00 on 14 June.
    h.StartDateTime = "08:00 25/05/2014";
    h.MeasurementCount = "480";
    const QString file = dir.filePath("NivP1405250800.txt");
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.write(buildResultFile(h, lines));
    // Closed so that the whole content is on disk before the script and loadResultFile() read it.
    written.close();
    // The second line describes the table, its name, version, source and gsd. The twelve after it
    // give a month and its ratio. These same bytes go to the script as a file and to
    // parseSeasonalTable() below, so both sides compute from equal input.
    const QByteArray tableFile = "name,version,source,gsd\nEssai Alpes,2024-1,Made up,1.36\n"
                                 "1,1.3\n2,1.25\n3,1.1\n4,0.95\n5,0.8\n6,0.7\n7,0.65\n8,0.7\n"
                                 "9,0.85\n10,1.05\n11,1.25\n12,1.4\n";
    QFile tableOut(dir.filePath("table.csv"));
    QVERIFY(tableOut.open(QIODevice::WriteOnly));
    tableOut.write(tableFile);
    tableOut.close();
    QProcess script;
    script.start("python3",
                 {QStringLiteral(NIVALIS_SOURCE_DIR "/tests/campaign/annual_estimate.py"), file,
                  tableOut.fileName()});
    // Also false when python3 cannot be started, which makes the test fail here rather than on a
    // wrong figure later.
    QVERIFY(script.waitForFinished(60000));
    const QJsonObject expected = QJsonDocument::fromJson(script.readAllStandardOutput()).object();
    // Output that is not JSON, such as that of a script that stopped on an error, gives an empty
    // object. Without this check its values would be read as zeros.
    QVERIFY(!expected.isEmpty());
    const double estimate = expected.value("annual_estimate_bq_m3").toDouble();
    const QJsonArray interval = expected.value("annual_interval_bq_m3").toArray();

    ReadResult read = loadResultFile(file);
    QVERIFY(read.ok());
    QString problem;
    // An empty result means the table was refused, with the reason in problem, which is printed if
    // the check fails.
    const std::optional<SeasonalTable> table = parseSeasonalTable(tableFile, problem);
    QVERIFY2(table, qPrintable(problem));
    ScriptedDialogs dialogs;
    CampaignWindowOptions options{DefaultReferenceLevel, &dialogs, {}};
    options.seasonalTables = {*table};
    options.protocols = protocolRuleSets(QString());
    CampaignWindow window(*read.campaign, options);
    auto* seasonal = window.findChild<QComboBox*>("ComboTableSaisonniere");
    auto* protocol = window.findChild<QComboBox*>("ComboProtocole");
    QVERIFY(seasonal && protocol);
    auto* annual = window.findChild<QLabel*>("LabelAnnualEstimate");
    auto* checks = window.findChild<QLabel*>("LabelProtocolCheck");
    // Nothing chosen, nothing said.
    QVERIFY(annual->isHidden() && checks->isHidden());
    seasonal->setCurrentIndex(seasonal->findText("Essai Alpes, version 2024-1"));
    QVERIFY(!annual->isHidden());
    // The numbers are the script's, but they pass through the program's own formatting. This
    // compares them as rounded for the reader; the unrounded values are compared in the workbook
    // further down.
    const QString figures =
        QStringLiteral("Moyenne annuelle estimée : %1 (intervalle %2 à %3, k = 2), d'après la "
                       "table saisonnière « Essai Alpes » version 2024-1 (rapport moyen %4)")
            .arg(withUnit(formatMeasured(estimate)),
                 withUnit(formatMeasured(interval.at(0).toDouble())),
                 withUnit(formatMeasured(interval.at(1).toDouble())),
                 QLocale().toString(expected.value("seasonal_ratio_mean").toDouble(), 'f', 3));
    QVERIFY2(annual->text().startsWith(figures), qPrintable(annual->text() + "\n" + figures));
    // The interval against the reference level, as the test reads it.
    const QString against = interval.at(1).toDouble() < DefaultReferenceLevel
                                ? "tout l'intervalle est sous le niveau de référence"
                            : interval.at(0).toDouble() > DefaultReferenceLevel
                                ? "tout l'intervalle est au-dessus du niveau de référence"
                                : "l'intervalle contient le niveau de référence";
    // The test's comparisons are strict on both sides, so an interval with a bound exactly at the
    // reference level counts as containing it.
    QVERIFY2(annual->text().contains(against), qPrintable(annual->text()));

    protocol->setCurrentIndex(protocol->findText("AARST MAH-2019"));
    QVERIFY(!checks->isHidden());
    // 1 pCi/L is 37 Bq/m3.
    const double retainedPciL = expected.value("retained_mean_bq_m3").toDouble() / 37;
    // The rounding to one decimal sends halves up before the number is formatted: 40.25 gives
    // floor(402.5 + 0.5) / 10 = 40.3. Formatting the raw value could give 40.2 instead.
    for (const QString& rule :
         {QStringLiteral("au moins 46 h continues après les 4 premières heures : respectée "
                         "(%1 h)")
              .arg(expected.value("retained_periods").toInt()),
          QStringLiteral("en pCi/L à 1 décimale(s) : respectée (%1 pCi/L)")
              .arg(QLocale().toString(std::floor(retainedPciL * 10 + 0.5) / 10, 'f', 1))})
        QVERIFY2(checks->text().contains(rule), qPrintable(checks->text()));
    // May and June are outside France's season: the rule does not hold, period by period.
    protocol->setCurrentIndex(protocol->findText("France ERP 2019"));
    QVERIFY2(checks->text().startsWith("Protocole France ERP 2019\n"), qPrintable(checks->text()));
    QVERIFY2(checks->text().contains("entre le 15/09 et le 30/04 : non respectée (480 période(s) "
                                     "en dehors)"),
             qPrintable(checks->text()));
    // 480 hours are 20 days, well short of two months.
    QVERIFY(checks->text().contains("au moins 2 mois : non respectée"));

    // The French protocol was chosen last, so it is the one that the report and the workbook must
    // carry, together with the seasonal table chosen before it.
    dialogs.savePath = dir.filePath("rapport.pdf");
    window.saveReport();
    const QString pdf = pdfText(dialogs.savePath);
    // The sentence is brought to the form of the PDF's text: NFKC turns a superscript digit into a
    // plain one and a no-break space into an ordinary one, then the spaces are removed. The other
    // two texts are already written without spaces.
    for (const QString& expectedText :
         {figures.normalized(QString::NormalizationForm_KC).remove(QRegularExpression("\\s")),
          QStringLiteral("ProtocoleFranceERP2019"), QStringLiteral("nonrespectée(480période(s)")})
        QVERIFY2(pdf.contains(expectedText), qPrintable(expectedText));

    dialogs.savePath = dir.filePath("choix.xlsx");
    window.exportSpreadsheet();
    // A workbook keeps its texts in this shared table and the sheets refer to them by index, so
    // words are searched here and numbers in the sheet itself.
    const QString strings = unzipped(dialogs.savePath, "xl/sharedStrings.xml");
    for (const char* expectedText : {"Essai Alpes", "2024-1", "Protocole France ERP 2019",
                                     "non respectée", "480 période(s) en dehors", "l'intervalle"})
        QVERIFY2(strings.contains(QString::fromUtf8(expectedText)), expectedText);
    // The figures as numbers of the sheet, every digit kept.
    const QString sheet = unzipped(dialogs.savePath, "xl/worksheets/sheet3.xml");
    // Gathers the numeric cell values of the sheet wherever they stand, so the check does not
    // depend on the layout of rows and columns. Indexes of shared texts are caught too, which does
    // no harm to a search for precise values.
    QList<double> numbers;
    for (const QRegularExpressionMatch& m :
         QRegularExpression("<v>([-0-9.eE+]+)</v>").globalMatch(sheet))
        numbers << m.captured(1).toDouble();
    // The tolerance is relative: for a value of 1000 it allows a difference of 0.000001, far less
    // than the rounding shown in the window.
    for (const double wanted : {estimate, interval.at(0).toDouble(), interval.at(1).toDouble(),
                                expected.value("annual_uncertainty_relative").toDouble()})
        QVERIFY2(std::any_of(numbers.cbegin(), numbers.cend(),
                             [wanted](double v) { return std::abs(v - wanted) <= 1e-9 * wanted; }),
                 qPrintable(QString::number(wanted, 'g', 17)));
}

// The suffix of the chosen name decides what is written: .csv gives text, none gives a workbook
// with .xlsx added, and .ods is refused. The same window serves for the three, so the messages add
// up over the whole test.
void TestCampaignWindow::exportButton() {
    QTemporaryDir dir;
    Rig rig;
    auto* button = rig.window.findChild<QPushButton*>("ButtonExporter");
    rig.dialogs.savePath = dir.filePath("mesures.csv");
    QTest::mouseClick(button, Qt::LeftButton);
    // The name proposed is that of a workbook, even though the scripted user then answers with a
    // CSV file.
    QVERIFY(rig.dialogs.proposedPath.endsWith("Mesures radon sonde 17 20140615.xlsx"));
    QFile csv(rig.dialogs.savePath);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    // The campaign has four periods, so the file has a single line besides them.
    QCOMPARE(csv.readAll().count('\n'), 5);
    // Without a suffix a workbook, a zip; another suffix is refused and nothing is written.
    rig.dialogs.savePath = dir.filePath("classeur");
    QTest::mouseClick(button, Qt::LeftButton);
    QFile xlsx(dir.filePath("classeur.xlsx"));
    QVERIFY(xlsx.open(QIODevice::ReadOnly));
    QCOMPARE(xlsx.read(2), QByteArray("PK"));
    QVERIFY(rig.text("LabelStatus").contains("classeur.xlsx"));
    // A campaign of the archive takes where and for whom it was measured into its workbook; a
    // result file, which does not say, gets no empty rows for it.
    QVERIFY(!unzipped(xlsx.fileName(), "xl/sharedStrings.xml").contains("Technicien"));
    ScriptedDialogs dialogs;
    // A second window on the same measurements, this time with details. The difference between the
    // two workbooks comes from those details alone.
    CampaignWindowOptions archived{DefaultReferenceLevel, &dialogs, {}};
    archived.details.site = "École Jules Ferry";
    archived.details.technician = "C. Martin";
    CampaignWindow window(fourHours(), archived);
    dialogs.savePath = dir.filePath("archive.xlsx");
    QTest::mouseClick(window.findChild<QPushButton*>("ButtonExporter"), Qt::LeftButton);
    const QString strings = unzipped(dialogs.savePath, "xl/sharedStrings.xml");
    for (const char* expected : {"Technicien", "C. Martin", "École Jules Ferry"})
        QVERIFY2(strings.contains(QString::fromUtf8(expected)), expected);
    rig.dialogs.savePath = dir.filePath("mesures.ods");
    QTest::mouseClick(button, Qt::LeftButton);
    // The first count of messages in this test: one in all means that the CSV and workbook exports
    // raised none.
    QCOMPARE(rig.dialogs.errors.size(), 1);
    QVERIFY(!QFile::exists(rig.dialogs.savePath));
}

// Name is the dialog's answer and written the file that must result. Cancelling leaves neither a
// file nor a message, whereas a folder that does not exist leaves no file but one message.
void TestCampaignWindow::reportButton_data() {
    QTest::addColumn<QString>("name"); // chosen in the dialog; empty = cancelled
    QTest::addColumn<QString>("written");
    QTest::addColumn<bool>("error");
    QTest::newRow("saved") << "cave.pdf"
                           << "cave.pdf" << false;
    QTest::newRow("extension added") << "cave"
                                     << "cave.pdf" << false;
    QTest::newRow("cancelled") << ""
                               << "" << false;
    QTest::newRow("folder missing") << "missing/cave.pdf"
                                    << "" << true;
}

void TestCampaignWindow::reportButton() {
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(bool, error);
    QTemporaryDir dir;
    // A new account's home, with no documents folder yet: the one proposed exists.
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldDocuments = qgetenv("XDG_DOCUMENTS_DIR");
    // Changed before the window is made, so that the documents folder is looked up under the empty
    // home and not in the account that runs the tests.
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_DOCUMENTS_DIR");
    // QVERIFY and QCOMPARE return from the function when they fail, so the environment is put back
    // by a guard and not by a last line that might not be reached. The guard is declared after
    // home and so runs before that folder is deleted.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", oldHome);
        if (!oldDocuments.isEmpty())
            qputenv("XDG_DOCUMENTS_DIR", oldDocuments);
    });
    Rig rig;
    rig.dialogs.savePath = name.isEmpty() ? QString() : dir.filePath(name);
    QTest::mouseClick(rig.window.findChild<QPushButton*>("ButtonRapportPdf"), Qt::LeftButton);
    QVERIFY(
        rig.dialogs.proposedPath.endsWith(QStringLiteral("Rapport radon sonde 17 20140615.pdf")));
    // The proposal must lie under the new home and its folder must exist, otherwise accepting it
    // as it stands would fail for a new user.
    QVERIFY2(rig.dialogs.proposedPath.startsWith(home.path() + "/") &&
                 QFileInfo(rig.dialogs.proposedPath).dir().exists(),
             qPrintable(rig.dialogs.proposedPath));
    QCOMPARE(rig.dialogs.errors.size(), error ? 1 : 0);
    // Compares the full list of files in the folder, so a leftover of a failed or cancelled save
    // would be noticed as well as a missing report.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             written.isEmpty() ? QStringList() : QStringList{written});
    if (!written.isEmpty()) {
        QFile file(dir.filePath(written));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The five characters a PDF begins with, which tell a real document from an empty or
        // partial file.
        QVERIFY(file.read(5) == "%PDF-");
        QVERIFY(rig.text("LabelStatus").contains(written));
    }
}

void TestCampaignWindow::openingAResultFile_data() {
    QTest::addColumn<QByteArray>("content"); // empty: the dialog is cancelled
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("settings"); // what the settings line says of the lines read
    const InstrumentHeader h = header("50", "4,0", "72");
    QStringList lines = downloadLines(h, at("15/06/2014 09:00"), {10, 22, 31, 42});
    const QByteArray good = buildResultFile(h, lines);
    // Counted from the present day, since the refusal concerns a period that has not happened yet:
    // a fixed date would stop being in the future.
    const QString later =
        QDateTime::currentDateTime().addDays(4).toString(QStringLiteral("HH:mm dd/MM/yyyy"));
    QTest::newRow("result file") << good << true << ""
                                 << "";
    // Eight lines of which the last four repeat the first: the file still opens with four periods,
    // and the settings line tells how many were dropped.
    QTest::newRow("every period twice")
        << buildResultFile(h, lines + lines) << true << ""
        << "4 ligne(s) répétée(s) (heure déjà donnée par une ligne précédente)";
    // The stray line comes first and ended before the campaign's start at 08:00 on 15 June 2014.
    // It is left out and reported, and the four others are kept.
    QTest::newRow("a period a year before the start")
        << buildResultFile(h, QStringList{"09:00 15/06/2013\t3,6\t6\t300\t0\t0\t10"} + lines)
        << true << ""
        << "1 période(s) terminée(s) avant le début de la campagne (08:00 15/06/2014)";
    QTest::newRow("a period four days ahead")
        << buildResultFile(h, lines.mid(0, 3) + QStringList{later + "\t3,6\t6\t300\t0\t0\t10"})
        << false << "Ligne 16, colonne 1 :"
        << "";
    lines[2] = "11:00 15/06/2014\t3,6";
    QTest::newRow("damaged") << buildResultFile(h, lines) << false << "Ligne 15 :"
                             << "";
    QTest::newRow("cancelled") << QByteArray() << false << ""
                               << "";
}

void TestCampaignWindow::openingAResultFile() {
    QFETCH(QByteArray, content);
    QFETCH(bool, opened);
    QFETCH(QString, error);
    QFETCH(QString, settings);
    QTemporaryDir dir;
    ScriptedDialogs dialogs;
    if (!content.isEmpty()) {
        dialogs.openPath = dir.filePath("NivP1406151200.txt");
        // The QFile is local to this block, so it is closed and its content written out before the
        // result file is opened below.
        QFile file(dialogs.openPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const std::optional<Campaign> campaign = openResultFileInteractively(nullptr, &dialogs);
    // No campaign comes back from a cancelled dialog or from a refused file. The number of
    // messages, checked further down, tells the two apart.
    QCOMPARE(campaign.has_value(), opened);
    if (opened) {
        QCOMPARE(campaign->fileName, QStringLiteral("NivP1406151200.txt"));
        // Four in each row that opens, including those with repeated or early lines: what the
        // settings line reports is not among the measurements.
        QCOMPARE(campaign->measurements.size(), 4);
        CampaignWindow window(*campaign, {});
        const QString shown = window.findChild<QLabel*>("LabelSettings")->text();
        // Where nothing was left out the settings must not mention lines, so a clean file shows no
        // needless remark.
        QVERIFY2(settings.isEmpty() ? !shown.contains("ligne") : shown.contains(settings),
                 qPrintable(shown));
    }
    QCOMPARE(dialogs.errors.size(), error.isEmpty() ? 0 : 1);
    // The file, then what is wrong with it.
    if (!error.isEmpty()) {
        const QString said = dialogs.errors.first();
        // The path is put in the platform's own form, with backslashes on Windows, as the message
        // shows it. The line and column at fault must follow directly on the next line.
        QVERIFY2(said.startsWith(QString("Le fichier %1 ne peut pas être ouvert.\n%2")
                                     .arg(QDir::toNativeSeparators(dialogs.openPath), error)),
                 qPrintable(said));
    }
}
