/*
 * Drives Archive through its storing and listing calls and compares what comes back with the
 * downloads that were put in. Data goes from makeDownload into store, whose returned id is then
 * the key for setDetails and download, and comes back through list or the listing command. The
 * tests share settings_, which says where the database is, and count rows from nothing, so they
 * need an archive that starts empty. A state that Archive itself would not produce is written in
 * SQL over a named direct connection. The objects of such a connection live in an inner block,
 * because Qt wants them gone before removeDatabase.
 */
#include "test_archive.h"

using namespace nivalis;
using namespace nivalis::test;

// A campaign is recognised by its instrument and its start; of several downloads of one campaign,
// the one with more lines wins.
void TestArchive::storeExtendsAndNeverShrinks() {
    Archive archive(settings_, Regional::french());
    QVERIFY2(archive.open(), qPrintable(archive.error()));
    // 100 lines out of 150 announced: the campaign starts incomplete, which leaves room for the
    // longer download below.
    const ArchivedDownload first = makeDownload("17", 0, 100, false, 150);
    const Archive::StoreResult added = archive.store(first);
    QCOMPARE(added.outcome, Archive::Stored::Added);
    QVERIFY(archive.setDetails(added.id, {"Mairie", "1 place", "Cave", "Ville", "Ana", "sec"}));

    // Shorter, interrupted, or the same again: nothing changes.
    for (const ArchivedDownload& again : {makeDownload("17", 0, 60, true), first}) {
        // The first candidate is complete but brings 60 lines against the 100 stored, so length
        // decides and not completeness. The second ties at 100, and a tie keeps what is there.
        const Archive::StoreResult kept = archive.store(again);
        QCOMPARE(kept.outcome, Archive::Stored::Kept);
        QCOMPARE(kept.id, added.id);
        const std::optional<ArchivedDownload> stored = archive.download(added.id);
        QVERIFY(stored);
        QCOMPARE(stored->lines, first.lines);
        QCOMPARE(stored->records, first.records);
        // The complete flag of the 60-line download must not pass to the row that was kept.
        QVERIFY(!stored->complete());
    }

    // Longer: the whole campaign is replaced, its details stay.
    const ArchivedDownload longer = makeDownload("17", 0, 150, true);
    QCOMPARE(archive.store(longer).outcome, Archive::Stored::Extended);
    const std::optional<ArchivedDownload> stored = archive.download(added.id);
    QVERIFY(stored);
    // Lines, raw blocks, header, origin and time must come from the same download, or the row
    // would be a mixture of two.
    QCOMPARE(stored->lines, longer.lines);
    QCOMPARE(stored->records, longer.records);
    QCOMPARE(stored->parameterBlock, longer.parameterBlock);
    QCOMPARE(stored->header.Comment, longer.header.Comment);
    QCOMPARE(stored->header.MaintenanceDate, longer.header.MaintenanceDate);
    QCOMPARE(stored->header.TypeIndex, 1);
    QCOMPARE(stored->host, longer.host);
    QCOMPARE(stored->account, longer.account);
    QCOMPARE(stored->downloadedAt, longer.downloadedAt);
    QVERIFY(stored->complete());

    const std::optional<QList<ArchivedCampaign>> all = archive.list();
    QVERIFY(all);
    // Extending works in place: the id from the first store still finds the campaign, and no
    // second row appears.
    QCOMPARE(all->size(), 1);
    const ArchivedCampaign& campaign = all->first();
    QCOMPARE(campaign.received, 150);
    QCOMPARE(campaign.periods, 150);
    // The room was entered before the extension, and the longer download carries no details of its
    // own.
    QCOMPARE(campaign.details.room, QStringLiteral("Cave"));
    QCOMPARE(campaign.firstPeriod, QDateTime(QDate(2025, 2, 1), QTime(0, 0), Qt::UTC));
    // 150 periods of one hour are 6 days and 6 hours, so lastPeriod is the end of the last period;
    // its start would be 05:00.
    QCOMPARE(campaign.lastPeriod, QDateTime(QDate(2025, 2, 7), QTime(6, 0), Qt::UTC));
    QVERIFY(campaign.mean && campaign.uncertainty);

    // Another start of the same instrument is another campaign.
    QCOMPARE(archive.store(makeDownload("17", 200, 5, true)).outcome, Archive::Stored::Added);
    QCOMPARE(archive.list()->size(), 2);
}

