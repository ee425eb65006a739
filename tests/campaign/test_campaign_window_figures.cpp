#include "test_campaign_window.h"

using namespace nivalis;
using namespace nivalis::test;

void TestCampaignWindow::statisticsOfTheWholeAndOfTheRangeShown() {
    Rig rig;
    auto* whole = rig.window.findChild<QPushButton*>("ButtonVueEntiere");
    QCOMPARE(rig.text("StatWholeMean"), QStringLiteral("325 ± 164 Bq/m³"));
    QVERIFY(!rig.visible("StatRangeMean"));
    QVERIFY(!whole->isEnabled());

    // Over 10:00 and 11:00: 21 impulses in two hours.
    rig.drag("15/06/2014 09:30", "15/06/2014 11:30");
    QVERIFY(rig.visible("StatRangeMean"));
    QCOMPARE(rig.text("StatRangeMean"), QStringLiteral("325 ± 230 Bq/m³"));
    QCOMPARE(rig.text("StatRangePeriods"), QStringLiteral("2"));
    QCOMPARE(rig.text("StatRangeStart"), QStringLiteral("15/06/2014 09:00"));
    QCOMPARE(rig.text("StatWholeMean"), QStringLiteral("325 ± 164 Bq/m³"));

    // A second zoom, then back one step by double click, then to the whole campaign.
    rig.drag("15/06/2014 10:30", "15/06/2014 11:30");
    QCOMPARE(rig.text("StatRangePeriods"), QStringLiteral("1"));
    QTest::mouseDClick(rig.chart, Qt::LeftButton, {}, rig.pointAt("15/06/2014 11:00"));
    QCOMPARE(rig.text("StatRangePeriods"), QStringLiteral("2"));
    QTest::mouseClick(rig.chart, Qt::RightButton, {}, rig.pointAt("15/06/2014 11:00"));
    QVERIFY(!rig.visible("StatRangeMean"));
    rig.drag("15/06/2014 09:30", "15/06/2014 11:30");
    QTest::mouseClick(whole, Qt::LeftButton);
    QVERIFY(!rig.chart->range());
    QVERIFY(!rig.visible("StatRangeMean"));

    // A click is not a drag.
    rig.drag("15/06/2014 10:00", "15/06/2014 10:00");
    QVERIFY(!rig.chart->range());
}

// The chart zoomed does not make the report one of that range: the report is of the whole
// campaign unless the user chooses to add the range shown, and then it says that a range is not
// the campaign's result.
void TestCampaignWindow::zoomedRangeReportedOnlyWhenChosen() {
    Rig rig;
    rig.drag("15/06/2014 09:30", "15/06/2014 11:30");
    QVERIFY(rig.chart->range());
    QTemporaryDir dir;
    rig.dialogs.savePath = dir.filePath("entiere.pdf");
    rig.window.saveReport();
    const QString whole = pdfText(rig.dialogs.savePath);
    QVERIFY(whole.contains("Campagneentière"));
    QVERIFY(!whole.contains(QStringLiteral("Plagesélectionnée")));
    QVERIFY(!whole.contains(QStringLiteral("n'estpasle")));
    QCOMPARE(rig.dialogs.rangesAsked, 1);

    rig.dialogs.reportTheRange = true;
    rig.dialogs.savePath = dir.filePath("plage.pdf");
    rig.window.saveReport();
    const QString range = pdfText(rig.dialogs.savePath);
    QVERIFY(range.contains(QStringLiteral("Plagesélectionnée")));
    QVERIFY2(range.contains(QStringLiteral("Uneplagen'estpaslerésultatdelacampagne")),
             qPrintable(range.left(3000)));

    // Cancelled: nothing written; not zoomed: nothing asked.
    rig.dialogs.reportTheRange = std::nullopt;
    rig.dialogs.savePath = dir.filePath("rien.pdf");
    rig.window.saveReport();
    QVERIFY(!QFile::exists(rig.dialogs.savePath));
    rig.chart->zoomOut();
    rig.dialogs.rangesAsked = 0;
    rig.dialogs.savePath = dir.filePath("sans.pdf");
    rig.window.saveReport();
    QVERIFY(QFile::exists(rig.dialogs.savePath));
    QCOMPARE(rig.dialogs.rangesAsked, 0);
}

