#pragma once

#include <QCoreApplication>
#include <QString>

namespace nivalis {

// A text of the campaign view in the user's language; the French text is the source.
inline QString trCampaign(const char* text) {
    return QCoreApplication::translate("Campaign", text);
}

} // namespace nivalis
