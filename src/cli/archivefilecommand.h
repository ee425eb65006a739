#pragma once

#include "cli/archivecommand.h"

namespace nivalis {

// nivalis archive export ID --output FILE: the result file of an archived campaign, written
// again from its archived lines.
class ArchiveExportCommand : public ArchiveCommand {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using ArchiveCommand::ArchiveCommand;

protected:
    int handle() override;
};

// nivalis archive import FILE...: result files saved by the program brought into the archive,
// each on its own; a file that disagrees with its campaign is kept beside it.
class ArchiveImportCommand : public ArchiveCommand {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using ArchiveCommand::ArchiveCommand;

protected:
    int handle() override;
};

} // namespace nivalis
