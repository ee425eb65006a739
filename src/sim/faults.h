#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

namespace nivalis {

// What can go wrong with one reply of the instrument. The instrument itself still does what the
// command asks (a block written with "I" is kept even when its acknowledgement is lost); only
// the bytes on the wire change.
struct Fault {
    enum Action {
        NoAnswer, // nothing comes back
        Truncate, // only the first `amount` bytes come back
        Pieces,   // the reply comes in pieces of `amount` bytes
        WrongAck, // the first byte becomes `bytes` (one byte, 0x15 when empty)
        Append,   // `bytes` follow the reply
        Delay,    // the reply leaves `amount` ms late
        Vanish,   // the port disappears (adapter pulled out) instead of answering
    };

    quint8 command = 0; // the command byte the fault applies to
    int occurrence = 0; // 1 for the first time that command is received, ...; 0 for every time
    Action action = NoAnswer;
    int amount = 0;
    QByteArray bytes;
};

// A reply as it goes on the wire: its bytes, how they are cut, when they leave.
struct Delivery {
    QByteArray bytes;
    int pieceSize = 0; // 0: the transport's own piece size
    int delayMs = 0;
    bool vanish = false;
};

// The faults of one port and the count of each command received, which the faults refer to.
// Every command counts, answered or not (the acknowledgement 0x06 after "e" too).
class FaultPlan {
public:
    FaultPlan() = default;
    FaultPlan(QList<Fault> faults) : faults_(std::move(faults)) {}

    void add(const Fault& fault) { faults_.append(fault); }
    const QList<Fault>& faults() const { return faults_; }
    void clear();

    // Counts one more reception of `command` and shapes its reply by every fault that matches,
    // in the order they were added.
    Delivery shape(quint8 command, const QByteArray& reply);

private:
    QList<Fault> faults_;
    QHash<quint8, int> received_;
};

} // namespace nivalis
