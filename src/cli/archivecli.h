#pragma once

#include "cli/cli.h"

namespace nivalis {

// nivalis archive list|show|export|details|import|instruments: the campaigns the archive holds,
// each sub-command a class of its own (cli/archive*command.h). Arguments exclude "archive".
int runArchiveCli(const QStringList& arguments, CliEnvironment& environment);
// The line the tool's overview gives the archive's commands.
QString archiveOverviewLine();

} // namespace nivalis
