#pragma once

#include "cli/command.h"
#include "operations/operations.h"

namespace nivalis {

// The commands that change the instrument: its clock, its stop, a new campaign.

// nivalis clock [--set now|TEXT]: reads or sets the instrument's clock.
class ClockCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using Command::Command;

protected:
    int readOptions() override;
    int handle() override;

private:
    std::optional<QString> setTo_; // --set
};

// nivalis stop: refused while the archive lacks measurements the instrument holds, unless
// --allow-unarchived.
class StopCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using Command::Command;

protected:
    int readOptions() override;
    int handle() override;

private:
    bool allowUnarchived_ = false;
};

// nivalis init: a new campaign, from the block the instrument holds with the options given
// over it; the protected ones ask the maintenance password.
class InitCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using Command::Command;

protected:
    int readOptions() override;
    int handle() override;

private:
    // The new campaign's options, each checked by its own encoder before anything is sent.
    struct Overlay {
        std::optional<QString> number, maintenanceDate, period, coefficient, background,
            backgroundTime, comment;
        std::optional<int> type;
    };
    static void apply(const Overlay& overlay, TransferFields& fields);
    TransferFields newCampaign(const InstrumentHeader& header) const;
    int refuseKept(const EncodeError& error);

    Overlay overlay_;
    std::optional<QString> setClock_; // --set-clock
    bool discard_ = false;            // --discard-measurements
};

} // namespace nivalis
