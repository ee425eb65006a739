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

} // namespace nivalis
