/*
 * Tests how downloads and result files enter the archive and come out of it: whole, cut short,
 * damaged, edited by hand, or held back while the archive cannot be used. Most tests run the
 * program's commands on a Bench with a simulated instrument, then compare saved files, exported
 * files and what Archive reads back. A download the archive cannot take goes to a pending folder,
 * and the next command that reaches the archive brings it in, so both commands must be given the
 * same folder.
 */
#include "test_archive.h"

using namespace nivalis;
using namespace nivalis::test;

void TestArchive::downloadArchivedByItselfAndExportedAsSaved() {
    Bench& b = bench();
    const QString saved = dir_.filePath("saved.txt");
    QCOMPARE(b.run({"download", "--port", Com, "--output", saved}).status, 0);
    // The same memory read again must find its campaign and not make a second one: the list below
    // has one entry.
    QCOMPARE(b.run({"download", "--port", Com, "--output", dir_.filePath("again.txt")}).status, 0);

    const QJsonArray campaigns = listed(b);
    QCOMPARE(campaigns.size(), 1);
    const QJsonObject campaign = campaigns.first().toObject();
    QCOMPARE(campaign.value("received").toInt(), 336);
    QCOMPARE(campaign.value("complete").toBool(), true);
    const QString id = QString::number(campaign.value("id").toInteger());

    const QString exported = dir_.filePath("exported.txt");
    const Run run = b.run({"archive", "export", id, "--output", exported});
    QCOMPARE(run.status, 0);
    QCOMPARE(contentOf(exported), contentOf(saved));
    // Two empty contents would compare as equal, so one of them is checked to hold something.
    QVERIFY(!contentOf(saved).isEmpty());

    // The instrument's bytes themselves: its block, and its memory record for record.
    Archive archive(settings_);
    QVERIFY(archive.open());
    const std::optional<ArchivedDownload> stored = archive.download(id.toLongLong());
    QVERIFY(stored);
    QCOMPARE(stored->parameterBlock, b.instrument->block());
    QCOMPARE(stored->records, b.instrument->memory());
}

void TestArchive::downloadCutShortArchivedAsItEnded_data() {
    // The doubtful line is the first one after those received, 42 for 41, and 0 when none is in
    // doubt, as when the link is lost.
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<int>("received");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<int>("doubtfulLine");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("reported");
    QTest::newRow("link lost") << Fault{0x06, 5, Fault::Vanish, 0, {}} << 57 << "incomplete" << 0
                               << "incomplète (57/130)"
                               << "57mesuresreçuessur130annoncées";
    QTest::newRow("stray bytes") << Fault{0x06, 4, Fault::Append, 0, QByteArray(140, 0)} << 41
                                 << "inconsistent" << 42
                                 << "incohérente à partir de la ligne 42 (41/130)"
                                 << "lignesendouteàpartirdelaligne42";
}

void TestArchive::downloadCutShortArchivedAsItEnded() {
    QFETCH(Fault, fault);
    QFETCH(int, received);
    QFETCH(QString, outcome);
    QFETCH(int, doubtfulLine);
    QFETCH(QString, listed);
    Bench& b = bench();
    *b.instrument = SimInstrument::plausible(QDateTime::currentDateTime(), 130);
    // The fault has to be in place before the command runs. The instrument now holds 130
    // measurements, the announced count that the archive keeps beside the number received.
    b.port.faults(Com).add(fault);
    const Run cut = b.run({"download", "--port", Com, "--output", dir_.filePath("cut.txt")});
    QVERIFY(cut.status == int(DownloadIncomplete) || cut.status == int(DownloadInconsistent));
    // The fetched column named listed hides the helper of the same name, hence the ::.
    const QJsonArray campaigns = ::listed(b);
    QCOMPARE(campaigns.size(), 1);
    const QJsonObject campaign = campaigns.first().toObject();
    QCOMPARE(campaign.value("complete").toBool(), false);
    QCOMPARE(campaign.value("received").toInt(), received);
    QCOMPARE(campaign.value("announced").toInt(), 130);
    QCOMPARE(campaign.value("outcome").toString(), outcome);
    QCOMPARE(campaign.value("doubtful_line").toInt(), doubtfulLine);
    const Run text = b.run({"archive", "list"});
    // The tabs on both sides make it the whole column: a longer text that contains it would not
    // pass.
    QVERIFY2(text.out.contains(u'\t' + listed + u'\t'), qPrintable(text.out));
    const Run shown = b.run({"archive", "show", "1"});
    QVERIFY2(shown.out.contains(listed + u'\n'), qPrintable(shown.out));
    // The report made from the archive says it too.
    QFETCH(QString, reported);
    const QString pdf = dir_.filePath("cut.pdf");
    QCOMPARE(b.run({"report", "--archive", "1", "--output", pdf}).status, 0);
    QVERIFY2(pdfWords(pdf).contains(reported), qPrintable(pdfWords(pdf)));
}

