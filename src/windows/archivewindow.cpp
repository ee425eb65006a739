/*
 * Shows the archived campaigns in a table, with the chosen one's details and history below, and
 * runs the actions on them. refresh() is the centre: it reads the filters, connects through
 * reachable(), lists the campaigns and fills the table and the two side panels. campaigns_ and the
 * table's rows share one index, on which selection, details and actions rest, so the two are
 * changed together. Slots follow one order: take the selection, make sure of the archive, act,
 * then refresh where the archive has changed. archive_ is opened when first needed and dropped
 * when a listing fails, so it is used only after reachable() or a test for null.
 */
#include "archivewindow.h"

#include "archive/archiving.h"
#include "archive/detailsinput.h"
#include "archive/qualitycontrol.h"
#include "archivefilters.h"
#include "archiveoutputs.h"
#include "dialogs.h"
#include "figures/campaign.h"
#include "instrumentregister.h"
#include "qualitychartpanel.h"
#include "windows/screenfit.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace nivalis {

namespace {

// An invalid time gives an empty cell. A valid one reads as "05/03/2024 14:30", in whatever zone
// the caller passes; nothing is converted here.
QString shown(const QDateTime& time) {
    return time.isValid() ? time.toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

// In the unit shown, to the whole Bq/m3 or the tenth of a pCi/L, as a list is read at a glance.
QString meanText(const ArchivedCampaign& campaign) {
    // A campaign without a mean has an empty cell, even if an uncertainty is there; a mean without
    // an uncertainty is shown alone.
    if (!campaign.mean)
        return {};
    QString text = formatLevelNumber(*campaign.mean, displayUnit());
    if (campaign.uncertainty)
        text +=
            QStringLiteral(" ± %1").arg(formatLevelNumber(*campaign.uncertainty, displayUnit()));
    return text;
}

// Made afresh at each call, because the unit in it changes while the window is open.
QString meanHeading() {
    return ArchiveWindow::tr("Moyenne ± U (%1)").arg(unitLabel(displayUnit()));
}

// An event of the campaign's history as the details show it: when (the reader's time), who,
// what changed from what to what, and why; the PC and the program are the tool's history's.
QString historyLine(const TrailEvent& e) {
    // Reads as account/role, or the account alone when the event has no role.
    const QString who = e.role.isEmpty() ? e.account : e.account + u'/' + e.role;
    // The values go in with one arg call, which replaces the places together: a "%1" inside a
    // value is left as text. Chained calls would read it as a place to fill.
    QString line = ArchiveWindow::tr("%1  %2  %3").arg(shown(e.at.toLocalTime()), who, e.kind);
    // One of the three being present is enough: a value entered for the first time has an empty
    // old side and is still shown.
    if (!e.field.isEmpty() || !e.oldValue.isEmpty() || !e.newValue.isEmpty())
        line += ArchiveWindow::tr("  %1 : « %2 » → « %3 »").arg(e.field, e.oldValue, e.newValue);
    if (!e.reason.isEmpty())
        line += ArchiveWindow::tr("  motif : %1").arg(e.reason);
    // One line each: a value with line breaks (notes, an address) is shown on it.
    return line.replace(u'\n', u' ').replace(u'\r', u' ');
}

// Gives the cells in the order of the headings set in the constructor, without the last one,
// calibration, which refresh() adds from the register. A column moved here must move there too,
// and the mean must stay at MeanColumn. An incomplete campaign says how much arrived: 118 lines
// received of 120 announced read "non (118/120)".
QStringList rowOf(const ArchivedCampaign& c) {
    return {QString::number(c.id),
            c.instrumentNumber,
            c.details.site,
            c.details.room,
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

// The order of building matters: refresh() at the end uses the filters, table, panels, form,
// buttons and status label, so each must exist by then. Qt::Window makes this a window of its own
// even with a parent.
ArchiveWindow::ArchiveWindow(const ArchiveSettings& settings, const Regional& regional,
                             Dialogs& dialogs, const CampaignWindowOptions& campaignOptions,
                             QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings), regional_(regional), dialogs_(dialogs),
      campaignOptions_(campaignOptions) {
    setObjectName(QStringLiteral("ArchiveWindow"));
    setWindowTitle(ArchiveWindow::tr("Archive des campagnes"));
    auto* layout = new QVBoxLayout(this);
    filters_ = new ArchiveFilters(this);
    connect(filters_, &ArchiveFilters::searched, this, &ArchiveWindow::refresh);
    layout->addWidget(filters_);
    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("ArchiveTable"));
    table_->setAccessibleName(ArchiveWindow::tr("Campagnes archivées"));
    table_->setColumnCount(Columns);
    // These headings, the cells of rowOf and the calibration cell added in refresh() must agree in
    // number and order.
    table_->setHorizontalHeaderLabels(
        {ArchiveWindow::tr("N°"), ArchiveWindow::tr("Instrument"), ArchiveWindow::tr("Site"),
         ArchiveWindow::tr("Pièce"), ArchiveWindow::tr("Début"), ArchiveWindow::tr("Fin"),
         ArchiveWindow::tr("Périodes"), meanHeading(), ArchiveWindow::tr("Complète"),
         ArchiveWindow::tr("Maintenance"), ArchiveWindow::tr("Étalonnage")});
    // A new choice of unit shows the means in it at once.
    connect(&displayUnitNotice(), &DisplayUnitNotice::changed, this, [this] {
        table_->horizontalHeaderItem(MeanColumn)->setText(meanHeading());
        // Both bounds are tested because rows and campaigns_ change one after the other in
        // refresh(). The cell exists for each row listed, as refresh() fills them all.
        for (int row = 0; row < table_->rowCount() && row < campaigns_.size(); ++row)
            table_->item(row, MeanColumn)->setText(meanText(campaigns_.at(row)));
        table_->resizeColumnToContents(MeanColumn);
    });
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several at once for their reports and workbooks; the other actions take the first.
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Cells cannot be edited in place, which leaves the double click free to open the campaign.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    // Every column as wide as its contents, the list scrolled sideways on a narrow screen.
    table_->setWordWrap(false);
    // Connected before the form and the buttons exist. That holds because the table is still empty
    // and no selection can change until refresh() fills it.
    connect(table_, &QTableWidget::itemSelectionChanged, this, &ArchiveWindow::showSelected);
    connect(table_, &QTableWidget::cellDoubleClicked, this, &ArchiveWindow::openSelected);
    // The campaigns, and beside them the instruments' control charts.
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("ArchiveTabs"));
    tabs_->addTab(table_, ArchiveWindow::tr("Campagnes"));
    charts_ = new QualityChartPanel(tabs_);
    tabs_->addTab(charts_, ArchiveWindow::tr("Cartes de contrôle"));
    register_ = new InstrumentRegisterPanel(tabs_);
    tabs_->addTab(register_, ArchiveWindow::tr("Étalonnages"));
    connect(register_, &InstrumentRegisterPanel::enterRequested, this,
            &ArchiveWindow::enterCalibration);
    // The tabs take the spare height; the form, the buttons and the status line keep their own.
    layout->addWidget(tabs_, 1);
    details_ = new CampaignDetailsForm(this);
    layout->addWidget(details_);
    layout->addWidget(buildButtons());
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("ArchiveStatus"));
    status_->setWordWrap(true);
    layout->addWidget(status_);
    // Made after the status label it writes on. It refers to campaignOptions_ rather than copying
    // it, so those options must last as long as it does.
    outputs_ = std::make_unique<ArchiveOutputs>(this, dialogs_, campaignOptions_, status_);
    // Escape closes the window, as its button does.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
    // Wide enough for every column of the list where the screen is.
    resize(fittedSize(QSize(1120, 620), this));
    // Lists at once, so the window opens filled, or with the reason on its status line.
    refresh();
}

// Defined here, where ArchiveOutputs and Archive are complete types, which unique_ptr needs in
// order to delete them.
ArchiveWindow::~ArchiveWindow() = default;

QWidget* ArchiveWindow::buildButtons() {
    auto* box = new QWidget(this);
    auto* rows = new QVBoxLayout(box);
    rows->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    // Takes row by reference: once row points to the second layout, further buttons land there.
    // Those made with it also join selectionButtons_, which showSelected enables when a campaign
    // is chosen.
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
    // Made without the helper, since closing needs no campaign and must stay possible with none
    // chosen.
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
    button(ArchiveWindow::tr("Voir le site"), "ButtonVoirSite", &ArchiveWindow::showSiteSurvey);
    // This button and the quality check are kept apart from selectionButtons_ because they need
    // exactly two campaigns, not just one; showSelected sets them by that count.
    beforeAfter_ = new QPushButton(ArchiveWindow::tr("Avant / après"), box);
    beforeAfter_->setObjectName(QStringLiteral("ButtonAvantApres"));
    connect(beforeAfter_, &QPushButton::clicked, this, &ArchiveWindow::compareSelected);
    row->addWidget(beforeAfter_);
    qualityCheck_ = new QPushButton(ArchiveWindow::tr("Contrôle qualité"), box);
    qualityCheck_->setObjectName(QStringLiteral("ButtonControleQualite"));
    connect(qualityCheck_, &QPushButton::clicked, this, &ArchiveWindow::checkSelected);
    row->addWidget(qualityCheck_);
    row->addStretch();
    return box;
}

// Opens the archive on first use and keeps it for the following calls. True means that archive_ is
// set, not that the connection was tried again. A failure is told on the status line, without a
// dialog.
bool ArchiveWindow::reachable() {
    if (archive_)
        return true;
    auto archive = std::make_unique<Archive>(settings_, regional_);
    archive->setLaboratoryCalibrationUncertainty(campaignOptions_.laboratoryCalibrationUncertainty);
    if (!archive->open()) {
        status_->setText(archive->error());
        return false;
    }
    // Moved in after open() has succeeded, so a failed attempt leaves archive_ null and the next
    // call tries again.
    archive_ = std::move(archive);
    return true;
}

// Returns false, with an empty list and the reason on the status line, when a date is wrong or the
// archive cannot be opened or listed. The caller's selection is lost either way; those who want it
// back note the row first.
bool ArchiveWindow::refresh() {
    // Emptied before the table: dropping the rows may signal a change of selection, and selected()
    // must then find no campaign.
    campaigns_.clear();
    table_->setRowCount(0);
    // Called outright as well, since an empty table or one without a selection sends no signal, as
    // on the first call from the constructor.
    showSelected();
    const std::optional<ArchiveFilter> filter = filters_->filter();
    if (!filter) {
        status_->setText(filters_->problem());
        return false;
    }
    if (!reachable())
        return false;
    const std::optional<QList<ArchivedCampaign>> campaigns = archive_->list(*filter);
    if (!campaigns) {
        // The error is read before reset() destroys the object that holds it.
        status_->setText(archive_->error());
        archive_.reset(); // the next attempt connects again
        return false;
    }
    campaigns_ = *campaigns;
    // The instrument's calibration as it stands today, where it is past due or due soon; a
    // register that cannot be read leaves the column empty, not the list.
    QHash<QString, InstrumentCalibration> latest;
    const QDate today = QDate::currentDate();
    // If the register cannot be read, its panel is left as it was and latest stays empty, so the
    // rows below carry no calibration text.
    if (const auto entered = archive_->calibrations()) {
        for (const InstrumentCalibration& c : latestCalibrations(*entered))
            latest.insert(c.instrument, c);
        register_->setCalibrations(*entered, today, regional_.decimalSeparator);
    }
    // Read apart from the calibrations, so that a failure in one does not hold back the other or
    // the list.
    if (const auto checks = archive_->qualityChecks())
        charts_->setChecks(*checks, regional_.decimalSeparator);
    table_->setRowCount(int(campaigns_.size()));
    for (int row = 0; row < campaigns_.size(); ++row) {
        QStringList cells = rowOf(campaigns_.at(row));
        // The campaign's number is trimmed to match the register's key; a stray space would
        // otherwise make a late calibration look absent.
        const auto due = latest.constFind(campaigns_.at(row).instrumentNumber.trimmed());
        // An instrument absent from the register counts as in time. due is therefore read below
        // only for the two other states, where it points to an entry.
        const CalibrationDue state =
            due == latest.constEnd() ? CalibrationDue::InTime : calibrationDue(*due, today);
        // Fills up to CalibrationColumn, so that the text added next falls under its heading even
        // if rowOf gives fewer cells.
        while (cells.size() < CalibrationColumn)
            cells << QString();
        // A calibration due on 15 April 2025 reads "échu le 15/04/2025" once past and "à faire
        // avant le 15/04/2025" when near; otherwise the cell is empty.
        cells << (state == CalibrationDue::InTime ? QString()
                  : state == CalibrationDue::Past
                      ? ArchiveWindow::tr("échu le %1")
                            .arg(due->dueOn().toString(QStringLiteral("dd/MM/yyyy")))
                      : ArchiveWindow::tr("à faire avant le %1")
                            .arg(due->dueOn().toString(QStringLiteral("dd/MM/yyyy"))));
        // The table owns the items given to it and deletes them when its rows are removed, so
        // nothing is freed here.
        for (int column = 0; column < cells.size(); ++column)
            table_->setItem(row, column, new QTableWidgetItem(cells.at(column)));
    }
    // Every heading and value in sight, in either language.
    table_->resizeColumnsToContents();
    // Written last, over any earlier message: a slot with something of its own to say sets the
    // status after refresh().
    status_->setText(ArchiveWindow::tr("%n campagne(s)", nullptr, int(campaigns_.size())));
    return true;
}

void ArchiveWindow::selectRow(int row) {
    table_->selectRow(row);
}

// Nothing when no row is chosen, or when the row has no campaign behind it, as happens while
// refresh() empties the list. The campaign is a copy, which outlives a later refresh.
std::optional<ArchivedCampaign> ArchiveWindow::selected() const {
    const QList<QTableWidgetItem*> items = table_->selectedItems();
    if (items.isEmpty() || items.first()->row() >= campaigns_.size())
        return std::nullopt;
    return campaigns_.at(items.first()->row());
}

// Brings the form, history and buttons in line with the selection. It runs on each change of
// selection, from refresh(), and after a report is issued.
void ArchiveWindow::showSelected() {
    const std::optional<ArchivedCampaign> campaign = selected();
    details_->showDetails(campaign ? std::optional(campaign->details) : std::nullopt);
    // A trail that cannot be read leaves the history empty, not the details.
    QStringList events;
    // archive_ is tested and not opened here: choosing a row must not start a connection of its
    // own.
    if (campaign && archive_) {
        if (const std::optional<QList<TrailEvent>> history = archive_->history(campaign->id))
            for (const TrailEvent& e : *history)
                events << historyLine(e);
    }
    details_->showHistory(events);
    for (QPushButton* button : selectionButtons_)
        button->setEnabled(campaign.has_value());
    // Counts whole rows, where selectedItems() would count each cell: two campaigns make two here.
    const bool two = table_->selectionModel()->selectedRows().size() == 2;
    beforeAfter_->setEnabled(two);
    qualityCheck_->setEnabled(two);
    qualityCheck_->setToolTip(
        two ? ArchiveWindow::tr("Compare les deux instruments placés côte à côte et garde le "
                                "contrôle dans l'archive.")
            : ArchiveWindow::tr("Choisissez exactement deux campagnes (Ctrl + clic) de deux "
                                "instruments placés côte à côte."));
    beforeAfter_->setToolTip(
        two ? ArchiveWindow::tr("Compare les deux campagnes choisies : la plus ancienne avant, "
                                "l'autre après.")
            : ArchiveWindow::tr("Choisissez exactement deux campagnes (Ctrl + clic) : avant et "
                                "après."));
}

// When a download is returned, campaign is set too, so callers read it without a test. When none
// is, the user has been told already if a campaign was chosen: on the status line if the archive
// could not be opened, in a dialog if the download failed.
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

void ArchiveWindow::openSelected() {
    std::optional<ArchivedCampaign> campaign;
    const std::optional<ArchivedDownload> download = selectedDownload(campaign);
    if (!download)
        return;
    // The report of an archived campaign names who measured where, from its details, its
    // custody with them, which the listing leaves out.
    const std::optional<ArchivedCampaign> held = archive_->campaign(campaign->id);
    if (!held) {
        dialogs_.error(this, archive_->error());
        return;
    }
    // A copy, so what is added for this campaign does not reach the next one opened.
    CampaignWindowOptions options = campaignOptions_;
    options.dialogs = &dialogs_;
    // Comes before the lines that set the checks and the calibration, because it replaces
    // options.details as a whole, and before the two wrappers, which need the closures it makes.
    useArchivedCampaign(options, settings_, regional_, held->id, held->details);
    // A record of the checks that cannot be read leaves the report without them, not unmade.
    if (const auto checks = archive_->qualityChecks(campaign->id))
        options.details.qualityChecks =
            checkSentences(*checks, campaign->id, regional_.decimalSeparator);
    options.details.calibrationDue =
        calibrationDueOf(*archive_, campaign->instrumentNumber, QDate::currentDate());
    // The list shows the details as they are kept.
    options.keepDetails = [this, keep = options.keepDetails](const ReportDetails& edited) {
        const Outcome kept = keep(edited);
        const int row = table_->currentRow();
        refresh();
        selectRow(row);
        return kept;
    };
    // Wrapped in the same way, but the list need not be read again: showSelected reads the history
    // anew, where the issue of the report can appear.
    options.issueReport =
        [this, issue = options.issueReport](const QString& path, const ReportOptions& report,
                                            const ReportSigner* signer, QString& number) {
            const Outcome issued = issue(path, report, signer, number);
            showSelected();
            return issued;
        };
    openCampaignWindow(campaignOfDownload(*download), this, options);
}

// The campaign is read without a test because selectedDownload sets it whenever it returns a
// download.
void ArchiveWindow::exportSelected() {
    std::optional<ArchivedCampaign> campaign;
    if (const std::optional<ArchivedDownload> download = selectedDownload(campaign))
        outputs_->exportResultFile(*campaign, *download);
}

void ArchiveWindow::saveDetails() {
    const std::optional<ArchivedCampaign> campaign = selected();
    if (!campaign || !reachable())
        return;
    // Taken from the form before refresh() fills it again with what the archive holds.
    CampaignDetails details = details_->details();
    // The custody is not on the form: it stays as it is kept.
    if (const std::optional<ArchivedCampaign> held = archive_->campaign(campaign->id))
        details.custody = held->details.custody;
    else {
        dialogs_.error(this, archive_->error());
        return;
    }
    // Checked before anything is written: an impossible schedule leaves the archive as it was and
    // the form as typed, to be corrected.
    if (const std::optional<QString> wrong = tidyOccupancy(details)) {
        dialogs_.error(this, ArchiveWindow::tr("Horaire d'occupation impossible : %1").arg(*wrong));
        return;
    }
    if (!archive_->setDetails(campaign->id, details)) {
        dialogs_.error(this, archive_->error());
        return;
    }
    // Noted before refresh(), which removes the rows and the current cell with them.
    const int row = table_->currentRow();
    refresh();
    selectRow(row);
}

// Nothing is removed until four steps have passed in turn: the question answered yes, the dialog
// filled, the password matched and a reason given. Leaving at one of them changes nothing. The
// archive is reached first, so that nobody is asked all this when it cannot be opened.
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
    const std::optional<Dialogs::Deletion> asked = dialogs_.deletion(
        this, ArchiveWindow::tr("Mot de passe de maintenance et motif de la suppression de la "
                                "campagne %1 :")
                  .arg(campaign->id));
    if (!asked)
        return;
    if (!password_.matches(asked->password)) {
        dialogs_.error(this, ArchiveWindow::tr("Mot de passe incorrect : rien n'a été supprimé."));
        return;
    }
    // A reason made of spaces counts as none; the one passed on has its ends trimmed.
    if (asked->reason.trimmed().isEmpty()) {
        dialogs_.error(this, ArchiveWindow::tr("Indiquez le motif de la suppression : rien n'a "
                                               "été supprimé."));
        return;
    }
    // The error is read before refresh(), which may drop archive_. The list is read again after a
    // failure too, to show what the archive now holds.
    if (!archive_->remove(campaign->id, asked->reason.trimmed()))
        dialogs_.error(this, archive_->error());
    refresh();
}

