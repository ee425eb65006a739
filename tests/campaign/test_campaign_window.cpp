#include "app/language.h"
#include "app/smalltmpfs.h"
#include "windows/beforeafterwindow.h"
#include "windows/campaignwindow.h"
#include "windows/chartwidget.h"
#include "windows/detailsdialog.h"
#include "windows/laboratorydialog.h"
#include "windows/occupancypanel.h"
#include "documents/pdfsignature.h"
#include "campaignfixtures.h"
#include "formats/resultfile.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <functional>
#include <map>

using namespace nivalis;
using namespace nivalis::test;

namespace {

// Answers every dialog at once and remembers what was shown.
class ScriptedDialogs : public CampaignDialogs {
public:
    QString openPath; // empty = cancelled
    QString savePath; // empty = cancelled
    QString proposedPath;
    QStringList errors;

    QString openFileName(QWidget*, const QString&) override { return openPath; }
    QString saveFileName(QWidget*, const QString& proposed, const QString&) override {
        proposedPath = proposed;
        return savePath;
    }
    void error(QWidget*, const QString& text) override { errors << text; }
    std::optional<ReportDetails> details; // empty = cancelled
    std::optional<ReportDetails> editDetails(QWidget*, const ReportDetails&) override {
        return details;
    }
    // The zoom's question: the whole campaign only (false), the range beside it, or cancelled.
    std::optional<bool> reportTheRange = false;
    int rangesAsked = 0;
    std::optional<bool> reportRange(QWidget*, const TimeRange&) override {
        ++rangesAsked;
        return reportTheRange;
    }
    std::optional<QString> typedPassphrase; // empty = cancelled
    std::optional<QString> passphrase(QWidget*, const QString&) override { return typedPassphrase; }
};

// The window on the four hours of 300, 400, 250 and 350 Bq/m3, shown and painted once.
struct Rig {
    ScriptedDialogs dialogs;
    CampaignWindow window{fourHours(), {DefaultReferenceLevel, &dialogs, {}}};
    ChartWidget* chart = nullptr;

