#include "formats/record.h"

#include "formats/numbertext.h"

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

// Volts with one decimal, halves away from zero: the field counts steps of 5/64 V, so the
// tenths are field * 25 / 32, rounded on integers.
void putBattery(LineBuilder& line, quint8 byte0, QChar decimalSeparator) {
    const int tenths = ((byte0 & 0x3F) * 25 + 16) / 32;
    line.number(tenths / 10);
    line.put(decimalSeparator.unicode());
    line.number(tenths % 10);
}

// Each digit field in decimal (a field above 9 writes two digits), then the year.
void putTimeStamp(LineBuilder& line, const MeasurementRecord& record, int pcYear) {
    const quint32 word = record[1] | (record[2] << 8) | (record[3] << 16);
    line.number((word >> 22) & 0x3);
    line.number((word >> 18) & 0xF);
    line.put(u':');
    line.number((word >> 15) & 0x7);
    line.number((word >> 11) & 0xF);
    line.put(u' ');
    line.number((word >> 9) & 0x3);
    line.number((word >> 5) & 0xF);
    line.put(u'/');
    line.number((word >> 4) & 0x1);
    line.number(word & 0xF);
    line.put(u'/');
    line.number((pcYear & ~3) + (record[0] >> 6));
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

// floor(value) in decimal, or nothing when no 64-bit integer holds it.
void putFloored(LineBuilder& line, std::optional<double> value) {
    constexpr double Limit = 9223372036854775808.0; // 2^63
    if (!value)
        return;
    const double floored = std::floor(*value);
    if (floored >= -Limit && floored < Limit)
        line.number(qint64(floored));
}

} // namespace

RecordConverter::RecordConverter(const ConversionParams& params, int pcYear,
                                 const Regional& regional)
    : coefficient_(int32Text(params.coefficient)),
      background_(parseDecimalText(params.background, regional.decimalSeparator)),
      period_(int32Text(params.period)), pcYear_(pcYear),
      decimalSeparator_(regional.decimalSeparator) {}

QString RecordConverter::operator()(const MeasurementRecord& record, int& PreviousCounter) const {
    const int counter = counterValue(record);
    // The counter runs from 9999 back to 0; 9999 rather than 10000 is the instrument's count.
    const qint64 impulses = counter >= PreviousCounter ? qint64(counter) - PreviousCounter
                                                       : qint64(counter) + 9999 - PreviousCounter;
    PreviousCounter = counter;

    std::optional<double> rate;
    if (background_ && period_ && *period_ != 0)
        rate = std::max(0.0, double(impulses * 60) / *period_ - *background_);
    std::optional<double> concentration;
    if (rate && coefficient_)
        concentration = std::max(0.0, *coefficient_ * *rate);

    LineBuilder line;
    putTimeStamp(line, record, pcYear_);
    line.put(u'\t');
    putBattery(line, record[0], decimalSeparator_);
    line.put(u'\t');
    putFloored(line, rate);
    line.put(u'\t');
    putFloored(line, concentration);
    line.put(u'\t');
    line.number((record[7] >> 6) & 1);
    line.put(u'\t');
    line.number((record[7] >> 5) & 1);
    line.put(u'\t');
    line.number(impulses);
    return line.text();
}

QString ConvertMesure(const MeasurementRecord& record, int& PreviousCounter,
                      const ConversionParams& params, int pcYear, const Regional& regional) {
    return RecordConverter(params, pcYear, regional)(record, PreviousCounter);
}

} // namespace nivalis
