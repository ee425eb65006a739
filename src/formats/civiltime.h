#pragma once

#include <QDateTime>

// Times made from their calendar fields by arithmetic: a download and a listing each make some
// hundred thousand of them, and QDate's and QTime's own checks and conversions cost more than
// the rest of the work on a time.

namespace nivalis {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar (H. Hinnant's
// days_from_civil).
constexpr qint64 daysFromCivil(int year, int month, int day) {
    year -= month <= 2;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = year - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097LL + dayOfEra - 719468;
}

// The time as UTC, its fields already checked by the caller.
inline QDateTime utcTime(int year, int month, int day, int hour, int minute, int second = 0) {
    const qint64 seconds =
        daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::UTC);
}

} // namespace nivalis
