#include "archivingqueue.h"

namespace nivalis {

ArchivingQueue::ArchivingQueue(QObject* parent) : QObject(parent), worker_(new QObject) {
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.setObjectName(QStringLiteral("archiving"));
    thread_.start();
}

ArchivingQueue::~ArchivingQueue() {
    // Queued after every download given: the thread ends once they are all archived. Their
    // reports, posted to this object, go with it.
    QMetaObject::invokeMethod(
        worker_, [thread = &thread_] { thread->quit(); }, Qt::QueuedConnection);
    thread_.wait();
}

void ArchivingQueue::add(const ArchiveSettings& settings, const DownloadResult& result,
                         const InstrumentHeader& header, const QStringList& lines) {
    ++unfinished_;
    QMetaObject::invokeMethod(
        worker_,
        [this, settings, result, header, lines] {
            const ArchivingReport report = archiveDownload(settings, result, header, lines);
            QMetaObject::invokeMethod(
                this,
                [this, report] {
                    --unfinished_;
                    emit archived(report);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

} // namespace nivalis