// With the laboratory's certificate named, the report is signed once its passphrase is typed:
// pdfsig finds the signature valid. A wrong passphrase is said and writes nothing.
void TestCampaignWindow::reportSignedWithThePassphraseTyped() {
    if (QStandardPaths::findExecutable("pdfsig").isEmpty() ||
        QStandardPaths::findExecutable("openssl").isEmpty())
        QSKIP("pdfsig (poppler-utils) and openssl are needed");
    if (!signingAvailable())
        QSKIP("built without OpenSSL");
    QTemporaryDir dir;
    QProcess openssl;
    openssl.setWorkingDirectory(dir.path());
    openssl.start(QStandardPaths::findExecutable("openssl"),
                  {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "30", "-keyout",
                   "key.pem", "-out", "cert.pem", "-subj", "/CN=Claire Martin"});
    QVERIFY(openssl.waitForFinished(60000) && openssl.exitCode() == 0);
    openssl.start(QStandardPaths::findExecutable("openssl"),
                  {"pkcs12", "-export", "-inkey", "key.pem", "-in", "cert.pem", "-out", "lab.p12",
                   "-passout", "pass:secret"});
    QVERIFY(openssl.waitForFinished(60000) && openssl.exitCode() == 0);
    ScriptedDialogs dialogs;
    CampaignWindowOptions options{DefaultReferenceLevel, &dialogs, {}};
    options.signingCertificate = dir.filePath("lab.p12");
    CampaignWindow window(fourHours(), options);

    dialogs.typedPassphrase = QStringLiteral("faux");
    dialogs.savePath = dir.filePath("rapport.pdf");
    window.saveReport();
    QVERIFY(!QFile::exists(dialogs.savePath));
    QCOMPARE(dialogs.errors.size(), 1);
    QVERIFY(dialogs.errors.first().contains(QStringLiteral("La phrase secrète n'ouvre pas")));
    dialogs.typedPassphrase = std::nullopt;
    window.saveReport();
    QVERIFY(!QFile::exists(dialogs.savePath));

    dialogs.typedPassphrase = QStringLiteral("secret");
    window.saveReport();
    QProcess pdfsig;
    pdfsig.start(QStandardPaths::findExecutable("pdfsig"), {dialogs.savePath});
    QVERIFY(pdfsig.waitForFinished(30000));
    const QString said = QString::fromUtf8(pdfsig.readAllStandardOutput());
    QVERIFY2(said.contains("Signature Validation: Signature is Valid."), qPrintable(said));
    QVERIFY2(said.contains("Signer Certificate Common Name: Claire Martin"), qPrintable(said));
    QVERIFY(window.findChild<QLabel*>("LabelStatus")->text().contains("signé par Claire Martin"));
}

void TestCampaignWindow::hoverReadsThePeriod() {
    Rig rig;
    const QPoint point = rig.pointAt("15/06/2014 10:05");
    QMouseEvent move(QEvent::MouseMove, point, rig.chart->mapToGlobal(point), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(rig.chart, &move);
    QCOMPARE(rig.chart->hoverText(), QStringLiteral("15/06/2014 10:00\n400 Bq/m³\nChoc"));
}

void TestCampaignWindow::referenceLevelIsASetting() {
    Rig rig;
    QSignalSpy changed(&rig.window, &CampaignWindow::referenceLevelChanged);
    QVERIFY(rig.text("StatWholeAbove").startsWith(QStringLiteral("2 sur 4")));
    rig.window.findChild<QSpinBox*>("SpinNiveauReference")->setValue(350);
    QVERIFY(rig.text("StatLabelAbove").contains(QStringLiteral("350 Bq/m³")));
    QVERIFY(rig.text("StatWholeAbove").startsWith(QStringLiteral("1 sur 4")));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().toDouble(), 350.0);

    CampaignWindow window(fourHours(), {250, nullptr, {}});
    QVERIFY(window.findChild<QLabel*>("StatWholeAbove")->text().startsWith("3 sur 4"));
}

// 42 impulses in 4 h of a background counted for no time: 325 Bq/m3, and of U only the
// periods' counting, 2 x 50 x sqrt(42 / 4^2) = 162 (164 with 4 c/h over 72 h): the view says
// the background's uncertainty is unknown beside the figure and under the table.
void TestCampaignWindow::backgroundCountedForNoTimeIsSaid() {
    const InstrumentHeader h = header("50", "4,0", "0");
    CampaignWindow window(
        fromDownload(h, downloadLines(h, at("15/06/2014 09:00"), {10, 22, 31, 42})),
        {DefaultReferenceLevel, nullptr, {}});
    QCOMPARE(window.findChild<QLabel*>("StatWholeMean")->text(),
             QStringLiteral("325 ± 162 Bq/m³ (incertitude du bruit de fond inconnue)"));
    QVERIFY(window.findChild<QLabel*>("LabelProtocolWarning")
                ->text()
                .contains(QStringLiteral("le bruit de fond a été mesuré pendant 0 h")));
}

