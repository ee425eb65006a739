#include "test_archive.h"

#include "archive/placefile.h"

using namespace nivalis;
using namespace nivalis::test;

// The first schema, as the first programs made it, with the texts of a French PC.
bool makeVersion1Archive(const ArchiveSettings& settings, const ArchivedDownload& d) {
    const bool postgres = settings.backend == ArchiveSettings::Backend::PostgreSQL;
    bool made = false;
    {
        QSqlDatabase db = directConnection(settings, "version1");
        QSqlQuery query(db);
        const QString id = postgres ? "BIGSERIAL PRIMARY KEY" : "INTEGER PRIMARY KEY";
        const QString blob = postgres ? "BYTEA" : "BLOB";
        made =
            db.open() && query.exec("CREATE TABLE schema_version (version INTEGER NOT NULL)") &&
            query.exec("INSERT INTO schema_version (version) VALUES (1)") &&
            query.exec(
                QStringLiteral("CREATE TABLE campaigns (id %1, instrument_number TEXT NOT NULL, "
                               "campaign_start TEXT NOT NULL, instrument_type INTEGER NOT NULL, "
                               "parameter_block %2 NOT NULL, version TEXT NOT NULL, "
                               "maintenance_date TEXT NOT NULL, background TEXT NOT NULL, "
                               "background_time TEXT NOT NULL, coefficient TEXT NOT NULL, "
                               "period TEXT NOT NULL, comment TEXT NOT NULL, "
                               "measurement_count TEXT NOT NULL, records %2 NOT NULL, "
                               "lines TEXT NOT NULL, announced INTEGER NOT NULL, "
                               "received INTEGER NOT NULL, complete INTEGER NOT NULL, "
                               "downloaded_at TEXT NOT NULL, host TEXT NOT NULL, "
                               "account TEXT NOT NULL, first_period TEXT, last_period TEXT, "
                               "periods INTEGER NOT NULL, mean DOUBLE PRECISION, "
                               "uncertainty DOUBLE PRECISION, site TEXT NOT NULL DEFAULT '', "
                               "address TEXT NOT NULL DEFAULT '', room TEXT NOT NULL DEFAULT '', "
                               "client TEXT NOT NULL DEFAULT '', technician TEXT NOT NULL DEFAULT "
                               "'', notes TEXT NOT NULL DEFAULT '', UNIQUE (instrument_number, "
                               "campaign_start))")
                    .arg(id, blob)) &&
            query.exec("CREATE INDEX campaigns_first_period ON campaigns (first_period)") &&
            query.prepare(
                "INSERT INTO campaigns (instrument_number, campaign_start, instrument_type, "
                "parameter_block, version, maintenance_date, background, background_time, "
                "coefficient, period, comment, measurement_count, records, lines, announced, "
                "received, complete, downloaded_at, host, account, first_period, last_period, "
                "periods, site) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, "
                "?, '2025-02-01T00:00:00', '2025-02-15T00:00:00', ?, 'École')");
        const InstrumentHeader& h = d.header;
        for (const QVariant& value : QVariantList{h.Number,
                                                  h.StartDateTime,
                                                  h.TypeIndex,
                                                  d.parameterBlock,
                                                  h.Version,
                                                  h.MaintenanceDate,
                                                  h.Background,
                                                  h.BackgroundTime,
                                                  h.Coefficient,
                                                  h.Period,
                                                  h.Comment,
                                                  h.MeasurementCount,
                                                  d.records,
                                                  d.lines.join(u'\n'),
                                                  d.announced,
                                                  int(d.lines.size()),
                                                  d.downloadedAt.toString(Qt::ISODate),
                                                  d.host,
                                                  d.account,
                                                  int(d.lines.size())})
            query.addBindValue(value);
        made = made && query.exec();
    }
    QSqlDatabase::removeDatabase("version1");
    return made;
}

