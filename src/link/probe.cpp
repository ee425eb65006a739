#include "probe.h"

#include "formats/protocol.h"
#include "wakeup.h"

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
    finished_ = true;
    result_ = result;
    timeOut_.stop();
    pause_.stop();
    port_->close();
    emit done();
}

} // namespace nivalis
