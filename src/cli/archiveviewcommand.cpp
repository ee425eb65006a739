#include "cli/archiveviewcommand.h"

#include "archive/detailsinput.h"
#include "archive/qualitycontrol.h"
#include "figures/labels.h"
#include "figures/statistics.h"
#include "cli/unitoption.h"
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

// In the run's unit, to the whole Bq/m3 or the tenth of a pCi/L; U with the calibration's
// uncertainty in force, as the campaign's stats give it.
QString meanText(const ArchivedCampaign& c) {
    if (!c.mean)
        return QStringLiteral("-");
    const ConcentrationUnit unit = displayUnit();
    return withUnit(QStringLiteral("%1 ± %2").arg(formatLevelNumber(*c.mean, unit),
                                                  c.uncertainty
                                                      ? formatLevelNumber(*c.uncertainty, unit)
                                                      : QStringLiteral("?")),
                    unit);
}

QString completeText(const ArchivedCampaign& c) {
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

QString outcomeName(DownloadOutcome outcome) {
    switch (outcome) {
    case DownloadOutcome::Complete:
        return QStringLiteral("complete");
    case DownloadOutcome::Inconsistent:
        return QStringLiteral("inconsistent");
    default:
        return QStringLiteral("incomplete");
    }
}

QString maintenanceText(const ArchivedCampaign& c) {
    return CliText::tr(
               "Attention : campagne commencée plus de douze mois après la maintenance du %1")
        .arg(c.maintenanceDate);
}

// A value in one cell of a tab-separated row: a tab or a line break typed in a detail must not
// make a column or a row of its own.
QString cell(QString text) {
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0x0B) || c == QChar(0x0C) ||
            c == QChar(0x85) || c == QChar(0x2028) || c == QChar(0x2029))
            c = u' ';
    }
    return text;
}

// What a cell shows: as cell() then printable() make it, the text itself when neither would
// change a character (nearly every one), with no copy.
QString shownCell(const QString& text) {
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
            it = dates_.insert(text, {QDate::fromString(text, QStringLiteral("dd/MM/yyyy")),
                                      jsonDateText(text)});
        return *it;
    }

    QHash<QString, std::pair<QDate, QJsonValue>> dates_;
};

// Two digits of n at text[at].
void twoDigits(char16_t* text, int at, int n) {
    text[at] = char16_t(u'0' + n / 10);
    text[at + 1] = char16_t(u'0' + n % 10);
}

