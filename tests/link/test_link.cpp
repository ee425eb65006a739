/*
 * Checks how Link exchanges commands with a port, wakes an instrument and searches for one, and
 * how it reports failures. ScriptedPort gives exact control over when each piece of a reply
 * arrives, one queued answer per write, while SimPort supplies several named ports with faults and
 * a log of events for the search. The tests run a real event loop, so replies, time-outs and
 * failures reach Link through timers and signals as they would from a device. Short timings keep
 * the waits brief, and elapsed times are compared with bounds that leave room for scheduling.
 */
#include "link/link.h"
#include "link/qtserialport.h"
#include "scriptedport.h"
#include "sim/simport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTest>

#include <ctime>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

using namespace nivalis;
using nivalis::test::ScriptedPort;

namespace {
// Tests that depend on a wait read or override its field by name, so their bounds follow when
// these values change.
const Timings fast{300, 600, 1, 2, 5};

// The processor time the process has used, in milliseconds: std::clock() counts it on POSIX
// systems, but the wall time since the start on Windows.
double processorMs() {
#ifdef Q_OS_WIN
    // GetProcessTimes fills four times at once; the creation and exit times are needed for the
    // call but not for the sum. A failed call gives -1, which the caller checks before it trusts a
    // difference.
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user))
        return -1;
    // A FILETIME counts steps of 100 ns split over two 32-bit halves, so the halves are joined
    // first and 10000 steps make a millisecond: 300000 steps are 30 ms.
    const auto ms = [](const FILETIME& time) {
        return double((quint64(time.dwHighDateTime) << 32) | time.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
#else
    return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
#endif
}

// Neighbouring bytes differ by one, so a lost, repeated or swapped piece shows up in a comparison.
// bytesOf(133) runs from 0 to 132; beyond 256 bytes the values start again.
QByteArray bytesOf(int size, char first = 0) {
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char(first + i);
    return out;
}
} // namespace

class TestLink : public QObject {
    Q_OBJECT
private slots:
    void replyInPiecesCompletesWithTheLastPiece();
    void shortReplyWaitsForTheTimeOut();
    void completeReplyWithItsTimeOutIsAnAnswer_data();
    void completeReplyWithItsTimeOutIsAnAnswer();
    void longerReplyIsAcceptedAndSurplusKept();
    void replyIsAcknowledged_data();
    void replyIsAcknowledged();
    void staleTimeOutLeavesTheNextExchangeAlone();
    void lateBytesAreDroppedByTheNextCommand();
    void everyByteValuePassesUnchanged();
    void pauseWaitsWithoutSpinning();
    void oneWakeUpForOperationsAndSearch();
    void wakeUp_data();
    void wakeUp();
    void search_data();
    void search();
    void portFailureEndsTheWaitWithItsText();
    void secondOperationIsRefusedWhileBusy();
    void portNamesAreSortedWithoutRegardToCase();
};

void TestLink::replyInPiecesCompletesWithTheLastPiece() {
    ScriptedPort port;
    Link link(port, fast);
    port.open();
    const QByteArray reply = bytesOf(133);
    // The delays all count from the write, not from the piece before. The 60, 60 and 13 bytes
    // therefore arrive at 5, 10 and 15 ms, and the wait must not end before the 133rd byte.
    port.answers = {{{5, reply.left(60)}, {10, reply.mid(60, 60)}, {15, reply.mid(120)}}};
    QVERIFY(link.exchange("e", 133, 3000));
    QVERIFY(link.state().ReplyComplete);
    QCOMPARE(link.state().ReplyBuffer, reply);
}

// One byte short of 133 is no answer, yet the 132 bytes received stay in the buffer for the caller
// to inspect.
void TestLink::shortReplyWaitsForTheTimeOut() {
    ScriptedPort port;
    Link link(port, fast);
    port.open();
    port.answers = {{{1, bytesOf(132)}}};
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!link.exchange("e", 133, 300));
    // The bound sits 10 ms below the time-out, so a timer that fires slightly early still passes
    // while a return on the last byte received would not.
    QVERIFY(clock.elapsed() >= 290);
    QVERIFY(link.state().TimedOut);
    QVERIFY(!link.state().ReplyComplete);
    QCOMPARE(link.state().ReplyBuffer.size(), 132);
}

