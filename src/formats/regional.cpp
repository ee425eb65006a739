/*
 * Supplies the decimal separator, either the French comma or a locale's, with a point when the
 * locale names none.
 */
#include "formats/regional.h"

#include <QLocale>

namespace nivalis {

Regional Regional::french() {
    return Regional{u','};
}

Regional Regional::fromLocale(const QLocale& locale) {
    Regional regional{u'.'};
    const QString point = locale.decimalPoint();
    if (!point.isEmpty())
        regional.decimalSeparator = point.front();
    return regional;
}

} // namespace nivalis
