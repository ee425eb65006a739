/*
 * Reads measurement protocols written as "Key=value" text and checks a campaign against one of
 * them. protocolRuleSets gathers the built-in sets and those of a folder, each through
 * parseProtocolRules; checkProtocol then gives one ProtocolCheck for each rule it can apply, and
 * the small text functions put a check into words. The verdict in a check has three states: met,
 * not met, or empty when it can't be decided. The checks leave out the hours the protocol excludes
 * at the start.
 */
#include "figures/protocol.h"

#include "app/initext.h"
#include "figures/campaigntext.h"
#include "figures/units.h"
#include "figures/validity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace nivalis {

namespace {

// The rule sets the program knows, as a laboratory would write them.
const char* const KnownRuleSets[] = {
    "Name=AARST MAH-2019\n"
    "ExcludedHours=4\n"
    "MinimumContiguousHours=46\n"
    "ReportedPciLDecimals=1\n",
    "Name=France ERP 2019\n"
    "MinimumMonths=2\n"
    "SeasonFrom=09-15\n"
    "SeasonTo=04-30\n"
    "# The heating period: the laboratory sets its own dates here.\n"
    "ShareFrom=10-15\n"
    "ShareTo=04-15\n"
    "ShareMinimum=0.5\n"
    "UnoccupiedDaysMaximum=0.2\n"
    "Decisions=300,1000\n",
    "Name=Austria RnV\n"
    "MinimumMonths=6\n"
    "ShareFrom=10-15\n"
    "ShareTo=04-15\n"
    "ShareMinimum=0.5\n",
};

// A day of the year as MM-DD, in a leap year so that 29 February is one.
std::optional<QDate> dayOfYear(const QString& text) {
    // The year 2000 is also the one within() and the default spans use, so days can be compared
    // directly. A day that does not exist, such as "02-30", gives nothing.
    const QDate day = QDate::fromString(QStringLiteral("2000-") + text.trimmed(), "yyyy-MM-dd");
    return day.isValid() ? std::optional(day) : std::nullopt;
}

// Both ends of the span count. The date's own year is dropped, so a span holds in each year of a
// long campaign.
bool within(const QDate& date, const std::pair<QDate, QDate>& span) {
    const QDate day(2000, date.month(), date.day());
    // A span over the new year, 15 September to 30 April, holds the days after its start or
    // before its end.
    if (span.first <= span.second)
        return span.first <= day && day <= span.second;
    // For 15 September to 30 April, 10 January passes by the second test, while 1 June fails both.
    return day >= span.first || day <= span.second;
}

QString dayText(const QDate& day) {
    return day.toString(QStringLiteral("dd/MM"));
}

// Follows the user's locale for the decimal mark but leaves out the thousands separator, so 1500
// stays "1500".
QString number(double value, int decimals) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', decimals);
}

} // namespace

// Halves round away from zero, judged on the decimal figure and not its binary form. For 1.005 at
// two decimals the product is just under 100.5; written to twelve digits it is 100.5, which rounds
// to 101 and gives 1.01.
double roundedAsWritten(double x, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // Twelve significant digits hold every figure the program writes, and none of the binary
    // remainder that keeps 39.49999... under 39.5.
    const double written = QString::number(x * scale, 'g', 12).toDouble();
    return std::round(written) / scale;
}

