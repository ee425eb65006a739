// The words for a port the system refuses to open: they name the port and say how to get it.

#include "serialport.h"

#include <QCoreApplication>
#include <algorithm>

namespace nivalis {

namespace {

struct PortAccessText {
    Q_DECLARE_TR_FUNCTIONS(PortAccess)
};

// Every reason but AccessDenied gets the "in use" wording, here and in advice, so None must be
// filtered out by the caller and a new reason needs its own branch in both.
QString sentence(PortRefusal why, const QString& port) {
    if (why == PortRefusal::AccessDenied)
        return PortAccessText::tr("Accès refusé au port %1.").arg(port);
    return PortAccessText::tr("Le port %1 est occupé par un autre programme.").arg(port);
}

// In lines short enough for the window's message, which shows each line whole.
QString advice(PortRefusal why) {
    if (why == PortRefusal::AccessDenied)
        return PortAccessText::tr("Sous Linux, les ports série sont réservés au groupe dialout.\n"
                                  "Ajoutez-y l'utilisateur (sudo usermod -aG dialout $USER),\n"
                                  "puis fermez la session et rouvrez-la :\n"
                                  "le groupe ne compte qu'après une nouvelle connexion.");
    return PortAccessText::tr("Fermez l'autre programme, puis réessayez.");
}

} // namespace

// The reason and port name travel in the error beside the finished text, which lets refusalNotes
// rebuild the sentence without repeating the advice.
PortError PortError::refused(const QString& port, PortRefusal why) {
    return PortError(sentence(why, port) + u'\n' + advice(why), true, why, port);
}

QString portVanishedReason() {
    return PortAccessText::tr("le port série a disparu (l'adaptateur a-t-il été débranché ?)");
}

QString noInstrumentText() {
    return PortAccessText::tr("Aucun instrument n'a été détecté");
}

// Sentences come first, in the order of the refusals, then each piece of advice once: two denied
// ports and one in use give three sentences and two advices, five entries. An empty list gives no
// lines.
QStringList refusalNotes(const std::vector<PortError>& refusals) {
    QStringList lines;
    for (const PortError& refusal : refusals) {
        // Without this test, sentence would report a port with no refusal as busy.
        if (refusal.refusal() != PortRefusal::None)
            lines << sentence(refusal.refusal(), refusal.port());
    }
    for (const PortRefusal why : {PortRefusal::AccessDenied, PortRefusal::InUse}) {
        if (std::any_of(refusals.begin(), refusals.end(),
                        [why](const PortError& refusal) { return refusal.refusal() == why; }))
            lines << advice(why);
    }
    return lines;
}

} // namespace nivalis
