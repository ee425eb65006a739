/*
 * Lets the user edit a campaign's details, the schedule and the custody included. The constructor
 * fills the fields from the details given, and details() reads them back over a copy of those same
 * details. Pressing Ok goes through accept(), which checks the schedule and then the custody, and
 * closes the dialog only when both can be read. One red label serves both complaints. Callers
 * should read details() after acceptance, since that method reports no problem itself.
 */
#include "windows/detailsdialog.h"

#include "figures/campaigntext.h"
#include "figures/custody.h"
#include "figures/occupancy.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace nivalis {

namespace {

// A few lines high; only the notes grow with the dialog.
QPlainTextEdit* textBox(const QString& name, const QString& text, int lines, bool grows = false) {
    // Created without a parent, as the other fields are: the layout that receives the widget gives
    // it one, and with it an owner.
    auto* box = new QPlainTextEdit(text);
    box->setObjectName(name);
    // Tab moves on to the next field instead of typing a tab into the text.
    box->setTabChangesFocus(true);
    // Room for the lines plus 12 pixels: at a line spacing of 16, three lines give 60.
    const int height = box->fontMetrics().lineSpacing() * lines + 12;
    if (grows)
        box->setMinimumHeight(height);
    else
        box->setFixedHeight(height);
    return box;
}

QLineEdit* lineBox(const QString& name, const QString& text) {
    auto* box = new QLineEdit(text);
    box->setObjectName(name);
    return box;
}

// The time kept goes through shownCustodyTime() for display, and the field returns plain text that
// details() has tidied by tidyCustody().
QLineEdit* timeBox(const QString& name, const QString& kept) {
    QLineEdit* box = lineBox(name, shownCustodyTime(kept));
    box->setPlaceholderText(CampaignText::tr("jj/mm/aaaa hh:mm"));
    // The whole time in sight, and its placeholder.
    box->setMinimumWidth(
        box->fontMetrics().horizontalAdvance(box->placeholderText() + QStringLiteral("000")) + 12);
    return box;
}

// A choice of words for a state kept by its key; the first, nothing said.
QComboBox* stateBox(const QString& name, const QList<std::pair<QString, QString>>& states,
                    const QString& kept) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    // The empty key makes this choice read back as an empty state.
    box->addItem(CampaignText::tr("non indiqué"), QString());
    for (const auto& [key, words] : states)
        box->addItem(words, key);
    // findData() returns -1 for a key that is not in the list, and max() turns that into the first
    // entry. An unknown state is therefore shown as "non indiqué", and read back as empty.
    box->setCurrentIndex(std::max(0, box->findData(kept)));
    return box;
}

} // namespace

