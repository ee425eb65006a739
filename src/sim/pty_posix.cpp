#include "pty_posix.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace nivalis {

namespace {

constexpr int BitsPerByte = 10; // start bit, 8 data bits, stop bit
constexpr int PieceSize = 16;   // what a USB adapter hands over at a time

QString systemError(const QString& what) {
    return QStringLiteral("%1: %2").arg(what, QString::fromLocal8Bit(std::strerror(errno)));
}

void setFlag(int fd, int get, int set, int flag) {
    const int flags = ::fcntl(fd, get);
    if (flags >= 0)
        ::fcntl(fd, set, flags | flag);
}

int signalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[0], &byte, 1);
}

} // namespace

PtyServer::PtyServer(SimInstrument instrument, FaultPlan faults, int baud, QObject* parent)
    : QObject(parent), instrument_(std::move(instrument)), faults_(std::move(faults)) {
    wire_.setBytesPerSecond(baud / BitsPerByte);
    unpaced_ = baud <= 0;
    // Without pacing the line is taken out altogether: a reply leaves in one write.
    wire_.setPieceSize(baud > 0 ? PieceSize : SimInstrument::ReplySize);
    connect(&wire_, &SimWire::arrived, this, &PtyServer::send);
    connect(&wire_, &SimWire::vanished, this, [this] {
        stop();
        emit vanished();
    });
}

PtyServer::~PtyServer() {
    stop();
}

QString PtyServer::start(const QString& linkPath) {
    const QFileInfo existing(linkPath);
    if (existing.exists() && !existing.isSymLink())
        return QStringLiteral("%1 exists and is not a symbolic link").arg(linkPath);
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
        return systemError(QStringLiteral("cannot open a pseudo-terminal"));
    setFlag(master_, F_GETFD, F_SETFD, FD_CLOEXEC);
    // A reply nobody reads must not block the simulator.
    setFlag(master_, F_GETFL, F_SETFL, O_NONBLOCK);
    slaveName_ = QString::fromLocal8Bit(::ptsname(master_));
    slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    if (slave_ < 0 || ::tcgetattr(slave_, &settings) != 0)
        return systemError(QStringLiteral("cannot open %1").arg(slaveName_));
    ::cfmakeraw(&settings);
    if (::tcsetattr(slave_, TCSANOW, &settings) != 0)
        return systemError(QStringLiteral("cannot set %1 to raw mode").arg(slaveName_));

    QFile::remove(linkPath); // only ever a symbolic link, checked above
    if (::symlink(::ptsname(master_), QFile::encodeName(linkPath).constData()) != 0)
        return systemError(QStringLiteral("cannot create the link %1").arg(linkPath));
    linkPath_ = linkPath;

    notifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PtyServer::readCommands);
    return {};
}

void PtyServer::stop() {
    wire_.clear();
    if (notifier_) {
        // stop() may run inside the notifier's own signal.
        notifier_->setEnabled(false);
        notifier_->deleteLater();
        notifier_ = nullptr;
    }
    // The link may have been replaced by another simulator meanwhile: leave that one alone.
    if (!linkPath_.isEmpty() && QFileInfo(linkPath_).symLinkTarget() == slaveName_)
        QFile::remove(linkPath_);
    linkPath_.clear();
    for (int* fd : {&slave_, &master_}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

void PtyServer::readCommands() {
    char buffer[4096];
    const ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (got <= 0) {
        const QString text = systemError(QStringLiteral("cannot read %1").arg(slaveName_));
        stop();
        emit failed(text);
        return;
    }
    for (const SimExchange& exchange : instrument_.receive(QByteArray(buffer, got))) {
        const Delivery delivery = faults_.shape(exchange.command, exchange.reply);
        // Without pacing, delay or anything queued, the reply leaves at once.
        if (unpaced_ && delivery.delayMs == 0 && delivery.pieceSize == 0 && !delivery.vanish &&
            wire_.isIdle())
            send(delivery.bytes);
        else
            wire_.send(delivery);
    }
}

void PtyServer::send(const QByteArray& piece) {
    qsizetype at = 0;
    while (master_ >= 0 && at < piece.size()) {
        const ssize_t put = ::write(master_, piece.constData() + at, size_t(piece.size() - at));
        if (put < 0 && errno == EINTR)
            continue;
        // The slave's input queue is full because nobody reads it: the bytes are lost, as on
        // a line with nobody listening.
        if (put <= 0)
            return;
        at += put;
    }
}

void quitOnTerminationSignals() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(signalPipe[1], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
}

} // namespace nivalis
