#include "test_operations.h"

using namespace nivalis;
using namespace nivalis::test;

namespace {

const QByteArray Ack(1, 0x06);

} // namespace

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
    const DownloadCallbacks callbacks{
        [&] { shown.clear(); },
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
    QCOMPARE(int(read.campaign->measurements.size()) + read.campaign->skippedLines,
             MaxDownloadLines);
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
