/*
 * Runs the menu's operations on a simulated instrument behind a scripted port, then checks how
 * they end, which commands were written and whether the port is closed again. The tests with a
 * _data twin run once per row: the row's faults go into the port first, the operation follows, and
 * the expectations are compared last. Bench.writes() lists commands as hex, so a byte is looked
 * for as its ASCII code, 'A' as "41" and 'e' as "65". Entries that cannot be encoded must leave
 * the port untouched and the link free. The last two tests leave the instrument aside and check
 * the recovery files that keep a download's lines.
 */
#include "test_operations.h"

using namespace nivalis;
using namespace nivalis::test;

namespace {

// The values are matched by position, so their order must follow the members of TransferFields.
// The start comes from the caller instead of the header.
TransferFields fieldsOf(const InstrumentHeader& header, const QString& start) {
    return {header.Number,          header.TypeIndex,      start,
            header.MaintenanceDate, header.Period,         header.Coefficient,
            header.Background,      header.BackgroundTime, header.Comment};
}

} // namespace

// One outcome serves for both the block and the clock, so a row's faults have to strike both
// reads. That is why they use 0, where a number such as 1 or 2 in other tables picks out a single
// occurrence of the command.
void TestOperations::reads_data() {
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<OperationResult::Ending>("outcome");
    QTest::newRow("answered") << QList<Fault>{} << OperationResult::Done;
    QTest::newRow("no wake-up") << QList<Fault>{fault('P', 0, Fault::NoAnswer)}
                                << OperationResult::NoAnswer;
    // An instrument that replies to the wake-up with 0x05 in place of the usual acknowledgement
    // ends the read just as silence does.
    QTest::newRow("low battery") << QList<Fault>{fault('P', 0, Fault::WrongAck, 0, "\x05")}
                                 << OperationResult::NoAnswer;
    // Two faults are needed: 'e' asks for the block and 'h' for the clock, and both replies must
    // be cut for both reads to end as NotRead.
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
    // The lambda holds only the read itself: withWokenInstrument does the wake-up before it and
    // closes the port after it. When the wake-up fails, its own NoAnswer is the result and no 'e'
    // goes out.
    const OperationResult parameters = withWokenInstrument(
        bench.link, [&] { return LireParametres(bench.link, Regional::french(), bench.header); });
    QCOMPARE(parameters.ending(), outcome);
    QCOMPARE(parameters.ok(), outcome == OperationResult::Done);
    // A block cut short still gives the fields whose bytes came (the coefficient comes early).
    QCOMPARE(bench.header.Coefficient,
             outcome == OperationResult::NoAnswer ? QString() : QStringLiteral("50"));
    // A marker no clock reading could produce, so that any change to the string shows.
    QString clock = QStringLiteral("kept");
    QCOMPARE(withWokenInstrument(bench.link, [&] { return LireHorloge(bench.link, 2026, clock); })
                 .ending(),
             outcome);
    // The clock read last stays unless a whole one came.
    QCOMPARE(clock == QStringLiteral("kept"), outcome != OperationResult::Done);
    // The read command 'e' (0x65) goes out once the wake-up is answered, even if its reply is then
    // cut short; without a wake-up it must not be sent.
    QCOMPARE(bench.writes().contains("65"), outcome != OperationResult::NoAnswer);
    QVERIFY(!bench.port.isOpen());
}