    Rig() {
        window.resize(900, 640);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("The campaign window was not exposed.");
        chart = window.findChild<ChartWidget*>("ChartCampaign");
        chart->repaint();
    }
    QString text(const char* name) const {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    bool visible(const char* name) const {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->isVisible();
    }
    QPoint pointAt(const QString& time) const {
        const ChartLayout& layout = chart->lastLayout();
        return QPoint(qRound(layout.xOf(at(time))), qRound(layout.plot.center().y()));
    }
    void drag(const QString& from, const QString& to) {
        QTest::mousePress(chart, Qt::LeftButton, {}, pointAt(from));
        QTest::mouseRelease(chart, Qt::LeftButton, {}, pointAt(to));
        chart->repaint();
    }
};

} // namespace

class TestCampaignWindow : public QObject {
    Q_OBJECT
private slots:
    void detailsReachTheArchiveAndTheReport_data();
    void detailsReachTheArchiveAndTheReport();
    void custodyEnteredInTheDetailsDialog();
    void laboratoryIsKeptInTheInstallation();
    void laboratoryOfAnInstalledSystemIsSaidFirst();
    void fitsASmallScreen_data();
    void fitsASmallScreen();
    void downloadWarningAboveTheResult_data();
    void downloadWarningAboveTheResult();
    void periodColumnsFitTheirValues_data();
    void periodColumnsFitTheirValues();
    void statisticsOfTheWholeAndOfTheRangeShown();
    void zoomedRangeReportedOnlyWhenChosen();
    void reportSignedWithThePassphraseTyped();
    void validityUnderTheChart();
    void annualEstimateAndProtocolChosen();
    void hoverReadsThePeriod();
    void referenceLevelIsASetting();
    void backgroundCountedForNoTimeIsSaid();
    void protocolOptionsReachTheStatisticsAndTheReport();
    void exportButton();
    void reportButton_data();
    void reportButton();
    void openingAResultFile_data();
    void openingAResultFile();
    void openedWindowIsSeparateAndDeletedOnClose();
    void periodsTableSortsByValue();
    void maintenanceWarningBesideTheInstrument_data();
    void maintenanceWarningBesideTheInstrument();
    void occupiedHoursTab();
    void followsTheUnitShown();
    void meanDrawnOverItsBand();
    void dailyMeansOfALongCampaign();
    void beforeAfterZoomsAndReads();
};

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

// 480 hourly periods from 09:00 on 25 May 2014 (May's last week and half of June), a table of
// twelve ratios: the view's annual estimate, interval and table against
// tests/campaign/annual_estimate.py, which computes them apart from the program; a protocol's
// rules, one holding and one not; the report and the workbook carry what was chosen.
void TestCampaignWindow::annualEstimateAndProtocolChosen() {
    QTemporaryDir dir;
    QStringList lines;
    for (int i = 0; i < 480; ++i) {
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
    h.StartDateTime = "08:00 25/05/2014";
    h.MeasurementCount = "480";
    const QString file = dir.filePath("NivP1405250800.txt");
    QFile written(file);
    QVERIFY(written.open(QIODevice::WriteOnly));
    written.write(buildResultFile(h, lines));
    written.close();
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
    QVERIFY(script.waitForFinished(60000));
    const QJsonObject expected = QJsonDocument::fromJson(script.readAllStandardOutput()).object();
    QVERIFY(!expected.isEmpty());
    const double estimate = expected.value("annual_estimate_bq_m3").toDouble();
    const QJsonArray interval = expected.value("annual_interval_bq_m3").toArray();

    ReadResult read = loadResultFile(file);
    QVERIFY(read.ok());
    QString problem;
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
    QVERIFY2(annual->text().contains(against), qPrintable(annual->text()));

    protocol->setCurrentIndex(protocol->findText("AARST MAH-2019"));
    QVERIFY(!checks->isHidden());
    const double retainedPciL = expected.value("retained_mean_bq_m3").toDouble() / 37;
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
    QVERIFY(checks->text().contains("au moins 2 mois : non respectée"));

    dialogs.savePath = dir.filePath("rapport.pdf");
    window.saveReport();
    const QString pdf = pdfText(dialogs.savePath);
    for (const QString& expectedText :
         {figures.normalized(QString::NormalizationForm_KC).remove(QRegularExpression("\\s")),
          QStringLiteral("ProtocoleFranceERP2019"), QStringLiteral("nonrespectée(480période(s)")})
        QVERIFY2(pdf.contains(expectedText), qPrintable(expectedText));

    dialogs.savePath = dir.filePath("choix.xlsx");
    window.exportSpreadsheet();
    const QString strings = unzipped(dialogs.savePath, "xl/sharedStrings.xml");
    for (const char* expectedText : {"Essai Alpes", "2024-1", "Protocole France ERP 2019",
                                     "non respectée", "480 période(s) en dehors", "l'intervalle"})
        QVERIFY2(strings.contains(QString::fromUtf8(expectedText)), expectedText);
    // The figures as numbers of the sheet, every digit kept.
    const QString sheet = unzipped(dialogs.savePath, "xl/worksheets/sheet3.xml");
    QList<double> numbers;
    for (const QRegularExpressionMatch& m :
         QRegularExpression("<v>([-0-9.eE+]+)</v>").globalMatch(sheet))
        numbers << m.captured(1).toDouble();
    for (const double wanted : {estimate, interval.at(0).toDouble(), interval.at(1).toDouble(),
                                expected.value("annual_uncertainty_relative").toDouble()})
        QVERIFY2(std::any_of(numbers.cbegin(), numbers.cend(),
                             [wanted](double v) { return std::abs(v - wanted) <= 1e-9 * wanted; }),
                 qPrintable(QString::number(wanted, 'g', 17)));
}

void TestCampaignWindow::exportButton() {
    QTemporaryDir dir;
    Rig rig;
    auto* button = rig.window.findChild<QPushButton*>("ButtonExporter");
    rig.dialogs.savePath = dir.filePath("mesures.csv");
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(rig.dialogs.proposedPath.endsWith("Mesures radon sonde 17 20140615.xlsx"));
    QFile csv(rig.dialogs.savePath);
    QVERIFY(csv.open(QIODevice::ReadOnly));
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
    QCOMPARE(rig.dialogs.errors.size(), 1);
    QVERIFY(!QFile::exists(rig.dialogs.savePath));
}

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
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_DOCUMENTS_DIR");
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
    QVERIFY2(rig.dialogs.proposedPath.startsWith(home.path() + "/") &&
                 QFileInfo(rig.dialogs.proposedPath).dir().exists(),
             qPrintable(rig.dialogs.proposedPath));
    QCOMPARE(rig.dialogs.errors.size(), error ? 1 : 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             written.isEmpty() ? QStringList() : QStringList{written});
    if (!written.isEmpty()) {
        QFile file(dir.filePath(written));
        QVERIFY(file.open(QIODevice::ReadOnly));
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
    const QString later =
        QDateTime::currentDateTime().addDays(4).toString(QStringLiteral("HH:mm dd/MM/yyyy"));
    QTest::newRow("result file") << good << true << ""
                                 << "";
    QTest::newRow("every period twice")
        << buildResultFile(h, lines + lines) << true << ""
        << "4 ligne(s) répétée(s) (heure déjà donnée par une ligne précédente)";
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
        QFile file(dialogs.openPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const std::optional<Campaign> campaign = openResultFileInteractively(nullptr, &dialogs);
    QCOMPARE(campaign.has_value(), opened);
    if (opened) {
        QCOMPARE(campaign->fileName, QStringLiteral("NivP1406151200.txt"));
        QCOMPARE(campaign->measurements.size(), 4);
        CampaignWindow window(*campaign, {});
        const QString shown = window.findChild<QLabel*>("LabelSettings")->text();
        QVERIFY2(settings.isEmpty() ? !shown.contains("ligne") : shown.contains(settings),
                 qPrintable(shown));
    }
    QCOMPARE(dialogs.errors.size(), error.isEmpty() ? 0 : 1);
    // The file, then what is wrong with it.
    if (!error.isEmpty()) {
        const QString said = dialogs.errors.first();
        QVERIFY2(said.startsWith(QString("Le fichier %1 ne peut pas être ouvert.\n%2")
                                     .arg(QDir::toNativeSeparators(dialogs.openPath), error)),
                 qPrintable(said));
    }
}

void TestCampaignWindow::detailsReachTheArchiveAndTheReport_data() {
    QTest::addColumn<int>("archive"); // 0: none known, 1: keeps them, 2: refuses them
    QTest::addColumn<QString>("status");
    QTest::newRow("not archived") << 0 << "absente de l'archive";
    QTest::newRow("archived") << 1 << "enregistrés dans l'archive";
    QTest::newRow("archive refuses") << 2 << "";
}

void TestCampaignWindow::detailsReachTheArchiveAndTheReport() {
    QFETCH(int, archive);
    QFETCH(QString, status);
    ScriptedDialogs dialogs;
    CampaignWindowOptions options{DefaultReferenceLevel, &dialogs, {}};
    QList<ReportDetails> kept;
    if (archive > 0)
        options.keepDetails = [&kept, archive](const ReportDetails& details) {
            kept << details;
            return archive == 1 ? Outcome::done() : Outcome::failed("base verrouillée");
        };
    CampaignWindow window(fourHours(), options);
    const auto label = [&window](const char* name) {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    QVERIFY(label("LabelDetails").contains(QStringLiteral("non renseignés")));
    // Cancelled: nothing changes.
    window.findChild<QPushButton*>("ButtonDetails")->click();
    QVERIFY(kept.isEmpty());

    ReportDetails details;
    details.site = QStringLiteral("École Jean Jaurès");
    details.client = QStringLiteral("Mairie de Vif");
    details.technician = QStringLiteral("Claire Martin");
    dialogs.details = details;
    window.findChild<QPushButton*>("ButtonDetails")->click();
    QCOMPARE(kept.size(), archive > 0 ? 1 : 0);
    if (archive > 0)
        QCOMPARE(kept.first().client, details.client);
    QCOMPARE(dialogs.errors.size(), archive == 2 ? 1 : 0);
    if (archive == 2)
        QVERIFY(dialogs.errors.first().contains("base verrouillée"));
    QVERIFY2(label("LabelStatus").contains(status), qPrintable(label("LabelStatus")));
    QVERIFY(label("LabelDetails").contains(QStringLiteral("Client : Mairie de Vif")));

    // Whatever the archive said, the report names them.
    QTemporaryDir dir;
    dialogs.savePath = dir.filePath("rapport.pdf");
    window.saveReport();
    const QString pdf = pdfText(dialogs.savePath);
    for (const char* expected : {"ÉcoleJeanJaurès", "MairiedeVif", "ClaireMartin"})
        QVERIFY2(pdf.contains(QString::fromUtf8(expected)), expected);
}

// The laboratory's schedule to begin with, one typed in its place, a wrong one said; the report
// and the workbook take the schedule in force.
void TestCampaignWindow::occupiedHoursTab() {
    ScriptedDialogs dialogs;
    CampaignWindowOptions options{DefaultReferenceLevel, &dialogs, {}};
    options.occupancy = QStringLiteral("dim. 08:00-10:00");
    CampaignWindow window(fourHours(), options);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* panel = window.occupancy();
    auto texts = [panel] {
        QStringList all;
        for (const QLabel* label : panel->findChildren<QLabel*>())
            all << label->text();
        return all.join(u'|');
    };
    // Occupied: the periods stamped 09:00 and 10:00, 22 impulses, (11 - 4) x 50 = 350 Bq/m3.
    QVERIFY2(texts().contains(QStringLiteral("Moyenne pendant l'occupation (k = 2)|350 ± ")),
             qPrintable(texts()));
    QVERIFY(texts().contains(QStringLiteral("Moyenne hors occupation (k = 2)|300 ± ")));

    auto* edit = panel->findChild<QLineEdit*>("EditOccupancy");
    edit->setText(QStringLiteral("Sun 10:00-12:00"));
    emit edit->editingFinished();
    QVERIFY2(texts().contains(QStringLiteral("Moyenne pendant l'occupation (k = 2)|300 ± ")),
             qPrintable(texts()));
    QTemporaryDir dir;
    dialogs.savePath = dir.filePath("rapport.pdf");
    window.saveReport();
    QVERIFY(
        pdfText(dialogs.savePath).contains(QStringLiteral("Heuresd'occupation:dim.10:00–12:00")));
    dialogs.savePath = dir.filePath("mesures.xlsx");
    window.exportSpreadsheet();
    QVERIFY(unzipped(dialogs.savePath, "xl/workbook.xml").contains("name=\"Heures d'occupation\""));

    edit->setText(QStringLiteral("Sun 12:00-10:00"));
    emit edit->editingFinished();
    QVERIFY(!panel->schedule());
    QVERIFY2(panel->findChild<QLabel*>("LabelOccupancyProblem")->text().contains("12:00-10:00"),
             qPrintable(texts()));
    dialogs.savePath = dir.filePath("sans.pdf");
    window.saveReport();
    QVERIFY(!pdfText(dialogs.savePath).contains(QStringLiteral("Heuresd'occupation")));

    // No schedule yet: a hint, not an error, and the profiles of every period, which need none
    // (the four periods end in the hours 8 to 11 of a Sunday).
    edit->clear();
    emit edit->editingFinished();
    QVERIFY(!panel->findChild<QLabel*>("LabelOccupancyProblem")->styleSheet().contains("#b42318"));
    QList<int> hours;
    const QList<ProfileBar>& byHour =
        panel->findChild<ProfileChartWidget*>("ChartHourProfile")->bars();
    for (int hour = 0; hour < byHour.size(); ++hour)
        if (byHour.at(hour).bin.n > 0)
            hours << hour;
    QCOMPARE(hours, QList<int>({8, 9, 10, 11}));
    const QList<ProfileBar>& byDay =
        panel->findChild<ProfileChartWidget*>("ChartWeekdayProfile")->bars();
    QCOMPARE(byDay.size(), 7);
    QCOMPARE(byDay.at(6).bin.n, 4);
}

void TestCampaignWindow::laboratoryIsKeptInTheInstallation() {
    QTemporaryDir dir;
    const QString path = dir.filePath("NivalisP2012-install.ini");
    QVERIFY(QFile::copy(
        QStringLiteral(NIVALIS_SOURCE_DIR "/src/shell/install/NivalisP2012-install.ini"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const Installation before = Installation::read(path);
    QStringList errors;
    const auto write = [&path](const Installation& settings) {
        return Installation::writeLaboratory(path, settings);
    };
    LaboratoryDialog dialog(before, write, [&errors](const QString& text) { errors << text; });
    const auto edit = [&dialog](const char* name) {
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    // Its labels clear of its left edge; the occupied hours' example whole in its field.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        QVERIFY2(label->mapTo(&dialog, QPoint(0, 0)).x() >= 14, qPrintable(label->text()));
    const QLineEdit* occupancy = edit("EditLaboratoryOccupancy");
    QVERIFY(occupancy->width() >=
            occupancy->fontMetrics().horizontalAdvance(occupancy->placeholderText()) + 12);
    edit("EditLaboratoryName")->setText("Laboratoire Radon Alpes");
    dialog.findChild<QPlainTextEdit*>("EditLaboratoryAddress")
        ->setPlainText("12 rue des Lilas\n38000 Grenoble");
    edit("EditLaboratoryApprover")->setText("Dr A. Morel");
    // A value beyond 100 %, then a logo that is no picture: said, nothing written.
    edit("EditCalibrationUncertainty")->setText("150");
    dialog.accept();
    edit("EditCalibrationUncertainty")->setText("7,5");
    edit("EditLaboratoryLogo")->setText(path);
    dialog.accept();
    QCOMPARE(errors.size(), 2);
    QVERIFY(errors.at(0).contains("150") && errors.at(1).contains("logo"));
    QCOMPARE(Installation::read(path).laboratoryName, before.laboratoryName);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // A well-made SVG logo where Qt has no SVG reader (Debian's Qt without qt6-svg, the Windows
    // build): said as such, with what to give instead, and offered by the file dialog only
    // where it is read.
    if (!QImageReader::supportedImageFormats().contains("svg")) {
        const QString svg = dir.filePath("logo.svg");
        QFile file(svg);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                   "<rect width=\"10\" height=\"10\"/></svg>");
        file.close();
        edit("EditLaboratoryLogo")->setText(svg);
        dialog.accept();
        QCOMPARE(errors.size(), 3);
        QVERIFY2(errors.at(2).contains("SVG") && errors.at(2).contains("PNG"),
                 qPrintable(errors.at(2)));
        QVERIFY(!LaboratoryDialog::logoFilter().contains("svg"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    } else {
        QVERIFY(LaboratoryDialog::logoFilter().contains("*.svg"));
    }
    QVERIFY(LaboratoryDialog::logoFilter().contains("*.png"));

    edit("EditLaboratoryLogo")->clear();
    // The reference level and the default occupied hours are the laboratory's too: one that
    // cannot be taken is said, nothing written.
    QCOMPARE(edit("EditLaboratoryReferenceLevel")->text(),
             QLocale().toString(before.referenceLevel, 'g', 6));
    const qsizetype earlier = errors.size();
    for (const auto& [level, hours] : {std::pair{"0", ""}, std::pair{"250", "lun. 25:00-26:00"}}) {
        edit("EditLaboratoryReferenceLevel")->setText(level);
        edit("EditLaboratoryOccupancy")->setText(hours);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    QCOMPARE(errors.size(), earlier + 2);
    QVERIFY2(errors.at(earlier).contains(QStringLiteral("Niveau de référence impossible : 0")) &&
                 errors.at(earlier + 1).contains(QStringLiteral("Heures d'occupation impossibles")),
             qPrintable(errors.join(u'\n')));
    QCOMPARE(Installation::read(path).laboratoryName, before.laboratoryName);
    edit("EditLaboratoryReferenceLevel")->setText(QLocale().toString(212.5));
    edit("EditLaboratoryOccupancy")->setText(" lun.-ven.  08:00-18:00 ");
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const Installation after = Installation::read(path);
    QVERIFY2(after.problem.isEmpty(), qPrintable(after.problem));
    QCOMPARE(after.laboratoryName, QStringLiteral("Laboratoire Radon Alpes"));
    QCOMPARE(after.laboratoryAddress, QStringLiteral("12 rue des Lilas\n38000 Grenoble"));
    QCOMPARE(after.laboratoryApprover, QStringLiteral("Dr A. Morel"));
    QCOMPARE(after.calibrationUncertainty, std::optional<double>(7.5));
    QCOMPARE(after.referenceLevel, 212.5);
    QCOMPARE(after.laboratoryOccupancy, QStringLiteral("lun.-ven. 08:00-18:00"));
    // The password is untouched.
    QVERIFY(after.maintenancePassword.matches("mirtol42"));

    // An installation file that is not there: refused, said, the dialog stays open.
    const QString nowhere = dir.filePath("missing/NivalisP2012-install.ini");
    LaboratoryDialog lost(
        after,
        [&nowhere](const Installation& settings) {
            return Installation::writeLaboratory(nowhere, settings);
        },
        [&errors](const QString& text) { errors << text; });
    lost.accept();
    QCOMPARE(lost.result(), int(QDialog::Rejected));
    QVERIFY(errors.constLast().contains(QStringLiteral("introuvable")));
    QVERIFY(!QFile::exists(nowhere));

    // A file the program may not write: the same.
    QFile::setPermissions(path, QFile::ReadOwner);
    if (QFileInfo(path).isWritable())
        QSKIP("run as root, which may write any file");
    LaboratoryDialog again(after, write, [&errors](const QString& text) { errors << text; });
    again.findChild<QLineEdit*>("EditLaboratoryName")->setText("Autre");
    again.accept();
    QCOMPARE(again.result(), int(QDialog::Rejected));
    QVERIFY2(errors.constLast().contains(QStringLiteral("ne peut pas être écrit")),
             qPrintable(errors.constLast()));
    QCOMPARE(Installation::read(path).laboratoryName, QStringLiteral("Laboratoire Radon Alpes"));
}

// The installation file of an installed system, which this account cannot write (here on a
// file system mounted read-only): said at the top before anything is typed, with the file and
// how an administrator saves it; the form shows the settings and cannot be saved.
void TestCampaignWindow::laboratoryOfAnInstalledSystemIsSaidFirst() {
    SmallTmpfs system(64);
    if (!system.mounted())
        QSKIP("mounting a file system needs root");
    const QString path = system.filePath("NivalisP2012-install.ini");
    QVERIFY(QFile::copy(
        QStringLiteral(NIVALIS_SOURCE_DIR "/src/shell/install/NivalisP2012-install.ini"), path));
    QCOMPARE(QProcess::execute("mount", {"-o", "remount,ro", QFileInfo(path).path()}), 0);
    QVERIFY(!QFileInfo(path).isWritable());
    Installation installed = Installation::read(path);
    installed.laboratoryName = QStringLiteral("Labo du site");
    int written = 0;
    LaboratoryDialog dialog(
        installed,
        [&](const Installation& settings) {
            ++written;
            return Installation::writeLaboratory(path, settings);
        },
        [](const QString&) {}, nullptr, path);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* locked = dialog.findChild<QLabel*>("LabelLaboratoryLocked");
    QVERIFY(locked && locked->isVisible());
    QVERIFY2(locked->text().contains(QStringLiteral("Seul un administrateur")) &&
                 locked->text().contains(path) && locked->text().contains("[Laboratory]"),
             qPrintable(locked->text()));
    // Above every field.
    auto* name = dialog.findChild<QLineEdit*>("EditLaboratoryName");
    QVERIFY(locked->mapTo(&dialog, QPoint()).y() + locked->height() <=
            name->mapTo(&dialog, QPoint()).y());
    QCOMPARE(name->text(), QStringLiteral("Labo du site"));
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        QVERIFY2(edit->isReadOnly(), qPrintable(edit->objectName()));
    QVERIFY(!dialog.findChild<QPushButton*>("ButtonLaboratorySave")->isEnabled());
    QCOMPARE(written, 0);
    // A file that can be written says nothing of the kind.
    QTemporaryDir dir;
    const QString own = dir.filePath("NivalisP2012-install.ini");
    QVERIFY(QFile::copy(path, own));
    QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner);
    LaboratoryDialog open(installed, {}, {}, nullptr, own);
    QVERIFY(!open.findChild<QLabel*>("LabelLaboratoryLocked"));
    QVERIFY(open.findChild<QPushButton*>("ButtonLaboratorySave")->isEnabled());
}

void TestCampaignWindow::openedWindowIsSeparateAndDeletedOnClose() {
    QWidget main;
    main.show();
    QPointer<CampaignWindow> window = openCampaignWindow(fourHours(), &main);
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    QCOMPARE(window->parentWidget(), &main);
    QCOMPARE(window->objectName(), QStringLiteral("CampaignWindow"));
    QVERIFY(window->windowTitle().contains(QStringLiteral("Sonde n° 17")));
    window->resize(1200, 800); // resizable, not fixed as the main window
    QCOMPARE(window->size(), QSize(1200, 800));

    // The chart's text alternative: the statistics it shows.
    QAccessibleInterface* chart =
        QAccessible::queryAccessibleInterface(window->findChild<ChartWidget*>());
    QVERIFY(chart);
    QCOMPARE(chart->text(QAccessible::Name), QStringLiteral("Concentration au cours du temps"));
    QVERIFY(chart->text(QAccessible::Description)
                .contains(QStringLiteral("Concentration moyenne (k = 2) : 325 ± 164 Bq/m³")));
    window->close();
    QTRY_VERIFY(window.isNull());

    // Its close button and Escape close it too.
    window = openCampaignWindow(fourHours(), &main);
    window->findChild<QPushButton*>("ButtonFermer")->click();
    QTRY_VERIFY(window.isNull());
    window = openCampaignWindow(fourHours(), &main);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Escape);
    QTRY_VERIFY(window.isNull());
}

void TestCampaignWindow::periodsTableSortsByValue() {
    CampaignWindow window(fourHours(), {});
    auto* table = window.findChild<QTableView*>("TablePeriodes");
    QVERIFY(table);
    QAbstractItemModel* model = table->model();
    QCOMPARE(model->rowCount(), 4);
    QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Bq/m³"));
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("15/06/2014 09:00"));
    // By concentration, highest first: 400, 350, 300, 250.
    table->sortByColumn(3, Qt::DescendingOrder);
    QStringList order;
    for (int row = 0; row < 4; ++row)
        order << model->index(row, 3).data().toString();
    QCOMPARE(order, (QStringList{"400", "350", "300", "250"}));
    QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("15/06/2014 10:00"));
    QCOMPARE(model->index(0, 4).data().toInt(), 1); // the shock of that period
}

void TestCampaignWindow::maintenanceWarningBesideTheInstrument_data() {
    QTest::addColumn<QString>("maintenance"); // the first period began at 08:00 on 15/06/2014
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("warning"); // empty: none
    const QString french("Attention : la campagne a commencé plus de 12 mois après la "
                         "maintenance de la sonde (%1).");
    QTest::newRow("13 months") << "15/05/2013" << false << french.arg("15/05/2013");
    QTest::newRow("a day over 12 months") << "14/06/2013" << false << french.arg("14/06/2013");
    QTest::newRow("12 months") << "15/06/2013" << false << "";
    QTest::newRow("11 months") << "15/07/2013" << false << "";
    QTest::newRow("a result file, which holds no date") << "" << false << "";
    QTest::newRow("English") << "15/05/2013" << true
                             << "Warning: the campaign started more than 12 months after the "
                                "instrument's maintenance (15/05/2013).";
}

void TestCampaignWindow::maintenanceWarningBesideTheInstrument() {
    QFETCH(QString, maintenance);
    QFETCH(bool, english);
    QFETCH(QString, warning);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(NIVALIS_CAMPAIGN_ENGLISH)));
    if (english)
        QCoreApplication::installTranslator(&translator);
    Campaign campaign = fourHours();
    campaign.header.MaintenanceDate = maintenance;
    CampaignWindow window(campaign, {});
    QCoreApplication::removeTranslator(&translator);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* label = window.findChild<QLabel*>("LabelMaintenanceWarning");
    QVERIFY(label);
    QCOMPARE(label->text(), warning);
    QCOMPARE(label->isVisible(), !warning.isEmpty());
}

void TestCampaignWindow::fitsASmallScreen_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("French") << false;
    QTest::newRow("English") << true;
}

// Opened on the offscreen screen (800 by 600), the window fits it, and made as small as it
// goes every button, box and the table stay whole inside it.
void TestCampaignWindow::fitsASmallScreen() {
    QFETCH(bool, english);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(NIVALIS_CAMPAIGN_ENGLISH)));
    if (english)
        QCoreApplication::installTranslator(&translator);
    Campaign campaign = fourHours();
    campaign.header.MaintenanceDate = "01/01/2010"; // a warning line more
    ScriptedDialogs dialogs;
    CampaignWindow window(campaign, {DefaultReferenceLevel, &dialogs, {}});
    QCoreApplication::removeTranslator(&translator);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize screen = window.screen()->availableGeometry().size();
    QVERIFY2(window.width() <= screen.width() && window.height() <= screen.height(),
             qPrintable(QString("%1 x %2").arg(window.width()).arg(window.height())));
    // Room left for a window manager's frame on an 800 by 600 screen.
    const QSize least = window.minimumSizeHint();
    QVERIFY2(least.width() <= 780 && least.height() <= 540,
             qPrintable(QString("%1 x %2").arg(least.width()).arg(least.height())));
    window.resize(least);
    QApplication::processEvents();
    QList<QWidget*> controls;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QTableView*>(widget) ||
            qobject_cast<QSpinBox*>(widget))
            controls << widget;
    }
    QVERIFY(controls.size() >= 8);
    for (QWidget* control : controls) {
        if (!control->isVisibleTo(&window))
            continue;
        const QRect at(control->mapTo(&window, QPoint(0, 0)), control->size());
        QVERIFY2(window.rect().contains(at), qPrintable(control->objectName()));
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            QVERIFY2(button->width() >= button->sizeHint().width(),
                     qPrintable(button->objectName()));
    }
    QVERIFY(window.findChild<QWidget*>("ChartCampaign")->height() >= 150);
}

