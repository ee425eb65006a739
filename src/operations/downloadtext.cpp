#include "operations.h"

#include <QCoreApplication>

namespace nivalis {

namespace {
QString tr(const char* text) {
    return QCoreApplication::translate("Download", text);
}
} // namespace

QStringList downloadWarnings(const DownloadResult& result) {
    QStringList warnings;
    if (!result.linkLost.isEmpty())
        warnings << tr("La liaison avec la sonde a été perdue : %1").arg(result.linkLost);
    switch (result.fault) {
    case StreamFault::None:
        break;
    case StreamFault::StrayBytes:
        warnings << tr("Lecture incohérente : des octets inattendus sont arrivés de la sonde ; "
                       "les mesures sont douteuses à partir de la ligne %1.")
                        .arg(result.doubtfulLine);
        break;
    case StreamFault::ImpossibleRecord:
        warnings << tr("Lecture incohérente : la mesure de la ligne %1 ne peut pas venir de la "
                       "sonde ; elle et les suivantes sont douteuses.")
                        .arg(result.doubtfulLine);
        break;
    case StreamFault::TimeGoesBack:
        warnings << tr("Lecture incohérente : la mesure de la ligne %1 est datée d'avant la "
                       "précédente.")
                        .arg(result.doubtfulLine);
        break;
    }
    if (result.outcome == DownloadOutcome::Incomplete)
        warnings << tr("Lecture incomplète : %1 mesures reçues sur %2 annoncées.")
                        .arg(result.received)
                        .arg(result.announced);
    return warnings;
}

} // namespace nivalis