// A French PC and an English PC share one archive: each exports the file its own download
// saves, byte for byte, whichever PC archived the campaign, before and after the archive of the
// first programs is brought to the second schema.
void TestArchive::frenchAndEnglishPcsShareOneArchive() {
    Bench& b = bench();
    QTranslator english;
    QVERIFY(english.load(QStringLiteral(NIVALIS_ENGLISH_MODULE)));
    auto asEnglishPc = [&](bool yes) {
        b.regional = yes ? Regional{u'.'} : Regional::french();
        if (yes)
            QCoreApplication::installTranslator(&english);
        else
            QCoreApplication::removeTranslator(&english);
    };
    QByteArray saved[2];
    for (const bool englishPc : {false, true}) {
        asEnglishPc(englishPc);
        const QString path = dir_.filePath(englishPc ? "english.txt" : "french.txt");
        QCOMPARE(b.run({"download", "--port", Com, "--output", path}).status, 0);
        saved[englishPc] = contentOf(path);
    }
    asEnglishPc(false);
    QVERIFY(saved[0] != saved[1]);
    QVERIFY(saved[0].contains("Bdf : 4,0\r\n") && saved[1].contains("Background: 4.0\r\n"));
    std::optional<ArchivedDownload> french;
    {
        Archive archive(settings_, Regional::french());
        QVERIFY(archive.open());
        french = archive.download(1);
        QVERIFY(french);
    }
    for (const bool migrated : {false, true}) {
        if (migrated) {
            QVERIFY(dropTables(settings_));
            QVERIFY(makeVersion1Archive(settings_, *french));
        }
        for (const bool englishPc : {false, true}) {
            asEnglishPc(englishPc);
            const QString exported = dir_.filePath("exported.txt");
            const Run run = b.run({"archive", "export", "1", "--output", exported});
            asEnglishPc(false);
            QCOMPARE(run.status, 0);
            QVERIFY2(
                contentOf(exported) == saved[englishPc],
                qPrintable(QStringLiteral("migrated %1, English %2").arg(migrated).arg(englishPc)));
        }
    }
    // Nothing of the first schema's campaign was lost on the way.
    Archive archive(settings_, Regional::french());
    QVERIFY(archive.open());
    const std::optional<ArchivedDownload> after = archive.download(1);
    QVERIFY(after);
    QCOMPARE(after->records, french->records);
    QCOMPARE(after->parameterBlock, french->parameterBlock);
    QCOMPARE(after->lines, french->lines);
    QCOMPARE(after->header, french->header);
    QCOMPARE(archive.campaign(1)->details.site, QStringLiteral("École"));
    QCOMPARE(instrumentsOf(listed(b, {"--site", "ÉCOLE"})).size(), 1);
    // The listing reads the summary made on the way as the campaign itself.
    const auto rows = archive.list();
    QVERIFY(rows && rows->size() == 1);
    const ArchivedCampaign held = *archive.campaign(1);
    QCOMPARE(rows->first().id, held.id);
    QCOMPARE(rows->first().instrumentNumber, held.instrumentNumber);
    QCOMPARE(rows->first().campaignStart, held.campaignStart);
    QCOMPARE(rows->first().periods, held.periods);
    QCOMPARE(rows->first().details, held.details);
}

