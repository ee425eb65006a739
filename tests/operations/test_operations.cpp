#include "campaign/campaign.h"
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

using namespace nivalis;

namespace {

const QString Com = QStringLiteral("COM3");
const QByteArray Ack(1, 0x06);

// Counters that climb by an uneven step and wrap past 9999 more than once in long campaigns.
QList<QByteArray> campaign(int count) {
    QList<QByteArray> records;
    QDateTime time(QDate(2026, 3, 1), QTime(8, 0));
    int counter = 9000;
    for (int i = 0; i < count; ++i) {
        counter += 3 + (i * 37) % 90;
        records << makeRecord(time, 3.6 - i * 0.0001, counter, i % 11 == 3, i % 13 == 5);
        time = time.addSecs(15 * 60);
    }
    return records;
}

// The lines the records give when converted one after the other.
QStringList converted(const QList<QByteArray>& records, const InstrumentHeader& header) {
    QStringList lines;
    int previous = 0;
    for (const QByteArray& bytes : records) {
        MeasurementRecord record{};
        std::copy(bytes.begin(), bytes.end(), record.begin());
        lines << ConvertMesure(record, previous,
                               {header.Coefficient, header.Background, header.Period},
                               QDateTime::currentDateTime(), Regional::french());
    }
    return lines;
}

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
            const QByteArray& bytes = {}) {
    return {quint8(command), occurrence, action, amount, bytes};
}

TransferFields fieldsOf(const InstrumentHeader& header, const QString& start) {
    return {header.Number,          header.TypeIndex,      start,
            header.MaintenanceDate, header.Period,         header.Coefficient,
            header.Background,      header.BackgroundTime, header.Comment};
}

} // namespace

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

void TestOperations::downloadKeepsEveryStoredRecord_data() {
    QTest::addColumn<int>("count");
    for (int count : {5, 9, 10, 24, 25, 130, 2000})
        QTest::addRow("%d", count) << count;
}

void TestOperations::downloadKeepsEveryStoredRecord() {
    QFETCH(int, count);
    Bench bench;
    const QList<QByteArray> records = campaign(count);
    bench.instrument->setRecords(records);
    bench.lines << "an earlier line";
    int progressCalls = 0;
    int announced = 0;
    QStringList shown;
    const DownloadCallbacks callbacks{[&] { shown.clear(); },
                                      {},
                                      [&](const QString& c) { announced = c.toInt(); },
                                      [&](const QStringList& batch, QByteArrayView) { shown += batch; },
                                      [&](int lines, const QString&) {
                                          ++progressCalls;
                                          QCOMPARE(lines, shown.size());
                                      },
                                      {}};

    QCOMPARE(bench.download(callbacks), DownloadOutcome::Complete);
    QCOMPARE(announced, count);
    QCOMPARE(bench.result.received, count);
    // The bytes as they came: the block, and each line's record.
    QCOMPARE(bench.result.parameterBlock, bench.instrument->block());
    QCOMPARE(bench.result.records, records.join());
    QCOMPARE(bench.header.MeasurementCount, QString::number(count));
    QCOMPARE(bench.lines, converted(records, bench.header));
    // The values the campaign and the archive compute with: the block's with the count, and
    // each line's, the same as the line reads back.
    ParameterBlock parameters = decodeParameterBlock(bench.instrument->block());
    parameters.measurementCount = count;
    QCOMPARE(bench.result.parameters, parameters);
    QCOMPARE(bench.result.measurements, measurementsOfLines(bench.lines));
    QCOMPARE(shown, bench.lines);
    QVERIFY(bench.dataUnsaved);
    QVERIFY(progressCalls >= 1);
    QVERIFY(!bench.port.isOpen());
    // The wrap from 9999 is counted with 9999, never 10000.
    for (const QString& line : bench.lines.mid(1))
        QVERIFY(line.section('\t', 6).toInt() < 100);
}

void TestOperations::downloadOfAnEmptyMemory() {
    Bench bench;
    QCOMPARE(bench.download(), DownloadOutcome::NoMeasurement);
    QCOMPARE(bench.header.MeasurementCount, QStringLiteral("0"));
    QVERIFY(bench.lines.isEmpty());
    QVERIFY(!bench.dataUnsaved);
    // "e", its acknowledgement, the second wake-up and "L": no acknowledgement of "L" follows.
    QCOMPARE(bench.writes(), (QStringList{"50", "65", "06", "50", "4c"}));
}

