#include "operations.h"

namespace nivalis {

namespace {
constexpr char Ack = 0x06;
}

bool LireParametres(Link& link, const Regional& regional, InstrumentHeader& header,
                    QByteArray* block) {
    link.exchange(QByteArrayLiteral("e"), 133, link.timings().commandTimeoutMs);
    const bool whole = link.ReplyComplete;
    // A reply cut short still gives every field whose bytes arrived.
    decodeParameterReply(link.ReplyBuffer, regional, header);
    if (block)
        *block = parameterBlockOf(link.ReplyBuffer);
    link.sendWithoutWait(QByteArray(1, Ack), 2);
    return whole;
}

void LireHorloge(Link& link, int pcYear, QString& ClockText) {
    if (link.exchange(QByteArrayLiteral("h"), 133, link.timings().commandTimeoutMs)) {
        if (const auto text = decodeClockReply(link.ReplyBuffer, pcYear))
            ClockText = *text;
    }
    link.sendWithoutWait(QByteArray(1, Ack), 2);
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
    const bool answered = link.exchange(QByteArrayLiteral("A"), 1, link.timings().commandTimeoutMs);
    return answered && link.ReplyBuffer.startsWith(Ack) ? 0 : 1;
}

} // namespace nivalis