void TestArchive::schemaIsVersioned() {
    // The first run creates the schema, the second opens an existing one. A reopening that
    // recorded its version again would show up in the row count below.
    for (int run = 0; run < 2; ++run) {
        Archive archive(settings_);
        QVERIFY2(archive.open(), qPrintable(archive.error()));
    }
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QVERIFY(archive.store(makeDownload("5", 0, 3, true)).outcome == Archive::Stored::Added);
    }
    {
        QSqlDatabase db = directConnection(settings_, "look");
        QVERIFY(db.open());
        QSqlQuery query(db);
        // One row for each version the archive went through.
        QVERIFY(query.exec("SELECT version FROM schema_version ORDER BY version"));
        // Versions must run from 1 without a gap or a duplicate, and the failing next() after the
        // loop proves that nothing follows the current one.
        for (int version = 1; version <= Archive::SchemaVersion; ++version) {
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toInt(), version);
        }
        QVERIFY(!query.next());
        // A later program's database is left alone.
        QVERIFY(query.exec("UPDATE schema_version SET version = 99"));
    }
    // Done after the block, once db and query are destroyed; Qt complains about a connection still
    // in use.
    QSqlDatabase::removeDatabase("look");
    Archive archive(settings_);
    QVERIFY(!archive.open());
    // The refusal has to name the version it met, so that the user can tell a newer database from
    // a damaged one.
    QVERIFY2(archive.error().contains("99"), qPrintable(archive.error()));
}

void TestArchive::processesAtOnceLoseAndDoubleNothing_data() {
    QTest::addColumn<int>("processes");
    QTest::addColumn<int>("Count");
    // Two workers with 40 each must leave (1 + 2) * 40 = 120 campaigns; the row below gives (1 +
    // 20) * 5 = 105.
    QTest::newRow("two") << 2 << 40;
    // Those that find the trail missing make it in turn while the first already archive.
    QTest::newRow("twenty") << 20 << 5;
}

void TestArchive::processesAtOnceLoseAndDoubleNothing() {
    QFETCH(int, processes);
    QFETCH(int, Count);
    // The schema too is created by the workers themselves, at once.
    QList<std::shared_ptr<QProcess>> workers;
    for (int worker = 0; worker < processes; ++worker) {
        // QProcess cannot be copied, so the list holds shared pointers.
        auto process = std::make_shared<QProcess>();
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // start() does not wait for the process to end. Starting them in one loop and waiting in
        // another is what makes the workers overlap.
        process->start(NIVALIS_ARCHIVE_WORKER,
                       {QString::number(worker), QString::number(Count), settings_.file});
        workers << process;
    }
    for (const auto& process : workers) {
        QVERIFY(process->waitForFinished(120000));
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
    }
    Archive archive(settings_);
    QVERIFY(archive.open());
    const std::optional<QList<ArchivedCampaign>> all = archive.list();
    QVERIFY(all);
    // One set of Count campaigns is shared by the workers, and each worker adds Count of its own.
    // A lost write makes the total too small, a doubled one too large.
    QCOMPARE(all->size(), (1 + processes) * Count);
    QSet<QString> numbers;
    for (const ArchivedCampaign& campaign : *all) {
        numbers << campaign.instrumentNumber;
        // A shared campaign holds the longest download, whichever came first.
        QCOMPARE(campaign.received, campaign.instrumentNumber.toInt() < 1000 ? 19 + processes : 10);
    }
    // As many distinct numbers as rows: no instrument appears twice, which the total alone would
    // not show if one loss and one double cancelled out.
    QCOMPARE(numbers.size(), (1 + processes) * Count);
}