void TestLink::completeReplyWithItsTimeOutIsAnAnswer_data() {
    QTest::addColumn<bool>("timeOutFirst");
    QTest::newRow("last byte, then the time-out") << false;
    QTest::newRow("time-out, then the last byte") << true;
}

// The time-out falls due while the last byte waits to be read: both are handled in one pass of
// the event loop, in either order.
void TestLink::completeReplyWithItsTimeOutIsAnAnswer() {
    QFETCH(bool, timeOutFirst);
    ScriptedPort port;
    Link link(port, fast);
    port.open();
    const QByteArray reply = bytesOf(133);
    port.answers = {{{1, reply.left(132)}}};
    // Calling the time-out handler by hand next to arrive() puts both into one callback, with no
    // pass of the event loop between them. Real timers could not be relied on to coincide like
    // this.
    QTimer::singleShot(20, &port, [&] {
        if (timeOutFirst)
            link.TimerTimeOutTimer();
        port.arrive(reply.right(1));
        if (!timeOutFirst)
            link.TimerTimeOutTimer();
    });
    QVERIFY(link.exchange("e", 133, 3000));
    QVERIFY(link.state().ReplyComplete);
    QVERIFY(!link.state().TimedOut);
    QCOMPARE(link.state().ReplyBuffer, reply);
}

// The length given to exchange() is a minimum: two bytes in one piece satisfy a request for one,
// and the second is not cut off.
void TestLink::longerReplyIsAcceptedAndSurplusKept() {
    ScriptedPort port;
    Link link(port, fast);
    port.open();
    port.answers = {{{1, QByteArray("\x06\x06", 2)}}};
    QVERIFY(link.exchange("A", 1, 300));
    QCOMPARE(link.state().ReplyBuffer, QByteArray("\x06\x06", 2));
}

void TestLink::replyIsAcknowledged_data() {
    QTest::addColumn<QByteArray>("reply"); // nothing: no answer at all
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("answered");
    QTest::addColumn<bool>("acknowledged");
    QTest::newRow("0x06") << QByteArray("\x06") << 1 << 1 << true << true;
    QTest::newRow("0x06 0x06 in one piece") << QByteArray("\x06\x06") << 1 << 1 << true << true;
    QTest::newRow("another first byte") << QByteArray("\x15\x06") << 1 << 1 << true << false;
    QTest::newRow("nothing") << QByteArray() << 1 << 1 << false << false;
    // The first byte alone does not make an acknowledgement. Here two bytes are asked for and one
    // comes, so the exchange is unanswered and its 0x06 does not count.
    QTest::newRow("0x06 cut short") << QByteArray("\x06") << 1 << 2 << false << false;
    QTest::newRow("0x06 after the time-out") << QByteArray("\x06") << 150 << 1 << false << false;
}

// Every command that wants an acknowledgement is judged by the reply its exchange returns.
void TestLink::replyIsAcknowledged() {
    QFETCH(QByteArray, reply);
    QFETCH(int, delayMs);
    QFETCH(int, length);
    QFETCH(bool, answered);
    QFETCH(bool, acknowledged);
    ScriptedPort port;
    Link link(port, fast);
    port.open();
    // An empty reply becomes an answer without pieces, not a piece without bytes, so the port
    // stays silent and emits no readyRead().
    port.answers = {reply.isEmpty() ? QList<ScriptedPort::Piece>{}
                                    : QList<ScriptedPort::Piece>{{delayMs, reply}}};
    const Reply got = link.exchange("A", length, 100);
    QCOMPARE(got.answered, answered);
    QCOMPARE(bool(got), answered);
    QCOMPARE(got.acknowledged(), acknowledged);
    // An unanswered exchange still hands back what came in time: the row cut short keeps its one
    // byte, while the row at 150 ms has nothing to show when its 100 ms are over.
    QCOMPARE(got.bytes, answered || delayMs < 100 ? reply : QByteArray());
    QCOMPARE(got.answered, link.state().ReplyComplete);
}

void TestLink::staleTimeOutLeavesTheNextExchangeAlone() {
    ScriptedPort port;
    Link link(port, fast);
    port.open();
    // The second reply comes 150 ms after its write, beyond the first exchange's 100 ms but within
    // its own 300 ms. A timer left over from the first would cut the second short before "y"
    // arrives.
    port.answers = {{{1, "x"}}, {{150, "y"}}};
    QVERIFY(link.exchange("A", 1, 100));
    // The first time-out fires during the second exchange's wait only if it was not restarted.
    QVERIFY(link.exchange("A", 1, 300));
    QCOMPARE(link.state().ReplyBuffer, QByteArray("y"));
}

