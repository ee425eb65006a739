#include "qtserialport.h"

#include <QDir>
#include <QFileInfo>
#include <QSerialPortInfo>
#include <algorithm>

#ifdef Q_OS_UNIX
#include <sched.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace nivalis {

namespace {

bool nameLess(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

// Qt reports a port that another program holds and one this account may not open with the same
// error; the device's permissions tell them apart. Windows gives no one access to a port
// another program has open, and refuses it for nothing else.
PortRefusal refusalOf(const QString& name) {
#ifdef Q_OS_WIN
    Q_UNUSED(name);
    return PortRefusal::InUse;
#else
    const QFileInfo device(name.startsWith(u'/') ? name : QStringLiteral("/dev/") + name);
    return device.isReadable() && device.isWritable() ? PortRefusal::InUse
                                                      : PortRefusal::AccessDenied;
#endif
}

// The port's device is no longer there: an adapter pulled out, a simulator's link removed.
bool deviceGone(const QString& name) {
#ifdef Q_OS_UNIX
    return !QFileInfo::exists(name.startsWith(u'/') ? name : QStringLiteral("/dev/") + name);
#else
    const QList<QSerialPortInfo> ports = QSerialPortInfo::availablePorts();
    return std::none_of(ports.begin(), ports.end(),
                        [&name](const QSerialPortInfo& info) { return info.portName() == name; });
#endif
}

// A pseudo-terminal has no modem lines: nothing to drive. The POSIX back end says so in its
// own words; Windows answers ERROR_NOT_SUPPORTED (wine's pseudo-terminals, some virtual and
// Bluetooth ports), which Qt reports as an unknown error: the system itself is asked again for
// the line (escape being SETDTR, CLRDTR, SETRTS or CLRRTS), which gives the reason.
bool noModemLine(QSerialPort& port, [[maybe_unused]] unsigned long escape) {
    if (port.error() == QSerialPort::UnsupportedOperationError)
        return true;
#ifdef Q_OS_WIN
    if (port.error() == QSerialPort::UnknownError &&
        !EscapeCommFunction(port.handle(), static_cast<DWORD>(escape)))
        return GetLastError() == ERROR_NOT_SUPPORTED;
#endif
    return false;
}

#ifdef Q_OS_WIN
constexpr unsigned long lineEscape(bool dtr, bool on) {
    return dtr ? (on ? SETDTR : CLRDTR) : (on ? SETRTS : CLRRTS);
}
#else
constexpr unsigned long lineEscape(bool, bool) {
    return 0;
}
#endif

PortDetails detailsOf(const QSerialPortInfo& info) {
    PortDetails details{info.portName(), info.description(), info.manufacturer(), {}, {}};
    if (info.hasVendorIdentifier())
        details.vendorId = info.vendorIdentifier();
    if (info.hasProductIdentifier())
        details.productId = info.productIdentifier();
    return details;
}

} // namespace

QtSerialPort::QtSerialPort(QObject* parent) : SerialPort(parent) {
    port_.setPortName(QStringLiteral("COM24"));
    connect(&port_, &QSerialPort::readyRead, this, &SerialPort::readyRead);
    connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialPort::onError);
}

QtSerialPort::~QtSerialPort() {
    close();
}

QStringList QtSerialPort::listPorts() {
    return listSerialPorts();
}

QList<PortDetails> QtSerialPort::describePorts() {
    return describeSerialPorts();
}

void QtSerialPort::setPortName(const QString& name) {
    port_.setPortName(name);
}

QString QtSerialPort::portName() const {
    return port_.portName();
}

void QtSerialPort::open() {
    if (port_.isOpen())
        return;
    port_.setBaudRate(QSerialPort::Baud9600);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.setReadBufferSize(0);
    if (!port_.open(QIODevice::ReadWrite)) {
        const bool refused = port_.error() == QSerialPort::PermissionError;
        const QString reason = port_.errorString();
        port_.clearError();
        if (refused)
            throw PortError::refused(port_.portName(), refusalOf(port_.portName()));
        throw PortError(
            QStringLiteral("Unable to open com port %1: %2").arg(port_.portName(), reason));
    }
    setDtr(false);
    setRts(false);
}

void QtSerialPort::close() {
    if (port_.isOpen())
        port_.close();
    port_.clearError();
    taken_.clear();
}

bool QtSerialPort::isOpen() const {
    return port_.isOpen();
}

void QtSerialPort::setRts(bool on) {
    if (!port_.setRequestToSend(on)) {
        if (noModemLine(port_, lineEscape(false, on))) {
            port_.clearError();
            return;
        }
        raise(QStringLiteral("Unable to set RTS"));
    }
}

