/*
 * Turns the raw bytes of a parameter block into typed values. A field is read only after a check
 * that the block reaches its last byte, so a short block yields the fields it holds and leaves the
 * others empty.
 */
#include "formats/parameters.h"

#include "formats/blocklayout.h"
#include "formats/cp1252.h"

#include <QtMath>
#include <algorithm>

namespace nivalis {

using namespace blocklayout;

namespace {

// The maintenance date is a count of days from this one, high byte first: bytes 1 and 0 mean 256
// days, 14 September 1998.
const QDate DayZero(1998, 1, 1);

} // namespace

std::optional<int> ParameterBlock::backgroundTenths() const {
    if (!background)
        return std::nullopt;
    return qRound(*background * 10);
}

ParameterBlock decodeParameterBlock(QByteArrayView block) {
    const auto arrived = [&](int offset, int width) { return block.size() >= offset + width; };
    // Does no bounds check, so arrived() must have covered the offset. The cast keeps bytes above
    // 0x7F from turning negative where char is signed.
    const auto at = [&](int offset) { return quint8(block[offset]); };
    ParameterBlock values;
    if (arrived(VersionAt, 1))
        values.version = at(VersionAt);
    if (arrived(MaintenanceDateAt, 2))
        values.maintenanceDate =
            DayZero.addDays(at(MaintenanceDateAt) * 256 + at(MaintenanceDateAt + 1));
    if (arrived(TypeAt, 1))
        values.type = at(TypeAt);
    if (arrived(BackgroundAt, 1))
        values.background = at(BackgroundAt) / 10.0;
    if (arrived(BackgroundTimeAt, 1))
        values.backgroundHours = at(BackgroundTimeAt);
    if (arrived(CoefficientAt, 1))
        values.coefficient = at(CoefficientAt);
    if (arrived(PeriodAt, 1))
        values.periodMinutes = at(PeriodAt);
    if (arrived(NumberTensAt, 2)) {
        // The two digits are read together as one number, so a leading zero disappears.
        const int tens = at(NumberTensAt) & 0x0F;
        const int units = at(NumberUnitsAt) >> 4;
        // Bytes 0x07 and 0x20 give 7 and 2, so 72; a units nibble of 12 takes two decimal places
        // and gives 712.
        values.number = tens * (units > 9 ? 100 : 10) + units;
    }
    if (arrived(CommentAt, CommentLength))
        values.comment = fromWindows1252(block.sliced(CommentAt, CommentLength));
    if (arrived(StartAt, StartLength)) {
        std::array<quint8, StartLength> start;
        std::copy_n(block.begin() + StartAt, StartLength, start.begin());
        values.start = start;
    }
    return values;
}

} // namespace nivalis
