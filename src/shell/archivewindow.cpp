/*
 * Lists the archived campaigns that match the filters and lets the user edit, open, export,
 * compare, report on or delete them. refresh() asks the archive and fills campaigns_ and the table
 * in the same order, so a row number is also an index into campaigns_. A change of selection runs
 * showSelected(), which fills the details and enables the buttons. The actions start from the
 * selection, make sure through reachable() that the archive is open, then work on it. Results go
 * to the status line, and most failures to a dialog.
 */
#include "archivewindow.h"

#include "archive/archiving.h"
#include "archive/sitesurvey.h"
#include "campaign/export.h"
#include "campaign/beforeafterwindow.h"
#include "campaign/campaign.h"
#include "campaign/campaignfiles.h"
#include "campaign/campaignwindow.h"
#include "campaign/screenfit.h"
#include "dialogs.h"
#include "operations/operations.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nivalis {

namespace {

// The details' one-line fields, in the order of the form; the notes have a box of their own.
const QList<QString CampaignDetails::*> LineDetails{
    &CampaignDetails::site, &CampaignDetails::address, &CampaignDetails::room,
    &CampaignDetails::client, &CampaignDetails::technician, &CampaignDetails::occupancy};

// The date typed in a filter, in either form the tool takes; nothing when the field is empty,
// an invalid date when it holds no date at all.
std::optional<QDate> dateOf(const QLineEdit* field) {
    // Three answers that refresh() tells apart: no value for a blank field, a valid date, or an
    // invalid one. "31/02/2024" fits the first format but is no real day, fails the second too,
    // and comes back invalid.
    const QString text = field->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    for (const QString& format : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        if (const QDate date = QDate::fromString(text, format); date.isValid())
            return date;
    }
    return QDate();
}

// An invalid time leaves its cell blank.
QString shown(const QDateTime& time) {
    return time.isValid() ? time.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

// In the unit shown, to the whole Bq/m3 or the tenth of a pCi/L, as a list is read at a glance.
QString meanText(const ArchivedCampaign& campaign) {
    // Without a mean the cell stays empty; without an uncertainty the mean stands alone, with no
    // "±".
    if (!campaign.mean)
        return {};
    QString text = formatLevelNumber(*campaign.mean, displayUnit());
    if (campaign.uncertainty)
        text +=
            QStringLiteral(" ± %1").arg(formatLevelNumber(*campaign.uncertainty, displayUnit()));
    return text;
}

// The column of the means, after the four of the instrument, the site, the beginning and the end.
constexpr int MeanColumn = 5;

// Shared by the constructor and the change of unit, so that the heading and the means below it
// name the same unit.
QString meanHeading() {
    return ArchiveWindow::tr("Moyenne ± U (%1)").arg(unitLabel(displayUnit()));
}

// The cells follow the order of the headings set in the constructor, and the mean must stay at
// index MeanColumn, where the change of unit rewrites it. An incomplete campaign shows its counts,
// "non (80/100)" for 80 received of 100 announced; an inconsistent one also gives the line from
// which it is doubtful.
QStringList rowOf(const ArchivedCampaign& c) {
    return {c.instrumentNumber,
            c.details.site,
            shown(c.firstPeriod),
            shown(c.lastPeriod),
            QString::number(c.periods),
            meanText(c),
            c.complete ? ArchiveWindow::tr("oui")
            : c.outcome == DownloadOutcome::Inconsistent
                ? ArchiveWindow::tr("non, incohérente à partir de la ligne %1 (%2/%3)")
                      .arg(c.doubtfulLine)
                      .arg(c.received)
                      .arg(c.announced)
                : ArchiveWindow::tr("non (%1/%2)").arg(c.received).arg(c.announced),
            c.maintenanceOverdue()
                ? ArchiveWindow::tr("plus de 12 mois avant (%1)").arg(c.maintenanceDate)
                : c.maintenanceDate};
}

} // namespace

ArchiveWindow::ArchiveWindow(const ArchiveSettings& settings, const Regional& regional,
                             Dialogs& dialogs, const CampaignWindowOptions& campaignOptions,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings), regional_(regional), dialogs_(dialogs),
      campaignOptions_(campaignOptions) {
    setObjectName(QStringLiteral("ArchiveWindow"));
    setWindowTitle(ArchiveWindow::tr("Archive des campagnes"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildFilters());
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("ArchiveTable"));
    // Eight columns, as many as the headings below and the cells rowOf() returns.
    table_->setColumnCount(8);
    table_->setHorizontalHeaderLabels(
        {ArchiveWindow::tr("Instrument"), ArchiveWindow::tr("Site"), ArchiveWindow::tr("Début"),
         ArchiveWindow::tr("Fin"), ArchiveWindow::tr("Périodes"), meanHeading(),
         ArchiveWindow::tr("Complète"), ArchiveWindow::tr("Maintenance")});
    // A new choice of unit shows the means in it at once.
    connect(&displayUnitNotice(), &DisplayUnitNotice::changed, this, [this] {
        table_->horizontalHeaderItem(MeanColumn)->setText(meanHeading());
        // Only the texts are replaced, from the campaigns already in memory: the archive is not
        // asked again, and the selection and any details being typed stay as they are.
        for (int row = 0; row < table_->rowCount() && row < campaigns_.size(); ++row)
            table_->item(row, MeanColumn)->setText(meanText(campaigns_.at(row)));
        table_->resizeColumnToContents(MeanColumn);
    });
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several at once for their reports and workbooks; the other actions take the first.
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The cells are for reading; details are changed in the form below the table and written by
    // saveDetails().
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    // Every column as wide as its contents, the list scrolled sideways on a narrow screen.
    table_->setWordWrap(false);
    connect(table_, &QTableWidget::itemSelectionChanged, this, &ArchiveWindow::showSelected);
    // The row and column of the signal are dropped: openSelected() works from the selection, which
    // the click has already set.
    connect(table_, &QTableWidget::cellDoubleClicked, this, &ArchiveWindow::openSelected);
    // The stretch of 1 gives the spare height of the window to the list.
    layout->addWidget(table_, 1);
    layout->addWidget(buildDetails());
    layout->addWidget(buildButtons());
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("ArchiveStatus"));
    status_->setWordWrap(true);
    layout->addWidget(status_);
    // Escape closes the window, as its button does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    resize(fittedSize(QSize(860, 620), this));
    // Comes last because it reads the filters, resets the details and buttons through
    // showSelected(), and writes to status_: all of these must exist by now.
    refresh();
}

