#pragma once

#include "cli/archivetexts.h"

#include <QTextStream>

#include <string>

// The listing's JSON, written a campaign at a time.

namespace nivalis {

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

    void put(const char* text, size_t size) { out_.append(text, size); }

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
        else {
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

} // namespace nivalis
