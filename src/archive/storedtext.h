#pragma once

#include <QString>

namespace nivalis {

// PostgreSQL refuses the character 0 in a text, and a comment read from the instrument may hold
// it: the archive's texts are stored with it (and the backslash that marks it) escaped, the same
// on both back ends. A null text is stored as an empty one.
QString stored(const QString& text);
// The text as it was before stored().
QString unstored(const QString& text);

} // namespace nivalis
