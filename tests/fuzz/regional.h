#pragma once

#include "formats/regional.h"

#include "fuzzinput.h"

namespace nivalis::fuzz {

// The regional settings a run uses: French, English, a dash between date parts, and the
// German decimal comma with dots between date parts.
inline Regional regionalOf(FuzzInput& input) {
    switch (input.byte() % 4) {
    case 1:
        return {u'.', u'/'};
    case 2:
        return {u'.', u'-'};
    case 3:
        return {u',', u'.'};
    default:
        return Regional::french();
    }
}

} // namespace nivalis::fuzz
