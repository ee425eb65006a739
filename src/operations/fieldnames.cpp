#include "fieldnames.h"

#include <QCoreApplication>

namespace nivalis {

namespace {
QString tr(const char* text) {
    return QCoreApplication::translate("Fields", text);
}
} // namespace

QString fieldName(EncodeError::Field field) {
    switch (field) {
    case EncodeError::Field::Number:
        return tr("Numéro d'instrument");
    case EncodeError::Field::Type:
        return tr("Type d'instrument");
    case EncodeError::Field::StartDateTime:
        return tr("Date/Heure de lancement");
    case EncodeError::Field::MaintenanceDate:
        return tr("Date de maintenance");
    case EncodeError::Field::Period:
        return tr("Période de mesure (mn)");
    case EncodeError::Field::Coefficient:
        return tr("Coef d'étalonnage");
    case EncodeError::Field::Background:
        return tr("Bruit de fond (c/h)");
    case EncodeError::Field::BackgroundTime:
        return tr("Temps de mesure du BDF (h)");
    case EncodeError::Field::Comment:
        return tr("Commentaires");
    case EncodeError::Field::Clock:
        return tr("Horloge à transférer");
    }
    return {};
}

QString expectedForm(EncodeError::Field field) {
    switch (field) {
    case EncodeError::Field::Number:
        return tr("un nombre entier de 0 à 99");
    case EncodeError::Field::Type:
        return tr("Corvane MC ou Nivalis P");
    case EncodeError::Field::StartDateTime:
        return tr("hh:mm jj/mm/aaaa");
    case EncodeError::Field::MaintenanceDate:
        return tr("jj/mm/aaaa, du 01/01/1998 au 06/06/2177");
    case EncodeError::Field::Period:
        return tr("5, 15, 30 ou 60");
    case EncodeError::Field::Coefficient:
    case EncodeError::Field::BackgroundTime:
        return tr("un nombre entier de 0 à 255");
    case EncodeError::Field::Background:
        return tr("0,0 à 25,5");
    case EncodeError::Field::Comment:
        return tr("16 caractères au plus");
    case EncodeError::Field::Clock:
        return tr("jj/mm/aaaa hh:mm:ss");
    }
    return {};
}

} // namespace nivalis
