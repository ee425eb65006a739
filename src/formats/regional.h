#pragma once

#include <QChar>

class QLocale;

namespace nivalis {

// The part of the user's regional settings that shapes the texts of the codecs: the decimal
// separator. Dates are always written dd/mm/yyyy, as the panels' masks, the clock and the start
// of a campaign show them, whatever the settings' own date format. A default-constructed value
// holds the French settings the instrument is used under.
struct Regional {
    QChar decimalSeparator = u',';

    static Regional french();
    // The locale's decimal point.
    static Regional fromLocale(const QLocale& locale);
};

} // namespace nivalis
