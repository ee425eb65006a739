// The reply to "e" decoded into the panels' texts, and those texts encoded back.
#include "fuzzinput.h"
#include "regional.h"
#include "targets.h"

#include "formats/header.h"

namespace nivalis::fuzz {

namespace {

constexpr int BlockAt = 3; // the block's offset in the reply
constexpr int FullReply = BlockAt + BlockSize;

// The reply must hold at least FullReply bytes. The cast to quint8 keeps bytes from 0x80 up from
// comparing as negative where char is signed.
quint8 blockByte(const QByteArray& reply, int offset) {
    return quint8(reply[BlockAt + offset]);
}

// Every field decoded from a whole block is stored back as the same bytes.
void checkRoundTrip(const QByteArray& reply, const InstrumentHeader& header,
                    const Regional& regional) {
    // Starting from the template instead of the reply makes an encoder that leaves its byte
    // unwritten show up, wherever the two differ.
    Block block = HeaderTemplate;
    EncodeMaintenanceDate(block, header.MaintenanceDate);
    EncodeBackground(block, header.Background, regional);
    EncodeBackgroundTime(block, header.BackgroundTime);
    EncodeCoefficient(block, header.Coefficient);
    EncodePeriod(block, header.Period);
    EncodeComment(block, header.Comment);
    for (int offset : {1, 2, 13, 14, 22, 26})
        check(block[offset] == blockByte(reply, offset), "a decoded field encodes back",
              QString::number(offset));
    for (int offset = 30; offset < 46; ++offset)
        check(block[offset] == blockByte(reply, offset), "the comment encodes back",
              header.Comment);

    // A number or a start whose nibbles are decimal digits comes back the same.
    const quint8 tens = blockByte(reply, 28) & 0x0F;
    // The two digits straddle the bytes: low nibble 2 in byte 28 and high nibble 3 in byte 29 make
    // number 23. A nibble from 10 to 15 is no decimal digit, so such a number is not encoded back.
    const quint8 units = blockByte(reply, 29) >> 4;
    if (tens <= 9 && units <= 9) {
        EncodeInstrumentNumber(block, header.Number);
        check((block[28] & 0x0F) == tens && (block[29] >> 4) == units, "the number encodes back",
              header.Number);
        // These nibbles are compared with the template, not the reply, because the block began as
        // the template and the number owns only the inner two.
        check(block[28] >> 4 == HeaderTemplate[28] >> 4 &&
                  (block[29] & 0x0F) == (HeaderTemplate[29] & 0x0F),
              "the outer nibbles of the number keep the template's values");
    }
    // One nibble above 9 in the five bytes skips the whole start: 0x59 passes, 0x5A does not. Only
    // the digits are tested, so a start that is no real date must also encode back.
    bool decimalStart = true;
    for (int offset = 46; offset < 51; ++offset)
        decimalStart = decimalStart && (blockByte(reply, offset) >> 4) <= 9 &&
                       (blockByte(reply, offset) & 0x0F) <= 9;
    if (decimalStart) {
        EncodeStartDateTime(block, header.StartDateTime);
        for (int offset = 46; offset < 51; ++offset)
            check(block[offset] == blockByte(reply, offset), "the start encodes back",
                  header.StartDateTime);
    }
}

} // namespace

void parameterReply(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const Regional regional = regionalOf(input);
    const QByteArray reply = input.rest();

    // The count is set beforehand to show that decoding does not touch it. Decoding runs outside
    // the try block and on replies of any length, even empty, so it must cope with short ones
    // without throwing.
    InstrumentHeader header;
    header.MeasurementCount = QStringLiteral("42");
    decodeParameterReply(reply, regional, header);
    check(header.MeasurementCount == QStringLiteral("42"), "the count is left alone");
    // From here on the whole block is present, which blockByte and checkRoundTrip rely on.
    if (reply.size() < FullReply)
        return;
    check(header.TypeIndex == blockByte(reply, 4), "the type is the byte's value");
    check(header.Comment.size() == 16, "the comment has 16 characters", header.Comment);
    for (const QString* text :
         {&header.Version, &header.MaintenanceDate, &header.Background, &header.BackgroundTime,
          &header.Coefficient, &header.Period, &header.Number, &header.StartDateTime})
        check(!text->isEmpty(), "every field of a whole block holds a text");
    // Texts that came from the decoder must be accepted by the encoders, so a refusal is reported
    // as a failed check, unlike in initPayload.
    try {
        checkRoundTrip(reply, header, regional);
    } catch (const EncodeError& error) {
        check(false, "a decoded field can be encoded", error.detail());
    }
}

} // namespace nivalis::fuzz
