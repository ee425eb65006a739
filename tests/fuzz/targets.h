#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

namespace nivalis::fuzz {

// A fuzz target: one run over the fuzzer's bytes. A broken promise of the code under test ends
// the program through check(), so that libFuzzer keeps the input and the replay test fails.
using Target = void (*)(const std::uint8_t* data, std::size_t size);

struct NamedTarget {
    const char* name; // also the folder of its corpus and of its regression inputs
    Target run;
};

void parameterReply(const std::uint8_t* data, std::size_t size);
void clock(const std::uint8_t* data, std::size_t size);
void convertMesure(const std::uint8_t* data, std::size_t size);
void recordStream(const std::uint8_t* data, std::size_t size);
void initPayload(const std::uint8_t* data, std::size_t size);
void download(const std::uint8_t* data, std::size_t size);
void resultFile(const std::uint8_t* data, std::size_t size);

inline constexpr NamedTarget Targets[] = {
    {"parameter_reply", parameterReply}, {"clock", clock},
    {"convert_mesure", convertMesure},   {"record_stream", recordStream},
    {"init_payload", initPayload},       {"download", download},
    {"result_file", resultFile},
};

// The Qt application of the targets that run an event loop or draw, made once: a
// QGuiApplication on the offscreen platform unless the program already has one.
void ensureApplication();

// Aborts with the broken promise when ok is false.
void check(bool ok, const char* promise, const QString& detail = {});

} // namespace nivalis::fuzz
