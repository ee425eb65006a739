/*
 * Converts the instrument's clock between its five packed bytes and a text with fixed positions.
 * EncodeClock is the one place where a text is checked: clockDateTime, checkClockInReach and
 * clockPayload call it first and rely on its refusal. Two bits hold the year, so decoding needs
 * the PC's year to choose the four-year cycle.
 */
#include "formats/clock.h"

#include "formats/protocol.h"

#include <QDate>
#include <QTime>
#include <algorithm>

namespace nivalis {

namespace {

constexpr int ClockSize = 5;
constexpr int ClockTextLength = 19;
constexpr int ReplyClockOffset = 3;

// Values above 9 are not refused: a half-byte of 0xC prints as "12", which lengthens the text and
// shifts what follows.
QString nibble(int value) {
    return QString::number(value);
}

QString quoted(const QString& text) {
    return u'\'' + text + u'\'';
}

// The position must lie within the text; EncodeClock checks the length before its first call.
int clockDigit(const QString& text, int position) {
    const QChar c = text[position];
    if (c == u'_' || c == u' ')
        return 0;
    if (c < u'0' || c > u'9')
        throw EncodeError(EncodeError::Field::Clock,
                          EncodeText::tr("%1 contient %2 à la place d'un chiffre")
                              .arg(quoted(text), quoted(QString(c))));
    return c.unicode() - u'0';
}

int twoDigitValue(const QString& text, int position) {
    return 10 * clockDigit(text, position) + clockDigit(text, position + 1);
}

// Each digit takes four bits: "59" gives 0x59, which is 89.
quint8 bcd(const QString& text, int position) {
    return quint8(16 * clockDigit(text, position) + clockDigit(text, position + 1));
}

} // namespace

QString DecodeClock(QByteArrayView fiveBytes, int pcYear) {
    if (fiveBytes.size() < ClockSize)
        return {};
    const auto byte = [&](int i) { return quint8(fiveBytes[i]); };
    // For a PC year of 2026 the cycle starts at 2024, so year bits of 2 give 2026 and 3 give 2027.
    const int year = pcYear - (pcYear & 3) + (byte(3) >> 6);
    return nibble((byte(3) >> 4) & 0x3) + nibble(byte(3) & 0xF) + u'/' +
           nibble((byte(4) >> 4) & 0x1) + nibble(byte(4) & 0xF) + u'/' + QString::number(year) +
           u' ' + nibble(byte(2) >> 4) + nibble(byte(2) & 0xF) + u':' + nibble(byte(1) >> 4) +
           nibble(byte(1) & 0xF) + u':' + nibble(byte(0) >> 4) + nibble(byte(0) & 0xF);
}

QByteArray EncodeClock(const QString& text) {
    // Characters after the nineteenth are ignored, and the separators are not compared with
    // anything.
    if (text.size() < ClockTextLength)
        throw EncodeError(
            EncodeError::Field::Clock,
            EncodeText::tr("%1 est plus court que jj/mm/aaaa hh:mm:ss").arg(quoted(text)));
    const int year = 100 * twoDigitValue(text, 6) + twoDigitValue(text, 8);
    const QDate date(year, twoDigitValue(text, 3), twoDigitValue(text, 0));
    const QTime time(twoDigitValue(text, 11), twoDigitValue(text, 14), twoDigitValue(text, 17));
    // The instrument's clock takes whatever digits it is sent; refuse those of no real moment,
    // which also keeps the day and month tens within their bits.
    if (!date.isValid() || !time.isValid())
        throw EncodeError(
            EncodeError::Field::Clock,
            EncodeText::tr("%1 n'est pas une date et une heure qui existent").arg(quoted(text)));
    QByteArray bytes(ClockSize, '\0');
    bytes[0] = char(bcd(text, 17));
    bytes[1] = char(bcd(text, 14));
    bytes[2] = char(bcd(text, 11));
    // The year takes the top two bits and the day the other six: 31/12/2027 gives 192 + 0x31 =
    // 0xF1.
    bytes[3] = char(64 * (year % 4) + bcd(text, 0));
    bytes[4] = char(bcd(text, 3));
    return bytes;
}

// The bytes are discarded; the call serves for its checks, after which the digits below can be
// read without an exception. The result is in local time.
std::optional<QDateTime> clockDateTime(const QString& text) {
    try {
        EncodeClock(text);
    } catch (const EncodeError&) {
        return std::nullopt;
    }
    return QDateTime(
        QDate(100 * twoDigitValue(text, 6) + twoDigitValue(text, 8), twoDigitValue(text, 3),
              twoDigitValue(text, 0)),
        QTime(twoDigitValue(text, 11), twoDigitValue(text, 14), twoDigitValue(text, 17)));
}

void checkClockInReach(const QString& text, const QDateTime& pcNow) {
    // Throws for a malformed text, so the optional on the next line holds a value.
    EncodeClock(text);
    const QDateTime set = *clockDateTime(text);
    const int cycle = pcNow.date().year() - (pcNow.date().year() & 3);
    const QDateTime first(QDate(cycle, 1, 1), QTime(0, 0));
    // With the PC at noon on 10 May 2026, the range runs from 1 January 2024 to noon on 11 May
    // 2026. On 31 December 2027 the extra day would enter the next cycle, so the end of the year
    // caps it.
    const QDateTime last =
        std::min(pcNow.addDays(1), QDateTime(QDate(cycle + 3, 12, 31), QTime(23, 59, 59)));
    if (set >= first && set <= last)
        return;
    const QString form = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    throw EncodeError(EncodeError::Field::Clock,
                      EncodeText::tr("%1 : la sonde ne garde que deux bits de l'année et ne "
                                     "rendrait pas cette date ; elle rend celles du %2 au %3")
                          .arg(quoted(text), first.toString(form), last.toString(form)));
}

QByteArray clockPayload(const QString& text) {
    return protocol::SetClock + EncodeClock(text);
}

std::optional<QString> decodeClockReply(QByteArrayView reply, int pcYear) {
    // Slicing requires the bytes to be there: a reply needs at least 8.
    if (reply.size() < ReplyClockOffset + ClockSize)
        return std::nullopt;
    return DecodeClock(reply.sliced(ReplyClockOffset, ClockSize), pcYear);
}

} // namespace nivalis
