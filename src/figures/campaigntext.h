#pragma once

#include <QCoreApplication>
#include <QString>

namespace nivalis {

// The texts of the campaign view in the user's language, the French text being the source:
// CampaignText::tr("..."), which lupdate files under the context "Campaign".
struct CampaignText {
    Q_DECLARE_TR_FUNCTIONS(Campaign)
};

} // namespace nivalis
