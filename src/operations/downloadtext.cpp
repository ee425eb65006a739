#include "operations.h"

#include <QCoreApplication>

namespace nivalis {

namespace {
// A class, so that lupdate files the texts under their context.
struct DownloadText {
    Q_DECLARE_TR_FUNCTIONS(Download)
};
} // namespace

QString portErrorMessage(const PortError& error) {
    // A refused port is already said in the program's language, with what to do.
    if (error.refusal() != PortRefusal::None)
        return error.text();
    return (error.linkLost() ? DownloadText::tr("La liaison avec la sonde a été perdue : %1")
                             : DownloadText::tr("Erreur du port série : %1"))
        .arg(error.text());
}

QStringList downloadWarnings(const DownloadResult& result) {
    QStringList warnings;
    if (result.cancelled)
        warnings << DownloadText::tr("Lecture interrompue à la demande de l'utilisateur.");
    if (!result.linkLost.isEmpty())
        warnings
            << DownloadText::tr("La liaison avec la sonde a été perdue : %1").arg(result.linkLost);
    switch (result.fault) {
    case StreamFault::None:
        break;
    case StreamFault::StrayBytes:
        warnings << DownloadText::tr(
                        "Lecture incohérente : des octets inattendus sont arrivés de la sonde ; "
                        "les mesures sont douteuses à partir de la ligne %1.")
                        .arg(result.doubtfulLine);
        break;
    case StreamFault::ImpossibleRecord:
        warnings << DownloadText::tr(
                        "Lecture incohérente : la mesure de la ligne %1 ne peut pas venir de la "
                        "sonde ; elle et les suivantes sont douteuses.")
                        .arg(result.doubtfulLine);
        break;
    case StreamFault::TimeGoesBack:
        warnings << DownloadText::tr(
                        "Lecture incohérente : la mesure de la ligne %1 est datée d'avant la "
                        "précédente.")
                        .arg(result.doubtfulLine);
        break;
    }
    if (result.outcome == DownloadOutcome::Incomplete)
        warnings << DownloadText::tr("Lecture incomplète : %1 mesures reçues sur %2 annoncées.")
                        .arg(result.received)
                        .arg(result.announced);
    return warnings;
}

} // namespace nivalis
