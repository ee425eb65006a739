#pragma once

#include "formats/encodeerror.h"

#include <QString>

namespace nivalis {

// The name of a field of the parameter block or of the clock, in the user's language, as the
// window's labels call it: what a message about an entry that cannot be sent names.
QString fieldName(EncodeError::Field field);
// The form an entry of the field takes, for a message that refuses one: "jj/mm/aaaa", "0 à 255".
QString expectedForm(EncodeError::Field field);

} // namespace nivalis
