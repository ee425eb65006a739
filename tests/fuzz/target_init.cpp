// The initialisation payload built from whatever the transfer column's entries hold.
#include "fuzzinput.h"
#include "regional.h"
#include "targets.h"

#include "formats/header.h"

#include <algorithm>

namespace nivalis::fuzz {

namespace {

// Bytes no encoder writes: they reach the instrument as the template holds them.
bool isTemplateOnly(int offset) {
    // Offsets 1, 2, 4, 13, 14, 22, 26 and everything from 28 up are left out because fields write
    // there. Bytes 28 and 29 are only half owned, so initPayload checks their nibbles separately.
    return offset == 0 || offset == 3 || (offset >= 5 && offset <= 12) ||
           (offset >= 15 && offset <= 21) || offset == 23 || offset == 24 || offset == 25 ||
           offset == 27;
}

bool isPrintableAscii(const QString& text) {
    // An empty text passes, so an empty comment is compared too, as 16 blanks.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u' ' && c <= u'~'; });
}

// A text that often looks like what its entry expects, so that the encoders get past their
// first character.
QString entry(FuzzInput& input, const char* plausible) {
    const quint8 choice = input.byte();
    // Three quarters of the byte's values take a free text. Exhausted input reads 0 here and so
    // gives an empty entry.
    if (choice < 0xC0)
        return input.text();
    // The 64 remaining choices reach every position, as the longest plausible text has 16
    // characters. Choice 193 on "23" gives 193 % 2 = 1 and replaces the 3. The plausible text must
    // not be empty, or the modulo divides by zero.
    QString text = QString::fromLatin1(plausible);
    // Overwrite one character of the plausible text.
    const int at = choice % text.size();
    text[at] = QChar(input.byte());
    return text;
}

} // namespace

void initPayload(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const Regional regional = regionalOf(input);
    TransferFields fields;
    fields.typeIndex = int(input.inRange(-3, 3));
    fields.number = entry(input, "23");
    fields.startDateTime = entry(input, "08:58 21/03/2013");
    fields.maintenanceDate = entry(input, "03/04/2005");
    fields.period = entry(input, "15");
    fields.coefficient = entry(input, "50");
    fields.background = entry(input, "4,0");
    fields.backgroundTime = entry(input, "72");
    fields.comment = input.text();

    QByteArray payload;
    // Refusing an entry is a normal result and ends the run; an exception of another type is not
    // caught here.
    try {
        payload = buildInitPayload(fields, regional);
    } catch (const EncodeError&) {
        return;
    }
    check(payload.size() == 52 && payload[0] == 'I', "the payload is I and 51 bytes");
    const QByteArray block = payload.sliced(1);
    for (int offset = 0; offset < BlockSize; ++offset) {
        if (isTemplateOnly(offset))
            check(quint8(block[offset]) == HeaderTemplate[offset],
                  "bytes no field owns keep the template's values", QString::number(offset));
    }
    check((quint8(block[28]) >> 4) == (HeaderTemplate[28] >> 4) &&
              (quint8(block[29]) & 0x0F) == (HeaderTemplate[29] & 0x0F),
          "the outer nibbles of the number keep the template's values");
    check((quint8(block[28]) & 0x0F) <= 9 && (quint8(block[29]) >> 4) <= 9,
          "the number is stored as two decimal digits");
    InstrumentHeader decoded;
    // The decoder takes the block from offset 3 of a reply, hence the three zero bytes in front.
    decodeParameterReply(QByteArray(3, '\0') + block, regional, decoded);
    check(decoded.TypeIndex == (fields.typeIndex < 0 ? 0xFF : fields.typeIndex),
          "the type is the list index");
    // Entries are compared by value: "07" must read back as "7", and a text toInt cannot parse
    // counts as 0.
    const auto integer = [](const QString& text) { return QString::number(text.toInt()); };
    check(decoded.Number == integer(fields.number) && decoded.Period == integer(fields.period) &&
              decoded.Coefficient == integer(fields.coefficient) &&
              decoded.BackgroundTime == integer(fields.backgroundTime),
          "integer entries read back as their values");
    if (isPrintableAscii(fields.comment))
        check(decoded.Comment == fields.comment.left(16).leftJustified(16, u' '),
              "a comment reads back as written, cut or padded to 16", fields.comment);
}

} // namespace nivalis::fuzz
