#include "test_campaign_window.h"

using namespace nivalis;
using namespace nivalis::test;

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
