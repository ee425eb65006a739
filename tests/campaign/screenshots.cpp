// Not a test: draws the campaign window (whole, then zoomed with the pointer on a period, then
// warning of an instrument's maintenance more than a year old) and
// the report of a simulated two-week campaign and of a 2,000-period one, in French and in
// English, into a folder.
//   campaign_screenshots DIR

#include "app/language.h"
#include "documents/report.h"
#include "figures/campaigntext.h"
#include "figures/survey.h"
#include "figures/units.h"
#include "formats/record.h"
#include "sim/instrument.h"
#include "windows/campaignwindow.h"
#include "windows/chartwidget.h"
#include "windows/detailsdialog.h"
#include "windows/laboratorydialog.h"
#include "windows/look.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>
#include <cmath>
#include <optional>

using namespace nivalis;

namespace {

// A screenshot tool stops at the first step that fails.
void must(const Outcome& outcome) {
    if (!outcome)
        qFatal("%s", qPrintable(outcome.reason()));
}

// The simulated campaign as a download gives it, with a shock, a battery fault at the end and
// six hours when the instrument was unplugged.
Campaign simulatedCampaign() {
    const QDateTime end(QDate(2024, 3, 18), QTime(9, 0));
    const SimInstrument instrument = SimInstrument::plausible(end);
    InstrumentHeader header;
    decodeParameterReply(QByteArray(3, '\0') + instrument.block(), Regional::french(), header);
    header.MeasurementCount = QString::number(instrument.recordCount());
    QStringList lines;
    int previous = 0;
    for (int i = 0; i < instrument.recordCount(); ++i) {
        const QByteArray bytes = instrument.record(i);
        MeasurementRecord record;
        std::copy(bytes.cbegin(), bytes.cend(), record.begin());
        if (i == 97 || i == 98)
            record[7] |= 0x40;
        if (i >= instrument.recordCount() - 5)
            record[7] |= 0x20;
        const QString line =
            ConvertMesure(record, previous, {header.Coefficient, header.Background, header.Period},
                          end, Regional::french());
        if (i < 200 || i >= 206)
            lines << line;
    }
    Campaign campaign = fromDownload(header, lines);
    campaign.fileName = QStringLiteral("NivP2403180900.txt");
    return campaign;
}

// About twelve weeks of hourly periods, 2,000 of them, with the day's swing of a cellar, a
// shock now and then, two gaps and a battery failing at the end.
Campaign longCampaign() {
    Campaign campaign = simulatedCampaign();
    campaign.measurements.clear();
    campaign.header.MeasurementCount = QStringLiteral("2000");
    campaign.parameters.measurementCount = 2000;
    campaign.header.StartDateTime = QStringLiteral("08:00 08/01/2024");
    const double coefficient = campaign.coefficient().value_or(50);
    const double background = campaign.background().value_or(4);
    QDateTime time(QDate(2024, 1, 8), QTime(9, 0), Qt::UTC);
    for (int i = 0; i < 2009; ++i, time = time.addSecs(3600)) {
        if ((i >= 700 && i < 706) || (i >= 1500 && i < 1503))
            continue;
        Measurement m;
        m.time = time;
        m.impulses = qint64(background + 5 + 3 * std::sin(i * 2 * M_PI / 24) + (i * 7919) % 5);
        m.ratePerHour = m.impulses;
        m.concentration = qRound64(coefficient * std::max(0.0, double(m.impulses) - background));
        m.batteryVolts = 3.6;
        m.shock = i % 331 == 17;
        m.batteryFault = i >= 2004;
        campaign.measurements << m;
    }
    return campaign;
}

// A school of five rooms measured over a few weeks each, one under the level, one above it,
// the cellar far above; the hall with the school's hours.
void shootSurvey(const QString& dir, const QString& language) {
    const Campaign base = longCampaign();
    const QList<std::tuple<QString, double, int>> rooms{{"Salle de classe CP", 0.55, 0},
                                                        {"Cave, chaufferie", 2.4, 14},
                                                        {"Bureau de la directrice", 0.3, 30},
                                                        {"Préau", 1.1, 45},
                                                        {"Cantine (rez-de-chaussée)", 0.8, 60},
                                                        // The cellar again, after its works.
                                                        {"cave, chaufferie", 0.5, 75}};
    QList<SurveyCampaign> campaigns;
    qint64 id = 40;
    for (const auto& [room, factor, days] : rooms) {
        SurveyCampaign c;
        c.id = ++id;
        c.room = room;
        c.campaign = base;
        c.campaign.header.Number = QString::number(10 + id);
        c.campaign.measurements = base.measurements.first(700);
        for (Measurement& m : c.campaign.measurements) {
            m.time = m.time.addDays(days);
            m.impulses = qRound64(double(m.impulses) * factor);
            m.concentration = qRound64(50 * std::max(0.0, double(m.impulses) - 4));
        }
        if (room == "Préau")
            c.occupancy = parseOccupancySchedule("lun.-ven. 08:00-12:00 13:30-17:30").schedule;
        campaigns << c;
    }
    SurveyReportOptions options;
    options.details = {"Laboratoire Radon Alpes",
                       "12 rue des Lilas\n38000 Grenoble",
                       "Mairie de Vif",
                       "",
                       "3 place du Marché, 38450 Vif",
                       "",
                       "",
                       ""};
    options.details.approver = "Dr A. Morel";
    const Survey survey = computeSurvey("École Jean Jaurès", campaigns, 300, 0);
    must(writeSurveyReport(dir + "/survey-" + language + ".pdf", survey, options));
}

// The window, and on a display the whole screen as it stands: what is off screen shows there.
void save(QWidget& window, const QString& path) {
    window.grab().save(path);
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        window.screen()->grabWindow(0).save(
            QFileInfo(path).dir().filePath("screen-" + QFileInfo(path).fileName()));
}

// At the size it opens at, which fits the screen; a dialog at the size given.
void showWindow(QWidget& window, std::optional<QSize> size = std::nullopt) {
    if (size)
        window.resize(*size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qWarning("The window was not exposed.");
    QTest::qWait(100);
}

// The campaign of an instrument maintained more than twelve months before it began.
void shootMaintenanceWarning(const QString& dir, const QString& language) {
    Campaign campaign = simulatedCampaign();
    campaign.header.MaintenanceDate = QStringLiteral("09/01/2023");
    CampaignWindow window(campaign, {});
    showWindow(window);
    save(window, dir + "/campaign-window-maintenance-" + language + ".png");
}

// The window, its occupied hours and the report with them, in pCi/L.
void shootInPicocuries(const QString& dir, const QString& language) {
    setDisplayUnit(ConcentrationUnit::PciPerL);
    CampaignWindowOptions school;
    school.occupancy = QStringLiteral("lun.-ven. 08:00-12:00 13:30-17:30");
    CampaignWindow window(simulatedCampaign(), school);
    showWindow(window);
    save(window, dir + "/campaign-window-pci-" + language + ".png");
    CampaignWindow occupied(longCampaign(), school);
    occupied.findChild<QTabWidget*>("TabsCampaign")->setCurrentIndex(1);
    showWindow(occupied);
    occupied.grab().save(dir + "/campaign-window-occupancy-pci-" + language + ".png");
    ReportOptions options;
    options.skipHours = 12;
    options.occupancy = parseOccupancySchedule(school.occupancy).schedule;
    must(writeReport(dir + "/campaign-report-pci-" + language + ".pdf", longCampaign(), options));
    setDisplayUnit(ConcentrationUnit::BqPerM3);
}

// The long campaign's annual estimate from a made-up table and France's protocol checked, an
// instrument whose calibration is past due: the window and its report.
void shootAnnual(const QString& dir, const QString& language) {
    QString problem;
    const std::optional<SeasonalTable> table = parseSeasonalTable(
        "name,version,source,gsd\nEssai Alpes,2024-1,Made up for a look,1.36\n1,1.3\n2,1.25\n"
        "3,1.1\n4,0.95\n5,0.8\n6,0.7\n7,0.65\n8,0.7\n9,0.85\n10,1.05\n11,1.25\n12,1.4\n",
        problem);
    if (!table)
        qFatal("%s", qPrintable(problem));
    CampaignWindowOptions options;
    options.seasonalTables = {*table};
    options.protocols = protocolRuleSets(QString());
    options.calibrationDue = [](const QString& number) {
        return CampaignText::tr("L'étalonnage de l'instrument %1 est échu depuis le %2.")
            .arg(number, QStringLiteral("04/01/2027"));
    };
    CampaignWindow window(longCampaign(), options);
    window.findChild<QComboBox*>("ComboTableSaisonniere")->setCurrentIndex(1);
    auto* protocol = window.findChild<QComboBox*>("ComboProtocole");
    protocol->setCurrentIndex(protocol->findText(QStringLiteral("France ERP 2019")));
    showWindow(window, QSize(1200, 900));
    if (auto* splitter = window.findChild<QSplitter*>("SplitterChartStatistics"))
        splitter->setSizes({360, 540});
    QTest::qWait(50);
    save(window, dir + "/campaign-window-annual-" + language + ".png");
    ReportOptions report;
    report.annual = table;
    report.rules = options.protocols.value(protocol->currentIndex() - 1);
    report.details.calibrationDue = options.calibrationDue(longCampaign().header.Number);
    must(writeReport(dir + "/campaign-report-annual-" + language + ".pdf", longCampaign(), report));
}

void shoot(const QString& dir, const QString& language) {
    shootAnnual(dir, language);
    const Campaign campaign = simulatedCampaign();
    CampaignWindow window(campaign, {});
    showWindow(window);
    save(window, dir + "/campaign-window-" + language + ".png");

    ChartWidget* chart = window.chart();
    const TimeRange shown = chart->lastLayout().shown;
    chart->zoomTo({shown.from.addDays(4), shown.from.addDays(6)});
    QTest::qWait(50);
    const ChartLayout& layout = chart->lastLayout();
    const QPoint point(int(layout.xOf(shown.from.addDays(5).addSecs(5 * 3600))),
                       int(layout.plot.center().y()));
    QMouseEvent move(QEvent::MouseMove, point, chart->mapToGlobal(point), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(chart, &move);
    QTest::qWait(50);
    save(window, dir + "/campaign-window-zoom-" + language + ".png");

    // Twelve weeks as their days' means.
    CampaignWindow daily(longCampaign(), {});
    showWindow(daily);
    save(daily, dir + "/campaign-window-periods-" + language + ".png");
    daily.findChild<QCheckBox*>("CheckMoyennesJournalieres")->setChecked(true);
    QTest::qWait(50);
    save(daily, dir + "/campaign-window-daily-" + language + ".png");

    ReportOptions options;
    options.range = chart->range();
    must(writeReport(dir + "/campaign-report-" + language + ".pdf", campaign, options));
    options.range.reset();
    must(writeReport(dir + "/campaign-report-whole-" + language + ".pdf", campaign, options));

    options.skipHours = 12;
    options.details = {
        "Laboratoire Radon Alpes", "12 rue des Lilas\n38000 Grenoble",      "Mairie de Vif",
        "École Jean Jaurès",       "3 place du Marché, 38450 Vif",          "Sous-sol, chaufferie",
        "Claire Martin",           "Fenêtres fermées, chauffage en marche."};
    must(writeReport(dir + "/campaign-report-2000-" + language + ".pdf", longCampaign(), options));
    // The same with a school's occupied hours: a page of their own.
    options.occupancy = parseOccupancySchedule("lun.-ven. 08:00-12:00 13:30-17:30").schedule;
    must(writeReport(dir + "/campaign-report-occupancy-" + language + ".pdf", longCampaign(),
                     options));
    options.occupancy.reset();

    // The report with its details, the approver and a laboratory's 10 % calibration.
    options.skipHours = 0;
    options.details.approver = "Dr A. Morel";
    options.details.client = "Mairie de Vif\nService technique";
    options.calibration = {10, CalibrationSource::Laboratory};
    must(writeReport(dir + "/campaign-report-details-" + language + ".pdf", campaign, options));
    DetailsDialog details(options.details);
    showWindow(details, details.sizeHint().expandedTo({520, 0}));
    details.grab().save(dir + "/campaign-details-" + language + ".png");
    Installation laboratory;
    laboratory.laboratoryName = "Laboratoire Radon Alpes";
    laboratory.laboratoryAddress = "12 rue des Lilas\n38000 Grenoble";
    laboratory.laboratoryApprover = "Dr A. Morel";
    laboratory.calibrationUncertainty = 10;
    LaboratoryDialog settings(laboratory, {}, {});
    showWindow(settings, settings.size());
    settings.grab().save(dir + "/laboratory-" + language + ".png");
    // Where the installation file cannot be saved by this account: said above the form.
    LaboratoryDialog locked(laboratory, {}, {}, nullptr,
                            QStringLiteral("/etc/nivalis-screenshot/NivalisP2012-install.ini"));
    showWindow(locked, locked.size());
    locked.grab().save(dir + "/laboratory-locked-" + language + ".png");
    shootMaintenanceWarning(dir, language);
    shootSurvey(dir, language);

    // The occupied hours' tab of a school's long campaign.
    CampaignWindowOptions school;
    school.occupancy = QStringLiteral("lun.-ven. 08:00-12:00 13:30-17:30");
    CampaignWindow occupied(longCampaign(), school);
    occupied.findChild<QTabWidget*>("TabsCampaign")->setCurrentIndex(1);
    showWindow(occupied);
    occupied.grab().save(dir + "/campaign-window-occupancy-" + language + ".png");
    shootInPicocuries(dir, language);
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // As the program looks.
    applyProgramLook(application);
    const QString dir = application.arguments().value(1, QDir::currentPath());
    QDir().mkpath(dir);
    // As the program runs in French: a count's plural from its brackets.
    installFrenchPlurals();
    shoot(dir, "fr");
    QTranslator english;
    if (!english.load(QStringLiteral(NIVALIS_CAMPAIGN_ENGLISH)))
        return 1;
    QApplication::installTranslator(&english);
    shoot(dir, "en");
    return 0;
}
