#pragma once

#include "cli/cli.h"

#include <QStringList>

namespace nivalis {

// nivalis compare ID1 ID2 [--json] [--output FILE.pdf]: two campaigns of the archive, before and
// after a mitigation, each one's result, the ratio of their means with its uncertainty, and their
// comparison as a PDF. Arguments exclude "compare".
int runCompareCommand(const QStringList& arguments, CliEnvironment& environment);

} // namespace nivalis
