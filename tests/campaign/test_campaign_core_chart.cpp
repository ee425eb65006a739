#include "test_campaign_core.h"

using namespace nivalis;
using namespace nivalis::test;

namespace {

// A page that keeps the polylines drawn on it in the curve's blue, point by point, and
// nothing else; it does everything itself, so that the painter hands it the points as given.
class CurveEngine : public QPaintEngine {
public:
    QList<QPolygonF> curve;
    CurveEngine() : QPaintEngine(AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyPen)
            pen_ = state.pen();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawLines(const QLineF*, int) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (mode == PolylineMode && pen_.color() == QColor(0x1d, 0x6f, 0xb8))
            curve << QPolygonF(QList<QPointF>(points, points + count));
    }
    Type type() const override { return User; }

private:
    QPen pen_;
};

// 20,000 five-minute periods from 00:05 on 15 June 2014 of 150 to 250 Bq/m3, many to a pixel
// column when the whole campaign is shown; two hours missing after the 9,000th period and no
// concentration in the 14,000th, where the curve breaks.
Campaign denseCampaign() {
    Campaign campaign;
    campaign.header = header("50", "4,0", "72", "5");
    campaign.parameters = parametersOf(campaign.header);
    QDateTime time = at("15/06/2014 00:05");
    for (int i = 0; i < 20000; ++i) {
        Measurement m;
        m.time = time;
        if (i != 14000)
            m.concentration = 150 + (i * 7919) % 101;
        campaign.measurements << m;
        time = time.addSecs(i == 8999 ? 2 * 3600 + 300 : 300);
    }
    return campaign;
}

std::optional<TimeRange> denseRange(const QDateTime& from, const QDateTime& to) {
    return from.isValid() ? std::optional(TimeRange{from, to}) : std::nullopt;
}

// The lowest and highest y of the points in each column of pixels.
using Envelope = QMap<int, std::pair<double, double>>;
void extend(Envelope& envelope, const QPointF& point) {
    const int column = int(std::floor(point.x()));
    const auto found = envelope.constFind(column);
    envelope[column] = found == envelope.cend() ? std::pair(point.y(), point.y())
                                                : std::pair(std::min(found->first, point.y()),
                                                            std::max(found->second, point.y()));
}

} // namespace

// A dense curve is drawn with a few points a column of pixels: each column keeps the lowest and
// the highest of its periods, at most four points of a piece.
void TestCampaignCore::chartKeepsTheEnvelopeOfDenseCurves() {
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    const Campaign campaign = denseCampaign();
    Page<CurveEngine> page;
    QPainter painter(&page);
    const ChartLayout layout =
        ChartRenderer::paint(painter, QRectF(0, 0, 1000, 500), campaign, denseRange(from, to), {});
    painter.end();
    Envelope drawn;
    for (const QPolygonF& piece : page.engine.curve) {
        QMap<int, int> inColumn;
        for (const QPointF& point : piece) {
            extend(drawn, point);
            QVERIFY(++inColumn[int(std::floor(point.x()))] <= 4);
        }
    }
    Envelope periods;
    for (const Measurement& m : campaign.measurements) {
        if (m.concentration)
            extend(periods, {layout.xOf(m.time), layout.yOf(double(*m.concentration))});
    }
    const int first = int(std::ceil(layout.plot.left()));
    const int last = int(std::floor(layout.plot.right()));
    QVERIFY(last - first > 500);
    for (int column = first; column < last; ++column) {
        QVERIFY2(drawn.value(column) == periods.value(column),
                 qPrintable(QStringLiteral("column %1").arg(column)));
    }
}

