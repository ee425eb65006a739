/*
 * Wakes the instrument on all listed ports at once, each probe advancing by its own timers and
 * port signals inside one shared event loop. A probe opens its port, walks WakeSequence pause by
 * pause, sends the status request and judges the first bytes that follow. An answer, a time-out
 * and a port error all end in finish, whose done signal makes probeEveryPort ask again whether
 * enough is known.
 */
#include "probe.h"

#include "formats/protocol.h"
#include "link.h"
#include "wakeup.h"

#include <QEventLoop>
#include <algorithm>
#include <iterator>

namespace nivalis {

PortProbe::PortProbe(std::unique_ptr<SerialPort> port, const QString& name, const Timings& timings)
    : port_(std::move(port)), name_(name), timings_(timings) {
    timeOut_.setSingleShot(true);
    timeOut_.setTimerType(Qt::PreciseTimer);
    pause_.setSingleShot(true);
    pause_.setTimerType(Qt::PreciseTimer);
    connect(&pause_, &QTimer::timeout, this, &PortProbe::nextWakeStep);
    connect(&timeOut_, &QTimer::timeout, this, [this] { finish(-1); });
    connect(port_.get(), &SerialPort::readyRead, this, &PortProbe::received);
    connect(port_.get(), &SerialPort::failed, this, [this] { finish(-1); });
}

PortProbe::~PortProbe() {
    port_->close();
}

// Steps run from Qt slots, which exceptions must not leave, so a PortError becomes the result -1
// here.
template <typename Step> void PortProbe::guarded(Step step) {
    if (finished_)
        return;
    try {
        step();
    } catch (const PortError& error) {
        // A port that is absent, held by another program or broken holds no instrument.
        if (error.refusal() != PortRefusal::None)
            refusal_ = error;
        finish(-1);
    }
}

void PortProbe::start() {
    guarded([this] {
        port_->setPortName(name_);
        port_->open();
        // The time-out counts the wake-up pulses too, as on a single port.
        timeOut_.start(timings_.commandTimeoutMs);
        nextWakeStep();
    });
}

void PortProbe::nextWakeStep() {
    guarded([this] {
        // Reached only after the last step's pause has run out, so the request never cuts that
        // pause short.
        if (step_ == std::size(WakeSequence)) {
            sendStatusRequest();
            return;
        }
        const WakeStep& step = WakeSequence[step_++];
        applyWakeStep(*port_, step);
        pause_.start(timings_.*step.pauseAfter);
    });
}

void PortProbe::sendStatusRequest() {
    // Bytes that arrived during the wake-up are dropped, so they cannot be taken for the status.
    reply_.clear();
    port_->purge();
    port_->write(QByteArray(1, protocol::WakeUp));
    waiting_ = true;
}

void PortProbe::received() {
    guarded([this] {
        reply_ += port_->read(port_->bytesAvailable());
        // Judged on the first piece, as the exchange does: two bytes at once are no answer.
        if (waiting_ && !reply_.isEmpty())
            finish(wakeUpResult(reply_));
    });
}

void PortProbe::finish(int result) {
    if (finished_)
        return;
    // Set before the port closes and done is emitted: the first result stands and done comes once.
    finished_ = true;
    result_ = result;
    timeOut_.stop();
    pause_.stop();
    port_->close();
    emit done();
}

PortProbes probeEveryPort(SerialPort& port, const Timings& timings,
                          const std::function<bool(const PortProbes&)>& decided) {
    PortProbes probes;
    for (const QString& listed : port.listPorts())
        probes.push_back(
            std::make_unique<PortProbe>(port.sibling(), usablePortName(listed), timings));
    auto enough = [&] {
        return decided(probes) || std::all_of(probes.begin(), probes.end(),
                                              [](const auto& probe) { return probe->finished(); });
    };
    QEventLoop loop;
    for (const auto& probe : probes)
        QObject::connect(probe.get(), &PortProbe::done, &loop, [&] {
            if (enough())
                loop.quit();
        });
    for (const auto& probe : probes)
        probe->start();
    // A probe whose port fails to open finishes inside start, and a quit before exec has no
    // effect; without this check the loop could wait for a signal already sent.
    if (!enough())
        loop.exec();
    return probes;
}

} // namespace nivalis
