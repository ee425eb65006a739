// The protocol's waits and lengths, printed from the program's own constants for bench/run,
// one "name value" line each.
//
//   nivalis-bare-client protocol

#include "formats/download.h"
#include "formats/protocol.h"
#include "link/timings.h"
#include "link/wakeup.h"

#include <cstdio>
#include <string>

using namespace nivalis;

namespace {

const Timings timings;

int wakeUpMs() {
    int total = 0;
    for (const WakeStep& step : WakeSequence)
        total += timings.*step.pauseAfter;
    return total;
}

void printProtocol() {
    std::printf("wake_up_ms %d\n", wakeUpMs());
    std::printf("between_exchanges_ms %d\n", timings.betweenExchangesMs);
    std::printf("command_timeout_ms %d\n", timings.commandTimeoutMs);
    std::printf("reply_bytes %d\n", protocol::ReplyLength);
    std::printf("status_bytes %d\n", protocol::StatusLength);
    std::printf("record_bytes %d\n", int(sizeof(MeasurementRecord)));
    std::printf("first_reply_stream_bytes %d\n", FirstReplyStreamBytes);
    std::printf("continuation_stream_bytes %d\n", ContinuationStreamBytes);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2 || std::string(argv[1]) != "protocol") {
        std::fprintf(stderr, "usage: nivalis-bare-client protocol\n");
        return 2;
    }
    printProtocol();
    return 0;
}