// A valid time's calendar fields. A time in UTC, as the archive gives them, is read from its
// count of milliseconds without Qt's calendar: a listing reads some hundred thousand.
struct ClockFields {
    int year, month, day, hour, minute, second;
};
ClockFields clockFields(const QDateTime& value) {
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
std::optional<QString> isoText(const QDateTime& value) {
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

QJsonObject jsonOf(const ArchivedCampaign& c) {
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

// One campaign of the listing, written out as Qt's compact form writes jsonOf's object (keys in
// order, the same numbers and escapes) without making the object: a listing of thousands of
// campaigns is written as it goes rather than held whole twice over.
class ListingJson {
public:
    explicit ListingJson(std::string& out) : out_(out) {}

    // due: the key of a calibration past due or due soon, else empty (null).
    void write(const ArchivedCampaign& c, const QString& due) {
        const std::pair<QLatin1StringView, Value> fields[] = {
            {QLatin1StringView("id"), Value::integer(c.id)},
            {QLatin1StringView("calibration_due"), due.isEmpty() ? Value() : Value::text(due)},
            {QLatin1StringView("instrument"), instrument(c.instrumentNumber)},
            {QLatin1StringView("type_index"), Value::integer(c.instrumentType)},
            {QLatin1StringView("type"), Value::text(instrumentTypeName(c.instrumentType))},
            {QLatin1StringView("start"), Value(jsonDateTimeText(c.campaignStart))},
            {QLatin1StringView("first_period"), isoTime(c.firstPeriod)},
            {QLatin1StringView("last_period"), isoTime(c.lastPeriod)},
            {QLatin1StringView("periods"), Value::integer(c.periods)},
            {QLatin1StringView("mean_bq_m3"), Value::number(c.mean)},
            {QLatin1StringView("uncertainty_bq_m3"), Value::number(c.uncertainty)},
            {QLatin1StringView("counting_uncertainty_bq_m3"), Value::number(c.countingUncertainty)},
            {QLatin1StringView("calibration_uncertainty_percent"),
             Value::number(c.calibration.percent)},
            {QLatin1StringView("calibration_uncertainty_source"),
             Value::text(calibrationSourceKey(c.calibration.source))},
            {QLatin1StringView("announced"), Value::integer(c.announced)},
            {QLatin1StringView("received"), Value::integer(c.received)},
            {QLatin1StringView("complete"), Value::boolean(c.complete)},
            {QLatin1StringView("outcome"), Value::text(outcomeName(c.outcome))},
            {QLatin1StringView("doubtful_line"),
             c.outcome == DownloadOutcome::Inconsistent ? Value::integer(c.doubtfulLine) : Value()},
            {QLatin1StringView("source_file"), Value::text(c.sourceFile)},
            {QLatin1StringView("downloaded_at"), isoTime(c.downloadedAt.toLocalTime())},
            {QLatin1StringView("host"), Value::text(c.host)},
            {QLatin1StringView("account"), Value::text(c.account)},
            {QLatin1StringView("maintenance_date"), maintenanceDate(c.maintenanceDate)},
            {QLatin1StringView("maintenance_overdue"), Value::boolean(maintenance_.overdue(c))}};
        constexpr size_t Own = std::size(fields);
        constexpr size_t Details = std::size(DetailFields);
        // The keys in the order a QJsonObject keeps them, found once.
        static const std::array<int, Own + Details> order = [&fields] {
            std::array<std::string_view, Own + Details> keys;
            for (size_t i = 0; i < Own; ++i)
                keys[i] = std::string_view(fields[i].first.data(), size_t(fields[i].first.size()));
            for (size_t i = 0; i < Details; ++i)
                keys[Own + i] = DetailFields[i].name;
            std::array<int, Own + Details> sorted;
            for (size_t i = 0; i < sorted.size(); ++i)
                sorted[i] = int(i);
            std::sort(sorted.begin(), sorted.end(),
                      [&keys](int a, int b) { return keys[a] < keys[b]; });
            return sorted;
        }();
        put('{');
        bool first = true;
        for (const int at : order) {
            if (!first)
                put(',');
            first = false;
            if (size_t(at) < Own) {
                key(fields[at].first);
                value(fields[at].second);
            } else {
                key(QLatin1StringView(DetailFields[at - Own].name));
                text(c.details.*DetailFields[at - Own].text);
            }
        }
        put('}');
    }

private:
    // A value as Qt's JSON holds it, without Qt's conversion of each text into its own store.
    struct Value {
        enum class Kind { Null, Boolean, Integer, Number, Text } kind = Kind::Null;
        double real = 0;
        qint64 whole = 0;
        QString string;

        Value() = default;
        explicit Value(const QJsonValue& json) {
            if (json.isBool())
                *this = boolean(json.toBool());
            else if (json.isDouble())
                *this = number(json.toDouble());
            else if (json.isString())
                *this = text(json.toString());
        }
        static Value boolean(bool b) {
            Value v;
            v.kind = Kind::Boolean;
            v.whole = b;
            return v;
        }
        static Value integer(qint64 n) {
            Value v;
            v.kind = Kind::Integer;
            v.whole = n;
            return v;
        }
        static Value number(const std::optional<double>& d) {
            Value v;
            if (d) {
                v.kind = Kind::Number;
                v.real = *d;
            }
            return v;
        }
        static Value text(const QString& s) {
            Value v;
            v.kind = Kind::Text;
            v.string = s;
            return v;
        }
    };

    // As jsonTime() gives it.
    static Value isoTime(const QDateTime& time) {
        const std::optional<QString> iso = isoText(time);
        return iso ? Value::text(*iso) : Value(jsonTime(time));
    }

    // The instruments' numbers, each read once: an archive holds few of them.
    const Value& instrument(const QString& number) {
        auto it = instruments_.constFind(number);
        if (it == instruments_.cend())
            it = instruments_.insert(number, Value(jsonNumberText(number)));
        return *it;
    }

    const Value& maintenanceDate(const QString& text) {
        auto it = dates_.constFind(text);
        if (it == dates_.cend())
            it = dates_.insert(text, Value(maintenance_.json(text)));
        return *it;
    }

    void put(char c) { out_.push_back(c); }

    void put(const char* text, size_t size) {
        out_.append(text, size);
    }

    void key(QLatin1StringView name) {
        put('"');
        put(name.data(), size_t(name.size()));
        put("\":", 2);
    }

    // Plain printable ASCII as it stands; anything else escaped by Qt itself.
    void text(const QString& s) {
        const bool plain = std::all_of(s.begin(), s.end(), [](QChar c) {
            return c.unicode() >= 0x20 && c.unicode() < 0x7F && c != u'"' && c != u'\\';
        });
        if (plain) {
            const size_t at = out_.size();
            out_.resize(at + size_t(s.size()) + 2);
            char* to = out_.data() + at;
            *to++ = '"';
            for (const QChar c : s)
                *to++ = char(c.unicode());
            *to = '"';
            return;
        }
        const QByteArray escaped = QJsonDocument(QJsonArray{s}).toJson(QJsonDocument::Compact);
        put(escaped.constData() + 1, size_t(escaped.size() - 2));
    }

    void integer(qint64 n) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        put(digits, size_t(end - digits));
    }

    // A whole number that a 64-bit integer holds is written as one, as Qt writes it.
    void number(double d) {
        if (!std::isfinite(d))
            put("null", 4);
        else if (d == std::trunc(d) && std::abs(d) < 9.2e18)
            integer(qint64(d));
        else
        {
            const QByteArray digits = QByteArray::number(d, 'g', QLocale::FloatingPointShortest);
            put(digits.constData(), size_t(digits.size()));
        }
    }

    void value(const Value& v) {
        switch (v.kind) {
        case Value::Kind::Boolean:
            v.whole ? put("true", 4) : put("false", 5);
            break;
        case Value::Kind::Integer:
            integer(v.whole);
            break;
        case Value::Kind::Number:
            number(v.real);
            break;
        case Value::Kind::Text:
            text(v.string);
            break;
        default:
            put("null", 4);
            break;
        }
    }

    std::string& out_;
    MaintenanceDates maintenance_;
    QHash<QString, Value> dates_;
    QHash<QString, Value> instruments_;
};

// The JSON listing written a campaign at a time, each as the whole document would have it: in
// another unit than Bq/m3 each gets its twin figures, and the unit is named once, after the
// list. Handed to the stream in chunks as it grows.
class ListingJsonOutput {
public:
    explicit ListingJsonOutput(QTextStream& out) : out_(out), writer_(chunk_) {
        chunk_.reserve(Chunk + (1 << 12));
    }

    void write(const ArchivedCampaign& c, const QString& due) {
        chunk_ += written_ == 0 ? "{\"campaigns\":[" : ",";
        ++written_;
        if (unit_ == ConcentrationUnit::BqPerM3) {
            writer_.write(c, due);
        } else {
            QJsonObject object = withUnitFigures(jsonOf(c), unit_).toObject();
            object.remove(QStringLiteral("unit"));
            object.insert(QStringLiteral("calibration_due"),
                          due.isEmpty() ? QJsonValue() : QJsonValue(due));
            const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
            chunk_.append(json.constData(), size_t(json.size()));
        }
        if (chunk_.size() >= size_t(Chunk))
            flush();
    }

    void end() {
        if (written_ == 0)
            chunk_ += "{\"campaigns\":[";
        chunk_ += ']';
        if (unit_ != ConcentrationUnit::BqPerM3 && written_ > 0) {
            const QByteArray unit = ",\"unit\":" + QJsonDocument(QJsonArray{unitName(unit_)})
                                                       .toJson(QJsonDocument::Compact)
                                                       .chopped(1)
                                                       .sliced(1);
            chunk_.append(unit.constData(), size_t(unit.size()));
        }
        chunk_ += "}\n";
        flush();
    }

private:
    // The chunk's bytes go to the stream's file as they are, not decoded and encoded again.
    void flush() {
        if (QIODevice* device = out_.device()) {
            out_.flush();
            if (device->write(chunk_.data(), qint64(chunk_.size())) != qint64(chunk_.size()))
                out_.setStatus(QTextStream::WriteFailed);
        } else {
            out_ << QString::fromUtf8(chunk_.data(), qsizetype(chunk_.size()));
        }
        chunk_.clear();
    }

    static constexpr qsizetype Chunk = 1 << 16;
    QTextStream& out_;
    const ConcentrationUnit unit_ = displayUnit();
    std::string chunk_;
    ListingJson writer_;
    qsizetype written_ = 0;
};

} // namespace

// The dates are checked before the archive is opened.
int ArchiveListCommand::readOptions() {
    filter_.instrument = parser_.value("instrument");
    filter_.site = parser_.value("site");
    filter_.client = parser_.value("client");
    filter_.technician = parser_.value("technician");
    return readDate("from", filter_.from) && readDate("to", filter_.to) ? Done : BadUsage;
}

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

int ArchiveShowCommand::handle() {
    const std::optional<ArchivedCampaign> campaign = archive_->campaign(id_);
    if (!campaign)
        return missing();
    const std::optional<ArchivedDownload> download = archive_->download(campaign->id);
    const std::optional<QList<ArchivedSource>> sources = archive_->sources(campaign->id);
    if (!download || !sources)
        return missing();
    if (json())
        showJson(*campaign, *download, *sources);
    else
        showText(*campaign, *download, *sources);
    return Done;
}

void ArchiveShowCommand::showJson(const ArchivedCampaign& campaign,
                                  const ArchivedDownload& download,
                                  const QList<ArchivedSource>& sources) {
    QJsonObject object = jsonOf(campaign);
    QJsonArray files;
    for (const ArchivedSource& source : sources)
        files.append(QJsonObject{{"file", source.fileName},
                                 {"imported_at", jsonTime(source.importedAt.toLocalTime())},
                                 {"lines", source.lines},
                                 {"announced", source.announced}});
    object.insert("files_kept_beside", files);
    object.insert("parameter_block", QString::fromLatin1(download.parameterBlock.toHex()));
    object.insert("records", int(download.records.size() / 8));
    object.insert("coefficient", jsonNumberText(download.header.Coefficient));
    object.insert("background_cph", jsonNumberText(download.header.Background));
    object.insert("background_time_h", jsonNumberText(download.header.BackgroundTime));
    object.insert("period_min", jsonNumberText(download.header.Period));
    object.insert("maintenance_date", jsonDateText(download.header.MaintenanceDate));
    object.insert("comment", download.header.Comment);
    // Each part by its trail's name, its times as every time of the JSON (the site's time);
    // null where nothing is said.
    QJsonObject custody;
    for (const CustodyField& field : CustodyFields) {
        const QString& text = campaign.details.custody.*field.text;
        custody.insert(QLatin1StringView(field.name),
                       field.time         ? jsonTime(custodyTimeOf(text))
                       : text.isEmpty()   ? QJsonValue()
                                          : QJsonValue(text));
    }
    object.insert("custody", custody);
    print(object);
}

void ArchiveShowCommand::showText(const ArchivedCampaign& c, const ArchivedDownload& download,
                                  const QList<ArchivedSource>& sources) {
    using enum EncodeError::Field;
    const QList<std::pair<QString, QString>> rows{
        {tr("Campagne"), QString::number(c.id)},
        {fieldName(Number), c.instrumentNumber},
        {fieldName(Type), instrumentTypeName(c.instrumentType)},
        {fieldName(StartDateTime), c.campaignStart},
        {CliText::tr("Première période"), shownTime(c.firstPeriod)},
        {CliText::tr("Dernière période"), shownTime(c.lastPeriod)},
        {labels::periods(), QString::number(c.periods)},
        {CliText::tr("Moyenne"), meanText(c)},
        {CliText::tr("Incertitude d'étalonnage"), calibrationText(c.calibration)},
        {CliText::tr("Téléchargement"), completeText(c)},
        {CliText::tr("Téléchargée le"),
         c.downloadedAt.toLocalTime().toString("dd/MM/yyyy HH:mm:ss")},
        {CliText::tr("Poste"), c.host},
        {CliText::tr("Compte"), c.account},
        {coefficientLabel(), download.header.Coefficient},
        {fieldName(Background), download.header.Background},
        {fieldName(BackgroundTime), download.header.BackgroundTime},
        {fieldName(MaintenanceDate), download.header.MaintenanceDate},
        {CliText::tr("Bloc de paramètres"),
         QString::fromLatin1(download.parameterBlock.toHex(' '))},
        {labels::site(), c.details.site},
        {CliText::tr("Adresse"), c.details.address},
        {labels::room(), c.details.room},
        {labels::client(), c.details.client},
        {labels::technician(), c.details.technician},
        {CliText::tr("Notes"), c.details.notes}};
    for (const auto& [label, value] : rows)
        env_.out << labelled(label, printable(value)) << '\n';
    // The custody as the report says it, the parts said only.
    for (const auto& [label, value] : custodyRows(c.details.custody))
        env_.out << labelled(label, printable(value)) << '\n';
    if (!c.sourceFile.isEmpty())
        env_.out << labelled(CliText::tr("Fichier importé"), printable(c.sourceFile)) << '\n';
    for (const ArchivedSource& source : sources)
        env_.out << labelled(CliText::tr("Fichier gardé à côté"),
                             CliText::tr("%1 (%2 lignes, importé le %3)")
                                 .arg(printable(source.fileName))
                                 .arg(source.lines)
                                 .arg(shownTime(source.importedAt.toLocalTime())))
                 << '\n';
    if (c.maintenanceOverdue())
        env_.out << maintenanceText(c) << '\n';
}

} // namespace nivalis
