#pragma once

#include <QString>

namespace nivalis {

// How one of the program's own steps ended (a file written, a database reached, a campaign
// archived): done, or failed with the reason the user is told, in the system's words where it
// gave some. The instrument's outcome codes and the port's exceptions keep their own forms; this
// is the one way everything else reports a failure.
class [[nodiscard]] Outcome {
public:
    static Outcome done() { return {}; }
    static Outcome failed(const QString& reason) {
        Outcome outcome;
        outcome.failed_ = true;
        outcome.reason_ = reason;
        return outcome;
    }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    // Empty when the step was done.
    const QString& reason() const { return reason_; }

private:
    bool failed_ = false;
    QString reason_;
};

} // namespace nivalis
