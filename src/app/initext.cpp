/*
 * Turns an INI file into an ordered list of "Section/Key" and text pairs, then looks values up in
 * it. Reading goes line by line, carrying the current section along, and each value passes through
 * a small unescaper that handles quotes, backslashes and outer blanks. Duplicates stay in the
 * list: the lookup settles them, not the reading. The number helpers at the end work on any text
 * and are independent of the list.
 */
#include "app/initext.h"

#include <QFile>
#include <QStringDecoder>
#include <cmath>

namespace nivalis {

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// The text of a value as written after its '=', blanks around it left out.
QString unescaped(QStringView written) {
    QString text;
    bool quoted = false;
    qsizetype kept = 0; // the text's length up to its last character that is no outer blank
    qsizetype i = 0;
    while (i < written.size() && isBlank(written.at(i)))
        ++i;
    // QSettings doubles a leading @ when it writes a text, so "@@home" stands for "@home": one of
    // the two is skipped.
    if (written.mid(i).startsWith(u"@@"))
        ++i;
    while (i < written.size()) {
        const QChar c = written.at(i++);
        // A quote toggles the state and is not copied. Moving kept here protects blanks inside the
        // quotes: "a " keeps its space, while blanks after the closing quote are cut.
        if (c == u'"') {
            quoted = !quoted;
            kept = text.size();
            continue;
        }
        // A backslash that ends the value has nothing to escape and is copied as it is, so reading
        // the next character below stays in range.
        if (c != u'\\' || i == written.size()) {
            text += c;
            if (quoted || !isBlank(c))
                kept = text.size();
            continue;
        }
        const QChar next = written.at(i++);
        switch (next.unicode()) {
        case u'\\':
        case u'"':
            text += next;
            break;
        case u'n':
            text += u'\n';
            break;
        case u'r':
            text += u'\r';
            break;
        case u't':
            text += u'\t';
            break;
        case u'x': {
            // QSettings writes a control character as \x and its hexadecimal code.
            qsizetype end = i;
            // At most four digits are taken, what one char16_t holds: \x41 gives "A", and a fifth
            // digit would be ordinary text.
            while (end < written.size() && end - i < 4 && isxdigit(written.at(end).toLatin1()))
                ++end;
            if (end == i) {
                text += QStringLiteral("\\x");
                break;
            }
            text += QChar(char16_t(written.mid(i, end - i).toUInt(nullptr, 16)));
            i = end;
            break;
        }
        default:
            text += u'\\';
            text += next;
            break;
        }
        // An escaped character counts as content, so a final \t survives the cut below where a
        // bare tab would not.
        kept = text.size();
    }
    text.truncate(kept);
    return text;
}

} // namespace

IniText IniText::read(const QString& path) {
    IniText result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString content = utf8(file.readAll());
    QString section;
    for (QStringView line : QStringView(content).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            // Keys of [General] are stored without a section, like those before the first heading.
            section = trimmed.mid(1, trimmed.size() - 2).trimmed().toString();
            if (section.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0)
                section.clear();
            continue;
        }
        // The first '=' separates, so "File = a=b" under [Archive] is stored as "Archive/File"
        // with the text "a=b".
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed().toString();
        if (key.isEmpty())
            continue;
        result.values_.append(
            {section.isEmpty() ? key : section + u'/' + key, unescaped(line.mid(equals + 1))});
    }
    return result;
}

namespace {
#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity keyCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity keyCase = Qt::CaseSensitive;
#endif
} // namespace

std::optional<QString> IniText::value(const QString& key) const {
    // Searched from the end, so that the last of several equal keys wins.
    for (auto named = values_.crbegin(); named != values_.crend(); ++named) {
        if (named->first.compare(key, keyCase) == 0)
            return named->second;
    }
    return std::nullopt;
}

QStringList IniText::keys() const {
    QStringList keys;
    for (const auto& [key, value] : values_) {
        if (!keys.contains(key, keyCase))
            keys.append(key);
    }
    return keys;
}

std::optional<double> decimalText(const QString& text) {
    // "10,5" as a French technician writes it; "1,000.5" stays unreadable.
    const QString number = text.trimmed().replace(u',', u'.');
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> percentText(const QString& text) {
    const QString number = text.trimmed();
    return decimalText(number.endsWith(u'%') ? number.chopped(1) : number);
}

} // namespace nivalis