void TestLink::lateBytesAreDroppedByTheNextCommand() {
    ScriptedPort port;
    Link link(port, fast);
    port.open();
    // Each write takes one entry, so the empty one in the middle is for the 0x06 sent without
    // waiting. Without it that write would use up the zero byte meant for "P".
    port.answers = {{{1, bytesOf(133)}, {30, "late"}}, {}, {{10, QByteArray(1, '\0')}}};
    QVERIFY(link.exchange("e", 133, 300));
    link.sendWithoutWait(QByteArray(1, 0x06), 2);
    // Lets the piece due 30 ms after the first write come in while no exchange is waiting. It is
    // still collected, behind the 133 bytes, and has to be gone once "P" is sent.
    QTest::qWait(60);
    QVERIFY(link.state().ReplyBuffer.endsWith("late"));
    QVERIFY(link.exchange("P", 1, 300));
    QCOMPARE(link.state().ReplyBuffer, QByteArray(1, '\0'));
}

// Sends and receives the 256 byte values in one exchange, so NUL and the values above 0x7F are
// covered in both directions. A detour through text would alter or cut some of them.
void TestLink::everyByteValuePassesUnchanged() {
    ScriptedPort port;
    Link link(port, fast);
    port.open();
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    port.answers = {{{1, all}}};
    QVERIFY(link.exchange(all, 256, 300));
    QCOMPARE(port.written.last(), all);
    QCOMPARE(link.state().ReplyBuffer, all);
}

void TestLink::pauseWaitsWithoutSpinning() {
    ScriptedPort port;
    Link link(port, fast);
    QElapsedTimer wall;
    wall.start();
    // Processor time is compared with wall time: a loop that polled through the 300 ms would use
    // up to 300 ms of processor, whereas waiting in the event loop stays far below the 30 allowed.
    const double cpuStart = processorMs();
    QVERIFY(cpuStart >= 0);
    link.Pause(300);
    const double cpuMs = processorMs() - cpuStart;
    QVERIFY(wall.elapsed() >= 300);
    QVERIFY2(cpuMs < 30, qPrintable(QString::number(cpuMs)));

    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    link.Pause(0);
    QVERIFY2(!ran, "Pause(0) must return without processing events");
    // The zero timer is still pending and its lambda refers to the local variable, so it is let
    // run before the function returns.
    QTest::qWait(5);
}

void TestLink::oneWakeUpForOperationsAndSearch() {
    // Pauses long enough to be told apart from the time the steps themselves take.
    Timings timings = fast;
    timings.wakeLineMs = 15;
    timings.wakeSettleMs = 40;
    // With the values above this is 2 * 15 + 40 = 70 ms, the least a wake-up may take on either
    // path.
    const qint64 pulses = 2 * timings.wakeLineMs + timings.wakeSettleMs;
    const QStringList sequence{"rts off", "dtr off", "dtr on", "purge", "write 50"};
    // Cuts the wake-up out of the port's log, starting at the first "rts off", so that events
    // logged before it do not matter. The closing "write 50" is the letter P in hexadecimal.
    const auto wakeUpOf = [&](const QStringList& events) {
        const qsizetype from = events.indexOf("rts off");
        return events.mid(from, sequence.size());
    };

    // ConnectSonde() is given a port that the test has named and opened. The search further down
    // gets neither a name nor an open() and must still end up with the same sequence on the wire.
    SimPort single;
    single.addInstrument("COM1");
    single.setPortName("COM1");
    Link operation(single, timings);
    single.open();
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(operation.ConnectSonde(), 0);
    QVERIFY(clock.elapsed() >= pulses);
    QCOMPARE(wakeUpOf(single.events("COM1")), sequence);

    SimPort listed;
    listed.addInstrument("COM1");
    Link search(listed, timings);
    clock.restart();
    QCOMPARE(search.ChercheSonde(), 0);
    QVERIFY(clock.elapsed() >= pulses);
    QCOMPARE(wakeUpOf(listed.events("COM1")), sequence);
}

