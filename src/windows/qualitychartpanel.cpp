/*
 * Draws the control chart of one instrument at a time and states in words the limits and broken
 * rules found in its points. setChecks groups the checks into series, one combo box entry each,
 * and showChosen passes the selected series to the chart and writes the text. The chart only
 * borrows a pointer into series_, so whenever that list is replaced, showChosen must run before
 * the next paint.
 */
#include "qualitychartpanel.h"

#include "archive/qualitycontrol.h"

#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace nivalis {

namespace {

// Paints the chart the panel holds for the instrument chosen.
class ControlChartView : public QWidget {
public:
    explicit ControlChartView(QWidget* parent) : QWidget(parent) { setMinimumHeight(220); }
    void show(const ControlSeries* series) {
        series_ = series;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // With no series, or one without points, only the white ground is painted.
        if (series_ && !series_->points.isEmpty())
            paintControlChart(painter, QRectF(rect()).adjusted(6, 6, -6, -6), series_->points,
                              readControlRuns(series_->points));
    }

private:
    // Not owned: it points into the panel's series_, or is null when nothing is chosen.
    const ControlSeries* series_ = nullptr;
};

} // namespace

QualityChartPanel::QualityChartPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("QualityCharts"));
    auto* layout = new QVBoxLayout(this);
    instrument_ = new QComboBox(this);
    instrument_->setObjectName(QStringLiteral("QualityInstrument"));
    layout->addWidget(instrument_);
    chart_ = new ControlChartView(this);
    chart_->setObjectName(QStringLiteral("QualityChart"));
    layout->addWidget(chart_, 1);
    said_ = new QLabel(this);
    said_->setObjectName(QStringLiteral("QualityRuns"));
    said_->setWordWrap(true);
    layout->addWidget(said_);
    auto* legend = new QLabel(controlChartLegend(), this);
    legend->setObjectName(QStringLiteral("QualityLegend"));
    legend->setWordWrap(true);
    legend->setStyleSheet(QStringLiteral("color: #5f6b7a;"));
    layout->addWidget(legend);
    // Connected last, as showChosen uses the chart and the label created above.
    connect(instrument_, &QComboBox::currentIndexChanged, this, &QualityChartPanel::showChosen);
}

void QualityChartPanel::setChecks(const QList<QualityCheck>& checks, QChar decimalSeparator) {
    decimal_ = decimalSeparator;
    series_ = controlSeriesOf(checks);
    // clear() and the first addItem each change the current index, which would run showChosen on a
    // half-filled list. Signals stay blocked until the end, hence the direct call below.
    const QSignalBlocker quiet(instrument_);
    instrument_->clear();
    for (const ControlSeries& s : series_)
        instrument_->addItem(
            tr("Instrument %1 — %n contrôle(s)", nullptr, int(s.points.size())).arg(s.instrument));
    showChosen();
}

void QualityChartPanel::showChosen() {
    const int at = instrument_->currentIndex();
    // Entries were added in the order of series_, so the index serves for both. An empty combo box
    // gives -1, and so no series.
    const ControlSeries* chosen = at >= 0 && at < series_.size() ? &series_.at(at) : nullptr;
    static_cast<ControlChartView*>(chart_)->show(chosen);
    if (!chosen) {
        said_->setText(tr("Aucun contrôle de comparaison dans l'archive."));
        return;
    }
    // The chart's paintEvent makes the same reading of the same points, so the sentences and the
    // drawing agree.
    const ControlRuns runs = readControlRuns(chosen->points);
    // QString::number writes a point whatever the locale; with a comma as decimal_, 12.34 becomes
    // "12,3".
    const auto number = [&](double v) {
        return QString::number(v, 'f', 1).replace(u'.', decimal_);
    };
    QStringList lines;
    // Only the mean is tested: the warning and control limits are taken to be present whenever it
    // is.
    lines << (runs.mean ? tr("Limites du laboratoire : moyenne %1 %, avertissement %2 %, "
                             "contrôle %3 %.")
                              .arg(number(*runs.mean), number(*runs.warning), number(*runs.control))
                        : tr("Limites du laboratoire à partir de %1 contrôles.")
                              .arg(LaboratoryLimitChecks));
    // Which rule each ringed point breaks, as the PDF says it, and what the lines are.
    lines << controlRunSentences(chosen->points, runs);
    said_->setText(lines.join(u'\n'));
}

} // namespace nivalis
