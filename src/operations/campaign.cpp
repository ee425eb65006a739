#include "operations.h"

#include "app/wholefile.h"
#include "formats/download.h"
#include "formats/protocol.h"
#include "formats/resultfile.h"

#include <QCoreApplication>
#include <QDateTime>

namespace nivalis {

namespace {

struct SaveText {
    Q_DECLARE_TR_FUNCTIONS(Download)
};

// Sends the clock payload on an open port with the instrument awake, then pauses and wakes it
// again whatever the answer, as the instrument expects before the next command.
bool sendClock(Link& link, const QByteArray& payload) {
    const bool set =
        link.exchange(payload, protocol::AcknowledgementLength, link.timings().commandTimeoutMs)
            .acknowledged();
    link.Pause(link.timings().betweenExchangesMs);
    link.ConnectSonde();
    return set;
}

} // namespace

OperationResult clockStep(Link& link, const std::optional<QString>& newClock,
                          const Regional& regional, InstrumentHeader& header) {
    // Encoded before the port is opened: a text that cannot be sent sends nothing.
    const QByteArray payload = newClock ? clockPayload(*newClock) : QByteArray();
    Operation operation(link);
    operation.open();
    if (link.ConnectSonde() != 0)
        return OperationResult::failed(OperationResult::NoAnswer);
    if (newClock && !sendClock(link, payload))
        return OperationResult::failed(OperationResult::NotAcknowledged);
    // The fields of a block cut short are shown all the same, as the menu's read shows them.
    LireParametres(link, regional, header);
    return OperationResult::done();
}

OperationResult setClock(Link& link, const QString& clockText) {
    const QByteArray payload = clockPayload(clockText);
    Operation operation(link);
    operation.open();
    if (link.ConnectSonde() != 0)
        return OperationResult::failed(OperationResult::NoAnswer);
    return sendClock(link, payload) ? OperationResult::done()
                                    : OperationResult::failed(OperationResult::NotAcknowledged);
}

OperationResult initialiseInstrument(Link& link, const TransferFields& fields,
                                     const Regional& regional) {
    const QByteArray payload = buildInitPayload(fields, regional);
    const Timings& timings = link.timings();
    Operation operation(link);
    operation.open();
    if (link.ConnectSonde() != 0)
        return OperationResult::failed(OperationResult::NoAnswer);

    // The stop's answer does not matter: the write that follows is what counts.
    link.exchange(QByteArray(1, protocol::Stop), protocol::AcknowledgementLength,
                  timings.commandTimeoutMs);
    link.Pause(timings.betweenExchangesMs);
    link.ConnectSonde();
    link.Pause(timings.betweenExchangesMs);

    const bool written =
        link.exchange(payload, protocol::AcknowledgementLength, timings.writeBlockTimeoutMs)
            .acknowledged();
    try {
        link.Pause(timings.betweenExchangesMs);
        link.ConnectSonde();
    } catch (const PortError&) {
        // The block is in the instrument: losing the port afterwards must not report a failure.
        if (!written)
            throw;
    }
    return written ? OperationResult::done()
                   : OperationResult::failed(OperationResult::NotAcknowledged);
}

OperationResult saveResultFile(const QString& path, const InstrumentHeader& header,
                               const QStringList& lines) {
    // Never a file the program's own readers would refuse.
    if (lines.size() > MaxDownloadLines)
        return OperationResult::failed(
            OperationResult::NotWritten,
            SaveText::tr("un fichier résultat contient au plus %1 mesures").arg(MaxDownloadLines));
    if (const Outcome written = writeWholeFile(path, buildResultFile(header, lines)); !written)
        return OperationResult::failed(OperationResult::NotWritten, written.reason());
    return OperationResult::done();
}

QString proposedResultFileName(const QDateTime& now) {
    return QStringLiteral("NivP") + now.toString(QStringLiteral("yyMMddHHmm")) +
           QStringLiteral(".txt");
}

} // namespace nivalis
