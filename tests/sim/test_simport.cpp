/*
 * Drives a simulated serial port through the Qt event loop and checks when replies arrive, in what
 * pieces, and how planned faults change them. A write queues a reply, the event loop delivers it,
 * and collect() reads it on readyRead; arrivals(), received(), joined() and sizes() build on that
 * to compare bytes or piece sizes. Most tests use the open COM3 port that init() makes, so faults,
 * events and line levels do not leak from one test to the next. Expected replies mostly come from
 * a separate instrument through replyOf(), which the port's faults cannot touch.
 */
#include "sim/simport.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <numeric>

using namespace nivalis;

// Lets a Fault travel through the data tables by addColumn() and QFETCH; the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(nivalis::Fault)

namespace {

const QString Com3 = QStringLiteral("COM3");

// A fresh instrument for each call keeps the answer independent of earlier commands. The command
// must yield at least one entry, since first() needs a non-empty list.
QByteArray replyOf(const QByteArray& command) {
    SimInstrument reference;
    return reference.receive(command).first().reply;
}

// Lets the event loop run until `bytes` bytes have arrived or `ms` milliseconds have passed;
// returns the pieces, one per readyRead.
QList<QByteArray> collect(SimPort& port, qsizetype bytes, int ms) {
    QList<QByteArray> pieces;
    qsizetype total = 0;
    QEventLoop loop;
    // The loop is the context object, so the connection ends when it is destroyed. Without that, a
    // readyRead after the return would write to locals that are gone.
    QObject::connect(&port, &SerialPort::readyRead, &loop, [&] {
        pieces.append(port.read(port.bytesAvailable()));
        total += pieces.last().size();
        // The total can pass `bytes`: the last piece is kept whole, so a surplus shows in the
        // result instead of being cut off.
        if (total >= bytes)
            loop.quit();
    });
    // Bound to the loop as well, so a timer still pending when the bytes came in time is dropped
    // with it.
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return pieces;
}

// The pieces of a reply of `expected` bytes and of whatever comes soon after it: waits long for
// what is expected, briefly for anything more.
QList<QByteArray> arrivals(SimPort& port, qsizetype expected) {
    // With nothing expected the long wait is skipped: collect() quits early only on readyRead, so
    // silence would cost the full 2 seconds.
    QList<QByteArray> got = expected > 0 ? collect(port, expected, 2000) : QList<QByteArray>{};
    return got + collect(port, 1, 50);
}

QByteArray joined(const QList<QByteArray>& pieces) {
    QByteArray all;
    for (const QByteArray& piece : pieces)
        all += piece;
    return all;
}

QByteArray received(SimPort& port, qsizetype expected) {
    return joined(arrivals(port, expected));
}

QList<int> sizes(const QList<QByteArray>& pieces) {
    QList<int> out;
    for (const QByteArray& piece : pieces)
        out.append(int(piece.size()));
    return out;
}

// The parameters are in another order than the fields of Fault: occurrence comes last here because
// few rows need it, but second in the braces.
Fault fault(quint8 command, Fault::Action action, int amount = 0, const QByteArray& bytes = {},
            int occurrence = 0) {
    return Fault{command, occurrence, action, amount, bytes};
}

} // namespace

class TestSimPort : public QObject {
    Q_OBJECT
private slots:
    void init();
    void repliesArriveLaterInPieces_data();
    void repliesArriveLaterInPieces();
    void purgeDropsOnlyWhatArrived();
    void faults_data();
    void faults();
    void delayedReplyHoldsBackTheNext();
    void pacing();
    void wakeUpNeedsDtrEdge();
    void severalPorts();
    void vanish();
    void vanishFault();
    void longDownloadIsFast();

private:
    std::unique_ptr<SimPort> port;
};

// QTest runs this before each test function and each data row, replacing the previous port. The
// instrument is added before open(), which throws for a name the port does not know.
void TestSimPort::init() {
    port = std::make_unique<SimPort>();
    port->addInstrument(Com3);
    port->setPortName(Com3);
    port->open();
}