// The result is the status byte read as unsigned, so 0xFF gives 255 and cannot be mistaken for the
// -1 of no result. Unlike a plain exchange, the wake-up wants exactly one byte: two at once count
// as no result.
void TestLink::wakeUp_data() {
    QTest::addColumn<QList<ScriptedPort::Piece>>("reply");
    QTest::addColumn<int>("result");
    QTest::newRow("ready") << QList<ScriptedPort::Piece>{{1, QByteArray(1, '\0')}} << 0;
    QTest::newRow("low battery") << QList<ScriptedPort::Piece>{{1, "\x05"}} << 5;
    QTest::newRow("status 0xFF") << QList<ScriptedPort::Piece>{{1, "\xff"}} << 255;
    QTest::newRow("silent") << QList<ScriptedPort::Piece>{} << -1;
    QTest::newRow("two bytes at once")
        << QList<ScriptedPort::Piece>{{1, QByteArray(2, '\0')}} << -1;
}

void TestLink::wakeUp() {
    QFETCH(QList<ScriptedPort::Piece>, reply);
    QFETCH(int, result);
    ScriptedPort port;
    Link link(port, fast);
    port.open();
    port.answers = {reply};
    QCOMPARE(link.ConnectSonde(), result);
    // One "P" is written whatever comes back, so silence does not lead to a second try. RTS goes
    // low and stays there, while DTR goes low and then high.
    QCOMPARE(port.written, QList<QByteArray>{"P"});
    const QList<QPair<char, bool>> pulse{{'R', false}, {'D', false}, {'D', true}};
    QCOMPARE(port.lines, pulse);
}

void TestLink::search_data() {
    // Each port: '.' silent, 'R' ready, 'B' low battery (status 5), 'X' cannot be opened,
    // 'S' ready but slow (answers after 60% of the time-out), 'D' answers two bytes at once.
    QTest::addColumn<QString>("ports");
    QTest::newRow("none listed") << "";
    QTest::newRow("all silent") << "...";
    QTest::newRow("first ready") << "R.R";
    QTest::newRow("ready after silent ones") << "..R";
    QTest::newRow("low battery wins over a later ready") << ".BR";
    QTest::newRow("unopenable skipped") << "X.R";
    // The order of the list decides, not the order of the answers: COM2 must win although COM3
    // replies sooner, so the search cannot stop at the first reply.
    QTest::newRow("slow earlier beats fast later") << ".SR";
    QTest::newRow("double byte is no answer") << "DR";
    QTest::newRow("only unopenable") << "XX";
    QTest::newRow("six silent before the instrument") << "......R";
    // A: access denied, U: in use by another program; both are kept to be told.
    QTest::newRow("refused ports before the instrument") << "A.UR";
    QTest::newRow("refused ports with no instrument") << "U.A";
    QTest::newRow("refused port after the instrument") << "RA";
}

void TestLink::search() {
    QFETCH(QString, ports);
    SimPort port;
    // A name set beforehand shows what the search does with it: with no port listed it must still
    // be COM24 afterwards.
    port.setPortName("COM24");
    QStringList names;
    for (int i = 0; i < ports.size(); ++i) {
        const QString name = QStringLiteral("COM%1").arg(i + 1);
        names << name;
        // A listed name may carry a NUL and more after it.
        const QString listed = i == 1 ? name + QChar(u'\0') + "junk" : name;
        const char kind = ports.at(i).toLatin1();
        if (kind == '.') {
            port.addSilentPort(listed);
        } else if (kind == 'X') {
            port.addUnopenablePort(listed);
        } else if (kind == 'A' || kind == 'U') {
            port.addUnopenablePort(listed,
                                   kind == 'A' ? PortRefusal::AccessDenied : PortRefusal::InUse);
        } else {
            port.addInstrument(listed).setStatus(kind == 'B' ? 5 : 0);
            // The delay is 60% of the command time-out, late enough for the other ports to answer
            // first but still within the wait.
            if (kind == 'S')
                port.faults(name).add({'P', 0, Fault::Delay, fast.commandTimeoutMs * 6 / 10, {}});
            // One zero byte is added to a good status, which makes two bytes and so no result. The
            // search has to pass over this port as if it were silent.
            if (kind == 'D')
                port.faults(name).add({'P', 0, Fault::Append, 0, QByteArray(1, '\0')});
        }
    }
    // What a port-by-port search chooses: the first port whose wake-up gave a result. The
    // ports refused before it are kept.
    int expected = -1;
    // With no result the search leaves the last listed port selected, as a loop over the ports
    // would. For ".BR" the loop below ends at COM2 with 5, and the ready COM3 has no say.
    QString chosen = names.isEmpty() ? QStringLiteral("COM24") : names.last();
    QStringList refused;
    for (int i = 0; i < ports.size(); ++i) {
        // "A.UR" gives ACOM1 and UCOM3, and then R ends the loop. For "RA" the loop stops at COM1,
        // so the refusal of COM2 is not expected. An 'X' port is skipped without being told.
        if (QStringLiteral("AU").contains(ports.at(i)))
            refused << ports.at(i) + names.at(i);
        if (QStringLiteral("RBS").contains(ports.at(i))) {
            expected = ports.at(i) == 'B' ? 5 : 0;
            chosen = names.at(i);
            break;
        }
    }
    Link link(port, fast);
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(link.ChercheSonde(), expected);
    QCOMPARE(port.portName(), chosen);
    QStringList told;
    for (const PortError& refusal : link.refusedPorts())
        told << (refusal.refusal() == PortRefusal::AccessDenied ? "A" : "U") + refusal.port();
    QCOMPARE(told, refused);
    QVERIFY(!port.isOpen());
    // All ports are probed at once: about one time-out, however many are silent.
    QVERIFY2(clock.elapsed() < fast.commandTimeoutMs * 3 / 2,
             qPrintable(QString::number(clock.elapsed())));
    for (int i = 0; i < names.size(); ++i) {
        // Ports behind the chosen one are included: in "R.R" COM3 must have received its "P" as
        // well, although COM1 already settled the result. Those that cannot be opened have nothing
        // to show.
        if (!QStringLiteral("XAU").contains(ports.at(i)))
            QVERIFY(port.events(names.at(i)).contains("write 50"));
    }
}

