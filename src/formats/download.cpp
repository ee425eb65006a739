/*
 * Cuts download replies into eight-byte records and judges whether a record can be real.
 * RecordStream carries the three bytes that begin an unfinished record over to the next reply, so
 * firstReply must come first and continuation then once per reply, in order. The checks on time
 * stamps share timeStampOf, which unpacks the bit fields of bytes 1 to 3.
 */
#include "formats/download.h"

#include <algorithm>

namespace nivalis {

namespace {

constexpr int CountAt = 54;
constexpr int FirstRecordsAt = 56;
constexpr int FirstRecordCount = 9;
constexpr int StraddleEndAt = 3;
constexpr int ContinuationRecordsAt = 8;
constexpr int ContinuationRecordCount = 15;
constexpr int PendingAt = 128;
constexpr int RecordSize = 8;
constexpr int PendingSize = 3;
// Both layouts must end at byte 131, right after the pending bytes: 56 + 75 and 3 + 128.
static_assert(FirstRecordsAt + FirstReplyStreamBytes == PendingAt + PendingSize);
static_assert(StraddleEndAt + ContinuationStreamBytes == PendingAt + PendingSize);

MeasurementRecord recordAt(QByteArrayView reply, int offset) {
    MeasurementRecord record;
    std::copy_n(reply.begin() + offset, RecordSize, record.begin());
    return record;
}

struct TimeStamp {
    int hour, minute, day, month;
    bool decimal;
};

TimeStamp timeStampOf(const MeasurementRecord& record) {
    // Bytes 1 to 3 form a 24-bit word, low byte first, with the month lowest, then day, minute and
    // hour: 32 CE 8E reads as 23:59 on 31/12.
    const quint32 word = record[1] | (record[2] << 8) | (record[3] << 16);
    auto field = [word](int shift, quint32 mask) { return int((word >> shift) & mask); };
    const int units[] = {field(18, 0xF), field(11, 0xF), field(5, 0xF), field(0, 0xF)};
    return {field(22, 0x3) * 10 + units[0], field(15, 0x7) * 10 + units[1],
            field(9, 0x3) * 10 + units[2], field(4, 0x1) * 10 + units[3],
            std::all_of(std::begin(units), std::end(units), [](int digit) { return digit <= 9; })};
}

// Minutes from the start of a year whose months all have 31 days: enough to order two stamps.
int minuteOfYear(const TimeStamp& stamp) {
    return ((stamp.month * 31 + stamp.day) * 24 + stamp.hour) * 60 + stamp.minute;
}

} // namespace

// One such byte is enough: in byte 1, 2 or 3 it would set the units digit of the month, minute or
// hour to 15.
bool isErased(const MeasurementRecord& record) {
    return record[1] == 0xFF || record[2] == 0xFF || record[3] == 0xFF;
}

bool isPlausibleRecord(const MeasurementRecord& record) {
    const TimeStamp stamp = timeStampOf(record);
    const quint32 counter = record[4] | (record[5] << 8);
    bool decimalCounter = true;
    for (const int shift : {12, 8, 4, 0})
        decimalCounter = decimalCounter && ((counter >> shift) & 0xF) <= 9;
    return stamp.decimal && decimalCounter && stamp.hour <= 23 && stamp.minute <= 59 &&
           stamp.day >= 1 && stamp.day <= 31 && stamp.month >= 1 && stamp.month <= 12;
}

// Equal stamps pass. The year bits wrap, so 3 followed by 0 is a step forward, and across a step
// the dates are not compared.
bool comesAfter(const MeasurementRecord& earlier, const MeasurementRecord& later) {
    const int earlierYear = earlier[0] >> 6;
    const int laterYear = later[0] >> 6;
    if (laterYear == earlierYear)
        return minuteOfYear(timeStampOf(later)) >= minuteOfYear(timeStampOf(earlier));
    return laterYear == (earlierYear + 1) % 4;
}

std::optional<int> measurementCountOf(QByteArrayView firstReply) {
    // Needs only 56 bytes, so the count can be read from a reply too short for firstReply.
    if (firstReply.size() < CountAt + 2)
        return std::nullopt;
    return quint8(firstReply[CountAt]) + 256 * quint8(firstReply[CountAt + 1]);
}

QList<MeasurementRecord> RecordStream::firstReply(QByteArrayView reply) {
    if (reply.size() < DownloadReplyLength)
        return {};
    QList<MeasurementRecord> records;
    for (int i = 0; i < FirstRecordCount; ++i)
        records.append(recordAt(reply, FirstRecordsAt + i * RecordSize));
    keepPending(reply);
    return records;
}

QList<MeasurementRecord> RecordStream::continuation(QByteArrayView reply) {
    if (reply.size() < DownloadReplyLength)
        return {};
    MeasurementRecord straddling;
    // Has to precede keepPending, which overwrites these three bytes with the start of the next
    // record.
    std::copy(pending_.begin(), pending_.end(), straddling.begin());
    std::copy_n(reply.begin() + StraddleEndAt, RecordSize - PendingSize,
                straddling.begin() + PendingSize);
    QList<MeasurementRecord> records{straddling};
    for (int i = 0; i < ContinuationRecordCount; ++i)
        records.append(recordAt(reply, ContinuationRecordsAt + i * RecordSize));
    keepPending(reply);
    return records;
}

void RecordStream::keepPending(QByteArrayView reply) {
    std::copy_n(reply.begin() + PendingAt, PendingSize, pending_.begin());
}

} // namespace nivalis
