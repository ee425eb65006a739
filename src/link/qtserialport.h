#pragma once

#include "serialport.h"

#include <QSerialPort>

namespace nivalis {

// The real serial port: QSerialPort with the instrument's fixed settings.
class QtSerialPort : public SerialPort {
    Q_OBJECT
public:
    explicit QtSerialPort(QObject* parent = nullptr);
    ~QtSerialPort() override;

    QStringList listPorts() override;
    QList<PortDetails> describePorts() override;
    void setPortName(const QString& name) override;
    QString portName() const override;
    void open() override;
    void close() override;
    bool isOpen() const override;
    void setRts(bool on) override;
    void setDtr(bool on) override;
    void purge() override;
    void write(const QByteArray& bytes) override;
    QByteArray read(qint64 maxBytes) override;
    qint64 bytesAvailable() const override;
    bool waitsOnItsOwn() const override { return true; }
    bool waitForBytes(int ms) override;
    std::unique_ptr<SerialPort> sibling() override { return std::make_unique<QtSerialPort>(); }

private:
    void onError(QSerialPort::SerialPortError error);
    [[noreturn]] void raise(const QString& what);

    QSerialPort port_;
    // Bytes taken from the device directly by waitForBytes, ahead of whatever Qt buffers after.
    QByteArray taken_;
};

// The names the search tries: the system's serial ports and those listed in the environment
// variable NIVALIS_EXTRA_PORTS (simulated instruments), in ascending order without regard to case.
QStringList listSerialPorts();
// The same ports with what the system knows of each (nothing for the extra ones).
QList<PortDetails> describeSerialPorts();
void sortPortNames(QStringList& names);

} // namespace nivalis
