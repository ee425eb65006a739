/*
 * Turns a building's campaigns into a survey, then words it in the program's language.
 * computeSurvey sends each campaign through the statistics, the verdict and, when it has a
 * schedule, the occupancy figures, then sorts the rooms. The highest mean is looked for after the
 * sort, because it is kept as an index into the sorted list. The text functions read the finished
 * figures and derive nothing further but the number of rooms above the level.
 */
#include "campaign/survey.h"

#include "campaign/campaigntext.h"

#include <QCollator>
#include <algorithm>

namespace nivalis {

Survey computeSurvey(const QString& site, QList<SurveyCampaign> campaigns, double referenceLevel,
                     int skipHours) {
    Survey survey;
    survey.site = site.trimmed();
    survey.referenceLevel = referenceLevel;
    survey.skipHours = skipHours;
    survey.rooms.reserve(campaigns.size());
    for (SurveyCampaign& c : campaigns) {
        SurveyRoom room;
        room.id = c.id;
        room.room = c.room.simplified().isEmpty()
                        ? CampaignText::tr("Campagne n° %1").arg(c.id)
                        : c.room.simplified();
        room.instrument = c.campaign.header.Number.trimmed();
        // One range serves both the statistics and the occupancy figures, so that the two describe
        // the same hours.
        const std::optional<TimeRange> kept = protocolRange(c.campaign, skipHours);
        room.statistics = computeStatistics(c.campaign, kept, referenceLevel, c.calibration);
        room.verdict = referenceVerdict(room.statistics);
        if (c.occupancy)
            room.occupancy =
                computeOccupancy(c.campaign, *c.occupancy, kept, referenceLevel, c.calibration);
        // Moved only now: the range, the statistics and the occupancy above all read c.campaign.
        room.campaign = std::move(c.campaign);
        survey.rooms << std::move(room);
    }
    // "Salle 2" before "Salle 10", as a reader counts them.
    QCollator collator;
    collator.setNumericMode(true);
    // Two campaigns of one room compare equal by name and go by their first period; the stable
    // sort leaves them as given if that ties too.
    std::stable_sort(survey.rooms.begin(), survey.rooms.end(),
                     [&collator](const SurveyRoom& a, const SurveyRoom& b) {
                         if (const int order = collator.compare(a.room, b.room); order != 0)
                             return order < 0;
                         return a.statistics.start < b.statistics.start;
                     });
    for (int i = 0; i < survey.rooms.size(); ++i) {
        const std::optional<double>& mean = survey.rooms.at(i).statistics.mean;
        // Rooms without a mean are passed over. Testing highest < 0 first keeps at(-1) from being
        // evaluated. Means of 120, 300 and 300 give index 1.
        if (mean && (survey.highest < 0 || *mean > *survey.rooms.at(survey.highest).statistics.mean))
            survey.highest = i;
    }
    return survey;
}

QString surveyConclusion(const Survey& survey) {
    if (survey.highest < 0)
        return CampaignText::tr("Aucune pièce ne permet de calculer une concentration moyenne.");
    const SurveyRoom& highest = survey.rooms.at(survey.highest);
    int above = 0;
    for (const SurveyRoom& room : survey.rooms)
        above += room.verdict == ReferenceVerdict::Above ? 1 : 0;
    // The two-argument arg fills both places in one pass, so a room whose name holds "%2" is shown
    // as it is.
    return CampaignText::tr("La concentration moyenne la plus haute du bâtiment est celle de "
                            "« %1 » : %2. ")
               .arg(highest.room, formatResult(highest.statistics)) +
           verdictSentence(highest.verdict) + u' ' +
           CampaignText::tr("%1 pièce(s) sur %2 dépassent le niveau de référence de %3, "
                            "incertitude comprise.")
               .arg(above)
               .arg(survey.rooms.size())
               .arg(formatConcentration(survey.referenceLevel));
}

QString surveyDates(const SurveyRoom& room) {
    const CampaignStatistics& s = room.statistics;
    if (!s.start.isValid() || !s.end.isValid())
        return QStringLiteral("—");
    const QString format = QStringLiteral("dd/MM/yyyy");
    return s.start.toString(format) + QStringLiteral(" – ") + s.end.toString(format);
}

QString highestPeriodText(const SurveyRoom& room) {
    const std::optional<PeriodValue>& highest = room.statistics.highest;
    if (!highest)
        return QStringLiteral("—");
    return CampaignText::tr("%1 le %2")
        .arg(formatConcentration(double(highest->concentration)),
             formatTimeStamp(highest->time));
}

} // namespace nivalis
