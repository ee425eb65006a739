#pragma once

#include "archive.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QVariant>

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

namespace nivalis {

// A listing's summaries are read on a thread of their own while the database hands over the next
// ones: the two halves of the work run side by side rather than one after the other.
class ListingReader {
public:
    ListingReader();
    ~ListingReader();
    ListingReader(const ListingReader&) = delete;
    ListingReader& operator=(const ListingReader&) = delete;

    // A row of the listing: its id and its summary in UTF-8.
    struct Row {
        qint64 id = 0;
        std::string_view summary;
    };
    // Rows in the listing's order; `keep` holds their bytes until read. Waits while a few
    // batches are still to be read: the rows of a long listing are not all held at once.
    void add(std::vector<Row> rows, std::shared_ptr<const void> keep);
    // The campaigns of a batch, in order; those whose summary was not sound are listed in
    // `stale` (by position) with their row's id alone, to be made from the row's columns.
    struct Listing {
        QList<ArchivedCampaign> campaigns;
        QList<qsizetype> stale;
    };
    // The batches read since the last call, in order, without waiting.
    std::vector<Listing> take();
    // Every batch added and not yet taken, once read; nothing more is added after.
    std::vector<Listing> finish();

private:
    struct Batch {
        std::vector<Row> rows;
        std::shared_ptr<const void> keep;
    };
    void readBatches();

    std::mutex mutex_;
    std::condition_variable ready_;
    std::condition_variable room_;
    std::deque<Batch> batches_;
    bool ended_ = false;
    std::vector<Listing> read_;
    std::thread thread_;
};

// Reads a listing from a PostgreSQL server through the client library the driver itself uses,
// a cursor's batches coming in while the ones before are read; `sql` selects the id and the
// summary, and numbers its parameters $1, $2… in the order of `values`. Each batch read is
// handed to `deliver` while the connection is free for other queries; false from it ends the
// listing. Empty when the program was built without that library or the connection is not a
// server's: the caller reads through the driver. False when the server failed (`error`) or
// `deliver` returned false.
std::optional<bool> readServerListing(QSqlDatabase& database, const QString& sql,
                                      const QList<QVariant>& values, QSqlError& error,
                                      const std::function<bool(ListingReader::Listing&)>& deliver);

} // namespace nivalis