// The "e" reply is 133 bytes, and the pieces of each "e" row add up to that: 64 + 64 + 5, 60 + 60
// + 13, and 13 times 10 plus 3. The last row gives 2 because an appended byte joins the one-byte
// ack in the same piece.
void TestSimPort::repliesArriveLaterInPieces_data() {
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("portPieceSize"); // 0: the default
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<QList<int>>("pieces");
    QTest::newRow("default pieces")
        << QByteArray("e") << 0 << QList<Fault>{} << QList<int>{64, 64, 5};
    QTest::newRow("port pieces of 60")
        << QByteArray("e") << 60 << QList<Fault>{} << QList<int>{60, 60, 13};
    QTest::newRow("fault pieces of 10")
        << QByteArray("e") << 0 << QList<Fault>{fault('e', Fault::Pieces, 10)}
        << QList<int>{10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 3};
    QTest::newRow("doubled ack in one piece")
        << QByteArray("A") << 0 << QList<Fault>{fault('A', Fault::Append, 0, "\x06")}
        << QList<int>{2};
}

void TestSimPort::repliesArriveLaterInPieces() {
    QFETCH(QByteArray, command);
    QFETCH(int, portPieceSize);
    QFETCH(QList<Fault>, faults);
    QFETCH(QList<int>, pieces);
    if (portPieceSize > 0)
        port->setPieceSize(portPieceSize);
    port->faults(Com3) = FaultPlan(faults);
    port->write(command);
    QCOMPARE(port->bytesAvailable(), 0); // nothing before the event loop runs
    const QList<QByteArray> got = arrivals(*port, std::accumulate(pieces.begin(), pieces.end(), 0));
    QCOMPARE(sizes(got), pieces);
    // A prefix check, because the appended byte of the last row makes its reply longer than the
    // plain one.
    QVERIFY(joined(got).startsWith(replyOf(command)));
}

void TestSimPort::purgeDropsOnlyWhatArrived() {
    port->write("e");
    port->purge(); // the reply is still on the line
    QCOMPARE(received(*port, 133), replyOf("e"));

    port->faults(Com3).add(fault('A', Fault::Pieces, 1));
    port->write("A");
    // Waits for the byte to arrive but leaves it unread, so that the purge has something in the
    // buffer to drop.
    QTRY_COMPARE(port->bytesAvailable(), 1);
    port->purge();
    QCOMPARE(port->bytesAvailable(), 0);
    QCOMPARE(received(*port, 0), QByteArray());
}

// Replies pair up with commands by index, and an empty reply stands for silence. In "cut short",
// 132 of the 133 bytes remain, so just the last one is missing.
void TestSimPort::faults_data() {
    QTest::addColumn<QList<QByteArray>>("commands");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QList<QByteArray>>("replies");
    const QByteArray e = replyOf("e");
    const QByteArray block(51, '\x80');
    QTest::newRow("no answer") << QList<QByteArray>{"A"} << fault('A', Fault::NoAnswer)
                               << QList<QByteArray>{""};
    QTest::newRow("cut short") << QList<QByteArray>{"e"} << fault('e', Fault::Truncate, 132)
                               << QList<QByteArray>{e.left(132)};
    QTest::newRow("wrong ack") << QList<QByteArray>{"H\x01\x02\x03\x04\x05"}
                               << fault('H', Fault::WrongAck) << QList<QByteArray>{"\x15"};
    // The zero byte is built with a length, since a "\0" literal would convert to an empty array.
    QTest::newRow("chosen wrong ack")
        << QList<QByteArray>{"I" + block} << fault('I', Fault::WrongAck, 0, QByteArray(1, '\0'))
        << QList<QByteArray>{QByteArray(1, '\0')};
    QTest::newRow("bytes where silence is due")
        << QList<QByteArray>{"e", "\x06"} << fault(0x06, Fault::Append, 0, "\x01\x02")
        << QList<QByteArray>{e, "\x01\x02"};
    // Occurrence 2 hits the second "e" and spares the first and third.
    QTest::newRow("second time only")
        << QList<QByteArray>{"e", "e", "e"} << fault('e', Fault::NoAnswer, 0, {}, 2)
        << QList<QByteArray>{e, "", e};
    QTest::newRow("other commands untouched")
        << QList<QByteArray>{"A"} << fault('e', Fault::NoAnswer) << QList<QByteArray>{"\x06"};
}