void TestArchive::listFilters_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("instruments");
    QTest::newRow("all") << QStringList{} << QStringList{"11", "12", "13"};
    QTest::newRow("instrument") << QStringList{"--instrument", "12"} << QStringList{"12"};
    QTest::newRow("site, any case") << QStringList{"--site", "JULES"} << QStringList{"11", "13"};
    QTest::newRow("site, accented capital") << QStringList{"--site", "École"} << QStringList{"11"};
    // É must fold to é as well. SQLite's own LIKE folds ASCII letters only, so this row fails if
    // the filter relies on it.
    QTest::newRow("site, accented in capitals")
        << QStringList{"--site", "ÉCOLE JULES"} << QStringList{"11"};
    // No site contains a percent sign. Passed unescaped to LIKE it would match all three
    // campaigns.
    QTest::newRow("wildcards are letters") << QStringList{"--site", "%"} << QStringList{};
    QTest::newRow("client") << QStringList{"--client", "mair"} << QStringList{"13"};
    QTest::newRow("technician") << QStringList{"--technician", "Bob"} << QStringList{"12"};
    // Dates are accepted day first with slashes or in ISO form. Campaign 12 starts 240 hours after
    // 1 February, which is 11 February at 00:00, so it sits exactly on the bound.
    QTest::newRow("from") << QStringList{"--from", "11/02/2025"} << QStringList{"12", "13"};
    QTest::newRow("to, inclusive") << QStringList{"--to", "2025-02-11"} << QStringList{"11", "12"};
    // The day after this one has a five-digit year, so an inclusive end found by stepping to the
    // next day would no longer sort correctly as text.
    QTest::newRow("to, the last day there is")
        << QStringList{"--to", "31/12/9999"} << QStringList{"11", "12", "13"};
    QTest::newRow("from, the first day there is")
        << QStringList{"--from", "01/01/0001", "--to", "2025-02-01"} << QStringList{"11"};
    // Both conditions must hold: the site leaves 11 and 13, the date leaves 12 and 13.
    QTest::newRow("together") << QStringList{"--site", "jules", "--from", "11/02/2025"}
                              << QStringList{"13"};
}

void TestArchive::listFilters() {
    QFETCH(QStringList, options);
    QFETCH(QStringList, instruments);
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        // In the details, the first text is the site, the fourth the client and the fifth the
        // technician. Offsets 0, 240 and 500 are hours, giving starts on 1, 11 and 21 February.
        const QList<std::pair<ArchivedDownload, CampaignDetails>> campaigns{
            {makeDownload("11", 0, 5, true), {"École Jules Ferry", "", "", "Privé", "Ana", ""}},
            {makeDownload("12", 240, 5, true), {"Gare", "", "", "SNCF", "Bob", ""}},
            {makeDownload("13", 500, 5, true), {"Collège Jules Verne", "", "", "Mairie", "", ""}},
        };
        for (const auto& [download, details] : campaigns)
            QVERIFY(archive.setDetails(archive.store(download).id, details));
    }
    // Goes through the command line, so option parsing is tested along with the query. The lists
    // are compared in order.
    QCOMPARE(instrumentsOf(listed(bench(), options)), instruments);
}

