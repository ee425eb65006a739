#pragma once

#include "archive/archive.h"
#include "cli/command.h"

#include <memory>
#include <optional>

namespace nivalis {

class ArchiveCommand;
// An entry of the archive's table: its handler is the sub-command's own class.
using ArchiveEntry = CommandEntry<MakerOf<ArchiveCommand>>;

template <typename T>
std::unique_ptr<ArchiveCommand> makeArchiveCommand(CliEnvironment& environment,
                                                   const ArchiveEntry& entry) {
    return makeCommand<T, ArchiveCommand>(environment, entry);
}

// What the archive's sub-commands share: the positionals their entry names checked, their own
// options read before the archive is opened, the campaign's number read, the archive opened
// (with what earlier runs left waiting brought in), and the words for an archive that fails.
class ArchiveCommand : public CommandBase {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    ArchiveCommand(CliEnvironment& environment, const ArchiveEntry& entry);

    // The arguments follow the sub-command's name; the exit status.
    int run(const QStringList& arguments);

protected:
    // The sub-command's options read into its own values: Done to go on, else the exit status.
    virtual int readOptions() { return Done; }
    // The sub-command's own work, once the archive is open.
    virtual int handle() = 0;

    using CommandBase::archiveFailed;
    int archiveFailed() { return archiveFailed(archive_->error()); }
    // The campaign id_ names is not in the archive, or the archive failed looking for it.
    int missing();
    void print(const QJsonValue& value);

    const ArchiveEntry& entry_;
    std::unique_ptr<Archive> archive_;
    qint64 id_ = 0; // the campaign named, for the sub-commands on one

private:
    int runParsed(const QStringList& arguments);
    int refusePositionals();
    int openAndHandle();
};

// What every command on an archived campaign shares: its number read, the archive opened (with
// what earlier runs left waiting brought in), a campaign the archive does not hold said.
std::optional<qint64> campaignId(const QString& text);
QString badCampaignId(const QString& text);
// The two campaigns a command takes (ID1 ID2) into first and second; else why they cannot be
// read, for usage().
QString readTwoCampaignIds(const QStringList& ids, qint64& first, qint64& second);
bool openArchive(Archive& archive, CliEnvironment& environment);
int missingCampaign(const Archive& archive, qint64 id, CliEnvironment& environment);

// A time of the archive as the archive's lines write it; "-" for none.
QString shownTime(const QDateTime& value);

} // namespace nivalis
