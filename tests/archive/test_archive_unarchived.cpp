#include "test_archive.h"

using namespace nivalis;
using namespace nivalis::test;

namespace {

// The instrument's side of the check: the records of its first lines measurements, read back
// whole, as makeDownload makes them; a twin's (another instrument left with the same number and
// start) differ from the second on, in one bit of the battery.
RecordsReader heldRecords(int lines, bool twin = false, int* reads = nullptr) {
    return [=] {
        if (reads)
            ++*reads;
        const ArchivedDownload made = makeDownload("0", 0, lines, true);
        RecordsHeld held{true, true, made.records, made.lines};
        for (int i = 1; twin && i < lines; ++i)
            held.records[i * 8] = char(held.records.at(i * 8) ^ 0x01);
        if (twin && lines > 1)
            held.lines[1].replace("\t3,6\t", "\t3,7\t");
        return held;
    };
}

} // namespace

// What an initialisation would erase that the archive lacks: a whole download counts every
// slot, erased ones included; a shorter one only its lines; another campaign nothing, and
// another instrument's with the same number and start (records that part from the
// instrument's) nothing either, be it a download or an imported file.
void TestArchive::measurementsNotYetArchived() {
    {
        Archive archive(settings_);
        QVERIFY(archive.open());
        // 10 slots announced, 2 of them erased: 8 lines, whole.
        QVERIFY(archive.store(makeDownload("31", 0, 8, true, 10)).outcome ==
                Archive::Stored::Added);
        QVERIFY(archive.store(makeDownload("32", 0, 6, false, 10)).outcome ==
                Archive::Stored::Added);
        ArchivedDownload imported = makeDownload("34", 0, 5, true);
        imported.records.clear();
        imported.parameterBlock.clear();
        imported.sourceFile = "NivP2502010000.txt";
        QVERIFY(archive.store(imported).outcome == Archive::Stored::Added);
    }
    const QString start = makeDownload("31", 0, 1, true).header.StartDateTime;
    const QString later = makeDownload("31", 5, 1, true).header.StartDateTime;
    const struct {
        const char* number;
        QString start;
        int count;
        int lines; // the instrument's
        bool twin;
        int missing;
        int reads; // of the instrument's records
    } cases[] = {
        {"31", start, 10, 8, false, 0, 1},   // every slot arrived
        {"31", start, 12, 10, false, 4, 1},  // two more measured since: the 8 lines count
        {"32", start, 10, 10, false, 4, 1},  // interrupted after 6 lines
        {"31", later, 10, 10, false, 10, 0}, // another campaign of the instrument
        {"33", start, 3, 3, false, 3, 0},    // an instrument never downloaded
        {"31", start, 10, 8, true, 10, 1},   // a twin of the one archived
        {"32", start, 10, 10, true, 10, 1},
        {"34", start, 5, 5, false, 0, 1}, // known from its result file
        {"34", start, 5, 5, true, 5, 1},
    };
    for (const auto& c : cases) {
        int reads = 0;
        QCOMPARE(measurementsNotArchived(settings_, c.number, c.start, c.count,
                                         heldRecords(c.lines, c.twin, &reads), Regional::french()),
                 std::optional<int>(c.missing));
        QCOMPARE(reads, c.reads);
    }
    ArchiveSettings unreachable = settings_;
    unreachable.file = dir_.filePath("no/such/folder/\0/archive.sqlite");
    unreachable.backend = ArchiveSettings::Backend::PostgreSQL;
    unreachable.host = dir_.filePath("no-server");
    QCOMPARE(
        measurementsNotArchived(unreachable, "31", start, 10, heldRecords(8), Regional::french()),
        std::nullopt);
}

// A download kept waiting for the archive (unreachable, locked) is on the PC's disk: an
// initialisation or a stop does not ask for it again, whether the archive answers or not.
void TestArchive::pendingDownloadsAreKept() {
    const ArchivedDownload whole = makeDownload("35", 0, 8, true, 10); // 2 erased slots
    const ArchivedDownload cut = makeDownload("36", 0, 6, false, 10);
    QVERIFY(keepForLater(settings_.pendingFolder, whole));
    QVERIFY(keepForLater(settings_.pendingFolder, cut));
    const QString start = whole.header.StartDateTime;
    ArchiveSettings unreachable = settings_;
    unreachable.file = dir_.filePath("not-a-folder/archive.sqlite");
    unreachable.backend = ArchiveSettings::Backend::SQLite;
    QFile blocker(dir_.filePath("not-a-folder"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const struct {
        const ArchiveSettings* archive;
        const char* number;
        int count;
        int lines; // the instrument's
        bool twin;
        std::optional<int> missing;
    } cases[] = {
        {&settings_, "35", 10, 8, false, 0},               // whole and waiting
        {&settings_, "36", 10, 10, false, 4},              // cut short and waiting
        {&settings_, "35", 12, 10, false, 4},              // measured since
        {&unreachable, "35", 10, 8, false, 0},             // the archive cannot say, the disk can
        {&unreachable, "36", 10, 10, false, std::nullopt}, // nor can it say where the other 4 are
        {&settings_, "35", 10, 8, true, 10},               // a twin's wait there
        {&unreachable, "35", 10, 8, true, std::nullopt},
    };
    for (const auto& c : cases)
        QCOMPARE(measurementsNotArchived(*c.archive, c.number, start, c.count,
                                         heldRecords(c.lines, c.twin), Regional::french()),
                 c.missing);
    QCOMPARE(pendingCount(settings_.pendingFolder), 2); // asking moves nothing

    // The tool stops an instrument whose download waits for the archive.
    Bench& b = bench();
    b.archive = unreachable;
    b.archive.pendingFolder = settings_.pendingFolder;
    const Run download = b.run({"download", "--port", Com, "--output", dir_.filePath("s.txt")});
    QCOMPARE(download.status, 0);
    QCOMPARE(pendingCount(settings_.pendingFolder), 3);
    const Run stop = b.run({"stop", "--port", Com});
    QVERIFY2(stop.status == 0, qPrintable(stop.err));
}