ArchiveWindow::~ArchiveWindow() = default;

// Builds the filters and keeps their fields in members for refresh() to read. Typing alone
// searches nothing: Return in a field or the button starts the search.
QWidget* ArchiveWindow::buildFilters() {
    // Two rows of three filters: the search stays in sight on a narrow screen.
    auto* box = new QWidget(this);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    // Counts the fields placed so far and gives each its cells, a caption and an edit side by
    // side. The fifth field, with placed at 4, goes to row 1, its caption in column 2 and its edit
    // in column 3.
    int placed = 0;
    auto field = [&](const QString& label, const QString& name, int width) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(name);
        edit->setMaximumWidth(width);
        connect(edit, &QLineEdit::returnPressed, this, &ArchiveWindow::refresh);
        auto* caption = new QLabel(label, box);
        // The buddy ties the caption to its field, for a keyboard shortcut in the caption and for
        // assistive tools.
        caption->setBuddy(edit);
        grid->addWidget(caption, placed / 3, 2 * (placed % 3));
        grid->addWidget(edit, placed / 3, 2 * (placed % 3) + 1);
        ++placed;
        return edit;
    };
    // The order of these calls decides the places: the first three fill the top row, the next
    // three the second.
    instrument_ = field(ArchiveWindow::tr("Instrument"), "FilterInstrument", 110);
    site_ = field(ArchiveWindow::tr("Site"), "FilterSite", 200);
    client_ = field(ArchiveWindow::tr("Client"), "FilterClient", 200);
    technician_ = field(ArchiveWindow::tr("Technicien"), "FilterTechnician", 110);
    from_ = field(ArchiveWindow::tr("Du"), "FilterFrom", 200);
    to_ = field(ArchiveWindow::tr("Au"), "FilterTo", 200);
    for (QLineEdit* date : {from_, to_})
        date->setPlaceholderText(ArchiveWindow::tr("jj/mm/aaaa"));
    auto* search = new QPushButton(ArchiveWindow::tr("Rechercher"), box);
    search->setObjectName(QStringLiteral("ButtonRechercher"));
    connect(search, &QPushButton::clicked, this, &ArchiveWindow::refresh);
    // The fields take columns 0 to 5, so the button stands just after the last of them. The empty
    // column 7 takes the spare width and keeps the filters together on one side.
    grid->addWidget(search, 1, 6);
    grid->setColumnStretch(7, 1);
    return box;
}

