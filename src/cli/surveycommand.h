#pragma once

#include "cli/cli.h"

#include <QStringList>

namespace nivalis {

// nivalis survey --site TEXT --output FILE [--format pdf|xlsx]: the survey of a building, every
// campaign of the archive whose site is the one named. Arguments exclude "survey".
int runSurveyCli(const QStringList& arguments, CliEnvironment& environment);

} // namespace nivalis
