#include "formats/cp1252.h"

#include <QList>

#include <algorithm>
#include <array>

namespace nivalis {

namespace {

// The characters of bytes 0x80 to 0x9F; the other bytes are the characters of the same code.
constexpr std::array<char16_t, 32> HighRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 0x98
};

constexpr unsigned char HighRangeStart = 0x80;

} // namespace

QString fromWindows1252(QByteArrayView bytes) {
    // Latin-1 gives every byte but those of the high range its character, in one pass.
    QString text = QString::fromLatin1(bytes);
    for (QChar& c : text) {
        const char16_t code = c.unicode();
        if (code >= HighRangeStart && code < HighRangeStart + HighRange.size())
            c = QChar(HighRange[code - HighRangeStart]);
    }
    return text;
}

char windows1252Char(char32_t codePoint) {
    if (codePoint < HighRangeStart || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<char>(codePoint);
    // The position found gives the byte: U+2122 is entry 25, hence 0x80 + 25 = 0x99.
    const auto found = std::find(HighRange.begin(), HighRange.end(), codePoint);
    if (found == HighRange.end())
        return '?';
    return static_cast<char>(HighRangeStart + (found - HighRange.begin()));
}

QByteArray toWindows1252(const QString& text) {
    QByteArray bytes;
    appendWindows1252(bytes, text);
    return bytes;
}

void appendWindows1252(QByteArray& bytes, QStringView text) {
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    bytes.truncate(writeWindows1252(text, bytes.data() + start) - bytes.constData());
}

char* writeWindows1252(QStringView text, char* out) {
    // A result file is written through here line by line: the characters are read as they are
    // stored rather than turned into code points first. A character beyond the 16-bit range,
    // a surrogate pair, has no byte; nor has a lone surrogate, which stands for no character.
    const char16_t* in = text.utf16();
    const char16_t* const end = in + text.size();
    while (in != end) {
        const char16_t c = *in++;
        if (c < HighRangeStart) {
            *out++ = char(c);
        } else if (QChar::isSurrogate(c)) {
            if (QChar::isHighSurrogate(c) && in != end && QChar::isLowSurrogate(*in))
                ++in;
            *out++ = '?';
        } else {
            *out++ = windows1252Char(c);
        }
    }
    return out;
}

} // namespace nivalis
