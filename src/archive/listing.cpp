#include "archive.h"

#include "columns.h"
#include "listingreader.h"
#include "storedtext.h"
#include "summary.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <utility>

// The listing: the campaigns the filters let through, read back as their summaries, with the
// calibration in force.

namespace nivalis {

namespace {

// The columns of SummaryColumns, by position: a listing reads thousands of rows.
ArchivedCampaign summaryOf(const QSqlQuery& query) {
    ArchivedCampaign campaign;
    campaign.id = query.value(0).toLongLong();
    campaign.instrumentNumber = unstored(query.value(1).toString());
    campaign.instrumentType = query.value(2).toInt();
    campaign.campaignStart = unstored(query.value(3).toString());
    campaign.firstPeriod = timeOf(query.value(4));
    campaign.lastPeriod = timeOf(query.value(5));
    campaign.periods = query.value(6).toInt();
    campaign.mean = numberOf(query.value(7));
    campaign.countingUncertainty = numberOf(query.value(8));
    campaign.announced = query.value(9).toInt();
    campaign.received = query.value(10).toInt();
    campaign.complete = query.value(11).toInt() != 0;
    campaign.downloadedAt = timeOf(query.value(12));
    campaign.host = unstored(query.value(13).toString());
    campaign.account = unstored(query.value(14).toString());
    int column = 15;
    for (const DetailField& detail : DetailFields)
        campaign.details.*detail.text = unstored(query.value(column++).toString());
    campaign.maintenanceDate = unstored(query.value(column++).toString());
    campaign.outcome = outcomeOf(query.value(column++).toInt());
    campaign.doubtfulLine = query.value(column++).toInt();
    campaign.sourceFile = unstored(query.value(column++).toString());
    if (!query.value(column).isNull())
        campaign.coefficient = query.value(column).toInt();
    campaign.primary = numberOf(query.value(++column));
    return campaign;
}

// A part of a text, in any case: the user's % and _ are no wildcards.
QString containing(const QString& text) {
    QString pattern = folded(text);
    pattern.replace(u'!', QStringLiteral("!!"))
        .replace(u'%', QStringLiteral("!%"))
        .replace(u'_', QStringLiteral("!_"));
    return u'%' + stored(pattern) + u'%';
}

} // namespace

std::optional<QList<ArchivedCampaign>> Archive::list(const ArchiveFilter& filter) {
    QList<ArchivedCampaign> campaigns;
    if (!listBatches(filter, [&campaigns](QList<ArchivedCampaign>& batch) {
            if (campaigns.isEmpty())
                campaigns = std::move(batch);
            else
                campaigns.append(std::move(batch));
            return true;
        }))
        return std::nullopt;
    return campaigns;
}

bool Archive::list(const ArchiveFilter& filter,
                   const std::function<bool(const ArchivedCampaign&)>& each) {
    return listBatches(filter, [&each](QList<ArchivedCampaign>& batch) {
        for (const ArchivedCampaign& c : std::as_const(batch))
            if (!each(c))
                return false;
        return true;
    });
}

bool Archive::listBatches(const ArchiveFilter& filter,
                          const std::function<bool(QList<ArchivedCampaign>&)>& each) {
    // Each condition with %1 where its value goes: a ? for the driver, $n for the server's own
    // client.
    QList<std::pair<QString, QVariant>> conditions;
    if (!filter.instrument.isEmpty())
        conditions.append({QStringLiteral("instrument_number = %1"), stored(filter.instrument)});
    const std::pair<const char*, const QString*> texts[] = {
        {"site", &filter.site}, {"client", &filter.client}, {"technician", &filter.technician}};
    for (const auto& [column, text] : texts) {
        if (!text->isEmpty())
            conditions.append({QStringLiteral("%1_folded LIKE %2 ESCAPE '!'")
                                   .arg(QLatin1StringView(column), QStringLiteral("%1")),
                               containing(*text)});
    }
    if (filter.from.isValid())
        conditions.append(
            {QStringLiteral("first_period >= %1"), filter.from.toString(Qt::ISODate)});
    if (filter.to.isValid())
        // Times are kept to the second: the day's last second ends it, even 31/12/9999's.
        conditions.append({QStringLiteral("first_period <= %1"),
                           filter.to.toString(Qt::ISODate) + QStringLiteral("T23:59:59")});
    auto sqlWith = [&conditions](const QString& select, bool numbered) {
        QString sql = select;
        QStringList where;
        for (qsizetype i = 0; i < conditions.size(); ++i)
            where << conditions[i].first.arg(numbered ? QStringLiteral("$%1").arg(i + 1)
                                                      : QStringLiteral("?"));
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        return sql + QStringLiteral(" ORDER BY first_period, id");
    };
    QList<QVariant> values;
    for (const auto& condition : conditions)
        values << condition.second;
    QSqlDatabase database = QSqlDatabase::database(connection_, false);
    const std::optional<CalibrationsEntered> entered = calibrationsEntered();
    if (!entered)
        return false;
    // The stale summaries are made again once the listing is read: a server's listing reads
    // in a transaction of its own that writes nothing.
    QList<qint64> refresh;
    const auto deliver = [&](QList<ArchivedCampaign>& campaigns, const QList<qsizetype>& stale) {
        return mendListing(campaigns, stale, *entered, refresh) && each(campaigns);
    };
    const auto refreshed = [&] {
        const QString error = error_;
        for (const qint64 id : std::as_const(refresh))
            if (!refreshSummary(id))
                error_ = error;
        return true;
    };

    if (postgres()) {
        QSqlError error;
        if (auto read = readServerListing(
                database, sqlWith(QStringLiteral("SELECT id, summary FROM campaigns"), true),
                values, error, [&](ListingReader::Listing& part) {
                    return deliver(part.campaigns, part.stale);
                })) {
            if (!*read) {
                if (error.isValid())
                    failed(error);
                return false;
            }
            return refreshed();
        }
    }
    // SQLite hands the summary over as its bytes, with no conversion.
    QSqlQuery query(database);
    // PostgreSQL's driver reads a forward-only query one row at a time, each row a result of
    // its own: the whole listing at once costs less.
    query.setForwardOnly(!postgres());
    query.prepare(sqlWith(postgres()
                              ? QStringLiteral("SELECT id, summary FROM campaigns")
                              : QStringLiteral("SELECT id, CAST(summary AS BLOB) FROM campaigns"),
                          false));
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!run(query))
        return false;
    if (postgres()) {
        QList<ArchivedCampaign> campaigns;
        QList<qsizetype> stale;
        campaigns.reserve(std::max(0, query.size()));
        SummaryReader reader;
        while (query.next()) {
            const qint64 id = query.value(0).toLongLong();
            const QString text = query.value(1).toString();
            ArchivedCampaign& campaign = campaigns.emplaceBack();
            if (!reader.read(campaign,
                             {reinterpret_cast<const char16_t*>(text.utf16()), size_t(text.size())},
                             id)) {
                campaign = ArchivedCampaign{};
                campaign.id = id;
                stale.append(campaigns.size() - 1);
            }
        }
        if (query.lastError().isValid())
            return failed(query.lastError());
        query.finish();
        return deliver(campaigns, stale) && refreshed();
    }
    // The summaries are read on the reader's thread while the next rows come; what it has read
    // is handed over between batches, and the query's own failure ends the listing with one.
    ListingReader reader;
    constexpr size_t BatchRows = 2048;
    struct Batch {
        std::vector<qint64> ids;
        std::vector<QByteArray> summaries;
    };
    auto batch = std::make_shared<Batch>();
    const auto handOver = [&reader, &batch] {
        std::vector<ListingReader::Row> rows;
        rows.reserve(batch->summaries.size());
        for (size_t i = 0; i < batch->summaries.size(); ++i)
            rows.push_back({batch->ids[i], std::string_view(batch->summaries[i].constData(),
                                                            size_t(batch->summaries[i].size()))});
        reader.add(std::move(rows), std::move(batch));
        batch = std::make_shared<Batch>();
        batch->ids.reserve(BatchRows);
        batch->summaries.reserve(BatchRows);
    };
    const auto deliverAll = [&deliver](std::vector<ListingReader::Listing> parts) {
        for (ListingReader::Listing& part : parts)
            if (!deliver(part.campaigns, part.stale))
                return false;
        return true;
    };
    batch->ids.reserve(BatchRows);
    batch->summaries.reserve(BatchRows);
    bool delivered = true;
    while (delivered && query.next()) {
        batch->ids.push_back(query.value(0).toLongLong());
        batch->summaries.push_back(query.value(1).toByteArray());
        if (batch->summaries.size() == BatchRows) {
            handOver();
            delivered = deliverAll(reader.take());
        }
    }
    if (delivered && !batch->summaries.empty())
        handOver();
    // A listing cut short is no listing.
    if (delivered && query.lastError().isValid()) {
        reader.finish();
        return failed(query.lastError());
    }
    delivered = delivered && deliverAll(reader.finish());
    if (!delivered) {
        reader.finish();
        return false;
    }
    query.finish();
    return refreshed();
}