void TestLink::portFailureEndsTheWaitWithItsText() {
    ScriptedPort port;
    Link link(port, fast);
    QElapsedTimer clock;
    clock.start();
    try {
        // Declared inside the try block, so the exception destroys it on the way out and the link
        // is free again by the time isBusy() is checked below.
        Operation operation(link);
        operation.open();
        // No answer is queued, so without this failure the exchange would sit out its 3000 ms. The
        // bound of 1000 ms below proves that the failure itself ended the wait.
        QTimer::singleShot(20, &port, &ScriptedPort::breakDown);
        link.exchange("L", 133, 3000);
        QFAIL("the port error was not raised");
    } catch (const PortError& error) {
        QCOMPARE(error.text(), QStringLiteral("The device was removed"));
    }
    QVERIFY(clock.elapsed() < 1000);
    QVERIFY(!port.isOpen());
    QVERIFY(!link.isBusy());
}

void TestLink::secondOperationIsRefusedWhileBusy() {
    ScriptedPort port;
    Link link(port, fast);
    QList<bool> changes;
    connect(&link, &Link::busyChanged, [&](bool busy) { changes << busy; });
    {
        Operation first(link);
        QVERIFY(link.isBusy());
        QVERIFY_THROWS_EXCEPTION(LinkBusy, Operation second(link));
    }
    QVERIFY(!link.isBusy());
    // The refused operation leaves no trace: it neither announces a change nor releases the link
    // held by the first, so one true and one false are seen.
    QCOMPARE(changes, (QList<bool>{true, false}));
}

void TestLink::portNamesAreSortedWithoutRegardToCase() {
    QStringList names{"COM4", "com10", "COM3", "/tmp/b", "/tmp/A"};
    // The names are compared as text and not by number, which puts com10 before COM3, and the
    // slash sorts ahead of the letters.
    sortPortNames(names);
    QCOMPARE(names, (QStringList{"/tmp/A", "/tmp/b", "com10", "COM3", "COM4"}));

    // The two paths are given in reverse order, joined by the platform's own list separator, to
    // show that the extra ports are sorted in with the rest.
    qputenv("NIVALIS_EXTRA_PORTS",
            QStringLiteral("/tmp/zz-sim%1/tmp/aa-sim").arg(QDir::listSeparator()).toLocal8Bit());
    const QStringList listed = listSerialPorts();
    QVERIFY(listed.contains("/tmp/zz-sim"));
    QVERIFY(listed.indexOf("/tmp/aa-sim") < listed.indexOf("/tmp/zz-sim"));
    qunsetenv("NIVALIS_EXTRA_PORTS");
}

// Timers and signals need an application object and its event loop, but nothing here draws, so no
// display is required.
QTEST_GUILESS_MAIN(TestLink)
#include "test_link.moc"
