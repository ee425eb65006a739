/*
 * Shows the comparison of two campaigns as a chart in a window of its own and saves it as a PDF on
 * request. The window holds one comparison for its whole life: the title, the notes under the
 * chart, the proposed file name and the PDF are made from it, so they agree with each other. The
 * view only paints. The window asks for the path and tells of a failed save through its dialogs,
 * and shows a successful one in its status label.
 */
#include "campaign/beforeafterwindow.h"

#include "app/recentfolders.h"
#include "app/wholefile.h"
#include "campaign/campaigndialogs.h"
#include "campaign/campaigntext.h"
#include "campaign/comparereport.h"
#include "campaign/screenfit.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace nivalis {

namespace {

// Built at the first call and kept until the program ends, so a window given no dialogs can hold a
// plain pointer to it.
CampaignDialogs& realDialogs() {
    static WidgetCampaignDialogs dialogs;
    return dialogs;
}

} // namespace

BeforeAfterView::BeforeAfterView(const Comparison& comparison, QWidget* parent)
    : QWidget(parent), comparison_(comparison) {
    setObjectName(QStringLiteral("ChartAvantApres"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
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
    // An empty warning or note is taken out so that it leaves no blank line in the description.
    said.removeAll(QString());
    setAccessibleDescription(said.join(u'\n'));
}

void BeforeAfterView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The layout is replaced at each painting, so it matches what was last drawn.
    layout_ = BeforeAfterChart::paint(painter, QRectF(rect()).adjusted(4, 4, -4, -4), comparison_);
}

// The dialogs are kept as a bare pointer and used at each save, so those a caller passes must
// outlive the window. The argument has been moved from once the members are set: the body must
// read comparison_, not comparison.
BeforeAfterWindow::BeforeAfterWindow(Comparison comparison, CampaignDialogs* dialogs,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window), comparison_(std::move(comparison)),
      dialogs_(dialogs ? dialogs : &realDialogs()) {
    setObjectName(QStringLiteral("BeforeAfterWindow"));
    setWindowTitle(CampaignText::tr("Avant / après — campagnes %1 et %2")
                       .arg(comparison_.before.id)
                       .arg(comparison_.after.id));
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
    if (const QString warning = comparison_.orderWarning(); !warning.isEmpty())
        lines << QStringLiteral("<span style=\"color:#b42318\">%1</span>")
                     .arg(warning.toHtmlEscaped());
    if (const QString note = comparison_.calibrationNote(); !note.isEmpty())
        lines << note.toHtmlEscaped();
    // Set rather than left to detection: a calibration note alone holds HTML escapes but no tag,
    // and an escaped ampersand could then be shown as its escape.
    notes->setTextFormat(Qt::RichText);
    notes->setText(lines.join(QStringLiteral("<br>")));
    notes->setVisible(!lines.isEmpty());
    auto* actions = new QHBoxLayout;
    actions->addWidget(status_, 1);
    actions->addWidget(save);
    actions->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 8);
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
    // An empty path means that the user cancelled: nothing is written and the status stays as it
    // was.
    if (path.isEmpty())
        return;
    // "essai" becomes "essai.pdf", while a name with any suffix, such as "essai.v2", is kept as
    // typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    if (const Outcome written = writeComparison(path, comparison_); !written) {
        dialogs_->error(this, notWrittenText(path, written.reason()));
        return;
    }
    status_->setText(
        CampaignText::tr("Comparaison enregistrée : %1").arg(QDir::toNativeSeparators(path)));
}

BeforeAfterWindow* openBeforeAfterWindow(const Comparison& comparison, QWidget* parent,
                                         CampaignDialogs* dialogs) {
    auto* window = new BeforeAfterWindow(comparison, dialogs, parent);
    // The window deletes itself when closed, so the pointer returned is good only until then.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}

} // namespace nivalis
