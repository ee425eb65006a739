/*
 * Carries out one wake-up step, whose pause is left to the caller, and reads the answer.
 */
#include "wakeup.h"

namespace nivalis {

void applyWakeStep(SerialPort& port, const WakeStep& step) {
    if (step.line == WakeStep::Rts)
        port.setRts(step.on);
    else
        port.setDtr(step.on);
}

// Going through quint8 keeps a 0xFF status at 255, distinct from -1.
int wakeUpResult(const QByteArray& reply) {
    return reply.size() == 1 ? quint8(reply.at(0)) : -1;
}

} // namespace nivalis
