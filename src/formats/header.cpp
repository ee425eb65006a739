/*
 * Converts the parameter block between its bytes and the texts a user reads or types. Reading goes
 * from the raw reply through parameterBlockOf and decodeParameterBlock to headerOf, which makes
 * the texts; the one-field decoders mostly take the same path with a nearly empty block. Writing
 * starts in buildInitPayload, which copies HeaderTemplate and lets one encoder per field overwrite
 * its bytes. An encoder throws before it changes the block, so a refused entry leaves it as it
 * was. checkNewComment and checkNewBackgroundTime are stricter rules for new entries that
 * buildInitPayload does not apply: a caller who wants them runs them itself.
 */
#include "formats/header.h"

#include "formats/blocklayout.h"
#include "formats/cp1252.h"
#include "formats/numbertext.h"
#include "formats/protocol.h"

#include <QDate>
#include <QStringList>
#include <algorithm>

namespace nivalis {

// The extern declaration in header.h gives this constant external linkage; a namespace-scope const
// would otherwise be local to this file.
const Block HeaderTemplate = {
    0x05, 0x0A, 0x59, 0x80, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x28, 0x48, 0x48, 0x00, 0x00, 0x00, 0x02, 0x08, 0x08, 0x32, 0x32, 0x00, 0x01,
    0x05, 0x00, 0x02, 0x31, 0x54, 0x65, 0x73, 0x74, 0x20, 0x20, 0x20, 0x20, 0x20,
    0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x08, 0x58, 0x21, 0x03, 0x13,
};

using namespace blocklayout;

namespace {

constexpr int ReplyBlockOffset = 3;

// Maintenance dates are stored as a count of days from this one, which is itself day 0.
const QDate DayZero(1998, 1, 1);
// The highest count two bytes hold. 65535 days after DayZero is 06/06/2177, the limit written out
// in the refusal text.
constexpr qint64 LastDay = 0xFFFF;
constexpr int ByteMax = 0xFF;

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QChar(u'0'));
}

// A BCD byte as the instrument's digits: each nibble in decimal, so a nibble above 9 gives two.
QString nibbleDigits(quint8 byte) {
    // 0x59 gives "59", while 0x5B gives "511".
    return QString::number(byte >> 4) + QString::number(byte & 0x0F);
}

QString dateText(const QDate& date) {
    return twoDigits(date.day()) + u'/' + twoDigits(date.month()) + u'/' +
           QString::number(date.year());
}

// Expects zero or more: 25 gives "2,5" with a comma, but the remainder of a negative value would
// bring its own minus sign after the separator.
QString tenthsText(int tenths, QChar decimalSeparator) {
    return QString::number(tenths / 10) + decimalSeparator + QString::number(tenths % 10);
}

// The bytes come as hour, minute, day, month, year and are not checked; the century is always
// written as 20. 0x14 0x30 0x05 0x11 0x24 gives "14:30 05/11/2024".
QString startText(const std::array<quint8, StartLength>& bytes) {
    return nibbleDigits(bytes[0]) + u':' + nibbleDigits(bytes[1]) + u' ' + nibbleDigits(bytes[2]) +
           u'/' + nibbleDigits(bytes[3]) + QStringLiteral("/20") + nibbleDigits(bytes[4]);
}

Block blockOf(std::initializer_list<std::pair<int, quint8>> bytes) {
    Block block{};
    for (const auto& [offset, byte] : bytes)
        block[offset] = byte;
    return block;
}

// Sends a few bytes through the whole-block decoder, so that a field shown alone follows the same
// rules as in a full reply. The block has its full size, so no field in it lacks its bytes; that
// is why the callers below dereference the values without testing them.
ParameterBlock decoded(std::initializer_list<std::pair<int, quint8>> bytes) {
    const Block block = blockOf(bytes);
    return decodeParameterBlock(QByteArrayView(block.data(), BlockSize));
}

QString quoted(const QString& text) {
    return u'\'' + text + u'\'';
}

// The maximum must not exceed 255, or the final cast would drop bits. A sign is accepted by the
// parser: "+5" is stored as 5, and "-1" is turned away by the range test.
quint8 integerField(const QString& text, int maximum, EncodeError::Field field) {
    const auto value = parseIntegerText(text);
    if (!value || *value < 0 || *value > maximum)
        throw EncodeError(field, EncodeText::tr("%1 n'est pas un nombre entier de 0 à %2")
                                     .arg(quoted(text))
                                     .arg(maximum));
    return static_cast<quint8>(*value);
}

