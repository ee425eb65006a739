#pragma once

#include "faults.h"
#include "instrument.h"

#include <QString>
#include <stdexcept>

namespace nivalis {

// What a scenario file says is wrong with it, in words for the person who wrote it.
class ScenarioError : public std::runtime_error {
public:
    explicit ScenarioError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

struct Scenario {
    SimInstrument instrument;
    FaultPlan faults;
};

// A JSON object with the keys "status" (0-255), "block" (51 bytes in hexadecimal), "records"
// (8-byte records in hexadecimal, oldest first), "count" (announced count, 0-65535) and
// "faults" (a list of objects with "command", "occurrence", "action", "amount", "bytes").
// Missing keys keep the plausible instrument's values; the count follows the records unless
// given. Throws ScenarioError.
Scenario parseScenario(const QByteArray& json, const QDateTime& now = QDateTime::currentDateTime());
Scenario loadScenario(const QString& path);

} // namespace nivalis
