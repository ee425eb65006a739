/*
 * Checks the simulated instrument at byte level: commands go in through receive(), and the replies
 * are compared with fixed bytes or with the instrument's own block and memory. Long replies have
 * 133 bytes with their content from offset 3, and a download continues with one more reply for
 * each acknowledgement byte 06 until the records are sent. The layout tests pin down the packed
 * records and clock bytes by worked examples. The last test decodes a generated campaign with the
 * helpers stampOf and counterOf, which unpack the bits themselves and so do not lean on the
 * encoder.
 */
#include "sim/instrument.h"

#include <QTest>

using namespace nivalis;

namespace {

const QDateTime PcNow(QDate(2015, 3, 17), QTime(14, 45, 30));

QByteArray hex(const char* text) {
    return QByteArray::fromHex(text);
}

// The single reply to a whole command, or a failure message when it took several exchanges.
QByteArray replyTo(SimInstrument& instrument, const QByteArray& command) {
    const QList<SimExchange> exchanges = instrument.receive(command);
    if (exchanges.size() != 1)
        return "expected one exchange, got " + QByteArray::number(exchanges.size());
    return exchanges.first().reply;
}

// Records that differ from each other and hold no erased byte.
SimInstrument withRecords(int count) {
    SimInstrument instrument;
    // Records are 900 seconds apart with a counter equal to their index, so a lost, repeated or
    // swapped record changes the stream.
    for (int i = 0; i < count; ++i)
        instrument.addRecord(makeRecord(PcNow.addSecs(i * 900), 3.6, i, i % 2, i % 3));
    return instrument;
}

// Decodes a record's time stamp in the four-year cycle of `year`.
QDateTime stampOf(const QByteArray& r, int year) {
    const quint32 w = quint8(r[1]) | quint8(r[2]) << 8 | quint32(quint8(r[3])) << 16;
    const QDate date(year - year % 4 + (quint8(r[0]) >> 6), (w >> 4 & 1) * 10 + (w & 0xF),
                     (w >> 9 & 3) * 10 + (w >> 5 & 0xF));
    const QTime time((w >> 22) * 10 + (w >> 18 & 0xF), (w >> 15 & 7) * 10 + (w >> 11 & 0xF));
    return QDateTime(date, time, Qt::UTC);
}

// The counter has four decimal digits of four bits each, low byte first: 23 01 becomes 0123, that
// is 123.
int counterOf(const QByteArray& r) {
    const int packed = quint8(r[4]) | quint8(r[5]) << 8;
    return (packed >> 12) * 1000 + (packed >> 8 & 0xF) * 100 + (packed >> 4 & 0xF) * 10 +
           (packed & 0xF);
}

} // namespace

// Qt Test runs each slot once for every row of the slot with the same name and "_data". As the
// class is declared in a .cpp file, its moc output has to be included at the end.
class TestSimInstrument : public QObject {
    Q_OBJECT
private slots:
    void statusOnlyWhenAwake_data();
    void statusOnlyWhenAwake();
    void headerAndClockReplies();
    void download_data();
    void download();
    void acknowledgementOutsideDownloadIsSilent_data();
    void acknowledgementOutsideDownloadIsSilent();
    void stopInitialiseAndSetClock();
    void clockSetToImpossibleDigitsReadsThemBack();
    void commandsInPieces();
    void recordLayout_data();
    void recordLayout();
    void clockLayout_data();
    void clockLayout();
    void plausibleInstrumentIsConsistent();
};

// Without modem lines the instrument is awake from the start. With them it takes a rise of DTR,
// and a later fall puts it to sleep again, so the last edge decides.
void TestSimInstrument::statusOnlyWhenAwake_data() {
    QTest::addColumn<bool>("modemLines");
    QTest::addColumn<QList<bool>>("dtr");
    QTest::addColumn<bool>("answered");
    QTest::newRow("pseudo-terminal, no edge") << false << QList<bool>{} << true;
    QTest::newRow("modem lines, no edge") << true << QList<bool>{} << false;
    QTest::newRow("modem lines, DTR low only") << true << QList<bool>{false} << false;
    QTest::newRow("rising edge") << true << QList<bool>{false, true} << true;
    QTest::newRow("risen and dropped") << true << QList<bool>{true, false} << false;
    QTest::newRow("dropped and risen again") << true << QList<bool>{true, false, true} << true;
}

void TestSimInstrument::statusOnlyWhenAwake() {
    QFETCH(bool, modemLines);
    QFETCH(QList<bool>, dtr);
    QFETCH(bool, answered);
    SimInstrument instrument;
    instrument.setStatus(0x05);
    instrument.setModemLines(modemLines);
    for (bool on : dtr)
        instrument.setDtr(on);
    QCOMPARE(replyTo(instrument, "P"), answered ? hex("05") : QByteArray());
    // Awake, it keeps answering until DTR falls.
    QCOMPARE(replyTo(instrument, "P"), answered ? hex("05") : QByteArray());
}

