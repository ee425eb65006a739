/*
 * Gives the main window its keyboard and screen-reader access by setting properties on widgets the
 * form has already created, so it has to run after the form is built. setUpAccess is the way in
 * and passes the same ui through three steps: menu shortcuts, Tab chains, then spoken names.
 * Nothing is stored here; the shortcuts, orders and names live on the widgets. The translated
 * texts are read once, at the call, in the language installed at that moment.
 */
#include "access.h"

#include "formmain.h"
#include "ui_formmain.h"

#include <QCoreApplication>

namespace nivalis {

namespace {

// Links each widget to the one after it: a list A, B, C gives setTabOrder(A, B), then
// setTabOrder(B, C). A list of one widget, or none, changes nothing.
void chainTabs(std::initializer_list<QWidget*> order) {
    QWidget* previous = nullptr;
    for (QWidget* widget : order) {
        // The first widget has no predecessor to be linked from.
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}

// The shortcut is set apart from the caption. QAbstractButton::setText replaces or clears a
// button's shortcut, so an entry whose caption is changed later needs this run again, which also
// renews its tool tip.
void setUpMenu(Ui::TFormMain& ui) {
    // The letters are the translators' to choose, so that each language has its own initials.
    const std::pair<QPushButton*, QString> entries[] = {
        {ui.MenuAccueil, TFormMain::tr("Alt+A", "shortcut of the menu entry Accueil")},
        {ui.MenuLectureSonde, TFormMain::tr("Alt+L", "shortcut of the menu entry Lecture Sonde")},
        {ui.MenuInitialisation,
         TFormMain::tr("Alt+I", "shortcut of the menu entry Initialisation")},
        {ui.MenuArret, TFormMain::tr("Alt+R", "shortcut of the menu entry Arrêt")},
        {ui.MenuMaintenance, TFormMain::tr("Alt+M", "shortcut of the menu entry Maintenance")},
    };
    for (const auto& [entry, keys] : entries) {
        // The translation is read in Qt's portable form, "Alt+A", whatever the platform; the tool
        // tip below shows the platform's own spelling.
        const QKeySequence shortcut = QKeySequence::fromString(keys);
        entry->setShortcut(shortcut);
        // Tab reaches the entry, but a mouse click does not take the focus away from the field
        // being edited.
        entry->setFocusPolicy(Qt::TabFocus);
        // Both values go in with one arg call, so a percent sign in a caption is not taken for a
        // placeholder. A caption Accueil with Alt+A reads "Accueil (Alt+A)".
        entry->setToolTip(QStringLiteral("%1 (%2)").arg(
            entry->text(), shortcut.toString(QKeySequence::NativeText)));
    }
}

// The four chains are separate: nothing here links the end of one to the start of the next. A
// widget added to the form has to be put in its chain by hand to get its place in the order.
void setUpTabOrder(Ui::TFormMain& ui) {
    chainTabs({ui.MenuAccueil, ui.MenuLectureSonde, ui.MenuInitialisation, ui.MenuArret,
               ui.MenuMaintenance, ui.ButtonConnexion, ui.ButtonOuvrirAccueil, ui.ButtonLangueFr,
               ui.ButtonLangueEn});
    chainTabs({ui.EditNumeroLecture, ui.EditTypeLecture, ui.EditDateDebutLecture,
               ui.EditDateMaintLecture, ui.EditPeriodeLecture, ui.EditCoefLecture,
               ui.EditBDFLecture, ui.EditTBLecture, ui.EditCommentsLecture, ui.MemoLecture,
               ui.ButtonOuvrir, ui.ButtonGraphique, ui.ButtonLecture, ui.ButtonSauver});
    chainTabs({ui.EditHorlogeInitActuel, ui.EditHorlogeInitTransfert, ui.ButtonModifier,
               ui.ButtonConserver});
    // Each value's Actuel field is followed by its Transfert field, so Tab goes from one to the
    // other before moving on to the next value.
    chainTabs({ui.EditNumeroHeaderActuel, ui.EditNumeroHeaderTransfert, ui.EditTypeHeaderActuel,
               ui.EditTypeHeaderTransfert, ui.EditDateDebutHeaderActuel,
               ui.EditDateDebutHeaderTransfert, ui.EditDateMaintHeaderActuel,
               ui.EditDateMaintHeaderTransfert, ui.EditPeriodeHeaderActuel,
               ui.EditPeriodeHeaderTransfert, ui.EditCoefHeaderActuel, ui.EditCoefHeaderTransfert,
               ui.EditBDFHeaderActuel, ui.EditBDFHeaderTransfert, ui.EditTBHeaderActuel,
               ui.EditTBHeaderTransfert, ui.EditCommentsHeaderActuel,
               ui.EditCommentsHeaderTransfert, ui.ButtonInit});
}

// Most names come from a naming rule of the form; the fields that do not follow it, or that need
// more than their caption, are set one by one afterwards.
void setUpNames(Ui::TFormMain& ui) {
    // A caption names the field beside it, as a screen reader announces it.
    for (QLabel* label : ui.PanelLecture->parentWidget()->findChildren<QLabel*>()) {
        // The rule works on object names: LabelTypeLecture loses its five letters "Label" and
        // becomes EditTypeLecture. Renaming one of the two in the form breaks the link without any
        // message.
        const QString name = label->objectName();
        if (!name.startsWith(QLatin1String("Label")))
            continue;
        // Only the label's own siblings are searched, so a field of the same name in another panel
        // is not taken. A label without a match keeps no buddy.
        if (auto* field = label->parentWidget()->findChild<QWidget*>(
                QStringLiteral("Edit") + name.mid(5), Qt::FindDirectChildrenOnly))
            label->setBuddy(field);
    }
    // The horizontal bar and the hidden count field read their caption above them.
    ui.LabelHorlogeInstrument->setBuddy(ui.EditHorlogeInitActuel);
    ui.LabelHorlogeTransfert->setBuddy(ui.EditHorlogeInitTransfert);

    // The raised "3" is a label of its own: the coefficient's name carries it in full.
    const QString coefficient = TFormMain::tr("Coef d'étalonnage (Bq/m³/c/h)");
    // An accessible name set on the field takes precedence over the caption of its buddy label.
    ui.EditCoefLecture->setAccessibleName(coefficient);
    // The two header fields hold the same coefficient, so the suffix is what tells them apart by
    // ear.
    ui.EditCoefHeaderActuel->setAccessibleName(coefficient + QStringLiteral(", ") +
                                               TFormMain::tr("paramètre actuel"));
    ui.EditCoefHeaderTransfert->setAccessibleName(coefficient + QStringLiteral(", ") +
                                                  TFormMain::tr("paramètre à transférer"));
    for (QLabel* cube : {ui.LabelCubeLecture, ui.Label15, ui.Label18})
        cube->setAccessibleName(QString());

    // The language names are not translated: each is said in its own language, whichever one the
    // window is in.
    ui.ButtonLangueFr->setAccessibleName(QStringLiteral("Français"));
    ui.ButtonLangueEn->setAccessibleName(QStringLiteral("English"));
    ui.Image3->setAccessibleName(TFormMain::tr("Photo de la sonde Nivalis P"));
    ui.ImageConnexion->setAccessibleName(TFormMain::tr("La sonde reliée au PC par son câble"));
    ui.ImageWait->setAccessibleName(TFormMain::tr("Nivalis P"));
    for (QLabel* arrow : {ui.Image1, ui.Image2})
        arrow->setAccessibleName(TFormMain::tr("Flèche"));
    ui.MemoLecture->setAccessibleName(TFormMain::tr("Mesures téléchargées"));
}

} // namespace

// setUpMenu goes first, so the menu entries already accept the focus by Tab when setUpTabOrder
// chains them.
void setUpAccess(Ui::TFormMain& ui) {
    setUpMenu(ui);
    setUpTabOrder(ui);
    setUpNames(ui);
}

} // namespace nivalis