void TestOperations::downloadWithoutAnswer_data() {
    QTest::addColumn<Fault>("failure");
    QTest::addColumn<DownloadOutcome>("outcome");
    QTest::addColumn<bool>("linesCleared");
    QTest::newRow("wake-up") << fault('P', 0, Fault::NoAnswer) << DownloadOutcome::NoAnswer
                             << false;
    // Without its block a list would be converted with, and saved under, the earlier one's.
    QTest::newRow("e") << fault('e', 0, Fault::NoAnswer) << DownloadOutcome::NoParameters << false;
    QTest::newRow("e cut short") << fault('e', 0, Fault::Truncate, 100)
                                 << DownloadOutcome::NoParameters << false;
    QTest::newRow("L") << fault('L', 0, Fault::NoAnswer) << DownloadOutcome::NoAnswer << true;
}

void TestOperations::downloadWithoutAnswer() {
    QFETCH(Fault, failure);
    QFETCH(DownloadOutcome, outcome);
    QFETCH(bool, linesCleared);
    Bench bench;
    bench.instrument->setRecords(campaign(3));
    bench.port.faults(Com).add(failure);
    bench.lines << "kept unless the instrument answered";
    bench.header.Comment = "earlier campaign";
    QCOMPARE(bench.download(), outcome);
    QCOMPARE(bench.lines.isEmpty(), linesCleared);
    // The lines keep the block they were downloaded with.
    QCOMPARE(bench.header.Comment == "earlier campaign", !linesCleared);
    QVERIFY(!bench.dataUnsaved);
    QVERIFY(!bench.port.isOpen());
}

void TestOperations::downloadThatStopsMidwayKeepsItsLines() {
    Bench bench;
    const QList<QByteArray> records = campaign(130);
    bench.instrument->setRecords(records);
    // The first 0x06 acknowledges "e"; the fourth asks for the third continuation block.
    bench.port.faults(Com).add(fault(0x06, 4, Fault::Truncate, 132));
    QCOMPARE(bench.download(), DownloadOutcome::Incomplete);
    QCOMPARE(bench.lines, converted(records.mid(0, 9 + 15 + 1 + 15 + 1), bench.header));
    QCOMPARE(bench.result.received, 41);
    QCOMPARE(bench.result.announced, 130);
    QCOMPARE(downloadWarnings(bench.result),
             QStringList{"Lecture incomplète : 41 mesures reçues sur 130 annoncées."});
    QVERIFY(bench.dataUnsaved);
}

void TestOperations::downloadKeepsAReplyThatCameWithItsTimeOut() {
    Bench bench;
    const QList<QByteArray> records = campaign(130);
    bench.instrument->setRecords(records);
    // The second continuation's last byte and its time-out are handled in the same pass.
    int continuations = 0;
    connect(&bench.port, &SerialPort::readyRead, &bench.link, [&] {
        const bool continuation =
            bench.link.state().ExpectedReplyLength == 133 && bench.port.written(Com).endsWith(Ack);
        if (continuation && bench.link.state().ReplyComplete && ++continuations == 2)
            bench.link.TimerTimeOutTimer();
    });
    QCOMPARE(bench.download(), DownloadOutcome::Complete);
    QVERIFY(continuations >= 2);
    QCOMPARE(bench.lines, converted(records, bench.header));
}

void TestOperations::downloadFirstReplyHonoursTheCount() {
    Bench bench;
    const QList<QByteArray> records = campaign(30);
    bench.instrument->setRecords(records);
    bench.instrument->setAnnouncedCount(4);
    // Four of the first nine, then the continuation blocks whatever the count says: kept, but
    // the count and the stream disagree, and the user is told from which line.
    QCOMPARE(bench.download(), DownloadOutcome::Inconsistent);
    QCOMPARE(bench.lines.size(), 4 + 21);
    QCOMPARE(bench.lines.mid(0, 4), converted(records.mid(0, 4), bench.header));
    QCOMPARE(bench.result.beyondCount, 21);
    QCOMPARE(bench.result.fault, StreamFault::BeyondCount);
    QCOMPARE(bench.result.doubtfulLine, 5);
    QCOMPARE(downloadWarnings(bench.result),
             QStringList{"Lecture incohérente : la sonde a envoyé 21 mesures de plus que les 4 "
                         "annoncées ; elles sont gardées, douteuses à partir de la ligne 5."});

    // Forty sent for ten announced.
    Bench more;
    more.instrument->setRecords(campaign(40));
    more.instrument->setAnnouncedCount(10);
    QCOMPARE(more.download(), DownloadOutcome::Inconsistent);
    QCOMPARE(more.lines.size(), 40);
    QCOMPARE(more.result.beyondCount, 30);
    QCOMPARE(more.result.doubtfulLine, 11);
}

