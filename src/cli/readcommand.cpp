/*
 * Prints the serial ports, looks for an instrument, and shows the instrument's parameter block.
 * Each handle() gathers its data first, then writes either one JSON object or lines of text, and
 * returns the exit status. Detection leaves the port it used in env_.port, and the report reads
 * the name back from there. In text, words that come from a device pass through printable(); JSON
 * takes them as they were received.
 */
#include "cli/readcommand.h"

#include "formats/fieldnames.h"
#include "operations/operations.h"

#include <QJsonArray>

namespace nivalis {

namespace {

// USB identifiers are written as lsusb and the drivers' tables write them.
QString hex(quint16 identifier) {
    // Zero-padded to four hexadecimal digits, so 0x403 gives "0403" and vendor and product always
    // have the same width.
    return QStringLiteral("%1").arg(identifier, 4, 16, QChar(u'0'));
}

// The name, then a tab and what the system knows of the port, when it knows something.
// The device's own words are printed escaped: a USB descriptor is outside input.
QString portLine(const PortDetails& port) {
    // Empty texts are skipped, so the join leaves no stray commas.
    QStringList known;
    for (const QString& text : {port.description, port.manufacturer}) {
        if (!text.isEmpty())
            known << printable(text);
    }
    // The product is written only behind a vendor: 0x0403 with 0x6001 gives "USB 0403:6001",
    // 0x0403 alone gives "USB 0403".
    if (port.vendorId)
        known << QStringLiteral("USB ") + hex(*port.vendorId) +
                     (port.productId ? u':' + hex(*port.productId) : QString());
    const QString name = usablePortName(port.name);
    return known.isEmpty() ? name : name + u'\t' + known.join(QStringLiteral(", "));
}

// What is unknown is left out rather than written as null, so a reader must test for the key.
// Unlike portLine(), a product identifier is written even without a vendor.
QJsonObject portObject(const PortDetails& port) {
    QJsonObject object{{"name", usablePortName(port.name)}};
    if (!port.description.isEmpty())
        object.insert("description", port.description);
    if (!port.manufacturer.isEmpty())
        object.insert("manufacturer", port.manufacturer);
    if (port.vendorId)
        object.insert("usb_vendor_id", hex(*port.vendorId));
    if (port.productId)
        object.insert("usb_product_id", hex(*port.productId));
    return object;
}

} // namespace

int PortsCommand::handle() {
    // The ports are described once and both JSON arrays are filled in the same loop, so entry i of
    // "details" describes entry i of "ports".
    const QList<PortDetails> ports = env_.port.describePorts();
    if (json()) {
        QJsonArray names;
        QJsonArray details;
        for (const PortDetails& port : ports) {
            names.append(usablePortName(port.name));
            details.append(portObject(port));
        }
        print({{"ports", names}, {"details", details}});
    } else {
        for (const PortDetails& port : ports)
            env_.out << portLine(port) << '\n';
    }
    return Done;
}

// A port given by the user is the only one tried; the wider search runs only when none was given.
// Both ways return the same kind of status, which handle() interprets.
int DetectCommand::search() {
    if (const std::optional<QString> port = givenPort()) {
        env_.port.setPortName(*port);
        // The operation must outlive the connection attempt: as a local it is destroyed only after
        // ConnectSonde() has returned.
        Operation operation(link_);
        operation.open();
        return link_.ConnectSonde();
    }
    return link_.ChercheSonde();
}

int DetectCommand::handle() {
    const int status = search();
    // Only -1 means that nothing was found. Status 0 is an instrument with a good battery, and any
    // other value is an instrument found with a low one.
    const bool found = status != -1;
    if (json()) {
        QJsonObject object{{"found", found}};
        if (found) {
            object.insert("port", env_.port.portName());
            object.insert("status", status);
            object.insert("battery_low", status != 0);
        }
        // Printed on failure too: the reader gets "found": false alone, and the exit status still
        // comes from fail() below.
        print(object);
    } else if (found) {
        env_.out << tr("Instrument détecté sur %1").arg(env_.port.portName()) << '\n';
        if (status != 0)
            env_.out << tr("Tension pile trop faible. Remplacer la pile.") << '\n';
    }
    return found ? Done : fail(noInstrument());
}

// The lambda fills header by reference while the instrument is awake, so header is read only once
// both failure tests have passed.
int InfoCommand::handle() {
    InstrumentHeader header;
    const OperationResult read =
        withWokenInstrument(link_, [&] { return LireParametres(link_, env_.regional, header); });
    // Silence is told apart first, because it has its own message and status; a block that was not
    // read properly ends in ParametersUnread.
    if (read.ending() == OperationResult::NoAnswer)
        return noAnswer();
    if (!read) {
        complain(tr("Les paramètres de la sonde n'ont pas pu être lus"));
        return ParametersUnread;
    }
    if (json()) {
        // The type index and the version appear only in JSON; the text rows below leave them out.
        print({{"number", jsonNumberText(header.Number)},
               {"type_index", header.TypeIndex},
               {"type", instrumentTypeName(header.TypeIndex)},
               {"start", jsonDateTimeText(header.StartDateTime)},
               {"maintenance_date", jsonDateText(header.MaintenanceDate)},
               {"period_min", jsonNumberText(header.Period)},
               {"coefficient", jsonNumberText(header.Coefficient)},
               {"background_cph", jsonNumberText(header.Background)},
               {"background_time_h", jsonNumberText(header.BackgroundTime)},
               // The instrument pads the comment with blanks to its 16 characters.
               {"comment", header.Comment.trimmed()},
               {"version", jsonNumberText(header.Version)}});
        return Done;
    }
    using enum EncodeError::Field;
    // The rows are printed in this order. The coefficient takes its label from coefficientLabel()
    // and not from fieldName().
    const QList<std::pair<QString, QString>> rows{
        {fieldName(Number), header.Number},
        {fieldName(Type), instrumentTypeName(header.TypeIndex)},
        {fieldName(StartDateTime), header.StartDateTime},
        {fieldName(MaintenanceDate), header.MaintenanceDate},
        {fieldName(Period), header.Period},
        {coefficientLabel(), header.Coefficient},
        {fieldName(Background), header.Background},
        {fieldName(BackgroundTime), header.BackgroundTime},
        {fieldName(Comment), header.Comment}};
    for (const auto& [label, value] : rows)
        env_.out << labelled(label, printable(value)) << '\n';
    return Done;
}

} // namespace nivalis