// A date written day, month, four-digit year with "/" between them; invalid otherwise.
QDate parseDate(const QString& text) {
    const QStringList parts = text.split(u'/');
    if (parts.size() != 3 || parts[0].size() > 2 || parts[1].size() > 2 || parts[2].size() != 4)
        return {};
    // The parser accepts a sign, which a date must not have: "+5/03/2013" is refused through the
    // first character. The isEmpty test keeps front() away from the empty parts of a text such as
    // "//2013". The result -1 is neither a day nor a month, so QDate comes out invalid for those
    // parts.
    const auto unsignedValue = [](const QString& part) {
        const auto value = parseIntegerText(part);
        const bool signedText = !part.isEmpty() && !part.front().isDigit();
        return value && !signedText ? int(*value) : -1;
    };
    return QDate(unsignedValue(parts[2]), unsignedValue(parts[1]), unsignedValue(parts[0]));
}

// The caller makes sure the text reaches this position. Comparing with '0' and '9' keeps out the
// digits of other scripts, which QChar::isDigit would let through.
int startDigit(const QString& text, int position) {
    const QChar c = text[position];
    if (c < u'0' || c > u'9')
        throw EncodeError(EncodeError::Field::StartDateTime,
                          EncodeText::tr("%1 contient %2 à la place d'un chiffre")
                              .arg(quoted(text), quoted(QString(c))));
    return c.unicode() - u'0';
}

} // namespace

QString instrumentTypeName(int typeIndex) {
    switch (typeIndex) {
    case 0:
        return QStringLiteral("Corvane MC");
    case 1:
        return QStringLiteral("Nivalis P");
    default:
        return {};
    }
}

QString DecodeVersion(quint8 byte0) {
    return QString::number(*decoded({{VersionAt, byte0}}).version);
}

QString DecodeMaintenanceDate(quint8 byte1, quint8 byte2) {
    return dateText(
        *decoded({{MaintenanceDateAt, byte1}, {MaintenanceDateAt + 1, byte2}}).maintenanceDate);
}

int DecodeInstrumentType(quint8 byte4) {
    return *decoded({{TypeAt, byte4}}).type;
}

// The block holds the background as a double in counts per hour, so backgroundTenths brings it
// back to whole tenths before the text is made.
QString DecodeBackground(quint8 byte13, const Regional& regional) {
    return tenthsText(*decoded({{BackgroundAt, byte13}}).backgroundTenths(),
                      regional.decimalSeparator);
}

QString DecodeBackgroundTime(quint8 byte14) {
    return QString::number(*decoded({{BackgroundTimeAt, byte14}}).backgroundHours);
}

QString DecodeCoefficient(quint8 byte22) {
    return QString::number(*decoded({{CoefficientAt, byte22}}).coefficient);
}

QString DecodePeriod(quint8 byte26) {
    return QString::number(*decoded({{PeriodAt, byte26}}).periodMinutes);
}

QString DecodeInstrumentNumber(quint8 byte28, quint8 byte29) {
    return QString::number(*decoded({{NumberTensAt, byte28}, {NumberUnitsAt, byte29}}).number);
}

QString DecodeStartDateTime(QByteArrayView bytes46to50) {
    // Bytes beyond the fifth are ignored.
    if (bytes46to50.size() < StartLength)
        return {};
    std::array<quint8, StartLength> bytes;
    std::copy_n(bytes46to50.begin(), StartLength, bytes.begin());
    return startText(bytes);
}

// Both bytes are promoted to int, so the sum cannot overflow: 0x10 and 0x01 give 16 + 256 = 272,
// and the highest count is 65535.
QString DecodeMeasurementCount(quint8 low, quint8 high) {
    return QString::number(low + 256 * high);
}

InstrumentHeader headerOf(const ParameterBlock& block, const Regional& regional) {
    // Generic because the fields are optionals of int, qint64 and double. A whole double is
    // written without decimals, so 24.0 hours reads "24".
    const auto number = [](const auto& value) {
        return value ? QString::number(*value) : QString();
    };
    InstrumentHeader header;
    header.Version = number(block.version);
    header.MaintenanceDate = block.maintenanceDate ? dateText(*block.maintenanceDate) : QString();
    header.TypeIndex = block.type.value_or(-1);
    const auto tenths = block.backgroundTenths();
    header.Background = tenths ? tenthsText(*tenths, regional.decimalSeparator) : QString();
    header.BackgroundTime = number(block.backgroundHours);
    header.Coefficient = number(block.coefficient);
    header.Period = number(block.periodMinutes);
    header.Number = number(block.number);
    header.Comment = block.comment.value_or(QString());
    header.StartDateTime = block.start ? startText(*block.start) : QString();
    header.MeasurementCount = number(block.measurementCount);
    return header;
}

