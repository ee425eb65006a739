/*
 * Turns the instrument's intended reply into what goes on the wire. shape() counts the command,
 * then passes the reply through each matching fault in list order, so faults compound and their
 * order matters. The counts last until clear(), which drops the faults with them.
 */
#include "faults.h"

namespace nivalis {

namespace {

constexpr char Nak = 0x15;

void apply(const Fault& fault, Delivery& delivery) {
    switch (fault.action) {
    case Fault::NoAnswer:
        delivery.bytes.clear();
        break;
    case Fault::Truncate:
        delivery.bytes.truncate(fault.amount);
        break;
    case Fault::Pieces:
        delivery.pieceSize = fault.amount;
        break;
    case Fault::WrongAck: {
        const char wrong = fault.bytes.isEmpty() ? Nak : fault.bytes.at(0);
        // Silence, from the instrument or an earlier fault, becomes a one-byte reply.
        if (delivery.bytes.isEmpty())
            delivery.bytes = QByteArray(1, wrong);
        else
            delivery.bytes[0] = wrong;
        break;
    }
    case Fault::Append:
        delivery.bytes.append(fault.bytes);
        break;
    case Fault::Delay:
        delivery.delayMs += fault.amount;
        break;
    case Fault::Vanish:
        delivery.bytes.clear();
        delivery.vanish = true;
        break;
    }
}

} // namespace

void FaultPlan::clear() {
    faults_.clear();
    received_.clear();
}

Delivery FaultPlan::shape(quint8 command, const QByteArray& reply) {
    // A command not yet seen starts at 0, so its first reception is occurrence 1.
    const int occurrence = ++received_[command];
    Delivery delivery{reply};
    for (const Fault& fault : faults_) {
        if (fault.command == command && (fault.occurrence == 0 || fault.occurrence == occurrence))
            apply(fault, delivery);
    }
    return delivery;
}

} // namespace nivalis
