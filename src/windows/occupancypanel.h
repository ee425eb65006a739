#pragma once

#include "documents/profilechart.h"

#include <QList>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;

namespace nivalis {

// A chart of one profile, drawn by ProfileChart.
class ProfileChartWidget : public QWidget {
    Q_OBJECT

public:
    explicit ProfileChartWidget(QString title, QWidget* parent = nullptr);
    void setBars(const QList<ProfileBar>& bars, double referenceLevel);
    QSize sizeHint() const override { return {420, 220}; }
    const QList<ProfileBar>& bars() const { return bars_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    QList<ProfileBar> bars_;
    double referenceLevel_ = DefaultReferenceLevel;
};

// The campaign view's occupied hours: the schedule, typed or the laboratory's, the figures of
// the occupied hours and of the others, and the two profiles.
class OccupancyPanel : public QWidget {
    Q_OBJECT

public:
    explicit OccupancyPanel(const QString& schedule, QWidget* parent = nullptr);
    // The schedule in force; none while the text is empty or wrong.
    std::optional<OccupancySchedule> schedule() const { return schedule_; }
    // The schedule's text as typed.
    QString scheduleText() const;
    void showFigures(const Campaign& campaign, const std::optional<TimeRange>& range,
                     double referenceLevel, const CalibrationUncertainty& calibration);

signals:
    void scheduleChanged();

private:
    void readSchedule();

    QLineEdit* text_ = nullptr;
    QLabel* problem_ = nullptr;
    QList<QLabel*> labels_;
    QList<QLabel*> values_;
    ProfileChartWidget* hours_ = nullptr;
    ProfileChartWidget* days_ = nullptr;
    std::optional<OccupancySchedule> schedule_;
};

} // namespace nivalis
