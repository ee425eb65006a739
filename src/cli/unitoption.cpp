/*
 * Handles the --unit option for the whole tool and adds converted figures to JSON output.
 * takeUnitOption must run before a command parses its arguments: it takes the option out of the
 * list, checks it and sets the display unit. withUnitFigures works on finished JSON, keeping the
 * Bq/m3 figures and adding a twin in the chosen unit beside them.
 */
#include "cli/unitoption.h"

#include "figures/units.h"

#include <QJsonArray>
#include <QJsonObject>

namespace nivalis {

namespace {

const QString optionName = QStringLiteral("unit");

// The value of --unit UNIT, --unit=UNIT (one dash too, as every option of the tool); none when
// the argument is not the option, empty when no unit follows it (the next option is no unit).
std::optional<QString> unitValue(const QStringList& arguments, qsizetype& at) {
    const QString argument = arguments.at(at);
    // Only the exact name, or the name followed by "=", matches, so a longer option such as
    // --units stays with the command.
    for (const QString& dashes : {QStringLiteral("--"), QStringLiteral("-")}) {
        if (argument == dashes + optionName) {
            // In "--unit --json" the value is empty and the index does not move, so --json is kept
            // and the missing unit is reported later.
            if (at + 1 >= arguments.size() || arguments.at(at + 1).startsWith(u'-'))
                return QString();
            // Moves the caller's index onto the value, so that the caller's loop steps past both
            // arguments.
            return arguments.at(++at);
        }
        // For "--unit=pCi/L", 2 + 4 + 1 = 7 characters are dropped and "pCi/L" remains. Nothing
        // after the "=" gives an empty value, reported as a missing unit.
        if (argument.startsWith(dashes + optionName + u'='))
            return argument.mid(dashes.size() + optionName.size() + 1);
    }
    return std::nullopt;
}

// A figure in Bq/m3, or a list of them (an interval), in the unit.
QJsonValue inUnit(const QJsonValue& value, ConcentrationUnit unit) {
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue& item : value.toArray())
            array.append(inUnit(item, unit));
        return array;
    }
    // Anything but a number, such as null for a figure that could not be computed, is returned
    // unchanged. With 37 Bq/m³ to 1 pCi/L, 74 becomes 2.
    return value.isDouble() ? QJsonValue(toUnit(value.toDouble(), unit)) : value;
}

// Rebuilds the value recursively, so figures nested in lists and objects are reached too. Other
// values are copied as they are.
QJsonValue converted(const QJsonValue& value, ConcentrationUnit unit) {
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue& item : value.toArray())
            array.append(converted(item, unit));
        return array;
    }
    if (!value.isObject())
        return value;
    const QJsonObject object = value.toObject();
    const QString bqSuffix = u'_' + unitKey(ConcentrationUnit::BqPerM3);
    const QString unitSuffix = u'_' + unitKey(unit);
    QJsonObject result;
    for (auto it = object.begin(); it != object.end(); ++it) {
        result.insert(it.key(), converted(it.value(), unit));
        if (!it.key().endsWith(bqSuffix))
            continue;
        // The twin has the same stem with the unit's suffix in place of the Bq/m3 one. The
        // original entry was inserted just above and stays, so programs reading it see no change.
        const QString twin = it.key().chopped(bqSuffix.size()) + unitSuffix;
        result.insert(twin, inUnit(it.value(), unit));
    }
    return result;
}

bool holdsFigures(const QJsonValue& value) {
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        return std::any_of(array.begin(), array.end(),
                           [](const QJsonValue& item) { return holdsFigures(item); });
    }
    // toObject() gives an empty object for a plain value, so numbers and strings end the recursion
    // with false.
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key().endsWith(u'_' + unitKey(ConcentrationUnit::BqPerM3)) ||
            holdsFigures(it.value()))
            return true;
    }
    return false;
}

} // namespace

