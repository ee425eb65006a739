#pragma once

#include "cli/campaigncommand.h"
#include "documents/export.h"

namespace nivalis {

// nivalis stats: the statistics of a saved campaign, with its occupied hours apart when a
// schedule is in force.
class StatsCommand : public CampaignCommand {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using CampaignCommand::CampaignCommand;

protected:
    int handle() override;

private:
    QJsonObject occupancyJson() const;
    QJsonObject validityJson() const;
};

// nivalis report: the PDF report of a saved campaign, named by the details given, else the
// archive's.
class ReportCommand : public CampaignCommand {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using CampaignCommand::CampaignCommand;

protected:
    int readOptions() override;
    int checkOwnOptions() override;
    int handle() override;

private:
    int issueReport(const QString& output, ReportOptions options);
    // The report's bytes signed when --sign is given, else as they are; empty when signing
    // failed, said.
    std::optional<QByteArray> signedIfAsked(const QByteArray& pdf, const QString& number);
    // The details given as options; those not given come from the archive.
    struct GivenDetails {
        std::optional<QString> client, site, address, room, technician, notes;
    };
    GivenDetails given_;
    bool annex_ = true; // without --no-annex
    bool sign_ = false;
    std::optional<QString> approver_;
};

// nivalis export: the periods and statistics of a saved campaign for a spreadsheet.
class ExportCommand : public CampaignCommand {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using CampaignCommand::CampaignCommand;

protected:
    int checkOwnOptions() override;
    int handle() override;

private:
    std::optional<SheetFormat> format_; // --format
};

} // namespace nivalis
