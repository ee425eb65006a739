/*
 * Checks the instrument's clock format: five bytes hold seconds, minutes, hours, day and month in
 * BCD, with the year reduced to two bits above the day. Tables feed the decoding, encoding and
 * refusal tests, since Qt Test runs a slot once for each row its _data slot adds. Because two bits
 * place a year only within a four-year cycle, decoding also takes the PC's year. The last tests
 * fix which moments may be sent, and how the payload and the reply wrap the five bytes.
 */
#include "formats/clock.h"

#include <QDate>
#include <QtTest>

using namespace nivalis;

class TestClock : public QObject {
    Q_OBJECT

private slots:
    void decodes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("pcYear");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, const char* hex, int pcYear, const char* expected) {
            QTest::newRow(name) << QByteArray::fromHex(hex) << pcYear << QString(expected);
        };
        // D7 is 1101 0111: the top two bits give position 3, the low six the day, 17 in BCD. A PC
        // in 2015 is in the cycle 2012 to 2015, so position 3 means 2015; in 2016 the cycle is
        // 2016 to 2019 and the same bytes mean 2019.
        row("worked example", "304514D703", 2015, "17/03/2015 14:45:30");
        row("position 3 on a PC in 2016", "304514D703", 2016, "17/03/2019 14:45:30");
        row("position 0 on a PC in 2015", "3045141703", 2015, "17/03/2012 14:45:30");
        row("position 0 on a PC in 2016", "3045141703", 2016, "17/03/2016 14:45:30");
        row("month bits 7-5 ignored", "304514D7E3", 2015, "17/03/2015 14:45:30");
        // Each hour nibble is written as a number of its own: 0xA1 gives 10 and then 1, hence 101
        // rather than an error.
        row("hour nibble above 9", "0000A10101", 2015, "01/01/2012 101:00:00");
        row("cut short", "30451417", 2015, "");
    }

    void decodes() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, pcYear);
        QFETCH(QString, expected);
        QCOMPARE(DecodeClock(bytes, pcYear), expected);
    }

    void encodes_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        const auto row = [](const char* text, const char* hex) {
            QTest::newRow(text) << QString(text) << QByteArray::fromHex(hex);
        };
        // Day 31 is 0x31 and 2015, position 3, adds 0xC0, which makes 0xF1.
        row("31/12/2015 08:05:00", "000508F112");
        row("29/02/2016 23:59:59", "5959232902");
        // Blanks left in the time, underscores or spaces, count as zeros: "1_" is hour 10, not
        // hour 1.
        row("01/01/2015 1_:__:__", "000010C101");
        row("01/01/2015 1 :  :  ", "000010C101");
        row("17/03/2015 14:45:30", "304514D703");
    }

    void encodes() {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(EncodeClock(text).toHex(' '), expected.toHex(' '));
    }

    // On the PC year of the text, every real moment comes back as it was written.
    void encodesAndDecodesBack() {
        // 2015 closes one cycle and 2016, a leap year, opens the next, so positions 3 and 0 are
        // both covered. Passing date.year() as the PC's year makes the decoder pick the cycle the
        // text came from.
        for (QDate date(2015, 1, 1); date.year() <= 2016; date = date.addDays(1)) {
            for (const char* time : {"00:00:00", "08:05:09", "23:59:59"}) {
                const QString text = date.toString("dd/MM/yyyy ") + time;
                QCOMPARE(DecodeClock(EncodeClock(text), date.year()), text);
            }
        }
    }

    void refuses_data() {
        QTest::addColumn<QString>("text");
        // Unlike the time, the year may not stay blank. A day of 40 would set bit 6 in BCD, which
        // belongs to the year.
        for (const char* text :
             {"31/02/2015 00:00:00", "29/02/2015 00:00:00", "00/01/2015 00:00:00",
              "01/00/2015 00:00:00", "01/13/2015 00:00:00", "40/01/2015 00:00:00",
              "01/01/2015 25:00:00", "01/01/2015 12:60:00", "01/01/2015 12:00:60",
              "01/01/____ 00:00:00", "0a/01/2015 00:00:00", "01/01/2015 12:00",
              "01/01/2015 -1:00:00"})
            QTest::newRow(text) << QString(text);
    }

    void refuses() {
        QFETCH(QString, text);
        try {
            EncodeClock(text);
            QFAIL("the clock text was accepted");
        } catch (const EncodeError& error) {
            QCOMPARE(int(error.field()), int(EncodeError::Field::Clock));
        }
    }

    // The instrument keeps two bits of the year: a clock it gives back within the PC's four-year
    // cycle, and whose records the program dates no later than a day after the PC's time.
    void reachOfTheClock_data() {
        QTest::addColumn<QDateTime>("pcNow");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        const QDateTime jan2027(QDate(2027, 1, 5), QTime(12, 0, 0));
        const QDateTime dec2027(QDate(2027, 12, 31), QTime(20, 0, 0));
        const QDateTime jan2028(QDate(2028, 1, 1), QTime(0, 30, 0));
        const auto row = [](const char* name, const QDateTime& now, const char* text, bool ok) {
            QTest::newRow(name) << now << QString(text) << ok;
        };
        row("now", jan2027, "05/01/2027 12:00:00", true);
        row("a day ahead", jan2027, "06/01/2027 12:00:00", true);
        row("a second past a day ahead", jan2027, "06/01/2027 12:00:01", false);
        row("the end of the century", jan2027, "31/12/2099 23:59:59", false);
        row("later in the cycle", jan2027, "01/06/2027 00:00:00", false);
        row("the cycle's first second", jan2027, "01/01/2024 00:00:00", true);
        row("the second before it", jan2027, "31/12/2023 23:59:59", false);
        // 2015 and 2027 are both position 3, so the bytes would come back as 31/12/2027.
        row("2015, read as 2027", jan2027, "31/12/2015 08:05:00", false);
        // Fourteen hours ahead is within the day allowed, but 2028 is position 0, which a PC still
        // in 2027 reads as 2024.
        row("ahead into the next cycle", dec2027, "01/01/2028 10:00:00", false);
        row("an hour ahead in the cycle", dec2027, "31/12/2027 21:00:00", true);
        row("a new cycle", jan2028, "01/01/2028 00:30:00", true);
        // Only half an hour old, yet for a PC in 2028 position 3 means 2031.
        row("the cycle just ended", jan2028, "31/12/2027 23:59:59", false);
    }

    void reachOfTheClock() {
        QFETCH(QDateTime, pcNow);
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        try {
            // Returning without a throw is how the check says yes, so each outcome is compared
            // with the row's flag: here for acceptance, in the catch for refusal.
            checkClockInReach(text, pcNow);
            QVERIFY(accepted);
        } catch (const EncodeError& error) {
            QVERIFY2(!accepted, qPrintable(error.detail()));
            QCOMPARE(int(error.field()), int(EncodeError::Field::Clock));
        }
    }

    void payloadIsHAndFiveBytes() {
        const QByteArray payload = clockPayload("31/12/2015 08:05:00");
        QCOMPARE(payload.toHex(' '), QByteArray::fromHex("48000508F112").toHex(' '));
    }

    void replyNeedsItsClockBytes() {
        // The clock fills bytes 3 to 7, after three leading bytes. Eight bytes are therefore
        // enough, while seven lack the month and give no value.
        const QByteArray reply = QByteArray::fromHex("686868304514D703") + QByteArray(125, '\0');
        QCOMPARE(decodeClockReply(reply, 2015), QString("17/03/2015 14:45:30"));
        QCOMPARE(decodeClockReply(reply.first(8), 2015), QString("17/03/2015 14:45:30"));
        QVERIFY(!decodeClockReply(reply.first(7), 2015));
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "test_clock.moc"
