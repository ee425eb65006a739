/*
 * Gives the label shown to the user for a field that an EncodeError names. The labels are French
 * source texts passed through tr(), so they are returned as written when no translation is loaded.
 */
#include "fieldnames.h"

#include <QCoreApplication>

namespace nivalis {

namespace {
// A class, so that lupdate files the texts under their context.
struct FieldsText {
    Q_DECLARE_TR_FUNCTIONS(Fields)
};
} // namespace

// The translation is looked up at each call, so the label follows the language installed at that
// moment.
QString fieldName(EncodeError::Field field) {
    switch (field) {
    case EncodeError::Field::Number:
        return FieldsText::tr("Numéro d'instrument");
    case EncodeError::Field::Type:
        return FieldsText::tr("Type d'instrument");
    case EncodeError::Field::StartDateTime:
        return FieldsText::tr("Date/Heure de lancement");
    case EncodeError::Field::MaintenanceDate:
        return FieldsText::tr("Date de maintenance");
    case EncodeError::Field::Period:
        return FieldsText::tr("Période de mesure (mn)");
    case EncodeError::Field::Coefficient:
        return FieldsText::tr("Coef d'étalonnage");
    case EncodeError::Field::Background:
        return FieldsText::tr("Bruit de fond (c/h)");
    case EncodeError::Field::BackgroundTime:
        return FieldsText::tr("Temps de mesure du BDF (h)");
    case EncodeError::Field::Comment:
        return FieldsText::tr("Commentaires");
    case EncodeError::Field::Clock:
        return FieldsText::tr("Horloge à transférer");
    }
    // The switch has no default, so a compiler that warns of unhandled enumerators can point to a
    // field added without a label; such a value gives an empty text.
    return {};
}

} // namespace nivalis
