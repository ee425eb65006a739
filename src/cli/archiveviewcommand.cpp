#include "cli/archiveviewcommand.h"

#include "cli/archivetexts.h"
#include "cli/listingjson.h"

#include "archive/detailsinput.h"
#include "archive/qualitycontrol.h"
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

namespace nivalis {

namespace {

// The text listing's rows. What many rows share is worked out once a listing: a maintenance
// date's reading, the translated texts; times are written digit by digit.
class ListingText {
public:
    // due: a calibration past due or due soon, said last.
    QString row(const ArchivedCampaign& c, const QString& due) {
        QString line;
        line.reserve(128);
        const auto add = [&line](const QString& text) {
            if (!line.isEmpty())
                line += u'\t';
            line += shownCell(text);
        };
        line += QString::number(c.id);
        add(c.instrumentNumber);
        add(time(c.firstPeriod));
        add(time(c.lastPeriod));
        add(periods(c.periods));
        add(mean(c));
        add(c.outcome == DownloadOutcome::Complete ? complete_ : completeText(c));
        add(c.details.site);
        add(c.details.room);
        if (maintenance_.overdue(c))
            add(overdue(c.maintenanceDate));
        if (!due.isEmpty())
            add(due);
        return line;
    }

private:
    // As shownTime() writes it.
    static QString time(const QDateTime& value) {
        if (!value.isValid())
            return shownTime(value);
        const auto [year, month, day, hour, minute, second] = clockFields(value);
        if (year < 1000 || year > 9999)
            return shownTime(value);
        char16_t text[16];
        const auto two = [&text](int at, int n) {
            text[at] = char16_t(u'0' + n / 10);
            text[at + 1] = char16_t(u'0' + n % 10);
        };
        two(0, day);
        text[2] = u'/';
        two(3, month);
        text[5] = u'/';
        two(6, year / 100);
        two(8, year % 100);
        text[10] = u' ';
        two(11, hour);
        text[13] = u':';
        two(14, minute);
        return QString(reinterpret_cast<const QChar*>(text), 16);
    }

    // As meanText() writes it, the unit's label found once.
    QString mean(const ArchivedCampaign& c) const {
        if (!c.mean)
            return QStringLiteral("-");
        QString text = formatLevelNumber(*c.mean, unit_);
        text += QStringLiteral(" ± ");
        text += c.uncertainty ? formatLevelNumber(*c.uncertainty, unit_) : QStringLiteral("?");
        text += u' ';
        text += unitLabel_;
        return text;
    }

    // The warning of a maintenance date, made once a date.
    const QString& overdue(const QString& date) {
        auto it = overdue_.constFind(date);
        if (it == overdue_.cend())
            it = overdue_.insert(date, overdueText_.arg(date));
        return *it;
    }

    const QString& periods(int n) {
        auto it = periods_.constFind(n);
        if (it == periods_.cend())
            it = periods_.insert(n, CliText::tr("%n période(s)", nullptr, n));
        return *it;
    }

    const ConcentrationUnit unit_ = displayUnit();
    const QString unitLabel_ = unitLabel(unit_);
    const QString complete_ = CliText::tr("complète");
    const QString overdueText_ =
        CliText::tr("Attention : campagne commencée plus de douze mois après la maintenance du %1");
    QHash<int, QString> periods_;
    QHash<QString, QString> overdue_;
    MaintenanceDates maintenance_;
};

} // namespace

// The dates are checked before the archive is opened.
int ArchiveListCommand::readOptions() {
    filter_.instrument = parser_.value("instrument");
    filter_.site = parser_.value("site");
    filter_.client = parser_.value("client");
    filter_.technician = parser_.value("technician");
    // The && stops at the first date refused: with two impossible dates, only --from is reported.
    return readDate("from", filter_.from) && readDate("to", filter_.to) ? Done : BadUsage;
}

// An option left out succeeds and leaves date untouched, so that bound stays as ArchiveFilter sets
// it. The error quotes the text as typed, not the parsed date.
bool ArchiveListCommand::readDate(const char* option, QDate& date) {
    if (!parser_.isSet(option))
        return true;
    const QString text = parser_.value(option);
    date = filterDate(text);
    if (!date.isValid())
        usage(CliText::tr("Date impossible pour --%1 : %2 (jj/mm/aaaa)").arg(option, text));
    return date.isValid();
}

int ArchiveListCommand::handle() {
    const std::optional<QList<InstrumentCalibration>> entered = archive_->calibrations();
    if (!entered)
        return archiveFailed();
    // Each campaign's instrument as it stands today: a calibration past due or due soon.
    QHash<QString, InstrumentCalibration> latest;
    for (const InstrumentCalibration& c : latestCalibrations(*entered))
        latest.insert(c.instrument, c);
    const QDate today = QDate::currentDate();
    const auto dueOf = [&](const ArchivedCampaign& c) -> std::optional<InstrumentCalibration> {
        const auto found = latest.constFind(c.instrumentNumber.trimmed());
        if (found == latest.constEnd() || calibrationDue(*found, today) == CalibrationDue::InTime)
            return std::nullopt;
        return *found;
    };
    // Written as the archive reads it. The listing begins with the first campaign read, or at
    // its end when there is none: an archive that fails at once prints nothing.
    bool listed = false;
    if (json()) {
        ListingJsonOutput output(env_.out);
        listed = archive_->list(filter_, [&](const ArchivedCampaign& c) {
            const auto due = dueOf(c);
            output.write(c, due ? calibrationDueKey(calibrationDue(*due, today)) : QString());
            return env_.out.status() == QTextStream::Ok;
        });
        if (listed)
            output.end();
    } else {
        bool begun = false;
        const auto begin = [&] {
            if (begun)
                return;
            begun = true;
            // The heading names the columns for a person; a script skips its first line, or
            // asks for --json.
            env_.out << QStringList{CliText::tr("N°"),
                                    CliText::tr("Instrument"),
                                    CliText::tr("Première période"),
                                    CliText::tr("Dernière période"),
                                    CliText::tr("Périodes"),
                                    CliText::tr("Moyenne ± U"),
                                    CliText::tr("Téléchargement"),
                                    CliText::tr("Site"),
                                    CliText::tr("Pièce"),
                                    CliText::tr("Maintenance"),
                                    CliText::tr("Étalonnage")}
                            .join(u'\t')
                     << '\n';
        };
        ListingText text;
        listed = archive_->list(filter_, [&](const ArchivedCampaign& c) {
            begin();
            const auto due = dueOf(c);
            const QString dueText =
                !due ? QString()
                : calibrationDue(*due, today) == CalibrationDue::Past
                    ? CliText::tr("étalonnage échu le %1")
                          .arg(due->dueOn().toString(QStringLiteral("dd/MM/yyyy")))
                    : CliText::tr("étalonnage à faire avant le %1")
                          .arg(due->dueOn().toString(QStringLiteral("dd/MM/yyyy")));
            env_.out << text.row(c, dueText) << '\n';
            return env_.out.status() == QTextStream::Ok;
        });
        if (listed)
            begin();
    }
    env_.out.flush();
    auto* device = qobject_cast<QFileDevice*>(env_.out.device());
    if (device && !device->flush())
        env_.out.setStatus(QTextStream::WriteFailed);
    // A listing that could not be written whole (a full disk, a closed pipe) is no listing.
    if (env_.out.status() != QTextStream::Ok) {
        complain(CliText::tr("Impossible d'écrire la liste : %1")
                     .arg(device ? device->errorString() : QString()));
        return FileNotWritten;
    }
    return listed ? Done : archiveFailed();
}

} // namespace nivalis
