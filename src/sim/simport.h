#pragma once

#include "faults.h"
#include "instrument.h"
#include "link/serialport.h"
#include "wire.h"

#include <memory>
#include <vector>

namespace nivalis {

// An in-process serial port for the tests: a set of named ports, each with an instrument, with
// nothing on the line, or impossible to open. What the PC writes reaches the instrument at once;
// its replies come back later through the event loop, in pieces, shaped by the port's faults.
// Every byte written and every open, close, line change and purge is recorded per port.
class SimPort : public SerialPort {
    Q_OBJECT
public:
    explicit SimPort(QObject* parent = nullptr);
    ~SimPort() override;

    // Ports are listed in the order they are added. A name may carry a NUL and more characters
    // after it, as some drivers list them; the port opens under the part before the NUL.
    SimInstrument& addInstrument(const QString& name, SimInstrument instrument = {});
    // A port that is there but where nothing ever answers.
    void addSilentPort(const QString& name);
    // A port that is listed but cannot be opened (held by another program); with a refusal,
    // the port error is the one the real port gives for that reason.
    void addUnopenablePort(const QString& name, PortRefusal refusal = PortRefusal::None);
    // What the system would know of a listed port.
    void describe(const QString& name, const PortDetails& details);

    // Null unless the port holds an instrument.
    SimInstrument* instrument(const QString& name);
    // The faults of a port's replies; they count the commands received on that port.
    FaultPlan& faults(const QString& name);
    // Every byte written to the port over all its openings.
    QByteArray written(const QString& name) const;
    // What happened to the port, in order: "open", "close", "rts on", "dtr off", "purge",
    // "write 50" (bytes in hexadecimal).
    QStringList events(const QString& name) const;

    // Pace of the replies in bytes per second; 0 (the default) delivers without waiting.
    void setBytesPerSecond(int rate) { wire_.setBytesPerSecond(rate); }
    // Size of the pieces the replies arrive in (64 by default, as from a USB adapter).
    void setPieceSize(int bytes) { wire_.setPieceSize(bytes); }

    bool dtr() const { return dtr_; }
    bool rts() const { return rts_; }

    // The adapter of the open port is pulled out: failed(text) is emitted, every later
    // operation but close throws PortError, and the port is no longer listed nor opened.
    void vanish(const QString& text = QStringLiteral("The serial port was removed"));

    QStringList listPorts() override;
    QList<PortDetails> describePorts() override;
    void setPortName(const QString& name) override { name_ = name; }
    QString portName() const override { return name_; }
    void open() override;
    void close() override;
    bool isOpen() const override { return current_ != nullptr; }
    void setRts(bool on) override;
    void setDtr(bool on) override;
    void purge() override;
    void write(const QByteArray& bytes) override;
    QByteArray read(qint64 maxBytes) override;
    qint64 bytesAvailable() const override;
    // Another port object on the same set of ports and instruments.
    std::unique_ptr<SerialPort> sibling() override;

private:
    struct Port;

    Port& add(const QString& name);
    Port* find(const QString& name) const;
    Port& known(const QString& name) const;
    void checkUsable(const char* what) const;
    void arrive(const QByteArray& piece);

    using Ports = std::vector<std::unique_ptr<Port>>;
    explicit SimPort(std::shared_ptr<Ports> ports);

    std::shared_ptr<Ports> ports_;
    QString name_;
    Port* current_ = nullptr;
    QString failure_;
    QByteArray input_;
    bool dtr_ = false;
    bool rts_ = false;
    SimWire wire_;
};

} // namespace nivalis
