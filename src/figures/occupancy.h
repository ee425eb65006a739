#pragma once

#include "figures/statistics.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace nivalis {

// One range of a day's occupied hours, in minutes from midnight: from inclusive, to exclusive
// (24:00 is 1440).
struct OccupiedRange {
    int from = 0;
    int to = 0;
    friend bool operator==(const OccupiedRange&, const OccupiedRange&) = default;
};

// The hours a building is occupied, day by day of the week (Monday first); a day with no
// range is not occupied at all.
//
// A period belongs to the hours its time stamp closes: its time stamp marks its end, so the
// period counts as occupied when the instant just before its stamp lies in one of the ranges.
// For "08:00-18:00", an hourly period stamped 08:00 (07:00 to 08:00) is not occupied, one
// stamped 18:00 (17:00 to 18:00) is; a period that straddles an edge goes by its end (one
// stamped 08:30 counts as occupied, one stamped 18:30 does not). A period stamped at midnight
// belongs to the day that ends.
struct OccupancySchedule {
    std::array<QList<OccupiedRange>, 7> days;

    bool isEmpty() const;
    bool occupied(const QDateTime& stamp) const;
    // The schedule as the user reads it, in the program's language ("lun.–ven. 08:00–18:00").
    QString text() const;
    friend bool operator==(const OccupancySchedule&, const OccupancySchedule&) = default;
};

struct ScheduleParse {
    std::optional<OccupancySchedule> schedule;
    QString error; // in the user's language, quoting what is wrong; empty when parsed
};

// Groups separated by ";", each days then ranges: "Mon-Fri 08:00-12:00 14:00-18:00; Sat
// 09:00-12:00". Days in English or French, abbreviated or whole, with or without a dot
// ("lun.-ven."), as ranges ("Mon-Fri", "Fri-Mon" wraps) or lists ("Mon,Wed"); times "8:00",
// "08:00", "8h", "8h30"; "-" or "–" between the ends. A range ends after it starts, on the
// same day (a night is written as two ranges).
ScheduleParse parseOccupancySchedule(const QString& text);

// The mean and spread (standard deviation) of the period concentrations of one hour of the
// day or one day of the week, as the lines give them.
struct ProfileBin {
    int n = 0;
    double mean = 0;
    double spread = 0;
};

struct OccupancyStatistics {
    OccupancySchedule schedule;
    CampaignStatistics occupied;
    CampaignStatistics unoccupied;
    std::array<ProfileBin, 24> byHour{};   // the hour the period ends in (its last instant)
    std::array<ProfileBin, 7> byWeekday{}; // Monday first
};

// The statistics of the occupied periods and of the others, each with the whole uncertainty
// and characteristic limits of the campaign's statistics; the periods outside range left out.
OccupancyStatistics computeOccupancy(const Campaign& campaign, const OccupancySchedule& schedule,
                                     const std::optional<TimeRange>& range = std::nullopt,
                                     double referenceLevel = DefaultReferenceLevel,
                                     const CalibrationUncertainty& calibration = {});

// The figures of both sides as label and value rows, for the tool, the window and the report.
QList<StatisticsRow> occupancyRows(const OccupancyStatistics& statistics,
                                   ConcentrationUnit unit = displayUnit());

// The name of a day of the week, Monday 0, abbreviated in the program's language.
QString weekdayName(int day);

} // namespace nivalis
