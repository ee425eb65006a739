#pragma once

#include "formats/measurement.h"
#include "formats/parameters.h"
#include "formats/regional.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

namespace nivalis {

// One stored measurement: battery and year bits, time-stamp word, cumulative impulse counter,
// flags.
using MeasurementRecord = std::array<quint8, 8>;

// The parameter texts of the block as last read, as the panels show them.
struct ConversionParams {
    QString coefficient;
    QString background;
    QString period;
};

// The line of one record: time stamp, battery volts, impulses per hour, Bq/m3, shock flag,
// battery-fault flag, impulses, separated by tabs. PreviousCounter is the counter of the
// record converted before (0 for the first) and becomes this record's. Every record gives a
// line; the rate and concentration columns stay empty when the parameters they need do not
// parse or the period is 0, and when their floored value does not fit a 64-bit integer.
//
// The record keeps only the year's two low bits. Its year is the latest one with those bits that
// puts the time stamp no more than a day after pcNow, the PC's local date and time: nothing is
// dated in the future, and an instrument clock a little ahead of the PC's does not send its last
// records four years back. Digits that name no real date and time get the latest year with those
// bits that is not after the PC's year.
QString ConvertMesure(const MeasurementRecord& record, int& PreviousCounter,
                      const ConversionParams& params, const QDateTime& pcNow,
                      const Regional& regional);

// A record converted: its values, and its line made from them.
struct ConvertedRecord {
    Measurement measurement;
    QString line;
};

// The same conversion for a whole download, from the block's values (coefficient, background,
// period); texts given are read once, not for every record.
class RecordConverter {
public:
    RecordConverter(const ParameterBlock& block, const QDateTime& pcNow, const Regional& regional);
    RecordConverter(const ConversionParams& params, const QDateTime& pcNow,
                    const Regional& regional);
    ConvertedRecord convert(const MeasurementRecord& record, int& PreviousCounter) const;

private:
    int yearOf(const MeasurementRecord& record) const;

    std::optional<qint64> coefficient_;
    std::optional<double> background_;
    std::optional<qint64> period_;
    int pcYear_;
    int latestYear_ = 0;  // the year of the day after the PC's date
    int latestStamp_ = 0; // that day and the PC's time within that year
    QChar decimalSeparator_;
};

} // namespace nivalis
