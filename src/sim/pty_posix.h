#pragma once

#include "faults.h"
#include "instrument.h"
#include "wire.h"

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace nivalis {

// Serves one instrument on a POSIX pseudo-terminal, reached by the program through a symbolic
// link to its slave side. Waits in the event loop: nothing runs until the PC writes.
class PtyServer : public QObject {
    Q_OBJECT
public:
    // `baud` paces the replies at 10 bits per byte; 0 sends them unpaced.
    PtyServer(SimInstrument instrument, FaultPlan faults, int baud, QObject* parent = nullptr);
    ~PtyServer() override;

    // Opens the pseudo-terminal and makes `linkPath` point at its slave, replacing a symbolic
    // link already there. Returns an empty text, or what went wrong.
    QString start(const QString& linkPath);
    // Removes the link and closes the pseudo-terminal; the program sees a hang-up.
    void stop();

signals:
    // A fault pulled the adapter out: the link is gone and the server stopped.
    void vanished();
    // Reading the pseudo-terminal failed; the server stopped.
    void failed(const QString& text);

private:
    void readCommands();
    void send(const QByteArray& piece);

    SimInstrument instrument_;
    FaultPlan faults_;
    SimWire wire_;
    int master_ = -1;
    // Kept open so that the master never sees a hang-up when the program closes its port.
    int slave_ = -1;
    QString slaveName_;
    QString linkPath_;
    QSocketNotifier* notifier_ = nullptr;
    bool unpaced_ = false;
};

// SIGINT and SIGTERM end the event loop (and so the program) instead of killing it, so that the
// link is removed on the way out.
void quitOnTerminationSignals();

} // namespace nivalis
