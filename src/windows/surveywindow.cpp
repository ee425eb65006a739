/*
 * Builds the on-screen report of one building's survey: title, conclusion and an optional note on
 * the rounds, then a splitter with the table of rooms above a zoomable chart. The window keeps its
 * own copy of the survey, and the chart view holds a reference to that copy. When the base class
 * repaints, paintChart stores the layout it drew; readoutAt later uses that layout to turn dates
 * and values into pixels, so a paint has to come before a read-out. The sizes are settled last in
 * the constructor, once the layouts can say how small the window may be.
 */
#include "windows/surveywindow.h"

#include "documents/report.h"
#include "figures/campaigntext.h"
#include "windows/look.h"
#include "windows/screenfit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

namespace nivalis {

namespace {

// Zoom bounds come from pixel arithmetic and carry fractions of a millisecond, so they are
// rounded, not cut: 1000.6 gives 1001.
QDateTime timeOf(double msecs) {
    return QDateTime::fromMSecsSinceEpoch(qint64(std::llround(msecs)), Qt::UTC);
}

// The rooms as the survey's report lists them, column for column.
QTableWidget* roomsTable(const Survey& survey) {
    // The number of headings sets the number of columns, nine here, so a column added to roomRows
    // needs its heading at the same place.
    const QStringList headings{CampaignText::tr("Pièce ou étage"),
                               CampaignText::tr("Campagne"),
                               CampaignText::tr("Sonde"),
                               CampaignText::tr("Dates"),
                               CampaignText::tr("Moyenne ± U"),
                               QStringLiteral("C*"),
                               QStringLiteral("C#"),
                               CampaignText::tr("Période la plus haute"),
                               CampaignText::tr("Niveau de référence")};
    auto* table = new QTableWidget(int(survey.rooms.size()), int(headings.size()));
    table->setObjectName(QStringLiteral("TablePieces"));
    table->setHorizontalHeaderLabels(headings);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The row number is compared with survey.highest below, so these rows have to keep the order
    // that index counts in.
    const QList<QStringList> rows = roomRows(survey);
    for (int row = 0; row < rows.size(); ++row) {
        const QStringList& cells = rows.at(row);
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells.at(column));
            if (row == survey.highest) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            table->setItem(row, column, item);
        }
    }
    // Measured once the cells are filled, since the widths come from their texts; the last column
    // then takes the width left over.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

} // namespace

// The survey is held by reference and has to outlive the view. The series are built from it once,
// here, so a later change to its rooms would not reach the lines drawn.
SurveyChartView::SurveyChartView(const Survey& survey, QWidget* parent)
    : ZoomableChart(parent), survey_(survey), series_(survey) {
    setObjectName(QStringLiteral("ChartSite"));
    setAccessibleName(CampaignText::tr("Concentration au cours du temps"));
}

std::optional<TimeRange> SurveyChartView::range() const {
    const std::optional<Span> span = zoomedSpan();
    if (!span)
        return std::nullopt;
    return TimeRange{timeOf(span->from), timeOf(span->to)};
}

std::pair<QRectF, ZoomableChart::Span> SurveyChartView::paintChart(QPainter& painter,
                                                                   const std::optional<Span>&) {
    // The stretch passed in goes unnamed because range() reads the same zoomedSpan() that
    // paintEvent hands over, already turned into dates.
    layout_ = SurveyChart::paint(painter, QRectF(rect()).adjusted(4, 4, -4, -4), series_, range(),
                                 survey_.referenceLevel);
    // Returns the stretch the layout really shows, not the one asked for: without a zoom there is
    // none to repeat, and the base class needs both ends to turn pixels back into time.
    return {layout_.plot,
            {double(layout_.shown.from.toMSecsSinceEpoch()),
             double(layout_.shown.to.toMSecsSinceEpoch())}};
}

