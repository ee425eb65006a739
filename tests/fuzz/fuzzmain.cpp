// The libFuzzer entry of one target, chosen when the program is built.
#include "targets.h"

#include <cstring>

namespace {

nivalis::fuzz::Target targetNamed(const char* name) {
    for (const auto& target : nivalis::fuzz::Targets) {
        if (std::strcmp(target.name, name) == 0)
            return target.run;
    }
    return nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const nivalis::fuzz::Target run = targetNamed(NIVALIS_FUZZ_TARGET);
    run(data, size);
    return 0;
}