void QtSerialPort::setDtr(bool on) {
    if (!port_.setDataTerminalReady(on)) {
        if (noModemLine(port_, lineEscape(true, on))) {
            port_.clearError();
            return;
        }
        raise(QStringLiteral("Unable to set DTR"));
    }
}

void QtSerialPort::purge() {
    taken_.clear();
    if (!port_.clear(QSerialPort::AllDirections))
        raise(QStringLiteral("Unable to purge com port"));
}

void QtSerialPort::write(const QByteArray& bytes) {
#ifdef Q_OS_UNIX
    // Straight to the device when nothing waits before it: Qt's own write arms and disarms its
    // write notifier in the event loop for every command, some 2 µs that a fast download pays
    // on each round trip. Whatever the device does not take at once (or refuses, when the
    // adapter is gone) goes through Qt's write, which reports the failure.
    QByteArray rest = bytes;
    if (port_.bytesToWrite() == 0) {
        const ssize_t written =
            ::write(int(port_.handle()), bytes.constData(), size_t(bytes.size()));
        if (written == bytes.size()) {
            // A pseudo-terminal (a simulator, a port served over the network) passes the bytes
            // on from a kernel worker queued on this processor, which otherwise waits until
            // the program sleeps: the records of the last reply are converted while the
            // command waits unsent. Yielding sends it first; where nothing else is queued it
            // costs one system call.
            sched_yield();
            return;
        }
        if (written > 0)
            rest = bytes.mid(written);
    }
#else
    const QByteArray& rest = bytes;
#endif
    if (port_.write(rest) != rest.size())
        raise(QStringLiteral("Unable to write to com port"));
    // Commands are short enough for the driver's queue: they leave at once, without a wait.
    port_.flush();
    // The write time-out of the port: 100 ms per byte plus one second for the whole write.
    const int limitMs = 1000 + 100 * int(bytes.size());
    while (port_.bytesToWrite() > 0) {
        if (!port_.waitForBytesWritten(limitMs))
            raise(QStringLiteral("Unable to write to com port"));
    }
}

QByteArray QtSerialPort::read(qint64 maxBytes) {
    if (taken_.isEmpty())
        return port_.read(maxBytes);
    QByteArray bytes = taken_.left(maxBytes);
    taken_.remove(0, bytes.size());
    if (bytes.size() < maxBytes)
        bytes += port_.read(maxBytes - bytes.size());
    return bytes;
}

qint64 QtSerialPort::bytesAvailable() const {
    return taken_.size() + port_.bytesAvailable();
}

bool QtSerialPort::waitForBytes(int ms) {
    if (!port_.isOpen())
        return false;
#ifdef Q_OS_UNIX
    // A fast instrument's reply is often whole before the wait begins: it is taken at once,
    // one system call where Qt's wait makes two (the poll, then the read). Only while Qt holds
    // nothing, so that the bytes stay in the order they came; an empty or failed read leaves
    // the wait, and the report of any fault, to Qt.
    if (port_.bytesAvailable() == 0) {
        char bytes[512];
        const ssize_t got = ::read(int(port_.handle()), bytes, sizeof bytes);
        if (got > 0) {
            taken_.append(bytes, got);
            emit readyRead();
            return true;
        }
    }
#endif
    const bool came = port_.waitForReadyRead(ms);
    // A wait that ran out is no fault of the port's.
    if (!came && port_.error() == QSerialPort::TimeoutError)
        port_.clearError();
    return came;
}

void QtSerialPort::onError(QSerialPort::SerialPortError error) {
    switch (error) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
        if (port_.isOpen()) {
            // The system's text after a hang-up is whatever its last error was.
            const QString text =
                deviceGone(port_.portName()) ? portVanishedReason() : port_.errorString();
            port_.close();
            emit failed(text);
        }
        break;
    default:
        break;
    }
}

void QtSerialPort::raise(const QString& what) {
    const QString reason =
        deviceGone(port_.portName()) ? portVanishedReason() : port_.errorString();
    port_.clearError();
    throw PortError(QStringLiteral("%1 %2: %3").arg(what, port_.portName(), reason));
}

void sortPortNames(QStringList& names) {
    std::stable_sort(names.begin(), names.end(), nameLess);
}

QList<PortDetails> describeSerialPorts() {
    QList<PortDetails> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports << detailsOf(info);
    const QString extra = qEnvironmentVariable("NIVALIS_EXTRA_PORTS");
    for (const QString& name : extra.split(QDir::listSeparator(), Qt::SkipEmptyParts))
        ports << PortDetails{name, {}, {}, {}, {}};
    std::stable_sort(ports.begin(), ports.end(), [](const PortDetails& a, const PortDetails& b) {
        return nameLess(a.name, b.name);
    });
    return ports;
}

QStringList listSerialPorts() {
    QStringList names;
    for (const PortDetails& port : describeSerialPorts())
        names << port.name;
    return names;
}

} // namespace nivalis
