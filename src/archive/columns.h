#pragma once

#include "archive.h"
#include "figures/campaign.h"
#include "figures/statistics.h"
#include "storedtext.h"
#include "summary.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <limits>
#include <optional>

// The archive's columns: each value as it is stored and read back, shared by the schema's
// migrations, the merging of downloads and the listing.

namespace nivalis {

// A null array would be stored as NULL.
inline QByteArray storedBytes(const QByteArray& bytes) {
    return bytes.isNull() ? QByteArray("") : bytes;
}

inline QVariant storedTime(const QDateTime& time) {
    return time.isValid() ? QVariant(time.toString(TimeFormat))
                          : QVariant(QMetaType::fromType<QString>());
}

// yyyy-MM-ddTHH:mm:ss (the time of a download with a Z after it), read by position:
// QDateTime::fromString would cost most of a listing.
inline QDateTime timeOf(QStringView text) {
    if (text.size() < 19)
        return {};
    auto number = [text](int at, int length) {
        int value = 0;
        for (const QChar c : text.mid(at, length))
            value = value * 10 + (c.unicode() - u'0');
        return value;
    };
    return QDateTime(QDate(number(0, 4), number(5, 2), number(8, 2)),
                     QTime(number(11, 2), number(14, 2), number(17, 2)), Qt::UTC);
}

inline QDateTime timeOf(const QVariant& value) {
    return timeOf(QStringView(value.toString()));
}

inline QVariant storedNumber(const std::optional<double>& value) {
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<double>());
}

inline std::optional<double> numberOf(const QVariant& value) {
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

// The header's texts and their columns: the background with a decimal point whatever the PC that
// stored it, the others as the block gave them (they follow no regional setting).
struct HeaderColumn {
    const char* column;
    QString InstrumentHeader::*text;
};
inline const HeaderColumn HeaderColumns[] = {
    {"version", &InstrumentHeader::Version},
    {"maintenance_date", &InstrumentHeader::MaintenanceDate},
    {"background", &InstrumentHeader::Background},
    {"background_time", &InstrumentHeader::BackgroundTime},
    {"coefficient", &InstrumentHeader::Coefficient},
    {"period", &InstrumentHeader::Period},
    {"comment", &InstrumentHeader::Comment},
    {"measurement_count", &InstrumentHeader::MeasurementCount},
};

// What a download holds and a longer one replaces; the identity and the details stay.
inline const QStringList ContentColumns = [] {
    QStringList columns{"instrument_type",   "announced",
                        "received",          "complete",
                        "outcome",           "doubtful_line",
                        "downloaded_at",     "host",
                        "account",           "source_file",
                        "first_period",      "last_period",
                        "periods",           "mean",
                        "primary_result",    "uncertainty",
                        "coefficient_value", "background_tenths",
                        "background_hours",  "period_minutes",
                        "maintenance_day"};
    for (const HeaderColumn& header : HeaderColumns)
        columns << header.column;
    return columns;
}();

inline const QString SummaryColumns = QStringLiteral(
    "id, instrument_number, instrument_type, campaign_start, first_period, "
    "last_period, periods, mean, uncertainty, announced, received, complete, "
    "downloaded_at, host, account, site, address, room, client, technician, notes, "
    "occupancy, maintenance_date, outcome, doubtful_line, source_file, coefficient_value, "
    "primary_result");

// The archive's own form of the texts that follow the regional settings: a decimal point. Both
// separators are read, whichever PC wrote the text.
inline QString pointed(QString text) {
    return text.replace(u',', u'.');
}

inline QString inRegional(QString text, const Regional& reader) {
    return text.replace(u'.', reader.decimalSeparator);
}

// A line's battery voltage is its only regional text (its second column).
// Replaces, in place, one character by another in the second column of every line: a download
// of 65,535 lines is changed without a text made for each.
inline void changeBatteries(QString& lines, QChar from, QChar to) {
    int column = 0;
    for (QChar& c : lines) {
        if (c == u'\n')
            column = 0;
        else if (c == u'\t')
            ++column;
        else if (column == 1 && c == from)
            c = to;
    }
}

inline QString pointedLines(const QStringList& lines) {
    QString joined = lines.join(u'\n');
    changeBatteries(joined, u',', u'.');
    return joined;
}

inline QStringList linesOf(const QString& stored) {
    return stored.isEmpty() ? QStringList() : stored.split(u'\n');
}

// The columns of a block's values: NULL where the value is none, or no int holds it.
template <typename T> QVariant storedInteger(const std::optional<T>& value) {
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max())
        return QVariant(QMetaType::fromType<int>());
    return QVariant(int(*value));
}

