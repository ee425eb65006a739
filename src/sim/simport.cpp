/*
 * Plays a serial port on top of a list of named ports that sibling objects share. write() gives
 * the bytes to the open port's instrument at once and queues each reply, shaped by that port's
 * faults, on the wire; the event loop later brings the pieces to arrive(), which stores them for
 * read(). The name, wire, input and line states belong to each object, while the records and
 * faults belong to the port and outlast its openings. After a removal, the failure text blocks
 * further use until close().
 */
#include "simport.h"

#include <stdexcept>

namespace nivalis {

namespace {

// Cuts a name at its first NUL, so "COM3", NUL, "x" gives "COM3"; a name without one comes back
// unchanged.
QString beforeNul(const QString& name) {
    const qsizetype nul = name.indexOf(QChar(u'\0'));
    return nul < 0 ? name : name.left(nul);
}

} // namespace

// Each port is allocated by itself and never removed from the list, so current_ and the references
// handed to tests stay valid while more ports are added.
struct SimPort::Port {
    enum Kind { Instrument, Silent, Unopenable };

    QString listed;
    Kind kind = Silent;
    // Used only for an unopenable port; None there selects the general error text in open().
    PortRefusal refusal = PortRefusal::None;
    PortDetails details;
    std::unique_ptr<SimInstrument> instrument;
    FaultPlan faults;
    QByteArray written;
    QStringList events;
    bool vanished = false;
};

SimPort::SimPort(QObject* parent) : SerialPort(parent), ports_(std::make_shared<Ports>()) {
    connect(&wire_, &SimWire::arrived, this, &SimPort::arrive);
    // The signal carries no text, so a lambda calls vanish() with its default one.
    connect(&wire_, &SimWire::vanished, this, [this] { vanish(); });
}

// The delegated constructor makes the wire connections; its own empty list is then replaced by the
// shared one.
SimPort::SimPort(std::shared_ptr<Ports> ports) : SimPort() {
    ports_ = std::move(ports);
}

SimPort::~SimPort() = default;

std::unique_ptr<SerialPort> SimPort::sibling() {
    return std::unique_ptr<SerialPort>(new SimPort(ports_));
}

SimPort::Port& SimPort::add(const QString& name) {
    ports_->push_back(std::make_unique<Port>());
    ports_->back()->listed = name;
    return *ports_->back();
}

SimInstrument& SimPort::addInstrument(const QString& name, SimInstrument instrument) {
    Port& port = add(name);
    port.kind = Port::Instrument;
    port.instrument = std::make_unique<SimInstrument>(std::move(instrument));
    return *port.instrument;
}

void SimPort::addSilentPort(const QString& name) {
    add(name).kind = Port::Silent;
}

void SimPort::addUnopenablePort(const QString& name, PortRefusal refusal) {
    Port& port = add(name);
    port.kind = Port::Unopenable;
    port.refusal = refusal;
}

void SimPort::describe(const QString& name, const PortDetails& details) {
    known(name).details = details;
}

// Compares both names up to their NUL and returns the first match, so of two ports with the same
// name only the earlier is reached. Vanished ports are found too, which keeps their records
// readable; open() checks for them itself.
SimPort::Port* SimPort::find(const QString& name) const {
    for (const auto& port : *ports_) {
        if (beforeNul(port->listed) == beforeNul(name))
            return port.get();
    }
    return nullptr;
}

// Throws std::out_of_range rather than PortError, so a wrong name in a test does not pass for a
// port failure.
SimPort::Port& SimPort::known(const QString& name) const {
    Port* port = find(name);
    if (!port)
        throw std::out_of_range("SimPort: no port named " + name.toStdString());
    return *port;
}

SimInstrument* SimPort::instrument(const QString& name) {
    return known(name).instrument.get();
}

FaultPlan& SimPort::faults(const QString& name) {
    return known(name).faults;
}

QByteArray SimPort::written(const QString& name) const {
    return known(name).written;
}

QStringList SimPort::events(const QString& name) const {
    return known(name).events;
}

QStringList SimPort::listPorts() {
    QStringList names;
    for (const auto& port : *ports_) {
        if (!port->vanished)
            names.append(port->listed);
    }
    return names;
}

QList<PortDetails> SimPort::describePorts() {
    QList<PortDetails> ports;
    for (const auto& port : *ports_) {
        if (port->vanished)
            continue;
        PortDetails details = port->details;
        // The listed name, with anything after its NUL, replaces whatever name describe() was
        // given.
        details.name = port->listed;
        ports.append(details);
    }
    return ports;
}

void SimPort::open() {
    // A port already open stays as it is, even if setPortName() has since changed the name. This
    // also holds after a removal: close() must come first.
    if (current_)
        return;
    Port* port = find(name_);
    if (!port || port->vanished)
        throw PortError(QStringLiteral("Unable to open com port (Error: 2)"));
    if (port->kind == Port::Unopenable && port->refusal != PortRefusal::None)
        throw PortError::refused(name_, port->refusal);
    if (port->kind == Port::Unopenable)
        throw PortError(QStringLiteral("Unable to open com port (Error: 5)"));
    current_ = port;
    failure_.clear();
    input_.clear();
    wire_.clear();
    port->events.append(QStringLiteral("open"));
    // Set directly rather than through setDtr() and setRts(), so that opening records "open" and
    // no line changes.
    dtr_ = rts_ = false;
    if (port->instrument)
        port->instrument->setDtr(false);
}

void SimPort::close() {
    if (!current_)
        return;
    // Whatever is still on the line is lost, and the lines drop with the port.
    wire_.clear();
    input_.clear();
    current_->events.append(QStringLiteral("close"));
    if (current_->instrument)
        current_->instrument->setDtr(false);
    dtr_ = rts_ = false;
    current_ = nullptr;
    failure_.clear();
}

void SimPort::checkUsable(const char* what) const {
    // Tested first because a removed port is still current: the caller then gets the text of the
    // removal.
    if (!failure_.isEmpty())
        throw PortError(failure_);
    if (!current_)
        throw PortError(QStringLiteral("Unable to %1: com port not open").arg(what));
}

void SimPort::setRts(bool on) {
    checkUsable("set RTS");
    rts_ = on;
    current_->events.append(on ? QStringLiteral("rts on") : QStringLiteral("rts off"));
}

void SimPort::setDtr(bool on) {
    checkUsable("set DTR");
    dtr_ = on;
    current_->events.append(on ? QStringLiteral("dtr on") : QStringLiteral("dtr off"));
    if (current_->instrument)
        current_->instrument->setDtr(on);
}

void SimPort::purge() {
    checkUsable("purge com port");
    // Only what has arrived goes; replies still on the line arrive later, as on a real wire.
    input_.clear();
    current_->events.append(QStringLiteral("purge"));
}

void SimPort::write(const QByteArray& bytes) {
    checkUsable("write to com port");
    // Recorded before looking for an instrument, so that a silent port keeps its bytes as well.
    current_->written.append(bytes);
    current_->events.append(QStringLiteral("write ") + QString::fromLatin1(bytes.toHex()));
    if (!current_->instrument)
        return;
    // One write may yield several exchanges or none; each reply is shaped separately, as the
    // faults count commands.
    for (const SimExchange& exchange : current_->instrument->receive(bytes))
        wire_.send(current_->faults.shape(exchange.command, exchange.reply));
}

QByteArray SimPort::read(qint64 maxBytes) {
    if (!failure_.isEmpty())
        throw PortError(failure_);
    // Takes at most maxBytes and leaves the rest: with 10 bytes waiting, read(4) returns 4 and
    // keeps 6. On a closed port it returns nothing instead of throwing.
    const QByteArray out = input_.left(maxBytes);
    input_.remove(0, out.size());
    return out;
}

qint64 SimPort::bytesAvailable() const {
    if (!failure_.isEmpty())
        throw PortError(failure_);
    return input_.size();
}

void SimPort::arrive(const QByteArray& piece) {
    if (!current_)
        return;
    input_.append(piece);
    emit readyRead();
}

void SimPort::vanish(const QString& text) {
    // A second removal is ignored, so failed() is emitted once per opening.
    if (!current_ || !failure_.isEmpty())
        return;
    // current_ stays set, so isOpen() remains true until close(). All state is settled before the
    // signal, since a receiver may call close() from it.
    current_->vanished = true;
    failure_ = text;
    wire_.clear();
    input_.clear();
    emit failed(text);
}

} // namespace nivalis