// The campaigns whose summary was not sound are made from their row's columns, their ids kept
// for their summaries to be made again (where the archive lets this reader write: a role
// allowed only to read still lists what the rows hold); then each U is made with the
// calibration in force.
bool Archive::mendListing(QList<ArchivedCampaign>& campaigns, const QList<qsizetype>& stale,
                          const CalibrationsEntered& entered, QList<qint64>& refresh) {
    for (const qsizetype at : stale) {
        const qint64 id = campaigns.at(at).id;
        std::optional<ArchivedCampaign> held = rowCampaign(id);
        if (!held)
            return false;
        campaigns[at] = std::move(*held);
        refresh.append(id);
    }
    for (ArchivedCampaign& c : campaigns)
        applyCalibration(c, entered);
    return true;
}

std::optional<ArchivedCampaign> Archive::campaign(qint64 id) {
    std::optional<ArchivedCampaign> held = rowCampaign(id);
    if (!held)
        return std::nullopt;
    QList<ArchivedCampaign> one{std::move(*held)};
    if (!applyCalibration(one))
        return std::nullopt;
    return std::move(one.first());
}

// The campaign as its row's columns give it, U's counting part alone.
std::optional<ArchivedCampaign> Archive::rowCampaign(qint64 id) {
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.prepare(QStringLiteral("SELECT %1%2 FROM campaigns WHERE id = :id")
                      .arg(SummaryColumns,
                           custodyColumns_
                               ? QStringLiteral(", ") + custodyColumns().join(QStringLiteral(", "))
                               : QString()));
    query.bindValue(":id", id);
    if (!run(query) || !query.next())
        return std::nullopt;
    ArchivedCampaign campaign = summaryOf(query);
    if (custodyColumns_) {
        for (const CustodyField& field : CustodyFields)
            campaign.details.custody.*field.text = unstored(
                query.value(QStringLiteral("custody_") + QLatin1String(field.name)).toString());
    }
    return campaign;
}

