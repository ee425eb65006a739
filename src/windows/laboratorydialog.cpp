/*
 * Edits the laboratory's part of the installation settings and keeps them through a function the
 * caller supplies. The constructor fills the fields from the settings given and turns the form
 * read-only when the target file is missing or not writable. Saving runs through accept: entered
 * builds a checked copy, the write function stores it, and only then does the dialog adopt the
 * copy and close. Refused entries and failed writes go to the error function and leave the dialog
 * open with what was typed.
 */
#include "windows/laboratorydialog.h"

#include "figures/campaigntext.h"
#include "figures/occupancy.h"
#include "figures/statistics.h"
#include "windows/filedialogs.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace nivalis {

// The fields are created without a parent; they become the dialog's children, and are deleted with
// it, once the form is added to the dialog's layout. The settings are copied, so the caller's
// object never changes.
LaboratoryDialog::LaboratoryDialog(const Installation& installation,
                                   std::function<Outcome(const Installation&)> write,
                                   std::function<void(const QString&)> error, QWidget* parent,
                                   const QString& file)
    : QDialog(parent), settings_(installation), write_(std::move(write)), error_(std::move(error)),
      name_(new QLineEdit(installation.laboratoryName)),
      address_(new QPlainTextEdit(installation.laboratoryAddress)),
      logo_(new QLineEdit(installation.laboratoryLogo)),
      approver_(new QLineEdit(installation.laboratoryApprover)), calibration_(new QLineEdit),
      reference_(new QLineEdit(QLocale().toString(installation.referenceLevel, 'g', 6))),
      occupancy_(new QLineEdit(installation.laboratoryOccupancy)) {
    setObjectName(QStringLiteral("LaboratoryDialog"));
    setWindowTitle(CampaignText::tr("Laboratoire"));
    name_->setObjectName(QStringLiteral("EditLaboratoryName"));
    address_->setObjectName(QStringLiteral("EditLaboratoryAddress"));
    // Without this, Tab would insert a tab character in the address instead of moving to the next
    // field.
    address_->setTabChangesFocus(true);
    // Three lines of text in the current font, plus 12 pixels for frame and margins.
    address_->setFixedHeight(address_->fontMetrics().lineSpacing() * 3 + 12);
    logo_->setObjectName(QStringLiteral("EditLaboratoryLogo"));
    approver_->setObjectName(QStringLiteral("EditLaboratoryApprover"));
    calibration_->setObjectName(QStringLiteral("EditCalibrationUncertainty"));
    calibration_->setPlaceholderText(CampaignText::tr("non renseignée (0 %)"));
    // With no uncertainty set the field stays blank, so the placeholder shows, and saving keeps it
    // unset instead of writing 0.
    if (installation.calibrationUncertainty)
        calibration_->setText(QLocale().toString(*installation.calibrationUncertainty, 'g', 6));
    reference_->setObjectName(QStringLiteral("EditLaboratoryReferenceLevel"));
    occupancy_->setObjectName(QStringLiteral("EditLaboratoryOccupancy"));
    occupancy_->setPlaceholderText(CampaignText::tr("aucun (par exemple : lun.-ven. 08:00-18:00)"));

    auto* browse = new QPushButton(CampaignText::tr("Parcourir…"));
    browse->setObjectName(QStringLiteral("ButtonLaboratoryLogo"));
    connect(browse, &QPushButton::clicked, this, &LaboratoryDialog::chooseLogo);
    auto* logoRow = new QHBoxLayout;
    logoRow->addWidget(logo_, 1);
    logoRow->addWidget(browse);

    auto* form = new QFormLayout;
    form->addRow(CampaignText::tr("&Nom :"), name_);
    form->addRow(CampaignText::tr("&Adresse :"), address_);
    // A label of a row of two: its shortcut goes to the file's name.
    auto* logoLabel = new QLabel(CampaignText::tr("&Logo (facultatif) :"));
    logoLabel->setBuddy(logo_);
    form->addRow(logoLabel, logoRow);
    form->addRow(CampaignText::tr("Rapport a&pprouvé par :"), approver_);
    form->addRow(CampaignText::tr("&Incertitude d'étalonnage par défaut (%, k = 1) :"),
                 calibration_);
    auto* hint = new QLabel(
        CampaignText::tr("L'incertitude-type relative du coefficient d'étalonnage compte pour "
                         "les sondes dont le registre n'en donne pas."));
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: #5f6b7a;"));
    // Under the field it explains.
    form->addRow(hint);
    form->addRow(CampaignText::tr("Niveau de &référence (Bq/m³) :"), reference_);
    form->addRow(CampaignText::tr("&Heures d'occupation par défaut :"), occupancy_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setText(CampaignText::tr("Enregistrer"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ButtonLaboratorySave"));
    buttons->button(QDialogButtonBox::Cancel)->setText(CampaignText::tr("Annuler"));
    // Goes to this class's accept, so the checks and the write run before anything closes; Cancel
    // goes straight to QDialog and writes nothing.
    connect(buttons, &QDialogButtonBox::accepted, this, &LaboratoryDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    // The labels clear of the dialog's edge, as in the program's other dialogs.
    layout->setContentsMargins(18, 16, 18, 14);
    layout->setSpacing(12);
    // Said first, before a field is typed in: an installed system's file is an administrator's.
    const QFileInfo target(file);
    // An empty file name means the caller named no file, and the form stays open for editing. It
    // has to be tested first, because an empty path is no file either and would lock the form. A
    // missing file and a write-protected one both lock it, each with its own message.
    if (!file.isEmpty() && (!target.isFile() || !target.isWritable())) {
        auto* locked = new QLabel(
            (target.isFile()
                 ? CampaignText::tr("Seul un administrateur peut enregistrer ces réglages : le "
                                    "fichier d'installation %1 ne peut pas être écrit par votre "
                                    "compte.")
                 : CampaignText::tr("Ces réglages ne peuvent pas être enregistrés : le fichier "
                                    "d'installation %1 est introuvable."))
                .arg(QDir::toNativeSeparators(file)) +
            u'\n' +
            CampaignText::tr("Un administrateur les enregistre en ouvrant cette fenêtre depuis le "
                             "programme lancé avec ses droits, ou en modifiant ce fichier "
                             "(groupes [Laboratory] et [Campaign]). La commande sudo "
                             "nivalis-password n'en change que le mot de passe de maintenance."));
        locked->setObjectName(QStringLiteral("LabelLaboratoryLocked"));
        locked->setWordWrap(true);
        // Lets the user copy the file's path out of the message.
        locked->setTextInteractionFlags(Qt::TextSelectableByMouse);
        locked->setStyleSheet(QStringLiteral("color: #b42318; font-weight: bold;"));
        layout->addWidget(locked);
        // Read-only rather than disabled, so the settings can still be selected and copied. The
        // address is of another widget class and is handled separately below.
        for (QLineEdit* edit : {name_, logo_, approver_, calibration_, reference_, occupancy_})
            edit->setReadOnly(true);
        address_->setReadOnly(true);
        browse->setEnabled(false);
        // With saving disabled, the remaining button only closes the dialog, hence its new text.
        buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
        buttons->button(QDialogButtonBox::Cancel)->setText(CampaignText::tr("Fermer"));
    }
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Wide enough for the occupied hours' example.
    resize(std::max(620, sizeHint().width()), sizeHint().height());
}

// Starts from the settings last kept, so whatever the installation holds beyond this form's fields
// goes back to the file unchanged. It stops at the first entry that cannot be taken and changes
// neither the form nor settings_.
std::optional<Installation> LaboratoryDialog::entered(QString& problem) const {
    Installation result = settings_;
    result.laboratoryName = name_->text().trimmed();
    result.laboratoryAddress = address_->toPlainText().trimmed();
    result.laboratoryLogo = logo_->text().trimmed();
    result.laboratoryApprover = approver_->text().trimmed();
    // The size is invalid, and so counts as empty, when the file cannot be opened or no image
    // plugin recognises it. A blank logo skips the check, since the logo is optional.
    if (!result.laboratoryLogo.isEmpty() && QImageReader(result.laboratoryLogo).size().isEmpty()) {
        // Qt reads SVG only with its SVG module, which the Windows build does not have.
        const bool svg =
            result.laboratoryLogo.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) &&
            !QImageReader::supportedImageFormats().contains("svg");
        problem = (svg ? CampaignText::tr("Le logo %1 est une image SVG, que le programme ne lit "
                                          "pas sur ce système : donnez-le en PNG ou en JPEG.")
                       : CampaignText::tr("Le logo %1 n'est pas une image lisible."))
                      .arg(QDir::toNativeSeparators(result.laboratoryLogo));
        return std::nullopt;
    }
    const QString text = calibration_->text().trimmed();
    // The copy still carries the old value, so without this reset clearing the field would have no
    // effect.
    result.calibrationUncertainty.reset();
    if (!text.isEmpty()) {
        // The parser gets problem directly, so a refusal needs no message of its own here.
        const std::optional<double> percent = parseCalibrationUncertainty(text, problem);
        if (!percent)
            return std::nullopt;
        result.calibrationUncertainty = *percent;
    }
    bool read = false;
    // Read in the same locale the constructor wrote it in, so an untouched field is read back
    // whatever the decimal separator.
    const double level = QLocale().toDouble(reference_->text().trimmed(), &read);
    // Written as !(level > 0) so that a NaN is refused too, which level <= 0 would let through. 0
    // is refused; 0.5 and 100,000 are taken.
    if (!read || !(level > 0) || level > 100'000) {
        problem = CampaignText::tr("Niveau de référence impossible : %1 (un nombre de Bq/m³, de "
                                   "plus de 0 à 100 000).")
                      .arg(reference_->text().trimmed());
        return std::nullopt;
    }
    result.referenceLevel = level;
    // Also reduces inner runs of blanks to one, so "lun.-ven.   08:00-18:00" is kept with a single
    // space.
    result.laboratoryOccupancy = occupancy_->text().simplified();
    if (!result.laboratoryOccupancy.isEmpty()) {
        // The parsed schedule only proves that the text is valid; the text itself is what gets
        // kept.
        const ScheduleParse parsed = parseOccupancySchedule(result.laboratoryOccupancy);
        if (!parsed.schedule) {
            problem = CampaignText::tr("Heures d'occupation impossibles : %1").arg(parsed.error);
            return std::nullopt;
        }
    }
    return result;
}

void LaboratoryDialog::accept() {
    QString problem;
    const std::optional<Installation> settings = entered(problem);
    if (!settings) {
        error_(problem);
        return;
    }
    // A failed write returns before settings_ changes, so settings() does not report values that
    // were not kept.
    if (const Outcome written = write_(*settings); !written) {
        error_(CampaignText::tr("Les réglages du laboratoire n'ont pas été enregistrés : %1.")
                   .arg(written.reason()));
        return;
    }
    // Updated before closing, so that code reacting to the accepted signal already reads the new
    // settings.
    settings_ = *settings;
    QDialog::accept();
}

// Keeps the fixed order of the list and drops the formats Qt cannot read here: without SVG support
// the patterns are "*.png *.jpg *.jpeg *.bmp".
QString LaboratoryDialog::logoFilter() {
    const QList<QByteArray> read = QImageReader::supportedImageFormats();
    QStringList patterns;
    for (const char* format : {"png", "jpg", "jpeg", "svg", "bmp"}) {
        if (read.contains(format))
            patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    }
    return CampaignText::tr("Images (%1)").arg(patterns.join(u' '));
}

// Opens in the folder of the current logo. The chosen path only fills the field, and the picture
// is checked on saving like a typed one; cancelling leaves the field as it was.
void LaboratoryDialog::chooseLogo() {
    const QString path = askOpenFileName(this, CampaignText::tr("Logo du laboratoire"),
                                         QFileInfo(logo_->text()).path(), logoFilter());
    if (!path.isEmpty())
        logo_->setText(QDir::toNativeSeparators(path));
}

} // namespace nivalis
