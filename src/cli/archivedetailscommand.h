#pragma once

#include "archive/qualitycontrol.h"
#include "cli/archivecommand.h"

#include <utility>
#include <variant>

namespace nivalis {

// nivalis archive details ID --site ...: the details of an archived campaign, those not given
// kept as they were.
class ArchiveDetailsCommand : public ArchiveCommand {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using ArchiveCommand::ArchiveCommand;
    // Its options, in the order of the archive's details.
    static QList<OptionEntry> options();

protected:
    int readOptions() override;
    int handle() override;

private:
    QList<std::pair<QString CampaignDetails::*, QString>> given_;
    QList<std::pair<QString CampaignCustody::*, QString>> custodyGiven_;
};

// nivalis archive instruments: the register of the instruments seen in the archive, or, with
// --calibration-uncertainty, the uncertainty of one's calibration coefficient recorded.
class ArchiveInstrumentsCommand : public ArchiveCommand {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using ArchiveCommand::ArchiveCommand;

protected:
    int readOptions() override;
    int handle() override;

private:
    // What --calibration-uncertainty records, read once the archive is open: the coefficient
    // may be the one the archive last saw.
    struct Registration {
        double percent = 0;
        int coefficient = 0;
    };
    std::variant<Registration, int> readRegistration();
    int listInstruments();
    int registerUncertainty();
    QString percentText(const std::optional<double>& percent) const;
    int readCalibration();
    int enterCalibration();
    std::optional<double> number(const char* option, double lowest, double highest);

    QString instrument_;                 // --instrument, empty for every one
    std::optional<QString> uncertainty_; // --calibration-uncertainty, as typed
    double percent_ = 0;                 // and as read
    std::optional<QString> coefficient_; // --coefficient, as typed
    // --calibrated-on and what goes with it, when a calibration is entered.
    std::optional<InstrumentCalibration> calibration_;
    std::optional<QList<InstrumentCalibration>> due_; // the latest calibrations, with --due
};

} // namespace nivalis
