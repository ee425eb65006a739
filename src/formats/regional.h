#pragma once

#include <QChar>

class QLocale;

namespace nivalis {

// The parts of the user's regional settings that shape the texts of the codecs. Dates are
// always written day, month, four-digit year in that order; only the separator follows the
// settings. A default-constructed value holds the French settings the instrument is used under.
struct Regional {
    QChar decimalSeparator = u',';
    QChar dateSeparator = u'/';

    static Regional french();
    // The locale's decimal point and the first separator of its short date format.
    static Regional fromLocale(const QLocale& locale);
};

} // namespace nivalis
