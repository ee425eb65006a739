#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace nivalis {

// Why a port could not be opened, where the user can do something about it.
enum class PortRefusal {
    None,
    AccessDenied, // this account may not open it (on Linux: not in the dialout group)
    InUse,        // another program holds it
};

// A failure inside the serial port: the port cannot be opened or configured, a line cannot be
// set, the queues cannot be purged, a write or read fails. The text is the port's own message,
// which the user is shown after a sentence in the program's language.
class PortError : public std::runtime_error {
public:
    // opening: the port could not be opened; otherwise it failed once open, in the middle of
    // an operation (the adapter pulled out): the link to the instrument was lost.
    explicit PortError(const QString& text, bool opening = false,
                       PortRefusal refusal = PortRefusal::None, const QString& port = {})
        : std::runtime_error(text.toStdString()), text_(text), opening_(opening), refusal_(refusal),
          port_(port) {}
    // The port could not be opened for that reason: the text, in the program's language, names
    // the port and says how to get it.
    static PortError refused(const QString& port, PortRefusal why);

    QString text() const { return text_; }
    bool linkLost() const { return !opening_; }
    PortRefusal refusal() const { return refusal_; }
    QString port() const { return port_; }

private:
    QString text_;
    bool opening_;
    PortRefusal refusal_;
    QString port_;
};

// The reason given for a port whose device went away in the middle of an operation (the adapter
// pulled out), in the program's language: the system's own error then names something else.
QString portVanishedReason();

// What a search that found no instrument tells of the ports it could not open: one line per
// port, then what to do, once per kind of refusal. Nothing when there were none.
QStringList refusalNotes(const std::vector<PortError>& refusals);
// What a search that found no instrument says first.
QString noInstrumentText();

// What the system knows of a listed port, to help tell the instrument's adapter from the rest.
struct PortDetails {
    QString name; // as listed
    QString description;
    QString manufacturer;
    std::optional<quint16> vendorId; // USB identifiers
    std::optional<quint16> productId;
};

// The operations the program needs from a serial port, and nothing more. The real port wraps
// QSerialPort (9600 baud, 8N1, no flow control, DTR and RTS off at opening); the tests use an
// in-process instrument. Every operation but close may throw PortError.
class SerialPort : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~SerialPort() override = default;

    // Names of the ports present, in the order the search tries them.
    virtual QStringList listPorts() = 0;
    // The same ports in the same order, with what the system knows of each; by default the
    // names alone.
    virtual QList<PortDetails> describePorts() {
        QList<PortDetails> ports;
        for (const QString& name : listPorts())
            ports.append({name, {}, {}, {}, {}});
        return ports;
    }
    virtual void setPortName(const QString& name) = 0;
    virtual QString portName() const = 0;
    // Opens with the fixed settings, DTR and RTS off; does nothing when already open.
    virtual void open() = 0;
    // Closes and stops delivering readyRead; does nothing when already closed. Never throws.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual void setRts(bool on) = 0;
    virtual void setDtr(bool on) = 0;
    // Discards what waits in the input and output queues.
    virtual void purge() = 0;
    // Sends the bytes unchanged; returns once they are written.
    virtual void write(const QByteArray& bytes) = 0;
    // Up to maxBytes of what has already arrived, without waiting.
    virtual QByteArray read(qint64 maxBytes) = 0;
    virtual qint64 bytesAvailable() const = 0;
    // Whether waitForBytes can wait on the port itself, outside the event loop.
    virtual bool waitsOnItsOwn() const { return false; }
    // Waits up to ms milliseconds for bytes and delivers readyRead (or failed) before it
    // returns; true when bytes came. Only for a port that waitsOnItsOwn.
    virtual bool waitForBytes(int ms) {
        Q_UNUSED(ms);
        return false;
    }
    // A new, closed port object on the same ports, so that several ports can be probed at once.
    virtual std::unique_ptr<SerialPort> sibling() = 0;

signals:
    // Bytes have arrived (the characters-received event); delivered on the owning thread.
    void readyRead();
    // The port broke while open (adapter pulled out, read failure): the text of the error.
    void failed(const QString& text);
};

} // namespace nivalis
