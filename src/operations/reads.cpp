#include "operations.h"

#include "formats/download.h"
#include "formats/protocol.h"

namespace nivalis {

namespace {
const QByteArray Ack(1, protocol::Acknowledge);
}

bool LireParametres(Link& link, const Regional& regional, InstrumentHeader& header,
                    QByteArray* block) {
    const Reply reply = link.exchange(QByteArray(1, protocol::ReadParameters),
                                      protocol::ReplyLength, link.timings().commandTimeoutMs);
    // A reply cut short still gives every field whose bytes arrived.
    decodeParameterReply(reply.bytes, regional, header);
    if (block)
        *block = parameterBlockOf(reply.bytes);
    link.sendWithoutWait(Ack, protocol::AfterReadLength);
    return reply.answered;
}

void LireHorloge(Link& link, int pcYear, QString& ClockText) {
    if (const Reply reply = link.exchange(QByteArray(1, protocol::ReadClock),
                                          protocol::ReplyLength, link.timings().commandTimeoutMs)) {
        if (const auto text = decodeClockReply(reply.bytes, pcYear))
            ClockText = *text;
    }
    link.sendWithoutWait(Ack, protocol::AfterReadLength);
}

int searchInstrument(Link& link) {
    Operation operation(link);
    return link.ChercheSonde();
}

namespace {
// Opens the port, wakes the instrument and runs read when it answered ready.
template <typename Read> int wakeAndRead(Link& link, Read read) {
    Operation operation(link);
    operation.open();
    const int wake = link.ConnectSonde();
    if (wake == 0)
        read();
    return wake;
}
} // namespace

int readParameters(Link& link, const Regional& regional, InstrumentHeader& header,
                   bool* parametersRead) {
    bool whole = false;
    const int wake = wakeAndRead(link, [&] { whole = LireParametres(link, regional, header); });
    if (parametersRead)
        *parametersRead = whole;
    return wake;
}

int readClock(Link& link, int pcYear, QString& ClockText) {
    return wakeAndRead(link, [&] { LireHorloge(link, pcYear, ClockText); });
}

int ArretSonde(Link& link) {
    Operation operation(link);
    operation.open();
    if (link.ConnectSonde() != 0)
        return -1;
    const Reply reply = link.exchange(QByteArray(1, protocol::Stop),
                                      protocol::AcknowledgementLength,
                                      link.timings().commandTimeoutMs);
    return reply.acknowledged() ? 0 : 1;
}

} // namespace nivalis

namespace nivalis {

HeldMeasurements measurementsHeld(Link& link, const Regional& regional) {
    HeldMeasurements held;
    Operation operation(link);
    operation.open();
    held.wake = link.ConnectSonde();
    if (held.wake != 0)
        return held;
    held.parametersRead = LireParametres(link, regional, held.header);
    // As the download does between the block and "L"; a count of 0 is left the same way.
    link.Pause(link.timings().betweenExchangesMs);
    link.ConnectSonde();
    if (const Reply reply = link.exchange(QByteArray(1, protocol::Download), DownloadReplyLength,
                                          link.timings().commandTimeoutMs))
        held.count = measurementCountOf(reply.bytes);
    return held;
}

} // namespace nivalis
