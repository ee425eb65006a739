/*
 * Two panels of text fields: one gathers the criteria of an archive search, the other shows and
 * edits the details of one campaign. The search panel only signals that a search is wanted;
 * filter() then turns its texts into criteria, or returns nothing and leaves the reason in
 * `problem_`. The details panel ties its fields to the members of CampaignDetails by position,
 * through LineDetails, which showDetails() and details() both walk. The history is filled
 * separately by showHistory(). Captions are translated in ArchiveWindow's context.
 */
#include "archivefilters.h"

#include "archive/detailsinput.h"
#include "archivewindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>

namespace nivalis {

namespace {

// The details' one-line fields, in the order of the form; the notes have a box of their own.
const QList<QString CampaignDetails::*> LineDetails{
    &CampaignDetails::site,   &CampaignDetails::address,    &CampaignDetails::room,
    &CampaignDetails::client, &CampaignDetails::technician, &CampaignDetails::occupancy};

// The date typed in a filter; nothing when the field is empty, an invalid date when it holds no
// date at all.
std::optional<QDate> dateOf(const QLineEdit* field) {
    // Trimmed first, so that spaces alone count as an empty field and not as a bad date.
    const QString text = field->text().trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return filterDate(text);
}

} // namespace

ArchiveFilters::ArchiveFilters(QWidget* parent) : QWidget(parent) {
    // Two rows of three filters: the search stays in sight on a narrow screen.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    int placed = 0;
    // Puts a caption and its field in the next free place, three pairs to a row. The fifth call,
    // with `placed` at 4, lands in row 1, the caption in column 2 and the field in column 3. The
    // order of the calls below is therefore the order on screen.
    auto field = [&](const QString& label, const QString& name, int width) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setMaximumWidth(width);
        connect(edit, &QLineEdit::returnPressed, this, &ArchiveFilters::searched);
        auto* caption = new QLabel(label, this);
        caption->setBuddy(edit);
        grid->addWidget(caption, placed / 3, 2 * (placed % 3));
        grid->addWidget(edit, placed / 3, 2 * (placed % 3) + 1);
        ++placed;
        return edit;
    };
    instrument_ = field(ArchiveWindow::tr("Instrument"), "FilterInstrument", 110);
    site_ = field(ArchiveWindow::tr("Site"), "FilterSite", 200);
    client_ = field(ArchiveWindow::tr("Client"), "FilterClient", 200);
    technician_ = field(ArchiveWindow::tr("Technicien"), "FilterTechnician", 110);
    from_ = field(ArchiveWindow::tr("Du"), "FilterFrom", 200);
    to_ = field(ArchiveWindow::tr("Au"), "FilterTo", 200);
    for (QLineEdit* date : {from_, to_})
        date->setPlaceholderText(ArchiveWindow::tr("jj/mm/aaaa"));
    auto* search = new QPushButton(ArchiveWindow::tr("Rechercher"), this);
    search->setObjectName(QStringLiteral("ButtonRechercher"));
    connect(search, &QPushButton::clicked, this, &ArchiveFilters::searched);
    // The fields fill columns 0 to 5, so the button closes the second row; the empty column 7
    // takes the spare width and keeps the rest together on the left.
    grid->addWidget(search, 1, 6);
    grid->setColumnStretch(7, 1);
}

// No value means a date was refused, not that the filters are empty: empty filters still give an
// ArchiveFilter. The message of an earlier call is dropped first, so `problem_` speaks of the
// latest call alone.
std::optional<ArchiveFilter> ArchiveFilters::filter() {
    problem_.clear();
    // A date that is none would let every campaign through: it is said, and nothing listed.
    for (QLineEdit* field : {from_, to_}) {
        // An empty field gives no date and passes; only text that makes no date stops here. With
        // both dates wrong, the first is reported and the second waits for the next search.
        if (const std::optional<QDate> date = dateOf(field); date && !date->isValid()) {
            problem_ = ArchiveWindow::tr("Date impossible dans « %1 » : %2 (jj/mm/aaaa)")
                           .arg(field == from_ ? ArchiveWindow::tr("Du") : ArchiveWindow::tr("Au"),
                                field->text().trimmed());
            // The refused text is selected, so that typing replaces it.
            field->setFocus();
            field->selectAll();
            return std::nullopt;
        }
    }
    // Values go in by position and must follow the order of ArchiveFilter's members. Each date is
    // valid or left empty by now, and an empty one becomes a null QDate.
    return ArchiveFilter{instrument_->text().trimmed(),   site_->text().trimmed(),
                         client_->text().trimmed(),       technician_->text().trimmed(),
                         dateOf(from_).value_or(QDate()), dateOf(to_).value_or(QDate())};
}

