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

// The date of a day counted from 1970-01-01 (H. Hinnant's civil_from_days).
struct CivilDate {
    int year;
    int month;
    int day;
};
constexpr CivilDate civilFromDays(qint64 days) {
    days += 719468;
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const int dayOfEra = int(days - era * 146097);
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const int month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    return {int(era * 400 + yearOfEra) + (month <= 2), month, day};
}
static_assert(civilFromDays(0).year == 1970 && civilFromDays(0).month == 1 &&
              civilFromDays(0).day == 1);
static_assert(civilFromDays(daysFromCivil(2024, 2, 29)).day == 29 &&
              civilFromDays(daysFromCivil(2024, 2, 29)).month == 2 &&
              civilFromDays(daysFromCivil(1600, 12, 31)).year == 1600);

// The time as UTC, its fields already checked by the caller.
inline QDateTime utcTime(int year, int month, int day, int hour, int minute, int second = 0) {
    const qint64 seconds =
        daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::UTC);
}

} // namespace nivalis
