#pragma once

#include "serialport.h"
#include "timings.h"

#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace nivalis {

// The wake-up of one port run without a nested wait, so that every listed port can be probed at
// the same time: open, RTS off, DTR low then high, "P", and the one-byte status or nothing. It
// has its own port and its own reply, so probes never share an exchange.
class PortProbe : public QObject {
    Q_OBJECT
public:
    PortProbe(std::unique_ptr<SerialPort> port, const QString& name, const Timings& timings);
    ~PortProbe() override;

    void start();
    QString name() const { return name_; }
    bool finished() const { return finished_; }
    // -1 until finished, and when no one-byte answer came; else the status byte.
    int result() const { return result_; }
    // Why the port could not be opened, when the user can do something about it.
    const std::optional<PortError>& refusal() const { return refusal_; }

signals:
    void done();

private:
    // Runs one step of the wake-up; a port error ends the probe without an answer.
    template <typename Step> void guarded(Step step);
    // The next line change of the wake-up, or the status request after the last.
    void nextWakeStep();
    void sendStatusRequest();
    void received();
    void finish(int result);

    std::unique_ptr<SerialPort> port_;
    QString name_;
    Timings timings_;
    QTimer timeOut_;
    QTimer pause_;
    std::size_t step_ = 0;
    QByteArray reply_;
    bool waiting_ = false;
    bool finished_ = false;
    int result_ = -1;
    std::optional<PortError> refusal_;
};

using PortProbes = std::vector<std::unique_ptr<PortProbe>>;

// Every port the port lists, woken at once, each on a sibling of it; waits until decided says
// that what the probes know is enough, or every probe has finished.
PortProbes probeEveryPort(SerialPort& port, const Timings& timings,
                          const std::function<bool(const PortProbes&)>& decided);

} // namespace nivalis