CampaignDetailsForm::CampaignDetailsForm(QWidget* parent) : QWidget(parent) {
    // Two fields a row, so that the window keeps to a small screen's height.
    auto* form = new QGridLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);
    // Labels, object names and LineDetails share one index: 3 is the client in all three. A field
    // added or moved in one has to be in the others too.
    const QStringList labels{
        ArchiveWindow::tr("Site"),           ArchiveWindow::tr("Adresse"),
        ArchiveWindow::tr("Pièce ou étage"), ArchiveWindow::tr("Client"),
        ArchiveWindow::tr("Technicien"),     ArchiveWindow::tr("Heures d'occupation")};
    const QStringList names{"DetailSite",   "DetailAddress",    "DetailRoom",
                            "DetailClient", "DetailTechnician", "DetailOccupancy"};
    for (int i = 0; i < labels.size(); ++i) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(names.at(i));
        auto* label = new QLabel(labels.at(i), this);
        label->setBuddy(edit);
        // Index 3 gives row 1, with the label in column 2 and the field in column 3.
        form->addWidget(label, i / 2, 2 * (i % 2));
        form->addWidget(edit, i / 2, 2 * (i % 2) + 1);
        fields_ << edit;
    }
    notes_ = new QPlainTextEdit(this);
    notes_->setObjectName(QStringLiteral("DetailNotes"));
    notes_->setMaximumHeight(60);
    // Rounded up, so that a half-filled last row is not overlaid: six fields give row 3, and seven
    // would give row 4.
    const int notesRow = int((labels.size() + 1) / 2);
    form->addWidget(new QLabel(ArchiveWindow::tr("Notes"), this), notesRow, 0, Qt::AlignTop);
    form->addWidget(notes_, notesRow, 1);
    // Beside the notes, so that the window keeps to a small screen's height.
    history_ = new QPlainTextEdit(this);
    history_->setObjectName(QStringLiteral("DetailHistory"));
    history_->setReadOnly(true);
    // Keeps one event to a line, however long.
    history_->setLineWrapMode(QPlainTextEdit::NoWrap);
    history_->setMaximumHeight(60);
    auto* historyLabel = new QLabel(ArchiveWindow::tr("Historique"), this);
    historyLabel->setBuddy(history_);
    form->addWidget(historyLabel, notesRow, 2, Qt::AlignTop);
    form->addWidget(history_, notesRow, 3);
}

void CampaignDetailsForm::showHistory(const QStringList& events) {
    history_->setPlainText(events.join(u'\n'));
    // The latest change in sight.
    history_->moveCursor(QTextCursor::End);
    // Without wrapping, the end of a long last line can lie far to the right, so the sideways
    // reset has to come after this call.
    history_->ensureCursorVisible();
    // Each line read from its time.
    history_->horizontalScrollBar()->setValue(0);
}

// Without a campaign the fields are emptied and disabled, so that nothing can be typed for no one.
void CampaignDetailsForm::showDetails(const std::optional<CampaignDetails>& chosen) {
    const CampaignDetails details = chosen.value_or(CampaignDetails{});
    for (int i = 0; i < fields_.size(); ++i) {
        fields_.at(i)->setText(details.*LineDetails.at(i));
        fields_.at(i)->setEnabled(chosen.has_value());
    }
    notes_->setPlainText(details.notes);
    notes_->setEnabled(chosen.has_value());
    // With a campaign chosen the old history stays until showHistory() replaces it.
    if (!chosen)
        history_->clear();
}

// Texts are returned as typed, untrimmed, unlike the filters. After showDetails() without a
// campaign they are all empty, which the result does not tell apart from a campaign with blank
// details.
CampaignDetails CampaignDetailsForm::details() const {
    CampaignDetails details;
    for (int i = 0; i < fields_.size(); ++i)
        details.*LineDetails.at(i) = fields_.at(i)->text();
    details.notes = notes_->toPlainText();
    return details;
}

} // namespace nivalis