// Both bounds are needed because sliced and first must stay within the view. A 133-byte reply
// gives its 51 block bytes, a 20-byte one gives 17, and one of 3 bytes or fewer gives an empty
// array. The result is a copy that does not depend on the reply's buffer.
QByteArray parameterBlockOf(QByteArrayView reply) {
    return reply.sliced(std::min<qsizetype>(reply.size(), ReplyBlockOffset))
        .first(std::clamp<qsizetype>(reply.size() - ReplyBlockOffset, 0, BlockSize))
        .toByteArray();
}

void decodeParameterReply(QByteArrayView reply, const Regional& regional,
                          InstrumentHeader& header) {
    // The count comes with the reply to "L", not with the block.
    const QString count = header.MeasurementCount;
    // This replaces the whole header, and a decoded block carries no count, so the saved one has
    // to be put back afterwards.
    header = headerOf(decodeParameterBlock(parameterBlockOf(reply)), regional);
    header.MeasurementCount = count;
}

void EncodeInstrumentNumber(Block& HeaderBuffer, const QString& text) {
    const quint8 number = integerField(text, 99, EncodeError::Field::Number);
    // Only the middle nibbles of bytes 28-29 hold the number; the outer ones keep their values.
    HeaderBuffer[NumberTensAt] = (HeaderBuffer[NumberTensAt] & 0xF0) | (number / 10);
    // With 42, bytes 0x50 and 0x07 become 0x54 and 0x27.
    HeaderBuffer[NumberUnitsAt] = ((number % 10) << 4) | (HeaderBuffer[NumberUnitsAt] & 0x0F);
}

void EncodeInstrumentType(Block& HeaderBuffer, int listIndex) {
    if (listIndex < -1 || listIndex > 1)
        throw EncodeError(
            EncodeError::Field::Type,
            EncodeText::tr("aucun type d'instrument n'a le numéro %1").arg(listIndex));
    HeaderBuffer[TypeAt] = listIndex < 0 ? 0xFF : quint8(listIndex);
}

// Only the digits are checked, not whether they name a real date and time. The separators and the
// two century digits are skipped unread.
void EncodeStartDateTime(Block& HeaderBuffer, const QString& text) {
    // Characters of the tens digits of hour, minute, day, month and year within the century.
    static constexpr int TensAt[StartLength] = {0, 3, 6, 9, 14};
    // The last character read is at index 15; anything after it is ignored.
    if (text.size() < 16)
        throw EncodeError(
            EncodeError::Field::StartDateTime,
            EncodeText::tr("%1 est plus court que hh:mm jj/mm/aaaa").arg(quoted(text)));
    // Gathered apart from the block, so that a bad digit in the last pair does not leave the first
    // ones already written. Each pair is packed as BCD: "58" becomes 16 * 5 + 8 = 0x58.
    std::array<quint8, StartLength> bytes;
    for (int i = 0; i < StartLength; ++i)
        bytes[i] = 16 * startDigit(text, TensAt[i]) + startDigit(text, TensAt[i] + 1);
    std::copy(bytes.begin(), bytes.end(), HeaderBuffer.begin() + StartAt);
}

void EncodeMaintenanceDate(Block& HeaderBuffer, const QString& text) {
    const QDate date = parseDate(text);
    if (!date.isValid())
        throw EncodeError(EncodeError::Field::MaintenanceDate,
                          EncodeText::tr("%1 n'est pas une date").arg(quoted(text)));
    // Negative for a date before DayZero, which the test below refuses along with counts too large
    // for two bytes.
    const qint64 days = DayZero.daysTo(date);
    if (days < 0 || days > LastDay)
        throw EncodeError(
            EncodeError::Field::MaintenanceDate,
            EncodeText::tr("%1 n'est pas entre le 01/01/1998 et le 06/06/2177").arg(quoted(text)));
    // Most significant byte first: 01/01/1999 is day 365, stored as 0x01 0x6D.
    HeaderBuffer[MaintenanceDateAt] = quint8(days >> 8);
    HeaderBuffer[MaintenanceDateAt + 1] = quint8(days & 0xFF);
}

// Any value from 0 to 255 is stored; the short list of periods in expectedForm is not enforced
// here.
void EncodePeriod(Block& HeaderBuffer, const QString& text) {
    HeaderBuffer[PeriodAt] = integerField(text, ByteMax, EncodeError::Field::Period);
}

void EncodeCoefficient(Block& HeaderBuffer, const QString& text) {
    HeaderBuffer[CoefficientAt] = integerField(text, ByteMax, EncodeError::Field::Coefficient);
}

void EncodeBackground(Block& HeaderBuffer, const QString& text, const Regional& regional) {
    // The other separator is read too: a technician types "2.5" as readily as "2,5".
    const QChar other = regional.decimalSeparator == u'.' ? u',' : u'.';
    // Tenths are rounded half to even before the range test: "25,54" is stored as 255, but "25,55"
    // becomes 256 and is refused.
    auto tenths = parseTenthsText(text, regional.decimalSeparator);
    if (!tenths)
        tenths = parseTenthsText(text, other);
    if (!tenths || *tenths < 0 || *tenths > ByteMax)
        throw EncodeError(EncodeError::Field::Background,
                          EncodeText::tr("%1 n'est pas un nombre de 0 à 25,5").arg(quoted(text)));
    HeaderBuffer[BackgroundAt] = quint8(*tenths);
}

