#pragma once

#include <QChar>
#include <QStringView>
#include <optional>

namespace nivalis {

// The numbers the panels hold as texts, read back exactly. Only ASCII digits count, and no
// blank is skipped. Magnitudes of 10^15 and above are refused as well: no field comes near them.

// An optionally signed decimal integer: "72", "+5", "-3".
std::optional<qint64> parseIntegerText(QStringView text);

// A decimal number written with the given separator ("2,5", "-0,25", "4", ",5"), as its value
// times ten rounded half to even. The digits are rounded as written, so "0,25" gives 2 and
// "0,75" gives 8 where a binary double would not be exactly half way.
std::optional<qint64> parseTenthsText(QStringView text, QChar decimalSeparator);

// The same syntax as a double.
std::optional<double> parseDecimalText(QStringView text, QChar decimalSeparator);

} // namespace nivalis
