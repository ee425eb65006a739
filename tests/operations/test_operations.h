#pragma once

#include "figures/campaign.h"
#include "formats/download.h"
#include "formats/record.h"
#include "formats/resultfile.h"
#include "operations/operations.h"
#include "operations/recovery.h"
#include "sim/simport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace nivalis::test {

// Shared by several files of the operations' cases.
inline const QString Com = QStringLiteral("COM3");

// Counters that climb by an uneven step and wrap past 9999 more than once in long campaigns.
QList<QByteArray> campaign(int count);

// The lines the records give when converted one after the other.
QStringList converted(const QList<QByteArray>& records, const InstrumentHeader& header);

// The simulated port, on which one command can be lost on its way: the instrument never gets it.
class LossyPort : public SimPort {
public:
    char lost = 0; // the command whose writes go nowhere
    void write(const QByteArray& bytes) override {
        if (lost == 0 || !bytes.startsWith(lost))
            SimPort::write(bytes);
    }
};

struct Bench {
    LossyPort port;
    Link link{port, Timings::fast()};
    SimInstrument* instrument = nullptr;
    InstrumentHeader header;
    QStringList lines;
    bool dataUnsaved = false;
    DownloadResult result;

    Bench() {
        instrument = &port.addInstrument(Com);
        port.setPortName(Com);
    }
    DownloadOutcome download(const DownloadCallbacks& callbacks = {}) {
        result =
            downloadMeasurements(link, Regional::french(), {header, lines, dataUnsaved}, callbacks);
        return result.outcome;
    }
    // Commands written, each as hexadecimal, wake-ups included.
    QStringList writes() const {
        QStringList out;
        for (const QString& event : port.events(Com))
            if (event.startsWith("write "))
                out << event.mid(6);
        return out;
    }
};

Fault fault(char command, int occurrence, Fault::Action action, int amount = 0,
            const QByteArray& bytes = {});

} // namespace nivalis::test

class TestOperations : public QObject {
    Q_OBJECT
private slots:
    void downloadKeepsEveryStoredRecord_data();
    void downloadKeepsEveryStoredRecord();
    void downloadOfAnEmptyMemory();
    void downloadWithoutAnswer_data();
    void downloadWithoutAnswer();
    void downloadThatStopsMidwayKeepsItsLines();
    void downloadKeepsAReplyThatCameWithItsTimeOut();
    void downloadFirstReplyHonoursTheCount();
    void downloadSkipsErasedSlotsWhereverTheyFall_data();
    void downloadSkipsErasedSlotsWhereverTheyFall();
    void downloadStopsAtWhatAResultFileHolds();
    void downloadLosingThePortKeepsItsLines();
    void downloadCancelledKeepsItsLines();
    void downloadOutOfStep_data();
    void downloadOutOfStep();
    void downloadOfRecordsGoingBackInTime();
    void longestSimulatedCampaignIsNeverDatedAhead();
    void resultFileIsWrittenWholeOrNotAtAll();
    void reads_data();
    void reads();
    void clockSteps_data();
    void clockSteps();
    void clockTextThatCannotBeSentSendsNothing();
    void initialisations_data();
    void initialisations();
    void initialisationRefusesAnEntryBeforeSendingAnything();
    void stops_data();
    void stops();
    void secondOperationIsRefusedWhileOneRuns();
    void recoveryFileKeepsWhatWasReceived();
    void recoveryCopiesKeepTheBytesAndAreEachOnesOwn();
};
