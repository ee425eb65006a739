/*
 * Escapes a text for storage and restores it: a backslash becomes two and a character 0 becomes a
 * backslash and the digit 0, so each escape reads back one way.
 */
#include "storedtext.h"

namespace nivalis {

QString stored(const QString& text) {
    if (!text.contains(u'\\') && !text.contains(QChar(0)))
        return text.isNull() ? QStringLiteral("") : text;
    QString escaped = text;
    // Backslashes are doubled first, or the one that marks a character 0 would be doubled too.
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(QChar(0), QStringLiteral("\\0"));
    return escaped;
}

QString unstored(const QString& text) {
    if (!text.contains(u'\\'))
        return text;
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\\' && i + 1 < text.size()) {
            ++i;
            plain += text.at(i) == u'0' ? QChar(0) : text.at(i);
        } else {
            plain += text.at(i);
        }
    }
    return plain;
}

} // namespace nivalis
