#include "probe.h"

#include "formats/protocol.h"

namespace nivalis {

PortProbe::PortProbe(std::unique_ptr<SerialPort> port, const QString& name, const Timings& timings)
    : port_(std::move(port)), name_(name), timings_(timings) {
    timeOut_.setSingleShot(true);
    timeOut_.setTimerType(Qt::PreciseTimer);
    step_.setSingleShot(true);
    step_.setTimerType(Qt::PreciseTimer);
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

void PortProbe::after(int ms, void (PortProbe::*step)()) {
    step_.disconnect();
    connect(&step_, &QTimer::timeout, this, step);
    step_.start(ms);
}

void PortProbe::start() {
    guarded([this] {
        port_->setPortName(name_);
        port_->open();
        // The time-out counts the wake-up pulses too, as on a single port.
        timeOut_.start(timings_.commandTimeoutMs);
        port_->setRts(false);
        after(timings_.wakeLineMs, &PortProbe::lowerDtr);
    });
}

void PortProbe::lowerDtr() {
    guarded([this] {
        port_->setDtr(false);
        after(timings_.wakeLineMs, &PortProbe::raiseDtr);
    });
}

void PortProbe::raiseDtr() {
    guarded([this] {
        port_->setDtr(true);
        after(timings_.wakeSettleMs, &PortProbe::sendStatusRequest);
    });
}

void PortProbe::sendStatusRequest() {
    guarded([this] {
        reply_.clear();
        port_->purge();
        port_->write(QByteArray(1, protocol::WakeUp));
        waiting_ = true;
    });
}

void PortProbe::received() {
    guarded([this] {
        reply_ += port_->read(port_->bytesAvailable());
        // Judged on the first piece, as the exchange does: two bytes at once are no answer.
        if (waiting_ && !reply_.isEmpty())
            finish(reply_.size() == 1 ? quint8(reply_.at(0)) : -1);
    });
}

void PortProbe::finish(int result) {
    if (finished_)
        return;
    finished_ = true;
    result_ = result;
    timeOut_.stop();
    step_.stop();
    port_->close();
    emit done();
}

} // namespace nivalis
