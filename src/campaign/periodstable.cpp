/*
 * Shows the measurement periods of a campaign as a sortable table, one row per period. The model
 * gives a cell its display text under one role and its underlying value under another; a proxy
 * between model and view compares the second, so the order on screen does not depend on how values
 * are written. The concentration column alone follows the display unit chosen in the program: the
 * model listens for a change of unit and has that header and column read again.
 */
#include "campaign/periodstable.h"

#include "campaign/campaigntext.h"
#include "campaign/labels.h"
#include "campaign/statistics.h"
#include "campaign/units.h"

#include <QHeaderView>
#include <QLocale>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace nivalis {

namespace {

// The order here is the order on screen. Columns stays last, since its value is the column count;
// a new column goes before it and needs a case in both data and headerData.
enum Column { Time, Battery, Rate, Concentration, Shock, BatteryFault, Impulses, Columns };

// Sorting reads this role: the value itself.
constexpr int SortRole = Qt::UserRole;

// A value the period lacks gives an empty cell, so it cannot be mistaken for a measured 0.
QVariant optional(const std::optional<qint64>& value) {
    return value ? QVariant(*value) : QVariant();
}

} // namespace

PeriodsModel::PeriodsModel(const Campaign& campaign, QObject* parent)
    : QAbstractTableModel(parent), periods_(campaign.measurements) {
    connect(&displayUnitNotice(), &DisplayUnitNotice::changed, this, [this] {
        emit headerDataChanged(Qt::Horizontal, Concentration, Concentration);
        // With no periods the last row would be -1 and the range would have no valid cells, so the
        // header alone is announced.
        if (!periods_.isEmpty())
            emit dataChanged(index(0, Concentration), index(rowCount() - 1, Concentration));
    });
}

int PeriodsModel::rowCount(const QModelIndex& parent) const {
    // A table has no rows below a cell, so Qt's models answer 0 for a valid parent.
    return parent.isValid() ? 0 : int(periods_.size());
}

int PeriodsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Columns;
}

QVariant PeriodsModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() ||
        (role != Qt::DisplayRole && role != SortRole && role != Qt::TextAlignmentRole))
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == Time ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                      : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    const Measurement& period = periods_.at(index.row());
    const bool display = role == Qt::DisplayRole;
    switch (index.column()) {
    case Time:
        // The text begins with the day: sorted as text, the 2nd of one month would come before the
        // 31st of the month before it. The raw time keeps the true order.
        return display ? QVariant(formatTimeStamp(period.time)) : QVariant(period.time);
    case Battery:
        // A reading of 3.64 V is shown with one decimal in the user's locale but still sorts above
        // 3.61 V.
        return display ? QVariant(QLocale().toString(period.batteryVolts, 'f', 1))
                       : QVariant(period.batteryVolts);
    case Rate:
        return optional(period.ratePerHour);
    case Concentration:
        // Sorted by the line's own Bq/m3; shown in the unit chosen.
        if (display && period.concentration && displayUnit() != ConcentrationUnit::BqPerM3)
            return formatLevelNumber(double(*period.concentration), displayUnit());
        return optional(period.concentration);
    case Shock:
        return int(period.shock);
    case BatteryFault:
        return int(period.batteryFault);
    case Impulses:
        return period.impulses;
    default:
        return {};
    }
}

QVariant PeriodsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Time:
        return CampaignText::tr("Fin de période");
    case Battery:
        return labels::battery();
    case Rate:
        return labels::rate();
    case Concentration:
        return unitLabel(displayUnit());
    case Shock:
        return labels::shock();
    case BatteryFault:
        return labels::batteryFault();
    case Impulses:
        return labels::impulses();
    default:
        return {};
    }
}

QTableView* periodsTable(const Campaign& campaign, QWidget* parent) {
    auto* table = new QTableView(parent);
    table->setObjectName(QStringLiteral("TablePeriodes"));
    table->setAccessibleName(CampaignText::tr("Périodes de mesure"));
    auto* sorted = new QSortFilterProxyModel(table);
    // The table owns the proxy and the proxy owns the model, so deleting the table frees all
    // three.
    sorted->setSourceModel(new PeriodsModel(campaign, sorted));
    sorted->setSortRole(SortRole);
    table->setModel(sorted);
    table->setSortingEnabled(true);
    // Sets the opening order, oldest period first; a click on a header changes it afterwards.
    table->sortByColumn(Time, Qt::AscendingOrder);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return table;
}

} // namespace nivalis
