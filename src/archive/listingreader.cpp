/*
 * Hands batches of rows to a worker thread and collects the listings it makes of them. One mutex
 * guards both queues and the end flag: add() fills batches_, readBatches() empties it into read_,
 * and take() or finish() carries read_ away. ready_ wakes the reader, room_ an add() held back by
 * a full queue. Batches keep their order because a single thread reads them first in, first out.
 */
#include "listingreader.h"

#include "summary.h"

#include <utility>

namespace nivalis {

ListingReader::ListingReader() : thread_([this] { readBatches(); }) {}

ListingReader::~ListingReader() {
    if (thread_.joinable())
        finish();
}

namespace {
// Batches waiting to be read at most: enough to keep the reader busy.
constexpr size_t Waiting = 3;
} // namespace

void ListingReader::add(std::vector<Row> rows, std::shared_ptr<const void> keep) {
    {
        std::unique_lock lock(mutex_);
        room_.wait(lock, [this] { return batches_.size() < Waiting; });
        batches_.push_back({std::move(rows), std::move(keep)});
    }
    ready_.notify_one();
}

std::vector<ListingReader::Listing> ListingReader::take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(read_, {});
}

std::vector<ListingReader::Listing> ListingReader::finish() {
    if (thread_.joinable()) {
        {
            const std::lock_guard lock(mutex_);
            ended_ = true;
        }
        ready_.notify_one();
        thread_.join();
    }
    return std::exchange(read_, {});
}

void ListingReader::readBatches() {
    SummaryReader reader;
    for (;;) {
        Batch batch;
        {
            std::unique_lock lock(mutex_);
            // The end flag alone does not stop the reader: batches still queued are read first, so
            // finish() loses none.
            ready_.wait(lock, [this] { return ended_ || !batches_.empty(); });
            if (batches_.empty())
                return;
            batch = std::move(batches_.front());
            batches_.pop_front();
        }
        room_.notify_one();
        Listing listing;
        listing.campaigns.reserve(qsizetype(batch.rows.size()));
        for (const Row& row : batch.rows) {
            ArchivedCampaign& campaign = listing.campaigns.emplaceBack();
            if (!reader.read(campaign, row.summary, row.id)) {
                campaign = ArchivedCampaign{};
                campaign.id = row.id;
                listing.stale.append(listing.campaigns.size() - 1);
            }
        }
        // Frees the rows and this hold on their bytes before the lock is waited for: the listing
        // no longer needs them.
        batch = {};
        const std::lock_guard lock(mutex_);
        read_.push_back(std::move(listing));
    }
}

#ifndef NIVALIS_WITH_LIBPQ
std::optional<bool> readServerListing(QSqlDatabase&, const QString&, const QList<QVariant>&,
                                      QSqlError&,
                                      const std::function<bool(ListingReader::Listing&)>&) {
    return std::nullopt;
}
#endif

} // namespace nivalis
