#include "formats/record.h"

#include "formats/numbertext.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace nivalis {

namespace {

QString digit(quint32 value) {
    return QString::number(value);
}

// Volts with one decimal, halves away from zero: the field counts steps of 5/64 V, so the
// tenths are field * 25 / 32, rounded on integers.
QString batteryText(quint8 byte0, const Regional& regional) {
    const int tenths = ((byte0 & 0x3F) * 25 + 16) / 32;
    return QString::number(tenths / 10) + regional.decimalSeparator + QString::number(tenths % 10);
}

QString timeStampText(const MeasurementRecord& record, int pcYear) {
    const quint32 word = record[1] | (record[2] << 8) | (record[3] << 16);
    const int year = (pcYear & ~3) + (record[0] >> 6);
    return digit((word >> 22) & 0x3) + digit((word >> 18) & 0xF) + u':' +
           digit((word >> 15) & 0x7) + digit((word >> 11) & 0xF) + u' ' + digit((word >> 9) & 0x3) +
           digit((word >> 5) & 0xF) + u'/' + digit((word >> 4) & 0x1) + digit(word & 0xF) + u'/' +
           QString::number(year);
}

// The four counter nibbles read as decimal digits; a nibble above 9 writes two of them.
int counterValue(const MeasurementRecord& record) {
    const quint32 counter = record[4] | (record[5] << 8);
    const QString digits = digit(counter >> 12) + digit((counter >> 8) & 0xF) +
                           digit((counter >> 4) & 0xF) + digit(counter & 0xF);
    return digits.toInt();
}

std::optional<int> int32Text(const QString& text) {
    const auto value = parseIntegerText(text);
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

// floor(value) in decimal, or nothing when no 64-bit integer holds it.
QString flooredText(std::optional<double> value) {
    constexpr double Limit = 9223372036854775808.0; // 2^63
    if (!value)
        return {};
    const double floored = std::floor(*value);
    if (!(floored >= -Limit && floored < Limit))
        return {};
    return QString::number(qint64(floored));
}

} // namespace

QString ConvertMesure(const MeasurementRecord& record, int& PreviousCounter,
                      const ConversionParams& params, int pcYear, const Regional& regional) {
    const int counter = counterValue(record);
    // The counter runs from 9999 back to 0; 9999 rather than 10000 is the instrument's count.
    const qint64 impulses = counter >= PreviousCounter ? qint64(counter) - PreviousCounter
                                                       : qint64(counter) + 9999 - PreviousCounter;
    PreviousCounter = counter;

    const auto coefficient = int32Text(params.coefficient);
    const auto background = parseDecimalText(params.background, regional.decimalSeparator);
    const auto period = int32Text(params.period);
    std::optional<double> rate;
    if (background && period && *period != 0)
        rate = std::max(0.0, double(impulses * 60) / *period - *background);
    std::optional<double> concentration;
    if (rate && coefficient)
        concentration = std::max(0.0, *coefficient * *rate);

    const quint8 flags = record[7];
    return QStringList{
        timeStampText(record, pcYear), batteryText(record[0], regional), flooredText(rate),
        flooredText(concentration),    digit((flags >> 6) & 1),          digit((flags >> 5) & 1),
        QString::number(impulses)}
        .join(u'\t');
}

} // namespace nivalis
