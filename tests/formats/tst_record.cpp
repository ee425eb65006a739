/*
 * Runs ConvertMesure on eight-byte records and compares the tab-separated line and the counter it
 * leaves behind. Here the call takes the PC's year as a plain number, which supplies the part of
 * the year that the record's two bits cannot hold. The tables cover the bit fields, the counter
 * and the year, then parameter texts that are missing, malformed or very large. The counter goes
 * in as the previous reading and comes out as the current one, so it is set before the call.
 */
#include "formats/bytes.h"
#include "formats/record.h"

#include <QtTest>

using namespace nivalis;

namespace {

// Texts for coefficient, background and period. A period of 15 minutes makes one impulse worth 4 a
// minute, from which 2,5 is taken off before multiplying by 45.
const ConversionParams Example{"45", "2,5", "15"};

} // namespace

// The slots must stay under private slots, where Qt Test looks for them; a slot ending in _data
// supplies the rows of its namesake and is not run as a test itself.
class TestRecord : public QObject {
    Q_OBJECT

private slots:
    void converts_data() {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("previous");
        QTest::addColumn<int>("pcYear");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("counter");
        const auto row = [](const char* name, const char* hex, int previous, int pcYear,
                            const char* line, int counter) {
            QTest::newRow(name) << QByteArray::fromHex(hex) << previous << pcYear << QString(line)
                                << counter;
        };
        // The first byte, 0xAE, splits into year bits 2 and battery field 46, shown as 3,6. The
        // next three, low byte first, make 0x222AA6, whose fields read 0 8, 4 5, 1 5 and 0 6. Then
        // come the counter 0123 and the flag bit 0x40.
        row("worked example", "AEA62A2223010040", 0, 2014,
            "08:45 15/06/2014\t3,6\t489\t22027\t1\t0\t123", 123);
        // The two bits replace the lowest two of the PC's year: 2012 with bits 2 is 2014. The
        // result may lie after the PC's year.
        row("same block of years", "AEA62A2223010040", 0, 2012,
            "08:45 15/06/2014\t3,6\t489\t22027\t1\t0\t123", 123);
        // The counter turns over after 9999, so 9990 to 5 is 9 + 5 = 14 impulses and not a
        // negative number.
        row("counter wrap", "AEA62A2205000040", 9990, 2014,
            "08:45 15/06/2014\t3,6\t53\t2407\t1\t0\t14", 5);
        // 1.5 and 67.5 are cut, not rounded; rounding 67.5 would show 68.
        row("fractions cut down", "AEA62A2224010040", 123, 2014,
            "08:45 15/06/2014\t3,6\t1\t67\t1\t0\t1", 124);
        row("no impulse, below the background", "AEA62A2223010040", 123, 2014,
            "08:45 15/06/2014\t3,6\t0\t0\t1\t0\t0", 123);
        row("battery field 16", "D0A62A2223010000", 0, 2014,
            "08:45 15/06/2015\t1,3\t489\t22027\t0\t0\t123", 123);
        row("battery field 0", "C0A62A2223010000", 0, 2014,
            "08:45 15/06/2015\t0,0\t489\t22027\t0\t0\t123", 123);
        row("battery field 63", "FFA62A2223010000", 0, 2014,
            "08:45 15/06/2015\t4,9\t489\t22027\t0\t0\t123", 123);
        // 2016 begins a group of four years, so bits 3 give 2019, three years ahead of the PC.
        row("year bits 3 in 2016", "C0A62A2223010000", 0, 2016,
            "08:45 15/06/2019\t0,0\t489\t22027\t0\t0\t123", 123);
        // 2015 ends its group, so bits 0 lead back to 2012.
        row("year bits 0 in 2015", "00A62A2223010000", 0, 2015,
            "08:45 15/06/2012\t0,0\t489\t22027\t0\t0\t123", 123);
        row("both flags", "AEA62A2223010060", 0, 2014,
            "08:45 15/06/2014\t3,6\t489\t22027\t1\t1\t123", 123);
        row("battery fault only", "AEA62A2223010020", 0, 2014,
            "08:45 15/06/2014\t3,6\t489\t22027\t0\t1\t123", 123);
        // 0x9F holds the bits other than 0x40 and 0x20; none of them may show in the flag columns.
        row("unused flag bits", "AEA62A222301009F", 0, 2014,
            "08:45 15/06/2014\t3,6\t489\t22027\t0\t0\t123", 123);
        row("erased time stamp", "AEFFFFFF23010000", 0, 2014,
            "315:715 315/115/2014\t3,6\t489\t22027\t0\t0\t123", 123);
        // Digits are joined as text, so 0xFFFF reads 15151515, and the counter left behind keeps
        // that value.
        row("counter nibbles above 9", "AEA62A22FFFF0000", 0, 2014,
            "08:45 15/06/2014\t3,6\t60606057\t2727272587\t0\t0\t15151515", 15151515);
    }

