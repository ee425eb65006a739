#pragma once

#include "app/outcome.h"
#include "documents/report.h"
#include "figures/campaign.h"

#include <QString>
#include <functional>

namespace nivalis {

// The names of an archived campaign's files in a folder of many: from its number alone, so
// that no text of the archive becomes a path.
// In the language of the texts: campagne-ID.pdf, campaign-ID.pdf in English.
QString campaignReportName(qint64 id);
QString campaignWorkbookName(qint64 id);

// Writes the report and the workbook of a campaign of the archive into folder, with the same
// options (the workbook's statistics and occupied hours as the report's); the first failure
// said, naming the file.
// report: writes the report to the path given, in place of an unnumbered one (the archive's
// report issued under its number).
Outcome writeCampaignFiles(const QString& folder, qint64 id, const Campaign& campaign,
                           const ReportOptions& options,
                           const std::function<Outcome(const QString&)>& report = {});

} // namespace nivalis