// Erased slots (0xFF in the time stamp) give no line wherever they fall: in the reply to "L",
// whole in a continuation, or straddling two replies. They count as slots against the count.
void TestOperations::downloadSkipsErasedSlotsWhereverTheyFall_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("erased"); // slots from 0
    QTest::newRow("straddling") << 130 << QList<int>{9};
    QTest::newRow("last, straddling") << 26 << QList<int>{25};
    QTest::newRow("three among 1999") << 1999 << QList<int>{3, 9 + 16 * 7, 500};
    QTest::newRow("every kind") << 200 << QList<int>{0, 9, 9 + 16, 9 + 16 + 5, 199};
}

void TestOperations::downloadSkipsErasedSlotsWhereverTheyFall() {
    QFETCH(int, count);
    QFETCH(QList<int>, erased);
    Bench bench;
    QList<QByteArray> records = campaign(count);
    QList<QByteArray> kept;
    for (int i = 0; i < count; ++i) {
        if (erased.contains(i))
            records[i] = QByteArray(8, char(0xFF));
        else
            kept << records.at(i);
    }
    bench.instrument->setRecords(records);
    QCOMPARE(bench.download(), DownloadOutcome::Complete);
    QCOMPARE(bench.lines, converted(kept, bench.header));
    QCOMPARE(bench.result.records, kept.join());
    QCOMPARE(bench.result.measurements, measurementsOfLines(bench.lines));
    QCOMPARE(bench.result.received, count - erased.size());
    QCOMPARE(bench.result.erased, erased.size());
    QCOMPARE(downloadWarnings(bench.result),
             QStringList{QStringLiteral("Emplacements effacés de la mémoire, sans mesure : %1")
                             .arg(erased.size())});
}

// A stream that goes on past the count is kept only up to what a result file can hold, and the
// file written is one the program reads back.
void TestOperations::downloadStopsAtWhatAResultFileHolds() {
    Bench bench;
    bench.instrument->setRecords(campaign(MaxDownloadLines + 40));
    bench.instrument->setAnnouncedCount(100);
    QCOMPARE(bench.download(), DownloadOutcome::Inconsistent);
    QCOMPARE(bench.lines.size(), MaxDownloadLines);
    QVERIFY(bench.result.stoppedAtLimit);
    QVERIFY(downloadWarnings(bench.result)
                .contains("La lecture s'est arrêtée à 65535 mesures, le plus qu'un fichier "
                          "résultat puisse contenir ; les suivantes sont restées dans la sonde."));
    QTemporaryDir dir;
    QVERIFY(saveResultFile(dir.filePath("whole.txt"), bench.header, bench.lines).ok());
    const ReadResult read = loadResultFile(dir.filePath("whole.txt"));
    QVERIFY2(read.ok(), qPrintable(read.error.message));
    QCOMPARE(int(read.campaign->measurements.size()) + read.campaign->skippedLines, MaxDownloadLines);
    const QString refused = dir.filePath("refused.txt");
    QCOMPARE(saveResultFile(refused, bench.header, bench.lines + QStringList{bench.lines.last()})
                 .reason(),
             QStringLiteral("un fichier résultat contient au plus 65535 mesures"));
    QVERIFY(!QFile::exists(refused));
}

void TestOperations::downloadLosingThePortKeepsItsLines() {
    Bench bench;
    bench.instrument->setRecords(campaign(200));
    bench.port.faults(Com).add(fault(0x06, 5, Fault::Vanish));
    QCOMPARE(bench.download(), DownloadOutcome::Incomplete);
    QCOMPARE(bench.lines.size(), 9 + 16 * 3);
    QCOMPARE(bench.result.received, 9 + 16 * 3);
    QCOMPARE(bench.result.announced, 200);
    QVERIFY(!bench.result.linkLost.isEmpty());
    QCOMPARE(downloadWarnings(bench.result).size(), 2);
    QVERIFY(bench.dataUnsaved);
    QVERIFY(!bench.link.isBusy());
    QVERIFY(!bench.port.isOpen());
}

void TestOperations::downloadCancelledKeepsItsLines() {
    Bench bench;
    const QList<QByteArray> records = campaign(200);
    bench.instrument->setRecords(records);
    // Asked once per reply: the user's answer comes after the second continuation.
    int asked = 0;
    DownloadCallbacks callbacks;
    callbacks.cancelled = [&] { return ++asked == 3; };
    QCOMPARE(bench.download(callbacks), DownloadOutcome::Incomplete);
    QVERIFY(bench.result.cancelled);
    QCOMPARE(bench.lines, converted(records.mid(0, 9 + 16 * 2), bench.header));
    QCOMPARE(bench.result.received, 9 + 16 * 2);
    // No acknowledgement asked for a reply after it: "e", the first reply and two continuations.
    QCOMPARE(bench.writes().count("06"), 3);
    QCOMPARE(downloadWarnings(bench.result),
             (QStringList{"Lecture interrompue à la demande de l'utilisateur.",
                          "Lecture incomplète : 41 mesures reçues sur 200 annoncées."}));
    QVERIFY(bench.dataUnsaved);
    QVERIFY(!bench.port.isOpen());
}

