#include "formats/record.h"

#include "formats/numbertext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace nivalis {

namespace {

// A digit field in decimal; a field above 9 writes two digits.
void appendDigit(QString& text, quint32 value) {
    if (value < 10)
        text += QChar(u'0' + char16_t(value));
    else
        text += QString::number(value);
}

// Volts with one decimal, halves away from zero: the field counts steps of 5/64 V, so the
// tenths are field * 25 / 32, rounded on integers.
void appendBattery(QString& text, quint8 byte0, QChar decimalSeparator) {
    const int tenths = ((byte0 & 0x3F) * 25 + 16) / 32;
    text += QString::number(tenths / 10);
    text += decimalSeparator;
    appendDigit(text, quint32(tenths % 10));
}

void appendTimeStamp(QString& text, const MeasurementRecord& record, int pcYear) {
    const quint32 word = record[1] | (record[2] << 8) | (record[3] << 16);
    appendDigit(text, (word >> 22) & 0x3);
    appendDigit(text, (word >> 18) & 0xF);
    text += u':';
    appendDigit(text, (word >> 15) & 0x7);
    appendDigit(text, (word >> 11) & 0xF);
    text += u' ';
    appendDigit(text, (word >> 9) & 0x3);
    appendDigit(text, (word >> 5) & 0xF);
    text += u'/';
    appendDigit(text, (word >> 4) & 0x1);
    appendDigit(text, word & 0xF);
    text += u'/';
    text += QString::number((pcYear & ~3) + (record[0] >> 6));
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
void appendFloored(QString& text, std::optional<double> value) {
    constexpr double Limit = 9223372036854775808.0; // 2^63
    if (!value)
        return;
    const double floored = std::floor(*value);
    if (floored >= -Limit && floored < Limit)
        text += QString::number(qint64(floored));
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

    QString line;
    line.reserve(48);
    appendTimeStamp(line, record, pcYear_);
    line += u'\t';
    appendBattery(line, record[0], decimalSeparator_);
    line += u'\t';
    appendFloored(line, rate);
    line += u'\t';
    appendFloored(line, concentration);
    line += u'\t';
    appendDigit(line, (record[7] >> 6) & 1);
    line += u'\t';
    appendDigit(line, (record[7] >> 5) & 1);
    line += u'\t';
    line += QString::number(impulses);
    return line;
}

QString ConvertMesure(const MeasurementRecord& record, int& PreviousCounter,
                      const ConversionParams& params, int pcYear, const Regional& regional) {
    return RecordConverter(params, pcYear, regional)(record, PreviousCounter);
}

} // namespace nivalis
