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

MeasurementRecord recordAt(QByteArrayView reply, int offset) {
    MeasurementRecord record;
    std::copy_n(reply.begin() + offset, RecordSize, record.begin());
    return record;
}

bool isErased(const MeasurementRecord& record) {
    return record[1] == 0xFF || record[2] == 0xFF || record[3] == 0xFF;
}

} // namespace

std::optional<int> measurementCountOf(QByteArrayView firstReply) {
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
    std::copy(pending_.begin(), pending_.end(), straddling.begin());
    std::copy_n(reply.begin() + StraddleEndAt, RecordSize - PendingSize,
                straddling.begin() + PendingSize);
    QList<MeasurementRecord> records{straddling};
    for (int i = 0; i < ContinuationRecordCount; ++i) {
        const MeasurementRecord record = recordAt(reply, ContinuationRecordsAt + i * RecordSize);
        if (!isErased(record))
            records.append(record);
    }
    keepPending(reply);
    return records;
}

void RecordStream::keepPending(QByteArrayView reply) {
    std::copy_n(reply.begin() + PendingAt, PendingSize, pending_.begin());
}

} // namespace nivalis