// The column "lost" names a command that goes astray before the instrument gets it, char(0)
// meaning none. A fault on the same letter spoils only the reply. The two look alike to the
// program until it reads the clock back, hence the separate expectations for the outcome and the
// read back.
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
    // The program sees no answer here either, but the clock read back still stands near 12:00
    // instead of 10:00, so the result is NotTaken. The lost command is expected to be absent from
    // writes().
    QTest::newRow("H lost on its way")
        << true << QList<Fault>{} << 'H' << R::NotAcknowledged << R::NotTaken << false;
    // The instrument did take the clock, so clockSet is true, yet the step cannot confirm it: with
    // 'h' unanswered too, it ends as NotAcknowledged.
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
    // The two hours are what tells Took from NotTaken. With the instrument already at 10:00, a
    // lost 'H' would read back as the hour asked for.
    bench.instrument->setClock(QDateTime(today, QTime(12, 0)));
    const QString text = today.toString("dd/MM/yyyy") + QStringLiteral(" 1_:__:__");
    // An empty optional means "keep the instrument's clock": the step then sends no 'H' and goes
    // on to read the block.
    const auto newClock = modify ? std::optional<QString>(text) : std::nullopt;
    const OperationResult result =
        clockStep(bench.link, newClock, Regional::french(), bench.header);
    QCOMPARE(result.ending(), outcome);
    QCOMPARE(result.readBack(), readBack);
    const QStringList writes = bench.writes();
    // The clock's layout packed by hand: BCD hour 10, the year's two low bits above the day.
    auto bcd = [](int value) { return 16 * (value / 10) + value % 10; };
    // The bytes are 'H' (0x48), two zeros for minutes and seconds, the hour, the day with the year
    // bits, and the month. For 13/12/2026: 2026 % 4 = 2, so 64 * 2 + 0x13 = 0x93, and the whole is
    // "480000109312". A BCD day is at most 0x31, below 64, so it cannot run into the year bits.
    const QString command = QStringLiteral("48000010%1%2")
                                .arg(64 * (today.year() % 4) + bcd(today.day()), 2, 16, QChar(u'0'))
                                .arg(bcd(today.month()), 2, 16, QChar(u'0'));
    QCOMPARE(writes.contains(command), clockSet);
    // The block is read only once the clock is settled, whether kept, acknowledged or confirmed by
    // reading back. An unconfirmed clock ends the step before any 'e'.
    QCOMPARE(writes.contains("65"), outcome == OperationResult::Done);
    if (outcome == OperationResult::Done)
        QCOMPARE(bench.header.Coefficient, QStringLiteral("50"));
    QVERIFY(!bench.port.isOpen());
}

