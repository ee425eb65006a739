#pragma once

#include "formats/regional.h"

#include "fuzzinput.h"

namespace nivalis::fuzz {

// The regional settings a run uses: the French decimal comma or the English decimal point.
inline Regional regionalOf(FuzzInput& input) {
    return input.byte() % 2 ? Regional{u'.'} : Regional::french();
}

} // namespace nivalis::fuzz
