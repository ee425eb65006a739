/*
 * Puts port failures and the flaws of a finished download into sentences for the user. The
 * warnings are drawn from the counters and flags that the download left in its result, and nothing
 * here changes them. Each condition is tested on its own, so one download can give several
 * sentences, in a fixed order, or an empty list.
 */
#include "operations.h"

#include "formats/download.h"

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
    // The result keeps a single fault, the gravest met, so at most one of these sentences appears.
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
    // Told below from its own counter instead: a graver fault replaces this one in the result, and
    // the surplus must still be mentioned.
    case StreamFault::BeyondCount:
        break;
    }
    if (result.beyondCount > 0)
        warnings << DownloadText::tr(
                        "Lecture incohérente : la sonde a envoyé %1 mesures de plus que les %2 "
                        "annoncées ; elles sont gardées, douteuses à partir de la ligne %3.")
                        .arg(result.beyondCount)
                        .arg(result.announced)
                        .arg(result.announced - result.erased + 1);
    if (result.stoppedAtLimit)
        warnings << DownloadText::tr("La lecture s'est arrêtée à %1 mesures, le plus qu'un fichier "
                                     "résultat puisse contenir ; les suivantes sont restées dans "
                                     "la sonde.")
                        .arg(MaxDownloadLines);
    // This outcome is given only when no fault was found, so a faulty download that also fell
    // short does not get this sentence. The received figure counts lines, not slots: 6 slots read
    // of 10, one of them erased, reads as 5 of 10.
    if (result.outcome == DownloadOutcome::Incomplete)
        warnings << DownloadText::tr("Lecture incomplète : %1 mesures reçues sur %2 annoncées.")
                        .arg(result.received)
                        .arg(result.announced);
    // Not a fault: erased memory holds no measurement, and the user learns why lines are
    // fewer than the count.
    if (result.erased > 0)
        warnings << DownloadText::tr("Emplacements effacés de la mémoire, sans mesure : %1")
                        .arg(result.erased);
    return warnings;
}

} // namespace nivalis