void TestSimInstrument::headerAndClockReplies() {
    SimInstrument instrument;
    instrument.setTimeSource([] { return PcNow; });
    QByteArray block = SimInstrument::templateBlock();
    QCOMPARE(block.size(), 51);
    // The last five bytes are the start time as decimal digits: hour 08, minute 58, day 21, month
    // 03, year 13.
    QCOMPARE(block.right(5), hex("0858210313"));
    // Both values lie above 7F and must come back unchanged in the reply.
    block[22] = char(0x96);
    block[45] = char(0xE9);
    instrument.setBlock(block);

    const QByteArray header = replyTo(instrument, "e");
    QCOMPARE(header.size(), 133);
    QCOMPARE(header.mid(3, 51), block);
    // Outside the block the reply is zero: 3 bytes before it and 79 after it, 82 together.
    QCOMPARE(header.left(3) + header.mid(54), QByteArray(82, '\0'));

    const QByteArray clock = replyTo(instrument, "h");
    QCOMPARE(clock.size(), 133);
    // Second 30, minute 45, hour 14, then D7: its top two bits hold 3, the place of 2015 in its
    // four-year cycle, and the rest the digits 17. The month 03 comes last.
    QCOMPARE(clock.mid(3, 5), hex("304514D703"));
}

// Records have 8 bytes and the first reply has room for 75: nine records take 72, and the tenth is
// split after 3 bytes. A continuation adds 128, so 203 bytes hold 25 records (200) but not 26
// (208). For 300 records, 2400 - 75 = 2325 bytes need 19 continuations.
void TestSimInstrument::download_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("announced"); // -1: the number of records
    QTest::addColumn<int>("continuations");
    QTest::addColumn<QByteArray>("countBytes");
    QTest::newRow("empty memory") << 0 << -1 << 0 << hex("0000");
    QTest::newRow("five, all in the first reply") << 5 << -1 << 0 << hex("0500");
    QTest::newRow("nine, none straddles") << 9 << -1 << 0 << hex("0900");
    QTest::newRow("ten, the tenth straddles") << 10 << -1 << 1 << hex("0a00");
    QTest::newRow("25, first continuation full") << 25 << -1 << 1 << hex("1900");
    QTest::newRow("26, straddles into the second") << 26 << -1 << 2 << hex("1a00");
    QTest::newRow("300, count above one byte") << 300 << -1 << 19 << hex("2c01");
    // The announced count goes into the reply, 700 as BC 02, but the length of the download
    // follows the five records really stored.
    QTest::newRow("count announced apart") << 5 << 700 << 0 << hex("bc02");
}

void TestSimInstrument::download() {
    QFETCH(int, stored);
    QFETCH(int, announced);
    QFETCH(int, continuations);
    QFETCH(QByteArray, countBytes);
    SimInstrument instrument = withRecords(stored);
    if (announced >= 0)
        instrument.setAnnouncedCount(quint16(announced));

    const QByteArray first = replyTo(instrument, "L");
    QCOMPARE(first.size(), 133);
    QCOMPARE(first.mid(3, 51), instrument.block());
    QCOMPARE(first.mid(54, 2), countBytes);
    // The stream starts after the two count bytes and ends before the last two bytes of the reply,
    // which are not compared here.
    QByteArray stream = first.mid(56, 75);
    int answered = 0;
    for (QByteArray next = replyTo(instrument, "\x06"); !next.isEmpty();
         next = replyTo(instrument, "\x06")) {
        QCOMPARE(next.size(), 133);
        stream += next.mid(3, 128);
        // Also stops the loop if the instrument should go on answering without end.
        QVERIFY(++answered <= continuations);
    }
    QCOMPARE(answered, continuations);
    QVERIFY(!instrument.downloading());
    // The empty reply that ended the loop closed the download; another acknowledgement must stay
    // silent as well.
    QCOMPARE(replyTo(instrument, "\x06"), QByteArray());

    // One stream across the replies: the stored records, then erased memory.
    const QByteArray memory = instrument.memory();
    QCOMPARE(stream.left(memory.size()), memory);
    QCOMPARE(stream.mid(memory.size()), QByteArray(stream.size() - memory.size(), char(0xFF)));
}

void TestSimInstrument::acknowledgementOutsideDownloadIsSilent_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("nothing before") << QByteArray();
    QTest::newRow("after e") << QByteArray("e");
    QTest::newRow("after h") << QByteArray("h");
    // A command sent in the middle of a download abandons it, so the next acknowledgement gets no
    // answer.
    QTest::newRow("download left for e") << QByteArray("Le");
    QTest::newRow("download left for P") << QByteArray("LP");
}