void TestOperations::resultFileIsWrittenWholeOrNotAtAll() {
    QTemporaryDir dir;
    InstrumentHeader header;
    header.Number = "12";
    header.StartDateTime = "08:30 15/06/2014";
    header.Comment = "Cave";
    const QStringList lines{"08:45 15/06/2014\t3,6\t489\t22027\t1\t0\t123"};
    const QString path = dir.filePath("campaign.txt");
    QVERIFY(saveResultFile(path, header, lines).ok());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), buildResultFile(header, lines));
    file.close();

    // Paths that cannot be written give the reason and leave nothing behind.
    const OperationResult missing = saveResultFile(dir.filePath("missing/x.txt"), header, lines);
    QCOMPARE(missing.ending(), OperationResult::NotWritten);
    QVERIFY(!missing.reason().isEmpty());
    // As the program's other steps are told: failed, with the same reason.
    const Outcome told = missing;
    QVERIFY(!told.ok());
    QCOMPARE(told.reason(), missing.reason());
    QVERIFY(!saveResultFile(dir.path(), header, lines).reason().isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"campaign.txt"});
    QCOMPARE(proposedResultFileName(QDateTime(QDate(2015, 2, 13), QTime(14, 30, 59))),
             QStringLiteral("NivP1502131430.txt"));

    // A folder that cannot be written: the file it was to replace stays whole.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const QString reason = saveResultFile(path, header, lines + lines).reason();
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (reason.isEmpty())
        QSKIP("running with rights that ignore folder permissions");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), buildResultFile(header, lines));
}

void TestOperations::reads_data() {
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<OperationResult::Ending>("outcome");
    QTest::newRow("answered") << QList<Fault>{} << OperationResult::Done;
    QTest::newRow("no wake-up") << QList<Fault>{fault('P', 0, Fault::NoAnswer)}
                                << OperationResult::NoAnswer;
    QTest::newRow("low battery") << QList<Fault>{fault('P', 0, Fault::WrongAck, 0, "\x05")}
                                 << OperationResult::NoAnswer;
    QTest::newRow("replies cut short")
        << QList<Fault>{fault('e', 0, Fault::Truncate, 40), fault('h', 0, Fault::Truncate, 40)}
        << OperationResult::NotRead;
}

// The menu's reads of the block and of the clock, each from its wake-up to its port closed.
void TestOperations::reads() {
    QFETCH(QList<Fault>, faults);
    QFETCH(OperationResult::Ending, outcome);
    Bench bench;
    for (const Fault& fault : faults)
        bench.port.faults(Com).add(fault);
    const OperationResult parameters = withWokenInstrument(
        bench.link, [&] { return LireParametres(bench.link, Regional::french(), bench.header); });
    QCOMPARE(parameters.ending(), outcome);
    QCOMPARE(parameters.ok(), outcome == OperationResult::Done);
    // A block cut short still gives the fields whose bytes came (the coefficient comes early).
    QCOMPARE(bench.header.Coefficient,
             outcome == OperationResult::NoAnswer ? QString() : QStringLiteral("50"));
    QString clock = QStringLiteral("kept");
    QCOMPARE(withWokenInstrument(bench.link, [&] { return LireHorloge(bench.link, 2026, clock); })
                 .ending(),
             outcome);
    // The clock read last stays unless a whole one came.
    QCOMPARE(clock == QStringLiteral("kept"), outcome != OperationResult::Done);
    QCOMPARE(bench.writes().contains("65"), outcome != OperationResult::NoAnswer);
    QVERIFY(!bench.port.isOpen());
}

void TestOperations::clockSteps_data() {
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<char>("lost");
    QTest::addColumn<OperationResult::Ending>("outcome");
    QTest::addColumn<OperationResult::ReadBack>("readBack");
    QTest::addColumn<bool>("clockSet");
    using R = OperationResult;
    QTest::newRow("modify") << true << QList<Fault>{} << char(0) << R::Done << R::NotReadBack
                            << true;
    QTest::newRow("keep") << false << QList<Fault>{} << char(0) << R::Done << R::NotReadBack
                          << false;
    QTest::newRow("no wake-up") << true << QList<Fault>{fault('P', 1, Fault::NoAnswer)} << char(0)
                                << R::NoAnswer << R::NotReadBack << false;
    // The instrument took the clock: its answer alone went astray, as reading it back tells.
    QTest::newRow("H unanswered") << true << QList<Fault>{fault('H', 0, Fault::NoAnswer)} << char(0)
                                  << R::Done << R::Took << true;
    QTest::newRow("H refused") << true << QList<Fault>{fault('H', 0, Fault::WrongAck)} << char(0)
                               << R::Done << R::Took << true;
    QTest::newRow("H lost on its way")
        << true << QList<Fault>{} << 'H' << R::NotAcknowledged << R::NotTaken << false;
    QTest::newRow("H unanswered, h too")
        << true << QList<Fault>{fault('H', 0, Fault::NoAnswer), fault('h', 0, Fault::NoAnswer)}
        << char(0) << R::NotAcknowledged << R::Unreadable << true;
}