// Stops at the first line it can't accept, so a set is read whole or not at all. problem is
// written only on failure.
std::optional<ProtocolRules> parseProtocolRules(const QString& text, QString& problem) {
    ProtocolRules rules;
    const QStringList lines = text.split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // Records the reason with the line's number counted from 1, as an editor shows it, and
        // returns the empty result for the caller to pass on.
        auto fail = [&](const QString& what) {
            problem = CampaignText::tr("Ligne %1 : %2").arg(i + 1).arg(what);
            return std::nullopt;
        };
        // Covers both a line without "=" and one that starts with it, leaving no key.
        if (equals <= 0)
            return fail(CampaignText::tr("« Clé=valeur » attendu"));
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // Worked out before the key is known. For a text value such as a name, x is simply empty
        // and the numeric keys' tests fail.
        const std::optional<double> x = decimalText(value);
        // The upper bound also keeps the conversions to int below within range.
        const bool whole = x && *x >= 0 && *x == std::floor(*x) && *x <= 100000;
        const bool share = x && *x >= 0 && *x <= 1;
        // Each branch tests the key and its value together, so a known key with an impossible
        // value falls to the last branch and is refused just like an unknown key.
        if (key == "Name" && !value.isEmpty())
            rules.name = value;
        else if (key == "ExcludedHours" && whole)
            rules.excludedHours = int(*x);
        else if (key == "MinimumContiguousHours" && x && *x > 0 && *x <= 100000)
            rules.minimumContiguousHours = *x;
        else if (key == "MinimumMonths" && whole && *x > 0)
            rules.minimumMonths = int(*x);
        else if ((key == "SeasonFrom" || key == "SeasonTo" || key == "ShareFrom" ||
                  key == "ShareTo") &&
                 dayOfYear(value)) {
            // From and To may come in either order, or alone. The first one seen opens the span to
            // the whole year and then sets its own end, so "SeasonFrom=09-15" by itself means 15
            // September to 31 December.
            auto& span = key.startsWith("Season") ? rules.season : rules.shareSpan;
            if (!span)
                span = std::pair{QDate(2000, 1, 1), QDate(2000, 12, 31)};
            (key.endsWith("From") ? span->first : span->second) = *dayOfYear(value);
        } else if (key == "ShareMinimum" && share)
            rules.shareMinimum = *x;
        else if (key == "UnoccupiedDaysMaximum" && share)
            rules.unoccupiedDaysMaximum = *x;
        else if (key == "ReportedPciLDecimals" && whole && *x <= 3)
            rules.reportedPciLDecimals = int(*x);
        else if (key == "Decisions") {
            // A second Decisions line replaces the levels of the first and does not add to them.
            rules.decisions.clear();
            // Semicolons and commas both separate levels, so "300;1000" and "300,1000" read the
            // same. A comma therefore can't serve as a decimal mark in this value.
            for (const QString& level : value.split(u';').join(u',').split(u',')) {
                const std::optional<double> bq = decimalText(level);
                if (!bq || *bq <= 0)
                    return fail(CampaignText::tr("niveau impossible « %1 »").arg(level.trimmed()));
                rules.decisions << *bq;
            }
        } else
            return fail(CampaignText::tr("« %1 » impossible").arg(line));
    }
    // The name is required because protocolRuleSets uses it to tell whether two sets are the same.
    if (rules.name.isEmpty()) {
        problem = CampaignText::tr("Le nom du protocole manque (Name=...)");
        return std::nullopt;
    }
    return rules;
}

QString protocolFolderOf(const QString& installationFile) {
    return QFileInfo(installationFile).dir().filePath(QStringLiteral("NivalisP2012-protocols"));
}

// The built-in sets come first and the folder's follow. One faulty file does not stop the rest
// from being read.
QList<ProtocolRules> protocolRuleSets(const QString& folder, QStringList* problems) {
    QList<ProtocolRules> sets;
    QString problem;
    // The result is used without a test, so each text in KnownRuleSets has to parse; check this
    // when editing one.
    for (const char* text : KnownRuleSets)
        sets << *parseProtocolRules(QString::fromUtf8(text), problem);
    // No folder, the program's own alone: an empty path would be the working directory's.
    if (folder.isEmpty())
        return sets;
    const QDir dir(folder);
    // Files are taken in name order, which settles which one wins when two carry the same protocol
    // name: the later.
    for (const QString& name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        std::optional<ProtocolRules> rules;
        // The size is tested first, so a file over 65536 bytes is not opened.
        if (file.size() <= 64 * 1024 && file.open(QIODevice::ReadOnly))
            rules = parseProtocolRules(QString::fromUtf8(file.readAll()), problem);
        else
            problem = file.errorString();
        if (!rules) {
            // problems may be null, in which case a faulty file is skipped without a word.
            if (problems)
                *problems << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()),
                                                          problem);
            continue;
        }
        const auto same = std::find_if(sets.begin(), sets.end(), [&](const ProtocolRules& r) {
            return r.name == rules->name;
        });
        // A set with a known name takes the earlier one's place in the list, so a file can
        // redefine a built-in protocol. The whole set is replaced: keys the file leaves out are
        // not inherited.
        if (same != sets.end())
            *same = *rules;
        else
            sets << *rules;
    }
    return sets;
}

