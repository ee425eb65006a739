#pragma once

#include "archiving.h"

#include <QObject>
#include <QThread>

namespace nivalis {

// Archives downloads on a thread of its own, one after the other in the order given, so that a
// slow or unreachable database never holds the window up. Each download's report comes back
// on the queue's own thread. Whatever was given is archived, or kept for later, before the
// queue is destroyed.
class ArchivingQueue : public QObject {
    Q_OBJECT
public:
    explicit ArchivingQueue(QObject* parent = nullptr);
    ~ArchivingQueue() override;

    // Takes copies of everything: the caller may change its own at once.
    void add(const ArchiveSettings& settings, const DownloadResult& result,
             const InstrumentHeader& header, const QStringList& lines);
    // Downloads given whose report has not come back yet.
    int unfinished() const { return unfinished_; }

signals:
    void archived(const nivalis::ArchivingReport& report);

private:
    QThread thread_;
    QObject* worker_;
    int unfinished_ = 0;
};

} // namespace nivalis