// An archive of the second schema, as its programs left it (the summary without its id, the
// columns in their former order), lists the same campaigns once brought to the third, and goes
// on numbering after them.
void TestArchive::listingSurvivesTheThirdSchema() {
    std::optional<QList<ArchivedCampaign>> before;
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        const qint64 first = archive.store(makeDownload("41", 0, 5, true)).id;
        QVERIFY(archive.setDetails(first, {QStringLiteral("Site \\ \x1f"), "", "", "Client", "",
                                           QStringLiteral("Notes\nsur\tdeux")}));
        ArchivedDownload doubtful = makeDownload("42", 30, 7, false);
        doubtful.outcome = DownloadOutcome::Inconsistent;
        doubtful.doubtfulLine = 4;
        QVERIFY(archive.store(doubtful).outcome == Archive::Stored::Added);
        before = archive.list();
        QVERIFY(before && before->size() == 2);
    }
    const bool postgres = settings_.backend == ArchiveSettings::Backend::PostgreSQL;
    {
        QSqlDatabase db = directConnection(settings_, "second");
        QVERIFY(db.open());
        QSqlQuery query(db);
        const QString afterId = postgres ? "substr(summary, strpos(summary, chr(31)) + 1)"
                                         : "substr(summary, instr(summary, char(31)) + 1)";
        for (const QString& statement :
             {QStringLiteral(
                  "CREATE TABLE second AS SELECT id, instrument_number, campaign_start, "
                  "instrument_type, version, maintenance_date, background, background_time, "
                  "coefficient, period, comment, measurement_count, announced, received, "
                  "complete, outcome, doubtful_line, downloaded_at, host, account, source_file, "
                  "first_period, last_period, periods, mean, uncertainty, coefficient_value, "
                  "background_tenths, background_hours, period_minutes, maintenance_day, site, "
                  "address, room, client, technician, notes, site_folded, client_folded, "
                  "technician_folded, %1 AS summary FROM campaigns")
                  .arg(afterId),
              QStringLiteral("DROP TABLE campaigns"),
              QStringLiteral("ALTER TABLE second RENAME TO campaigns"),
              QStringLiteral("DELETE FROM schema_version WHERE version = 3")})
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase("second");
    Archive archive(settings_);
    QVERIFY2(archive.open(), qPrintable(archive.error()));
    const std::optional<QList<ArchivedCampaign>> after = archive.list();
    QVERIFY(after && after->size() == before->size());
    auto fields = [](const ArchivedCampaign& c) {
        return QStringList{QString::number(c.id),
                           c.instrumentNumber,
                           c.campaignStart,
                           c.firstPeriod.toString(Qt::ISODate),
                           c.lastPeriod.toString(Qt::ISODate),
                           QString::number(c.periods),
                           QString::number(c.mean.value_or(-1), 'g', 17),
                           QString::number(c.received),
                           QString::number(int(c.outcome)),
                           QString::number(c.doubtfulLine),
                           c.downloadedAt.toString(Qt::ISODate),
                           c.host,
                           c.account,
                           c.maintenanceDate,
                           c.details.site,
                           c.details.client,
                           c.details.notes};
    };
    for (qsizetype i = 0; i < after->size(); ++i)
        QCOMPARE(fields(after->at(i)), fields(before->at(i)));
    QCOMPARE(after->at(1).doubtfulLine, 4);
    const qint64 next = archive.store(makeDownload("43", 60, 3, true)).id;
    QVERIFY(next > after->last().id);
    QCOMPARE(archive.list()->last().id, next);
}

// A summary is a cache of its row: one that disagrees with the row (another row's, cut, empty,
// a number alone, an integer too large, an older program's form) lists what the row's columns
// hold, and is made again; nothing is done on its word.
void TestArchive::summaryOutOfStepWithItsRow_data() {
    QTest::addColumn<QString>("summary"); // SQL of the second campaign's summary
    const bool postgres = qEnvironmentVariableIsSet("NIVALIS_TEST_POSTGRESQL");
    const QString unit = postgres ? "chr(31)" : "char(31)";
    const QString find = postgres ? "strpos" : "instr";
    QTest::newRow("another row's") << "(SELECT summary FROM campaigns WHERE id = 3)";
    QTest::newRow("empty") << "''";
    QTest::newRow("a number alone") << "'12345'";
    QTest::newRow("cut short") << QStringLiteral("substr(summary, 1, 40)");
    // Its periods (the seventh field) past any int: 2^32 + 30.
    QTest::newRow("integer too large")
        << QStringLiteral("replace(summary, %1 || '30' || %1 || '', %1 || '4294967326' || %1)")
               .arg(unit);
    QTest::newRow("the third schema's form")
        << QStringLiteral("substr(summary, 1, length(summary) - length('v4') - 1)");
    QTest::newRow("no id in front")
        << QStringLiteral("substr(summary, %1(summary, %2) + 1)").arg(find, unit);
}

void TestArchive::summaryOutOfStepWithItsRow() {
    QFETCH(QString, summary);
    const QList<QStringList> before = threeCampaigns(settings_);
    QCOMPARE(before.size(), 3);
    QString sound;
    {
        QSqlDatabase db = directConnection(settings_, "edit");
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("SELECT summary FROM campaigns WHERE id = 2") && query.next());
        sound = query.value(0).toString();
        QVERIFY2(query.exec(
                     QStringLiteral("UPDATE campaigns SET summary = %1 WHERE id = 2").arg(summary)),
                 qPrintable(query.lastError().text()));
        QVERIFY(query.exec("SELECT summary FROM campaigns WHERE id = 2") && query.next());
        QVERIFY(query.value(0).toString() != sound);
    }
    QSqlDatabase::removeDatabase("edit");
    {
        Archive archive(settings_);
        QVERIFY2(archive.open(), qPrintable(archive.error()));
        QCOMPARE(listedFields(archive.list()), before);
    }
    // The tool lists the same, and removes the campaign the row is.
    Bench& b = bench();
    const QJsonArray campaigns = listed(b);
    QCOMPARE(instrumentsOf(campaigns), (QStringList{"17", "18", "19"}));
    QCOMPARE(campaigns.at(1).toObject().value("id").toInt(), 2);
    QCOMPARE(campaigns.at(1).toObject().value("received").toInt(), 30);
    {
        QSqlDatabase db = directConnection(settings_, "look");
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("SELECT summary FROM campaigns WHERE id = 2") && query.next());
        QCOMPARE(query.value(0).toString(), sound);
    }
    QSqlDatabase::removeDatabase("look");
    Archive archive(settings_);
    QVERIFY(archive.open());
    QVERIFY(archive.remove(campaigns.at(1).toObject().value("id").toInt(), "doublon"));
    QCOMPARE(listedFields(archive.list()), (QList<QStringList>{before.at(0), before.at(2)}));
}