// The rows chosen that hold a campaign listed, in the list's order.
QList<int> ArchiveWindow::selectedRows() const {
    QList<int> rows;
    // The selection model gives rows in no promised order, hence the sort: rows 4 and 1 come back
    // as 1 and 4.
    for (const QModelIndex& index : table_->selectionModel()->selectedRows())
        if (index.row() < campaigns_.size())
            rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Returns copies, which stay valid while an action waits in its dialogs and the list changes
// underneath.
QList<ArchivedCampaign> ArchiveWindow::selectedCampaigns() const {
    QList<ArchivedCampaign> chosen;
    for (const int row : selectedRows())
        chosen << campaigns_.at(row);
    return chosen;
}

void ArchiveWindow::compareSelected() {
    const QList<ArchivedCampaign> chosen = selectedCampaigns();
    // ArchiveOutputs::compare takes the first two without counting them, so the count is checked
    // here and does not rest on the button being disabled.
    if (chosen.size() == 2 && reachable())
        outputs_->compare(*archive_, chosen);
}

// Two instruments side by side: the check judged, kept, and said; a refusal said with its reason.
void ArchiveWindow::checkSelected() {
    const QList<ArchivedCampaign> chosen = selectedCampaigns();
    if (chosen.size() != 2 || !reachable())
        return;
    QString refusal;
    std::optional<QualityCheck> check = checkCampaigns(*archive_, chosen.at(0).id, chosen.at(1).id,
                                                       refusal, regional_.decimalSeparator);
    // Two causes share the empty result: a refusal comes with its text, while an empty text means
    // the archive failed and holds the error itself.
    if (!check) {
        dialogs_.error(this, refusal.isEmpty()
                                 ? archive_->error()
                                 : ArchiveWindow::tr("Comparaison refusée : %1.").arg(refusal));
        return;
    }
    // Kept before it is announced, so a check that could not be stored is never given as done; its
    // number is read after this call.
    if (const Outcome kept = archive_->keepQualityCheck(*check); !kept) {
        dialogs_.error(this, kept.reason());
        return;
    }
    const CheckJudgement& j = check->judgement;
    const auto number = [&](double v) {
        // QString::number writes a point whatever the locale, so the separator is put in
        // afterwards: 23.46 becomes "23,5" with a comma.
        return QString::number(v, 'f', 1).replace(u'.', regional_.decimalSeparator);
    };
    // The number fills the first place, then one call fills the other eight together. Without a
    // relative difference, a dash stands in place of the percentage.
    dialogs_.information(
        this, ArchiveWindow::tr("Contrôle n° %1 : instruments %2 et %3 sur %4 h communes, "
                                "moyennes %5 et %6 Bq/m³, écart relatif %7 (%8) : %9.")
                  .arg(check->id)
                  .arg(check->instrumentA, check->instrumentB, number(check->commonHours),
                       number(check->meanA), number(check->meanB),
                       j.rpd ? number(*j.rpd) + ArchiveWindow::tr(" %") : QStringLiteral("-"),
                       bandText(j.band), verdictText(j.verdict)));
    // Reads the checks again, so the control charts take in the one just kept.
    refresh();
}

void ArchiveWindow::writeSelectedFiles() {
    const QList<ArchivedCampaign> chosen = selectedCampaigns();
    // An empty choice stops here, before a folder is asked for.
    if (!chosen.isEmpty() && reachable())
        outputs_->writeFiles(*archive_, chosen);
}

void ArchiveWindow::showSiteSurvey() {
    const QList<ArchivedCampaign> chosen = selectedCampaigns();
    // The choice must not be empty: for a single campaign the survey starts from the first one's
    // site.
    if (!chosen.isEmpty() && reachable())
        outputs_->showSurvey(*archive_, chosen);
}

// Several campaigns selected are the building; one alone stands for its site.
void ArchiveWindow::writeSiteSurvey() {
    const QList<ArchivedCampaign> chosen = selectedCampaigns();
    if (!chosen.isEmpty() && reachable())
        outputs_->writeSurvey(*archive_, chosen);
}

void ArchiveWindow::setCalibrationInterval(int months) {
    register_->setDefaultInterval(months);
}

// As the tool's --calibrated-on: everything the certificate gives is checked before the
// password is asked, and the trail keeps the calibration with who entered it.
void ArchiveWindow::enterCalibration() {
    // Filled by the panel when the entry cannot be taken, and shown as it is.
    QString problem;
    std::optional<InstrumentCalibration> calibration = register_->entered(problem);
    if (!calibration) {
        dialogs_.error(this, problem);
        return;
    }
    // Reached before the password is asked, so that it is not typed for an archive that cannot be
    // opened.
    if (!reachable())
        return;
    const std::optional<QString> asked = dialogs_.password(
        this, ArchiveWindow::tr("Mot de passe de maintenance pour enregistrer l'étalonnage de "
                                "l'instrument %1 :")
                  .arg(calibration->instrument));
    if (!asked)
        return;
    if (!password_.matches(*asked)) {
        dialogs_.error(this, ArchiveWindow::tr("Mot de passe incorrect : l'étalonnage n'a pas été "
                                               "enregistré."));
        return;
    }
    // Stamped after the password is accepted: the time, in UTC, and the account are those of the
    // entry itself and do not come from the form.
    calibration->enteredAt = QDateTime::currentDateTimeUtc();
    calibration->account = operatingSystemAccount();
    if (const Outcome added = archive_->addCalibration(*calibration); !added) {
        dialogs_.error(this, added.reason());
        return;
    }
    // Cleared after the archive has accepted the calibration; each earlier exit leaves the form
    // filled, ready for another try.
    register_->clearForm();
    refresh();
    QString said = ArchiveWindow::tr("Étalonnage de l'instrument %1 du %2 enregistré (certificat "
                                     "%3) ; prochain étalonnage le %4.")
                       .arg(calibration->instrument,
                            calibration->calibratedOn.toString(QStringLiteral("dd/MM/yyyy")),
                            calibration->certificate,
                            calibration->dueOn().toString(QStringLiteral("dd/MM/yyyy")));
    // Adds the state of the calibration just entered when there is one to tell: an old certificate
    // may be past due already.
    if (const QString due = calibrationDueText(*calibration, QDate::currentDate()); !due.isEmpty())
        said += u' ' + due;
    // Set after refresh(), which would otherwise cover it with the count of campaigns.
    status_->setText(said);
}

} // namespace nivalis
