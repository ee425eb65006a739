/*
 * Judges a measurement campaign against a set of rules and words the result for people and for
 * programs. assessValidity leaves out the first hours that the rules, the custody times or the
 * user exclude, looks through the sorted remainder for gaps, shocks, battery faults and unusual
 * counts, and draws the outcome from them. What it finds goes into one Validity together with the
 * rules, so that validityRows and validityLists can name the limits applied without being handed
 * them again. The key functions give fixed words, the text functions translated ones.
 */
#include "figures/validity.h"

#include "figures/campaigntext.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace nivalis {

namespace {

// The neighbours on each side whose mean count a period is compared with.
constexpr int SwingNeighbours = 3;

// The order by time is needed by both users of the list: assessValidity subtracts the times of
// adjacent periods and unusualSwings takes neighbours by position. Without a range the whole
// campaign is kept. Periods with the same time stamp stay in the campaign's order.
QList<Measurement> sortedPeriods(const Campaign& campaign, const std::optional<TimeRange>& range) {
    QList<Measurement> periods;
    for (const Measurement& m : campaign.measurements)
        if (!range || range->contains(m.time))
            periods << m;
    std::stable_sort(periods.begin(), periods.end(),
                     [](const Measurement& a, const Measurement& b) { return a.time < b.time; });
    return periods;
}

// A count is compared with the mean of its neighbours' counts, m of them: the difference of
// a Poisson count and that mean has the variance lambda (1 + 1/m). A rate under one count a
// period is taken as one, so that a single count among empty periods is no swing.
QList<UnusualPeriod> unusualSwings(const QList<Measurement>& periods, double coverage) {
    QList<UnusualPeriod> unusual;
    for (qsizetype i = 0; i < periods.size(); ++i) {
        double sum = 0;
        int m = 0;
        // The window shrinks at the ends: the first period has at most three neighbours, all after
        // it, while one well inside the list has six. Neighbours are counted by position, so a gap
        // in time does not narrow the window.
        for (qsizetype j = std::max<qsizetype>(0, i - SwingNeighbours);
             j <= std::min(periods.size() - 1, i + SwingNeighbours); ++j) {
            if (j == i)
                continue;
            sum += double(periods.at(j).impulses);
            ++m;
        }
        // One neighbour makes no usable mean: a list of two periods is not examined, a list of
        // three is, with m = 2.
        if (m < 2)
            continue;
        const double expected = sum / m;
        // With six neighbours averaging 4, sigma is sqrt(4 * 7/6), about 2.16: at a coverage of 2
        // the limit is 4.32, so a count of 9 is reported and 8 is not. Among six empty neighbours
        // sigma is 1.08, so 2 passes and 3 is reported. The mean stored with the period is the one
        // before it is raised to 1.
        const double sigma = std::sqrt(std::max(expected, 1.0) * (1 + 1.0 / m));
        if (std::abs(double(periods.at(i).impulses) - expected) > coverage * sigma)
            unusual << UnusualPeriod{periods.at(i).time, periods.at(i).impulses, expected};
    }
    return unusual;
}

QString hoursText(double hours) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(hours, 'g', 6);
}

} // namespace

