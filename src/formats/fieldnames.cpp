/*
 * Supplies messages about refused entries with their wording: the label of a field, and the form
 * its entry should take. Both functions switch over EncodeError::Field, so a new enumerator needs
 * a case in each. The ranges quoted are plain text, separate from the limits the encoders apply,
 * so the two have to be changed together.
 */
#include "fieldnames.h"

#include <QCoreApplication>

namespace nivalis {

namespace {
// A class, so that lupdate files the texts under their context.
struct FieldsText {
    // The translation context is the string "Fields", not the struct's name; changing it would cut
    // these texts off from translations filed under it.
    Q_DECLARE_TR_FUNCTIONS(Fields)
};
} // namespace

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
    // Without a default case a compiler can warn about an enumerator left out; a value outside the
    // enumeration gets this empty text.
    return {};
}

QString expectedForm(EncodeError::Field field) {
    switch (field) {
    case EncodeError::Field::Number:
        return FieldsText::tr("un nombre entier de 0 à 99");
    case EncodeError::Field::Type:
        return FieldsText::tr("Corvane MC ou Nivalis P");
    case EncodeError::Field::StartDateTime:
        return FieldsText::tr("hh:mm jj/mm/aaaa");
    case EncodeError::Field::MaintenanceDate:
        return FieldsText::tr("jj/mm/aaaa, du 01/01/1998 au 06/06/2177");
    case EncodeError::Field::Period:
        return FieldsText::tr("5, 15, 30 ou 60");
    case EncodeError::Field::Coefficient:
        return FieldsText::tr("un nombre entier de 0 à 255");
    case EncodeError::Field::BackgroundTime:
        // EncodeBackgroundTime stores 0 as well, but checkNewBackgroundTime refuses it as a new
        // value, hence the lower bound of 1.
        return FieldsText::tr("un nombre entier de 1 à 255");
    case EncodeError::Field::Background:
        return FieldsText::tr("0,0 à 25,5");
    case EncodeError::Field::Comment:
        return FieldsText::tr("16 caractères au plus");
    case EncodeError::Field::Clock:
        return FieldsText::tr("jj/mm/aaaa hh:mm:ss");
    }
    return {};
}

} // namespace nivalis
