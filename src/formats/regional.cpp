#include "formats/regional.h"

#include <QLocale>

namespace nivalis {

Regional Regional::french() {
    return Regional{u',', u'/'};
}

Regional Regional::fromLocale(const QLocale& locale) {
    Regional regional{u'.', u'/'};
    const QString point = locale.decimalPoint();
    if (!point.isEmpty())
        regional.decimalSeparator = point.front();
    // The short format is made of field letters and separators ("dd/MM/yyyy", "dd.MM.yy");
    // quoted literals never stand before the first separator in the formats Qt ships.
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    // A format that spells the month out ("d MMM yyyy" of the C locale) has no numeric date
    // separator: keep the slash.
    if (format.contains(QStringLiteral("MMM")))
        return regional;
    for (const QChar c : format) {
        if (!c.isLetter() && c != u'\'') {
            regional.dateSeparator = c;
            break;
        }
    }
    return regional;
}

} // namespace nivalis
