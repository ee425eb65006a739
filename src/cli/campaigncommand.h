#pragma once

#include "cli/command.h"
#include "documents/report.h"
#include "figures/campaign.h"
#include "figures/occupancy.h"
#include "figures/protocol.h"
#include "figures/seasonal.h"
#include "figures/statistics.h"
#include "figures/validity.h"

namespace nivalis {

// --reference, --skip-hours and --calibration-uncertainty, as every command that computes a
// saved campaign's figures reads them: what is wrong with them, or nothing. Without
// --reference, the installation's level.
std::optional<QString> readProtocolOptions(const QCommandLineParser& parser,
                                           const CliEnvironment& environment, double& reference,
                                           int& skipHours,
                                           std::optional<double>& calibrationPercent);

// The options readProtocolOptions reads, as the commands on saved campaigns offer them.
OptionEntry referenceOption();
OptionEntry skipHoursOption(); // the campaign's first hours
OptionEntry calibrationOption();
// When closed-building conditions began and a mitigation fan was started.
OptionEntry closedSinceOption();
OptionEntry fanStartedOption();

// What the commands on a saved campaign share (stats, report, export, compare): the campaign
// read from its result file or from the archive, the options of the protocol read once, and,
// with --output-dir, one run per campaign of the archive into one folder.
class CampaignCommand : public Command {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    CampaignCommand(CliEnvironment& environment, const MainEntry& entry);

protected:
    // The protocol's options, read once.
    struct ProtocolOptions {
        double reference = DefaultReferenceLevel;
        int skipHours = 0;
        std::optional<double> calibrationPercent;   // --calibration-uncertainty
        std::optional<OccupancySchedule> occupancy; // --occupancy, or the laboratory's
        CustodyTimes custody;                       // --closed-since, --fan-started
        std::optional<SeasonalTable> annual;        // --annual
        std::optional<ProtocolRules> rules;         // --protocol
    };

    int readOptions() override;
    int loadInput() override;
    std::optional<int> runSeveral() override;
    qsizetype positionalsWanted() const override;
    QString positionalsMissing() const override;
    // What the command checks of its own options, before each of several runs too.
    virtual int checkOwnOptions() { return Done; }

    int readCampaignOptions();
    int loadArchived(const QString& text);
    // Periods there are, but the hours left out leave none: nothing to compute on.
    int checkSomethingKept();
    CampaignStatistics statistics() const;
    CalibrationUncertainty calibration() const;
    OccupancyStatistics occupancy() const;
    Validity validity() const;
    // The annual estimate from the figures of what remains after the exclusions.
    std::optional<AnnualEstimate> annual() const;

    ProtocolOptions protocol_;
    std::optional<Campaign> campaign_;
    std::optional<ReportDetails> details_; // the archive's details of an archived campaign
    // A campaign of the archive in place of the result file.
    bool fromArchive() const;

private:
    int readOccupancy();
    int readCustody();
    int loadCampaign();
    int runEach();
};

} // namespace nivalis