// given_ keeps the whole record received, because details() needs the members that have no field
// here.
DetailsDialog::DetailsDialog(const ReportDetails& details, QWidget* parent)
    : QDialog(parent), given_(details), site_(lineBox(QStringLiteral("EditSite"), details.site)),
      address_(textBox(QStringLiteral("EditAddress"), details.siteAddress, 3)),
      room_(lineBox(QStringLiteral("EditRoom"), details.room)),
      client_(textBox(QStringLiteral("EditClient"), details.client, 3)),
      technician_(lineBox(QStringLiteral("EditTechnician"), details.technician)),
      notes_(textBox(QStringLiteral("EditNotes"), details.notes, 5, true)),
      occupancy_(lineBox(QStringLiteral("EditOccupancy"), details.occupancy)),
      occupancyProblem_(new QLabel),
      placedAt_(timeBox(QStringLiteral("EditPlacedAt"), details.custody.placedAt)),
      placedBy_(lineBox(QStringLiteral("EditPlacedBy"), details.custody.placedBy)),
      placedWhere_(lineBox(QStringLiteral("EditPlacedWhere"), details.custody.placedWhere)),
      closedSince_(timeBox(QStringLiteral("EditClosedSince"), details.custody.closedSince)),
      fanSince_(timeBox(QStringLiteral("EditFanSince"), details.custody.fanSince)),
      retrievedAt_(timeBox(QStringLiteral("EditRetrievedAt"), details.custody.retrievedAt)),
      retrievedBy_(lineBox(QStringLiteral("EditRetrievedBy"), details.custody.retrievedBy)),
      found_(stateBox(QStringLiteral("ComboFound"),
                      {{QLatin1String(CustodyAsPlaced), CampaignText::tr("tel que posé")},
                       {QLatin1String(CustodyMoved), CampaignText::tr("déplacé")}},
                      details.custody.found)),
      seal_(stateBox(QStringLiteral("ComboSeal"),
                     {{QLatin1String(CustodySealIntact), CampaignText::tr("intact")},
                      {QLatin1String(CustodySealBroken), CampaignText::tr("rompu")}},
                     details.custody.seal)) {
    setObjectName(QStringLiteral("DetailsDialog"));
    setWindowTitle(CampaignText::tr("Détails de la campagne"));
    auto* form = new QFormLayout;
    form->addRow(CampaignText::tr("&Site :"), site_);
    form->addRow(CampaignText::tr("&Adresse du site :"), address_);
    form->addRow(CampaignText::tr("&Pièce ou étage :"), room_);
    form->addRow(CampaignText::tr("&Client :"), client_);
    form->addRow(CampaignText::tr("&Technicien :"), technician_);
    form->addRow(CampaignText::tr("&Remarques :"), notes_);
    occupancy_->setPlaceholderText(
        CampaignText::tr("celles du laboratoire, ou par exemple lun.-ven. 08:00-18:00"));
    form->addRow(CampaignText::tr("Heures d'&occupation :"), occupancy_);
    occupancyProblem_->setObjectName(QStringLiteral("LabelOccupancyProblem"));
    occupancyProblem_->setWordWrap(true);
    occupancyProblem_->setStyleSheet(QStringLiteral("color: #b42318"));
    // Hidden until accept() has something to refuse; its row sits under the schedule, though
    // custody problems appear there as well.
    occupancyProblem_->hide();
    form->addRow(QString(), occupancyProblem_);
    auto* custody = new QGroupBox(custodyHeading());
    custody->setObjectName(QStringLiteral("GroupCustody"));
    // Placed on the left, retrieved on the right: the dialog keeps to a small screen's height.
    auto* custodyGrid = new QGridLayout(custody);
    // Each side takes two columns, label then field: side 0 uses columns 0 and 1, side 1 uses 2
    // and 3. The buddy makes the letter after the & in a label move the focus to its field.
    const auto place = [custodyGrid](int row, int side, const QString& text, QWidget* field) {
        auto* label = new QLabel(text);
        label->setBuddy(field);
        custodyGrid->addWidget(label, row, 2 * side);
        custodyGrid->addWidget(field, row, 2 * side + 1);
    };
    place(0, 0, CampaignText::tr("Posé &le :"), placedAt_);
    place(1, 0, CampaignText::tr("Pos&é par :"), placedBy_);
    place(2, 0, CampaignText::tr("&Emplacement :"), placedWhere_);
    place(3, 0, CampaignText::tr("Bâtiment &fermé depuis :"), closedSince_);
    place(4, 0, CampaignText::tr("&Ventilateur en marche depuis :"), fanSince_);
    place(0, 1, CampaignText::tr("Ret&iré le :"), retrievedAt_);
    place(1, 1, CampaignText::tr("Retiré par :"), retrievedBy_);
    place(2, 1, CampaignText::tr("Instrument tro&uvé :"), found_);
    place(3, 1, CampaignText::tr("Scellé :"), seal_);
    // Columns 1 and 3 hold the fields, so these take the extra width and the labels keep theirs.
    custodyGrid->setColumnStretch(1, 1);
    custodyGrid->setColumnStretch(3, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(CampaignText::tr("Enregistrer"));
    buttons->button(QDialogButtonBox::Cancel)->setText(CampaignText::tr("Annuler"));
    // accept() is virtual, so this connection reaches the override below and its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(custody);
    layout->addWidget(buttons);
    // At least 720 pixels wide, more if the contents ask for it.
    resize(std::max(720, sizeHint().width()), sizeHint().height());
}

// Starts from the record given, so whatever has no field here comes back unchanged. Texts of
// several lines are only trimmed at their ends, while the schedule is simplified throughout, as
// accept() does before parsing it.
ReportDetails DetailsDialog::details() const {
    ReportDetails d = given_;
    d.site = site_->text().trimmed();
    d.siteAddress = address_->toPlainText().trimmed();
    d.room = room_->text().trimmed();
    d.client = client_->toPlainText().trimmed();
    d.technician = technician_->text().trimmed();
    d.notes = notes_->toPlainText().trimmed();
    d.occupancy = occupancy_->text().simplified();
    // Filled by position: the order must follow the members of CampaignCustody, and as nearly all
    // are plain texts the compiler would not notice two of them swapped.
    d.custody = {placedAt_->text(),
                 placedBy_->text(),
                 placedWhere_->text(),
                 closedSince_->text(),
                 fanSince_->text(),
                 retrievedAt_->text(),
                 retrievedBy_->text(),
                 found_->currentData().toString(),
                 seal_->currentData().toString()};
    // The complaint it may return is dropped here; accept() is where it is shown.
    tidyCustody(d.custody);
    return d;
}

void DetailsDialog::accept() {
    const QString schedule = occupancy_->text().simplified();
    // An empty schedule is allowed and skips the parsing; the placeholder says the laboratory's
    // hours then apply.
    if (!schedule.isEmpty()) {
        if (const ScheduleParse parsed = parseOccupancySchedule(schedule); !parsed.schedule) {
            occupancyProblem_->setText(
                CampaignText::tr("Horaire d'occupation impossible : %1").arg(parsed.error));
            occupancyProblem_->show();
            occupancy_->setFocus();
            return;
        }
    }
    // Works on a copy, and calls tidyCustody() once more because details() does not pass its
    // complaint on. A refusal leaves the fields as the user typed them.
    CampaignCustody custody = details().custody;
    if (const std::optional<QString> wrong = tidyCustody(custody)) {
        occupancyProblem_->setText(CampaignText::tr("Traçabilité impossible : %1").arg(*wrong));
        occupancyProblem_->show();
        return;
    }
    QDialog::accept();
}

} // namespace nivalis