// The steps depend on each other: the exclusions fix v.retained, that range picks the periods, and
// the lists drawn from those periods decide the outcome. Without a span or a positive measuring
// period nothing is excluded and the whole campaign is examined, but the longest run stays 0,
// which is TooShort under any minimum above 0.
Validity assessValidity(const Campaign& campaign, const ValidityRules& rules, int skipHours,
                        const CustodyTimes& custody, bool rangeChosen) {
    Validity v;
    v.rules = rules;
    const auto span = campaignSpan(campaign);
    const auto period = campaign.periodMinutes();
    if (span && period && *period > 0) {
        const QDateTime start = span->from;
        // The spans share the campaign's start as their beginning. One that would end at or before
        // it is dropped, so a rule of 0 hours leaves no entry.
        auto exclude = [&](const QDateTime& to, ExclusionReason reason) {
            if (to.isValid() && to > start)
                v.excluded << ExcludedSpan{start, to, reason};
        };
        exclude(start.addSecs(qint64(rules.equilibriumHours) * 3600), ExclusionReason::Equilibrium);
        // The periods before the conditions were set up measure other conditions: they go with
        // the first hours of the new ones.
        if (custody.closedSince.isValid() && custody.closedSince > start)
            exclude(custody.closedSince.addSecs(qint64(rules.closedBuildingHours) * 3600),
                    ExclusionReason::ClosedBuilding);
        // Unlike the closing of the building, a fan started before the campaign still counts:
        // started 10 hours earlier under a 24-hour rule, it takes the first 14 hours.
        if (custody.fanStarted.isValid())
            exclude(custody.fanStarted.addSecs(qint64(rules.fanHours) * 3600),
                    ExclusionReason::MitigationFan);
        exclude(start.addSecs(qint64(skipHours) * 3600), ExclusionReason::SkipHours);
        if (!v.excluded.isEmpty()) {
            // The spans overlap, so the latest end counts and not their sum: 4 h of equilibrium
            // and a building closed at hour 10 under a 12-hour rule leave out 22 h. With hourly
            // periods and a cutoff at 12:00, the first period kept is stamped 13:00.
            QDateTime cutoff = start;
            for (const ExcludedSpan& e : v.excluded)
                cutoff = std::max(cutoff, e.to);
            // A period belongs by its time stamp, which marks its end.
            v.retained = TimeRange{cutoff.addSecs(qint64(*period) * 60), span->to};
        }
    }
    const QList<Measurement> periods = sortedPeriods(campaign, v.retained);
    v.retainedPeriods = int(periods.size());
    if (period && *period > 0) {
        const qint64 step = qint64(*period) * 60;
        // A run counts periods, not the intervals between them, so a lone period is already a run
        // of one.
        int run = periods.isEmpty() ? 0 : 1;
        int longest = run;
        for (qsizetype i = 1; i < periods.size(); ++i) {
            const qint64 seconds = periods.at(i - 1).time.secsTo(periods.at(i).time);
            // The spacing must match to the second. Any other, a shorter one or a repeated time
            // stamp included, ends the run and is listed as a gap.
            if (seconds == step) {
                longest = std::max(longest, ++run);
                continue;
            }
            run = 1;
            // The spacing is rounded to whole periods, less the one that ends it. With hourly
            // periods, 3 h gives 2 missing and 90 min gives 1; 20 min would give -1 and is held at
            // 0.
            v.gaps << Gap{periods.at(i - 1).time, periods.at(i).time,
                          std::max<qint64>(0, (seconds + step / 2) / step - 1)};
        }
        // Computed as a double to keep part hours: three periods of 30 minutes make 1.5 h.
        v.longestContiguousHours = double(longest) * *period / 60;
    }
    for (const Measurement& m : periods) {
        if (m.shock)
            v.shockPeriods << m.time;
        if (m.batteryFault)
            v.batteryFaultPeriods << m.time;
    }
    // Neighbours come from the retained periods alone, so the hours left out do not weigh on the
    // expected counts.
    v.unusualPeriods = unusualSwings(periods, rules.swingCoverage);
    // The test for no periods stands apart because a minimum of 0 hours would otherwise let an
    // empty measurement pass.
    if (periods.isEmpty() || v.longestContiguousHours < rules.minimumContiguousHours)
        v.invalidBecause << InvalidReason::TooShort;
    // The maximum itself is accepted: with a limit of 2, two shocks lead to a remark and three to
    // a refusal.
    if (v.shockPeriods.size() > rules.maxShockPeriods)
        v.invalidBecause << InvalidReason::TooManyShocks;
    if (rangeChosen)
        v.invalidBecause << InvalidReason::RangeChosen;
    // A reason for refusal outranks the remarks, but the lists stay filled, so the rows and
    // sentences still show what was found.
    if (!v.invalidBecause.isEmpty())
        v.outcome = ValidityOutcome::NotValid;
    else if (!v.shockPeriods.isEmpty() || !v.batteryFaultPeriods.isEmpty() || !v.gaps.isEmpty() ||
             !v.unusualPeriods.isEmpty())
        v.outcome = ValidityOutcome::WithRemarks;
    else
        v.outcome = ValidityOutcome::Valid;
    return v;
}