void EncodeBackgroundTime(Block& HeaderBuffer, const QString& text) {
    HeaderBuffer[BackgroundTimeAt] =
        integerField(text, ByteMax, EncodeError::Field::BackgroundTime);
}

void EncodeComment(Block& HeaderBuffer, const QString& text) {
    // Counted in code points, so a character outside the basic plane, two QChars long, counts
    // once.
    const QList<uint> characters = text.toUcs4();
    if (characters.size() > CommentLength)
        throw EncodeError(EncodeError::Field::Comment,
                          EncodeText::tr("%1 a %2 caractères, 16 au plus")
                              .arg(quoted(text))
                              .arg(characters.size()));
    // Worked on as a copy, because a character can still be refused after earlier ones have been
    // written.
    Block encoded = HeaderBuffer;
    for (int i = 0; i < CommentLength; ++i) {
        // Blanks fill the rest of the field, so nothing of a longer earlier comment remains.
        const uint c = i < characters.size() ? characters[i] : uint(u' ');
        // Latin-1 characters keep their code; beyond, the code page gives the byte.
        const char byte = c <= 0xFF ? char(c) : windows1252Char(c);
        // The instrument would show a "?" in place of a character it has no byte for.
        if (byte == '?' && c != u'?')
            throw EncodeError(
                EncodeError::Field::Comment,
                EncodeText::tr("%1 contient %2, que l'instrument ne peut pas écrire")
                    .arg(quoted(text),
                         quoted(QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1))));
        encoded[CommentAt + i] = quint8(byte);
    }
    HeaderBuffer = encoded;
}

// EncodeComment stores control characters like any other code up to 0xFF, so this check is what
// refuses them.
void checkNewComment(const QString& text, const std::optional<QString>& held) {
    // An exact comparison, trailing blanks included: a held comment that comes back trimmed counts
    // as new.
    if (held && text == *held)
        return;
    const QList<uint> characters = text.toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        // The instrument's field is text to read: a control character (a tab, a line break, DEL)
        // would come back in every file and listing as it was typed. Not quoted: it would act.
        if (QChar::category(char32_t(characters[i])) == QChar::Other_Control)
            throw EncodeError(
                EncodeError::Field::Comment,
                EncodeText::tr("le caractère n° %1 est un caractère de contrôle "
                               "(U+%2) ; seuls les caractères imprimables sont "
                               "admis")
                    .arg(i + 1)
                    .arg(QString::number(characters[i], 16).toUpper().rightJustified(4, u'0')));
    }
}

void checkNewBackgroundTime(const QString& text, const std::optional<QString>& held) {
    // Compared as a number, so "00" and "+0" are zero too.
    const auto value = parseIntegerText(text);
    // Any other value that cannot be stored is the encoder's to refuse.
    if (!value || *value != 0)
        return;
    // A held text that is no number does not equal 0, so the new zero is still refused.
    if (held && parseIntegerText(*held) == 0)
        return;
    throw EncodeError(EncodeError::Field::BackgroundTime,
                      EncodeText::tr("0 h : un bruit de fond mesuré pendant 0 h n'a pas "
                                     "d'incertitude connue"));
}

// The order of the calls decides which field is reported when several are wrong, since the first
// exception ends the work. The template itself stays unchanged.
QByteArray buildInitPayload(const TransferFields& fields, const Regional& regional) {
    Block HeaderBuffer = HeaderTemplate;
    EncodeInstrumentNumber(HeaderBuffer, fields.number);
    EncodeInstrumentType(HeaderBuffer, fields.typeIndex);
    EncodeStartDateTime(HeaderBuffer, fields.startDateTime);
    EncodeMaintenanceDate(HeaderBuffer, fields.maintenanceDate);
    EncodePeriod(HeaderBuffer, fields.period);
    EncodeCoefficient(HeaderBuffer, fields.coefficient);
    EncodeBackground(HeaderBuffer, fields.background, regional);
    EncodeBackgroundTime(HeaderBuffer, fields.backgroundTime);
    EncodeComment(HeaderBuffer, fields.comment);

    // The arguments are a size and a fill character: one byte holding the command letter, ahead of
    // the block.
    QByteArray payload(1, protocol::WriteParameters);
    payload.append(reinterpret_cast<const char*>(HeaderBuffer.data()), BlockSize);
    return payload;
}

} // namespace nivalis