void TestOperations::clockSteps() {
    QFETCH(bool, modify);
    QFETCH(QList<Fault>, faults);
    QFETCH(char, lost);
    QFETCH(OperationResult::Ending, outcome);
    QFETCH(OperationResult::ReadBack, readBack);
    QFETCH(bool, clockSet);
    Bench bench;
    for (const Fault& fault : faults)
        bench.port.faults(Com).add(fault);
    bench.port.lost = lost;
    // Today's date keeps the clock within what the instrument gives back; the hour typed in
    // part is 10:00:00, two hours from where the instrument's clock stands.
    const QDate today = QDate::currentDate();
    bench.instrument->setClock(QDateTime(today, QTime(12, 0)));
    const QString text = today.toString("dd/MM/yyyy") + QStringLiteral(" 1_:__:__");
    const auto newClock = modify ? std::optional<QString>(text) : std::nullopt;
    const OperationResult result =
        clockStep(bench.link, newClock, Regional::french(), bench.header);
    QCOMPARE(result.ending(), outcome);
    QCOMPARE(result.readBack(), readBack);
    const QStringList writes = bench.writes();
    // The clock's layout packed by hand: BCD hour 10, the year's two low bits above the day.
    auto bcd = [](int value) { return 16 * (value / 10) + value % 10; };
    const QString command = QStringLiteral("48000010%1%2")
                                .arg(64 * (today.year() % 4) + bcd(today.day()), 2, 16, QChar(u'0'))
                                .arg(bcd(today.month()), 2, 16, QChar(u'0'));
    QCOMPARE(writes.contains(command), clockSet);
    QCOMPARE(writes.contains("65"), outcome == OperationResult::Done);
    if (outcome == OperationResult::Done)
        QCOMPARE(bench.header.Coefficient, QStringLiteral("50"));
    QVERIFY(!bench.port.isOpen());
}

void TestOperations::clockTextThatCannotBeSentSendsNothing() {
    Bench bench;
    QVERIFY_THROWS_EXCEPTION(EncodeError,
                             clockStep(bench.link, QStringLiteral("31/02/2015 10:00:00"),
                                       Regional::french(), bench.header));
    // A real date the instrument would give back in another year.
    QVERIFY_THROWS_EXCEPTION(EncodeError,
                             clockStep(bench.link, QStringLiteral("31/12/2099 23:59:59"),
                                       Regional::french(), bench.header));
    QVERIFY_THROWS_EXCEPTION(EncodeError,
                             setClock(bench.link, QStringLiteral("31/12/2099 23:59:59")));
    QVERIFY(bench.port.events(Com).isEmpty());
    QVERIFY(!bench.link.isBusy());
}

void TestOperations::initialisations_data() {
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<char>("lost");
    QTest::addColumn<OperationResult::Ending>("outcome");
    QTest::addColumn<OperationResult::ReadBack>("readBack");
    using R = OperationResult;
    QTest::newRow("written") << QList<Fault>{} << char(0) << R::Done << R::NotReadBack;
    QTest::newRow("A unanswered") << QList<Fault>{fault('A', 0, Fault::NoAnswer)} << char(0)
                                  << R::Done << R::NotReadBack;
    QTest::newRow("several bytes, 0x06 first")
        << QList<Fault>{fault('I', 0, Fault::Append, 0, "\x15")} << char(0) << R::Done
        << R::NotReadBack;
    // The instrument took the block: its answer alone went astray, as reading it back tells.
    QTest::newRow("refused") << QList<Fault>{fault('I', 0, Fault::WrongAck)} << char(0) << R::Done
                             << R::Took;
    QTest::newRow("unanswered") << QList<Fault>{fault('I', 0, Fault::NoAnswer)} << char(0)
                                << R::Done << R::Took;
    QTest::newRow("lost on its way") << QList<Fault>{} << 'I' << R::NotAcknowledged << R::NotTaken;
    // The block is read before ("e" 1), then back ("e" 2).
    QTest::newRow("unanswered, read back cut")
        << QList<Fault>{fault('I', 0, Fault::NoAnswer), fault('e', 2, Fault::Truncate, 30)}
        << char(0) << R::NotAcknowledged << R::Unreadable;
    QTest::newRow("no wake-up") << QList<Fault>{fault('P', 0, Fault::NoAnswer)} << char(0)
                                << R::NoAnswer << R::NotReadBack;
}