inline QVariant storedWhole(const std::optional<double>& value) {
    if (!value || *value != std::trunc(*value))
        return QVariant(QMetaType::fromType<int>());
    return storedInteger(std::optional<qint64>(qint64(*value)));
}

inline QVariant storedDay(const std::optional<QDate>& day) {
    return day && day->isValid() ? QVariant(day->toString(Qt::ISODate))
                                 : QVariant(QMetaType::fromType<QString>());
}

// Searches find a part of a detail in any case and with any accent's case (École, ÉCOLE),
// alike on both back ends: the folding is ours, not the database's.
inline QString folded(const QString& text) {
    return text.toCaseFolded();
}

struct Figures {
    QDateTime first;
    QDateTime last;
    int periods = 0;
    std::optional<double> mean;
    std::optional<double> primary;
    std::optional<double> uncertainty; // the counting part: the calibration's is the reader's
};

inline Figures figuresOf(const ArchivedDownload& download) {
    const CampaignStatistics statistics =
        computeStatistics(campaignOf(download.header, download.parameters, download.measurements));
    return {statistics.start, statistics.end,     statistics.n,
            statistics.mean,  statistics.primary, statistics.countingUncertainty};
}

// The block's texts, each in its column; the background with a decimal point, whatever the PC.
inline void bindHeaderTexts(QSqlQuery& query, const InstrumentHeader& h) {
    for (const HeaderColumn& header : HeaderColumns) {
        const QString text = h.*header.text;
        query.bindValue(
            QStringLiteral(":") + header.column,
            stored(header.text == &InstrumentHeader::Background ? pointed(text) : text));
    }
}

inline void bindContent(QSqlQuery& query, const ArchivedDownload& download) {
    const Figures figures = figuresOf(download);
    const InstrumentHeader& h = download.header;
    query.bindValue(":instrument_type", h.TypeIndex);
    query.bindValue(":announced", download.announced);
    query.bindValue(":received", int(download.lines.size()));
    query.bindValue(":complete", download.complete() ? 1 : 0);
    query.bindValue(":outcome", outcomeCode(download.outcome));
    query.bindValue(":doubtful_line",
                    download.outcome == DownloadOutcome::Inconsistent ? download.doubtfulLine : 0);
    query.bindValue(":downloaded_at", download.downloadedAt.toUTC().toString(Qt::ISODate));
    query.bindValue(":host", stored(download.host));
    query.bindValue(":account", stored(download.account));
    query.bindValue(":source_file", stored(download.sourceFile));
    query.bindValue(":first_period", storedTime(figures.first));
    query.bindValue(":last_period", storedTime(figures.last));
    query.bindValue(":periods", figures.periods);
    query.bindValue(":mean", storedNumber(figures.mean));
    query.bindValue(":primary_result", storedNumber(figures.primary));
    query.bindValue(":uncertainty", storedNumber(figures.uncertainty));
    const ParameterBlock& values = download.parameters;
    query.bindValue(":coefficient_value", storedInteger(values.coefficient));
    query.bindValue(":background_tenths", storedInteger(values.backgroundTenths()));
    query.bindValue(":background_hours", storedWhole(values.backgroundHours));
    query.bindValue(":period_minutes", storedInteger(values.periodMinutes));
    query.bindValue(":maintenance_day", storedDay(values.maintenanceDate));
    bindHeaderTexts(query, h);
}

inline void bindBytes(QSqlQuery& query, qint64 id, const ArchivedDownload& download) {
    query.bindValue(":id", id);
    query.bindValue(":parameter_block", storedBytes(download.parameterBlock));
    query.bindValue(":records", storedBytes(download.records));
    query.bindValue(":lines", stored(pointedLines(download.lines)));
}

inline QStringList custodyColumns() {
    QStringList columns;
    for (const CustodyField& field : CustodyFields)
        columns << QStringLiteral("custody_") + QLatin1String(field.name);
    return columns;
}

} // namespace nivalis
