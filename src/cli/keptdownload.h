#pragma once

#include "cli/cli.h"
#include "operations/keeping.h"

namespace nivalis {

// The tool's side of the one sequence that keeps a download, shared by `download` and each of
// `download --all`.

// The exit status of a kept download. One that is neither in the archive nor waiting for it has
// only its result file left, if that: never a success.
int exitStatusOf(KeptOutcome outcome, bool keptNowhere = false);

// Before a download: the copies that downloads of the tool left unfinished (the program killed,
// a power cut) are kept for the archive as downloads waiting for it are, then brought in; a copy
// that cannot even be kept waiting stays where it is. What the user is told, one line each.
QStringList bringBackLeftOverCopies(const CliEnvironment& environment);

} // namespace nivalis
