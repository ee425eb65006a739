#pragma once

#include "archive/archive.h"
#include "cli/cli.h"

#include <optional>

namespace nivalis {

// nivalis archive list|show|export|details|import: the campaigns the archive holds. Arguments
// exclude "archive".
int runArchiveCli(const QStringList& arguments, CliEnvironment& environment);
// The line the tool's overview gives the archive's commands.
QString archiveOverviewLine();

// What every command on an archived campaign shares: its number read, the archive opened (with
// what earlier runs left waiting brought in), a campaign the archive does not hold said.
std::optional<qint64> campaignId(const QString& text);
QString badCampaignId(const QString& text);
bool openArchive(Archive& archive, CliEnvironment& environment);
int missingCampaign(const Archive& archive, qint64 id, CliEnvironment& environment);

} // namespace nivalis