void TestOperations::initialisations() {
    QFETCH(QList<Fault>, faults);
    QFETCH(char, lost);
    QFETCH(OperationResult::Ending, outcome);
    QFETCH(OperationResult::ReadBack, readBack);
    Bench bench;
    QCOMPARE(withWokenInstrument(
                 bench.link,
                 [&] { return LireParametres(bench.link, Regional::french(), bench.header); })
                 .ending(),
             OperationResult::Done);
    const QByteArray before = bench.instrument->block();
    for (const Fault& fault : faults)
        bench.port.faults(Com).add(fault);
    bench.port.lost = lost;
    TransferFields fields = fieldsOf(bench.header, "14:05 13/12/2026");
    fields.period = "60";
    fields.comment = QStringLiteral("Sous-sol é");
    const QByteArray payload = buildInitPayload(fields, Regional::french());

    const OperationResult result = initialiseInstrument(bench.link, fields, Regional::french());
    QCOMPARE(result.ending(), outcome);
    QCOMPARE(result.readBack(), readBack);
    const QStringList writes = bench.writes();
    QCOMPARE(writes.contains(payload.toHex()), outcome != OperationResult::NoAnswer && !lost);
    if (outcome != OperationResult::NoAnswer && !lost) {
        // Stop first, then the block, each after a wake-up.
        QVERIFY(writes.indexOf("41") < writes.indexOf(payload.toHex()));
        QCOMPARE(bench.instrument->block(), payload.mid(1));
        // The period chosen reaches the block.
        QCOMPARE(quint8(payload.at(1 + 26)), quint8(60));
    } else {
        QCOMPARE(bench.instrument->block(), before);
    }
    // Only a write left unacknowledged is read back.
    QCOMPARE(int(writes.count("65")), readBack == OperationResult::NotReadBack ? 1 : 2);
    QVERIFY(!bench.port.isOpen());
}

void TestOperations::initialisationRefusesAnEntryBeforeSendingAnything() {
    Bench bench;
    TransferFields fields = fieldsOf(InstrumentHeader{}, "14:05 13/12/2026");
    fields.coefficient = "256";
    try {
        initialiseInstrument(bench.link, fields, Regional::french());
        QFAIL("the entry was not refused");
    } catch (const EncodeError& error) {
        QVERIFY(error.field() == EncodeError::Field::Number ||
                error.field() == EncodeError::Field::MaintenanceDate);
    }
    fields = fieldsOf(InstrumentHeader{}, "14:05 13/12/2026");
    fields.number = "23";
    fields.maintenanceDate = "03/04/2005";
    fields.period = "";
    QVERIFY_THROWS_EXCEPTION(EncodeError,
                             initialiseInstrument(bench.link, fields, Regional::french()));
    QVERIFY(bench.port.events(Com).isEmpty());
    QVERIFY(!bench.link.isBusy());
}

void TestOperations::stops_data() {
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("stopSent");
    QTest::newRow("stopped") << QList<Fault>{} << 0 << true;
    QTest::newRow("several bytes")
        << QList<Fault>{fault('A', 0, Fault::Append, 0, "\x06")} << 0 << true;
    QTest::newRow("refused") << QList<Fault>{fault('A', 0, Fault::WrongAck)} << 1 << true;
    QTest::newRow("late") << QList<Fault>{fault('A', 0, Fault::Delay, 400)} << 1 << true;
    QTest::newRow("no wake-up") << QList<Fault>{fault('P', 0, Fault::NoAnswer)} << -1 << false;
    QTest::newRow("low battery") << QList<Fault>{fault('P', 0, Fault::WrongAck, 0, "\x05")} << -1
                                 << false;
}

void TestOperations::stops() {
    QFETCH(QList<Fault>, faults);
    QFETCH(int, result);
    QFETCH(bool, stopSent);
    Bench bench;
    for (const Fault& fault : faults)
        bench.port.faults(Com).add(fault);
    QCOMPARE(ArretSonde(bench.link), result);
    QCOMPARE(bench.writes().contains("41"), stopSent);
    QVERIFY(!bench.port.isOpen());
}

