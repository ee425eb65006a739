#pragma once

#include "cli/cli.h"

#include <QStringList>

namespace nivalis {

// nivalis verify REPORT.pdf [--json]: whether a PDF is a report this archive issued, unchanged,
// and still what its campaign's data, details and latest report say. Arguments exclude
// "verify".
int runVerifyCommand(const QStringList& arguments, CliEnvironment& environment);

} // namespace nivalis
