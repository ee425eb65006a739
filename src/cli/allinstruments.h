#pragma once

#include "cli/cli.h"

namespace nivalis {

// nivalis detect --all and nivalis download --all --output-dir DIR: every instrument on the PC
// (several on a USB hub). Arguments include the command's name.
int runAllInstruments(const QStringList& arguments, CliEnvironment& environment);

} // namespace nivalis
