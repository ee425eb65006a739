#pragma once

#include "archive/detailsinput.h"
#include "archive/qualitycontrol.h"
#include "cli/archivecommand.h"
#include "cli/unitoption.h"
#include "figures/labels.h"
#include "figures/statistics.h"
#include "formats/civiltime.h"
#include "formats/fieldnames.h"
#include "operations/operations.h"

#include <QFileDevice>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

// A campaign of the archive in the tool's texts and JSON, as `archive list` and `archive show`
// give it.

namespace nivalis {

// In the run's unit, to the whole Bq/m3 or the tenth of a pCi/L; U with the calibration's
// uncertainty in force, as the campaign's stats give it.
inline QString meanText(const ArchivedCampaign& c) {
    if (!c.mean)
        return QStringLiteral("-");
    const ConcentrationUnit unit = displayUnit();
    return withUnit(QStringLiteral("%1 ± %2").arg(formatLevelNumber(*c.mean, unit),
                                                  c.uncertainty
                                                      ? formatLevelNumber(*c.uncertainty, unit)
                                                      : QStringLiteral("?")),
                    unit);
}

inline QString completeText(const ArchivedCampaign& c) {
    switch (c.outcome) {
    case DownloadOutcome::Complete:
        return CliText::tr("complète");
    case DownloadOutcome::Inconsistent:
        return CliText::tr("incohérente à partir de la ligne %1 (%2/%3)")
            .arg(c.doubtfulLine)
            .arg(c.received)
            .arg(c.announced);
    default:
        return CliText::tr("incomplète (%1/%2)").arg(c.received).arg(c.announced);
    }
}

inline QString outcomeName(DownloadOutcome outcome) {
    switch (outcome) {
    case DownloadOutcome::Complete:
        return QStringLiteral("complete");
    case DownloadOutcome::Inconsistent:
        return QStringLiteral("inconsistent");
    default:
        return QStringLiteral("incomplete");
    }
}

inline QString maintenanceText(const ArchivedCampaign& c) {
    return CliText::tr(
               "Attention : campagne commencée plus de douze mois après la maintenance du %1")
        .arg(c.maintenanceDate);
}

// A value in one cell of a tab-separated row: a tab or a line break typed in a detail must not
// make a column or a row of its own.
inline QString cell(QString text) {
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0x0B) || c == QChar(0x0C) ||
            c == QChar(0x85) || c == QChar(0x2028) || c == QChar(0x2029))
            c = u' ';
    }
    return text;
}

// What a cell shows: as cell() then printable() make it, the text itself when neither would
// change a character (nearly every one), with no copy.
inline QString shownCell(const QString& text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u != 0x2028 && u != 0x2029);
    });
    return plain ? text : printable(cell(text));
}

// The maintenance dates of a listing, each read once: an archive holds few of them.
class MaintenanceDates {
public:
    // As ArchivedCampaign::maintenanceOverdue() decides it.
    bool overdue(const ArchivedCampaign& c) {
        QDate start = c.firstPeriod.date();
        if (!start.isValid())
            start = QDate::fromString(c.campaignStart.mid(6), QStringLiteral("dd/MM/yyyy"));
        return maintenanceOverdue(read(c.maintenanceDate).first, start);
    }

    // As jsonDateText() gives it.
    const QJsonValue& json(const QString& text) { return read(text).second; }

private:
    const std::pair<QDate, QJsonValue>& read(const QString& text) {
        auto it = dates_.constFind(text);
        if (it == dates_.cend())
            it = dates_.insert(
                text, {QDate::fromString(text, QStringLiteral("dd/MM/yyyy")), jsonDateText(text)});
        return *it;
    }

    QHash<QString, std::pair<QDate, QJsonValue>> dates_;
};

// Two digits of n at text[at].
inline void twoDigits(char16_t* text, int at, int n) {
    text[at] = char16_t(u'0' + n / 10);
    text[at + 1] = char16_t(u'0' + n % 10);
}

// A valid time's calendar fields. A time in UTC, as the archive gives them, is read from its
// count of milliseconds without Qt's calendar: a listing reads some hundred thousand.
struct ClockFields {
    int year, month, day, hour, minute, second;
};
inline ClockFields clockFields(const QDateTime& value) {
    if (value.timeSpec() == Qt::UTC) {
        const qint64 ms = value.toMSecsSinceEpoch();
        const qint64 days = (ms >= 0 ? ms : ms - 86399999) / 86400000;
        const int seconds = int((ms - days * 86400000) / 1000);
        const CivilDate date = civilFromDays(days);
        return {date.year, date.month, date.day, seconds / 3600, seconds / 60 % 60, seconds % 60};
    }
    const QDate date = value.date();
    const QTime clock = value.time();
    return {date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second()};
}

// As jsonTime() gives it, written digit by digit where Qt would write no more than the date
// and the time; else nothing.
inline std::optional<QString> isoText(const QDateTime& value) {
    if (!value.isValid() || (value.timeSpec() != Qt::UTC && value.timeSpec() != Qt::LocalTime))
        return std::nullopt;
    const ClockFields t = clockFields(value);
    if (t.year < 1000 || t.year > 9999)
        return std::nullopt;
    char16_t text[19];
    twoDigits(text, 0, t.year / 100);
    twoDigits(text, 2, t.year % 100);
    text[4] = u'-';
    twoDigits(text, 5, t.month);
    text[7] = u'-';
    twoDigits(text, 8, t.day);
    text[10] = u'T';
    twoDigits(text, 11, t.hour);
    text[13] = u':';
    twoDigits(text, 14, t.minute);
    text[16] = u':';
    twoDigits(text, 17, t.second);
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

inline QJsonObject jsonOf(const ArchivedCampaign& c) {
    QJsonObject object{
        {"id", c.id},
        {"instrument", jsonNumberText(c.instrumentNumber)},
        {"type_index", c.instrumentType},
        {"type", instrumentTypeName(c.instrumentType)},
        {"start", jsonDateTimeText(c.campaignStart)},
        {"first_period", jsonTime(c.firstPeriod)},
        {"last_period", jsonTime(c.lastPeriod)},
        {"periods", c.periods},
        {"mean_bq_m3", jsonNumber(c.mean)},
        {"uncertainty_bq_m3", jsonNumber(c.uncertainty)},
        {"counting_uncertainty_bq_m3", jsonNumber(c.countingUncertainty)},
        {"calibration_uncertainty_percent", c.calibration.percent},
        {"calibration_uncertainty_source", calibrationSourceKey(c.calibration.source)},
        {"announced", c.announced},
        {"received", c.received},
        {"complete", c.complete},
        {"outcome", outcomeName(c.outcome)},
        {"doubtful_line",
         c.outcome == DownloadOutcome::Inconsistent ? QJsonValue(c.doubtfulLine) : QJsonValue()},
        {"source_file", c.sourceFile},
        {"downloaded_at", jsonTime(c.downloadedAt.toLocalTime())},
        {"host", c.host},
        {"account", c.account},
        {"maintenance_date", jsonDateText(c.maintenanceDate)},
        {"maintenance_overdue", c.maintenanceOverdue()}};
    for (const DetailField& option : DetailFields)
        object.insert(option.name, c.details.*option.text);
    return object;
}

} // namespace nivalis