void TestSimInstrument::acknowledgementOutsideDownloadIsSilent() {
    QFETCH(QByteArray, before);
    // 40 records make 320 bytes, far more than the first reply holds, so the rows that begin with
    // "L" really leave data waiting.
    SimInstrument instrument = withRecords(40);
    instrument.setModemLines(false);
    instrument.receive(before);
    QCOMPARE(replyTo(instrument, "\x06"), QByteArray());
}

void TestSimInstrument::stopInitialiseAndSetClock() {
    QDateTime pcNow = PcNow;
    SimInstrument instrument = withRecords(12);
    // The time source reads the variable by reference, so the test can move the PC's clock on
    // without waiting.
    instrument.setTimeSource([&pcNow] { return pcNow; });

    QCOMPARE(replyTo(instrument, "A"), hex("06"));
    QVERIFY(!instrument.measuring());

    // All 51 bytes differ, from FF down to CD, so a shifted or shortened block cannot pass.
    QByteArray block(51, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(0xFF - i);
    QCOMPARE(replyTo(instrument, "I" + block), hex("06"));
    QVERIFY(instrument.measuring());
    QCOMPARE(instrument.block(), block);
    // Initialising replaces the block, restarts the measurement and erases the twelve records; the
    // download that follows shows a count of 0 and nothing but FF.
    QCOMPARE(instrument.recordCount(), 0);
    const QByteArray first = replyTo(instrument, "L");
    QCOMPARE(first.mid(3, 51), block);
    QCOMPARE(first.mid(54, 2), hex("0000"));
    QCOMPARE(first.mid(56, 75), QByteArray(75, char(0xFF)));

    // 29/02/2016 23:59:59, year position 0: the PC in 2015 puts it in 2012, a leap year too.
    QCOMPARE(replyTo(instrument, "H" + hex("5959232902")), hex("06"));
    QCOMPARE(instrument.clock(), QDateTime(QDate(2012, 2, 29), QTime(23, 59, 59)));
    // Two seconds on the PC carry the instrument over midnight and out of February: 23:59:59 on
    // the 29th becomes 00:00:01 on 1 March.
    pcNow = pcNow.addSecs(2);
    QCOMPARE(replyTo(instrument, "h").mid(3, 5), hex("0100000103"));
}

void TestSimInstrument::clockSetToImpossibleDigitsReadsThemBack() {
    SimInstrument instrument;
    const QByteArray digits = hex("00002545F3"); // hour 25, day 45 in year position 0
    QCOMPARE(replyTo(instrument, "H" + digits), hex("06"));
    // No real time has the hour 25, so getting the same five bytes back shows that they were not
    // turned into a valid date on the way.
    QCOMPARE(replyTo(instrument, "h").mid(3, 5), digits);
}

void TestSimInstrument::commandsInPieces() {
    SimInstrument instrument;
    instrument.setModemLines(false);
    const QByteArray block = QByteArray(51, 'x');
    const QByteArray stream = "A" + ("I" + block) + ("H" + hex("0005081112")) + "P";
    // "A" takes 1 byte, "I" with its block 52, "H" with its digits 6 and "P" 1, which gives the
    // running totals 1, 53, 59 and 60.
    const QList<int> ends{1, 53, 59, 60}; // bytes fed when each command is whole
    QList<quint8> commands;
    // With pieces of 7 the block is spread over several calls, while the last piece, from byte 56,
    // completes both "H" and "P" and so returns two exchanges.
    for (int fed = 0; fed < stream.size(); fed += 7) {
        for (const SimExchange& e : instrument.receive(stream.mid(fed, 7))) {
            commands.append(e.command);
            // Each command completes in the piece that brings its last byte.
            const int end = ends.at(commands.size() - 1);
            QVERIFY2(end > fed && end <= fed + 7, qPrintable(QString::number(end)));
        }
    }
    QCOMPARE(commands, (QList<quint8>{'A', 'I', 'H', 'P'}));
    QCOMPARE(instrument.block(), block);
    QCOMPARE(instrument.clock().time().hour(), 8);
}

void TestSimInstrument::recordLayout_data() {
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<double>("volts");
    QTest::addColumn<int>("counter");
    QTest::addColumn<bool>("shock");
    QTest::addColumn<bool>("batteryFault");
    QTest::addColumn<QByteArray>("bytes");
    // The low six bits of the first byte hold the voltage in steps of 5/64 V: 3.59375 is 46 steps,
    // or 2E. In the last byte 40 marks a shock and, in the next row, 20 a battery fault.
    QTest::newRow("worked example") << QDateTime(QDate(2014, 6, 15), QTime(8, 45)) << 3.59375 << 123
                                    << true << false << hex("AEA62A2223010040");
    // 4.9 V is 62.72 steps and is stored as 63, so the voltage is rounded, not cut off.
    QTest::newRow("largest digits") << QDateTime(QDate(2015, 12, 31), QTime(23, 59)) << 4.9 << 9999
                                    << false << true << hex("FF32CE8E99990020");
    // The counter keeps four digits, so 10005 is stored as 0005.
    QTest::newRow("counter past 9999") << QDateTime(QDate(2016, 1, 1), QTime(0, 0)) << 0.0 << 10005
                                       << false << false << hex("0021000005000000");
}

void TestSimInstrument::recordLayout() {
    QFETCH(QDateTime, time);
    QFETCH(double, volts);
    QFETCH(int, counter);
    QFETCH(bool, shock);
    QFETCH(bool, batteryFault);
    QFETCH(QByteArray, bytes);
    QCOMPARE(makeRecord(time, volts, counter, shock, batteryFault).toHex(' '), bytes.toHex(' '));
}

void TestSimInstrument::clockLayout_data() {
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QByteArray>("bytes");
    // Day 31 with year position 3 gives F1: C0 for the position plus 31 as digits.
    QTest::newRow("end of 2015") << QDateTime(QDate(2015, 12, 31), QTime(8, 5, 0))
                                 << hex("000508F112");
    QTest::newRow("leap day") << QDateTime(QDate(2016, 2, 29), QTime(23, 59, 59))
                              << hex("5959232902");
}

void TestSimInstrument::clockLayout() {
    QFETCH(QDateTime, time);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encodeClockBytes(time).toHex(' '), bytes.toHex(' '));
}

