#pragma once

#include "formats/protocol.h"
#include "formats/record.h"

#include <QByteArrayView>
#include <QList>
#include <optional>

namespace nivalis {

// The replies of a download ("L", then one per acknowledgement), every one 133 bytes long.
constexpr int DownloadReplyLength = protocol::ReplyLength;
// The bytes of each reply that carry the record stream: bytes 56 to 130 of the reply to "L",
// bytes 3 to 130 of every continuation.
constexpr int FirstReplyStreamBytes = 75;
constexpr int ContinuationStreamBytes = 128;

// The number of stored measurements in the reply to "L" (bytes 54-55, low byte first);
// nothing when those bytes did not arrive.
std::optional<int> measurementCountOf(QByteArrayView firstReply);

// Cuts the replies of one download into records. Records run on from reply to reply: the last
// three bytes of each reply begin a record that the next reply ends, and the stream holds them
// in between. A reply shorter than DownloadReplyLength gives no record and changes nothing.
// Every slot of the memory is given, erased ones too: the caller counts them against the count
// announced.
class RecordStream {
public:
    // The nine records of the reply to "L". Which of them stand for stored measurements is the
    // caller's to judge from the count.
    QList<MeasurementRecord> firstReply(QByteArrayView reply);
    // The record begun by the previous reply, then the fifteen whole records.
    QList<MeasurementRecord> continuation(QByteArrayView reply);

private:
    void keepPending(QByteArrayView reply);

    std::array<quint8, 3> pending_{};
};

// A slot of erased memory: 0xFF in byte 1, 2 or 3, where no time stamp can hold it. It stands
// for no measurement, wherever it falls, a record that straddles two replies too.
bool isErased(const MeasurementRecord& record);

// The most lines a download keeps: the count is 16 bits wide, and a result file holds no more.
constexpr int MaxDownloadLines = 65535;

// What an instrument writes: a time stamp whose digits are decimal and name a possible date and
// time (the year aside) and a counter of four decimal digits. Anything else is a record read out
// of step with the stream.
bool isPlausibleRecord(const MeasurementRecord& record);

// The time stamp of later is not before that of earlier. The year bits may step on by one (a
// new year); any other change of them goes back in time.
bool comesAfter(const MeasurementRecord& earlier, const MeasurementRecord& later);

} // namespace nivalis
