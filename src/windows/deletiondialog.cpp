/*
 * Builds the two small modal dialogs that ask for a password: one to confirm a deletion, with a
 * reason, and one for a password alone. Both lay out their first rows with passwordRow, finish
 * with addButtons and read the fields only after exec() has accepted. An empty optional means the
 * user gave up, which differs from an empty password that was accepted.
 */
#include "dialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace nivalis {

namespace {

// Lends its tr() to the free functions here; the words are looked up under the ArchiveWindow
// context, so renaming it would lose their translations.
struct DeletionText {
    Q_DECLARE_TR_FUNCTIONS(ArchiveWindow)
};

// The dialog's text above its password field, the field's row added to the form.
QLineEdit* passwordRow(QDialog& dialog, QFormLayout* form, const QString& text,
                       const QString& fieldName) {
    auto* said = new QLabel(text, &dialog);
    said->setWordWrap(true);
    form->addRow(said);
    auto* password = new QLineEdit(&dialog);
    password->setObjectName(fieldName);
    password->setEchoMode(QLineEdit::Password);
    form->addRow(DeletionText::tr("Mot de passe :"), password);
    return password;
}

// Its buttons, under the other rows.
void addButtons(QDialog& dialog, QFormLayout* form, QDialogButtonBox* buttons) {
    // button() returns null for a button the box was not created with, so callers must include
    // Cancel.
    buttons->button(QDialogButtonBox::Cancel)->setText(DeletionText::tr("Annuler"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
}

} // namespace

std::optional<Dialogs::Deletion> WidgetDialogs::deletion(QWidget* parent, const QString& text) {
    // Lives on the stack and owns its widgets, so the texts have to be copied out before the
    // return destroys them.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("DeletionDialog"));
    dialog.setWindowTitle(QStringLiteral("Nivalis P 2012"));
    auto* form = new QFormLayout(&dialog);
    QLineEdit* password = passwordRow(dialog, form, text, QStringLiteral("EditDeletionPassword"));
    auto* reason = new QLineEdit(&dialog);
    reason->setObjectName(QStringLiteral("EditDeletionReason"));
    form->addRow(DeletionText::tr("Motif :"), reason);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // Return in a field must not delete: the user presses "Supprimer" himself.
    buttons->button(QDialogButtonBox::Ok)->setText(DeletionText::tr("Supprimer"));
    buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    addButtons(dialog, form, buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // Both texts are passed on as typed, untrimmed and possibly empty; judging them is left to the
    // caller.
    return Deletion{password->text(), reason->text()};
}

// Only the accepting button is renamed here: it keeps its default behaviour, unlike the one in the
// deletion dialog.
std::optional<QString> WidgetDialogs::password(QWidget* parent, const QString& text) {
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PasswordDialog"));
    dialog.setWindowTitle(QStringLiteral("Nivalis P 2012"));
    auto* form = new QFormLayout(&dialog);
    QLineEdit* password =
        passwordRow(dialog, form, text, QStringLiteral("EditMaintenancePassword"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(DeletionText::tr("Enregistrer"));
    addButtons(dialog, form, buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return password->text();
}

} // namespace nivalis