// In these switches the last enumerator leaves by break and shares the final return, which also
// serves a value outside the enumeration. With no default, a compiler that warns of unhandled
// enumerators can point out a new one.
QString outcomeKey(ValidityOutcome outcome) {
    switch (outcome) {
    case ValidityOutcome::Valid:
        return QStringLiteral("valid");
    case ValidityOutcome::WithRemarks:
        return QStringLiteral("valid_with_remarks");
    case ValidityOutcome::NotValid:
        break;
    }
    return QStringLiteral("not_valid");
}

QString exclusionKey(ExclusionReason reason) {
    switch (reason) {
    case ExclusionReason::Equilibrium:
        return QStringLiteral("equilibrium");
    case ExclusionReason::ClosedBuilding:
        return QStringLiteral("closed_building");
    case ExclusionReason::MitigationFan:
        return QStringLiteral("mitigation_fan");
    case ExclusionReason::SkipHours:
        break;
    }
    return QStringLiteral("skip_hours");
}

QString invalidKey(InvalidReason reason) {
    switch (reason) {
    case InvalidReason::TooShort:
        return QStringLiteral("too_short");
    case InvalidReason::TooManyShocks:
        return QStringLiteral("too_many_shocks");
    case InvalidReason::RangeChosen:
        break;
    }
    return QStringLiteral("range_chosen");
}

QString outcomeText(ValidityOutcome outcome) {
    switch (outcome) {
    case ValidityOutcome::Valid:
        return CampaignText::tr("valide");
    case ValidityOutcome::WithRemarks:
        return CampaignText::tr("valide, avec remarques");
    case ValidityOutcome::NotValid:
        break;
    }
    return CampaignText::tr("non valide : mesurer à nouveau");
}

// Pass the rules the campaign was judged by, or the hours shown will not match the span. skipHours
// is a separate argument of assessValidity, so its text gives no number; validityRows prints the
// span's times beside it.
QString exclusionText(ExclusionReason reason, const ValidityRules& rules) {
    switch (reason) {
    case ExclusionReason::Equilibrium:
        return CampaignText::tr("mise en équilibre de la sonde (%1 premières heures)")
            .arg(rules.equilibriumHours);
    case ExclusionReason::ClosedBuilding:
        return CampaignText::tr("bâtiment fermé après le début : jusqu'à %1 h après la "
                                "fermeture")
            .arg(rules.closedBuildingHours);
    case ExclusionReason::MitigationFan:
        return CampaignText::tr("ventilateur de remédiation mis en marche : jusqu'à %1 h après")
            .arg(rules.fanHours);
    case ExclusionReason::SkipHours:
        break;
    }
    return CampaignText::tr("premières heures écartées à la demande");
}

QString invalidText(InvalidReason reason, const ValidityRules& rules) {
    switch (reason) {
    case InvalidReason::TooShort:
        return CampaignText::tr("moins de %1 h de mesure continue après les exclusions")
            .arg(hoursText(rules.minimumContiguousHours));
    case InvalidReason::TooManyShocks:
        return CampaignText::tr("plus de %1 périodes avec choc").arg(rules.maxShockPeriods);
    case InvalidReason::RangeChosen:
        break;
    }
    return CampaignText::tr("une plage choisie à l'intérieur de la campagne");
}

QString validityHeading() {
    return CampaignText::tr("Validité de la mesure");
}