    void converts() {
        QFETCH(QByteArray, record);
        QFETCH(int, previous);
        QFETCH(int, pcYear);
        QFETCH(QString, line);
        QFETCH(int, counter);
        int PreviousCounter = previous;
        QCOMPARE(
            ConvertMesure(bytesOf<8>(record), PreviousCounter, Example, pcYear, Regional::french()),
            line);
        QCOMPARE(PreviousCounter, counter);
    }

    // The separator chosen here governs both the reading of "2.5" and the writing of 3.6.
    void followsRegionalDecimalSeparator() {
        int PreviousCounter = 0;
        const QString line =
            ConvertMesure(bytesOf<8>(QByteArray::fromHex("AEA62A2223010040")), PreviousCounter,
                          {"45", "2.5", "15"}, 2014, Regional{u'.', u'/'});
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
        // A period of 0 would divide by zero, so neither result can be given.
        QTest::newRow("period 0") << "45"
                                  << "2,5"
                                  << "0"
                                  << ""
                                  << "";
        // The whole text must be a number; the 15 in front of the letters is not used.
        QTest::newRow("period not a number") << "45"
                                             << "2,5"
                                             << "15mn"
                                             << ""
                                             << "";
        QTest::newRow("background with a point") << "45"
                                                 << "2.5"
                                                 << "15"
                                                 << ""
                                                 << "";
        // Only the concentration needs the coefficient, so the rate of 489 is still shown.
        QTest::newRow("no coefficient") << ""
                                        << "2,5"
                                        << "15"
                                        << "489"
                                        << "";
        QTest::newRow("coefficient beyond 32 bits") << "2147483648"
                                                    << "2,5"
                                                    << "15"
                                                    << "489"
                                                    << "";
        // 1000000000007379 * 45 ends in 055, but doubles of this size are multiples of 8, so the
        // expected text ends in 056.
        QTest::newRow("rate beyond 32 bits") << "45"
                                             << "-999999999999999"
                                             << "1"
                                             << "1000000000007379"
                                             << "45000000000332056";
        QTest::newRow("concentration beyond 64 bits") << "2147483647"
                                                      << "-999999999999999"
                                                      << "1"
                                                      << "1000000000007379"
                                                      << "";
        // The rate comes to -494.5, and a result below zero is shown as 0.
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
                          {coefficient, background, period}, 2014, Regional::french());
        // The columns around the two results must not change with the parameters, nor may the
        // counter, which ends at 123 even when no rate can be given.
        const QStringList expected{"08:45 15/06/2014", "3,6", rate, concentration, "1", "0", "123"};
        QCOMPARE(line.split(u'\t'), expected);
        QCOMPARE(PreviousCounter, 123);
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc output is included
// after the class because the class is declared in a source file and its meta-object code needs
// the full definition.
QTEST_GUILESS_MAIN(TestRecord)
#include "tst_record.moc"