// On screen the area under the curve is laid down as pixels, on a page as a shape: away from
// the curve's stroke, finer on screen, the two are the same pixels.
void TestCampaignCore::chartAreaOnScreenIsTheShapesArea() {
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    const Campaign campaign = denseCampaign();
    const QRectF area(0, 0, 900, 420);
    QImage screen(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    QImage page = screen;
    QPainter onScreen(&screen);
    const ChartLayout layout =
        ChartRenderer::paint(onScreen, area, campaign, denseRange(from, to), {});
    onScreen.end();
    QPicture shapes;
    QPainter recording(&shapes);
    QCOMPARE(ChartRenderer::paint(recording, area, campaign, denseRange(from, to), {}).plot,
             layout.plot);
    recording.end();
    QPainter replay(&page);
    shapes.play(&replay);
    replay.end();
    // Away from the curve, whose stroke is finer on screen, and from the dashes of the reference
    // level; Qt rounds a shape's edges to a grid of its own, so a piece may end a column apart.
    const double highest = layout.yOf(250) - 3;
    const double lowest = layout.yOf(150) + 3;
    const double reference = layout.yOf(DefaultReferenceLevel);
    const QRect plot = layout.plot.toAlignedRect().adjusted(1, 1, -1, -1);
    for (int y = plot.top(); y <= plot.bottom(); ++y) {
        if ((y >= highest && y <= lowest) || std::abs(y - reference) < 3)
            continue;
        for (int x = plot.left(); x <= plot.right(); ++x) {
            const QRgb pixel = screen.pixel(x, y);
            QVERIFY2(pixel == page.pixel(x, y) || pixel == page.pixel(x - 1, y) ||
                         pixel == page.pixel(x + 1, y),
                     qPrintable(QStringLiteral("pixel %1, %2").arg(x).arg(y)));
        }
    }
}

// On screen a dense curve is laid down column by column: in each column of pixels it covers the
// rows from its lowest period there to its highest, in the curve's own colour.
void TestCampaignCore::chartCurveOnScreenCoversItsPeriods() {
    const Campaign campaign = denseCampaign();
    QImage screen(1000, 500, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&screen);
    const ChartLayout layout =
        ChartRenderer::paint(painter, QRectF(0, 0, 1000, 500), campaign, std::nullopt, {});
    painter.end();
    Envelope periods;
    for (const Measurement& m : campaign.measurements) {
        if (m.concentration)
            extend(periods, {layout.xOf(m.time), layout.yOf(double(*m.concentration))});
    }
    const QRgb curve = QColor(0x1d, 0x6f, 0xb8).rgb();
    int checked = 0;
    int covered = 0;
    // Inside the plot, away from its edges and from the columns where the curve breaks.
    for (int column = int(std::ceil(layout.plot.left())) + 2;
         column < int(std::floor(layout.plot.right())) - 2; ++column) {
        if (!periods.contains(column - 1) || !periods.contains(column) ||
            !periods.contains(column + 1))
            continue;
        const auto [lowest, highest] = periods.value(column);
        ++checked;
        covered += screen.pixel(column, int(std::floor(lowest))) == curve &&
                   screen.pixel(column, int(std::floor(highest))) == curve &&
                   screen.pixel(column, int(std::floor((lowest + highest) / 2))) == curve;
    }
    QVERIFY(checked > 500);
    // The legend and the axes' texts may lie over a few columns.
    QVERIFY2(covered > checked * 95 / 100,
             qPrintable(QStringLiteral("%1 of %2").arg(covered).arg(checked)));
}

void TestCampaignCore::chartTextsNeverMeet_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QDateTime>("from"); // invalid: the whole campaign
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<ConcentrationUnit>("unit");
    for (const int width : {1000, 640, 420, 300}) {
        const QByteArray w = QByteArray::number(width);
        QTest::newRow("whole " + w)
            << width << QDateTime() << QDateTime() << ConcentrationUnit::BqPerM3;
        // The first label late in a day, the next day's midnight close after it.
        QTest::newRow("evening to morning " + w)
            << width << at("04/12/2026 18:00") << at("06/12/2026 04:00")
            << ConcentrationUnit::BqPerM3;
        QTest::newRow("three hours " + w) << width << at("05/12/2026 22:30")
                                          << at("06/12/2026 01:30") << ConcentrationUnit::BqPerM3;
        // Labels with a decimal, and the longer name of the unit in the legend.
        QTest::newRow("whole pCi/L " + w)
            << width << QDateTime() << QDateTime() << ConcentrationUnit::PciPerL;
    }
}

// Every label, date and legend item in sight and clear of the others, whatever the width and
// the time shown.
void TestCampaignCore::chartTextsNeverMeet() {
    QFETCH(int, width);
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(ConcentrationUnit, unit);
    Campaign campaign;
    campaign.header = header("50", "4,0", "72", "60");
    campaign.parameters = parametersOf(campaign.header);
    QDateTime time = at("01/12/2026 01:00");
    for (int i = 0; i < 24 * 14; ++i) {
        Measurement m;
        m.time = time.addSecs(3600 * i);
        m.concentration = 100 + (i * 37) % 500;
        m.shock = i == 50;
        m.batteryFault = i == 90;
        campaign.measurements << m;
    }
    QImage image(width, 320, QImage::Format_RGB32);
    QPainter painter(&image);
    const QRectF area(0, 0, width, 320);
    // An unusual swing marked too: the legend's longest row.
    const ChartLayout layout = ChartRenderer::paint(
        painter, area, campaign, denseRange(from, to),
        {DefaultReferenceLevel, std::nullopt, unit, {time.addSecs(3600 * 120)}});
    painter.end();
    QStringList drawn;
    for (const auto& [box, text] : layout.texts)
        drawn << text;
    for (const QString& wanted : {QString("Concentration par période"), QString("Choc"),
                                  QString("Défaut pile"), QString("Variation inhabituelle")})
        QVERIFY2(drawn.contains(wanted), qPrintable(drawn.join(" | ")));
    for (qsizetype i = 0; i < layout.texts.size(); ++i) {
        const auto& [box, text] = layout.texts.at(i);
        QVERIFY2(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box), qPrintable(text));
        for (qsizetype j = i + 1; j < layout.texts.size(); ++j) {
            const QRectF meet = box.intersected(layout.texts.at(j).first);
            QVERIFY2(meet.width() < 0.5 || meet.height() < 0.5,
                     qPrintable(text + " / " + layout.texts.at(j).second));
        }
    }
}