// U with the calibration's uncertainty in force for each campaign: the register's latest entry
// for its instrument and coefficient, else the laboratory's default, as the campaign view takes
// it: u^2 = (U_counting / 2)^2 + (y u_rel)^2.
std::optional<Archive::CalibrationsEntered> Archive::calibrationsEntered() {
    CalibrationsEntered entered;
    QSqlQuery query(QSqlDatabase::database(connection_, false));
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT instrument_number, coefficient, percent FROM "
                                   "calibration_uncertainties ORDER BY set_at, id")))
        return failed(query.lastError()), std::nullopt;
    while (query.next())
        entered.insert({unstored(query.value(0).toString()), query.value(1).toInt()},
                       query.value(2).toDouble());
    return entered;
}

void Archive::applyCalibration(ArchivedCampaign& c, const CalibrationsEntered& entered) const {
    std::optional<double> registered;
    if (!entered.isEmpty() && c.coefficient) {
        const auto found = entered.constFind({c.instrumentNumber.trimmed(), *c.coefficient});
        if (found != entered.constEnd())
            registered = *found;
    }
    c.calibration = resolveCalibrationUncertainty(std::nullopt, registered, laboratoryCalibration_);
    c.uncertainty.reset();
    if (c.countingUncertainty && c.primary) {
        const double counting = *c.countingUncertainty / 2;
        const double calibration = *c.primary * c.calibration.relative();
        c.uncertainty = 2 * std::sqrt(counting * counting + calibration * calibration);
    }
}

bool Archive::applyCalibration(QList<ArchivedCampaign>& campaigns) {
    const std::optional<CalibrationsEntered> entered = calibrationsEntered();
    if (!entered)
        return false;
    for (ArchivedCampaign& c : campaigns)
        applyCalibration(c, *entered);
    return true;
}

} // namespace nivalis