void TestSimPort::faults() {
    QFETCH(QList<QByteArray>, commands);
    QFETCH(Fault, fault);
    QFETCH(QList<QByteArray>, replies);
    port->faults(Com3).add(fault);
    for (qsizetype i = 0; i < commands.size(); ++i) {
        port->write(commands.at(i));
        // Each reply is taken in before the next command goes out, so a wrong or missing answer is
        // tied to its own command. Surplus bytes fail too, as received() listens a little longer.
        QCOMPARE(received(*port, replies.at(i).size()), replies.at(i));
    }
}

void TestSimPort::delayedReplyHoldsBackTheNext() {
    port->faults(Com3).add(fault('e', Fault::Delay, 300));
    QElapsedTimer clock;
    clock.start();
    port->write("e");
    port->write("A");
    // Asks for a single byte, so anything early would show, even the one-byte reply to "A", which
    // has no delay of its own. The 200 ms window ends well before the 300 ms delay.
    QCOMPARE(collect(*port, 1, 200), QList<QByteArray>{});
    // 133 bytes for "e" and 1 for "A" make 134, in the order in which the commands were written.
    QCOMPARE(joined(collect(*port, 134, 2000)), replyOf("e") + QByteArray("\x06"));
    QVERIFY(clock.elapsed() >= 300);
}

void TestSimPort::pacing() {
    port->setBytesPerSecond(960); // 9600 baud
    QElapsedTimer clock;
    clock.start();
    port->write("e");
    QCOMPARE(joined(collect(*port, 133, 2000)).size(), 133);
    // 133 bytes at 960 a second take 138.5 ms; elapsed() counts whole milliseconds, hence 138.
    QVERIFY2(clock.elapsed() >= 138, qPrintable(QString::number(clock.elapsed())));
}

void TestSimPort::wakeUpNeedsDtrEdge() {
    port->instrument(Com3)->setStatus(0x00);
    port->write("P");
    QCOMPARE(received(*port, 0), QByteArray());
    port->setRts(false);
    // Low and then high makes a rising edge whatever the level was before; RTS is off by then, so
    // the wake-up does not depend on it.
    port->setDtr(false);
    port->setDtr(true);
    QVERIFY(port->dtr() && !port->rts());
    port->write("P");
    // A status of 0 is still one byte on the wire, which tells an answer from the silence above.
    QCOMPARE(received(*port, 1), QByteArray(1, '\0'));
    port->close();
    QVERIFY(!port->dtr());
    port->open(); // opens with DTR low: no edge yet
    port->write("P");
    QCOMPARE(received(*port, 0), QByteArray());
    // Writes are logged in hexadecimal, 50 being "P", whether or not they were answered.
    QCOMPARE(port->events(Com3), (QStringList{"open", "write 50", "rts off", "dtr off", "dtr on",
                                              "write 50", "close", "open", "write 50"}));
}

void TestSimPort::severalPorts() {
    SimPort ports;
    // The name carries a null character and more text after it. The list must show it whole, while
    // opening plain "COM5" below must still reach this instrument.
    const QString com5 = QStringLiteral("COM5") + QChar(u'\0') + QStringLiteral("xyz");
    ports.addSilentPort("COM10");
    ports.addUnopenablePort(Com3);
    ports.addInstrument("COM4");
    ports.addInstrument(com5).setStatus(0x05);
    QCOMPARE(ports.listPorts(), (QStringList{"COM10", Com3, "COM4", com5}));

    // One port is listed but cannot be opened, the other was not added at all; both must fail with
    // the same opening words.
    for (const QString& name : {Com3, QStringLiteral("COM9")}) {
        ports.setPortName(name);
        try {
            ports.open();
            QFAIL("opened");
        } catch (const PortError& error) {
            QVERIFY2(error.text().startsWith("Unable to open com port"), error.what());
        }
        QVERIFY(!ports.isOpen());
    }
    for (const QString& name : {QStringLiteral("COM10"), QStringLiteral("COM5")}) {
        ports.setPortName(name);
        ports.open();
        ports.setDtr(true);
        ports.write("P");
        // COM10 accepts the bytes and stays silent, so its "P" is found in written() but brings no
        // reply.
        const bool answers = name == "COM5";
        QCOMPARE(received(ports, answers ? 1 : 0), answers ? "\x05" : QByteArray());
        ports.close();
    }
    QCOMPARE(ports.written("COM10"), QByteArray("P"));
    // The bytes are looked up under the full name, although the port was opened by the short one.
    QCOMPARE(ports.written(com5), QByteArray("P"));
    QCOMPARE(ports.written("COM4"), QByteArray());
    QCOMPARE(ports.events(Com3), QStringList());
}