// The schema is read from the tables: a lost or removed mark of its versions makes no
// migration run again on a table it already made.
void TestArchive::lostSchemaMarkChangesNothing_data() {
    QTest::addColumn<QString>("loss");
    QTest::newRow("third's mark") << "DELETE FROM schema_version WHERE version = 3";
    QTest::newRow("latest mark") << QStringLiteral("DELETE FROM schema_version WHERE version = %1")
                                        .arg(Archive::SchemaVersion);
    QTest::newRow("every mark") << "DELETE FROM schema_version";
    QTest::newRow("the marks' table") << "DROP TABLE schema_version";
}

void TestArchive::lostSchemaMarkChangesNothing() {
    QFETCH(QString, loss);
    const QList<QStringList> before = threeCampaigns(settings_);
    QCOMPARE(before.size(), 3);
    {
        QSqlDatabase db = directConnection(settings_, "loss");
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY2(query.exec(loss), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase("loss");
    for (int opening = 0; opening < 2; ++opening) {
        Archive archive(settings_);
        QVERIFY2(archive.open(), qPrintable(archive.error()));
        QCOMPARE(listedFields(archive.list()), before);
    }
    Archive archive(settings_);
    QVERIFY(archive.open());
    QCOMPARE(archive.store(makeDownload("20", 500, 3, true)).id, 4);
    QCOMPARE(archive.list()->size(), 4);
    // The version is marked again, for a later program to know it.
    {
        QSqlDatabase db = directConnection(settings_, "marks");
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("SELECT MAX(version) FROM schema_version") && query.next());
        QCOMPARE(query.value(0).toInt(), Archive::SchemaVersion);
    }
    QSqlDatabase::removeDatabase("marks");
}

// An archive of the third schema gets the primary result of each campaign (from its lines where
// the mean, 0, hides it) and lists as before.
void TestArchive::thirdSchemaBroughtForward() {
    QList<QStringList> before;
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        const ArchivedDownload below = belowBackground("18", 200);
        for (const ArchivedDownload& download : {roomDownload("17", 0, 10), below})
            QCOMPARE(archive.store(download).outcome, Archive::Stored::Added);
        before = listedFields(archive.list());
    }
    QCOMPARE(before.size(), 2);
    QCOMPARE(before.at(1).at(8), QStringLiteral("-50")); // y = 50 x (3 - 4)
    {
        QSqlDatabase db = directConnection(settings_, "third");
        QVERIFY(db.open());
        QSqlQuery query(db);
        // Its summaries are made again from the columns: none is taken as it was.
        for (const QString& statement :
             {QStringLiteral("ALTER TABLE campaigns DROP COLUMN primary_result"),
              QStringLiteral("DELETE FROM schema_version WHERE version = 4"),
              QStringLiteral("UPDATE campaigns SET summary = ''")})
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase("third");
    Archive archive(settings_);
    QVERIFY2(archive.open(), qPrintable(archive.error()));
    QCOMPARE(listedFields(archive.list()), before);
}

// An archive file emptied or damaged is no new archive: it is set aside under its own name and
// said, and a new one is made at the next opening, where none is left.
void TestArchive::damagedArchiveIsSetAside_data() {
    QTest::addColumn<int>("keep"); // bytes of the archive left, -1 for another file's
    QTest::addColumn<QString>("said");
    QTest::newRow("emptied") << 0 << "vide (0 octet)";
    QTest::newRow("another file") << -1 << "n'est pas une base SQLite";
    QTest::newRow("only its beginning") << 1024 << "endommagé";
}

void TestArchive::damagedArchiveIsSetAside() {
    if (settings_.backend == ArchiveSettings::Backend::PostgreSQL)
        QSKIP("a file of the PC's archive");
    QFETCH(int, keep);
    QFETCH(QString, said);
    QCOMPARE(threeCampaigns(settings_).size(), 3);
    QByteArray damaged =
        keep < 0 ? QByteArray("Instrument no.\t17\r\n") : contentOf(settings_.file);
    if (keep >= 0) {
        damaged.truncate(keep);
        // What follows the first page is gone, and the first page's tables are overwritten.
        if (keep > 100)
            damaged.replace(100, keep - 100, QByteArray(keep - 100, char(0x5A)));
    }
    {
        QFile file(settings_.file);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
    }
    Bench& b = bench();
    const Run first = b.run({"archive", "list"});
    QCOMPARE(first.status, int(ArchiveFailed));
    QVERIFY2(first.err.contains(said), qPrintable(first.err));
    const QStringList aside = QDir(dir_.path()).entryList({"archive.sqlite.damaged-*"});
    QCOMPARE(aside.size(), 1);
    QVERIFY2(first.err.contains(dir_.filePath(aside.first())), qPrintable(first.err));
    QCOMPARE(contentOf(dir_.filePath(aside.first())), damaged);
    QVERIFY(!QFile::exists(settings_.file));
    // The next opening makes a new archive where none is left, and keeps the one set aside.
    const Run next = b.run({"archive", "list"});
    QCOMPARE(next.status, 0);
    QCOMPARE(listed(b).size(), 0);
    QCOMPARE(contentOf(dir_.filePath(aside.first())), damaged);
    QFile::remove(dir_.filePath(aside.first()));
}

// An archive of the schema before the custody is brought forward as it opens: its campaigns and
// details kept, each custody empty until given.
void TestArchive::archiveOfTheFourthSchemaGainsCustody() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("83", 0, 5, true)).id, 1);
        QVERIFY(archive.setDetails(1, {"École", "", "Cave", "Ville", "Ana", "sec"}));
    }
    {
        // As the program before the custody left it.
        QSqlDatabase db = directConnection(settings_, "older");
        QVERIFY(db.open());
        QSqlQuery query(db);
        for (const CustodyField& field : CustodyFields)
            QVERIFY2(query.exec(QStringLiteral("ALTER TABLE campaigns DROP COLUMN custody_%1")
                                    .arg(QLatin1String(field.name))),
                     qPrintable(query.lastError().text()));
        QVERIFY(query.exec("DELETE FROM schema_version WHERE version = 5"));
    }
    QSqlDatabase::removeDatabase("older");
    Archive archive(settings_);
    QVERIFY2(archive.open(), qPrintable(archive.error()));
    std::optional<ArchivedCampaign> held = archive.campaign(1);
    QVERIFY(held);
    QCOMPARE(held->details.site, QStringLiteral("École"));
    QCOMPARE(held->details.custody, CampaignCustody{});
    CampaignDetails details = held->details;
    details.custody.placedBy = "Zoé";
    QVERIFY(archive.setDetails(1, details));
    QCOMPARE(archive.campaign(1)->details.custody.placedBy, QStringLiteral("Zoé"));
    QCOMPARE(archive.list()->first().details.technician, QStringLiteral("Ana"));
    {
        QSqlDatabase db = directConnection(settings_, "marks");
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("SELECT MAX(version) FROM schema_version") && query.next());
        QCOMPARE(query.value(0).toInt(), 5);
    }
    QSqlDatabase::removeDatabase("marks");
}

// A new archive is given its name only where no file has it: a file another program placed
// there meanwhile is neither replaced nor copied over (QFile::rename empties it first, then
// copies, when the system's rename finds the name taken).
void TestArchive::newArchivePlacedOnlyWhereNoneIs() {
    const QString made = dir_.filePath("made.sqlite");
    const QString name = dir_.filePath("placed.sqlite");
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    };
    write(made, "made by this program");
    write(name, "another program's archive");
    QVERIFY(!placeIfNone(made, name));
    QCOMPARE(test::contentOf(name), QByteArray("another program's archive"));
    QCOMPARE(test::contentOf(made), QByteArray("made by this program"));
    QVERIFY(QFile::remove(name));
    QVERIFY(placeIfNone(made, name));
    QCOMPARE(test::contentOf(name), QByteArray("made by this program"));
}
