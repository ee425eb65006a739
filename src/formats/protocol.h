#pragma once

// The instrument's command set, defined once: the command letters, the acknowledgement byte and
// the length of each reply.

namespace nivalis::protocol {

// Commands, each one byte, some followed by a payload.
constexpr char WakeUp = 'P';          // answered with the one status byte
constexpr char ReadParameters = 'e';  // the parameter block in a 133-byte reply
constexpr char ReadClock = 'h';       // the clock in a 133-byte reply
constexpr char Download = 'L';        // the count and the first records in a 133-byte reply
constexpr char Stop = 'A';            // acknowledged
constexpr char WriteParameters = 'I'; // followed by the 51-byte block; acknowledged
constexpr char SetClock = 'H';        // followed by the 5 clock bytes; acknowledged

// Sent by the instrument to accept a write or a stop, and by the program to acknowledge a reply
// (during a download, to ask for the next one).
constexpr char Acknowledge = 0x06;

// Reply lengths.
constexpr int ReplyLength = 133;         // "e", "h", "L" and every reply to an acknowledgement
constexpr int StatusLength = 1;          // "P"
constexpr int AcknowledgementLength = 1; // "A", "I", "H"
// The acknowledgement that ends a read waits for nothing; this length only judges what may
// still come after it.
constexpr int AfterReadLength = 2;

} // namespace nivalis::protocol