// An empty verdict must be tested first, since the second test reads the value inside.
QString protocolHoldsText(const ProtocolCheck& c) {
    return !c.holds   ? CampaignText::tr("non vérifiable")
           : *c.holds ? CampaignText::tr("respectée")
                      : CampaignText::tr("non respectée");
}

QString protocolCheckState(const ProtocolCheck& c) {
    return CampaignText::tr("%1 (%2)").arg(protocolHoldsText(c), c.found);
}

// Nests the two texts above, giving for instance "au moins 2 mois : respectée (75,0 jours)".
QString protocolCheckLine(const ProtocolCheck& c) {
    return CampaignText::tr("%1 : %2").arg(c.asked, protocolCheckState(c));
}

QList<ProtocolCheck> checkProtocol(const Campaign& campaign, const ProtocolRules& rules,
                                   const CalibrationUncertainty& calibration,
                                   const std::optional<OccupancySchedule>& occupancy) {
    QList<ProtocolCheck> checks;
    // When there is no range, every period counts. The list built here and the statistics below
    // use the same range, so the checks speak of the same periods.
    const std::optional<TimeRange> kept = protocolRange(campaign, rules.excludedHours);
    QList<Measurement> periods;
    for (const Measurement& m : campaign.measurements)
        if (!kept || kept->contains(m.time))
            periods << m;
    const CampaignStatistics s =
        computeStatistics(campaign, kept, DefaultReferenceLevel, calibration);
    const auto period = campaign.periodMinutes();
    if (rules.minimumContiguousHours) {
        ValidityRules contiguity;
        // assessValidity is given the whole campaign and not the kept periods, so the excluded
        // hours are passed to it as a rule.
        contiguity.equilibriumHours = rules.excludedHours;
        const double hours = assessValidity(campaign, contiguity, 0).longestContiguousHours;
        checks << ProtocolCheck{QStringLiteral("minimum_contiguous_hours"),
                                hours >= *rules.minimumContiguousHours,
                                CampaignText::tr("au moins %1 h continues après les %2 premières "
                                                 "heures")
                                    .arg(number(*rules.minimumContiguousHours, 0))
                                    .arg(rules.excludedHours),
                                CampaignText::tr("%1 h").arg(number(hours, 0)), hours};
    }
    if (rules.minimumMonths) {
        // Counts calendar months, not a fixed number of days: a start on 15 January with two
        // months asked needs an end on 15 March or later. The day count below is only for display
        // and for the check's value.
        const bool holds = s.n > 0 && s.start.addMonths(*rules.minimumMonths) <= s.end;
        const double days = s.n > 0 ? s.start.secsTo(s.end) / 86400.0 : 0;
        checks << ProtocolCheck{QStringLiteral("minimum_months"), holds,
                                CampaignText::tr("au moins %1 mois").arg(*rules.minimumMonths),
                                CampaignText::tr("%1 jours").arg(number(days, 1)), days};
    }
    // The start of a period is its stamp less the period length, so without a known length this
    // check is not added.
    if (rules.season && period) {
        int outside = 0;
        for (const Measurement& m : periods) {
            const QDateTime begin = m.time.addSecs(-qint64(*period) * 60);
            // Both ends of the period must lie in the season. For one opening on 15 September, an
            // hourly period stamped 00:30 that day began on the 14th and counts as outside.
            if (!within(m.time.date(), *rules.season) || !within(begin.date(), *rules.season))
                ++outside;
        }
        // A campaign with no kept period does not meet the season, even though none lies outside.
        checks << ProtocolCheck{
            QStringLiteral("season"), !periods.isEmpty() && outside == 0,
            CampaignText::tr("entre le %1 et le %2")
                .arg(dayText(rules.season->first), dayText(rules.season->second)),
            CampaignText::tr("%n période(s) en dehors", nullptr, outside), double(outside)};
    }
    if (rules.shareSpan) {
        const qsizetype inside =
            std::count_if(periods.cbegin(), periods.cend(), [&](const Measurement& m) {
                return within(m.time.date(), *rules.shareSpan);
            });
        // The share is by number of periods, each placed by its stamp's date: 750 of 1000 give
        // 0.75. No periods give 0, which avoids dividing by zero.
        const double share = periods.isEmpty() ? 0 : double(inside) / periods.size();
        checks << ProtocolCheck{QStringLiteral("share_in_span"), share >= rules.shareMinimum,
                                CampaignText::tr("au moins %1 % entre le %2 et le %3")
                                    .arg(number(rules.shareMinimum * 100, 0),
                                         dayText(rules.shareSpan->first),
                                         dayText(rules.shareSpan->second)),
                                CampaignText::tr("%1 %").arg(number(share * 100, 1)), share};
    }
    if (rules.unoccupiedDaysMaximum) {
        // Starts as undecidable, and stays so when no occupancy schedule was given.
        ProtocolCheck check{QStringLiteral("unoccupied_days"), std::nullopt,
                            CampaignText::tr("au plus %1 % de jours sans occupation")
                                .arg(number(*rules.unoccupiedDaysMaximum * 100, 0)),
                            CampaignText::tr("sans horaire d'occupation"), 0};
        if (occupancy) {
            // A set, so each date counts once however many periods are stamped on it.
            QSet<QDate> days;
            for (const Measurement& m : periods)
                days.insert(m.time.date());
            int unoccupied = 0;
            for (const QDate& day : days) {
                bool any = false;
                // occupied() looks at the second before its stamp, so hours 1 to 24 test 00:59:59
                // to 23:59:59 of this same day. Starting from 0 would test the evening before.
                for (int hour = 1; hour <= 24 && !any; ++hour)
                    any = occupancy->occupied(QDateTime(day, QTime(0, 0)).addSecs(3600 * hour));
                unoccupied += any ? 0 : 1;
            }
            // With 10 unoccupied days out of 60 the share is about 0.167, which meets a maximum of
            // 0.2.
            const double share = days.isEmpty() ? 0 : double(unoccupied) / days.size();
            check.holds = !days.isEmpty() && share <= *rules.unoccupiedDaysMaximum;
            check.found = CampaignText::tr("%1 jour(s) sur %2 (%3 %)")
                              .arg(unoccupied)
                              .arg(days.size())
                              .arg(number(share * 100, 1));
            check.value = share;
        }
        checks << check;
    }
    for (double level : rules.decisions) {
        // The name carries the level without decimals, as in "decision_300", while value keeps it
        // in full.
        ProtocolCheck check{QStringLiteral("decision_%1").arg(level, 0, 'f', 0), std::nullopt,
                            CampaignText::tr("sous %1").arg(formatConcentration(level)),
                            CampaignText::tr("pas de moyenne"), level};
        if (s.mean && s.uncertainty) {
            const double low = *s.mean - *s.uncertainty;
            const double high = *s.mean + *s.uncertainty;
            // The level is decided only when the whole interval lies on one side. Against 300, 240
            // ± 40 ends at 280 and is met, 280 ± 40 spans 240 to 320 and stays undecided. The
            // comparisons are strict, so an interval that just touches the level is undecided too.
            if (high < level)
                check.holds = true, check.found = CampaignText::tr("sous le niveau, incertitude "
                                                                   "comprise");
            else if (low > level)
                check.holds = false, check.found = CampaignText::tr("au-dessus du niveau, "
                                                                    "incertitude comprise");
            else
                check.found = CampaignText::tr("indécis : le niveau est dans l'intervalle");
        }
        checks << check;
    }
    if (rules.reportedPciLDecimals) {
        ProtocolCheck check{
            QStringLiteral("reported_pci_l"), std::nullopt,
            CampaignText::tr("en pCi/L à %n décimale(s)", nullptr, *rules.reportedPciLDecimals),
            CampaignText::tr("pas de moyenne"), 0};
        if (s.mean) {
            // The value is rounded before it is printed, so the number and the text agree. With
            // one decimal, 150 Bq/m³ is about 4.054 pCi/L and is given as 4.1.
            check.value = roundedAsWritten(toUnit(*s.mean, ConcentrationUnit::PciPerL),
                                           *rules.reportedPciLDecimals);
            // This rule sets a way of reporting and no limit, so having a mean is enough to meet
            // it; without one the verdict stays empty.
            check.holds = true;
            check.found =
                CampaignText::tr("%1 pCi/L").arg(number(check.value, *rules.reportedPciLDecimals));
        }
        checks << check;
    }
    return checks;
}

} // namespace nivalis
