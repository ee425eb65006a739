// Only built with PostgreSQL's client library (libpq), which Qt's PostgreSQL driver loads too.
#include "listingreader.h"

#include <QSqlDriver>

#include <libpq-fe.h>

#include <charconv>

namespace nivalis {

namespace {

constexpr int BatchRows = 8192;

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The query's whole answer; null when the connection failed.
Result answerOf(PGconn* connection) {
    Result answer(nullptr, PQclear);
    while (PGresult* part = PQgetResult(connection)) {
        if (!answer)
            answer.reset(part);
        else
            PQclear(part);
    }
    return answer;
}

bool succeeded(const Result& result) {
    return result && (PQresultStatus(result.get()) == PGRES_COMMAND_OK ||
                      PQresultStatus(result.get()) == PGRES_TUPLES_OK);
}

Result run(PGconn* connection, const char* sql) {
    return Result(PQexec(connection, sql), PQclear);
}

} // namespace

std::optional<std::optional<ListingReader::Listing>>
readServerListing(QSqlDatabase& database, const QString& sql, const QList<QVariant>& values,
                  QSqlError& error) {
    const QVariant handle = database.driver()->handle();
    // The driver's connection, under the name of libpq's structure.
    if (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)
        return std::nullopt;
    PGconn* connection = *static_cast<PGconn* const*>(handle.data());
    if (!connection || PQstatus(connection) != CONNECTION_OK)
        return std::nullopt;

    auto failed = [&](const PGresult* result) -> std::optional<ListingReader::Listing> {
        // The server's own sentence, without the excerpt of our query it points into.
        const char* primary =
            result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        error = QString::fromUtf8(primary ? primary : PQerrorMessage(connection)).trimmed();
        return std::nullopt;
    };
    // A cursor lives in a transaction: ours, unless the connection is already in one.
    const bool ownTransaction = PQtransactionStatus(connection) == PQTRANS_IDLE;
    if (ownTransaction) {
        const Result begun = run(connection, "BEGIN READ ONLY");
        if (!succeeded(begun))
            return failed(begun.get());
    }
    auto end = [&] {
        run(connection, "CLOSE nivalis_listing");
        if (ownTransaction)
            run(connection,
                PQtransactionStatus(connection) == PQTRANS_INERROR ? "ROLLBACK" : "COMMIT");
    };

    std::vector<QByteArray> texts;
    std::vector<const char*> parameters;
    for (const QVariant& value : values)
        texts.push_back(value.toString().toUtf8());
    for (const QByteArray& text : texts)
        parameters.push_back(text.constData());
    const QByteArray declare =
        QStringLiteral("DECLARE nivalis_listing NO SCROLL CURSOR FOR %1").arg(sql).toUtf8();
    const Result declared(PQexecParams(connection, declare.constData(), int(parameters.size()),
                                       nullptr, parameters.data(), nullptr, nullptr, 0),
                          PQclear);
    if (!succeeded(declared)) {
        auto result = failed(declared.get());
        end();
        return result;
    }

    const QByteArray fetch =
        QByteArray("FETCH ") + QByteArray::number(BatchRows) + " FROM nivalis_listing";
    ListingReader reader;
    if (PQsendQuery(connection, fetch.constData()) != 1) {
        auto result = failed(nullptr);
        end();
        return result;
    }
    for (bool more = true; more;) {
        Result batch = answerOf(connection);
        if (!succeeded(batch)) {
            auto result = failed(batch.get());
            reader.finish();
            end();
            return result;
        }
        const int rows = PQntuples(batch.get());
        // The server makes the next batch while this one is read.
        more = rows == BatchRows;
        if (more && PQsendQuery(connection, fetch.constData()) != 1) {
            auto result = failed(nullptr);
            reader.finish();
            end();
            return result;
        }
        std::vector<ListingReader::Row> read;
        read.reserve(size_t(rows));
        for (int row = 0; row < rows; ++row) {
            const char* id = PQgetvalue(batch.get(), row, 0);
            ListingReader::Row& r = read.emplace_back();
            std::from_chars(id, id + PQgetlength(batch.get(), row, 0), r.id);
            r.summary = std::string_view(PQgetvalue(batch.get(), row, 1),
                                         size_t(PQgetlength(batch.get(), row, 1)));
        }
        reader.add(std::move(read), std::shared_ptr<const void>(std::move(batch)));
    }
    ListingReader::Listing campaigns = reader.finish();
    end();
    return campaigns;
}

} // namespace nivalis
