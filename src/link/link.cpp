#include "link.h"

#include "formats/protocol.h"
#include "probe.h"
#include "wakeup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <algorithm>

namespace nivalis {

Link::Link(SerialPort& port, Timings timings, QObject* parent)
    : QObject(parent), port_(port), timings_(timings) {
    TimerTimeOut.setSingleShot(true);
    TimerTimeOut.setTimerType(Qt::PreciseTimer);
    connect(&TimerTimeOut, &QTimer::timeout, this, &Link::TimerTimeOutTimer);
    connect(&port_, &SerialPort::readyRead, this, &Link::ComPortRxChar);
    connect(&port_, &SerialPort::failed, this, &Link::failPort);
}

Link::~Link() = default;

void Link::EcrireCommande(const QByteArray& commande, int taille) {
    if (awaited_ && waitEnded_) {
        if (state_.TimedOut)
            drainUntilQuiet();
        // What the purge would throw away unseen.
        ComPortRxChar();
    }
    state_.ReplyBuffer.clear();
    state_.ExpectedReplyLength = taille;
    awaited_ = true;
    waitEnded_ = false;
    port_.purge();
    port_.write(commande);
}

void Link::ComPortRxChar() {
    if (!port_.isOpen())
        return;
    const qint64 waiting = port_.bytesAvailable();
    if (waiting <= 0)
        return;
    const qsizetype before = state_.ReplyBuffer.size();
    state_.ReplyBuffer.append(port_.read(waiting));
    if (awaited_) {
        const qsizetype received = state_.ReplyBuffer.size() - before;
        const qsizetype excess =
            std::max<qsizetype>(0, state_.ReplyBuffer.size() - state_.ExpectedReplyLength) -
            std::max<qsizetype>(0, before - state_.ExpectedReplyLength);
        strayBytes_ += waitEnded_ ? received : excess;
    }
    if (state_.ReplyBuffer.size() >= state_.ExpectedReplyLength)
        state_.ReplyComplete = true;
    if (state_.ReplyComplete && loop_)
        loop_->quit();
}

void Link::drainUntilQuiet() {
    // Pause lets the characters-received handler append (and count) what comes meanwhile. An
    // instrument that never falls quiet is given up on after one command time-out.
    QElapsedTimer draining;
    draining.start();
    qsizetype seen = -1;
    while (seen != state_.ReplyBuffer.size() && draining.elapsed() < timings_.commandTimeoutMs) {
        seen = state_.ReplyBuffer.size();
        Pause(unsigned(timings_.quietLineMs));
    }
}

void Link::StartTimeOut(int dureems) {
    TimerTimeOut.stop();
    TimerTimeOut.setInterval(dureems);
    state_.TimedOut = false;
    TimerTimeOut.start();
}

void Link::TimerTimeOutTimer() {
    TimerTimeOut.stop();
    state_.TimedOut = true;
    if (loop_)
        loop_->quit();
}

void Link::runLoop() {
    QEventLoop loop;
    QEventLoop* outer = loop_;
    loop_ = &loop;
    loop.exec();
    loop_ = outer;
}

void Link::Pause(unsigned ms) {
    if (ms == 0)
        return;
    QElapsedTimer clock;
    clock.start();
    QTimer wake;
    wake.setSingleShot(true);
    QEventLoop loop;
    connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A precise timer: the pauses are part of the protocol's timing.
    wake.setTimerType(Qt::PreciseTimer);
    while (portFailure_.isEmpty() && clock.elapsed() < qint64(ms)) {
        wake.start(int(qint64(ms) - clock.elapsed()));
        loop.exec();
    }
    throwIfFailed();
}

void Link::waitReply() {
    if (port_.waitsOnItsOwn())
        waitOnPort();
    while (!state_.ReplyComplete && !state_.TimedOut && portFailure_.isEmpty())
        runLoop();
    waitEnded_ = true;
    // The last byte and the time-out can be handled in the same pass of the event loop, in
    // either order: a reply that came complete is an answer all the same.
    if (state_.ReplyComplete)
        state_.TimedOut = false;
    throwIfFailed();
}

void Link::waitOnPort() {
    // A round trip through the event loop costs more than a whole reply of a fast instrument:
    // the port is waited on directly, in slices, and the window's events are served between
    // them so that it stays alive. The time-out still ends the wait through its timer.
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    while (!state_.ReplyComplete && !state_.TimedOut && portFailure_.isEmpty()) {
        const int left = TimerTimeOut.remainingTime();
        const int slice = eventSliceMs - int(sinceEvents.elapsed());
        if (left > 0 && slice > 0) {
            port_.waitForBytes(std::min(left, slice));
            continue;
        }
        QCoreApplication::processEvents();
        sinceEvents.restart();
        if (left <= 0)
            return;
    }
}

bool Reply::acknowledged() const {
    return answered && bytes.startsWith(protocol::Acknowledge);
}

Reply Link::exchange(const QByteArray& commande, int taille, int timeoutMs) {
    startExchange(commande, taille, timeoutMs);
    return finishExchange();
}

void Link::startExchange(const QByteArray& commande, int taille, int timeoutMs) {
    StartTimeOut(timeoutMs);
    state_.ReplyBuffer.clear();
    state_.ReplyComplete = false;
    EcrireCommande(commande, taille);
}

Reply Link::finishExchange() {
    waitReply();
    return {state_.ReplyBuffer, !state_.TimedOut};
}

void Link::sendWithoutWait(const QByteArray& commande, int taille) {
    state_.ReplyBuffer.clear();
    state_.ReplyComplete = false;
    EcrireCommande(commande, taille);
    // Whatever follows an acknowledgement that nobody waits for is let go by the next purge.
    awaited_ = false;
}

int Link::ConnectSonde() {
    lastWakeUp_ = -1;
    // The time-out counts the wake-up pulses too.
    StartTimeOut(timings_.commandTimeoutMs);
    for (const WakeStep& step : WakeSequence) {
        applyWakeStep(port_, step);
        Pause(unsigned(timings_.*step.pauseAfter));
    }
    state_.ReplyComplete = false;
    EcrireCommande(QByteArray(1, protocol::WakeUp), protocol::StatusLength);
    waitReply();
    lastWakeUp_ = wakeUpResult(state_.ReplyBuffer);
    return lastWakeUp_;
}

int Link::ChercheSonde() {
    // Every listed port is probed at once, but the choice is the one a port-by-port search
    // makes: the first port in list order whose wake-up gave a result, so a later port never
    // wins over an earlier one that answers.
    Operation operation(*this);
    refused_.clear();
    const PortProbes probes = probeEveryPort(port_, timings_, [](const PortProbes& probes) {
        for (const auto& probe : probes) {
            if (!probe->finished())
                return false;
            if (probe->result() != -1)
                return true;
        }
        return true;
    });
    if (probes.empty())
        return -1;

    // Without an answer the port name is left on the last port listed, as after trying them all.
    QString chosen = probes.back()->name();
    int result = -1;
    for (const auto& probe : probes) {
        if (probe->refusal())
            refused_.push_back(*probe->refusal());
        if (probe->result() != -1) {
            chosen = probe->name();
            result = probe->result();
            break;
        }
    }
    port_.setPortName(chosen);
    return result;
}

void Link::setBusy(bool busy) {
    if (busy_ == busy)
        return;
    busy_ = busy;
    emit busyChanged(busy);
}

void Link::failPort(const QString& text) {
    // The adapter was pulled out or a read failed: the port is closed at once and the wait in
    // progress ends with the error.
    portFailure_ = text;
    port_.close();
    if (loop_)
        loop_->quit();
}

void Link::throwIfFailed() {
    if (portFailure_.isEmpty())
        return;
    const QString text = portFailure_;
    portFailure_.clear();
    throw PortError(text);
}

Operation::Operation(Link& link) : link_(link) {
    if (link_.isBusy())
        throw LinkBusy();
    link_.portFailure_.clear();
    link_.awaited_ = false;
    link_.waitEnded_ = false;
    link_.strayBytes_ = 0;
    link_.setBusy(true);
}

Operation::~Operation() {
    link_.port().close();
    link_.portFailure_.clear();
    link_.setBusy(false);
}

void Operation::open() {
    try {
        link_.port().open();
    } catch (const PortError& error) {
        throw PortError(error.text(), true, error.refusal(), error.port());
    }
}

QString usablePortName(const QString& listed) {
    const qsizetype nul = listed.indexOf(QChar(u'\0'));
    return nul < 0 ? listed : listed.left(nul);
}

} // namespace nivalis
