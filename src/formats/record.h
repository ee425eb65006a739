#pragma once

#include "formats/regional.h"

#include <QDateTime>
#include <QString>
#include <array>
#include <optional>

namespace nivalis {

// One stored measurement: battery and year bits, time-stamp word, cumulative impulse counter,
// flags.
using MeasurementRecord = std::array<quint8, 8>;

// The parameter texts a conversion reads back: those of the block as last read.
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

// The same conversion for a whole download: the parameter texts are read once, not for every
// record.
class RecordConverter {
public:
    RecordConverter(const ConversionParams& params, const QDateTime& pcNow,
                    const Regional& regional);
    QString operator()(const MeasurementRecord& record, int& PreviousCounter) const;

private:
    int yearOf(const MeasurementRecord& record) const;

    std::optional<int> coefficient_;
    std::optional<double> background_;
    std::optional<int> period_;
    int pcYear_;
    int latestYear_ = 0;  // the year of the day after the PC's date
    int latestStamp_ = 0; // that day and the PC's time within that year
    QChar decimalSeparator_;
};

} // namespace nivalis