// Builds the form for the details of the selected campaign. labels, names and LineDetails are
// matched by index alone, here and in showSelected() and saveDetails(), so a field added or moved
// must change in all three lists at the same place.
QWidget* ArchiveWindow::buildDetails() {
    auto* box = new QWidget(this);
    // Two fields a row, so that the window keeps to a small screen's height.
    auto* form = new QGridLayout(box);
    form->setContentsMargins(0, 0, 0, 0);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    const QStringList labels{ArchiveWindow::tr("Site"), ArchiveWindow::tr("Adresse"),
                             ArchiveWindow::tr("Pièce ou étage"), ArchiveWindow::tr("Client"),
                             ArchiveWindow::tr("Technicien"),
                             ArchiveWindow::tr("Heures d'occupation")};
    const QStringList names{"DetailSite",   "DetailAddress",    "DetailRoom",
                            "DetailClient", "DetailTechnician", "DetailOccupancy"};
    for (int i = 0; i < labels.size(); ++i) {
        auto* edit = new QLineEdit(box);
        edit->setObjectName(names.at(i));
        auto* label = new QLabel(labels.at(i), box);
        label->setBuddy(edit);
        form->addWidget(label, i / 2, 2 * (i % 2));
        form->addWidget(edit, i / 2, 2 * (i % 2) + 1);
        // The position in this list is what links an edit to its member in LineDetails.
        detailFields_ << edit;
    }
    notes_ = new QPlainTextEdit(box);
    notes_->setObjectName(QStringLiteral("DetailNotes"));
    notes_->setMaximumHeight(60);
    // Rounds up so that an odd number of fields still leaves the notes a row of their own: six
    // fields fill rows 0 to 2 and the notes take row 3.
    const int notesRow = int((labels.size() + 1) / 2);
    form->addWidget(new QLabel(ArchiveWindow::tr("Notes"), box), notesRow, 0, Qt::AlignTop);
    // Spans the three columns to the right of the caption, as wide as the two fields above.
    form->addWidget(notes_, notesRow, 1, 1, 3);
    return box;
}