void TestCampaignWindow::protocolOptionsReachTheStatisticsAndTheReport() {
    ScriptedDialogs dialogs;
    CampaignWindowOptions options{DefaultReferenceLevel, &dialogs, {}};
    options.details.laboratoryName = "Laboratoire Radon Alpes";
    CampaignWindow window(fourHours(), options);
    auto text = [&window](const char* name) {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    QCOMPARE(text("LabelProtocolWarning"), QStringLiteral("Durée retenue inférieure à 48 heures"));
    // The first two hours left out: 20 impulses in the last two, (10 - 4) x 50.
    window.findChild<QSpinBox*>("SpinHeuresEcartees")->setValue(2);
    QCOMPARE(window.skipHours(), 2);
    QCOMPARE(text("StatWholeMean"), QStringLiteral("300 ± 225 Bq/m³"));
    QCOMPARE(text("StatWholePeriods"), QStringLiteral("2"));
    QCOMPARE(text("StatWholeThreshold"), QStringLiteral("118 Bq/m³"));

    window.findChild<QCheckBox*>("CheckAnnexe")->setChecked(false);
    QTemporaryDir dir;
    dialogs.savePath = dir.filePath("rapport.pdf");
    window.saveReport();
    const QString pdf = pdfText(dialogs.savePath);
    // The validity section before the result sends the chart to the second page.
    for (const char* expected : {"LaboratoireRadonAlpes", "Premièresheuresécartées2h", "page3/3"})
        QVERIFY2(pdf.contains(QString::fromUtf8(expected)), expected);
    QVERIFY(!pdf.contains("Annexe"));
}

// 60 hourly periods of 100 impulses from 09:00 on 15 June 2014, a battery fault at 15:00 on the
// 16th (the 31st) and 140 impulses at 01:00 on the 17th (the 41st), 40 from its neighbours'
// 100, past the band of 3 sqrt(100 x 7/6) = 32.4: valid with remarks after the 4 h of
// equilibrium, 56 h in a row; 20 h left out leave 40 h, too short.
void TestCampaignWindow::validityUnderTheChart() {
    QList<int> counters;
    QList<quint8> flags(60, 0);
    flags[30] = 0x20;
    int total = 0;
    for (int i = 0; i < 60; ++i)
        counters << (total += i == 40 ? 140 : 100);
    const InstrumentHeader h = header("50", "4,0", "72");
    ScriptedDialogs dialogs;
    CampaignWindowOptions options{DefaultReferenceLevel, &dialogs, {}};
    options.validityRules.name = "Labo Alpes 2024";
    CampaignWindow window(
        fromDownload(h, downloadLines(h, at("15/06/2014 09:00"), counters, flags)), options);
    auto text = [&window](const char* name) {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    QCOMPARE(text("LabelValidityOutcome"),
             QStringLiteral("Validité de la mesure : valide, avec remarques"));
    for (const QString& expected :
         {QStringLiteral("Règles appliquées : Labo Alpes 2024"),
          QStringLiteral("Exclusions : 15/06/2014 08:00 – 15/06/2014 12:00 : mise en équilibre"),
          QStringLiteral("Périodes retenues : 56"),
          QStringLiteral("Plus longue mesure continue : 56 h (minimum 46 h)"),
          QStringLiteral("Défaut de pile : 16/06/2014 15:00."),
          QStringLiteral("17/06/2014 01:00 (140 impulsions, %1 attendues)")
              .arg(QLocale().toString(100.0, 'f', 1))})
        QVERIFY2(text("LabelValidity").contains(expected), qPrintable(text("LabelValidity")));
    window.findChild<QSpinBox*>("SpinHeuresEcartees")->setValue(20);
    QCOMPARE(text("LabelValidityOutcome"),
             QStringLiteral("Validité de la mesure : non valide : mesurer à nouveau (moins de "
                            "46 h de mesure continue après les exclusions)"));
    QVERIFY(text("LabelValidity").contains("premières heures écartées à la demande"));

    // The workbook's last sheet, the spans and marks with their times.
    QTemporaryDir dir;
    dialogs.savePath = dir.filePath("validite.xlsx");
    window.exportSpreadsheet();
    const QString strings = unzipped(dialogs.savePath, "xl/sharedStrings.xml");
    for (const char* expected : {"Validité de la mesure", "Labo Alpes 2024",
                                 "premières heures écartées à la demande", "Défaut pile"})
        QVERIFY2(strings.contains(QString::fromUtf8(expected)), expected);
    QVERIFY(unzipped(dialogs.savePath, "xl/workbook.xml").contains("name=\"Validité\""));
}
