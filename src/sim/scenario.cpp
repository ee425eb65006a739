/*
 * Turns JSON text into a simulated instrument and its fault plan. loadScenario() reads the file
 * and hands its bytes to parseScenario(), which starts from a plausible instrument and lays over
 * it the values whose keys are present. Small converters check one value each and throw
 * ScenarioError at the first problem, so a caller gets a complete scenario or none. The order in
 * which parseScenario() applies the values is fixed by the code, not by the order of keys in the
 * file.
 */
#include "scenario.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace nivalis {

namespace {

const QStringList Keys{"status", "block", "records", "count", "faults", "measurements"};
const QStringList FaultKeys{"command", "occurrence", "action", "amount", "bytes"};
// A name's position here is cast to Fault::Action, so the order must match that enumeration:
// "truncate", at index 1, becomes the action of value 1. Reordering one without the other would
// silently swap faults.
const QStringList Actions{"no-answer", "truncate", "pieces", "wrong-ack",
                          "append",    "delay",    "vanish"};

// Rejects keys outside the list, since a misspelled optional key would otherwise pass unnoticed
// and leave its default in force.
void checkKeys(const QJsonObject& object, const QStringList& allowed, const QString& where) {
    for (const QString& key : object.keys()) {
        if (!allowed.contains(key))
            throw ScenarioError(QStringLiteral("unknown key \"%1\" in %2").arg(key, where));
    }
}

int integer(const QJsonValue& value, int low, int high, const QString& what) {
    // JSON numbers are doubles, so a whole number is recognised by surviving the conversion to
    // int: 3.0 passes, 3.5 becomes 3 and is refused. Text such as "3" is refused by its type.
    const double number = value.toDouble(-1);
    if (!value.isDouble() || number != int(number) || number < low || number > high)
        throw ScenarioError(
            QStringLiteral("%1 must be an integer from %2 to %3").arg(what).arg(low).arg(high));
    return int(number);
}

// A negative `size` accepts any length, even no bytes at all; otherwise the length must match
// exactly.
QByteArray hexBytes(const QJsonValue& value, int size, const QString& what) {
    static const QRegularExpression hex(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
    // White space may separate the digits: "50 0d" becomes "500d", two bytes. The pattern then
    // demands whole pairs, because QByteArray::fromHex() skips invalid characters instead of
    // reporting them.
    const QString digits = value.toString().remove(QRegularExpression(QStringLiteral("\\s")));
    if (!value.isString() || !hex.match(digits).hasMatch())
        throw ScenarioError(QStringLiteral("%1 must be bytes in hexadecimal").arg(what));
    const QByteArray bytes = QByteArray::fromHex(digits.toLatin1());
    if (size >= 0 && bytes.size() != size)
        throw ScenarioError(
            QStringLiteral("%1 must be %2 bytes, not %3").arg(what).arg(size).arg(bytes.size()));
    return bytes;
}

QList<QByteArray> records(const QJsonValue& value) {
    if (!value.isArray())
        throw ScenarioError(QStringLiteral("\"records\" must be a list"));
    QList<QByteArray> list;
    const QJsonArray array = value.toArray();
    // Messages number the records from 1, so the first one in the list is "record 1".
    for (qsizetype i = 0; i < array.size(); ++i)
        list.append(hexBytes(array.at(i), SimInstrument::RecordSize,
                             QStringLiteral("record %1").arg(i + 1)));
    return list;
}

// Text gives the character's own code and a number gives the byte itself: "P" and 80 are the same
// command, while "5" means 53, not 5. A missing key is neither, so it ends in the error below.
quint8 commandByte(const QJsonValue& value, const QString& where) {
    if (value.isString() && value.toString().size() == 1 && value.toString().at(0).unicode() < 128)
        return quint8(value.toString().at(0).unicode());
    if (value.isDouble())
        return quint8(integer(value, 0, 255, where + QStringLiteral(": \"command\"")));
    throw ScenarioError(
        QStringLiteral("%1: \"command\" must be one letter or a byte value").arg(where));
}

Fault fault(const QJsonValue& value, const QString& where) {
    if (!value.isObject())
        throw ScenarioError(QStringLiteral("%1 must be an object").arg(where));
    const QJsonObject object = value.toObject();
    checkKeys(object, FaultKeys, where);
    // A missing or non-text action reads as an empty text, which is not in the list, so "action"
    // is required.
    const qsizetype action = Actions.indexOf(object.value("action").toString());
    if (action < 0)
        throw ScenarioError(
            QStringLiteral("%1: \"action\" must be one of %2").arg(where, Actions.join(", ")));
    // The optional fields are assigned only when their keys are present; without them the defaults
    // of Fault stay.
    Fault f;
    f.action = Fault::Action(action);
    f.command = commandByte(object.value("command"), where);
    if (object.contains("occurrence"))
        f.occurrence = integer(object.value("occurrence"), 0, 1000000, where + ": \"occurrence\"");
    if (object.contains("amount"))
        f.amount = integer(object.value("amount"), 0, 1000000, where + ": \"amount\"");
    if (object.contains("bytes"))
        f.bytes = hexBytes(object.value("bytes"), -1, where + ": \"bytes\"");
    return f;
}

FaultPlan faults(const QJsonValue& value) {
    if (!value.isArray())
        throw ScenarioError(QStringLiteral("\"faults\" must be a list"));
    FaultPlan plan;
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i)
        plan.add(fault(array.at(i), QStringLiteral("fault %1").arg(i + 1)));
    return plan;
}

} // namespace

Scenario parseScenario(const QByteArray& json, const QDateTime& now) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw ScenarioError(QStringLiteral("not valid JSON at offset %1: %2")
                                .arg(error.offset)
                                .arg(error.errorString()));
    // Valid JSON may also be a list at the top level, which has no keys to read.
    if (!document.isObject())
        throw ScenarioError(QStringLiteral("the scenario must be a JSON object"));
    const QJsonObject object = document.object();
    checkKeys(object, Keys, QStringLiteral("the scenario"));

    // Read before the other values because the instrument is built from it.
    const int measurements =
        object.contains("measurements")
            ? int(integer(object.value("measurements"), 0, 65535, "\"measurements\""))
            : 336;
    Scenario scenario{SimInstrument::plausible(now, measurements), {}};
    SimInstrument& instrument = scenario.instrument;
    if (object.contains("status"))
        instrument.setStatus(quint8(integer(object.value("status"), 0, 255, "\"status\"")));
    if (object.contains("block"))
        instrument.setBlock(hexBytes(object.value("block"), SimInstrument::BlockSize, "\"block\""));
    if (object.contains("records"))
        instrument.setRecords(records(object.value("records")));
    // Applied after the records, whose number the count otherwise follows, so that a scenario can
    // announce a count that differs from what is stored.
    if (object.contains("count"))
        instrument.setAnnouncedCount(
            quint16(integer(object.value("count"), 0, 65535, "\"count\"")));
    if (object.contains("faults"))
        scenario.faults = faults(object.value("faults"));
    return scenario;
}

Scenario loadScenario(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ScenarioError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    return parseScenario(file.readAll());
}

} // namespace nivalis
