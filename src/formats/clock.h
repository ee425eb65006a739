#pragma once

#include "formats/encodeerror.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace nivalis {

// The instrument's clock: five bytes (seconds, minutes, hours in BCD; year within the
// four-year cycle and day; month) and their text "dd/mm/yyyy hh:nn:ss".

// The year is rebuilt within the four-year cycle, starting at a multiple of 4, that holds
// pcYear. Every byte value gives a text; fewer than five bytes give an empty text.
QString DecodeClock(QByteArrayView fiveBytes, int pcYear);

// Five bytes from a clock text. Unfilled digit positions ("_" or a blank) count as 0. Throws
// EncodeError (Field::Clock) for a text shorter than 19 characters, any other character in a
// digit position, or digits that name no real date and time (31/02, 25:00, 00/01).
QByteArray EncodeClock(const QString& text);

// The clock-setting command: "H" followed by the five bytes.
QByteArray clockPayload(const QString& text);

// The clock text of a reply to "h" (bytes 3 to 7); nothing when those did not all arrive.
std::optional<QString> decodeClockReply(QByteArrayView reply, int pcYear);

} // namespace nivalis
