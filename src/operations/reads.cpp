/*
 * Asks a woken instrument for its parameter block, its clock, its stop or its count, one command
 * byte per exchange, and turns each reply into a result. The two Lire reads expect an open port
 * and an instrument already woken, which withWokenInstrument provides around them; the stop and
 * the held count open and wake for themselves. Reading the records back runs a whole download into
 * local storage, then decides from its outcome and fault how much of it counts.
 */
#include "operations.h"

#include "formats/download.h"
#include "formats/protocol.h"

#include <algorithm>

namespace nivalis {

namespace {
const QByteArray Ack(1, protocol::Acknowledge);
}

OperationResult LireParametres(Link& link, const Regional& regional, InstrumentHeader& header,
                               QByteArray* block) {
    const Reply reply = link.exchange(QByteArray(1, protocol::ReadParameters),
                                      protocol::ReplyLength, link.timings().commandTimeoutMs);
    // A reply cut short still gives every field whose bytes arrived.
    decodeParameterReply(reply.bytes, regional, header);
    if (block)
        *block = parameterBlockOf(reply.bytes);
    // Sent even when the reply was cut short, so the result below depends on the reply alone.
    link.sendWithoutWait(Ack, protocol::AfterReadLength);
    return reply ? OperationResult::done() : OperationResult::failed(OperationResult::NotRead);
}

OperationResult LireHorloge(Link& link, int pcYear, QString& ClockText) {
    std::optional<QString> text;
    if (const Reply reply = link.exchange(QByteArray(1, protocol::ReadClock), protocol::ReplyLength,
                                          link.timings().commandTimeoutMs))
        text = decodeClockReply(reply.bytes, pcYear);
    if (text)
        ClockText = *text;
    link.sendWithoutWait(Ack, protocol::AfterReadLength);
    // A whole reply that holds no clock also ends here as NotRead.
    return text ? OperationResult::done() : OperationResult::failed(OperationResult::NotRead);
}

OperationResult withWokenInstrument(Link& link, const std::function<OperationResult()>& read) {
    Operation operation(link);
    operation.open();
    if (link.ConnectSonde() != 0)
        return OperationResult::failed(OperationResult::NoAnswer);
    return read();
}

int ArretSonde(Link& link) {
    Operation operation(link);
    operation.open();
    if (link.ConnectSonde() != 0)
        return -1;
    const Reply reply =
        link.exchange(QByteArray(1, protocol::Stop), protocol::AcknowledgementLength,
                      link.timings().commandTimeoutMs);
    return reply.acknowledged() ? 0 : 1;
}

} // namespace nivalis

namespace nivalis {

HeldMeasurements measurementsHeld(Link& link, const Regional& regional) {
    HeldMeasurements held;
    Operation operation(link);
    operation.open();
    if (link.ConnectSonde() != 0)
        return held;
    // A block cut short leaves NotRead here, yet the count is still asked: the two answers stand
    // apart.
    held.read = LireParametres(link, regional, held.header);
    // As the download does between the block and "L"; a count of 0 is left the same way.
    link.Pause(link.timings().betweenExchangesMs);
    link.ConnectSonde();
    if (const Reply reply = link.exchange(QByteArray(1, protocol::Download), DownloadReplyLength,
                                          link.timings().commandTimeoutMs))
        held.count = measurementCountOf(reply.bytes);
    return held;
}

RecordsHeld readRecordsBack(Link& link, const Regional& regional) {
    RecordsHeld held;
    InstrumentHeader header;
    // The download writes through references: the header and this flag are dropped on return, and
    // only the lines go to the caller.
    bool unsaved = false;
    const DownloadResult result =
        downloadMeasurements(link, regional, {header, held.lines, unsaved});
    // An unanswered "L" also ends as NoAnswer, so read stays false even though the block had
    // arrived.
    held.read = result.outcome != DownloadOutcome::NoAnswer &&
                result.outcome != DownloadOutcome::NoParameters;
    held.whole = result.outcome == DownloadOutcome::Complete ||
                 result.outcome == DownloadOutcome::NoMeasurement;
    held.records = result.records;
    // Records past the count came after every slot announced, each of those in step: the
    // memory is whole up to them.
    if (result.fault == StreamFault::BeyondCount && result.slotsReceived >= result.announced) {
        const qsizetype kept = std::max(0, result.doubtfulLine - 1);
        held.lines.resize(std::min(held.lines.size(), kept));
        held.records.truncate(held.lines.size() * qsizetype(sizeof(MeasurementRecord)));
        held.whole = true;
    }
    return held;
}

} // namespace nivalis
