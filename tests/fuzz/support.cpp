#include "targets.h"

#include <cstdio>
#include <cstdlib>

namespace nivalis::fuzz {

void check(bool ok, const char* promise, const QString& detail) {
    if (ok)
        return;
    std::fprintf(stderr, "fuzz: broken promise: %s %s\n", promise, qUtf8Printable(detail));
    std::abort();
}

} // namespace nivalis::fuzz
