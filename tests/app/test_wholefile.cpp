#include "app/wholefile.h"
#include "common/readback.h"
#include "smalltmpfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace nivalis;

namespace {

using test::contentOf;

// Rows of a result file, long enough to outgrow a few free kilobytes.
QByteArray rows(int count) {
    // A row takes 38 to 40 bytes depending on its number, so 300 rows make 11890 bytes and 320
    // rows 12690.
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += "08:45 15/06/2014\t3,6\t489\t22027\t1\t0\t" + QByteArray::number(i) + "\r\n";
    return bytes;
}

} // namespace

class TestWholeFile : public QObject {
    Q_OBJECT
private slots:
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void pathsThatAreNoRegularFile();
    void destinationCheckedBeforehand();
};

void TestWholeFile::fullDiskKeepsTheOldFile_data() {
    QTest::addColumn<qint64>("leftBytes");
    // No room at all, and room for a part of the new file: neither may cut the old one.
    QTest::newRow("full") << qint64(0);
    // 6144 bytes is about half of the 12690 to be written, so space runs out partway through.
    QTest::newRow("a few kilobytes free") << qint64(6 * 1024);
}

void TestWholeFile::fullDiskKeepsTheOldFile() {
    QFETCH(qint64, leftBytes);
    SmallTmpfs disk(64);
    if (!disk.mounted())
        QSKIP("mounting a small file system needs root");
    const QString path = disk.filePath("campaign.txt");
    const QByteArray old = rows(300);
    QVERIFY(writeWholeFile(path, old).ok());
    // Filled only after the old file is in place, since that one needs room itself.
    disk.fill(leftBytes);

    const QString reason = writeWholeFile(path, rows(320)).reason();
    QVERIFY(reason.contains("No space left on device"));
    QCOMPARE(contentOf(path), old);
    // Nothing but the old file and the filler may remain, so a partly written file must be gone.
    QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files),
             QStringList({"campaign.txt", "filler"}));
}

void TestWholeFile::pathsThatAreNoRegularFile() {
    QTemporaryDir dir;
#ifndef Q_OS_WIN
    // A device is never turned into a file, even by a user allowed to replace it. (Windows
    // names its devices in every folder, and no file can replace one.)
    QVERIFY(!writeWholeFile("/dev/null", "x").reason().isEmpty());
    QVERIFY(QFileInfo("/dev/null").exists() && !QFileInfo("/dev/null").isFile());
#endif
    QVERIFY(!writeWholeFile(dir.path(), "x").reason().isEmpty());
    QVERIFY(!writeWholeFile(dir.filePath("missing/x.txt"), "x").reason().isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

void TestWholeFile::destinationCheckedBeforehand() {
    QTemporaryDir dir;
    QVERIFY(checkWritable(dir.filePath("new.txt")).ok());
    QVERIFY(checkWritable(dir.filePath("missing/new.txt")).reason().contains("missing"));
    QVERIFY(!checkWritable(dir.path()).reason().isEmpty());
#ifndef Q_OS_WIN
    // A device that takes no byte (Windows has none).
    QVERIFY(!checkWritable("/dev/full").reason().isEmpty());
#endif
    // The check leaves nothing behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());

    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const QString readOnly = checkWritable(dir.filePath("new.txt")).reason();
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (QFileInfo(dir.path()).isWritable())
        QSKIP("running with rights that ignore folder permissions");
    QVERIFY(!readOnly.isEmpty());
}

QTEST_GUILESS_MAIN(TestWholeFile)
#include "test_wholefile.moc"
