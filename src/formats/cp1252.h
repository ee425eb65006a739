#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace nivalis {

// Windows-1252, the 8-bit code page of the systems the instrument's users run: the comment of
// the parameter block and the result file use it. The five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 controls of the same value, as on
// Windows, so every byte survives a decode and an encode.

QString fromWindows1252(QByteArrayView bytes);
// A character with no byte in the code page becomes '?'.
QByteArray toWindows1252(const QString& text);
// The same, appended to bytes.
void appendWindows1252(QByteArray& bytes, QStringView text);
// The same, written at out, which has room for text.size() bytes; returns the end of what it
// wrote.
char* writeWindows1252(QStringView text, char* out);
// The byte of one character, '?' when the code page has none.
char windows1252Char(char32_t codePoint);

} // namespace nivalis
