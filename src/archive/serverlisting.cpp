// Only built with PostgreSQL's client library (libpq), which Qt's PostgreSQL driver loads too.
#include "listingreader.h"

#include <QSqlDriver>

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>

namespace nivalis {

namespace {

// A batch of exactly this many rows means there may be more, a shorter one ends the listing. 20000
// rows come as 8192, 8192 and 3616; 16384 rows take a third, empty fetch to find the end.
constexpr int BatchRows = 8192;

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// The query's whole answer; null when the connection failed.
Result answerOf(PGconn* connection) {
    Result answer(nullptr, PQclear);
    // libpq accepts no new command until PQgetResult has returned null, so the loop runs to the
    // end although only the first result is kept.
    while (PGresult* part = PQgetResult(connection)) {
        if (!answer)
            answer.reset(part);
        else
            PQclear(part);
    }
    return answer;
}

// BEGIN and DECLARE answer with COMMAND_OK, FETCH with TUPLES_OK even when it brings no rows. A
// null result counts as failure.
bool succeeded(const Result& result) {
    return result && (PQresultStatus(result.get()) == PGRES_COMMAND_OK ||
                      PQresultStatus(result.get()) == PGRES_TUPLES_OK);
}

Result run(PGconn* connection, const char* sql) {
    return Result(PQexec(connection, sql), PQclear);
}

} // namespace

// Returns nullopt, with `error` untouched, when the connection cannot be used this way and nothing
// has been run. False means either a failure, described in `error`, or that `deliver` stopped the
// listing, which leaves `error` as it was. The query must select the id first and the summary
// second, and number its placeholders as $1, $2.
std::optional<bool> readServerListing(QSqlDatabase& database, const QString& sql,
                                      const QList<QVariant>& values, QSqlError& error,
                                      const std::function<bool(ListingReader::Listing&)>& deliver) {
    const QVariant handle = database.driver()->handle();
    // The driver's connection, under the name of libpq's structure.
    if (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)
        return std::nullopt;
    // The variant holds the pointer itself, hence the double indirection. The connection stays the
    // driver's and is not closed here.
    PGconn* connection = *static_cast<PGconn* const*>(handle.data());
    if (!connection || PQstatus(connection) != CONNECTION_OK)
        return std::nullopt;

    const auto failed = [&](const PGresult* result) {
        // The server's own sentence, without the excerpt of our query it points into.
        const char* primary =
            result ? PQresultErrorField(result, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        error =
            QSqlError(QString::fromUtf8(primary ? primary : PQerrorMessage(connection)).trimmed(),
                      QString(), QSqlError::StatementError);
        return false;
    };
    // A cursor lives in a transaction: ours, unless the connection is already in one.
    const bool ownTransaction = PQtransactionStatus(connection) == PQTRANS_IDLE;
    if (ownTransaction) {
        const Result begun = run(connection, "BEGIN READ ONLY");
        if (!succeeded(begun))
            return failed(begun.get());
    }
    // In a transaction that was already open only the cursor is closed. After a failed statement
    // CLOSE fails too, which is ignored: the status then reads INERROR and our own transaction is
    // rolled back.
    auto end = [&] {
        run(connection, "CLOSE nivalis_listing");
        if (ownTransaction)
            run(connection,
                PQtransactionStatus(connection) == PQTRANS_INERROR ? "ROLLBACK" : "COMMIT");
    };

    // Owns the bytes that `parameters` points into, so it has to outlive the PQexecParams call.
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
        // The message is taken before end(), whose own commands would replace the connection's
        // error text.
        const bool result = failed(declared.get());
        end();
        return result;
    }

    const QByteArray fetch =
        QByteArray("FETCH ") + QByteArray::number(BatchRows) + " FROM nivalis_listing";
    ListingReader reader;
    // What the reader has read, handed over; false when `deliver` ended the listing.
    const auto handOver = [&deliver](std::vector<ListingReader::Listing> parts) {
        for (ListingReader::Listing& part : parts)
            if (!deliver(part))
                return false;
        return true;
    };
    if (PQsendQuery(connection, fetch.constData()) != 1) {
        const bool result = failed(nullptr);
        end();
        return result;
    }
    // Each pass starts with exactly one FETCH sent and its answer not yet read.
    for (bool more = true; more;) {
        Result batch = answerOf(connection);
        if (!succeeded(batch)) {
            const bool result = failed(batch.get());
            reader.finish();
            end();
            return result;
        }
        const int rows = PQntuples(batch.get());
        more = rows == BatchRows;
        std::vector<ListingReader::Row> read;
        read.reserve(size_t(rows));
        for (int row = 0; row < rows; ++row) {
            const char* id = PQgetvalue(batch.get(), row, 0);
            ListingReader::Row& r = read.emplace_back();
            std::from_chars(id, id + PQgetlength(batch.get(), row, 0), r.id);
            // Only a view into the result's memory, so `batch` goes to the reader together with
            // the rows; the shared pointer keeps PQclear as its deleter.
            r.summary = std::string_view(PQgetvalue(batch.get(), row, 1),
                                         size_t(PQgetlength(batch.get(), row, 1)));
        }
        std::vector<ListingReader::Listing> parts = reader.take();
        reader.add(std::move(read), std::shared_ptr<const void>(std::move(batch)));
        // The server makes the next batch while this one is read and the ones before handed
        // over, unless one of those needs the connection for a row of its own.
        const bool connectionNeeded = std::any_of(
            parts.begin(), parts.end(), [](const auto& part) { return !part.stale.isEmpty(); });
        bool sent = false;
        if (more && !connectionNeeded) {
            if (PQsendQuery(connection, fetch.constData()) != 1) {
                const bool result = failed(nullptr);
                reader.finish();
                end();
                return result;
            }
            sent = true;
        }
        if (!handOver(std::move(parts))) {
            // The FETCH already under way has to be read off before end() can use the connection.
            if (sent)
                answerOf(connection);
            reader.finish();
            end();
            return false;
        }
        // The fetch held back above goes out now that `deliver` is done with the connection.
        if (more && !sent && PQsendQuery(connection, fetch.constData()) != 1) {
            const bool result = failed(nullptr);
            reader.finish();
            end();
            return result;
        }
    }
    // The last batch was only added in the loop, so what remains is handed over here, with no
    // FETCH pending and the transaction still open.
    const bool delivered = handOver(reader.finish());
    end();
    return delivered;
}

} // namespace nivalis
