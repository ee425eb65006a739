// Not a test: the before/after window and the comparison's PDF, for campaigns close together
// (by date) and a year apart (folded onto the week), in French and in English, into a folder;
// the PDF's pages also drawn as pictures.
//   compare_screenshots DIR

#include "app/language.h"
#include "campaignfixtures.h"
#include "documents/comparereport.h"
#include "windows/beforeafterwindow.h"
#include "windows/look.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QTranslator>
#include <cmath>

using namespace nivalis;

namespace {

// A screenshot tool stops at the first step that fails.
void must(const Outcome& outcome) {
    if (!outcome)
        qFatal("%s", qPrintable(outcome.reason()));
}

// Hourly periods from first on, a cellar's daily swing around level impulses an hour (higher at
// night), a weekend without heating a little higher still.
Campaign campaign(const QDateTime& first, int hours, double level, double swing) {
    Campaign c;
    c.header = test::header("50", "4,0", "72");
    c.header.StartDateTime = first.addSecs(-3600).toString(QStringLiteral("HH:mm dd/MM/yyyy"));
    c.header.MeasurementCount = QString::number(hours);
    c.parameters = parametersOf(c.header);
    for (int i = 0; i < hours; ++i) {
        const QDateTime time = first.addSecs(qint64(i) * 3600);
        const bool weekend = time.addSecs(-1).date().dayOfWeek() >= 6;
        Measurement m;
        m.time = time;
        m.impulses = qint64(std::lround(level * (weekend ? 1.15 : 1) +
                                        swing * std::cos((time.time().hour() - 4) * M_PI / 12) +
                                        (i * 7919) % 3));
        m.ratePerHour = m.impulses;
        m.concentration = qRound64(50 * std::max(0.0, double(m.impulses) - 4));
        m.batteryVolts = 3.6;
        c.measurements << m;
    }
    return c;
}

Comparison comparison(const QDateTime& afterStart) {
    ReportDetails details;
    details.laboratoryName = QStringLiteral("Laboratoire Radon Alpes");
    details.client = QStringLiteral("Mairie de Vif");
    details.site = QStringLiteral("École Jean Jaurès");
    details.siteAddress = QStringLiteral("3 place du Marché, 38450 Vif");
    details.room = QStringLiteral("Sous-sol");
    const CalibrationUncertainty calibration{5, CalibrationSource::Laboratory};
    // Before: from a Saturday, eight days.
    const QDateTime before(QDate(2025, 1, 4), QTime(10, 0), Qt::UTC);
    return {comparedCampaign(12, campaign(before, 8 * 24, 22, 6), details, 300, 0, calibration),
            comparedCampaign(15, campaign(afterStart, 7 * 24, 8, 2), details, 300, 0, calibration),
            300, 0};
}

void shoot(const QString& dir, const QString& language) {
    const QList<std::pair<QString, Comparison>> cases{
        {"date", comparison(QDateTime(QDate(2025, 1, 14), QTime(9, 0), Qt::UTC))},
        {"week", comparison(QDateTime(QDate(2026, 1, 12), QTime(9, 0), Qt::UTC))}};
    for (const auto& [name, c] : cases) {
        BeforeAfterWindow window(c);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("The window was not exposed.");
        QTest::qWait(100);
        const QString stem = dir + "/compare-" + name + "-" + language;
        window.grab().save(stem + "-window.png");
        // Zoomed on the middle half, the pointer on a period.
        BeforeAfterView* chart = window.chart();
        const QRectF plot = chart->lastLayout().plot;
        QTest::mousePress(chart, Qt::LeftButton, {},
                          QPoint(int(plot.left() + plot.width() / 4), int(plot.center().y())));
        QTest::mouseRelease(chart, Qt::LeftButton, {},
                            QPoint(int(plot.right() - plot.width() / 4), int(plot.center().y())));
        QTest::qWait(50);
        const QPoint point(int(chart->lastLayout().plot.center().x()),
                           int(chart->lastLayout().plot.bottom() - 20));
        QTest::mouseMove(chart, point);
        QMouseEvent move(QEvent::MouseMove, point, chart->mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart, &move);
        QTest::qWait(50);
        window.grab().save(stem + "-window-zoom.png");
        const QDateTime madeAt(QDate(2026, 12, 15), QTime(9, 30));
        must(writeComparison(stem + ".pdf", c, madeAt));
        // The pages at 100 dpi, drawn as the PDF's are.
        QImage page(827, 1170, QImage::Format_RGB32);
        page.setDotsPerMeterX(3937);
        page.setDotsPerMeterY(3937);
        int number = 1;
        QPainter painter(&page);
        paintComparison(painter, QRectF(page.rect()), c, madeAt,
                        [&] { page.save(stem + QStringLiteral("-page%1.png").arg(number++)); });
        painter.end();
        page.save(stem + QStringLiteral("-page%1.png").arg(number));
    }
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // As the program looks.
    applyProgramLook(application);
    const QString dir = application.arguments().value(1, QDir::currentPath());
    QDir().mkpath(dir);
    installFrenchPlurals();
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    shoot(dir, "fr");
    QTranslator english;
    if (!english.load(QStringLiteral(NIVALIS_CAMPAIGN_ENGLISH)))
        return 1;
    QApplication::installTranslator(&english);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    shoot(dir, "en");
    return 0;
}
