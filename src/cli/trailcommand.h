#pragma once

#include "cli/archivecommand.h"

namespace nivalis {

// nivalis archive history [ID]: the trail of the archive's changes, or of one campaign's.
class ArchiveHistoryCommand : public ArchiveCommand {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using ArchiveCommand::ArchiveCommand;

protected:
    int readOptions() override;
    int handle() override;

private:
    std::optional<qint64> campaign_;
};

// nivalis archive check: every campaign's raw data against its fingerprint, and the trail's
// chain; its own exit status when anything is wrong.
class ArchiveCheckCommand : public ArchiveCommand {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using ArchiveCommand::ArchiveCommand;

protected:
    int handle() override;
};

// nivalis archive delete ID --reason TEXT: behind the maintenance password, and in the trail.
class ArchiveDeleteCommand : public ArchiveCommand {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using ArchiveCommand::ArchiveCommand;

protected:
    int readOptions() override;
    int handle() override;

private:
    QString reason_;
};

} // namespace nivalis
