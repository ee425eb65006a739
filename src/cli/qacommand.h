#pragma once

#include "cli/cli.h"

#include <QStringList>

namespace nivalis {

// nivalis qa COMMAND: the laboratory's quality control on the archive (comparison checks of two
// instruments side by side, and their records). Arguments exclude "qa".
int runQaCli(const QStringList& arguments, CliEnvironment& environment);

} // namespace nivalis