// Goes through the points of all the lines, leaving out those outside the stretch shown, and
// measures in pixels so that time and concentration can be compared.
std::optional<ZoomableChart::Readout> SurveyChartView::readoutAt(const QPointF& position,
                                                                 const QRectF&, const Span& shown) {
    // The nearest on screen: of two rooms measured at once, the one whose line the pointer is on.
    const SurveyChartSeries::Line* line = nullptr;
    const SurveyChartSeries::Point* nearest = nullptr;
    double distance = 0;
    for (const SurveyChartSeries::Line& l : series_.lines()) {
        for (const SurveyChartSeries::Point& point : l.points) {
            if (double(point.msecs) < shown.from || double(point.msecs) > shown.to)
                continue;
            const double dx = layout_.xOf(timeOf(double(point.msecs))) - position.x();
            const double dy = layout_.yOf(point.value) - position.y();
            // Sideways distance counts four times, so the date under the pointer matters more than
            // the height. A point 3 pixels across and 10 down scores about 15.6 and loses to one
            // straight above at 15, though it is closer on screen.
            const double d = std::hypot(dx * 4, dy);
            if (!nearest || d < distance) {
                nearest = &point;
                line = &l;
                distance = d;
            }
        }
    }
    // Happens when the stretch shown holds no point, as in a zoom into a gap between two periods.
    if (!nearest)
        return std::nullopt;
    const QDateTime time = timeOf(double(nearest->msecs));
    // The read-out sits on the measured point, not under the pointer, so moving about near one
    // point gives equal read-outs and hoverAt has nothing to repaint.
    return Readout{QPointF(layout_.xOf(time), layout_.yOf(nearest->value)),
                   line->name + u'\n' + formatTimeStamp(time) + u'\n' +
                       formatConcentration(nearest->value)};
}

SurveyWindow::SurveyWindow(Survey survey, QWidget* parent)
    : QWidget(parent, Qt::Window), survey_(std::move(survey)) {
    setObjectName(QStringLiteral("SurveyWindow"));
    setWindowTitle(CampaignText::tr("Rapport de site — %1").arg(survey_.site));

    auto* site = new QLabel(survey_.site.isEmpty() ? QStringLiteral("—") : survey_.site);
    site->setObjectName(QStringLiteral("LabelSite"));
    // Titled as the campaign view is.
    QFont title = site->font();
    title.setPointSizeF(title.pointSizeF() * 1.45);
    title.setBold(true);
    site->setFont(title);
    site->setStyleSheet(QStringLiteral("color: #1d6fb8;"));
    auto* conclusion = new QLabel(surveyConclusion(survey_));
    conclusion->setObjectName(QStringLiteral("LabelConclusion"));
    conclusion->setWordWrap(true);
    QFont bold = conclusion->font();
    bold.setBold(true);
    conclusion->setFont(bold);
    auto* rounds = new QLabel(surveyRoundsNote(survey_));
    rounds->setObjectName(QStringLiteral("LabelSeries"));
    rounds->setWordWrap(true);
    // Hidden when there is nothing to say, so that the layout leaves no gap for it.
    rounds->setVisible(!rounds->text().isEmpty());

    // Has to be given the member: the view keeps a reference, and the constructor's parameter has
    // been moved from and ends with the constructor.
    chart_ = new SurveyChartView(survey_);
    QHBoxLayout* tools = zoomTools(chart_);
    auto* chartSide = new QWidget;
    auto* chartLayout = new QVBoxLayout(chartSide);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    chartLayout->addLayout(tools);
    chartLayout->addWidget(chart_, 1);

    // The table over the chart; the user moves the boundary between them.
    auto* split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("SplitterPiecesGraphique"));
    split->setChildrenCollapsible(false);
    QTableWidget* rooms = roomsTable(survey_);
    split->addWidget(rooms);
    split->addWidget(chartSide);
    // With no stretch for the table, height gained by enlarging the window goes to the chart.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);

    auto* close = new QPushButton(CampaignText::tr("Fermer"));
    close->setObjectName(QStringLiteral("ButtonFermer"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 8);
    layout->addWidget(site);
    layout->addWidget(conclusion);
    layout->addWidget(rounds);
    layout->addWidget(split, 1);
    layout->addLayout(actions);
    // Comes after the layout is filled, because fittedSize asks for the window's minimum size, and
    // before the split, which reads height(). With 1366 by 728 pixels available, less the 16 by 48
    // frame, the window opens at 1100 by 680.
    resize(fittedSize(QSize(1100, 760), this));
    // Every room in sight when the screen leaves room for them, the chart taking the rest; on a
    // low screen the chart keeps the larger part.
    const int wanted = rooms->horizontalHeader()->height() + 2 * rooms->frameWidth() +
                       rooms->horizontalScrollBar()->sizeHint().height() +
                       rooms->verticalHeader()->length();
    // The table gets at most two fifths of the window, 304 pixels of 760. The two sizes need not
    // add up to the splitter's height: it fits them to the room it has, and the chart takes what
    // the table leaves.
    split->setSizes({std::min(wanted, height() * 2 / 5), 1000});
}

// The window copies the survey, so the caller's may go away at once. The call returns without
// waiting for the window to close, and the pointer is good only until then.
SurveyWindow* openSurveyWindow(const Survey& survey, QWidget* parent) {
    auto* window = new SurveyWindow(survey, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

} // namespace nivalis