void TestCampaignWindow::downloadWarningAboveTheResult_data() {
    QTest::addColumn<int>("announced"); // 0: none
    QTest::addColumn<int>("doubtfulLine");
    QTest::addColumn<QString>("said"); // empty: nothing
    QTest::newRow("whole") << 4 << 0 << "";
    QTest::newRow("incomplete") << 9 << 0
                                << "Téléchargement incomplet : 4 mesures reçues sur 9 annoncées.";
    QTest::newRow("inconsistent")
        << 0 << 3 << "Téléchargement incohérent : lignes en doute à partir de la ligne 3.";
}

// An incomplete or inconsistent download is said in the card of the figures, above the mean
// and as plainly (bold, as large, in the warning's red), not among the settings' grey details.
void TestCampaignWindow::downloadWarningAboveTheResult() {
    QFETCH(int, announced);
    QFETCH(int, doubtfulLine);
    QFETCH(QString, said);
    Campaign campaign = fourHours();
    if (announced > 0)
        campaign.parameters.measurementCount = announced;
    campaign.doubtfulLine = doubtfulLine;
    CampaignWindow window(campaign, {});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* warning = window.findChild<QLabel*>("LabelDownloadIncomplete");
    QVERIFY(warning);
    QCOMPARE(warning->isVisible(), !said.isEmpty());
    QVERIFY(!window.findChild<QLabel*>("LabelSettings")->text().contains("Lecture incompl"));
    if (said.isEmpty())
        return;
    QVERIFY2(warning->text().startsWith(said), qPrintable(warning->text()));
    auto* card = window.findChild<QWidget*>("StatisticsCard");
    auto* mean = window.findChild<QLabel*>("StatWholeMean");
    QVERIFY(card->isAncestorOf(warning) && card->isAncestorOf(mean));
    QVERIFY(warning->mapTo(card, QPoint()).y() < mean->mapTo(card, QPoint()).y());
    QVERIFY(warning->font().bold());
    QVERIFY(warning->font().pointSizeF() >=
            window.findChild<QLabel*>("StatLabelMean")->font().pointSizeF());
    QCOMPARE(warning->palette().color(QPalette::WindowText), QColor("#b42318"));
}

