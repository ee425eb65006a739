#include "listingreader.h"

#include "summary.h"

namespace nivalis {

ListingReader::ListingReader() : thread_([this] { readBatches(); }) {}

ListingReader::~ListingReader() {
    if (thread_.joinable())
        finish();
}

void ListingReader::add(std::vector<Row> rows, std::shared_ptr<const void> keep) {
    {
        const std::lock_guard lock(mutex_);
        batches_.push_back({std::move(rows), std::move(keep)});
    }
    ready_.notify_one();
}

ListingReader::Listing ListingReader::finish() {
    {
        const std::lock_guard lock(mutex_);
        ended_ = true;
    }
    ready_.notify_one();
    thread_.join();
    return std::move(listing_);
}

void ListingReader::readBatches() {
    SummaryReader reader;
    for (;;) {
        Batch batch;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return ended_ || !batches_.empty(); });
            if (batches_.empty())
                return;
            batch = std::move(batches_.front());
            batches_.pop_front();
        }
        for (const Row& row : batch.rows) {
            ArchivedCampaign& campaign = listing_.campaigns.emplaceBack();
            if (!reader.read(campaign, row.summary, row.id)) {
                campaign = ArchivedCampaign{};
                campaign.id = row.id;
                listing_.stale.append(listing_.campaigns.size() - 1);
            }
        }
    }
}

#ifndef NIVALIS_WITH_LIBPQ
std::optional<std::optional<ListingReader::Listing>>
readServerListing(QSqlDatabase&, const QString&, const QList<QVariant>&, QSqlError&) {
    return std::nullopt;
}
#endif

} // namespace nivalis
