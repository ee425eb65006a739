#pragma once

#include "cli/command.h"

namespace nivalis {

// nivalis download --output FILE: every measurement, kept by the one sequence of the window
// and the tool (the recovery copy as the lines come, the archive, the result file), with a
// progress bar on a terminal.
class DownloadCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using Command::Command;

protected:
    int handle() override;

private:
    void drawProgress(int lines, const QString& count);
};

} // namespace nivalis
