#include "app/consoleinput.h"

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <csignal>
#include <termios.h>
#include <unistd.h>
#endif

namespace nivalis {

namespace {

// The terminal's settings while the echo is off, for a signal that ends the program in the
// middle of the prompt: the user's shell must not be left without echo.
#ifdef _WIN32
HANDLE consoleInput = nullptr;
DWORD savedConsoleMode = 0;

BOOL WINAPI restoreConsole(DWORD) {
    SetConsoleMode(consoleInput, savedConsoleMode);
    return FALSE; // the default handler ends the program
}
#else
termios savedTerminal{};
constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction previousActions[std::size(endingSignals)];

extern "C" void restoreTerminalAndEnd(int signal) {
    tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
    const char lineEnd = '\n';
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, &lineEnd, 1);
    // The signal's own action (or the caller's handler) then runs as if we had not been here.
    for (std::size_t i = 0; i < std::size(endingSignals); ++i)
        sigaction(endingSignals[i], &previousActions[i], nullptr);
    raise(signal);
}
#endif

// Turns the terminal's echo off for its lifetime, and back on should a signal end the program
// meanwhile.
class EchoOff {
public:
    explicit EchoOff(bool active) : active_(active) {
        if (!active_)
            return;
#ifdef _WIN32
        consoleInput = GetStdHandle(STD_INPUT_HANDLE);
        GetConsoleMode(consoleInput, &savedConsoleMode);
        SetConsoleCtrlHandler(restoreConsole, TRUE);
        SetConsoleMode(consoleInput, savedConsoleMode & ~DWORD(ENABLE_ECHO_INPUT));
#else
        tcgetattr(STDIN_FILENO, &savedTerminal);
        struct sigaction action {};
        action.sa_handler = restoreTerminalAndEnd;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < std::size(endingSignals); ++i)
            sigaction(endingSignals[i], &action, &previousActions[i]);
        termios quiet = savedTerminal;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
#endif
    }
    ~EchoOff() {
        if (!active_)
            return;
#ifdef _WIN32
        SetConsoleMode(consoleInput, savedConsoleMode);
        SetConsoleCtrlHandler(restoreConsole, FALSE);
#else
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
        for (std::size_t i = 0; i < std::size(endingSignals); ++i)
            sigaction(endingSignals[i], &previousActions[i], nullptr);
#endif
        std::cerr << std::endl;
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    bool active_;
};

} // namespace

bool inputIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stdin)) != 0;
#else
    return isatty(STDIN_FILENO) != 0;
#endif
}

std::optional<QString> readInputLine(bool hidden) {
    const EchoOff echo(hidden && inputIsTerminal());
    std::string line;
    if (!std::getline(std::cin, line))
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line);
}

} // namespace nivalis
