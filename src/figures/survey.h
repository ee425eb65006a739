#pragma once

#include "figures/campaign.h"
#include "figures/occupancy.h"
#include "figures/statistics.h"
#include "figures/verdict.h"

#include <QList>
#include <QString>
#include <optional>

namespace nivalis {

// One campaign of a building as the archive gives it: its number, the room (or floor) its
// details name, and the campaign read back.
struct SurveyCampaign {
    qint64 id = 0;
    QString room;
    Campaign campaign;
    CalibrationUncertainty calibration;
    // The campaign's own schedule of occupied hours, else the one given for the survey.
    std::optional<OccupancySchedule> occupancy;
};

// A room of the survey: its campaign's figures over the hours the protocol keeps.
struct SurveyRoom {
    qint64 id = 0;
    QString room; // as its details name it; the campaign's number in words when they do not
    QString instrument;
    Campaign campaign;
    CampaignStatistics statistics;
    ReferenceVerdict verdict = ReferenceVerdict::NoMean;
    std::optional<OccupancyStatistics> occupancy;
    // A room measured again (after a mitigation, say) is one room: its figures are those of
    // its latest round, the round-th of rounds; the campaigns of the rounds before, oldest
    // first, are set aside.
    int round = 1;
    int rounds = 1;
    QList<qint64> earlier;
};

struct Survey {
    QString site;
    double referenceLevel = DefaultReferenceLevel;
    int skipHours = 0;
    // One a room, in the order of their names.
    QList<SurveyRoom> rooms;
    // The room whose mean is highest (the first on a tie); -1 when no room has a mean.
    int highest = -1;

    // What the building's highest room mean says against the reference level.
    ReferenceVerdict verdict() const {
        return highest >= 0 ? rooms.at(highest).verdict : ReferenceVerdict::NoMean;
    }
};

// The survey of a building from its campaigns: each room's statistics over the hours kept,
// leaving out the first skipHours of each campaign, against the reference level. Campaigns
// whose details name the same room (any case, blanks aside) are rounds of that room; a
// campaign that names none is a room of its own.
Survey computeSurvey(const QString& site, QList<SurveyCampaign> campaigns, double referenceLevel,
                     int skipHours);

// The building's conclusion, in the program's language: its highest room mean with its
// uncertainty, then what that mean says against the reference level, as a campaign's report
// says it.
QString surveyConclusion(const Survey& survey);

// "dd/mm/yyyy – dd/mm/yyyy": the days a room was measured.
QString surveyDates(const SurveyRoom& room);
// The highest period of a room: "412 Bq/m³ le 03/02/2026 04:00", a dash when none.
QString highestPeriodText(const SurveyRoom& room);
// The campaign a room's figures come from: "n° 14", and "série 2 sur 2" when it was measured
// more than once.
QString surveyRoundText(const SurveyRoom& room);
// For the rooms measured more than once, which round was kept and which were set aside; empty
// when every room was measured once.
QString surveyRoundsNote(const Survey& survey);

} // namespace nivalis