// The longer text is for a command that also takes --reference, to say that this value does not
// follow the unit.
OptionEntry unitOption(bool withReference) {
    if (!withReference)
        return {"unit",
                QT_TRANSLATE_NOOP("Cli", "Unité des concentrations affichées : Bq/m3 (par "
                                         "défaut) ou pCi/L (1 pCi/L = 37 Bq/m³)."),
                QT_TRANSLATE_NOOP("Cli", "UNITE")};
    return {"unit",
            QT_TRANSLATE_NOOP("Cli", "Unité des concentrations affichées : Bq/m3 (par défaut) "
                                     "ou pCi/L (1 pCi/L = 37 Bq/m³) ; --reference reste en "
                                     "Bq/m³."),
            QT_TRANSLATE_NOOP("Cli", "UNITE")};
}

QStringList withoutUnitOption(const QStringList& arguments, QStringList* values) {
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // After "--" every argument is a value, never an option.
        if (arguments.at(i) == QStringLiteral("--")) {
            // The "--" itself is kept along with what follows, so the command's own parser still
            // sees where the options end.
            rest += arguments.mid(i);
            break;
        }
        const qsizetype at = i;
        // From "stats --unit pCi/L --json", the rest is "stats --json" and the values hold
        // "pCi/L". Without a values list the option is simply dropped.
        const std::optional<QString> value = unitValue(arguments, i);
        if (!value)
            rest << arguments.at(at);
        else if (values)
            *values << *value;
    }
    return rest;
}

// No result means the command may go on; a status means it must stop, the error having been
// printed. The arguments are changed only on success.
std::optional<int> takeUnitOption(QStringList& arguments, CliEnvironment& environment) {
    // The completion reads the option as a command's own, to offer its values.
    if (arguments.value(0) == completionCommand())
        return std::nullopt;
    QStringList values;
    const QStringList rest = withoutUnitOption(arguments, &values);
    std::optional<ConcentrationUnit> unit;
    QString message;
    for (const QString& value : std::as_const(values)) {
        const std::optional<ConcentrationUnit> parsed = parseUnit(value);
        if (!parsed) {
            message = value.isEmpty()
                          ? CliText::tr("Aucune unité indiquée : --unit demande Bq/m3 ou pCi/L.")
                          : CliText::tr("Unité inconnue : %1 (Bq/m3 ou pCi/L)").arg(value);
            break;
        }
        // Which one the user meant cannot be told: neither is taken.
        if (unit && *unit != *parsed) {
            // All the values before this one parsed to the same unit, so the first can stand for
            // them. Repeating the same unit is accepted.
            message = CliText::tr("Deux unités données : --unit %1 et --unit %2 ; une seule "
                                  "à la fois.")
                          .arg(values.first(), value);
            break;
        }
        unit = parsed;
    }
    if (!message.isEmpty()) {
        environment.err << message << '\n';
        // The command's parser has not run yet, so --json is looked for in the raw arguments to
        // give programs the error in the form they expect.
        if (arguments.contains(QStringLiteral("--json")))
            printJson(environment.out,
                      QJsonObject{{"error", message}, {"exit_status", int(BadUsage)}});
        return BadUsage;
    }
    arguments = rest;
    // Set even when no unit was given, so a unit chosen by an earlier call does not remain in
    // force.
    setDisplayUnit(unit.value_or(ConcentrationUnit::BqPerM3));
    return std::nullopt;
}

QJsonValue withUnitFigures(const QJsonValue& value, ConcentrationUnit unit) {
    // For Bq/m3 the twin would have the same key as the original, so there is nothing to add.
    // Without figures the value is left alone, with no "unit" entry that would describe nothing.
    if (unit == ConcentrationUnit::BqPerM3 || !holdsFigures(value))
        return value;
    QJsonValue result = converted(value, unit);
    // Only an object can carry the unit's name; a list at the top still gets its converted twins.
    if (result.isObject()) {
        QJsonObject object = result.toObject();
        object.insert(QStringLiteral("unit"), unitName(unit));
        result = object;
    }
    return result;
}

} // namespace nivalis