// A whole download whose memory held erased slots has fewer lines than its count, and lacks
// nothing: its report says no incomplete download; an interrupted one of the same lines does.
void TestArchive::wholeDownloadWithErasedSlotsIsNotIncomplete() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        // Both downloads have 60 lines for a count of 63. They differ in the flag that says
        // whether the reading went to its end, and the report must go by that flag, not by 60
        // being less than 63.
        QVERIFY(archive.store(makeDownload("41", 0, 60, true, 63)).outcome ==
                Archive::Stored::Added);
        QVERIFY(archive.store(makeDownload("42", 0, 60, false, 63)).outcome ==
                Archive::Stored::Added);
    }
    Bench& b = bench();
    const QString whole = dir_.filePath("whole.pdf");
    const QString cut = dir_.filePath("cut.pdf");
    QCOMPARE(b.run({"report", "--archive", "1", "--output", whole}).status, 0);
    QCOMPARE(b.run({"report", "--archive", "2", "--output", cut}).status, 0);
    QVERIFY(!pdfWords(whole).contains("Lectureincomplète"));
    QVERIFY2(pdfWords(cut).contains("60mesuresreçuessur63annoncées"), qPrintable(pdfWords(cut)));
}

void TestArchive::unreachableArchiveKeepsTheDownloadForLater() {
    Bench& b = bench();
    // A file where the archive's folder should be: nothing can be opened there.
    QFile blocker(dir_.filePath("not-a-folder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    b.archive = ArchiveSettings{};
    b.archive.file = dir_.filePath("not-a-folder/archive.sqlite");
    // Taken from settings_ so that the later command, run with those settings, looks in the folder
    // where this one leaves the download.
    b.archive.pendingFolder = settings_.pendingFolder;
    const QString saved = dir_.filePath("saved.txt");
    const Run offline = b.run({"download", "--port", Com, "--output", saved});
    QCOMPARE(offline.status, 0); // the download and its file as ever
    QVERIFY2(offline.err.contains("sera au prochain démarrage"), qPrintable(offline.err));
    QCOMPARE(pendingCount(settings_.pendingFolder), 1);
    QVERIFY(!contentOf(saved).isEmpty());

    // The next start that reaches the archive brings it in, once.
    b.archive = settings_;
    const Run next = b.run({"archive", "list"});
    QCOMPARE(next.status, 0);
    QVERIFY2(next.err.contains("archivés : 1"), qPrintable(next.err));
    QCOMPARE(pendingCount(settings_.pendingFolder), 0);
    const QJsonArray campaigns = listed(b);
    QCOMPARE(campaigns.size(), 1);
    const QString exported = dir_.filePath("exported.txt");
    const QString id = QString::number(campaigns.first().toObject().value("id").toInteger());
    QCOMPARE(b.run({"archive", "export", id, "--output", exported}).status, 0);
    // The export comes from the copy that waited in the pending folder; equal to the file saved at
    // the time, it lost nothing on the way.
    QCOMPARE(contentOf(exported), contentOf(saved));
}

void TestArchive::importSkipsADamagedFile() {
    auto write = [this](const QString& name, const QByteArray& bytes) {
        QFile file(dir_.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
        return file.fileName();
    };
    const ArchivedDownload one = makeDownload("21", 0, 4, true);
    const ArchivedDownload two = makeDownload("22", 0, 3, false, 9);
    const QString first = write("first.txt", buildResultFile(one.header, one.lines));
    QByteArray damagedBytes = buildResultFile(two.header, two.lines);
    // The header takes twelve rows, so the first measurement is row 13 of the file: the number
    // looked for in the message.
    damagedBytes.replace("\t300\t", "\tabc\t");
    const QString damaged = write("damaged.txt", damagedBytes);
    const QString second = write("second.txt", buildResultFile(two.header, two.lines));

    Bench& b = bench();
    const Run run = b.run({"archive", "import", first, damaged, second});
    // A refused file does not stop the import: the one after it is taken, and the status says that
    // some were refused. The output has one line for each of the two files taken, while the
    // refusal goes to the error output.
    QCOMPARE(run.status, int(SomeFilesRefused));
    QVERIFY2(run.err.startsWith(damaged + " : ") && run.err.contains("13"), qPrintable(run.err));
    QCOMPARE(run.out.count('\n'), 2);
    const QJsonArray campaigns = listed(b);
    QCOMPARE(instrumentsOf(campaigns), (QStringList{"21", "22"}));
    // 3 lines of the 9 announced: the count is carried by the file itself, so the import can tell
    // that the campaign is incomplete.
    QCOMPARE(campaigns.at(1).toObject().value("complete").toBool(), false);

    // Imported again: nothing doubles; an export writes the same bytes.
    QCOMPARE(b.run({"archive", "import", first}).status, 0);
    QCOMPARE(listed(b).size(), 2);
    const QString exported = dir_.filePath("exported.txt");
    const QString id = QString::number(campaigns.first().toObject().value("id").toInteger());
    QCOMPARE(b.run({"archive", "export", id, "--output", exported}).status, 0);
    QCOMPARE(contentOf(exported), contentOf(first));
}

// Puts replacement in the place of a measurement line, counted from 1, or adds it at the end when
// the file has no such line. Splitting at the line feed leaves the carriage return on each row, so
// the new row is given one too. A file ending with a line feed yields an empty last item, which
// must stay last to give that line feed back when the rows are joined.
QByteArray withLine(QByteArray file, int line, const QByteArray& replacement) {
    QList<QByteArray> rows = file.split('\n');
    const int row = 12 + line - 1; // the twelve rows of the header come first
    if (row < rows.size() - 1)
        rows[row] = replacement + '\r';
    else
        rows.insert(rows.size() - 1, replacement + '\r');
    return rows.join('\n');
}

void TestArchive::importNeverReplacesADownload() {
    Bench& b = bench();
    const QString saved = dir_.filePath("saved.txt");
    QCOMPARE(b.run({"download", "--port", Com, "--output", saved}).status, 0);
    // The technician's copies: one line added at the end, one line changed in the middle.
    // The technician's copies: one line added at the end, one line changed in the middle, the
    // coefficient changed in the header.
    const QList<std::pair<QString, int>> copies{
        {"copie-longue.txt", 337}, {"copie-changée.txt", 5}, {"copie-coefficient.txt", 0}};
    for (const auto& [name, line] : copies) {
        QFile copy(dir_.filePath(name));
        QVERIFY(copy.open(QIODevice::WriteOnly));
        QByteArray edited = contentOf(saved);
        if (line > 0)
            edited = withLine(edited, line, "09:00 01/01/2026\t3,6\t6\t300\t0\t0\t10");
        else
            edited.replace("Coeff. Radon : ", "Coeff. Radon : 1");
        copy.write(edited);
        copy.close();
        const Run run = b.run({"archive", "import", copy.fileName()});
        // A file that differs is not a failure: it is kept beside the campaign, and the message
        // tells where it differs.
        QCOMPARE(run.status, 0);
        const QString said = line > 0 ? QStringLiteral("%1 : diffère de la campagne 1 à partir de "
                                                       "la ligne de mesure %2")
                                            .arg(copy.fileName())
                                            .arg(line)
                                      : QStringLiteral("%1 : ses réglages (version, coefficient, "
                                                       "bruit de fond, période) diffèrent de ceux "
                                                       "de la campagne 1")
                                            .arg(copy.fileName());
        QVERIFY2(run.err.contains(said), qPrintable(run.err + run.out));
    }
    // The campaign is still the instrument's, and each copy is kept beside it by its name.
    QCOMPARE(listed(b).size(), 1);
    Archive archive(settings_, Regional::french());
    QVERIFY(archive.open());
    const std::optional<ArchivedDownload> stored = archive.download(1);
    QVERIFY(stored);
    // Still 336 lines, although the longer copy begins with the same ones and has one more: length
    // does not let a file replace what was read from the instrument.
    QCOMPARE(stored->lines.size(), 336);
    QCOMPARE(stored->records, b.instrument->memory());
    QCOMPARE(stored->parameterBlock, b.instrument->block());
    const Run shown = b.run({"archive", "show", "1", "--json"});
    const QJsonArray beside =
        QJsonDocument::fromJson(shown.out.toUtf8()).object().value("files_kept_beside").toArray();
    QCOMPARE(beside.size(), 3);
    QCOMPARE(beside.at(0).toObject().value("file").toString(), copies.at(0).first);
    QCOMPARE(beside.at(0).toObject().value("lines").toInt(), 337);
    QCOMPARE(beside.at(1).toObject().value("file").toString(), copies.at(1).first);
    const QString exported = dir_.filePath("exported.txt");
    QCOMPARE(b.run({"archive", "export", "1", "--output", exported}).status, 0);
    QCOMPARE(contentOf(exported), contentOf(saved));
}

// A download outranks an import of the same campaign. The campaign stays one, but it takes the
// instrument's block and records and loses its source file name, and the imported file joins those
// kept beside even though it has the same 336 lines.
void TestArchive::downloadTakesOverAnImport() {
    Bench& b = bench();
    const QString saved = dir_.filePath("saved.txt");
    QCOMPARE(b.run({"download", "--port", Com, "--output", saved}).status, 0);
    // A PC whose archive knew the campaign only from its file.
    QVERIFY(dropTables(settings_));
    QCOMPARE(b.run({"archive", "import", saved}).status, 0);
    const QJsonObject imported = listed(b).first().toObject();
    QCOMPARE(imported.value("source_file").toString(), QStringLiteral("saved.txt"));

    QCOMPARE(b.run({"download", "--port", Com, "--output", dir_.filePath("again.txt")}).status, 0);
    const QJsonArray campaigns = listed(b);
    QCOMPARE(campaigns.size(), 1);
    QCOMPARE(campaigns.first().toObject().value("source_file").toString(), QString());
    const Run shown = b.run({"archive", "show", "1", "--json"});
    const QJsonObject campaign = QJsonDocument::fromJson(shown.out.toUtf8()).object();
    QCOMPARE(campaign.value("records").toInt(), 336);
    QCOMPARE(campaign.value("parameter_block").toString(),
             QString::fromLatin1(b.instrument->block().toHex()));
    // Nothing imported is lost.
    const QJsonArray beside = campaign.value("files_kept_beside").toArray();
    QCOMPARE(beside.size(), 1);
    QCOMPARE(beside.first().toObject().value("file").toString(), QStringLiteral("saved.txt"));
    QCOMPARE(beside.first().toObject().value("lines").toInt(), 336);
}

// A campaign known from files alone: a file whose lines begin it but whose settings are other
// is not "already in" it, whichever file came first; it is kept beside it.
void TestArchive::fileDifferingFromAFileCampaignIsKeptBeside() {
    auto written = [this](const QString& name, const ArchivedDownload& download) {
        QFile file(dir_.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(buildResultFile(download.header, download.lines));
        return file.fileName();
    };
    ArchivedDownload otherCoefficient = makeDownload("17", 0, 100, true);
    // The lines are those of court.txt, so the coefficient alone can tell the two files apart.
    otherCoefficient.header.Coefficient = "51";
    const QStringList files{written("court.txt", makeDownload("17", 0, 100, true)),
                            written("long.txt", makeDownload("17", 0, 200, true)),
                            written("court-51.txt", otherCoefficient),
                            written("court-encore.txt", makeDownload("17", 0, 100, true))};
    Bench& b = bench();
    // The shorter file creates the campaign, then the longer one, which begins with the same
    // lines, takes its place: the campaign ends with 200 lines and court.txt is listed beside it.
    QCOMPARE(b.run({"archive", "import", files.at(0), files.at(1)}).status, 0);
    const Run run = b.run({"archive", "import", files.at(2), files.at(3)});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.contains(QStringLiteral("%1 : ses réglages (version, coefficient, bruit de "
                                             "fond, période) diffèrent de ceux de la campagne 1")
                                  .arg(files.at(2))),
             qPrintable(run.err + run.out));
    // A shorter copy with the same settings holds nothing the campaign lacks.
    QVERIFY2(run.out.contains(QStringLiteral("%1 : déjà dans la campagne 1").arg(files.at(3))),
             qPrintable(run.out));
    const QJsonObject shown =
        QJsonDocument::fromJson(b.run({"archive", "show", "1", "--json"}).out.toUtf8()).object();
    QCOMPARE(shown.value("received").toInt(), 200);
    QStringList beside;
    for (const QJsonValue& file : shown.value("files_kept_beside").toArray())
        beside << file.toObject().value("file").toString();
    // long.txt is absent because the campaign is now made from it, and court-encore.txt because it
    // brought nothing new.
    QCOMPARE(beside, (QStringList{"court.txt", "court-51.txt"}));
    QCOMPARE(listed(b).size(), 1);
}

void TestArchive::twinInstrumentsAreTwoCampaigns() {
    Bench& b = bench();
    // A second instrument with the same block (its number left as it was, the same start
    // minute), whose memory holds other measurements.
    SimInstrument& twin = b.port.addInstrument(
        "COM5", SimInstrument::plausible(QDateTime::currentDateTime().addDays(-3), 300));
    // With the same block, the number and the start no longer tell the two apart; the measurements
    // in memory do.
    twin.setBlock(b.instrument->block());
    QTemporaryDir output;
    const Run run = b.run({"download", "--all", "--output-dir", output.path()});
    QCOMPARE(run.status, 0);
    QVERIFY2((run.out + run.err).contains("archivé à part"), qPrintable(run.out + run.err));
    const QJsonArray campaigns = listed(b);
    QCOMPARE(campaigns.size(), 2);
    QCOMPARE(instrumentsOf(campaigns).at(0), instrumentsOf(campaigns).at(1));
    QList<int> received;
    for (const QJsonValue& campaign : campaigns)
        received << campaign.toObject().value("received").toInt();
    // Sorted so that the check does not rest on the order in which the list gives two campaigns of
    // the same number.
    std::sort(received.begin(), received.end());
    QCOMPARE(received, (QList<int>{300, 336}));

    // Downloaded again, each stays itself.
    QCOMPARE(b.run({"download", "--all", "--output-dir", output.path()}).status, 0);
    QCOMPARE(listed(b).size(), 2);
}

// Another program holds the archive locked: the download ends all the same, its file is
// written, and it waits in the pending folder.
void TestArchive::heldLockKeepsTheDownloadPending() {
    {
        // Opened once beforehand so that the tables exist: LOCK TABLE needs campaigns to be there.
        Archive archive(settings_);
        QVERIFY(archive.open());
    }
    Bench& b = bench();
    // The message expected below gives this wait as 1 s, so the two have to change together.
    b.archive.waitMs = 1000;
    const bool postgres = settings_.backend == ArchiveSettings::Backend::PostgreSQL;
    const QString connection = QStringLiteral("another session");
    {
        // The connection and its query must be gone before removeDatabase, which warns about a
        // connection still in use; the braces end them first.
        QSqlDatabase other = directConnection(settings_, connection);
        QVERIFY(other.open());
        QSqlQuery lock(other);
        if (postgres) {
            // A PostgreSQL table lock lasts until its transaction ends, so it needs the BEGIN.
            // ACCESS EXCLUSIVE conflicts with all the other lock modes, plain reads included.
            QVERIFY(lock.exec("BEGIN"));
            QVERIFY(lock.exec("LOCK TABLE campaigns IN ACCESS EXCLUSIVE MODE"));
        } else {
            QVERIFY(lock.exec("BEGIN EXCLUSIVE"));
        }
        QElapsedTimer clock;
        clock.start();
        const QString saved = dir_.filePath("saved.txt");
        const Run run = b.run({"download", "--port", Com, "--output", saved});
        // Far above the wait of 1 s: a slow machine passes, a command that waits over and over
        // does not.
        QVERIFY2(clock.elapsed() < 15000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(run.status, 0);
        QVERIFY2(run.err.contains("sera au prochain démarrage"), qPrintable(run.err));
        // Said in the program's words, not the driver's.
        QVERIFY2(run.err.contains("une autre session tient l'archive verrouillée au-delà de "
                                  "l'attente de 1 s"),
                 qPrintable(run.err));
        QVERIFY2(!run.err.contains("syntax error"), qPrintable(run.err));
        QCOMPARE(pendingCount(settings_.pendingFolder), 1);
        QVERIFY(!contentOf(saved).isEmpty());
        // Nothing was written in this transaction, so ROLLBACK and COMMIT come to the same: they
        // release the lock for the command below.
        QVERIFY(lock.exec(postgres ? "ROLLBACK" : "COMMIT"));
        other.close();
    }
    QSqlDatabase::removeDatabase(connection);
    QCOMPARE(b.run({"archive", "list"}).status, 0);
    QCOMPARE(pendingCount(settings_.pendingFolder), 0);
    QCOMPARE(listed(b).size(), 1);
}

// A listing is written as it is read: an archive that fails half-way through it (a page of the
// file damaged) is still a failure, not a shorter list.
void TestArchive::listingThatFailsHalfWayIsAnError() {
    if (settings_.backend == ArchiveSettings::Backend::PostgreSQL)
        QSKIP("a damaged page is SQLite's");
    constexpr int Count = 120;
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        // Numbers and starts all differ, 24 h from one to the next, so these are 120 separate
        // campaigns. They have to fill several pages of the index for one in the middle to exist.
        for (int i = 0; i < Count; ++i)
            QVERIFY(
                archive.store(makeDownload(QString::number(100 + i), 24 * i, 3, true)).outcome ==
                Archive::Stored::Added);
    }
    // The middle one of the pages of the index the listing reads, found by SQLite itself.
    qint64 pageSize = 0;
    QList<qint64> pages;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "pages");
        db.setDatabaseName(settings_.file);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec("PRAGMA page_size") && query.next());
        pageSize = query.value(0).toLongLong();
        // dbstat is a compile-time option of SQLite, so the test is skipped where it is missing.
        // The leaf pages are those that hold the entries of the index.
        if (!query.exec("SELECT pageno FROM dbstat WHERE name = 'campaigns_listing' AND "
                        "pagetype = 'leaf' ORDER BY pageno"))
            QSKIP("this SQLite has no dbstat table");
        while (query.next())
            pages << query.value(0).toLongLong();
    }
    QSqlDatabase::removeDatabase("pages");
    QVERIFY2(pages.size() >= 4, qPrintable(QString::number(pages.size())));
    {
        QFile file(settings_.file);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // SQLite numbers its pages from 1, so page p begins at (p - 1) x page size: page 5 of 4096
        // bytes begins at 16384. Of four leaf pages, the third is overwritten.
        QVERIFY(file.seek((pages.at(pages.size() / 2) - 1) * pageSize));
        QCOMPARE(file.write(QByteArray(int(pageSize), char(0x5A))), pageSize);
    }
    {
        Archive archive(settings_);
        // The archive must still open with the page damaged: the failure tested is that of the
        // listing.
        QVERIFY(archive.open());
        int handed = 0;
        QVERIFY(!archive.list({}, [&handed](const ArchivedCampaign&) {
            ++handed;
            return true;
        }));
        // Fewer than 120 were handed over, so the false returned above is what tells the caller
        // that the campaigns it got are not the whole list.
        QVERIFY2(handed < Count, qPrintable(QString::number(handed)));
        QVERIFY(!archive.error().isEmpty());
    }
    for (const QStringList& arguments :
         {QStringList{"archive", "list"}, QStringList{"archive", "list", "--json"}}) {
        const Run run = bench().run(arguments);
        QCOMPARE(run.status, int(ArchiveFailed));
        QVERIFY2(run.err.contains(settings_.file), qPrintable(run.err));
    }
}

