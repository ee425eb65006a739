/*
 * Reads numbers held as text, without consulting any locale. A decimal text is first split by
 * scanDecimal into a sign, whole digits and fraction digits, which stay views into the caller's
 * text. Tenths are then worked out on integers, while a double comes from rebuilding the text with
 * a point and letting Qt convert it. A text that breaks the syntax or the size limit gives an
 * empty result, not a partial value.
 */
#include "formats/numbertext.h"

#include <QString>
#include <algorithm>

namespace nivalis {

namespace {

constexpr qint64 MagnitudeLimit = 1'000'000'000'000'000;

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}
int digitValue(QChar c) {
    return c.unicode() - u'0';
}

bool allAsciiDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), isAsciiDigit);
}

// Expects ASCII digits only, so callers check first. An empty view gives 0, which lets ",5" be
// read. Testing the limit after each digit keeps value below 10^16, so a text of any length cannot
// overflow it.
std::optional<qint64> digitsValue(QStringView digits) {
    qint64 value = 0;
    for (const QChar c : digits) {
        value = value * 10 + digitValue(c);
        if (value >= MagnitudeLimit)
            return std::nullopt;
    }
    return value;
}

struct DecimalDigits {
    bool negative = false;
    QStringView whole;
    QStringView fraction;
};

// The first separator splits the text; a second one lands in the fraction and is refused there as
// a non-digit. "4," and ",5" pass, a lone "," or "-" does not.
std::optional<DecimalDigits> scanDecimal(QStringView text, QChar separator) {
    DecimalDigits number;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        number.negative = text.front() == u'-';
        text = text.sliced(1);
    }
    const qsizetype point = text.indexOf(separator);
    number.whole = point < 0 ? text : text.first(point);
    if (point >= 0)
        number.fraction = text.sliced(point + 1);
    if (number.whole.isEmpty() && number.fraction.isEmpty())
        return std::nullopt;
    if (!allAsciiDigits(number.whole) || !allAsciiDigits(number.fraction))
        return std::nullopt;
    return number;
}

// Whether the digits after the tenths make more than half a tenth, exactly half, or less.
int compareWithHalf(QStringView rest) {
    if (rest.isEmpty())
        return -1;
    const int first = digitValue(rest.front());
    if (first != 5)
        return first > 5 ? 1 : -1;
    // A leading 5 is exactly half only when nothing but zeros follows: "50" gives 0, "501" gives
    // 1.
    const bool beyondHalf =
        std::any_of(rest.begin() + 1, rest.end(), [](QChar c) { return c != u'0'; });
    return beyondHalf ? 1 : 0;
}

} // namespace

std::optional<qint64> parseIntegerText(QStringView text) {
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.sliced(1);
    }
    if (text.isEmpty() || !allAsciiDigits(text))
        return std::nullopt;
    const auto value = digitsValue(text);
    if (!value)
        return std::nullopt;
    return negative ? -*value : *value;
}

std::optional<qint64> parseTenthsText(QStringView text, QChar decimalSeparator) {
    const auto number = scanDecimal(text, decimalSeparator);
    if (!number)
        return std::nullopt;
    const auto whole = digitsValue(number->whole);
    if (!whole)
        return std::nullopt;
    const QStringView fraction = number->fraction;
    qint64 tenths = *whole * 10 + (fraction.isEmpty() ? 0 : digitValue(fraction.front()));
    const int half = compareWithHalf(fraction.isEmpty() ? QStringView() : fraction.sliced(1));
    // "0,45" has tenths 4 and rest "5", and stays 4; "0,35" has 3 and becomes 4. Rounding works on
    // the magnitude before the sign is applied, so "-0,35" gives -4.
    if (half > 0 || (half == 0 && tenths % 2 != 0))
        ++tenths;
    return number->negative ? -tenths : tenths;
}

std::optional<double> parseDecimalText(QStringView text, QChar decimalSeparator) {
    const auto number = scanDecimal(text, decimalSeparator);
    if (!number || !digitsValue(number->whole))
        return std::nullopt;
    QString plain = number->negative ? QStringLiteral("-") : QString();
    plain += number->whole.isEmpty() ? QStringView(u"0") : number->whole;
    plain += u'.';
    plain += number->fraction.isEmpty() ? QStringView(u"0") : number->fraction;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace nivalis
