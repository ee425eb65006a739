/*
 * Presents a campaign's periods as a sortable table whose columns are kept just wide enough for
 * their contents. PeriodsModel gives each cell twice, as text to show and as a value to sort by,
 * and a proxy between it and the view does the sorting. PeriodsView measures the displayed texts
 * and derives its own width from them. A change of display unit makes the model announce new texts
 * and the view measure again; a change of sort column only needs the measuring.
 */
#include "windows/periodstable.h"

#include "figures/campaigntext.h"
#include "figures/labels.h"
#include "figures/statistics.h"
#include "figures/units.h"

#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace nivalis {

namespace {

// The order here is the order on screen. Columns is the count, so a new column goes before it and
// needs its case in both data() and heading().
enum Column { Time, Battery, Rate, Concentration, Shock, BatteryFault, Impulses, Columns };

// Sorting reads this role: the value itself.
constexpr int SortRole = Qt::UserRole;

// A heading broken at its blank nearest the middle: the columns' values are short, their
// headings what would widen them.
QString twoLines(QString heading) {
    // Compares twice the position with the length, which avoids halves. "Fin de période" has 14
    // characters and blanks at 3 and 6: the distances are 8 and 2, so it breaks after "de". On a
    // tie the first blank stays.
    qsizetype best = -1;
    for (qsizetype i = 0; i < heading.size(); ++i)
        if (heading.at(i) == u' ' &&
            (best < 0 || qAbs(2 * i - heading.size()) < qAbs(2 * best - heading.size())))
            best = i;
    // Leaves alone a heading without a blank (-1) and one whose best blank is its first character,
    // which would give an empty first line.
    if (best > 0)
        heading[best] = u'\n';
    return heading;
}

// A missing value becomes an invalid QVariant, so the cell is blank rather than showing a 0 that
// could pass for a measurement.
QVariant optional(const std::optional<qint64>& value) {
    return value ? QVariant(*value) : QVariant();
}

} // namespace

// The model holds its own list of the periods: a later change to the campaign's list does not
// reach the table.
PeriodsModel::PeriodsModel(const Campaign& campaign, QObject* parent)
    : QAbstractTableModel(parent), periods_(campaign.measurements) {
    connect(&displayUnitNotice(), &DisplayUnitNotice::changed, this, [this] {
        emit headerDataChanged(Qt::Horizontal, Concentration, Concentration);
        // Without rows, rowCount() - 1 would be -1 and give an invalid index for the end of the
        // range.
        if (!periods_.isEmpty())
            emit dataChanged(index(0, Concentration), index(rowCount() - 1, Concentration));
    });
}

int PeriodsModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children; Qt expects 0 for them
    // here and in columnCount.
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
    // From here on the role is either display or sort. Where the two differ, as for the time, the
    // sort role gets the raw value: as text, "10.0" would come before "9.0".
    const bool display = role == Qt::DisplayRole;
    switch (index.column()) {
    case Time:
        return display ? QVariant(formatTimeStamp(period.time)) : QVariant(period.time);
    case Battery:
        return display ? QVariant(QLocale().toString(period.batteryVolts, 'f', 1))
                       : QVariant(period.batteryVolts);
    case Rate:
        return optional(period.ratePerHour);
    case Concentration:
        // Sorted by the line's own Bq/m3; shown in the unit chosen.
        if (display && period.concentration && displayUnit() != ConcentrationUnit::BqPerM3)
            return formatLevelNumber(double(*period.concentration), displayUnit());
        // Reached for sorting, for a missing concentration, and for display in Bq/m3, where the
        // stored whole number is shown as it is.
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
    // Row headings and the other roles keep Qt's defaults.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return twoLines(heading(section));
}

QString PeriodsModel::heading(int section) {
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

namespace {

// The table asks the room of its columns, each as wide as its longest value and its heading,
// so that the splitter beside the chart never cuts one: a value read as "1" for 150 is worse
// than a narrower chart.
class PeriodsView : public QTableView {
public:
    using QTableView::QTableView;

    QSize minimumSizeHint() const override {
        return {wholeWidth(), QTableView::minimumSizeHint().height()};
    }
    QSize sizeHint() const override { return {wholeWidth(), QTableView::sizeHint().height()}; }

    // Every row is measured, not the first thousand a header measures: the highest period of a
    // long campaign may come late. A heading keeps room for the sort mark only where it is
    // shown, rather than every column widened for it.
    void fitColumns() {
        QHeaderView* header = horizontalHeader();
        const QFontMetrics metrics(font());
        const QFontMetrics headerMetrics(header->font());
        // Room at both sides of a value: with a focus margin of 2 pixels, 2 * (2 + 1) + 4 = 10.
        const int margin =
            2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 4;
        const int headerMargin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int mark = style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
        // This is the sorting proxy. data() without a role asks for the displayed text, so the
        // widths follow the unit in force.
        const QAbstractItemModel* periods = model();
        for (int column = 0; column < periods->columnCount(); ++column) {
            int widest = 0;
            for (int row = 0; row < periods->rowCount(); ++row)
                widest = std::max(widest, metrics.horizontalAdvance(
                                              periods->index(row, column).data().toString()));
            // The widest line counts, not the whole heading: "Fin de" over "période" needs only
            // the wider of the two.
            int heading = 0;
            for (const QString& line :
                 periods->headerData(column, Qt::Horizontal).toString().split(u'\n'))
                heading = std::max(heading, headerMetrics.horizontalAdvance(line));
            heading += 2 * headerMargin + 4;
            if (header->isSortIndicatorShown() && header->sortIndicatorSection() == column)
                heading += mark + headerMargin;
            header->resizeSection(column, std::max(widest + margin, heading));
        }
        // The size hints depend on the section widths just set; this tells the surrounding layout
        // to ask for them again.
        updateGeometry();
    }

private:
    // The vertical scroll bar is counted even while hidden, so that its appearing does not take
    // room from the last column.
    int wholeWidth() const {
        return horizontalHeader()->length() + verticalScrollBar()->sizeHint().width() +
               2 * frameWidth();
    }
};

} // namespace

QTableView* periodsTable(const Campaign& campaign, QWidget* parent) {
    // The table owns the proxy and the proxy owns the model, so deleting the table frees all
    // three.
    auto* table = new PeriodsView(parent);
    table->setObjectName(QStringLiteral("TablePeriodes"));
    table->setAccessibleName(CampaignText::tr("Périodes de mesure"));
    auto* sorted = new QSortFilterProxyModel(table);
    sorted->setSourceModel(new PeriodsModel(campaign, sorted));
    sorted->setSortRole(SortRole);
    table->setModel(sorted);
    table->setSortingEnabled(true);
    // Sets the sort mark on the time column as well as the order, so the first fitColumns below
    // already leaves room for it there.
    table->sortByColumn(Time, Qt::AscendingOrder);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Fixed stops the user dragging a column's edge; fitColumns can still resize the sections from
    // code.
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->fitColumns();
    // When the mark moves, the column it leaves gives up its extra room and the one it reaches
    // gains it.
    QObject::connect(table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, table,
                     [table] { table->fitColumns(); });
    // Another unit writes other figures (12.3 pCi/L for 456 Bq/m³).
    QObject::connect(&displayUnitNotice(), &DisplayUnitNotice::changed, table,
                     [table] { table->fitColumns(); });
    return table;
}

} // namespace nivalis
