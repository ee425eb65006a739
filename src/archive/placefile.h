#pragma once

#include <QString>

namespace nivalis {

// Gives the file made the name only where no file has it: never replacing one, and never
// copying. (QFile::rename, when the system's rename fails because the name was taken meanwhile,
// copies over the file now there, emptying it first: another program's archive, just made and
// already written to, would lose what it holds.) Where the system links rather than moves, the
// file made keeps its own name as well: the caller removes it. False when the name is taken.
bool placeIfNone(const QString& made, const QString& name);

} // namespace nivalis