void TestSimPort::vanish() {
    // Both spies are in place before the write, so they catch a signal sent from inside vanish()
    // as well as one from the event loop.
    QSignalSpy failed(port.get(), &SerialPort::failed);
    QSignalSpy readyRead(port.get(), &SerialPort::readyRead);
    port->write("e");
    port->vanish("gone");
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("gone"));

    QVERIFY_THROWS_EXCEPTION(PortError, port->write("P"));
    QVERIFY_THROWS_EXCEPTION(PortError, port->purge());
    QVERIFY_THROWS_EXCEPTION(PortError, port->setDtr(true));
    QVERIFY_THROWS_EXCEPTION(PortError, port->setRts(false));
    QVERIFY_THROWS_EXCEPTION(PortError, port->read(10));
    QVERIFY_THROWS_EXCEPTION(PortError, port->bytesAvailable());
    // Gives the event loop time to deliver the queued reply, if it were still there.
    QTest::qWait(50);
    QCOMPARE(readyRead.count(), 0); // the reply on the line went with the adapter

    // Closing must still work after the loss, and neither the throwing calls nor the failed
    // reopening may emit failed() again.
    port->close();
    QVERIFY(!port->isOpen());
    QCOMPARE(port->listPorts(), QStringList());
    QVERIFY_THROWS_EXCEPTION(PortError, port->open());
    QCOMPARE(failed.count(), 1);
}

void TestSimPort::vanishFault() {
    port->faults(Com3).add(fault('L', Fault::Vanish));
    QSignalSpy failed(port.get(), &SerialPort::failed);
    port->write("e");
    port->write("L");
    QCOMPARE(failed.count(), 0); // the adapter goes when the reply would have
    // The whole "e" reply must come through first, since the fault waits for its turn behind it.
    QCOMPARE(received(*port, 133), replyOf("e"));
    QTRY_COMPARE(failed.count(), 1);
}

void TestSimPort::longDownloadIsFast() {
    // The largest count that fits in two bytes, which the reply announces as ff ff.
    constexpr int Count = 65535;
    QList<QByteArray> records;
    for (int i = 0; i < Count; ++i)
        records.append(QByteArray::number(10000000 + i).right(8));
    port->instrument(Com3)->setRecords(records);

    QElapsedTimer clock;
    clock.start();
    port->write("L");
    QByteArray reply = joined(collect(*port, 133, 1000));
    QCOMPARE(reply.mid(54, 2), QByteArray("\xff\xff"));
    // The first reply has the count at offset 54 and 75 bytes of records from 56; later ones hold
    // 128 bytes from offset 3. The 65535 × 8 = 524280 bytes therefore take 4096 more replies.
    QByteArray stream = reply.mid(56, 75);
    qint64 elapsed = 0;
    while (!reply.isEmpty()) {
        elapsed = clock.elapsed(); // the silence that ends the download does not count
        port->write("\x06");
        // An empty result after 1 second of silence ends the loop. A short reply in mid-download
        // would also wait out that second and break the time limit below.
        reply = joined(collect(*port, 133, 1000));
        stream += reply.mid(3, 128);
    }
    // The last reply is not filled by records, so the stream is cut to their exact length.
    QCOMPARE(stream.left(Count * 8), port->instrument(Com3)->memory());
    QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
}

QTEST_GUILESS_MAIN(TestSimPort)
#include "test_simport.moc"
