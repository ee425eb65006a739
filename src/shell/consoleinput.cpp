/*
 * Reads one line from standard input, with the typed characters hidden on request. The echo is
 * switched off by an object that lives as long as the read, so the terminal gets its former mode
 * back on every return.
 */
#include "consoleinput.h"

#include <cstdio>
#include <iostream>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace nivalis {

namespace {

// Turns the terminal's echo off for its lifetime.
class EchoOff {
public:
    explicit EchoOff(bool active) : active_(active) {
        if (!active_)
            return;
#ifdef _WIN32
        handle_ = GetStdHandle(STD_INPUT_HANDLE);
        GetConsoleMode(handle_, &saved_);
        SetConsoleMode(handle_, saved_ & ~DWORD(ENABLE_ECHO_INPUT));
#else
        tcgetattr(STDIN_FILENO, &saved_);
        termios quiet = saved_;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        // TCSAFLUSH also drops input typed but not yet read, so keys pressed before the echo went
        // off are not taken.
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
#endif
    }
    ~EchoOff() {
        if (!active_)
            return;
#ifdef _WIN32
        SetConsoleMode(handle_, saved_);
#else
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
#endif
        // The user's Enter was not echoed, so the line is ended here, on the error stream to keep
        // standard output clear.
        std::cerr << std::endl;
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    bool active_;
#ifdef _WIN32
    HANDLE handle_ = nullptr;
    DWORD saved_ = 0;
#else
    termios saved_{};
#endif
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
    // Redirected input has no echo to turn off, so it is read as it comes.
    const EchoOff echo(hidden && inputIsTerminal());
    std::string line;
    // End of input with nothing read gives nullopt, whereas an empty line gives an empty string.
    if (!std::getline(std::cin, line))
        return std::nullopt;
    // Input with Windows line ends leaves a carriage return: "abc\r" becomes "abc".
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line);
}

} // namespace nivalis
