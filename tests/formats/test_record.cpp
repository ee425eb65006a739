/*
 * Checks how an eight-byte record becomes a tab-separated line by running ConvertMesure over
 * tables of records and comparing the text it returns. Qt Test runs a slot once for each row added
 * by the slot of the same name ending in _data, and QFETCH finds the columns by name, so names and
 * types must agree in both. The counter is passed by reference and holds the previous record's
 * reading, so a test sets it before the call. The PC clock is an argument too, which keeps the
 * expected years independent of the day the tests run.
 */
#include "formats/bytes.h"
#include "formats/record.h"

#include <QtTest>

using namespace nivalis;

namespace {

// Coefficient, background and period, as texts with a decimal comma. With 123 impulses they give a
// rate of 123 * 60 / 15 - 2.5 = 489.5 and a concentration of 489.5 * 45 = 22027.5, which the lines
// show cut to 489 and 22027.
const ConversionParams Example{"45", "2,5", "15"};
// A PC clock late enough in 2015 for every time stamp of the tables but those of the year rule.
const QDateTime PcNow(QDate(2015, 7, 1), QTime(12, 0));

// A text that does not fit the pattern yields an invalid QDateTime rather than an error, so the
// row texts must follow it exactly.
QDateTime pcClock(const char* text) {
    return QDateTime::fromString(text, "dd/MM/yyyy HH:mm");
}

// A record whose time-stamp digits are those of "hh:mm dd/mm/yyyy", read by position so that
// impossible dates can be written too; the year gives only its two low bits.
QByteArray recordAt(const char* stamp) {
    const QString text(stamp);
    // digitValue() is -1 for a character that is no digit, and the cast turns that into all ones,
    // so the text needs digits at the positions read.
    const auto digit = [&](int at) { return quint32(text.at(at).digitValue()); };
    // Units digits get four bits, tens digits fewer: two for hours and days, three for minutes,
    // one for months. A tens digit above 3, 7 or 1 respectively would spill into the field above
    // it. "08:45 15/06" packs to 0x222AA6.
    const quint32 word = digit(0) << 22 | digit(1) << 18 | digit(3) << 15 | digit(4) << 11 |
                         digit(6) << 9 | digit(7) << 5 | digit(9) << 4 | digit(10);
    // Bytes 4 and 5 hold the counter reading 0123, low byte first, one digit to a nibble. The
    // first four bytes are replaced below.
    QByteArray record = QByteArray::fromHex("2E00000023010000");
    // The year goes into the top two bits, above the battery field 0x2E: 2014 & 3 is 2, which
    // gives 0xAE.
    record[0] = char((text.mid(12).toInt() & 3) << 6 | 0x2E);
    // The word is stored low byte first, so 0x222AA6 becomes A6 2A 22, as in the hex of the worked
    // example.
    record[1] = char(word & 0xFF);
    record[2] = char(word >> 8 & 0xFF);
    record[3] = char(word >> 16);
    return record;
}

} // namespace

