#pragma once

#include "formats/encodeerror.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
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

// The date and time a clock text names, its digits read as EncodeClock reads them; nothing for a
// text it refuses.
std::optional<QDateTime> clockDateTime(const QString& text);

// The instrument keeps two bits of the year: its clock is read back within the PC's four-year
// cycle, and its records are dated no later than a day after the PC's time. A clock set to any
// other date would be read, and would date each record, in another year. Throws EncodeError
// (Field::Clock), naming the dates it can give back, for a text (which EncodeClock accepts) of
// such a date.
void checkClockInReach(const QString& text, const QDateTime& pcNow);

// The clock-setting command: "H" followed by the five bytes.
QByteArray clockPayload(const QString& text);

// The clock text of a reply to "h" (bytes 3 to 7); nothing when those did not all arrive.
std::optional<QString> decodeClockReply(QByteArrayView reply, int pcYear);

} // namespace nivalis
