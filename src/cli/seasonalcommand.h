#pragma once

#include "cli/cli.h"

namespace nivalis {

// nivalis seasonal list|add FILE|show NAME: the laboratory's tables of seasonal variation, kept
// in a folder beside the installation file; add asks the maintenance password, as the
// laboratory's other settings are protected. Arguments exclude "seasonal".
int runSeasonalCli(const QStringList& arguments, CliEnvironment& environment);

} // namespace nivalis
