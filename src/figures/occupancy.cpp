/*
 * Turns a typed weekly timetable into ranges of minutes per weekday, then uses it to sort a
 * campaign's periods into occupied and unoccupied ones. parseOccupancySchedule builds the
 * schedule, computeOccupancy splits the periods and hands each side to computeStatistics, and
 * occupancyRows lays the two results out for display. The hour and weekday profiles are filled in
 * the same pass. Days are indexed from Monday 0 everywhere, and a period is placed by the second
 * before its stamp. That rule is applied in both OccupancySchedule::occupied and computeOccupancy,
 * so the two must change together.
 */
#include "figures/occupancy.h"

#include "figures/campaigntext.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace nivalis {

namespace {

constexpr int MinutesPerDay = 24 * 60;

// The number returned is the index into OccupancySchedule::days. Case is ignored and one final dot
// is dropped, so "Lun." is looked up as "lun" and gives 0. A name outside the table gives nothing,
// which the parser reports as an unknown day.
std::optional<int> dayOf(QString name) {
    static const QHash<QString, int> days{
        {"mon", 0},      {"monday", 0}, {"lun", 0},    {"lundi", 0}, {"tue", 1},       {"tues", 1},
        {"tuesday", 1},  {"mar", 1},    {"mardi", 1},  {"wed", 2},   {"wednesday", 2}, {"mer", 2},
        {"mercredi", 2}, {"thu", 3},    {"thur", 3},   {"thurs", 3}, {"thursday", 3},  {"jeu", 3},
        {"jeudi", 3},    {"fri", 4},    {"friday", 4}, {"ven", 4},   {"vendredi", 4},  {"sat", 5},
        {"saturday", 5}, {"sam", 5},    {"samedi", 5}, {"sun", 6},   {"sunday", 6},    {"dim", 6},
        {"dimanche", 6},
    };
    name = name.toLower();
    if (name.endsWith(u'.'))
        name.chop(1);
    const auto found = days.constFind(name);
    if (found == days.constEnd())
        return std::nullopt;
    return *found;
}

// Minutes from midnight of "8", "8:00", "08:00", "8h", "8h30"; 24:00 is the day's end.
std::optional<int> minuteOf(const QString& text) {
    // The minutes may be left out, with or without the separator, but when written they need two
    // digits: "8", "8h" and "8h30" match, while "8h5" and "830" do not.
    static const QRegularExpression time(QStringLiteral("^(\\d{1,2})(?:[:hH](\\d{2})?)?$"));
    const QRegularExpressionMatch match = time.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int hour = match.captured(1).toInt();
    const int minute = match.captured(2).isEmpty() ? 0 : match.captured(2).toInt();
    // Hour 24 is let through with zero minutes alone, giving 1440, the exclusive end of a range
    // that runs to midnight. "8h30" gives 510, and "24:30" is refused.
    if (minute > 59 || hour > 24 || (hour == 24 && minute != 0))
        return std::nullopt;
    return hour * 60 + minute;
}

QString quoted(const QString& text) {
    return CampaignText::tr("« %1 »").arg(text);
}

// The hours are not wrapped at 24, so a range's end of 1440 is written "24:00" and not "00:00".
QString clockText(int minutes) {
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// The caller keeps squares beside the bin, and both must start at zero and stay paired from one
// call to the next. The spread is not usable until finishBins has run.
void addToBin(ProfileBin& bin, double& squares, double value) {
    // Welford's running mean and sum of squared deviations.
    ++bin.n;
    // The deviation is taken once before the mean moves and once after, so these steps can't be
    // reordered. For 100 then 200, the second call has delta 100, moves the mean to 150 and adds
    // 100 × 50 = 5000 to squares.
    const double delta = value - bin.mean;
    bin.mean += delta / bin.n;
    squares += delta * (value - bin.mean);
}

// Divides by n - 1, the sample standard deviation: two values with squares of 5000 give a spread
// of about 70.7. A bin with one value or none gets 0, which avoids dividing by zero, and the floor
// at 0 keeps a rounding remainder from reaching the square root as a negative.
template <std::size_t N>
void finishBins(std::array<ProfileBin, N>& bins, const std::array<double, N>& squares) {
    for (std::size_t i = 0; i < N; ++i)
        bins[i].spread =
            bins[i].n > 1 ? std::sqrt(std::max(0.0, squares[i] / (bins[i].n - 1))) : 0.0;
}

// The instant just before the stamp: the last of the period it closes.
QDateTime lastInstant(const QDateTime& stamp) {
    // One second is enough because ranges are compared in whole seconds. It can change the date as
    // well as the hour: Monday 00:00:00 becomes Sunday 23:59:59.
    return stamp.addSecs(-1);
}

} // namespace

bool OccupancySchedule::isEmpty() const {
    return std::all_of(days.begin(), days.end(),
                       [](const QList<OccupiedRange>& ranges) { return ranges.isEmpty(); });
}

bool OccupancySchedule::occupied(const QDateTime& stamp) const {
    const QDateTime last = lastInstant(stamp);
    // Qt numbers the days from Monday 1 to Sunday 7, hence the - 1. The stamp must be valid, since
    // an invalid date has day 0 and no place in the array.
    const QList<OccupiedRange>& ranges = days[std::size_t(last.date().dayOfWeek() - 1)];
    const int second = last.time().msecsSinceStartOfDay() / 1000;
    return std::any_of(ranges.begin(), ranges.end(), [second](const OccupiedRange& range) {
        // For 08:00-18:00 the bounds are 28800 and 64800 seconds. A stamp of 08:00 is tested as
        // 28799 and falls outside, and one of 18:00 as 64799 and falls inside.
        return range.from * 60 <= second && second < range.to * 60;
    });
}

// Sunday is the default case, so a number outside 0 to 6 also reads as Sunday; callers keep to the
// index range.
QString weekdayName(int day) {
    switch (day) {
    case 0:
        return CampaignText::tr("lun.");
    case 1:
        return CampaignText::tr("mar.");
    case 2:
        return CampaignText::tr("mer.");
    case 3:
        return CampaignText::tr("jeu.");
    case 4:
        return CampaignText::tr("ven.");
    case 5:
        return CampaignText::tr("sam.");
    default:
        return CampaignText::tr("dim.");
    }
}

QString OccupancySchedule::text() const {
    QStringList groups;
    int day = 0;
    while (day < 7) {
        if (days[std::size_t(day)].isEmpty()) {
            ++day;
            continue;
        }
        // Neighbouring days with equal ranges are written as one group, and days without ranges
        // are left out. The run stops at Sunday, so equal hours on Friday to Monday come out as
        // two groups, "lun." and "ven.–dim.".
        int last = day;
        while (last + 1 < 7 && days[std::size_t(last + 1)] == days[std::size_t(day)])
            ++last;
        QString dayText = weekdayName(day);
        if (last > day)
            dayText += QStringLiteral("–") + weekdayName(last);
        QStringList ranges;
        for (const OccupiedRange& range : days[std::size_t(day)])
            ranges << clockText(range.from) + QStringLiteral("–") + clockText(range.to);
        groups << dayText + u' ' + ranges.join(u' ');
        day = last + 1;
    }
    return groups.join(CampaignText::tr(" ; "));
}

ScheduleParse parseOccupancySchedule(const QString& text) {
    QString normal = text;
    // En and em dashes become plain hyphens first, so that the steps below have a single sign to
    // look for.
    normal.replace(QChar(0x2013), u'-').replace(QChar(0x2014), u'-');
    static const QRegularExpression dash(QStringLiteral("\\s*-\\s*"));
    // Blanks around a hyphen must go before the group is split on blanks, or "08:00 - 12:00" would
    // fall into three tokens.
    normal.replace(dash, QStringLiteral("-"));
    static const QRegularExpression separators(QStringLiteral("[\\s,]+"));
    OccupancySchedule schedule;
    bool anyGroup = false;
    // Groups with no token are skipped, so a trailing ";" does no harm. The first mistake ends the
    // parse with an error and no schedule.
    for (const QString& group : normal.split(u';')) {
        const QStringList tokens = group.split(separators, Qt::SkipEmptyParts);
        if (tokens.isEmpty())
            continue;
        anyGroup = true;
        std::array<bool, 7> chosen{};
        bool anyDay = false;
        QList<OccupiedRange> ranges;
        for (const QString& token : tokens) {
            // No day name holds a digit, so a single digit is enough to treat the token as a time.
            const bool isTime =
                std::any_of(token.begin(), token.end(), [](QChar c) { return c.isDigit(); });
            const QStringList ends = token.split(u'-');
            // Refuses more than two ends, as in "8-12-14", and a missing one, as in "Mon-".
            if (ends.size() > 2 || ends.contains(QString()))
                return {std::nullopt,
                        isTime ? CampaignText::tr("Plage horaire impossible : %1 "
                                                  "(hh:mm-hh:mm).")
                                     .arg(quoted(token))
                               : CampaignText::tr("Jours impossibles : %1.").arg(quoted(token))};
            if (!isTime) {
                if (!ranges.isEmpty())
                    return {std::nullopt,
                            CampaignText::tr("Jour après les plages horaires : %1 (séparez les "
                                             "groupes de jours par « ; »).")
                                .arg(quoted(token))};
                // For a lone day, ends has one element, so first and last are the same day.
                const auto first = dayOf(ends.first());
                const auto last = dayOf(ends.last());
                if (!first || !last)
                    return {std::nullopt, CampaignText::tr("Jour inconnu : %1.")
                                              .arg(quoted(first ? ends.last() : ends.first()))};
                // The end is tested after marking, so a lone day is marked once and the loop
                // stops. "Fri-Mon" marks 4, 5, 6 and 0. Stepping modulo 7 passes through every
                // day, so the last one is always reached.
                for (int day = *first;; day = (day + 1) % 7) {
                    chosen[std::size_t(day)] = true;
                    if (day == *last)
                        break;
                }
                anyDay = true;
                continue;
            }
            if (!anyDay)
                return {std::nullopt,
                        CampaignText::tr("Plage horaire sans jour : %1.").arg(quoted(token))};
            if (ends.size() != 2)
                return {std::nullopt,
                        CampaignText::tr("Plage horaire impossible : %1 (hh:mm-hh:mm).")
                            .arg(quoted(token))};
            const auto from = minuteOf(ends.first());
            const auto to = minuteOf(ends.last());
            if (!from || !to)
                return {std::nullopt, CampaignText::tr("Heure impossible : %1 (de 00:00 à 24:00).")
                                          .arg(quoted(from ? ends.last() : ends.first()))};
            // A night such as 22:00-06:00 gives 1320 and 360 and is refused. It is written "Fri
            // 22:00-24:00; Sat 00:00-06:00" instead.
            if (*to <= *from)
                return {std::nullopt,
                        CampaignText::tr("Plage horaire impossible : %1 (la fin suit le début, "
                                         "le même jour ; une nuit s'écrit en deux plages).")
                            .arg(quoted(token))};
            ranges << OccupiedRange{*from, *to};
        }
        if (ranges.isEmpty())
            return {
                std::nullopt,
                CampaignText::tr("Jours sans plage horaire : %1.").arg(quoted(group.trimmed()))};
        for (int day = 0; day < 7; ++day) {
            if (!chosen[std::size_t(day)])
                continue;
            QList<OccupiedRange>& dayRanges = schedule.days[std::size_t(day)];
            // Ranges add to what earlier groups gave the same day. "Mon-Fri 08:00-12:00; Mon
            // 11:00-14:00" leaves Monday with 480-720 and 660-840, merged below into 480-840.
            dayRanges += ranges;
            // The merge compares each range with the last merged one alone, which is right only
            // when the starts are in order.
            std::sort(
                dayRanges.begin(), dayRanges.end(),
                [](const OccupiedRange& a, const OccupiedRange& b) { return a.from < b.from; });
            // Overlapping or touching ranges are one: the text shown says what counts.
            QList<OccupiedRange> merged;
            for (const OccupiedRange& range : dayRanges) {
                // The larger end is kept because a range may lie wholly inside the one before:
                // 09:00-10:00 after 08:00-18:00 must not shorten it.
                if (!merged.isEmpty() && range.from <= merged.last().to)
                    merged.last().to = std::max(merged.last().to, range.to);
                else
                    merged << range;
            }
            dayRanges = merged;
        }
    }
    // Reached with no group for a text that is empty or holds nothing but blanks, commas and
    // semicolons.
    if (!anyGroup)
        return {std::nullopt, CampaignText::tr("L'horaire d'occupation est vide.")};
    return {schedule, {}};
}

QList<StatisticsRow> occupancyRows(const OccupancyStatistics& o, ConcentrationUnit unit) {
    // The decision threshold and the detection limit are tested separately, so one can show its
    // figure while the other shows a dash.
    auto limits = [unit](const CampaignStatistics& s) {
        const QString none = QStringLiteral("—");
        const QString threshold =
            s.decisionThreshold ? withUnit(formatMeasured(*s.decisionThreshold, unit), unit) : none;
        const QString detection =
            s.detectionLimit ? withUnit(formatMeasured(*s.detectionLimit, unit), unit) : none;
        return CampaignText::tr("%1 / %2").arg(threshold, detection);
    };
    return {
        {CampaignText::tr("Heures d'occupation"), o.schedule.text()},
        {CampaignText::tr("Moyenne pendant l'occupation (k = 2)"), formatResult(o.occupied, unit)},
        {CampaignText::tr("C* / C# pendant l'occupation"), limits(o.occupied)},
        {CampaignText::tr("Périodes pendant l'occupation"), QString::number(o.occupied.n)},
        {CampaignText::tr("Moyenne hors occupation (k = 2)"), formatResult(o.unoccupied, unit)},
        {CampaignText::tr("C* / C# hors occupation"), limits(o.unoccupied)},
        {CampaignText::tr("Périodes hors occupation"), QString::number(o.unoccupied.n)},
    };
}

OccupancyStatistics computeOccupancy(const Campaign& campaign, const OccupancySchedule& schedule,
                                     const std::optional<TimeRange>& range, double referenceLevel,
                                     const CalibrationUncertainty& calibration) {
    OccupancyStatistics result;
    result.schedule = schedule;
    // computeStatistics works on a whole campaign, so each side becomes one, with the header and
    // parameters of the original and its own share of the periods.
    Campaign occupied;
    Campaign unoccupied;
    occupied.header = unoccupied.header = campaign.header;
    occupied.parameters = unoccupied.parameters = campaign.parameters;
    occupied.measurements.reserve(campaign.measurements.size());
    unoccupied.measurements.reserve(campaign.measurements.size());
    std::array<double, 24> hourSquares{};
    std::array<double, 7> daySquares{};
    for (const Measurement& m : campaign.measurements) {
        // The range is tested with the stamp itself; the second taken off below serves only to
        // choose the day and hour.
        if (range && !range->contains(m.time))
            continue;
        const QDateTime last = lastInstant(m.time);
        const int day = last.date().dayOfWeek() - 1;
        const int second = last.time().msecsSinceStartOfDay() / 1000;
        const QList<OccupiedRange>& ranges = schedule.days[std::size_t(day)];
        // The same test as OccupancySchedule::occupied, written out here because day and second
        // are needed again for the profiles. With an empty schedule every period goes to the
        // unoccupied side.
        const bool inside =
            std::any_of(ranges.begin(), ranges.end(), [second](const OccupiedRange& r) {
                return r.from * 60 <= second && second < r.to * 60;
            });
        (inside ? occupied : unoccupied).measurements.append(m);
        // By now the period is already on its side, so one without a concentration still reaches
        // computeStatistics but is left out of the profiles.
        if (!m.concentration)
            continue;
        const double value = double(*m.concentration);
        // At most 86399 / 3600 = 23, so it fits the 24 bins. A period stamped 10:00 is counted
        // under hour 9.
        const int hour = second / 3600;
        addToBin(result.byHour[std::size_t(hour)], hourSquares[std::size_t(hour)], value);
        addToBin(result.byWeekday[std::size_t(day)], daySquares[std::size_t(day)], value);
    }
    finishBins(result.byHour, hourSquares);
    finishBins(result.byWeekday, daySquares);
    // No range is passed, as the periods outside it were already dropped in the loop.
    result.occupied = computeStatistics(occupied, std::nullopt, referenceLevel, calibration);
    result.unoccupied = computeStatistics(unoccupied, std::nullopt, referenceLevel, calibration);
    return result;
}

} // namespace nivalis
