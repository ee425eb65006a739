// The yardstick of the download's figure: the least a PC can do for a download. It wakes the
// instrument and runs the program's exchanges with the program's own waits and lengths, but
// writes and reads the bytes with plain POSIX calls on the port and converts nothing, so the
// program's download over this one's, on the same nivalis-sim, is the cost of the program alone.
//
//   nivalis-bare-client protocol        the protocol's waits and lengths, from the program's
//                                       constants, one "name value" line each
//   nivalis-bare-client download PORT   one download; prints wall_s, announced and replies
//                                       (the continuation replies answered)

#include "formats/download.h"
#include "formats/protocol.h"
#include "link/timings.h"
#include "link/wakeup.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace nivalis;
using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

namespace {

const Timings timings;

std::runtime_error systemError(const std::string& what) {
    return std::runtime_error(what + ": " + std::strerror(errno));
}

int wakeUpMs() {
    int total = 0;
    for (const WakeStep& step : WakeSequence)
        total += timings.*step.pauseAfter;
    return total;
}

// The port as the program opens it: raw, 9600 baud, 8N1, no flow control, DTR and RTS off.
class BarePort {
public:
    explicit BarePort(const char* path) : fd_(::open(path, O_RDWR | O_NOCTTY | O_NONBLOCK)) {
        termios settings{};
        if (fd_ < 0 || ::tcgetattr(fd_, &settings) != 0)
            throw systemError(std::string("cannot open ") + path);
        ::cfmakeraw(&settings);
        settings.c_cflag |= CLOCAL | CREAD;
        settings.c_cflag &= ~tcflag_t(CRTSCTS);
        settings.c_cc[VMIN] = 0;
        settings.c_cc[VTIME] = 0;
        if (::cfsetspeed(&settings, B9600) != 0 || ::tcsetattr(fd_, TCSANOW, &settings) != 0)
            throw systemError("cannot set up the port");
        setLine(TIOCM_DTR, false);
        setLine(TIOCM_RTS, false);
    }
    ~BarePort() { ::close(fd_); }
    BarePort(const BarePort&) = delete;
    BarePort& operator=(const BarePort&) = delete;

    void apply(const WakeStep& step) {
        setLine(step.line == WakeStep::Rts ? TIOCM_RTS : TIOCM_DTR, step.on);
    }

    // Purges both queues, as the program does before every command, and writes it.
    void send(char command) {
        if (::tcflush(fd_, TCIOFLUSH) != 0)
            throw systemError("cannot purge the port");
        while (::write(fd_, &command, 1) != 1) {
            if (errno != EAGAIN && errno != EINTR)
                throw systemError("cannot write to the port");
            pollFor(POLLOUT, Clock::now() + Milliseconds(timings.commandTimeoutMs));
        }
    }

    // Reads what comes until `length` bytes have arrived or the deadline passes; returns the
    // number of bytes received.
    int receive(int length, Clock::time_point deadline) {
        reply_.clear();
        char buffer[4096];
        while (int(reply_.size()) < length && pollFor(POLLIN, deadline)) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got < 0 && errno != EAGAIN && errno != EINTR)
                throw systemError("cannot read the port");
            if (got > 0)
                reply_.insert(reply_.end(), buffer, buffer + got);
        }
        return int(reply_.size());
    }

    const std::vector<char>& reply() const { return reply_; }

private:
    void setLine(int line, bool on) {
        // A pseudo-terminal has no modem lines: nothing to drive, as for the program.
        if (::ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &line) != 0 && errno != ENOTTY &&
            errno != EINVAL)
            throw systemError("cannot set a modem line");
    }

    bool pollFor(short events, Clock::time_point deadline) {
        const auto left = std::chrono::ceil<Milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd watched{fd_, events, 0};
        const int ready = ::poll(&watched, 1, int(left));
        if (ready < 0 && errno != EINTR)
            throw systemError("cannot wait on the port");
        return ready > 0 || Clock::now() < deadline;
    }

    int fd_;
    std::vector<char> reply_;
};

// One command and its reply within the command time-out: true when the reply came whole.
bool exchange(BarePort& port, char command, int length) {
    const auto deadline = Clock::now() + Milliseconds(timings.commandTimeoutMs);
    port.send(command);
    return port.receive(length, deadline) >= length;
}

// The wake-up of the program, with its time-out counting the pulses: true when the
// instrument answered ready.
bool wakeUp(BarePort& port) {
    const auto deadline = Clock::now() + Milliseconds(timings.commandTimeoutMs);
    for (const WakeStep& step : WakeSequence) {
        port.apply(step);
        std::this_thread::sleep_for(Milliseconds(timings.*step.pauseAfter));
    }
    port.send(protocol::WakeUp);
    const int got = port.receive(protocol::StatusLength, deadline);
    return got == protocol::StatusLength && port.reply().front() == 0;
}

struct Downloaded {
    int announced = 0;
    int replies = 0;
};

// The exchanges of the program's download: wake-up, parameter block and its acknowledgement,
// the pause, wake-up again, "L", then acknowledgements until one goes unanswered.
Downloaded download(BarePort& port) {
    if (!wakeUp(port))
        throw std::runtime_error("the instrument did not answer the wake-up");
    if (!exchange(port, protocol::ReadParameters, protocol::ReplyLength))
        throw std::runtime_error("the parameter block did not arrive");
    port.send(protocol::Acknowledge);
    std::this_thread::sleep_for(Milliseconds(timings.betweenExchangesMs));
    wakeUp(port);
    if (!exchange(port, protocol::Download, DownloadReplyLength))
        throw std::runtime_error("the instrument did not answer \"L\"");
    const std::vector<char>& first = port.reply();
    Downloaded result;
    result.announced = measurementCountOf(QByteArrayView(first.data(), first.size())).value_or(0);
    while (exchange(port, protocol::Acknowledge, DownloadReplyLength))
        ++result.replies;
    return result;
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
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "protocol" && argc == 2) {
        printProtocol();
        return 0;
    }
    if (mode != "download" || argc != 3) {
        std::fprintf(stderr, "usage: nivalis-bare-client protocol | download PORT\n");
        return 2;
    }
    try {
        const auto begin = Clock::now();
        Downloaded result;
        {
            BarePort port(argv[2]);
            result = download(port);
        }
        const std::chrono::duration<double> wall = Clock::now() - begin;
        std::printf("wall_s %.4f\nannounced %d\nreplies %d\n", wall.count(), result.announced,
                    result.replies);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "nivalis-bare-client: %s\n", error.what());
        return 1;
    }
}
