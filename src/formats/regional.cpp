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
    for (const QChar c : locale.dateFormat(QLocale::ShortFormat)) {
        if (!c.isLetter() && c != u'\'') {
            regional.dateSeparator = c;
            break;
        }
    }
    return regional;
}

} // namespace nivalis