void TestOperations::downloadOutOfStep_data() {
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<StreamFault>("streamFault");
    // Bytes beyond the third continuation reply, arriving with it or just after it.
    const QByteArray stray(140, '\0');
    QTest::newRow("bytes after a reply")
        << QList<Fault>{fault(0x06, 4, Fault::Append, 0, stray)} << StreamFault::StrayBytes;
    // Come after the next acknowledgement, they fill its reply: records no instrument writes.
    QTest::newRow("bytes after a reply, late")
        << QList<Fault>{fault(0x06, 4, Fault::Append, 0, stray), fault(0x06, 4, Fault::Pieces, 7)}
        << StreamFault::ImpossibleRecord;
    // The reply to "P" before "L" followed by the start of another reply.
    QTest::newRow("bytes after the wake-up")
        << QList<Fault>{fault('P', 2, Fault::Append, 0, stray.left(5))} << StreamFault::StrayBytes;
}

void TestOperations::downloadOutOfStep() {
    QFETCH(QList<Fault>, faults);
    QFETCH(StreamFault, streamFault);
    Bench bench;
    const QList<QByteArray> records = campaign(336);
    bench.instrument->setRecords(records);
    for (const Fault& f : faults)
        bench.port.faults(Com).add(f);
    QCOMPARE(bench.download(), DownloadOutcome::Inconsistent);
    QCOMPARE(bench.result.fault, streamFault);
    QVERIFY(bench.result.doubtfulLine >= 1);
    // The lines before the doubtful one are the instrument's own, and nothing past the point
    // where the stream was seen to slip was asked for.
    const int trusted = bench.result.doubtfulLine - 1;
    QCOMPARE(bench.lines.mid(0, trusted), converted(records.mid(0, trusted), bench.header));
    QVERIFY(bench.lines.size() < 336);
    QCOMPARE(bench.result.measurements, measurementsOfLines(bench.lines));
    QCOMPARE(downloadWarnings(bench.result).size(), 1);
    QVERIFY(downloadWarnings(bench.result)
                .first()
                .contains(QString::number(bench.result.doubtfulLine)));
}

void TestOperations::downloadOfRecordsGoingBackInTime() {
    Bench bench;
    QList<QByteArray> records = campaign(60);
    // A record no instrument writes stops it at the end of its reply.
    QList<QByteArray> impossible = records;
    // A clock set back in the middle of the campaign: valid records, the download goes on.
    records[30] = makeRecord(QDateTime(QDate(2026, 2, 1), QTime(8, 0)), 3.6, 9500, false, false);
    impossible[45][1] = char(0x0D); // month 13
    bench.instrument->setRecords(records);
    QCOMPARE(bench.download(), DownloadOutcome::Inconsistent);
    QCOMPARE(bench.result.fault, StreamFault::TimeGoesBack);
    QCOMPARE(bench.result.doubtfulLine, 31);
    QCOMPARE(bench.lines.size(), 60);

    Bench second;
    second.instrument->setRecords(impossible);
    QCOMPARE(second.download(), DownloadOutcome::Inconsistent);
    QCOMPARE(second.result.fault, StreamFault::ImpossibleRecord);
    QCOMPARE(second.result.doubtfulLine, 46);
    // The third continuation reply held it (lines 42 to 57); no reply was asked for after it.
    QCOMPARE(second.lines.size(), 9 + 16 * 3);
}

void TestOperations::secondOperationIsRefusedWhileOneRuns() {
    Bench bench;
    bench.instrument->setRecords(campaign(40));
    bool refused = false;
    DownloadCallbacks callbacks;
    callbacks.linesAdded = [&](const QStringList&, QByteArrayView) {
        try {
            ArretSonde(bench.link);
        } catch (const LinkBusy&) {
            refused = true;
        }
    };
    QCOMPARE(bench.download(callbacks), DownloadOutcome::Complete);
    QVERIFY(refused);
    QVERIFY(!bench.writes().contains("41"));
}

void TestOperations::recoveryFileKeepsWhatWasReceived() {
    QTemporaryDir dir;
    const QString path = dir.filePath("sub/recovery.txt");
    InstrumentHeader header;
    header.Number = "12";
    header.TypeIndex = 1;
    header.Comment = QStringLiteral("Cave = 100% é  ");
    header.MeasurementCount = "3";
    const QStringList lines{"08:45 15/06/2014\t3,6\t489\t22027\t1\t0\t123",
                            "09:00 15/06/2014\t3,6\t\t\t0\t0\t7",
                            // Any text survives, not only the digits of a converted record.
                            QString::fromUtf8("09:15 15/06/2014\t3,6 é 🙂\t\t\t0\t0\t7")};
    {
        RecoveryFile writer(path);
        QVERIFY(writer.start(header));
        QVERIFY(writer.append(lines.mid(0, 1)));
        QVERIFY(writer.append(lines.mid(1)));
        // The writer is never closed properly: what it appended must already be on disk.
        const auto content = RecoveryFile(path).read();
        QVERIFY(content);
        QCOMPARE(content->lines, lines);
        QCOMPARE(content->header.Comment, header.Comment);
        QCOMPARE(content->header.TypeIndex, 1);
        QCOMPARE(content->header.MeasurementCount, QStringLiteral("3"));
    }
    // A line cut short by the end of the program is dropped, the others stay.
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    file.write("10:00 15/06");
    file.close();
    QCOMPARE(RecoveryFile(path).read()->lines, lines);

    RecoveryFile(path).remove();
    QVERIFY(!RecoveryFile(path).read());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a recovery file\nLINES\nx\n");
    file.close();
    QVERIFY(!RecoveryFile(path).read());
}

