#pragma once

namespace nivalis {

// Every time-out and pause of the protocol, in milliseconds. The program always uses the
// defaults; tests shorten them to run fast.
struct Timings {
    int commandTimeoutMs = 3000;     // every command but the write of the parameter block
    int writeBlockTimeoutMs = 30000; // "I": the instrument's own work takes long
    int wakeLineMs = 10;             // after each line change of the wake-up
    int wakeSettleMs = 100;          // after DTR rises, before "P"
    int betweenExchangesMs = 500;    // pause between the exchanges of an operation
    // After a time-out, the line must stay this quiet before the next command is written: a
    // reply that comes late would otherwise be taken for the answer to that command.
    int quietLineMs = 50;

    static Timings fast() { return {200, 400, 1, 2, 5, 10}; }
};

} // namespace nivalis