// A result file saved from an archived campaign is that campaign, found by its instrument, its
// start and its measurements: a file of the campaign's beginning too, a twin instrument's not.
void TestArchive::resultFileFoundInTheArchive() {
    const ArchivedDownload download = makeDownload("84", 0, 20, true);
    ArchivedDownload twin = makeDownload("84", 0, 20, true);
    // The twin keeps the header and the number of lines of the archived download; one count in its
    // first line is all that differs.
    QStringList columns = twin.lines[0].split(u'\t');
    columns[3] = "999"; // its first count of impulses
    twin.lines[0] = columns.join(u'\t');
    Archive archive(settings_);
    QVERIFY(archive.open());
    QCOMPARE(archive.store(download).id, 1);
    QCOMPARE(archive.store(makeDownload("85", 0, 20, true)).id, 2);
    // Saves the first lines of a download as a file, reads it back and asks for its campaign. A
    // file that could not be read gives nullopt too; the two cases found first show that the
    // reading works, so nullopt for the twin means that no campaign matched.
    const auto campaignOfFile = [&](const ArchivedDownload& d, qsizetype lines) {
        QFile file(dir_.filePath("found.txt"));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(buildResultFile(d.header, d.lines.mid(0, lines)));
        file.close();
        ReadResult read = loadResultFile(file.fileName());
        return read.ok() ? archivedCampaignOf(archive, *read.campaign) : std::nullopt;
    };
    QCOMPARE(campaignOfFile(download, 20), std::optional<qint64>(1));
    QCOMPARE(campaignOfFile(download, 7), std::optional<qint64>(1));
    QCOMPARE(campaignOfFile(twin, 20), std::nullopt);
}