// A copy keeps the block and each line's record as they came; each download claims a copy of its
// own, and only copies no running program holds are left-overs.
void TestOperations::recoveryCopiesKeepTheBytesAndAreEachOnesOwn() {
    QTemporaryDir dir;
    const QString base = dir.filePath("copies/download.txt");
    InstrumentHeader header;
    header.Number = "12";
    header.MeasurementCount = "2";
    const QByteArray block = QByteArray::fromHex("050a5980010000000000000000284848000000020808"
                                                 "32320001050002315465737420202020202020202020"
                                                 "20202008582103");
    const QList<QByteArray> records = campaign(2);
    const QStringList lines = converted(records, header);
    {
        const std::unique_ptr<RecoveryFile> first = RecoveryFile::claim(base);
        QCOMPARE(first->path(), base);
        QVERIFY(first->start(header, block));
        QVERIFY(first->append(lines, records.join()));
        const std::unique_ptr<RecoveryFile> second = RecoveryFile::claim(base);
        QCOMPARE(second->path(), dir.filePath("copies/download-2.txt"));
        QVERIFY(second->start(header));
        QVERIFY(second->append(lines.mid(0, 1), records.at(0)));
        // Both are held by this running program: no left-over, and no third start on them.
        QVERIFY(RecoveryFile::leftOver(base).empty());
        QVERIFY(!RecoveryFile(base).start(header));

        const auto content = RecoveryFile(base).read();
        QVERIFY(content);
        QCOMPARE(content->lines, lines);
        QCOMPARE(content->records, records.join());
        QCOMPARE(content->parameterBlock, block);
    }
    // Their program gone, both are left-overs; a copy of the earlier form keeps its lines.
    QFile older(dir.filePath("copies/download-7.txt"));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("NIVALIS-RECOVERY 1\nNumber=9\nLINES\n" + lines.first().toUtf8() + "\n");
    older.close();
    const std::vector<std::unique_ptr<RecoveryFile>> left = RecoveryFile::leftOver(base);
    QStringList names;
    for (const auto& copy : left)
        names << QFileInfo(copy->path()).fileName();
    QCOMPARE(names, (QStringList{"download-2.txt", "download-7.txt", "download.txt"}));
    QCOMPARE(left.at(0)->read()->records, records.at(0));
    const auto earlier = left.at(1)->read();
    QCOMPARE(earlier->lines, lines.mid(0, 1));
    QCOMPARE(earlier->header.Number, QStringLiteral("9"));
    QVERIFY(earlier->records.isEmpty());
    // Held by this program now: a new download claims another name.
    QCOMPARE(RecoveryFile::claim(base)->path(), dir.filePath("copies/download-3.txt"));
}

// The simulator's default campaign ends at the last whole hour. At its longest it spans more
// years than the record's two year bits tell apart: a record four years old all but an hour
// reads as one of an instrument clock a little ahead, but no line is dated more than a day on.
void TestOperations::longestSimulatedCampaignIsNeverDatedAhead() {
    const QDateTime now = QDateTime::currentDateTime();
    const SimInstrument instrument = SimInstrument::plausible(now, 65535);
    const RecordConverter converter(ParameterBlock{}, now, Regional::french());
    // The instrument's clock knows no daylight saving time: its stamps are plain wall-clock.
    const QDateTime latest = QDateTime(now.date(), now.time(), Qt::UTC).addDays(1);
    int previous = 0;
    for (int i = 0; i < instrument.recordCount(); ++i) {
        const QByteArray bytes = instrument.record(i);
        MeasurementRecord record{};
        std::copy(bytes.begin(), bytes.end(), record.begin());
        const QString line = converter.convert(record, previous).line;
        const QDate date = QDate::fromString(line.mid(6, 10), QStringLiteral("dd/MM/yyyy"));
        const QTime time = QTime::fromString(line.left(5), QStringLiteral("HH:mm"));
        QVERIFY2(QDateTime(date, time, Qt::UTC) <= latest, qPrintable(line));
    }
}

QTEST_GUILESS_MAIN(TestOperations)
#include "test_operations.moc"
