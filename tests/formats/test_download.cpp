#include "formats/bytes.h"
#include "formats/download.h"

#include <QtTest>

using namespace nivalis;

namespace {

// A record whose every byte tells where it came from.
MeasurementRecord recordOf(quint8 tag) {
    MeasurementRecord record;
    record.fill(tag);
    return record;
}

QByteArray firstReplyWith(int count) {
    QByteArray reply(DownloadReplyLength, '\x55');
    reply[54] = char(count & 0xFF);
    reply[55] = char(count >> 8);
    for (int i = 0; i < 9; ++i)
        reply.replace(56 + 8 * i, 8, toByteArray(recordOf(quint8(0x10 + i))));
    reply.replace(128, 3, "\xA0\xA1\xA2");
    return reply;
}

// Continuation reply: ends the pending record with B3..B7, then fifteen records tagged
// 0x20 + index, then begins the next record with C0 C1 C2.
QByteArray continuationReply() {
    QByteArray reply(DownloadReplyLength, '\x55');
    reply.replace(3, 5, "\xB3\xB4\xB5\xB6\xB7");
    for (int i = 0; i < 15; ++i)
        reply.replace(8 + 8 * i, 8, toByteArray(recordOf(quint8(0x20 + i))));
    reply.replace(128, 3, "\xC0\xC1\xC2");
    return reply;
}

} // namespace

class TestDownload : public QObject {
    Q_OBJECT

private slots:
    void readsMeasurementCount() {
        QCOMPARE(measurementCountOf(firstReplyWith(130)), 130);
        QCOMPARE(measurementCountOf(firstReplyWith(0x1234)), 0x1234);
        QCOMPARE(measurementCountOf(firstReplyWith(0xFFFF)), 0xFFFF);
        QVERIFY(!measurementCountOf(firstReplyWith(130).first(55)));
    }

    void cutsRecordsAcrossReplies() {
        RecordStream stream;
        QList<MeasurementRecord> expected;
        for (int i = 0; i < 9; ++i)
            expected.append(recordOf(quint8(0x10 + i)));
        QCOMPARE(stream.firstReply(firstReplyWith(130)), expected);

        expected = {bytesOf<8>("\xA0\xA1\xA2\xB3\xB4\xB5\xB6\xB7")};
        for (int i = 0; i < 15; ++i)
            expected.append(recordOf(quint8(0x20 + i)));
        QCOMPARE(stream.continuation(continuationReply()), expected);

        QCOMPARE(stream.continuation(continuationReply()).first(),
                 bytesOf<8>("\xC0\xC1\xC2\xB3\xB4\xB5\xB6\xB7"));
    }

    // Only bytes 1-3, the time stamp, mark erased memory; the stream gives erased slots all
    // the same, for the download to count them.
    void marksErasedSlots_data() {
        QTest::addColumn<int>("erasedByte");
        QTest::addColumn<bool>("erased");
        for (int byte = 0; byte < 8; ++byte)
            QTest::addRow("0xFF in byte %d", byte) << byte << (byte >= 1 && byte <= 3);
    }

    void marksErasedSlots() {
        QFETCH(int, erasedByte);
        QFETCH(bool, erased);
        QByteArray reply = continuationReply();
        reply[8 + 8 * 4 + erasedByte] = '\xFF';
        RecordStream stream;
        const QList<MeasurementRecord> records = stream.continuation(reply);
        QCOMPARE(records.size(), 16);
        QCOMPARE(isErased(records.at(5)), erased);
        for (int i = 0; i < 16; ++i) {
            if (i != 5)
                QVERIFY(!isErased(records.at(i)));
        }
    }

    // A slot that straddles two replies is erased as a whole one is, whichever reply brought
    // its 0xFF.
    void straddlingSlotCanBeErased() {
        QByteArray first = firstReplyWith(130);
        QByteArray next = continuationReply();
        RecordStream stream;
        stream.firstReply(first);
        QVERIFY(!isErased(stream.continuation(next).first()));
        next[3] = '\xFF'; // byte 3 of the straddling record
        QVERIFY(isErased(stream.continuation(next).first()));
        first[129] = '\xFF'; // byte 1 of the straddling record
        stream.firstReply(first);
        QVERIFY(isErased(stream.continuation(continuationReply()).first()));
        QByteArray erased(DownloadReplyLength, '\xFF');
        stream.firstReply(erased);
        const QList<MeasurementRecord> records = stream.continuation(erased);
        QCOMPARE(records.size(), 16);
        QVERIFY(std::all_of(records.begin(), records.end(), isErased));
    }

    // An incomplete reply is discarded as a whole and the pending bytes wait on.
    void ignoresShortReplies() {
        RecordStream stream;
        QVERIFY(stream.firstReply(firstReplyWith(130).first(DownloadReplyLength - 1)).isEmpty());
        stream.firstReply(firstReplyWith(130));
        const QByteArray reply = continuationReply();
        QVERIFY(stream.continuation(reply.first(DownloadReplyLength - 1)).isEmpty());
        QVERIFY(stream.continuation(QByteArrayView()).isEmpty());
        QCOMPARE(stream.continuation(reply).first(),
                 bytesOf<8>("\xA0\xA1\xA2\xB3\xB4\xB5\xB6\xB7"));
    }
};

QTEST_GUILESS_MAIN(TestDownload)
#include "test_download.moc"
