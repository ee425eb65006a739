#pragma once

#include "cli/command.h"

namespace nivalis {

// nivalis ports: the serial ports in the order the search tries them.
class PortsCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using Command::Command;

protected:
    int handle() override;
};

// nivalis detect: the search, or the instrument on the port given.
class DetectCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using Command::Command;

protected:
    int handle() override;

private:
    int search();
};

// nivalis info: the parameter block, field by field.
class InfoCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using Command::Command;

protected:
    int handle() override;
};

} // namespace nivalis
