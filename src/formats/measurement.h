#pragma once

#include <QDateTime>
#include <optional>

namespace nivalis {

// One measuring period as values: what a record says once converted, or what a result file's
// line says when read back. The time stamp marks the end of the period; it is the instrument's
// wall-clock time, held in UTC so that no daylight-saving rule of the PC moves or merges
// periods. It is invalid when the record's digits name no date and time, as erased memory's do.
struct Measurement {
    QDateTime time;
    double batteryVolts = 0;
    std::optional<qint64> ratePerHour;   // floored; empty when the parameters give none
    std::optional<qint64> concentration; // Bq/m3, floored; empty when the parameters give none
    bool shock = false;
    bool batteryFault = false;
    qint64 impulses = 0;
    friend bool operator==(const Measurement&, const Measurement&) = default;
};

} // namespace nivalis