// The first text is no calendar date. The second is one, but only the year's remainder by 4 is
// sent: 2099 leaves 3, as 2027 does, so the instrument could not give the same year back.
void TestOperations::clockTextThatCannotBeSentSendsNothing() {
    Bench bench;
    QVERIFY_THROWS_EXCEPTION(EncodeError,
                             clockStep(bench.link, QStringLiteral("31/02/2015 10:00:00"),
                                       Regional::french(), bench.header));
    // A real date the instrument would give back in another year.
    QVERIFY_THROWS_EXCEPTION(EncodeError,
                             clockStep(bench.link, QStringLiteral("31/12/2099 23:59:59"),
                                       Regional::french(), bench.header));
    // setClock makes the same check when called directly, without relying on clockStep.
    QVERIFY_THROWS_EXCEPTION(EncodeError,
                             setClock(bench.link, QStringLiteral("31/12/2099 23:59:59")));
    // No event at all means the text was refused before the wake-up. The link must also be free
    // after the exception, or the next operation would be turned away with LinkBusy.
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
    // The stop sent before the block need not be acknowledged: the initialisation goes on and its
    // own answer decides the result.
    QTest::newRow("A unanswered") << QList<Fault>{fault('A', 0, Fault::NoAnswer)} << char(0)
                                  << R::Done << R::NotReadBack;
    // Only the first byte of the reply counts: 0x06 acknowledges the block, and the 0x15 behind it
    // neither refuses it nor causes a read back.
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
    // This read must succeed, since its header fills the fields sent below. The faults are
    // therefore added after it: a 'P' fault put in earlier would spoil this wake-up as well.
    QCOMPARE(withWokenInstrument(
                 bench.link,
                 [&] { return LireParametres(bench.link, Regional::french(), bench.header); })
                 .ending(),
             OperationResult::Done);
    // Kept to show that the instrument's block is unchanged when the command does not reach it.
    const QByteArray before = bench.instrument->block();
    for (const Fault& fault : faults)
        bench.port.faults(Com).add(fault);
    bench.port.lost = lost;
    TransferFields fields = fieldsOf(bench.header, "14:05 13/12/2026");
    fields.period = "60";
    fields.comment = QStringLiteral("Sous-sol é");
    // Built with the same function the operation is expected to use, so the comparisons below
    // check what was sent and stored, not the encoding itself.
    const QByteArray payload = buildInitPayload(fields, Regional::french());

    const OperationResult result = initialiseInstrument(bench.link, fields, Regional::french());
    QCOMPARE(result.ending(), outcome);
    QCOMPARE(result.readBack(), readBack);
    const QStringList writes = bench.writes();
    QCOMPARE(writes.contains(payload.toHex()), outcome != OperationResult::NoAnswer && !lost);
    // The row "unanswered, read back cut" belongs here although it ends as NotAcknowledged: the
    // instrument did take the block, and only the confirmation failed.
    if (outcome != OperationResult::NoAnswer && !lost) {
        // Stop first, then the block, each after a wake-up.
        QVERIFY(writes.indexOf("41") < writes.indexOf(payload.toHex()));
        // mid(1) drops the command byte, which is not part of the stored block. For the same
        // reason offset 26 of the block is found at 1 + 26 in the payload.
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
    // An empty header leaves the number and the maintenance date empty as well, so three entries
    // are wrong at once with the coefficient of 256.
    TransferFields fields = fieldsOf(InstrumentHeader{}, "14:05 13/12/2026");
    fields.coefficient = "256";
    try {
        initialiseInstrument(bench.link, fields, Regional::french());
        QFAIL("the entry was not refused");
    } catch (const EncodeError& error) {
        // Either of the two empty entries may be reported first, but the coefficient must not come
        // ahead of both.
        QVERIFY(error.field() == EncodeError::Field::Number ||
                error.field() == EncodeError::Field::MaintenanceDate);
    }
    // The number and the maintenance date are filled in this time, and with an empty period the
    // entry must still be refused.
    fields = fieldsOf(InstrumentHeader{}, "14:05 13/12/2026");
    fields.number = "23";
    fields.maintenanceDate = "03/04/2005";
    fields.period = "";
    QVERIFY_THROWS_EXCEPTION(EncodeError,
                             initialiseInstrument(bench.link, fields, Regional::french()));
    QVERIFY(bench.port.events(Com).isEmpty());
    QVERIFY(!bench.link.isBusy());
}

// The result is 0 when the stop is acknowledged, 1 when it was sent without a valid answer in
// time, and -1 when the wake-up failed and nothing was sent. Hence stopSent is true for 1 and
// false for -1.
void TestOperations::stops_data() {
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("stopSent");
    QTest::newRow("stopped") << QList<Fault>{} << 0 << true;
    QTest::newRow("several bytes")
        << QList<Fault>{fault('A', 0, Fault::Append, 0, "\x06")} << 0 << true;
    QTest::newRow("refused") << QList<Fault>{fault('A', 0, Fault::WrongAck)} << 1 << true;
    // An answer that comes too late counts as a refusal, though the command itself went out.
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

void TestOperations::secondOperationIsRefusedWhileOneRuns() {
    Bench bench;
    // The download needs records to deliver, since the second operation is attempted from its
    // linesAdded callback.
    bench.instrument->setRecords(campaign(40));
    bool refused = false;
    DownloadCallbacks callbacks;
    // The callback runs inside the download, while the link is still taken. The exception is
    // caught here so that it does not travel up through the download, which must still complete.
    callbacks.linesAdded = [&](const QStringList&, QByteArrayView) {
        try {
            ArretSonde(bench.link);
        } catch (const LinkBusy&) {
            refused = true;
        }
    };
    QCOMPARE(bench.download(callbacks), DownloadOutcome::Complete);
    QVERIFY(refused);
    // The refusal has to come before any byte is written: a stop sent at this point would break
    // into the running transfer.
    QVERIFY(!bench.writes().contains("41"));
}

void TestOperations::recoveryFileKeepsWhatWasReceived() {
    QTemporaryDir dir;
    // The folder "sub" does not exist yet: start() has to create it.
    const QString path = dir.filePath("sub/recovery.txt");
    InstrumentHeader header;
    header.Number = "12";
    header.TypeIndex = 1;
    // The header is stored as Key=value lines, so the equals sign, the percent sign, the accent
    // and the trailing spaces must all survive the round trip.
    header.Comment = QStringLiteral("Cave = 100% é  ");
    header.MeasurementCount = "3";
    // The second line has empty columns between its tabs; they must come back as they were, or the
    // later values would shift to other columns.
    const QStringList lines{"08:45 15/06/2014\t3,6\t489\t22027\t1\t0\t123",
                            "09:00 15/06/2014\t3,6\t\t\t0\t0\t7"};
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
    // No line end follows, which is how a write broken off midway looks; reading keeps only the
    // lines that were finished.
    file.write("10:00 15/06");
    file.close();
    QCOMPARE(RecoveryFile(path).read()->lines, lines);

    RecoveryFile(path).remove();
    QVERIFY(!RecoveryFile(path).read());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A LINES section is not enough: without the expected first line the file is not taken for a
    // recovery file and read() gives nothing.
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
        // claim() both picks the name and holds it for as long as the object lives. The base name
        // is free here, so it is the one given.
        const std::unique_ptr<RecoveryFile> first = RecoveryFile::claim(base);
        QCOMPARE(first->path(), base);
        QVERIFY(first->start(header, block));
        QVERIFY(first->append(lines, records.join()));
        // The base name is held by the first copy, so the next claim moves on to the suffix -2.
        const std::unique_ptr<RecoveryFile> second = RecoveryFile::claim(base);
        QCOMPARE(second->path(), dir.filePath("copies/download-2.txt"));
        QVERIFY(second->start(header));
        QVERIFY(second->append(lines.mid(0, 1), records.at(0)));
        // Both are held by this running program: no left-over, and no third start on them.
        QVERIFY(RecoveryFile::leftOver(base).empty());
        QVERIFY(!RecoveryFile(base).start(header));

        // Being held prevents another start on the file, not reading it.
        const auto content = RecoveryFile(base).read();
        QVERIFY(content);
        QCOMPARE(content->lines, lines);
        QCOMPARE(content->records, records.join());
        QCOMPARE(content->parameterBlock, block);
    }
    // Their program gone, both are left-overs; a copy of the earlier form keeps its lines.
    QFile older(dir.filePath("copies/download-7.txt"));
    QVERIFY(older.open(QIODevice::WriteOnly));
    // This earlier form has no block and no record bytes, only header values and converted lines.
    older.write("NIVALIS-RECOVERY 1\nNumber=9\nLINES\n" + lines.first().toUtf8() + "\n");
    older.close();
    // The two copies were released when their objects went out of scope, while their files stayed.
    // The objects returned here hold the copies in turn until the vector is destroyed.
    const std::vector<std::unique_ptr<RecoveryFile>> left = RecoveryFile::leftOver(base);
    QStringList names;
    for (const auto& copy : left)
        names << QFileInfo(copy->path()).fileName();
    // The names come in character order, where '-' (0x2D) precedes '.' (0x2E), so the base name is
    // last. The indexes below rely on this: 0 is the second copy with its single record, 1 the
    // earlier form.
    QCOMPARE(names, (QStringList{"download-2.txt", "download-7.txt", "download.txt"}));
    QCOMPARE(left.at(0)->read()->records, records.at(0));
    const auto earlier = left.at(1)->read();
    QCOMPARE(earlier->lines, lines.mid(0, 1));
    QCOMPARE(earlier->header.Number, QStringLiteral("9"));
    QVERIFY(earlier->records.isEmpty());
    // Held by this program now: a new download claims another name.
    QCOMPARE(RecoveryFile::claim(base)->path(), dir.filePath("copies/download-3.txt"));
}
