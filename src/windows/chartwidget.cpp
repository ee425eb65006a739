/*
 * Draws the campaign's chart and answers the pointer with the nearest period or day. Setters
 * change the options and ask for a repaint; paintChart then draws and keeps the layout, which
 * readoutAt uses to turn a pointer position into a time and a measurement back into a point. A
 * readout therefore relies on the last painting. The daily means are computed on first use and
 * kept beside the series of the periods.
 */
#include "windows/chartwidget.h"

#include "figures/campaigntext.h"
#include "figures/labels.h"

#include <QCoreApplication>
#include <QPainter>
#include <cstdlib>

namespace nivalis {

namespace {

QDateTime timeOf(double msecs) {
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(msecs)), Qt::UTC);
}

double abscissaOf(const QDateTime& time) {
    return double(time.toMSecsSinceEpoch());
}

} // namespace

// The campaign is held by reference and must outlive the widget; only the series is built here.
ChartWidget::ChartWidget(const Campaign& campaign, QWidget* parent)
    : ZoomableChart(parent), campaign_(campaign), series_(campaign) {
    setObjectName(QStringLiteral("ChartCampaign"));
}

std::optional<TimeRange> ChartWidget::range() const {
    const std::optional<Span> span = zoomedSpan();
    if (!span)
        return std::nullopt;
    return TimeRange{timeOf(span->from), timeOf(span->to)};
}

void ChartWidget::setReferenceLevel(double bqPerM3) {
    options_.referenceLevel = bqPerM3;
    update();
}

void ChartWidget::setUnusual(const QList<QDateTime>& times) {
    options_.unusual = times;
    update();
}

void ChartWidget::setMeanBand(const std::optional<MeanBand>& band) {
    options_.mean = band;
    update();
}

void ChartWidget::setDailyMeans(bool daily) {
    if (daily == daily_)
        return;
    daily_ = daily;
    // The index counts periods, so it means nothing once the drawing changes over.
    hovered_ = -1;
    update();
}

// Fills dailySeries_ and days_ together on the first daily use; the members are mutable so that
// this const method can do it.
const ChartSeries& ChartWidget::series() const {
    if (!daily_)
        return series_;
    if (!dailySeries_) {
        dailySeries_ = ChartSeries::ofDailyMeans(campaign_);
        days_ = nivalis::dailyMeans(campaign_);
    }
    return *dailySeries_;
}

void ChartWidget::zoomTo(const TimeRange& range) {
    zoomToSpan({abscissaOf(range.from), abscissaOf(range.to)});
}

std::pair<QRectF, ZoomableChart::Span> ChartWidget::paintChart(QPainter& painter,
                                                               const std::optional<Span>&) {
    options_.unit = displayUnit();
    layout_ = ChartRenderer::paint(painter, rect(), series(), range(), options_);
    return {layout_.plot, {abscissaOf(layout_.shown.from), abscissaOf(layout_.shown.to)}};
}

std::optional<ZoomableChart::Readout> ChartWidget::readoutAt(const QPointF& position, const QRectF&,
                                                             const Span&) {
    hovered_ = -1;
    const QDateTime time = layout_.timeAt(position.x());
    if (daily_) {
        // Called for its effect: it makes sure days_ is filled before the search.
        series();
        int nearest = -1;
        for (int i = 0; i < days_.size(); ++i) {
            if (!layout_.shown.contains(days_.at(i).middle))
                continue;
            // The strict comparison keeps the earlier day on a tie: with the pointer 12 hours from
            // two middles, the first one stays.
            if (nearest < 0 || std::abs(days_.at(i).middle.msecsTo(time)) <
                                   std::abs(days_.at(nearest).middle.msecsTo(time)))
                nearest = i;
        }
        if (nearest < 0)
            return std::nullopt;
        const DailyMean& day = days_.at(nearest);
        return Readout{
            QPointF(layout_.xOf(day.middle), layout_.yOf(day.mean)),
            CampaignText::tr("Moyenne du %1").arg(day.day.toString(QStringLiteral("dd/MM/yyyy"))) +
                u'\n' + formatConcentration(day.mean) + u'\n' +
                CampaignText::tr("%n période(s)", nullptr, day.periods)};
    }
    hovered_ = nearestMeasurement(campaign_, layout_.shown, time);
    if (hovered_ < 0)
        return std::nullopt;
    // A period without a concentration leaves its text line blank, and its point is placed at 0.
    const Measurement& m = campaign_.measurements.at(hovered_);
    QStringList lines{formatTimeStamp(m.time),
                      m.concentration ? formatConcentration(double(*m.concentration)) : QString()};
    if (m.shock)
        lines << labels::shock();
    if (m.batteryFault)
        lines << CampaignText::tr("Défaut pile");
    return Readout{QPointF(layout_.xOf(m.time), layout_.yOf(double(m.concentration.value_or(0)))),
                   lines.join(u'\n')};
}

} // namespace nivalis
