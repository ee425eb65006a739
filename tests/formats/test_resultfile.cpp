/*
 * Checks the two last steps on the way to a result file: building its bytes from a header and
 * measurement lines, and changing text to and from Windows-1252. The first test runs the whole
 * chain, from parameter block, download reply and record to a byte-for-byte comparison with a
 * stored example. The others feed single bytes, mixed rows and characters with no place in the
 * code page through the converters.
 */
#include "formats/bytes.h"
#include "formats/cp1252.h"
#include "formats/download.h"
#include "formats/resultfile.h"

#include <QFile>
#include <QtTest>

using namespace nivalis;

class TestResultFile : public QObject {
    Q_OBJECT

private slots:
    // From the instrument's bytes to the file: instrument 12, version 3, coefficient 45,
    // background 2,5, background time 24 h, period 15 min, comment "Cave", start 08:30 on
    // 15/06/2014, 130 stored measurements, one line.
    void writesExampleFile() {
        Block block = HeaderTemplate;
        // Offset in the block, then the bytes in hex. Numbers are plain binary, with the
        // background in tenths: 0x19 is 25, so 2,5, and the 0x18 after it is 24 hours. The start
        // is written digit by digit, so 08 30 15 06 14 reads as it looks.
        const std::pair<int, const char*> fields[] = {
            {0, "03"},          {13, "1918"}, {22, "2D"},
            {26, "0F"},         {28, "0121"}, {30, "43617665202020202020202020202020"},
            {46, "0830150614"},
        };
        for (const auto& [offset, hex] : fields) {
            const QByteArray bytes = QByteArray::fromHex(hex);
            std::copy(bytes.begin(), bytes.end(), block.begin() + offset);
        }
        const Regional french = Regional::french();
        InstrumentHeader header;
        // The explicit length is needed because the prefix contains zero bytes; without it the
        // array would end after the "e" and the block would be shifted by two.
        decodeParameterReply(QByteArray("e\0\0", 3) + toByteArray(block), french, header);
        QByteArray firstReply(DownloadReplyLength, '\0');
        // 0x82 is 130. The count is split again below into low byte 130 and high byte 0.
        firstReply[54] = '\x82';
        const int count = *measurementCountOf(firstReply);
        header.MeasurementCount = DecodeMeasurementCount(count & 0xFF, count >> 8);
        int PreviousCounter = 0;
        const QString line =
            ConvertMesure(bytesOf<8>(QByteArray::fromHex("AEA62A2223010040")), PreviousCounter,
                          {header.Coefficient, header.Background, header.Period},
                          QDateTime(QDate(2014, 12, 1), QTime(12, 0)), french);

        // Opened without the Text flag, so line ends are compared exactly as stored.
        QFile fixture(NIVALIS_FORMATS_DATA "/result-example.txt");
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        QCOMPARE(buildResultFile(header, {line}), fixture.readAll());
    }

    void decodesCodePage_data() {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("codePoint");
        // 0x81, 0x8D and 0x9D have no character in Windows-1252; they map to the code point of the
        // same value, so that they too can be turned back.
        const std::pair<int, int> pairs[] = {
            {0x41, 0x41}, {0x80, 0x20AC}, {0x81, 0x81}, {0x8C, 0x152}, {0x8D, 0x8D}, {0x92, 0x2019},
            {0x9D, 0x9D}, {0x9F, 0x178},  {0xA0, 0xA0}, {0xB0, 0xB0},  {0xE9, 0xE9}, {0xFF, 0xFF},
        };
        for (const auto& [byte, codePoint] : pairs)
            QTest::addRow("0x%02X", byte) << byte << codePoint;
    }

    void decodesCodePage() {
        QFETCH(int, byte);
        QFETCH(int, codePoint);
        const QString text = fromWindows1252(QByteArray(1, char(byte)));
        QCOMPARE(text, QString(QChar(codePoint)));
        QCOMPARE(toWindows1252(text), QByteArray(1, char(byte)));
    }

    void decodesARowOfMixedBytes() {
        QCOMPARE(fromWindows1252("N\xB0 Sonde : \x80\x9F\x81 caf\xE9\t\x92\r\n"),
                 QString::fromUtf8("N° Sonde : €Ÿ\u0081 café\t’\r\n"));
    }

    void everyByteSurvivesTheCodePage() {
        QByteArray bytes;
        for (int byte = 0; byte <= 0xFF; ++byte)
            bytes += char(byte);
        QCOMPARE(toWindows1252(fromWindows1252(bytes)), bytes);
    }

    void marksCharactersOutsideTheCodePage() {
        // U+0080 gets a mark because byte 0x80 already stands for the euro sign. The emoji is two
        // UTF-16 units but one character, hence a single mark.
        QCOMPARE(toWindows1252(QString::fromUtf8("N° Ł\u0080 🙂")), QByteArray("N\xB0 ?? ?"));
        // Half a surrogate pair stands for no character: one mark each, wherever it stands.
        const QChar high(char16_t(0xD83D)), low(char16_t(0xDE42));
        QCOMPARE(toWindows1252(QString(high) + u'a' + low + high), QByteArray("?a??"));
        // The first low half stands alone and the next two units form a pair, so three units give
        // two marks.
        QCOMPARE(toWindows1252(QString(low) + high + low), QByteArray("??"));
        QByteArray appended("x");
        appendWindows1252(appended, QString::fromUtf8("é🙂"));
        QCOMPARE(appended, QByteArray("x\xE9?"));
    }
};

QTEST_GUILESS_MAIN(TestResultFile)
#include "test_resultfile.moc"