void TestCampaignWindow::periodColumnsFitTheirValues_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("picocuries");
    QTest::newRow("French") << false << false;
    QTest::newRow("English") << true << false;
    QTest::newRow("French, pCi/L") << false << true;
}

// On the offscreen screen (800 by 600), as opened, made as small as it goes and at 1024 by
// 768: every column of the periods' table is whole inside the table, wide enough for its
// heading and for its longest value, that of a period late in a long campaign included.
void TestCampaignWindow::periodColumnsFitTheirValues() {
    QFETCH(bool, english);
    QFETCH(bool, picocuries);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(NIVALIS_CAMPAIGN_ENGLISH)));
    if (english)
        QCoreApplication::installTranslator(&translator);
    const auto back = qScopeGuard([&translator] {
        QCoreApplication::removeTranslator(&translator);
        setDisplayUnit(ConcentrationUnit::BqPerM3);
    });
    Campaign campaign = fourHours();
    const Measurement quiet = campaign.measurements.first();
    campaign.measurements.clear();
    for (int i = 0; i < 3000; ++i) {
        Measurement m = quiet;
        m.time = quiet.time.addSecs(qint64(i) * 3600);
        if (i == 2600) {
            m.impulses = 9876;
            m.ratePerHour = 9876;
            m.concentration = 493600;
            m.batteryVolts = 12.6;
        }
        campaign.measurements << m;
    }
    ScriptedDialogs dialogs;
    CampaignWindow window(campaign, {DefaultReferenceLevel, &dialogs, {}});
    if (picocuries)
        setDisplayUnit(ConcentrationUnit::PciPerL);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* table = window.findChild<QTableView*>("TablePeriodes");
    const QAbstractItemModel* periods = table->model();
    QHeaderView* header = table->horizontalHeader();
    const int margin =
        2 * table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table);
    // Sorted by the impulses at its least size: that heading's mark too.
    const QList<std::pair<QSize, int>> sizes{{window.size(), 0},
                                             {window.minimumSizeHint(), 0},
                                             {window.minimumSizeHint(), 6},
                                             {QSize(1024, 768), 3}};
    for (const auto& [size, sorted] : sizes) {
        table->sortByColumn(sorted, Qt::DescendingOrder);
        window.resize(size);
        QApplication::processEvents();
        const QString at = QStringLiteral("%1 x %2").arg(window.width()).arg(window.height());
        QVERIFY2(header->length() <= table->viewport()->width(),
                 qPrintable(at + QStringLiteral(": %1 of columns in %2")
                                     .arg(header->length())
                                     .arg(table->viewport()->width())));
        for (int column = 0; column < periods->columnCount(); ++column) {
            // A heading may take two lines.
            int widest = 0;
            for (const QString& line :
                 periods->headerData(column, Qt::Horizontal).toString().split(u'\n'))
                widest = std::max(widest, header->fontMetrics().horizontalAdvance(line));
            for (int row = 0; row < periods->rowCount(); ++row)
                widest = std::max(widest, table->fontMetrics().horizontalAdvance(
                                              periods->index(row, column).data().toString()));
            QVERIFY2(
                header->sectionSize(column) >= widest + margin,
                qPrintable(at + QStringLiteral(": column %1 is %2 for %3")
                                    .arg(periods->headerData(column, Qt::Horizontal).toString())
                                    .arg(header->sectionSize(column))
                                    .arg(widest)));
        }
    }
}

