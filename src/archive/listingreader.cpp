/*
 * Passes batches of packed summaries from the caller's thread to a second one, which unpacks them
 * into a single list. The mutex guards the queue and the end flag only; the list belongs to the
 * reading thread until finish() has joined it. Calls to add() come first, then one finish().
 */
#include "listingreader.h"

#include "summary.h"

namespace nivalis {

ListingReader::ListingReader() : thread_([this] { readBatches(); }) {}

ListingReader::~ListingReader() {
    // After finish() the thread is no longer joinable; destroying one still joinable would end the
    // program.
    if (thread_.joinable())
        finish();
}

void ListingReader::add(std::vector<std::string_view> summaries,
                        std::shared_ptr<const void> keep) {
    {
        const std::lock_guard lock(mutex_);
        batches_.push_back({std::move(summaries), std::move(keep)});
    }
    ready_.notify_one();
}

QList<ArchivedCampaign> ListingReader::finish() {
    {
        const std::lock_guard lock(mutex_);
        ended_ = true;
    }
    ready_.notify_one();
    thread_.join();
    return std::move(campaigns_);
}

void ListingReader::readBatches() {
    SummaryReader reader;
    for (;;) {
        Batch batch;
        {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return ended_ || !batches_.empty(); });
            // Batches still queued when the end is announced are read first: only an empty queue
            // stops the thread.
            if (batches_.empty())
                return;
            batch = std::move(batches_.front());
            batches_.pop_front();
        }
        for (const std::string_view summary : batch.summaries)
            reader.read(campaigns_.emplaceBack(), summary);
    }
}

#ifndef NIVALIS_WITH_LIBPQ
std::optional<std::optional<QList<ArchivedCampaign>>>
readServerListing(QSqlDatabase&, const QString&, const QList<QVariant>&, QString&) {
    return std::nullopt;
}
#endif

} // namespace nivalis
