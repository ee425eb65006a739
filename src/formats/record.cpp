#include "formats/record.h"

#include "formats/civiltime.h"
#include "formats/numbertext.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace nivalis {

namespace {

// The characters of one line, gathered in place and turned into a text once: a line is short
// and bounded, and building it piece by piece in a QString costs more than all the arithmetic.
class LineBuilder {
public:
    void put(char16_t c) { chars_[size_++] = c; }
    // An integer in decimal.
    void number(qint64 value) {
        // Most numbers of a line are the time stamp's single digits.
        if (value >= 0 && value < 10) {
            put(char16_t(u'0' + value));
            return;
        }
        char16_t digits[20];
        int count = 0;
        quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
        do {
            digits[count++] = char16_t(u'0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0)
            put(u'-');
        while (count > 0)
            put(digits[--count]);
    }
    QString text() const { return QString(reinterpret_cast<const QChar*>(chars_), size_); }

private:
    // Room for the longest line: a time stamp of at most 26 characters (an int year), six
    // numbers of at most 20 and six tabs.
    char16_t chars_[26 + 6 * 20 + 6];
    int size_ = 0;
};

// The battery field counts steps of 5/64 V: its volts in tenths are field * 25 / 32, rounded on
// integers, halves away from zero.
int batteryTenths(quint8 byte0) {
    return ((byte0 & 0x3F) * 25 + 16) / 32;
}

// The digit fields of the time-stamp word, tens before units: hour, minute, day, month.
using StampDigits = std::array<int, 8>;

StampDigits stampDigits(const MeasurementRecord& record) {
    const quint32 word = record[1] | (record[2] << 8) | (record[3] << 16);
    return {int((word >> 22) & 0x3), int((word >> 18) & 0xF), int((word >> 15) & 0x7),
            int((word >> 11) & 0xF), int((word >> 9) & 0x3),  int((word >> 5) & 0xF),
            int((word >> 4) & 0x1),  int(word & 0xF)};
}

// Each digit field in decimal (a field above 9 writes two digits), then the year.
void putTimeStamp(LineBuilder& line, const StampDigits& digits, int year) {
    line.number(digits[0]);
    line.number(digits[1]);
    line.put(u':');
    line.number(digits[2]);
    line.number(digits[3]);
    line.put(u' ');
    line.number(digits[4]);
    line.number(digits[5]);
    line.put(u'/');
    line.number(digits[6]);
    line.number(digits[7]);
    line.put(u'/');
    line.number(year);
}

// QDate's and QTime's own checks, by arithmetic: they run several times a record. Years before
// 1 follow QDate's own rule (no year 0, the leap years shifted by one), so QDate decides them.
bool isValidDate(int year, int month, int day) {
    if (year < 1)
        return QDate::isValid(year, month, day);
    if (month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= (month == 2 && leap ? 29 : Days[month - 1]);
}

bool isValidTime(int hour, int minute) {
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60;
}

// A field of two digits read as the decimal number its digits spell: a units digit above 9
// writes two, as in the line.
int twoDigitValue(int tens, int units) {
    return tens * (units > 9 ? 100 : 10) + units;
}

// The time the digits name in that year; invalid when they name none.
QDateTime timeOf(const StampDigits& d, int year) {
    const int hour = twoDigitValue(d[0], d[1]);
    const int minute = twoDigitValue(d[2], d[3]);
    const int day = twoDigitValue(d[4], d[5]);
    const int month = twoDigitValue(d[6], d[7]);
    if (year < 1000 || year > 9999 || !isValidTime(hour, minute) || !isValidDate(year, month, day))
        return {};
    return utcTime(year, month, day, hour, minute);
}

// A moment within a year as one number that keeps the order of time.
int stampKey(int month, int day, int hour, int minute) {
    return ((month * 100 + day) * 100 + hour) * 100 + minute;
}

// The latest year, not after `year`, whose two low bits are `bits`.
int latestYearWithBits(int year, int bits) {
    return year - ((year - bits) & 3);
}

// The four counter nibbles read as the decimal number their digits spell; a nibble above 9
// writes two digits.
int counterValue(const MeasurementRecord& record) {
    const quint32 counter = record[4] | (record[5] << 8);
    int value = 0;
    for (const int shift : {12, 8, 4, 0}) {
        const int nibble = int((counter >> shift) & 0xF);
        value = value * (nibble > 9 ? 100 : 10) + nibble;
    }
    return value;
}

std::optional<int> int32Text(const QString& text) {
    const auto value = parseIntegerText(text);
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

// floor(value), or nothing when no 64-bit integer holds it.
std::optional<qint64> floored(std::optional<double> value) {
    constexpr double Limit = 9223372036854775808.0; // 2^63
    if (!value)
        return std::nullopt;
    const double down = std::floor(*value);
    if (down >= -Limit && down < Limit)
        return qint64(down);
    return std::nullopt;
}

QString lineOf(const StampDigits& digits, int year, const Measurement& m, QChar decimalSeparator) {
    LineBuilder line;
    putTimeStamp(line, digits, year);
    line.put(u'\t');
    const int tenths = qRound(m.batteryVolts * 10);
    line.number(tenths / 10);
    line.put(decimalSeparator.unicode());
    line.number(tenths % 10);
    line.put(u'\t');
    if (m.ratePerHour)
        line.number(*m.ratePerHour);
    line.put(u'\t');
    if (m.concentration)
        line.number(*m.concentration);
    line.put(u'\t');
    line.number(m.shock ? 1 : 0);
    line.put(u'\t');
    line.number(m.batteryFault ? 1 : 0);
    line.put(u'\t');
    line.number(m.impulses);
    return line.text();
}

} // namespace

RecordConverter::RecordConverter(const ParameterBlock& block, const QDateTime& pcNow,
                                 const Regional& regional)
    : coefficient_(block.coefficient), background_(block.background), period_(block.periodMinutes),
      pcYear_(pcNow.date().year()), decimalSeparator_(regional.decimalSeparator) {
    // An instrument clock a little ahead of the PC's may date a record up to a day later.
    const QDate latestDay = pcNow.date().addDays(1);
    latestYear_ = latestDay.year();
    latestStamp_ =
        stampKey(latestDay.month(), latestDay.day(), pcNow.time().hour(), pcNow.time().minute());
}

RecordConverter::RecordConverter(const ConversionParams& params, const QDateTime& pcNow,
                                 const Regional& regional)
    : RecordConverter(
          [&] {
              ParameterBlock block;
              block.coefficient = int32Text(params.coefficient);
              block.background = parseDecimalText(params.background, regional.decimalSeparator);
              block.periodMinutes = int32Text(params.period);
              return block;
          }(),
          pcNow, regional) {}

int RecordConverter::yearOf(const MeasurementRecord& record) const {
    const int bits = record[0] >> 6;
    const int fallback = latestYearWithBits(pcYear_, bits);
    const StampDigits d = stampDigits(record);
    if (d[1] > 9 || d[3] > 9 || d[5] > 9 || d[7] > 9)
        return fallback;
    const int hour = 10 * d[0] + d[1];
    const int minute = 10 * d[2] + d[3];
    const int day = 10 * d[4] + d[5];
    const int month = 10 * d[6] + d[7];
    // Checked in a leap year: whether the year found can hold a 29 February comes below.
    if (!isValidTime(hour, minute) || !isValidDate(2000, month, day))
        return fallback;
    int year = latestYearWithBits(latestYear_, bits);
    if (year == latestYear_ && stampKey(month, day, hour, minute) > latestStamp_)
        year -= 4;
    // Not every fourth year is a leap year (2100): a 29 February goes back to the one before.
    for (int tries = 0; tries < 2 && !isValidDate(year, month, day); ++tries)
        year -= 4;
    return isValidDate(year, month, day) ? year : fallback;
}

ConvertedRecord RecordConverter::convert(const MeasurementRecord& record,
                                         int& PreviousCounter) const {
    const int counter = counterValue(record);
    // The counter runs from 9999 back to 0; 9999 rather than 10000 is the instrument's count.
    const qint64 impulses = counter >= PreviousCounter ? qint64(counter) - PreviousCounter
                                                       : qint64(counter) + 9999 - PreviousCounter;
    PreviousCounter = counter;

    std::optional<double> rate;
    if (background_ && period_ && *period_ != 0)
        rate = std::max(0.0, double(impulses * 60) / double(*period_) - *background_);
    std::optional<double> concentration;
    if (rate && coefficient_)
        concentration = std::max(0.0, double(*coefficient_) * *rate);

    const StampDigits digits = stampDigits(record);
    const int year = yearOf(record);
    ConvertedRecord converted;
    Measurement& m = converted.measurement;
    m.time = timeOf(digits, year);
    m.batteryVolts = batteryTenths(record[0]) / 10.0;
    m.ratePerHour = floored(rate);
    m.concentration = floored(concentration);
    m.shock = (record[7] >> 6) & 1;
    m.batteryFault = (record[7] >> 5) & 1;
    m.impulses = impulses;
    converted.line = lineOf(digits, year, m, decimalSeparator_);
    return converted;
}

QString ConvertMesure(const MeasurementRecord& record, int& PreviousCounter,
                      const ConversionParams& params, const QDateTime& pcNow,
                      const Regional& regional) {
    return RecordConverter(params, pcNow, regional).convert(record, PreviousCounter).line;
}

} // namespace nivalis