// A new unit chosen while the window is open: every figure, the reference level, the periods'
// table, the chart and the occupied hours follow it at once; a level typed is in that unit.
void TestCampaignWindow::followsTheUnitShown() {
    Rig rig;
    auto* reference = rig.window.findChild<QSpinBox*>("SpinNiveauReference");
    const QAbstractItemModel* periods = rig.window.findChild<QTableView*>("TablePeriodes")->model();
    rig.window.findChild<QLineEdit*>("EditOccupancy")->setText("Sun 00:00-24:00");
    emit rig.window.findChild<QLineEdit*>("EditOccupancy")->editingFinished();
    const auto number = [](double value, int decimals) {
        return QLocale().toString(value, 'f', decimals);
    };
    const auto back = qScopeGuard([] { setDisplayUnit(ConcentrationUnit::BqPerM3); });
    setDisplayUnit(ConcentrationUnit::PciPerL);
    QCOMPARE(rig.text("StatWholeMean"),
             QStringLiteral("%1 ± %2 pCi/L").arg(number(8.78, 2), number(4.42, 2)));
    QCOMPARE(rig.text("StatWholeThreshold"), number(2.28, 2) + " pCi/L");
    QCOMPARE(rig.text("StatWholeHighest"), number(10.8, 1) + " pCi/L le 15/06/2014 10:00");
    QCOMPARE(rig.text("StatLabelAbove"), "Périodes au-dessus de " + number(8.1, 1) + " pCi/L");
    QCOMPARE(reference->text(), number(8.1, 1) + " pCi/L");
    QCOMPARE(reference->value(), 300);
    QCOMPARE(periods->headerData(3, Qt::Horizontal).toString(), QStringLiteral("pCi/L"));
    QCOMPARE(periods->index(1, 3).data().toString(), number(10.8, 1));
    rig.chart->repaint();
    QStringList drawn;
    for (const auto& [box, text] : rig.chart->lastLayout().texts)
        drawn << text;
    QVERIFY2(drawn.contains("pCi/L") &&
                 drawn.contains("Niveau de référence (" + number(8.1, 1) + " pCi/L)"),
             qPrintable(drawn.join(" | ")));
    QStringList occupied;
    for (const QLabel* label : rig.window.occupancy()->findChildren<QLabel*>())
        occupied << label->text();
    QVERIFY2(
        occupied.contains(QStringLiteral("%1 ± %2 pCi/L").arg(number(8.78, 2), number(4.42, 2))),
        qPrintable(occupied.join(" | ")));

    // 4 pCi/L typed is 148 Bq/m3, under every period.
    reference->setFocus();
    reference->selectAll();
    QTest::keyClicks(reference, "4");
    QTest::keyClick(reference, Qt::Key_Return);
    QCOMPARE(reference->value(), 148);
    QCOMPARE(reference->text(), number(4.0, 1) + " pCi/L");
    QCOMPARE(rig.text("StatLabelAbove"), "Périodes au-dessus de " + number(4.0, 1) + " pCi/L");
    QVERIFY(rig.text("StatWholeAbove").startsWith(QStringLiteral("4 sur 4")));

    setDisplayUnit(ConcentrationUnit::BqPerM3);
    QCOMPARE(rig.text("StatWholeMean"), QStringLiteral("325 ± 164 Bq/m³"));
    QCOMPARE(reference->text(), QStringLiteral("148 Bq/m³"));
    QCOMPARE(periods->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Bq/m³"));
    QCOMPARE(periods->index(1, 3).data().toLongLong(), 400);
}

// The custody as the dialog shows it (times as a technician reads them) and gives it back (as
// it is kept); a time that names none keeps the dialog open and says why.
void TestCampaignWindow::custodyEnteredInTheDetailsDialog() {
    ReportDetails given;
    given.site = "Mairie";
    given.custody.placedAt = "2025-02-01 09:15";
    given.custody.found = "moved";
    DetailsDialog dialog(given);
    auto* placedAt = dialog.findChild<QLineEdit*>("EditPlacedAt");
    QCOMPARE(placedAt->text(), QStringLiteral("01/02/2025 09:15"));
    QCOMPARE(dialog.findChild<QComboBox*>("ComboFound")->currentData().toString(),
             QStringLiteral("moved"));
    dialog.findChild<QLineEdit*>("EditPlacedBy")->setText("  Zoé  ");
    dialog.findChild<QLineEdit*>("EditClosedSince")->setText("2025-02-01 10:00");
    auto* seal = dialog.findChild<QComboBox*>("ComboSeal");
    seal->setCurrentIndex(seal->findData(QStringLiteral("broken")));
    const CampaignCustody expected{
        "2025-02-01 09:15", "Zoé", "", "2025-02-01 10:00", "", "", "", "moved", "broken"};
    QCOMPARE(dialog.details().custody, expected);
    QCOMPARE(dialog.details().site, QStringLiteral("Mairie"));
    dialog.findChild<QLineEdit*>("EditRetrievedAt")->setText("31/01/2025 08:00");
    dialog.show();
    dialog.accept();
    QVERIFY(dialog.isVisible());
    QVERIFY2(dialog.findChild<QLabel*>("LabelOccupancyProblem")->text().contains("avant"),
             qPrintable(dialog.findChild<QLabel*>("LabelOccupancyProblem")->text()));
    dialog.findChild<QLineEdit*>("EditRetrievedAt")->setText("demain");
    dialog.accept();
    QVERIFY(dialog.isVisible());
    dialog.findChild<QLineEdit*>("EditRetrievedAt")->setText("03/02/2025 08:00");
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.details().custody.retrievedAt, QStringLiteral("2025-02-03 08:00"));
}

