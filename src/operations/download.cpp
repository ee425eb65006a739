#include "operations.h"

#include "formats/download.h"
#include "formats/record.h"

#include <QDate>

namespace nivalis {

namespace {

const QByteArray Acknowledge(1, 0x06);

// Converts records in stored order, keeping PreviousCounter across replies.
class Converter {
public:
    Converter(const InstrumentHeader& header, const Regional& regional)
        : convert_({header.Coefficient, header.Background, header.Period},
                   QDateTime::currentDateTime(), regional) {}

    QString operator()(const MeasurementRecord& record) {
        return convert_(record, PreviousCounter);
    }

private:
    RecordConverter convert_;
    int PreviousCounter = 0;
};

void append(DownloadState& state, const DownloadCallbacks& callbacks, const QStringList& batch) {
    if (batch.isEmpty())
        return;
    state.lines += batch;
    if (callbacks.linesAdded)
        callbacks.linesAdded(batch);
}

} // namespace

DownloadOutcome downloadMeasurements(Link& link, const Regional& regional, DownloadState state,
                                     const DownloadCallbacks& callbacks) {
    const Timings& timings = link.timings();
    Operation operation(link);
    operation.open();
    if (link.ConnectSonde() != 0)
        return DownloadOutcome::NoAnswer;

    state.lines.clear();
    if (callbacks.linesCleared)
        callbacks.linesCleared();
    LireParametres(link, regional, state.header);
    if (callbacks.headerRead)
        callbacks.headerRead(state.header);

    link.Pause(timings.betweenExchangesMs);
    link.ConnectSonde();
    if (!link.exchange(QByteArrayLiteral("L"), 133, timings.commandTimeoutMs))
        return DownloadOutcome::NoAnswer;

    const int count = measurementCountOf(link.ReplyBuffer).value_or(0);
    state.header.MeasurementCount = QString::number(count);
    if (callbacks.countRead)
        callbacks.countRead(state.header.MeasurementCount);
    if (count == 0)
        return DownloadOutcome::NoMeasurement;

    Converter convert(state.header, regional);
    RecordStream stream;
    QStringList batch;
    // The first reply may carry records beyond the count announced: those are not stored ones.
    for (const MeasurementRecord& record : stream.firstReply(link.ReplyBuffer)) {
        if (state.lines.size() + batch.size() < count)
            batch << convert(record);
    }
    append(state, callbacks, batch);

    // Each acknowledgement asks for the next block; the first one left unanswered ends the
    // download, which is its normal end.
    while (link.ReplyComplete) {
        batch.clear();
        // Set before the acknowledgement is sent: a port lost in its exchange must not leave the
        // lines received so far looking saved.
        state.dataUnsaved = true;
        if (link.exchange(Acknowledge, 133, timings.commandTimeoutMs)) {
            for (const MeasurementRecord& record : stream.continuation(link.ReplyBuffer))
                batch << convert(record);
        }
        append(state, callbacks, batch);
        if (callbacks.progress)
            callbacks.progress(int(state.lines.size()), state.header.MeasurementCount);
    }
    return DownloadOutcome::Finished;
}

} // namespace nivalis
