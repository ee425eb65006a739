#pragma once

#include "serialport.h"
#include "timings.h"

#include <QByteArray>

namespace nivalis {

// The wake-up of the instrument, defined once for the exchange of an operation (ConnectSonde)
// and for the search's probes, which run it on every port at once: RTS off, DTR low then high,
// each change followed by its pause, then the status request "P", answered by one byte.
struct WakeStep {
    enum Line { Rts, Dtr };
    Line line;
    bool on;
    int Timings::*pauseAfter;
};
inline constexpr WakeStep WakeSequence[] = {
    {WakeStep::Rts, false, &Timings::wakeLineMs},
    {WakeStep::Dtr, false, &Timings::wakeLineMs},
    {WakeStep::Dtr, true, &Timings::wakeSettleMs},
};

void applyWakeStep(SerialPort& port, const WakeStep& step);

// The result of a wake-up from what came back: the status byte, or -1 for anything but exactly
// one byte (nothing, or two bytes at once).
int wakeUpResult(const QByteArray& reply);

} // namespace nivalis