// Builds two rows of buttons. Those made by the helper below go into selectionButtons_ and work
// only while a campaign is selected; "Fermer" stays usable throughout, and the comparison follows
// a rule of its own.
QWidget* ArchiveWindow::buildButtons() {
    auto* box = new QWidget(this);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    // Captures row by reference: once row points to the second layout, the same helper adds its
    // buttons there.
    auto button = [&](const QString& text, const QString& name, void (ArchiveWindow::*slot)()) {
        auto* b = new QPushButton(text, box);
        b->setObjectName(name);
        connect(b, &QPushButton::clicked, this, slot);
        row->addWidget(b);
        selectionButtons_ << b;
    };
    button(ArchiveWindow::tr("Ouvrir"), "ButtonOuvrirCampagne", &ArchiveWindow::openSelected);
    button(ArchiveWindow::tr("Exporter"), "ButtonExporter", &ArchiveWindow::exportSelected);
    button(ArchiveWindow::tr("Enregistrer les renseignements"), "ButtonRenseignements",
           &ArchiveWindow::saveDetails);
    button(ArchiveWindow::tr("Supprimer"), "ButtonSupprimer", &ArchiveWindow::deleteSelected);
    row->addStretch();
    auto* close = new QPushButton(ArchiveWindow::tr("Fermer"), box);
    close->setObjectName(QStringLiteral("ButtonFermer"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    row->addWidget(close);
    // What is done with several campaigns at once, on a row of its own: the first stays within
    // a small screen.
    row = new QHBoxLayout;
    rows->addLayout(row);
    button(ArchiveWindow::tr("Rapports et classeurs…"), "ButtonRapportsClasseurs",
           &ArchiveWindow::writeSelectedFiles);
    button(ArchiveWindow::tr("Rapport de site…"), "ButtonRapportSite",
           &ArchiveWindow::writeSiteSurvey);
    // Made apart from the helper, as it needs exactly two campaigns and showSelected() enables it
    // separately.
    beforeAfter_ = new QPushButton(ArchiveWindow::tr("Avant / après"), box);
    beforeAfter_->setObjectName(QStringLiteral("ButtonAvantApres"));
    connect(beforeAfter_, &QPushButton::clicked, this, &ArchiveWindow::compareSelected);
    row->addWidget(beforeAfter_);
    row->addStretch();
    return box;
}

// Opens the archive on first need and keeps it for later calls. archive_ is set only after a
// successful opening, so when it is not null it has been opened. A failure leaves it null and its
// reason in the status line, and the next call tries again.
bool ArchiveWindow::reachable() {
    if (archive_)
        return true;
    auto archive = std::make_unique<Archive>(settings_, regional_);
    if (!archive->open()) {
        status_->setText(archive->error());
        return false;
    }
    archive_ = std::move(archive);
    return true;
}

// Runs the search and refills the list; false means that nothing is listed and the status line
// says why. The old list is cleared first, so a failure never leaves rows that do not answer the
// filters. The selection is lost, and a caller that wants it back must restore it.
bool ArchiveWindow::refresh() {
    campaigns_.clear();
    table_->setRowCount(0);
    // With campaigns_ empty nothing counts as selected, so this blanks the details and disables
    // the actions before any of the early returns below.
    showSelected();
    // A date that is none would let every campaign through: it is said, and nothing listed.
    for (QLineEdit* field : {from_, to_}) {
        if (const std::optional<QDate> date = dateOf(field); date && !date->isValid()) {
            status_->setText(
                ArchiveWindow::tr("Date impossible dans « %1 » : %2 (jj/mm/aaaa)")
                    .arg(field == from_ ? ArchiveWindow::tr("Du") : ArchiveWindow::tr("Au"),
                         field->text().trimmed()));
            // Puts the user back on the faulty date with its text selected, ready to be typed
            // over.
            field->setFocus();
            field->selectAll();
            return false;
        }
    }
    if (!reachable())
        return false;
    // The dates left at this point are valid or blank; a blank one becomes an invalid QDate, which
    // sets no limit.
    const ArchiveFilter filter{instrument_->text().trimmed(),   site_->text().trimmed(),
                               client_->text().trimmed(),       technician_->text().trimmed(),
                               dateOf(from_).value_or(QDate()), dateOf(to_).value_or(QDate())};
    const std::optional<QList<ArchivedCampaign>> campaigns = archive_->list(filter);
    if (!campaigns) {
        status_->setText(archive_->error());
        // A connection that failed is not kept: with archive_ null, reachable() builds a new one.
        archive_.reset(); // the next attempt connects again
        return false;
    }
    // Rows and campaigns_ are filled in the same order. Sorting the table on its own would make
    // the lookups by row number find the wrong campaign.
    campaigns_ = *campaigns;
    table_->setRowCount(int(campaigns_.size()));
    for (int row = 0; row < campaigns_.size(); ++row) {
        const QStringList cells = rowOf(campaigns_.at(row));
        for (int column = 0; column < cells.size(); ++column)
            table_->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    // Every heading and value in sight, in either language.
    table_->resizeColumnsToContents();
    status_->setText(ArchiveWindow::tr("%n campagne(s)", nullptr, int(campaigns_.size())));
    return true;
}

void ArchiveWindow::selectRow(int row) {
    table_->selectRow(row);
}

// With several rows selected this is the first item as the table reports it. The test against
// campaigns_ covers the moment in refresh() when the list is already cleared and the table still
// has its rows.
std::optional<ArchivedCampaign> ArchiveWindow::selected() const {
    const QList<QTableWidgetItem*> items = table_->selectedItems();
    if (items.isEmpty() || items.first()->row() >= campaigns_.size())
        return std::nullopt;
    return campaigns_.at(items.first()->row());
}

// Brings the details and buttons in line with the selection. Without a campaign the fields are
// emptied and disabled. The texts are overwritten each time, so details typed but not saved are
// gone once another row is selected.
void ArchiveWindow::showSelected() {
    const std::optional<ArchivedCampaign> campaign = selected();
    const CampaignDetails details = campaign ? campaign->details : CampaignDetails{};
    for (int i = 0; i < detailFields_.size(); ++i) {
        detailFields_.at(i)->setText(details.*LineDetails.at(i));
        detailFields_.at(i)->setEnabled(campaign.has_value());
    }
    notes_->setPlainText(details.notes);
    notes_->setEnabled(campaign.has_value());
    for (QPushButton* button : selectionButtons_)
        button->setEnabled(campaign.has_value());
    // Counts rows rather than cells, as one selected row holds several selected items. The tooltip
    // changes with the state, so that a disabled button tells what it is waiting for.
    const bool two = table_->selectionModel()->selectedRows().size() == 2;
    beforeAfter_->setEnabled(two);
    beforeAfter_->setToolTip(
        two ? ArchiveWindow::tr("Compare les deux campagnes choisies : la plus ancienne avant, "
                                "l'autre après.")
            : ArchiveWindow::tr("Choisissez exactement deux campagnes (Ctrl + clic) : avant et "
                                "après."));
}

// Gives the selected campaign through its argument and its full download as the result. When a
// download is returned, campaign is set, and callers read it without a test of their own. An
// archive that cannot be opened is told in the status line, a download that cannot be read in a
// dialog.
std::optional<ArchivedDownload>
ArchiveWindow::selectedDownload(std::optional<ArchivedCampaign>& campaign) {
    campaign = selected();
    if (!campaign || !reachable())
        return std::nullopt;
    std::optional<ArchivedDownload> download = archive_->download(campaign->id);
    if (!download)
        dialogs_.error(this, archive_->error());
    return download;
}

// Opens the selected campaign in a window of its own, with its details laid over the general
// options.
void ArchiveWindow::openSelected() {
    std::optional<ArchivedCampaign> campaign;
    const std::optional<ArchivedDownload> download = selectedDownload(campaign);
    if (!download)
        return;
    // The report of an archived campaign names who measured where, from its details.
    CampaignWindowOptions options = campaignOptions_;
    // options is a copy: what is changed here holds for this one window and leaves
    // campaignOptions_ as it was.
    options.dialogs = &dialogs_;
    options.details = reportDetailsOf(options.details, campaign->details);
    options.occupancy = occupancyTextOf(campaign->details, campaignOptions_.occupancy);
    // Lets the campaign's window save its edited details into the archive. The id is captured by
    // value because campaign is local to this method and the callback runs after it has returned.
    options.keepDetails = [this, id = campaign->id](const ReportDetails& edited) {
        // reachable() has just written its reason to the status line, from where it is passed on
        // as the failure.
        if (!reachable())
            return Outcome::failed(status_->text());
        // The outcome is kept before the list is refreshed, so the caller learns whether the
        // details were saved, whatever becomes of the search.
        Outcome kept = archive_->setDetails(id, archivedDetails(edited));
        refresh();
        return kept;
    };
    openCampaignWindow(campaignOfDownload(*download), this, options);
}

// Writes the archived header and lines back as a result file. The name proposed comes from the
// time of the download, turned into local time.
void ArchiveWindow::exportSelected() {
    std::optional<ArchivedCampaign> campaign;
    const std::optional<ArchivedDownload> download = selectedDownload(campaign);
    if (!download)
        return;
    const QString proposed =
        QDir::home().filePath(proposedResultFileName(campaign->downloadedAt.toLocalTime()));
    const QString path =
        dialogs_.saveFileName(this, proposed, ArchiveWindow::tr("Fichier Résultat (*.txt)"));
    // An empty path means the dialog was cancelled: nothing is written and nothing is said.
    if (path.isEmpty())
        return;
    if (const Outcome saved = saveResultFile(path, download->header, download->lines); !saved) {
        dialogs_.error(this, ArchiveWindow::tr("Impossible d'enregistrer le fichier %1 :\n%2")
                                 .arg(QDir::toNativeSeparators(path), saved.reason()));
        return;
    }
    status_->setText(
        ArchiveWindow::tr("Fichier résultat écrit : %1").arg(QDir::toNativeSeparators(path)));
}

// Saves the form for the selected campaign, after checking the occupancy schedule. On any failure
// it returns before refresh(), so what was typed stays in the fields to be corrected or tried
// again.
void ArchiveWindow::saveDetails() {
    const std::optional<ArchivedCampaign> campaign = selected();
    if (!campaign || !reachable())
        return;
    CampaignDetails details;
    for (int i = 0; i < detailFields_.size(); ++i)
        details.*LineDetails.at(i) = detailFields_.at(i)->text();
    details.notes = notes_->toPlainText();
    // Runs of spaces become one and the ends are trimmed. A field of spaces alone thus becomes
    // empty, skips the check below and is stored as no schedule.
    details.occupancy = details.occupancy.simplified();
    if (!details.occupancy.isEmpty()) {
        if (const ScheduleParse parsed = parseOccupancySchedule(details.occupancy);
            !parsed.schedule) {
            dialogs_.error(this, ArchiveWindow::tr("Horaire d'occupation impossible : %1")
                                     .arg(parsed.error));
            return;
        }
    }
    if (!archive_->setDetails(campaign->id, details)) {
        dialogs_.error(this, archive_->error());
        return;
    }
    // Taken before refresh(), which empties the table and loses the current row.
    const int row = table_->currentRow();
    refresh();
    selectRow(row);
}

// Deletes the selected campaign after a confirmation. Any answer but "Oui", closing the dialog
// included, leaves it in the archive.
void ArchiveWindow::deleteSelected() {
    const std::optional<ArchivedCampaign> campaign = selected();
    if (!campaign || !reachable())
        return;
    const QString question =
        ArchiveWindow::tr("Supprimer de l'archive la campagne de l'instrument %1 "
                          "commencée le %2 ?\r\nCette suppression est définitive.")
            .arg(campaign->instrumentNumber, campaign->campaignStart);
    // "Oui" deletes a campaign for good: Return keeps it.
    if (dialogs_.question(this, question, QuestionNo) != QuestionYes)
        return;
    if (!archive_->remove(campaign->id))
        dialogs_.error(this, archive_->error());
    // Runs after a failure as well, so that the list shows what the archive holds now.
    refresh();
}

// The rows chosen that hold a campaign listed, in the list's order.
QList<int> ArchiveWindow::selectedRows() const {
    QList<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        if (index.row() < campaigns_.size())
            rows << index.row();
    // The selection may come in the order of the clicks: row 5 chosen before row 2 still gives 2,
    // 5.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Opens the comparison of exactly two campaigns. The count is tested again here because
// selectedRows() leaves out rows that have no campaign.
void ArchiveWindow::compareSelected() {
    QList<ArchivedCampaign> chosen;
    for (const int row : selectedRows())
        chosen << campaigns_.at(row);
    if (chosen.size() != 2 || !reachable())
        return;
    // The earlier first period becomes "before", whatever the order in the list. With equal times
    // the stable sort keeps the list's order.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const ArchivedCampaign& a, const ArchivedCampaign& b) {
                         return a.firstPeriod < b.firstPeriod;
                     });
    // Both sides are computed with the reference level and skipHours held here, so that their
    // figures can be set against each other.
    Comparison comparison{{}, {}, campaignOptions_.referenceLevel, 0};
    // Each archived campaign is paired with the address of the side it fills, so one body serves
    // both.
    for (const auto& [archived, side] : {std::pair{&chosen.at(0), &comparison.before},
                                         std::pair{&chosen.at(1), &comparison.after}}) {
        const std::optional<ArchivedDownload> download = archive_->download(archived->id);
        // One download that cannot be read ends the whole comparison, and no window opens with a
        // single side.
        if (!download) {
            dialogs_.error(this, archive_->error());
            return;
        }
        Campaign campaign = campaignOfDownload(*download);
        // Must be worked out before the call below, which moves campaign away.
        const CalibrationUncertainty calibration =
            calibrationUncertaintyOf(campaign, std::nullopt, campaignOptions_.calibrationRegister,
                                     campaignOptions_.laboratoryCalibrationUncertainty);
        *side = comparedCampaign(archived->id, std::move(campaign),
                                 reportDetailsOf(campaignOptions_.details, archived->details),
                                 comparison.referenceLevel, comparison.skipHours, calibration);
    }
    openBeforeAfterWindow(comparison, this, &dialogs_);
}

// Writes the report and workbook of each selected campaign into one folder. A campaign that fails
// does not stop the others: its reason is noted with its id, and all the reasons are shown
// together at the end.
void ArchiveWindow::writeSelectedFiles() {
    const QList<int> rows = selectedRows();
    if (rows.isEmpty() || !reachable())
        return;
    const QString folder =
        dialogs_.folder(this, ArchiveWindow::tr("Dossier des rapports et des classeurs"));
    if (folder.isEmpty())
        return;
    QStringList failures;
    int written = 0;
    for (const int row : rows) {
        // A reference into campaigns_, so refresh() must not run inside this loop: it would
        // replace the list.
        const ArchivedCampaign& archived = campaigns_.at(row);
        const std::optional<ArchivedDownload> download = archive_->download(archived.id);
        if (!download) {
            failures
                << ArchiveWindow::tr("Campagne %1 : %2").arg(archived.id).arg(archive_->error());
            continue;
        }
        const Campaign campaign = campaignOfDownload(*download);
        ReportOptions options;
        options.referenceLevel = campaignOptions_.referenceLevel;
        options.calibration =
            calibrationUncertaintyOf(campaign, std::nullopt, campaignOptions_.calibrationRegister,
                                     campaignOptions_.laboratoryCalibrationUncertainty);
        options.details = reportDetailsOf(campaignOptions_.details, archived.details);
        // Only the schedule is taken from the parse. A text that cannot be read leaves the report
        // without a schedule, and the campaign is still written.
        options.occupancy =
            parseOccupancySchedule(occupancyTextOf(archived.details, campaignOptions_.occupancy))
                .schedule;
        if (const Outcome done = writeCampaignFiles(folder, archived.id, campaign, options); !done)
            failures << ArchiveWindow::tr("Campagne %1 : %2").arg(archived.id).arg(done.reason());
        else
            ++written;
    }
    // Gives the successes against the number chosen: with 5 campaigns and one failure, 4 out of 5.
    // The dialog with the reasons comes after it.
    status_->setText(ArchiveWindow::tr("Campagnes écrites : %1 sur %2, dans %3")
                         .arg(written)
                         .arg(rows.size())
                         .arg(QDir::toNativeSeparators(folder)));
    if (!failures.isEmpty())
        dialogs_.error(this, failures.join(u'\n'));
}

// Several campaigns selected are the building; one alone stands for its site, whose every
// campaign the archive holds goes in, as a technician who picks one room of a building expects.
void ArchiveWindow::writeSiteSurvey() {
    // Goes through four steps: choose the campaigns, compute the survey, write the PDF, then offer
    // the workbook. A failure in the first three ends it.
    const QList<int> rows = selectedRows();
    if (rows.isEmpty() || !reachable())
        return;
    QList<ArchivedCampaign> campaigns;
    if (rows.size() > 1) {
        // Several rows are taken as chosen, without comparing their sites.
        for (const int row : rows)
            campaigns << campaigns_.at(row);
    } else {
        // A single campaign must name its site, or there is nothing to look up. The spaces are
        // tidied first, so a site made of spaces counts as none.
        const QString site = campaigns_.at(rows.first()).details.site.simplified();
        if (site.isEmpty()) {
            dialogs_.error(this, ArchiveWindow::tr("Cette campagne n'a pas de site : "
                                                   "sélectionnez les campagnes du bâtiment."));
            return;
        }
        // The search takes the site alone: the filters typed in the window do not narrow it, and
        // campaigns not listed can come in.
        const std::optional<QList<ArchivedCampaign>> found = campaignsOfSite(*archive_, site);
        if (!found) {
            dialogs_.error(this, archive_->error());
            return;
        }
        campaigns = *found;
    }
    SurveySettings settings;
    settings.referenceLevel = campaignOptions_.referenceLevel;
    settings.laboratoryOccupancy = campaignOptions_.occupancy;
    settings.laboratoryCalibrationUncertainty = campaignOptions_.laboratoryCalibrationUncertainty;
    // Computed before a file name is asked, so that an archive error shows up before the user has
    // chosen where to save.
    std::optional<SiteSurvey> surveyed = surveyOfCampaigns(*archive_, campaigns, settings);
    if (!surveyed) {
        dialogs_.error(this, archive_->error());
        return;
    }
    const QString pdf = dialogs_.saveFileName(
        this, QDir::home().filePath(ArchiveWindow::tr("rapport-de-site.pdf")),
        ArchiveWindow::tr("Rapport PDF (*.pdf)"));
    if (pdf.isEmpty())
        return;
    // The survey supplies the details of the site; the laboratory's name, address and logo and the
    // approver are then replaced by those of the current options.
    ReportDetails details = surveyed->details;
    details.laboratoryName = campaignOptions_.details.laboratoryName;
    details.laboratoryAddress = campaignOptions_.details.laboratoryAddress;
    details.laboratoryLogo = campaignOptions_.details.laboratoryLogo;
    details.approver = campaignOptions_.details.approver;
    if (const Outcome written = writeSurveyReport(pdf, surveyed->survey, {details}); !written) {
        dialogs_.error(this, ArchiveWindow::tr("Impossible d'écrire %1 : %2")
                                 .arg(QDir::toNativeSeparators(pdf), written.reason()));
        return;
    }
    // Held back until the workbook is settled, so that the status line can tell of both files in
    // one sentence. A workbook that fails gets its dialog, and the PDF is still reported as
    // written.
    QString said = ArchiveWindow::tr("Rapport de site écrit dans %1 (%n pièce(s))", nullptr,
                                     int(surveyed->survey.rooms.size()))
                       .arg(QDir::toNativeSeparators(pdf));
    // The workbook beside it, unless the user declines it.
    const QString proposed = QFileInfo(pdf).path() + u'/' + QFileInfo(pdf).completeBaseName() +
                             QStringLiteral(".xlsx");
    // The proposed name loses only its last suffix: "tour.nord.pdf" gives "tour.nord.xlsx" in the
    // same folder.
    const QString workbook =
        dialogs_.saveFileName(this, proposed, ArchiveWindow::tr("Classeur (*.xlsx)"));
    if (!workbook.isEmpty()) {
        if (const Outcome written = writeSurveyWorkbook(workbook, surveyed->survey, details);
            !written)
            dialogs_.error(this, ArchiveWindow::tr("Impossible d'écrire %1 : %2")
                                     .arg(QDir::toNativeSeparators(workbook), written.reason()));
        else
            said += ArchiveWindow::tr(" ; classeur écrit dans %1")
                        .arg(QDir::toNativeSeparators(workbook));
    }
    status_->setText(said);
}

} // namespace nivalis
