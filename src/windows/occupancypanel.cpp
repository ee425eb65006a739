/*
 * Turns a typed occupancy schedule into figures for a campaign, with two bar charts, by hour and
 * by weekday. Finishing an edit parses the text into schedule_ and then emits scheduleChanged. The
 * panel keeps no campaign, so the new schedule reaches the figures and charts only when
 * showFigures is called again. The charts hold the bars they were last given and draw them when Qt
 * asks for a repaint.
 */
#include "windows/occupancypanel.h"

#include "documents/profilechart.h"
#include "figures/campaigntext.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace nivalis {

ProfileChartWidget::ProfileChartWidget(QString title, QWidget* parent)
    : QWidget(parent), title_(std::move(title)) {
    // Small enough for both beside the figures on an 800 by 600 screen.
    setMinimumSize(150, 150);
}

void ProfileChartWidget::setBars(const QList<ProfileBar>& bars, double referenceLevel) {
    bars_ = bars;
    referenceLevel_ = referenceLevel;
    // Only queues a repaint: the new bars and level appear when the event loop next delivers a
    // paint event.
    update();
}

void ProfileChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    ProfileChart::paint(painter, rect(), title_, bars_, referenceLevel_);
}

OccupancyPanel::OccupancyPanel(const QString& schedule, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OccupancyPanel"));
    // Created without a parent, like the labels and charts below: setting the layouts on the panel
    // makes it their owner.
    text_ = new QLineEdit(schedule);
    text_->setObjectName(QStringLiteral("EditOccupancy"));
    text_->setPlaceholderText(CampaignText::tr("lun.-ven. 08:00-18:00"));
    text_->setClearButtonEnabled(true);
    problem_ = new QLabel;
    problem_->setObjectName(QStringLiteral("LabelOccupancyProblem"));
    problem_->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(CampaignText::tr("Heures d'occupation :"), text_);
    form->addRow(QString(), problem_);

    auto* figures = new QGridLayout;
    figures->setHorizontalSpacing(18);
    // labels_ and values_ are filled in step, so one index names the same row in both. Seven is
    // also the most rows showFigures can show; a change here must move the stretch row below too.
    for (int row = 0; row < 7; ++row) {
        labels_ << new QLabel;
        values_ << new QLabel;
        labels_.last()->setStyleSheet(QStringLiteral("color: #5f6b7a;"));
        values_.last()->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A long label or schedule goes on over two lines rather than push the charts out.
        labels_.last()->setWordWrap(true);
        values_.last()->setWordWrap(true);
        figures->addWidget(labels_.last(), row, 0);
        figures->addWidget(values_.last(), row, 1);
    }
    // Row 7 is the empty one after rows 0 to 6: it takes the spare height and keeps the figures
    // together at the top.
    figures->setRowStretch(7, 1);

    hours_ = new ProfileChartWidget(CampaignText::tr("Profil par heure de la journée"));
    hours_->setObjectName(QStringLiteral("ChartHourProfile"));
    days_ = new ProfileChartWidget(CampaignText::tr("Profil par jour de la semaine"));
    days_->setObjectName(QStringLiteral("ChartWeekdayProfile"));
    // The figures beside the charts, so that the tab holds in the height the periods' chart has.
    auto* row = new QHBoxLayout;
    row->addLayout(figures, 2);
    row->addWidget(hours_, 3);
    row->addWidget(days_, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(row, 1);
    // editingFinished comes with Return or the loss of focus, not with each key, so a half-typed
    // schedule is not judged. Reading comes before the signal, so that a listener calling
    // schedule() gets the new value. The signal is sent for an empty or wrong text as well.
    connect(text_, &QLineEdit::editingFinished, this, [this] {
        readSchedule();
        emit scheduleChanged();
    });
    // The text given at construction is read without a signal: schedule() already answers for it
    // before anything is connected.
    readSchedule();
}

QString OccupancyPanel::scheduleText() const {
    return text_->text();
}

void OccupancyPanel::readSchedule() {
    // Cleared first, so that the early return for a blank text leaves no earlier schedule in
    // force.
    schedule_.reset();
    const QString text = text_->text();
    // No schedule yet is no fault: a hint, and the profiles, which need none.
    if (text.trimmed().isEmpty()) {
        problem_->setStyleSheet(QStringLiteral("color: #5f6b7a;"));
        problem_->setText(CampaignText::tr("Indiquez l'horaire d'occupation des lieux, par "
                                           "exemple « lun.-ven. 08:00-18:00 », pour les "
                                           "moyennes pendant et hors occupation."));
        return;
    }
    const ScheduleParse parsed = parseOccupancySchedule(text);
    problem_->setStyleSheet(QStringLiteral("color: #b42318;"));
    problem_->setText(parsed.error);
    schedule_ = parsed.schedule;
}

void OccupancyPanel::showFigures(const Campaign& campaign, const std::optional<TimeRange>& range,
                                 double referenceLevel, const CalibrationUncertainty& calibration) {
    // The rows are emptied so that figures of an earlier schedule do not stay beside a text that
    // is blank or wrong.
    if (!schedule_) {
        for (int row = 0; row < labels_.size(); ++row) {
            labels_.at(row)->clear();
            values_.at(row)->clear();
        }
        // The profiles are of every period: an empty schedule gives them.
        const OccupancyStatistics all =
            computeOccupancy(campaign, OccupancySchedule{}, range, referenceLevel, calibration);
        hours_->setBars(hourBars(all.byHour), referenceLevel);
        days_->setBars(weekdayBars(all.byWeekday), referenceLevel);
        return;
    }
    const OccupancyStatistics o =
        computeOccupancy(campaign, *schedule_, range, referenceLevel, calibration);
    const QList<StatisticsRow> rows = occupancyRows(o);
    // Stops at the shorter of the two lists: a row beyond the labels made in the constructor is
    // not shown.
    for (int row = 0; row < labels_.size() && row < rows.size(); ++row) {
        labels_.at(row)->setText(rows.at(row).label);
        values_.at(row)->setText(rows.at(row).value);
    }
    hours_->setBars(hourBars(o.byHour), referenceLevel);
    days_->setBars(weekdayBars(o.byWeekday), referenceLevel);
}

} // namespace nivalis
