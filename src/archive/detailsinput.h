#pragma once

#include "archive/archive.h"
#include "figures/occupancy.h"

#include <QDate>
#include <QString>
#include <optional>

namespace nivalis {

// What a person types for the archive, read alike by the tool and the archive window.

// A date of the list's filters, in either form taken (dd/mm/yyyy, or yyyy-mm-dd); an invalid
// date for a text that names none.
inline QDate filterDate(const QString& text) {
    for (const QString& format : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        if (const QDate date = QDate::fromString(text, format); date.isValid())
            return date;
    }
    return {};
}

// The details' schedule of occupied hours as it is kept, its blanks folded; what is wrong with
// it (in the user's language), or nothing. An empty one leaves the laboratory's in force.
inline std::optional<QString> tidyOccupancy(CampaignDetails& details) {
    details.occupancy = details.occupancy.simplified();
    if (details.occupancy.isEmpty())
        return std::nullopt;
    if (const ScheduleParse parsed = parseOccupancySchedule(details.occupancy); !parsed.schedule)
        return parsed.error;
    return std::nullopt;
}

} // namespace nivalis
