#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace nivalis {

// The parameter block as values: what the statistics, the archive and the conversion of the
// records compute with. Texts are made from it only where a person or a file reads them. A
// field is empty when its bytes did not arrive (a reply cut short) or, for a block read back
// from a result file, when the file's text is no number.
struct ParameterBlock {
    std::optional<int> version;
    std::optional<QDate> maintenanceDate;
    std::optional<int> type; // 0 "Corvane MC", 1 "Nivalis P"; any other byte names no type
    // Counts per hour; the instrument keeps tenths, a result file may hold more digits.
    std::optional<double> background;
    std::optional<double> backgroundHours;
    std::optional<qint64> coefficient; // Bq/m3 per count/hour
    std::optional<qint64> periodMinutes;
    // The two digits of the number read as one decimal number; a nibble above 9 writes two.
    std::optional<qint64> number;
    std::optional<QString> comment; // 16 characters, trailing blanks kept
    // The start's five bytes, two BCD digits each: hour, minute, day, month, year in the century.
    std::optional<std::array<quint8, 5>> start;
    std::optional<int> measurementCount;

    // The background in whole tenths of a count per hour, as the instrument stores it.
    std::optional<int> backgroundTenths() const;
    friend bool operator==(const ParameterBlock&, const ParameterBlock&) = default;
};

// The values of a block as the instrument keeps it (51 bytes); fields whose bytes are missing
// from a shorter block stay empty. The count of measurements is not in the block.
ParameterBlock decodeParameterBlock(QByteArrayView block);

} // namespace nivalis