// A listing of many thousand campaigns is read in batches, beside the database's answer: every
// campaign once, in the listing's order, its texts whole; a listing the database refuses half way
// is an error, not a shorter list.
void TestArchive::longListingInOrderOrRefused() {
    // Even, so that each of the two originals gets exactly half of the copies.
    constexpr int Copies = 20000;
    QList<ArchivedCampaign> originals;
    {
        Archive archive(settings_);
        QVERIFY2(archive.open(), qPrintable(archive.error()));
        const qint64 first = archive.store(makeDownload("41", 0, 5, true)).id;
        // The backslash, the accents and the character 31 are there to upset the reading: summary
        // uses character 31 as a separator, and a text that contains it must still come back
        // whole.
        QVERIFY(archive.setDetails(
            first, {QStringLiteral("École \\ Süd \x1f"), "", "", "", QStringLiteral("Zoé"), ""}));
        const qint64 second = archive.store(makeDownload("42", 30, 7, true)).id;
        QVERIFY(archive.setDetails(second, {QStringLiteral("Mairie"), "", "", "", "", ""}));
        originals = archive.list().value_or(QList<ArchivedCampaign>{});
        QCOMPARE(originals.size(), 2);
    }
    const bool postgres = settings_.backend == ArchiveSettings::Backend::PostgreSQL;
    {
        QSqlDatabase db = directConnection(settings_, "copies");
        QVERIFY(db.open());
        QStringList columns;
        const QSqlRecord record = db.record("campaigns");
        // Column names are read from the database, so a column added later is copied without a
        // change here. The four left out get their own values in the INSERT.
        for (int i = 0; i < record.count(); ++i) {
            if (!QStringList{"id", "first_period", "summary", "instrument_number"}.contains(
                    record.fieldName(i)))
                columns << record.fieldName(i);
        }
        // Copy n of the campaign with id (n % 2) + 1 gets the id 1000 + n and a first period
        // that puts it before the copies of higher n: the order differs from the ids'.
        const QString numbers =
            postgres ? QStringLiteral("generate_series(1, %1) AS n(i)").arg(Copies)
                     : QStringLiteral("(WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                      "FROM s WHERE i < %1) SELECT i FROM s) AS n")
                           .arg(Copies);
        // Copy 20000 gets 2000-01-01T00:00:00 and copy 1 gets 19999 minutes more,
        // 2000-01-14T21:19:00. The copies thus come before both originals of 2025.
        const QString period =
            postgres ? QStringLiteral("to_char(timestamp '2000-01-01' + (%1 - n.i) * interval "
                                      "'1 minute', 'YYYY-MM-DD\"T\"HH24:MI:SS')")
                           .arg(Copies)
                     : QStringLiteral("strftime('%Y-%m-%dT%H:%M:%S', '2000-01-01', '+' || "
                                      "(%1 - n.i) || ' minutes')")
                           .arg(Copies);
        // summary begins with the campaign's id, followed by character 31. This keeps the part
        // from that character on, and the INSERT puts the new id in front.
        const QString afterId = postgres ? "substr(summary, strpos(summary, chr(31)))"
                                         : "substr(summary, instr(summary, char(31)))";
        QSqlQuery query(db);
        // The four texts go in with a single arg() call, so a percent sign inside one is not taken
        // for a placeholder. arg() leaves the doubled sign alone, hence the replace that turns it
        // into the SQL modulo.
        QVERIFY2(query.exec(QStringLiteral("INSERT INTO campaigns (id, first_period, summary, "
                                           "instrument_number, %1) SELECT 1000 + n.i, %2, "
                                           "CAST(1000 + n.i AS TEXT) || %3, 'copy', %1 FROM "
                                           "campaigns, %4 WHERE campaigns.id = n.i %% 2 + 1")
                                .arg(columns.join(", "), period, afterId, numbers)
                                .replace("%%", "%")),
                 qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase("copies");

    Archive archive(settings_);
    QVERIFY2(archive.open(), qPrintable(archive.error()));
    const std::optional<QList<ArchivedCampaign>> listed = archive.list();
    QVERIFY2(listed, qPrintable(archive.error()));
    QCOMPARE(listed->size(), Copies + 2);
    for (int i = 0; i < Copies; ++i) {
        const ArchivedCampaign& copy = listed->at(i);
        // Row 0 is copy 20000, with id 21000 and made from the first original; row 19999 is copy
        // 1, with id 1001 and made from the second.
        const int n = Copies - i;
        const ArchivedCampaign& original = originals.at(n % 2 == 0 ? 0 : 1);
        // One test for the whole row, so that a failure can name the row among 20000.
        if (copy.id != 1000 + n || copy.details != original.details ||
            copy.campaignStart != original.campaignStart || copy.mean != original.mean ||
            copy.downloadedAt != original.downloadedAt)
            QFAIL(qPrintable(QStringLiteral("row %1: campaign %2, site %3")
                                 .arg(i)
                                 .arg(copy.id)
                                 .arg(copy.details.site)));
    }
    QCOMPARE(listed->at(Copies).id, originals.at(0).id);
    QCOMPARE(listed->at(Copies + 1).id, originals.at(1).id);
    ArchiveFilter site;
    site.site = QStringLiteral("süd");
    // Only the first original has this site: its 10000 copies and itself make 10001. The
    // lower-case ü must match as well.
    QCOMPARE(archive.list(site).value_or(QList<ArchivedCampaign>{}).size(), Copies / 2 + 1);

    // Another session holds the table: the listing waits its bounded time and says so.
    if (!postgres)
        return;
    {
        QSqlDatabase other = directConnection(settings_, "holder");
        QVERIFY(other.open());
        QSqlQuery lock(other);
        // PostgreSQL holds a table lock until the transaction ends, so the lock needs an open one.
        // This mode blocks even a plain SELECT.
        QVERIFY(lock.exec("BEGIN"));
        QVERIFY(lock.exec("LOCK TABLE campaigns IN ACCESS EXCLUSIVE MODE"));
        ArchiveSettings waiting = settings_;
        // Short, so that the refusal comes quickly; the other tests keep the usual wait.
        waiting.waitMs = 300;
        Archive held(waiting);
        // Opening must succeed while campaigns is locked, so that the failure below belongs to the
        // listing.
        QVERIFY2(held.open(), qPrintable(held.error()));
        QVERIFY(!held.list());
        QVERIFY2(held.error().contains("lock"), qPrintable(held.error()));
        QVERIFY(lock.exec("ROLLBACK"));
        // The same connection lists again once the table is free.
        QCOMPARE(held.list().value_or(QList<ArchivedCampaign>{}).size(), Copies + 2);
    }
    QSqlDatabase::removeDatabase("holder");
}
