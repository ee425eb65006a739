/*
 * Reduces a building's campaigns to one entry for each room and words the result. computeSurvey
 * works in a fixed order: it sorts the campaigns by first time stamp, computes their figures,
 * folds repeated rooms into the latest round, sorts the rooms by name, and only then looks for the
 * highest mean. The text functions read the finished Survey and change nothing in it.
 * Survey::highest is an index into rooms, so reordering or removing rooms afterwards would make it
 * point at the wrong one.
 */
#include "figures/survey.h"

#include "figures/campaigntext.h"

#include <QCollator>
#include <QHash>
#include <algorithm>

namespace nivalis {

namespace {

// Rooms are told apart as a reader of the details would: "Cave" and " cave " are one.
QString roomKey(const SurveyCampaign& c) {
    // simplified() also reduces inner runs of blanks to one, so "Salle  2" and "salle 2" share a
    // key. A campaign that names no room gets a key from its number, such as "#14", which keeps
    // two unnamed campaigns from being merged as rounds of one room.
    const QString room = c.room.simplified().toCaseFolded();
    return room.isEmpty() ? QStringLiteral("#%1").arg(c.id) : room;
}

} // namespace

Survey computeSurvey(const QString& site, QList<SurveyCampaign> campaigns, double referenceLevel,
                     int skipHours) {
    Survey survey;
    survey.site = site.trimmed();
    survey.referenceLevel = referenceLevel;
    survey.skipHours = skipHours;
    // Oldest first, so that a room's later round replaces the one before it; a campaign with no
    // period counts as the oldest, then the archive's order.
    const auto firstTime = [](const SurveyCampaign& c) {
        return c.campaign.measurements.isEmpty() ? QDateTime()
                                                 : c.campaign.measurements.first().time;
    };
    std::stable_sort(campaigns.begin(), campaigns.end(),
                     [&firstTime](const SurveyCampaign& a, const SurveyCampaign& b) {
                         const QDateTime ta = firstTime(a), tb = firstTime(b);
                         // When just one of the two has a first time stamp, the one without it
                         // sorts first, so a measured round of the same room comes later and takes
                         // its place.
                         if (ta.isValid() != tb.isValid())
                             return !ta.isValid();
                         if (ta != tb)
                             return ta < tb;
                         return a.id < b.id;
                     });
    // Maps a room's key to its position in survey.rooms. The positions hold during the loop
    // because rooms are only appended or replaced in place; the sort by name makes them stale, so
    // the map must not be used after it.
    QHash<QString, qsizetype> indexOf;
    survey.rooms.reserve(campaigns.size());
    for (SurveyCampaign& c : campaigns) {
        SurveyRoom room;
        room.id = c.id;
        room.room = c.room.simplified().isEmpty() ? CampaignText::tr("Campagne n° %1").arg(c.id)
                                                  : c.room.simplified();
        room.instrument = c.campaign.header.Number.trimmed();
        // The same range goes to the statistics and to the occupancy figures, so both leave out
        // the same first hours.
        const std::optional<TimeRange> kept = protocolRange(c.campaign, skipHours);
        room.statistics = computeStatistics(c.campaign, kept, referenceLevel, c.calibration);
        room.verdict = referenceVerdict(room.statistics);
        if (c.occupancy)
            room.occupancy =
                computeOccupancy(c.campaign, *c.occupancy, kept, referenceLevel, c.calibration);
        // Moved only once the computations above have read the campaign; roomKey below needs just
        // the room and id, which stay intact.
        room.campaign = std::move(c.campaign);
        const QString key = roomKey(c);
        if (const auto found = indexOf.constFind(key); found != indexOf.cend()) {
            // The kept entry becomes the latest round and the one it replaces joins the earlier
            // list. With campaigns 3, 7 and 14 in one room, 14 ends with earlier = 3, 7 and round
            // = rounds = 3. The old entry's list, id and count must be read before it is
            // overwritten.
            SurveyRoom& before = survey.rooms[*found];
            room.earlier = before.earlier;
            room.earlier << before.id;
            room.round = room.rounds = before.rounds + 1;
            before = std::move(room);
        } else {
            indexOf.insert(key, survey.rooms.size());
            survey.rooms << std::move(room);
        }
    }
    // "Salle 2" before "Salle 10", as a reader counts them.
    QCollator collator;
    collator.setNumericMode(true);
    std::stable_sort(survey.rooms.begin(), survey.rooms.end(),
                     [&collator](const SurveyRoom& a, const SurveyRoom& b) {
                         if (const int order = collator.compare(a.room, b.room); order != 0)
                             return order < 0;
                         return a.statistics.start < b.statistics.start;
                     });
    // Runs after the sort, since it stores an index. The strict comparison keeps the first room on
    // a tie, and highest is only ever set to a room that has a mean, so dereferencing that mean is
    // valid.
    for (int i = 0; i < survey.rooms.size(); ++i) {
        const std::optional<double>& mean = survey.rooms.at(i).statistics.mean;
        if (mean &&
            (survey.highest < 0 || *mean > *survey.rooms.at(survey.highest).statistics.mean))
            survey.highest = i;
    }
    return survey;
}

QString surveyConclusion(const Survey& survey) {
    // Without a mean there is no room to quote, and the index -1 must not reach at() below.
    if (survey.highest < 0)
        return CampaignText::tr("Aucune pièce ne permet de calculer une concentration moyenne.");
    const SurveyRoom& highest = survey.rooms.at(survey.highest);
    int above = 0;
    for (const SurveyRoom& room : survey.rooms)
        above += room.verdict == ReferenceVerdict::Above ? 1 : 0;
    // Both values go in through a single arg call, so a "%2" inside a room's name is left as it
    // is. The total further on counts every room, those without a mean included.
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
        .arg(formatConcentration(double(highest->concentration)), formatTimeStamp(highest->time));
}

QString surveyRoundText(const SurveyRoom& room) {
    const QString campaign = CampaignText::tr("n° %1").arg(room.id);
    if (room.rounds < 2)
        return campaign;
    return CampaignText::tr("%1, série %2 sur %3").arg(campaign).arg(room.round).arg(room.rounds);
}

QString surveyRoundsNote(const Survey& survey) {
    QStringList rooms;
    for (const SurveyRoom& room : survey.rooms) {
        if (room.rounds < 2)
            continue;
        // A room with two rounds or more has at least one earlier campaign, so this list is not
        // empty when it is joined.
        QStringList earlier;
        for (const qint64 id : room.earlier)
            earlier << CampaignText::tr("n° %1").arg(id);
        rooms << CampaignText::tr("« %1 » : série %2 sur %3, campagne n° %4 (séries précédentes "
                                  "écartées : %5)")
                     .arg(room.room)
                     .arg(room.round)
                     .arg(room.rounds)
                     .arg(room.id)
                     .arg(earlier.join(QStringLiteral(", ")));
    }
    if (rooms.isEmpty())
        return {};
    return CampaignText::tr("Une pièce mesurée plusieurs fois compte une fois, avec les chiffres "
                            "de sa dernière série. ") +
           rooms.join(QStringLiteral(" ; ")) + u'.';
}

} // namespace nivalis
