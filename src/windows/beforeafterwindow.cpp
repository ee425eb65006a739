/*
 * Shows two compared campaigns in one window and saves their comparison as a PDF. The window holds
 * the Comparison, and its chart view refers to that same object instead of copying it. Each paint
 * leaves its layout in the view, and the pointer's readout places the points through that layout,
 * so the text matches the drawing at its current size and zoom. Saving asks the dialogs for a
 * path, writes the file, then shows either an error or the path in the status line.
 */
#include "windows/beforeafterwindow.h"

#include "app/recentfolders.h"
#include "app/wholefile.h"
#include "documents/comparereport.h"
#include "figures/campaigntext.h"
#include "figures/occupancy.h"
#include "windows/campaigndialogs.h"
#include "windows/look.h"
#include "windows/screenfit.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <cmath>

namespace nivalis {

namespace {

// One object for the life of the program, made on first use: windows keep a pointer to it, so it
// must outlast the call that handed it out.
CampaignDialogs& realDialogs() {
    static WidgetCampaignDialogs dialogs;
    return dialogs;
}

} // namespace

// The view keeps a reference to comparison, so that object must stay alive as long as the view
// paints or answers the pointer. The points are worked out once here, index 0 for before and index
// 1 for after.
BeforeAfterView::BeforeAfterView(const Comparison& comparison, QWidget* parent)
    : ZoomableChart(parent),
      comparison_(comparison), points_{beforeAfterPoints(comparison, true),
                                       beforeAfterPoints(comparison, false)} {
    setObjectName(QStringLiteral("ChartAvantApres"));
    // What a screen reader says of the chart: the figures it draws.
    setAccessibleName(CampaignText::tr("Concentration avant et après"));
    QStringList said{comparison.sentence(),
                     comparison.calibrationNote(),
                     comparison.orderWarning(),
                     comparedLabel(comparison.before, true) + QStringLiteral(" : ") +
                         formatResult(comparison.before.statistics),
                     comparedLabel(comparison.after, false) + QStringLiteral(" : ") +
                         formatResult(comparison.after.statistics),
                     alignmentText(comparison.alignment())};
    // A note or warning with nothing to say is an empty text; left in, it would put a blank line
    // in the description.
    said.removeAll(QString());
    setAccessibleDescription(said.join(u'\n'));
}

std::pair<QRectF, ZoomableChart::Span>
BeforeAfterView::paintChart(QPainter& painter, const std::optional<Span>& zoom) {
    std::optional<std::pair<double, double>> range;
    if (zoom)
        range = std::pair(zoom->from, zoom->to);
    // Kept for readoutAt, which must place the points with the scales of this very drawing. The 4
    // pixels on each side keep the chart off the widget's edge.
    layout_ = BeforeAfterChart::paint(painter, QRectF(rect()).adjusted(4, 4, -4, -4), comparison_,
                                      true, range);
    return {layout_.plot, {layout_.from, layout_.to}};
}

std::optional<ZoomableChart::Readout> BeforeAfterView::readoutAt(const QPointF& position,
                                                                 const QRectF&, const Span& shown) {
    // The nearest on screen: of two campaigns at one date, the one whose line the pointer is on.
    std::optional<std::pair<int, QPointF>> nearest;
    // Has a meaning once nearest is set, which is why the test below looks at nearest first.
    double distance = 0;
    for (int side = 0; side < 2; ++side) {
        for (const QPolygonF& piece : points_.at(std::size_t(side))) {
            for (const QPointF& point : piece) {
                // Points outside the zoomed range are not drawn in the plot, so the pointer must
                // not pick them.
                if (point.x() < shown.from || point.x() > shown.to)
                    continue;
                const QPointF at(layout_.xOf(point.x()), layout_.yOf(point.y()));
                // Sideways distance weighs four times as much as height: a point 5 pixels aside
                // counts 20, so one 15 pixels straight above wins. The readout follows the
                // pointer's date or hour first, then its height.
                const double d = std::hypot((at.x() - position.x()) * 4, at.y() - position.y());
                // The strict comparison leaves the point met first on a tie, hence the earlier
                // campaign's.
                if (!nearest || d < distance) {
                    nearest = std::pair(side, point);
                    distance = d;
                }
            }
        }
    }
    if (!nearest)
        return std::nullopt;
    const auto [side, point] = *nearest;
    QString when;
    if (layout_.alignment == Alignment::ByDate) {
        // Aligned by date, x is milliseconds since the epoch, read as UTC so that the PC's time
        // zone does not shift the time shown.
        when = formatTimeStamp(
            QDateTime::fromMSecsSinceEpoch(qint64(std::llround(point.x())), Qt::UTC));
    } else {
        // The hour of the week that ends at the point, as its periods' time stamps close it.
        const int hour = int(std::lround(point.x())) - 1;
        // For x = 26, hour is 25: weekday 1, "01:00 à 02:00". The week's last point, x = 168,
        // gives hour 167: weekday 6, "23:00 à 24:00".
        when = CampaignText::tr("%1 de %2:00 à %3:00")
                   .arg(weekdayName(hour / 24))
                   .arg(hour % 24, 2, 10, QLatin1Char('0'))
                   .arg(hour % 24 + 1, 2, 10, QLatin1Char('0'));
    }
    const ComparedCampaign& campaign = side == 0 ? comparison_.before : comparison_.after;
    // "Avant" or "Après": the legend names the campaign whole.
    const QString which = comparedLabel(campaign, side == 0).section(QStringLiteral(" — "), 0, 0);
    return Readout{QPointF(layout_.xOf(point.x()), layout_.yOf(point.y())),
                   which + u'\n' + when + u'\n' + formatConcentration(point.y())};
}

BeforeAfterWindow::BeforeAfterWindow(Comparison comparison, CampaignDialogs* dialogs,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window), comparison_(std::move(comparison)),
      dialogs_(dialogs ? dialogs : &realDialogs()) {
    setObjectName(QStringLiteral("BeforeAfterWindow"));
    setWindowTitle(CampaignText::tr("Avant / après — campagnes %1 et %2")
                       .arg(comparison_.before.id)
                       .arg(comparison_.after.id));
    // Given the member, not the parameter, which has been moved from and ends with the
    // constructor.
    chart_ = new BeforeAfterView(comparison_, this);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("LabelStatus"));
    status_->setWordWrap(true);
    status_->setMinimumWidth(120);
    auto* save = new QPushButton(CampaignText::tr("Enregistrer le PDF…"), this);
    save->setObjectName(QStringLiteral("ButtonEnregistrerPdf"));
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &BeforeAfterWindow::savePdf);
    auto* close = new QPushButton(CampaignText::tr("Fermer"), this);
    close->setObjectName(QStringLiteral("ButtonFermer"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window, as its button does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);

    // Under the chart, what its sentence rests on and what the order given may hide.
    auto* notes = new QLabel(this);
    notes->setObjectName(QStringLiteral("LabelNotesComparaison"));
    notes->setWordWrap(true);
    QStringList lines;
    // The label reads rich text, so each text is escaped before it is placed between tags; a "<"
    // in it would otherwise be taken as markup.
    if (const QString warning = comparison_.orderWarning(); !warning.isEmpty())
        lines << QStringLiteral("<span style=\"color:#b42318\">%1</span>")
                     .arg(warning.toHtmlEscaped());
    if (const QString note = comparison_.calibrationNote(); !note.isEmpty())
        lines << note.toHtmlEscaped();
    notes->setTextFormat(Qt::RichText);
    notes->setText(lines.join(QStringLiteral("<br>")));
    notes->setVisible(!lines.isEmpty());
    // Zoomed as the campaign view's chart is, and said alike.
    QHBoxLayout* tools = zoomTools(chart_);
    auto* actions = new QHBoxLayout;
    actions->addWidget(status_, 1);
    actions->addWidget(save);
    actions->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 8);
    layout->addLayout(tools);
    layout->addWidget(chart_, 1);
    layout->addWidget(notes);
    layout->addLayout(actions);
    resize(fittedSize(QSize(960, 600), this));
}

void BeforeAfterWindow::savePdf() {
    const QString name = CampaignText::tr("Avant-après campagnes %1 et %2.pdf")
                             .arg(comparison_.before.id)
                             .arg(comparison_.after.id);
    const QString proposed = QDir(documentsFolder()).filePath(name);
    QString path =
        dialogs_->saveFileName(this, proposed, CampaignText::tr("Comparaison PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // A name typed without an extension gets one: "essai" becomes "essai.pdf", while "essai.pdf"
    // stays as it is.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    // On failure the status line keeps what it said before, so it still names the last file that
    // was written.
    if (const Outcome written = writeComparison(path, comparison_); !written) {
        dialogs_->error(this, notWrittenText(path, written.reason()));
        return;
    }
    status_->setText(
        CampaignText::tr("Comparaison enregistrée : %1").arg(QDir::toNativeSeparators(path)));
}

// The window works on its own copy of comparison, so the caller's may go at once. The pointer
// returned is valid until the user closes the window, which deletes it.
BeforeAfterWindow* openBeforeAfterWindow(const Comparison& comparison, QWidget* parent,
                                         CampaignDialogs* dialogs) {
    auto* window = new BeforeAfterWindow(comparison, dialogs, parent);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

} // namespace nivalis
