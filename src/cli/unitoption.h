#pragma once

#include "cli/cli.h"
#include "cli/commandtable.h"

#include <QJsonValue>
#include <QStringList>
#include <optional>

namespace nivalis {

// --unit UNIT (or --unit=UNIT): the unit every concentration the tool prints is shown in,
// Bq/m3 (the default) or pCi/L. A preference of the run rather than an option of one command:
// the dispatch reads it once, wherever it stands among the arguments, and takes it out of them
// before the command parses the rest; the texts and files made then follow it. --reference
// stays in Bq/m3 whatever the unit, as the laboratory's settings do.
// withReference: the command also takes --reference, which stays in Bq/m³.
OptionEntry unitOption(bool withReference = true);

// The arguments without --unit and its value, wherever it stands; the values given, in their
// order, added to values when asked.
QStringList withoutUnitOption(const QStringList& arguments, QStringList* values = nullptr);

// Sets the run's unit from the arguments, Bq/m3 when none is given, and takes the option out
// of them; the exit status of a refusal (an unknown unit, none after --unit, or two different
// units), said on standard error (and as JSON when --json is asked), else nothing.
std::optional<int> takeUnitOption(QStringList& arguments, CliEnvironment& environment);

// The tool's JSON in the run's unit: in Bq/m3, what it was; in another unit, beside every figure
// "..._bq_m3" (kept as it was, for the callers that read it), its twin in the unit
// ("..._pci_l"), in every object that holds one, and "unit" ("pCi/L") in the outermost.
QJsonValue withUnitFigures(const QJsonValue& value, ConcentrationUnit unit);

} // namespace nivalis
