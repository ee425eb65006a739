#pragma once

#include "serialport.h"
#include "timings.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

class QEventLoop;

namespace nivalis {

// How this room reports failure: an exchange returns its Reply, which says whether the
// instrument answered in time and holds what it sent; the wake-up and the search keep the
// status integers the instrument's protocol gives them (-1 none, 0 ready, else the status
// byte). A failure of the port itself is thrown as PortError, the way the port component
// reports it; LinkBusy is a slip of the program, never an outcome.

// What came back for one command.
struct Reply {
    QByteArray bytes;      // everything received before the wait ended, surplus included
    bool answered = false; // the reply reached its length before the time-out

    explicit operator bool() const { return answered; }
    // Answered, and its first byte is the acknowledgement: the instrument accepted the command.
    bool acknowledged() const;
};

// The exchange state as the operations of the protocol describe it, read-only outside the link.
struct ExchangeState {
    QByteArray ReplyBuffer;
    int ExpectedReplyLength = 0;
    bool ReplyComplete = false;
    bool TimedOut = false;
};

// The one exchange state of the program and its primitives: one command, one reply judged by
// its length, a time-out. Waits let Qt's events through, so the window stays alive, and use no
// CPU: a port that can wait on its own is waited on directly, with the events served every
// eventSliceMs; any other within the event loop. The link does not own the port.
class Link : public QObject {
    Q_OBJECT
public:
    explicit Link(SerialPort& port, Timings timings = {}, QObject* parent = nullptr);
    ~Link() override;

    SerialPort& port() { return port_; }
    const Timings& timings() const { return timings_; }

    // The state of the last exchange; replies are judged through the Reply an exchange returns.
    const ExchangeState& state() const { return state_; }

    // Empties ReplyBuffer, sets ExpectedReplyLength, purges both queues and writes commande.
    void EcrireCommande(const QByteArray& commande, int taille);
    // The characters-received handler: appends what waits and judges completion.
    void ComPortRxChar();
    // (Re)starts the command time-out; clears TimedOut.
    void StartTimeOut(int dureems);
    // The time-out fired: stops the timer and sets TimedOut.
    void TimerTimeOutTimer();
    // Lets events run for ms milliseconds; returns at once for 0.
    void Pause(unsigned ms);

    // One whole exchange: StartTimeOut, buffer emptied, ReplyComplete cleared, EcrireCommande,
    // reply wait.
    Reply exchange(const QByteArray& commande, int taille, int timeoutMs);
    // The same exchange in two halves, so that the program can work while the reply travels:
    // the first writes the command, the second waits for its reply.
    void startExchange(const QByteArray& commande, int taille, int timeoutMs);
    Reply finishExchange();
    // Writes a command without waiting for its reply (the final acknowledgement of "e", "h").
    void sendWithoutWait(const QByteArray& commande, int taille);

    // Wake-up with status request on the open port: -1 no one-byte answer, else the status.
    int ConnectSonde();
    // The search over the listed ports, one operation (LinkBusy while another runs) that opens
    // and closes each port itself; leaves the port name on the last port tried.
    int ChercheSonde();
    // The result of the last wake-up on this link: -1 none or no answer, 0 ready, else the
    // low-battery status that every operation but the search takes for no answer.
    int lastWakeUp() const { return lastWakeUp_; }
    // The ports the last search could not open for a reason the user can act on, in list order
    // up to the one that answered.
    const std::vector<PortError>& refusedPorts() const { return refused_; }

    // Bytes the instrument sent that belong to no awaited reply, since the operation began:
    // those beyond a reply's length, and those that came after its wait had ended (late, or
    // waiting in the port when the next command was written). The protocol has no framing, so
    // after such bytes a reply may hold the end of another one.
    qint64 strayBytes() const { return strayBytes_; }

    // One operation at a time: true from the start of an operation to its end.
    bool isBusy() const { return busy_; }

signals:
    void busyChanged(bool busy);

private:
    friend class Operation;
    void setBusy(bool busy);
    // The reply wait: events run until ReplyComplete or TimedOut is set. A complete reply
    // clears TimedOut, even when the time-out fired in the same pass.
    void waitReply();
    void failPort(const QString& text);
    void throwIfFailed();
    void runLoop();
    void waitOnPort();
    // How long the window may go without its events while the port is waited on directly.
    static constexpr int eventSliceMs = 20;
    void drainUntilQuiet();

    SerialPort& port_;
    Timings timings_;
    ExchangeState state_;
    QTimer TimerTimeOut;
    QEventLoop* loop_ = nullptr;
    QString portFailure_;
    bool busy_ = false;
    // The command written last awaits its reply (not the final acknowledgement of a read).
    bool awaited_ = false;
    // The wait for that reply has ended: whatever comes now is stray.
    bool waitEnded_ = false;
    qint64 strayBytes_ = 0;
    int lastWakeUp_ = -1;
    std::vector<PortError> refused_;
};

// A second operation asked for while one is in progress. The window never lets it happen; this
// keeps a slip from interleaving two exchanges on the wire.
class LinkBusy : public std::logic_error {
public:
    LinkBusy() : std::logic_error("an exchange with the instrument is already in progress") {}
};

// One operation on the instrument, from the opening of the port to its closing: marks the link
// busy and closes the port on every path, exceptions included. Throws LinkBusy when the link is
// already busy.
class Operation {
public:
    explicit Operation(Link& link);
    ~Operation();
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;

    // Opens the port (throws PortError when it cannot).
    void open();

private:
    Link& link_;
};

// Port names as the search uses them: a name is cut at its first NUL.
QString usablePortName(const QString& listed);

} // namespace nivalis
