// The instrument's clock: bytes to text with the PC's year, and any text to bytes.
#include "fuzzinput.h"
#include "targets.h"

#include "formats/clock.h"

namespace nivalis::fuzz {

namespace {

bool onlyDigitsAndSeparators(const QString& text) {
    if (text.size() != 19)
        return false;
    for (int i = 0; i < 19; ++i) {
        const bool separator = i == 2 || i == 5 || i == 10 || i == 13 || i == 16;
        if (!separator && (text[i] < u'0' || text[i] > u'9'))
            return false;
    }
    return true;
}

// The same moment written with the fixed separators the decoder uses.
QString normalised(const QString& text) {
    QString out = text;
    out[2] = out[5] = u'/';
    out[10] = u' ';
    out[13] = out[16] = u':';
    return out;
}

void decodeBytes(FuzzInput& input) {
    const int pcYear = int(input.inRange(1000, 9999)); // a PC's year
    const QByteArray reply = input.rest();
    const auto text = decodeClockReply(reply, pcYear);
    check(text.has_value() == (reply.size() >= 8), "a reply gives a clock once bytes 3-7 came");
    if (!text)
        return;
    check(text->size() >= 19, "a clock text is at least 19 characters", *text);
    check(*text == DecodeClock(QByteArrayView(reply).sliced(3, 5), pcYear),
          "the reply's clock is that of its bytes 3-7");
}

void encodeText(FuzzInput& input) {
    const QString text = input.text();
    QByteArray bytes;
    try {
        bytes = clockPayload(text);
    } catch (const EncodeError& error) {
        check(error.field() == EncodeError::Field::Clock, "a clock error names the clock");
        return;
    }
    check(bytes.size() == 6 && bytes[0] == 'H', "the clock payload is H and five bytes");
    check((quint8(bytes[5]) & 0xE0) == 0, "bits 7-5 of the month byte stay 0");
    // A moment written in digits reads back the same within its own (four-digit) year.
    const int year = onlyDigitsAndSeparators(text) ? text.mid(6, 4).toInt() : 0;
    if (year >= 1000) {
        check(DecodeClock(bytes.sliced(1), year) == normalised(text), "a clock reads back", text);
    }
}

} // namespace

void clock(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    if (input.byte() & 1)
        encodeText(input);
    else
        decodeBytes(input);
}

} // namespace nivalis::fuzz