QList<StatisticsRow> validityRows(const Validity& v) {
    QStringList because;
    for (InvalidReason reason : v.invalidBecause)
        because << invalidText(reason, v.rules);
    const QString outcome =
        because.isEmpty() ? outcomeText(v.outcome)
                          : CampaignText::tr("%1 (%2)").arg(outcomeText(v.outcome),
                                                            because.join(QStringLiteral(", ")));
    QString excluded = CampaignText::tr("aucune");
    if (!v.excluded.isEmpty()) {
        QStringList spans;
        // One line for each span, even where they overlap, so that every reason shows. The places
        // are filled in a single call, which keeps a percent sign inside an inserted text from
        // being taken for a place.
        for (const ExcludedSpan& e : v.excluded)
            spans << CampaignText::tr("%1 – %2 : %3")
                         .arg(formatTimeStamp(e.from), formatTimeStamp(e.to),
                              exclusionText(e.reason, v.rules));
        excluded = spans.join(u'\n');
    }
    QList<StatisticsRow> rows{
        {CampaignText::tr("Résultat du contrôle"), outcome},
        {CampaignText::tr("Règles appliquées"), v.rules.name},
        {CampaignText::tr("Exclusions"), excluded},
        {CampaignText::tr("Périodes retenues"), QString::number(v.retainedPeriods)},
        {CampaignText::tr("Plus longue mesure continue"),
         CampaignText::tr("%1 h (minimum %2 h)")
             .arg(hoursText(v.longestContiguousHours), hoursText(v.rules.minimumContiguousHours))},
    };
    // The marks counted on one line, when there are any: a campaign without them keeps its
    // section short.
    QStringList marks;
    // The count replaces %n and also picks the singular or plural in a loaded translation; arg
    // then fills the %1 that remains.
    if (!v.gaps.isEmpty())
        marks << CampaignText::tr("%n interruption(s)", nullptr, int(v.gaps.size()));
    if (!v.shockPeriods.isEmpty())
        marks << CampaignText::tr("%n période(s) avec choc (au plus %1 acceptées)", nullptr,
                                  int(v.shockPeriods.size()))
                     .arg(v.rules.maxShockPeriods);
    if (!v.batteryFaultPeriods.isEmpty())
        marks << CampaignText::tr("%n période(s) en défaut de pile", nullptr,
                                  int(v.batteryFaultPeriods.size()));
    if (!v.unusualPeriods.isEmpty())
        marks << CampaignText::tr("%n variation(s) inhabituelle(s) (k = %1)", nullptr,
                                  int(v.unusualPeriods.size()))
                     .arg(hoursText(v.rules.swingCoverage));
    if (!marks.isEmpty())
        rows << StatisticsRow{CampaignText::tr("Remarques"), marks.join(QStringLiteral(" · "))};
    return rows;
}

// A sentence is added just for the lists that have entries, so a measurement without marks gives
// an empty result.
QStringList validityLists(const Validity& v) {
    QStringList lists;
    auto times = [](const QList<QDateTime>& list) {
        QStringList texts;
        for (const QDateTime& time : list)
            texts << formatTimeStamp(time);
        return texts.join(QStringLiteral(", "));
    };
    if (!v.gaps.isEmpty()) {
        QStringList texts;
        // The first arg call takes the two lowest places, %1 and %2, which leaves %3 for the
        // number.
        for (const Gap& gap : v.gaps)
            texts << CampaignText::tr("%1 → %2 (%3 périodes manquantes)")
                         .arg(formatTimeStamp(gap.before), formatTimeStamp(gap.after))
                         .arg(gap.missing);
        lists << CampaignText::tr("Interruptions : %1.").arg(texts.join(QStringLiteral(", ")));
    }
    if (!v.shockPeriods.isEmpty())
        lists << CampaignText::tr("Chocs : %1.").arg(times(v.shockPeriods));
    if (!v.batteryFaultPeriods.isEmpty())
        lists << CampaignText::tr("Défaut de pile : %1.").arg(times(v.batteryFaultPeriods));
    if (!v.unusualPeriods.isEmpty()) {
        QStringList texts;
        QLocale locale;
        for (const UnusualPeriod& u : v.unusualPeriods)
            texts << CampaignText::tr("%1 (%2 impulsions, %3 attendues)")
                         .arg(formatTimeStamp(u.time))
                         .arg(u.impulses)
                         .arg(locale.toString(u.expected, 'f', 1));
        lists << CampaignText::tr("Variations inhabituelles, comptées mais non retirées : %1.")
                     .arg(texts.join(QStringLiteral(", ")));
    }
    return lists;
}

} // namespace nivalis