namespace {

// Whether a pixel is the mean band's tint over white, darker than the grid's lines.
bool tinted(QRgb pixel) {
    return qRed(pixel) <= 224 && qBlue(pixel) > qRed(pixel) + 4;
}

// Hourly periods stamped from first on, each of concentration(i) Bq/m3 (none: no line).
Campaign hourlyCampaign(const QDateTime& first, int hours,
                        const std::function<std::optional<qint64>(int)>& concentration) {
    Campaign campaign = fourHours();
    campaign.measurements.clear();
    for (int i = 0; i < hours; ++i) {
        const std::optional<qint64> value = concentration(i);
        if (!value)
            continue;
        Measurement m;
        m.time = first.addSecs(qint64(i) * 3600);
        m.concentration = *value;
        m.impulses = *value / 50 + 4;
        m.ratePerHour = m.impulses;
        m.batteryVolts = 3.6;
        campaign.measurements << m;
    }
    return campaign;
}

QStringList textsOf(const ChartLayout& layout) {
    QStringList texts;
    for (const auto& [box, text] : layout.texts)
        texts << text;
    return texts;
}

void hover(QWidget* chart, const QPoint& point) {
    QMouseEvent move(QEvent::MouseMove, point, chart->mapToGlobal(point), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
}

} // namespace

// The four hours: 42 impulses in 4 h, 325 Bq/m3 and U = 164 (k = 2) for the whole, 21 in the
// two hours of 10:00 and 11:00, U = 230. The chart draws the mean of what it shows, its line
// at its value and its band up to C + U, and names both in its legend, with the red of the
// periods above the reference level.
void TestCampaignWindow::meanDrawnOverItsBand() {
    Rig rig;
    QStringList texts = textsOf(rig.chart->lastLayout());
    QVERIFY2(texts.contains(QStringLiteral("Moyenne 325 ± 164 Bq/m³")),
             qPrintable(texts.join('|')));
    QVERIFY2(texts.contains(QStringLiteral("Au-dessus du niveau de référence")),
             qPrintable(texts.join('|')));
    const auto pixel = [&rig](const QString& time, double bqPerM3) {
        const ChartLayout& layout = rig.chart->lastLayout();
        const QImage image = rig.chart->grab().toImage();
        return image.pixel(qRound(layout.xOf(at(time))), qRound(layout.yOf(bqPerM3)));
    };
    // The darkest of the rows about a value: a line two pixels wide covers at least one whole.
    const auto darkest = [&rig](const QString& time, double bqPerM3) {
        const ChartLayout& layout = rig.chart->lastLayout();
        const QImage image = rig.chart->grab().toImage();
        const int y = qRound(layout.yOf(bqPerM3));
        QRgb dark = qRgb(255, 255, 255);
        for (int row = y - 1; row <= y + 1; ++row) {
            const QRgb p = image.pixel(qRound(layout.xOf(at(time))), row);
            if (qGray(p) < qGray(dark))
                dark = p;
        }
        return dark;
    };
    // Over the curve (400 Bq/m3 at most) but under C + U = 489: the band; above it, none.
    QVERIFY(tinted(pixel("15/06/2014 10:20", 470)));
    QVERIFY(!tinted(pixel("15/06/2014 10:20", 520)));
    // The mean's line, dark over the curve's light area.
    const QRgb line = darkest("15/06/2014 10:20", 325);
    QVERIFY2(qRed(line) < 80 && qGreen(line) < 100 && qBlue(line) < 130,
             qPrintable(QColor(line).name()));

    // Zoomed on 10:00 and 11:00: that part's mean, its band up to 325 + 230 = 555.
    rig.drag("15/06/2014 09:30", "15/06/2014 11:30");
    texts = textsOf(rig.chart->lastLayout());
    QVERIFY2(texts.contains(QStringLiteral("Moyenne 325 ± 230 Bq/m³")),
             qPrintable(texts.join('|')));
    QVERIFY(tinted(pixel("15/06/2014 10:20", 520)));
}

// 5,000 hourly periods with a gap of 100 hours: each day's mean as this test computes it (a
// period belongs to the day it began on), drawn on the user's choice and read by the pointer.
void TestCampaignWindow::dailyMeansOfALongCampaign() {
    const QDateTime first = at("15/06/2014 09:00");
    const auto value = [](int i) -> std::optional<qint64> {
        if (i >= 1000 && i < 1100)
            return std::nullopt;
        return qint64(i) * 37 % 701;
    };
    const Campaign campaign = hourlyCampaign(first, 5000, value);
    struct Day {
        qint64 sum = 0;
        int periods = 0;
        QDateTime begin;
        QDateTime end;
    };
    std::map<QDate, Day> expected;
    for (int i = 0; i < 5000; ++i) {
        if (!value(i))
            continue;
        const QDateTime end = first.addSecs(qint64(i) * 3600);
        Day& day = expected[end.addSecs(-3600).date()];
        if (day.periods == 0)
            day.begin = end.addSecs(-3600);
        day.end = end;
        day.sum += *value(i);
        ++day.periods;
    }
    const QList<DailyMean> days = dailyMeans(campaign);
    QCOMPARE(days.size(), qsizetype(expected.size()));
    // 5,000 hours from 15 June 08:00 to 9 January 15:00: 209 days, four of them in the gap.
    QCOMPARE(days.size(), qsizetype(209 - 4));
    int k = 0;
    for (const auto& [date, day] : expected) {
        const DailyMean& got = days.at(k++);
        QCOMPARE(got.day, date);
        QCOMPARE(got.periods, day.periods);
        QVERIFY2(std::abs(got.mean - double(day.sum) / day.periods) < 1e-9,
                 qPrintable(date.toString()));
        QCOMPARE(got.middle, day.begin.addSecs(day.begin.secsTo(day.end) / 2));
    }
    // The first day from 08:00: its middle at 16:00.
    QCOMPARE(days.first().middle, at("15/06/2014 16:00"));

    // As the program runs in French: a count's plural from its brackets.
    installFrenchPlurals();
    CampaignWindow window(campaign, {DefaultReferenceLevel, nullptr, {}});
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ChartWidget* chart = window.chart();
    chart->repaint();
    QVERIFY(textsOf(chart->lastLayout()).contains(QStringLiteral("Concentration par période")));
    auto* daily = window.findChild<QCheckBox*>("CheckMoyennesJournalieres");
    QVERIFY(daily);
    daily->setChecked(true);
    chart->repaint();
    QVERIFY(chart->dailyMeans());
    const QStringList texts = textsOf(chart->lastLayout());
    QVERIFY(texts.contains(QStringLiteral("Moyenne journalière")));
    QVERIFY(!texts.contains(QStringLiteral("Concentration par période")));
    // The pointer on a whole day whose mean is no half reads it.
    const auto whole = std::find_if(expected.cbegin(), expected.cend(), [](const auto& entry) {
        return entry.second.periods == 24 && entry.second.sum % 24 != 12;
    });
    QVERIFY(whole != expected.cend());
    const Day& day = whole->second;
    const ChartLayout& layout = chart->lastLayout();
    hover(chart, QPoint(qRound(layout.xOf(day.begin.addSecs(12 * 3600))),
                        qRound(layout.plot.center().y())));
    QCOMPARE(chart->hoverText(), QStringLiteral("Moyenne du %1\n%2 Bq/m³\n24 périodes")
                                     .arg(whole->first.toString("dd/MM/yyyy"))
                                     .arg(qRound(double(day.sum) / 24)));
    // Back to the periods, that day shown: the pointer reads one.
    daily->setChecked(false);
    chart->zoomTo({day.begin, day.end});
    chart->repaint();
    const QDateTime period = day.begin.addSecs(5 * 3600);
    hover(chart, QPoint(qRound(chart->lastLayout().xOf(period)),
                        qRound(chart->lastLayout().plot.center().y())));
    QVERIFY2(chart->hoverText().startsWith(period.toString("dd/MM/yyyy HH:mm") + u'\n'),
             qPrintable(chart->hoverText()));
}

// Three days at 1000 Bq/m3, then two at 200 a day later: the before/after window zooms by a
// drag as the campaign view does, reads the period under the pointer with its campaign, and
// goes back by a right click or its button.
void TestCampaignWindow::beforeAfterZoomsAndReads() {
    ReportDetails details;
    details.site = QStringLiteral("École Jean Jaurès");
    details.room = QStringLiteral("Sous-sol");
    const Comparison c{
        comparedCampaign(12, hourlyCampaign(at("14/06/2014 01:00"), 72, [](int) { return 1000; }),
                         details, 300, 0, {}),
        comparedCampaign(15, hourlyCampaign(at("18/06/2014 01:00"), 48, [](int) { return 200; }),
                         details, 300, 0, {}),
        300, 0};
    BeforeAfterWindow window(c);
    window.resize(960, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    BeforeAfterView* chart = window.chart();
    chart->repaint();
    auto* whole = window.findChild<QPushButton*>("ButtonVueEntiere");
    QVERIFY(whole && !whole->isEnabled());
    const auto ms = [](const QString& time) { return double(at(time).toMSecsSinceEpoch()); };
    QCOMPARE(chart->lastLayout().from, ms("14/06/2014 00:00"));
    QCOMPARE(chart->lastLayout().to, ms("20/06/2014 00:00"));

    const auto pointAt = [chart](double abscissa, double bqPerM3) {
        return QPoint(qRound(chart->lastLayout().xOf(abscissa)),
                      qRound(chart->lastLayout().yOf(bqPerM3)));
    };
    const double y = chart->lastLayout().plot.center().y();
    // What a pixel of the whole chart spans.
    const double pixel =
        (ms("20/06/2014 00:00") - ms("14/06/2014 00:00")) / chart->lastLayout().plot.width();
    QTest::mousePress(chart, Qt::LeftButton, {},
                      QPoint(pointAt(ms("18/06/2014 12:00"), 0).x(), int(y)));
    QTest::mouseRelease(chart, Qt::LeftButton, {},
                        QPoint(pointAt(ms("19/06/2014 12:00"), 0).x(), int(y)));
    chart->repaint();
    // Within a pixel of where the drag began and ended.
    const BeforeAfterLayout& zoomed = chart->lastLayout();
    QVERIFY2(std::abs(zoomed.from - ms("18/06/2014 12:00")) < 2 * pixel,
             qPrintable(QString::number(zoomed.from - ms("18/06/2014 12:00"))));
    QVERIFY(std::abs(zoomed.to - ms("19/06/2014 12:00")) < 2 * pixel);
    QVERIFY(whole->isEnabled());

    hover(chart, pointAt(ms("19/06/2014 00:00"), 200));
    const QStringList read = chart->hoverText().split(u'\n');
    QCOMPARE(read.size(), 3);
    QVERIFY2(read.at(0).startsWith(QStringLiteral("Après")), qPrintable(read.at(0)));
    QCOMPARE(read.at(1), QStringLiteral("19/06/2014 00:00"));
    QCOMPARE(read.at(2), QStringLiteral("200 Bq/m³"));
    // Nothing of the earlier campaign lies in the part shown.
    hover(chart, pointAt(ms("18/06/2014 13:00"), 1000));
    QVERIFY(chart->hoverText().startsWith(QStringLiteral("Après")));

    QTest::mouseClick(chart, Qt::RightButton, {},
                      QPoint(pointAt(ms("19/06/2014 00:00"), 0).x(), int(y)));
    chart->repaint();
    QCOMPARE(chart->lastLayout().from, ms("14/06/2014 00:00"));
    QVERIFY(!whole->isEnabled());
    QTest::mousePress(chart, Qt::LeftButton, {},
                      QPoint(pointAt(ms("15/06/2014 00:00"), 0).x(), int(y)));
    QTest::mouseRelease(chart, Qt::LeftButton, {},
                        QPoint(pointAt(ms("16/06/2014 00:00"), 0).x(), int(y)));
    QTest::mouseClick(whole, Qt::LeftButton);
    chart->repaint();
    QCOMPARE(chart->lastLayout().to, ms("20/06/2014 00:00"));
}

QTEST_MAIN(TestCampaignWindow)
#include "test_campaign_window.moc"
