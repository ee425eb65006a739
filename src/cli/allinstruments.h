#pragma once

#include "cli/cli.h"
#include "cli/commandtable.h"

namespace nivalis {

// nivalis detect --all and nivalis download --all --output-dir DIR: every instrument on the PC
// (several on a USB hub). Arguments follow the command's name.
int runAllInstruments(const QString& name, const QStringList& arguments,
                      CliEnvironment& environment);
// The options of the command named when it works on every instrument, for its help.
QList<OptionEntry> everyInstrumentOptions(const QString& name);

} // namespace nivalis
