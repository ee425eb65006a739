#pragma once

#include "documents/qachart.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace nivalis {

struct QualityCheck;

// The archive window's tab of control charts: one instrument's chart at a time, chosen from
// those the checks name, with the laboratory's limits and the runs read below it.
class QualityChartPanel : public QWidget {
    Q_OBJECT

public:
    explicit QualityChartPanel(QWidget* parent = nullptr);
    void setChecks(const QList<QualityCheck>& checks, QChar decimalSeparator);
    const QList<ControlSeries>& series() const { return series_; }

private:
    void showChosen();

    QComboBox* instrument_ = nullptr;
    QWidget* chart_ = nullptr;
    QLabel* said_ = nullptr;
    QList<ControlSeries> series_;
    QChar decimal_ = u',';
};

} // namespace nivalis