// Q_OBJECT and the private slots section let Qt Test find the test functions through the
// meta-object; a function moved out of that section would no longer be run.
class TestRecord : public QObject {
    Q_OBJECT

private slots:
    void converts_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("previous");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("counter");
        const auto row = [](const char* name, const char* hex, int previous, const char* line,
                            int counter) {
            QTest::newRow(name) << QByteArray::fromHex(hex) << previous << QString(line) << counter;
        };
        row("worked example", "AEA62A2223010040", 0, "08:45 15/06/2014\t3,6\t489\t22027\t1\t0\t123",
            123);
        // The reading fell from 9990 to 5, so the count is taken through 9999: 9999 - 9990 + 5 =
        // 14 impulses. That gives a rate of 14 * 4 - 2.5 = 53.5 and a concentration of 2407.5.
        row("counter wrap", "AEA62A2205000040", 9990, "08:45 15/06/2014\t3,6\t53\t2407\t1\t0\t14",
            5);
        // One impulse gives 4 - 2.5 = 1.5. The concentration comes from the uncut rate, 1.5 * 45 =
        // 67.5, not from the 1 that is shown, which would give 45.
        row("fractions cut down", "AEA62A2224010040", 123, "08:45 15/06/2014\t3,6\t1\t67\t1\t0\t1",
            124);
        row("no impulse, below the background", "AEA62A2223010040", 123,
            "08:45 15/06/2014\t3,6\t0\t0\t1\t0\t0", 123);
        // 0xD0 is year bits 3 above a battery field of 16; the next two rows take the field to its
        // ends, 0 and 63.
        row("battery field 16", "D0A62A2223010000", 0,
            "08:45 15/06/2015\t1,3\t489\t22027\t0\t0\t123", 123);
        row("battery field 0", "C0A62A2223010000", 0,
            "08:45 15/06/2015\t0,0\t489\t22027\t0\t0\t123", 123);
        row("battery field 63", "FFA62A2223010000", 0,
            "08:45 15/06/2015\t4,9\t489\t22027\t0\t0\t123", 123);
        row("year bits 0", "00A62A2223010000", 0, "08:45 15/06/2012\t0,0\t489\t22027\t0\t0\t123",
            123);
        // Bit 0x40 of the last byte sets the fifth column and bit 0x20 the sixth. 0x9F, two rows
        // further down, has the remaining bits set and must leave both at 0.
        row("both flags", "AEA62A2223010060", 0, "08:45 15/06/2014\t3,6\t489\t22027\t1\t1\t123",
            123);
        row("battery fault only", "AEA62A2223010020", 0,
            "08:45 15/06/2014\t3,6\t489\t22027\t0\t1\t123", 123);
        row("unused flag bits", "AEA62A222301009F", 0,
            "08:45 15/06/2014\t3,6\t489\t22027\t0\t0\t123", 123);
        // With all 24 bits set, each tens digit is at its largest and each units nibble is 15, so
        // hours read "3" and "15". The line shows them as they stand instead of refusing the
        // record.
        row("erased time stamp", "AEFFFFFF23010000", 0,
            "315:715 315/115/2014\t3,6\t489\t22027\t0\t0\t123", 123);
        // Nibbles are joined as decimal texts, so four of 15 read 15151515. The concentration is
        // then above 2147483647 and needs more than a 32-bit integer.
        row("counter nibbles above 9", "AEA62A22FFFF0000", 0,
            "08:45 15/06/2014\t3,6\t60606057\t2727272587\t0\t0\t15151515", 15151515);
    }

    void converts() {
        QFETCH(QByteArray, record);
        QFETCH(int, previous);
        QFETCH(QString, line);
        QFETCH(int, counter);
        int PreviousCounter = previous;
        QCOMPARE(
            ConvertMesure(bytesOf<8>(record), PreviousCounter, Example, PcNow, Regional::french()),
            line);
        // What must be left behind is the record's own reading, not the impulse count: 5 after the
        // wrap, where 14 impulses were counted.
        QCOMPARE(PreviousCounter, counter);
    }

    // The record keeps the year's two low bits: its year is the latest with those bits that
    // dates it no more than a day after the PC's clock.
    void yearIsTheLatestNotInTheFuture_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QDateTime>("pcNow");
        QTest::addColumn<QString>("stamp");
        const auto row = [](const char* name, const QByteArray& record, const char* pcNow,
                            const char* stamp) {
            QTest::newRow(name) << record << pcClock(pcNow) << QString(stamp);
        };
        row("last day of the year read the next day", recordAt("23:00 31/12/2027"),
            "01/01/2028 09:00", "23:00 31/12/2027");
        row("year bits 3 read in 2016", recordAt("08:45 15/06/2015"), "01/03/2016 10:00",
            "08:45 15/06/2015");
        row("year bits 0 read in 2015", recordAt("08:45 15/06/2012"), "01/03/2015 10:00",
            "08:45 15/06/2012");
        // 2014 has the right bits, but June lies after the PC's March, so the year drops by four.
        row("later in the PC's year", recordAt("08:45 15/06/2014"), "01/03/2014 10:00",
            "08:45 15/06/2010");
        row("the PC's own minute", recordAt("10:00 01/03/2016"), "01/03/2016 10:00",
            "10:00 01/03/2016");
        row("instrument clock ahead over the new year", recordAt("00:30 01/01/2028"),
            "31/12/2027 23:50", "00:30 01/01/2028");
        // Exactly 24 hours ahead is still accepted; the next row is one minute more and falls back
        // from 2028 to 2024.
        row("a whole day ahead", recordAt("23:50 01/01/2028"), "31/12/2027 23:50",
            "23:50 01/01/2028");
        row("more than a day ahead", recordAt("23:51 01/01/2028"), "31/12/2027 23:50",
            "23:51 01/01/2024");
        // 2100 also has year bits 0 but no 29 February, so the search must go on to 2096.
        row("29 February before a year that is no leap year", recordAt("12:00 29/02/2096"),
            "01/06/2101 12:00", "12:00 29/02/2096");
        // A stamp that is no real date cannot be compared with the clock. This row and the two
        // below expect the latest year with the right bits that is not after the PC's year: 2010
        // rather than 2014 when read in 2013.
        row("erased time stamp", QByteArray::fromHex("AEFFFFFF23010000"), "01/05/2013 12:00",
            "315:715 315/115/2010");
        row("a day no month has", recordAt("12:00 31/04/2014"), "01/05/2013 12:00",
            "12:00 31/04/2010");
        row("an hour no day has", recordAt("24:00 01/01/2015"), "01/05/2014 12:00",
            "24:00 01/01/2011");
    }

    void yearIsTheLatestNotInTheFuture() {
        QFETCH(QByteArray, record);
        QFETCH(QDateTime, pcNow);
        QFETCH(QString, stamp);
        int PreviousCounter = 0;
        const QString line =
            ConvertMesure(bytesOf<8>(record), PreviousCounter, Example, pcNow, Regional::french());
        QCOMPARE(line.section(u'\t', 0, 0), stamp);
    }

    // The separator applies both ways: "2.5" must be understood as the background, and the volts
    // must come out as 3.6.
    void followsRegionalDecimalSeparator() {
        int PreviousCounter = 0;
        const QString line =
            ConvertMesure(bytesOf<8>(QByteArray::fromHex("AEA62A2223010040")), PreviousCounter,
                          {"45", "2.5", "15"}, PcNow, Regional{u'.'});
        QCOMPARE(line, "08:45 15/06/2014\t3.6\t489\t22027\t1\t0\t123");
    }

    // Rate and concentration from the parameter texts; without usable parameters the line keeps
    // what the record alone gives and invents no rate.
    void ratesFromParameters_data() {
        QTest::addColumn<QString>("coefficient");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("concentration");
        // 123 impulses in 1000 minutes are 7.38 a minute, less than the background of 25.5, so
        // both results are held at 0.
        QTest::newRow("below the background") << "45"
                                              << "25,5"
                                              << "1000"
                                              << "0"
                                              << "0";
        QTest::newRow("no block read") << ""
                                       << ""
                                       << ""
                                       << ""
                                       << "";
        QTest::newRow("period 0") << "45"
                                  << "2,5"
                                  << "0"
                                  << ""
                                  << "";
        QTest::newRow("period not a number") << "45"
                                             << "2,5"
                                             << "15mn"
                                             << ""
                                             << "";
        // Under the French settings "2.5" is not a number. Neither result is given, rather than a
        // rate with no background taken off.
        QTest::newRow("background with a point") << "45"
                                                 << "2.5"
                                                 << "15"
                                                 << ""
                                                 << "";
        QTest::newRow("no coefficient") << ""
                                        << "2,5"
                                        << "15"
                                        << "489"
                                        << "";
        // 2147483648 is one more than a signed 32-bit integer holds. The rate does not depend on
        // the coefficient, so it stays.
        QTest::newRow("coefficient beyond 32 bits") << "2147483648"
                                                    << "2,5"
                                                    << "15"
                                                    << "489"
                                                    << "";
        // The rate is 7380 + 999999999999999. Its exact product with 45 ends in 055; the expected
        // 056 is the nearest double, since doubles of this size are 8 apart.
        QTest::newRow("rate beyond 32 bits") << "45"
                                             << "-999999999999999"
                                             << "1"
                                             << "1000000000007379"
                                             << "45000000000332056";
        // The product is about 2.1e24, beyond the 9.2e18 of a signed 64-bit integer, so the column
        // is left empty while the rate stays.
        QTest::newRow("concentration beyond 64 bits") << "2147483647"
                                                      << "-999999999999999"
                                                      << "1"
                                                      << "1000000000007379"
                                                      << "";
        // Unlike a period of 0, a negative one is computed with: -492 - 2.5 is below zero and
        // shows as 0.
        QTest::newRow("negative period") << "45"
                                         << "2,5"
                                         << "-15"
                                         << "0"
                                         << "0";
    }

    void ratesFromParameters() {
        QFETCH(QString, coefficient);
        QFETCH(QString, background);
        QFETCH(QString, period);
        QFETCH(QString, rate);
        QFETCH(QString, concentration);
        int PreviousCounter = 0;
        const QString line =
            ConvertMesure(bytesOf<8>(QByteArray::fromHex("AEA62A2223010040")), PreviousCounter,
                          {coefficient, background, period}, PcNow, Regional::french());
        const QStringList expected{"08:45 15/06/2014", "3,6", rate, concentration, "1", "0", "123"};
        QCOMPARE(line.split(u'\t'), expected);
        QCOMPARE(PreviousCounter, 123);
    }
};

QTEST_GUILESS_MAIN(TestRecord)
#include "test_record.moc"
