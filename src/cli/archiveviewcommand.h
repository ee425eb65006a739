#pragma once

#include "cli/archivecommand.h"

#include <QDate>
#include <functional>
#include <optional>

namespace nivalis {

// nivalis archive list: the campaigns the filters let through, a line or a JSON object each.
class ArchiveListCommand : public ArchiveCommand {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using ArchiveCommand::ArchiveCommand;

protected:
    int readOptions() override;
    int handle() override;

private:
    bool readDate(const char* option, QDate& date);

    ArchiveFilter filter_;
};

// nivalis archive show ID: one campaign, with its parameter block and the files kept beside it.
class ArchiveShowCommand : public ArchiveCommand {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using ArchiveCommand::ArchiveCommand;

protected:
    int handle() override;

private:
    void showJson(const ArchivedCampaign& campaign, const ArchivedDownload& download,
                  const QList<ArchivedSource>& sources);
    void showText(const ArchivedCampaign& campaign, const ArchivedDownload& download,
                  const QList<ArchivedSource>& sources);
};

} // namespace nivalis
