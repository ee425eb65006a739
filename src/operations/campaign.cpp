#include "operations.h"

#include "app/wholefile.h"
#include "formats/download.h"
#include "formats/protocol.h"
#include "formats/resultfile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>

namespace nivalis {

namespace {

struct SaveText {
    Q_DECLARE_TR_FUNCTIONS(Download)
};

const QString ClockForm = QStringLiteral("dd/MM/yyyy HH:mm:ss");

// Sends the clock payload on an open port with the instrument awake, then pauses and wakes it
// again whatever the answer, as the instrument expects before the next command. A clock set
// without its acknowledgement is read back: it took when it reads what was sent, run on by the
// time gone since.
OperationResult sendClock(Link& link, const QString& clockText) {
    const QByteArray payload = clockPayload(clockText);
    QElapsedTimer sent;
    sent.start();
    const bool set =
        link.exchange(payload, protocol::AcknowledgementLength, link.timings().commandTimeoutMs)
            .acknowledged();
    link.Pause(link.timings().betweenExchangesMs);
    link.ConnectSonde();
    if (set)
        return OperationResult::done();
    // A late answer puts the replies after it out of step: the read proves nothing then.
    QString read;
    if (!LireHorloge(link, QDate::currentDate().year(), read) || link.strayBytes() > 0)
        return OperationResult::failed(OperationResult::NotAcknowledged)
            .withReadBack(OperationResult::Unreadable);
    link.Pause(link.timings().betweenExchangesMs);
    link.ConnectSonde();
    const std::optional<QDateTime> wanted = clockDateTime(clockText);
    const QDateTime got = QDateTime::fromString(read, ClockForm);
    const qint64 ran = wanted && got.isValid() ? wanted->secsTo(got) : -2;
    // The clock counts whole seconds: a second either way of the time gone.
    const bool took = ran >= -1 && ran <= sent.elapsed() / 1000 + 1;
    return took ? OperationResult::done().withReadBack(OperationResult::Took)
                : OperationResult::failed(OperationResult::NotAcknowledged)
                      .withReadBack(OperationResult::NotTaken);
}

} // namespace

OperationResult clockStep(Link& link, const std::optional<QString>& newClock,
                          const Regional& regional, InstrumentHeader& header) {
    // Checked before the port is opened: a text that cannot be sent sends nothing.
    if (newClock)
        checkClockInReach(*newClock, QDateTime::currentDateTime());
    return withWokenInstrument(link, [&] {
        OperationResult result = OperationResult::done();
        if (newClock && !(result = sendClock(link, *newClock)))
            return result;
        // The fields of a block cut short are shown all the same, as the menu's read shows them.
        LireParametres(link, regional, header);
        return result;
    });
}

OperationResult setClock(Link& link, const QString& clockText) {
    checkClockInReach(clockText, QDateTime::currentDateTime());
    return withWokenInstrument(link, [&] { return sendClock(link, clockText); });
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
    if (written)
        return OperationResult::done();
    // Without its acknowledgement the block may still have been taken: what the instrument holds
    // tells, field by field (the bytes no field names are the instrument's own).
    InstrumentHeader header;
    QByteArray block;
    if (!LireParametres(link, regional, header, &block) || link.strayBytes() > 0)
        return OperationResult::failed(OperationResult::NotAcknowledged)
            .withReadBack(OperationResult::Unreadable);
    return decodeParameterBlock(block) == decodeParameterBlock(QByteArrayView(payload).sliced(1))
               ? OperationResult::done().withReadBack(OperationResult::Took)
               : OperationResult::failed(OperationResult::NotAcknowledged)
                     .withReadBack(OperationResult::NotTaken);
}

QString unconfirmedWriteText(const OperationResult& result, bool block) {
    switch (result.readBack()) {
    case OperationResult::NotReadBack:
        break;
    case OperationResult::Took:
        return block ? SaveText::tr("La sonde n'a pas confirmé l'écriture ; relu, son bloc de "
                                    "paramètres est celui envoyé : elle l'a pris.")
                     : SaveText::tr("La sonde n'a pas confirmé le réglage ; relue, son horloge "
                                    "est à l'heure envoyée : elle l'a pris.");
    case OperationResult::NotTaken:
        return block ? SaveText::tr("La sonde n'a pas confirmé l'écriture ; relu, son bloc de "
                                    "paramètres n'est pas celui envoyé : elle ne l'a pas pris.")
                     : SaveText::tr("La sonde n'a pas confirmé le réglage ; relue, son horloge "
                                    "n'est pas à l'heure envoyée : elle ne l'a pas pris.");
    case OperationResult::Unreadable:
        return block ? SaveText::tr("L'écriture n'est pas confirmée : la sonde ne l'a pas "
                                    "acquittée à temps, et son bloc de paramètres n'a pas pu être "
                                    "relu sûrement pour le vérifier.")
                     : SaveText::tr("Le réglage n'est pas confirmé : la sonde ne l'a pas "
                                    "acquitté à temps, et son horloge n'a pas pu être relue "
                                    "sûrement pour le vérifier.");
    }
    return {};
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