void TestSimInstrument::plausibleInstrumentIsConsistent() {
    // Two weeks that cross the end of summer time in Europe.
    const QDateTime end(QDate(2024, 11, 5), QTime(10, 37), Qt::UTC);
    SimInstrument instrument = SimInstrument::plausible(end);
    const QByteArray block = instrument.block();
    QCOMPARE(block.size(), 51);
    QCOMPARE(int(block[4]), 1); // a Nivalis P
    const int coefficient = quint8(block[22]);
    const double background = quint8(block[13]) / 10.0;
    const int period = quint8(block[26]);
    QVERIFY(period == 15 || period == 60);
    QVERIFY(coefficient > 0);
    QVERIFY(instrument.recordCount() >= 200 && instrument.recordCount() <= 1000);
    QCOMPARE(instrument.announcedCount(), instrument.recordCount());
    QCOMPARE(instrument.status(), quint8(0));

    // The campaign starts one period before its first record and ends with the last period
    // before `end`.
    const QDateTime first = stampOf(instrument.record(0), 2024);
    const QDateTime last = stampOf(instrument.record(instrument.recordCount() - 1), 2024);
    // Packed decimal digits read in hexadecimal are the digits themselves.
    const QString start = first.addSecs(-period * 60).toString(QStringLiteral("hhmmddMMyy"));
    QCOMPARE(block.mid(46, 5).toHex(), start.toLatin1());
    // The last record is not after `end`, and one more period would not have fitted.
    QVERIFY(last <= end && last.secsTo(end) < period * 60);

    double morning = 0, evening = 0;
    int previous = 0;
    for (int i = 0; i < instrument.recordCount(); ++i) {
        const QByteArray r = instrument.record(i);
        QCOMPARE(stampOf(r, 2024), first.addSecs(qint64(i) * period * 60));
        const double volts = (quint8(r[0]) & 0x3F) * 5 / 64.0;
        QVERIFY2(volts > 3.0 && volts < 4.2, qPrintable(QString::number(volts)));
        const int counter = counterOf(r);
        // The counter runs on from record to record and wraps after 9999. Adding 10000 before the
        // remainder keeps the step positive: from 9998 to 3 gives 5.
        const int impulses = (counter - previous + 10000) % 10000;
        previous = counter;
        // Impulses per minute less the background, times the coefficient.
        const double radon = coefficient * (impulses * 60.0 / period - background);
        const int hour = stampOf(r, 2024).time().hour();
        if (hour >= 4 && hour < 8)
            morning += radon;
        if (hour >= 16 && hour < 20)
            evening += radon;
    }
    // A daily cycle: about 500 Bq/m3 in the early morning, 150 in the evening.
    const double days = instrument.recordCount() * period / (24.0 * 60);
    // Divides by the number of records expected in four hours of each day: 336 records of 60
    // minutes are 14 days, hence 56 records in the window.
    const double morningMean = morning / (days * 4 * 60 / period);
    const double eveningMean = evening / (days * 4 * 60 / period);
    QVERIFY2(morningMean > 400 && morningMean < 650, qPrintable(QString::number(morningMean)));
    QVERIFY2(eveningMean > 50 && eveningMean < 250, qPrintable(QString::number(eveningMean)));
}

QTEST_GUILESS_MAIN(TestSimInstrument)
#include "test_siminstrument.moc"
