#pragma once

#include "figures/campaign.h"

#include <QAbstractTableModel>

class QTableView;

namespace nivalis {

// The periods of a campaign as a table, one row per period, for the view beside the chart:
// end of the period, battery, impulses per hour, concentration in the unit shown (following a
// new choice at once), the two flags, impulses. Each cell sorts by its value (a time, a number),
// not by its text.
class PeriodsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PeriodsModel(const Campaign& campaign, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    static QString heading(int section);

    QList<Measurement> periods_;
};

// The sortable table of the periods, named TablePeriodes.
QTableView* periodsTable(const Campaign& campaign, QWidget* parent = nullptr);

} // namespace nivalis
