#include "archive/archiving.h"
#include "shell/shellrig.h"

#include <QSettings>

using namespace nivalis;
using namespace nivalis::test;

namespace {

// The window's installation file names the archive.
void pointAt(ShellRig& rig, const QString& file) {
    QSettings installation(QDir(rig.programDir.path()).filePath("NivalisP2012-install.ini"),
                           QSettings::IniFormat);
    installation.setValue("Archive/File", file);
}

QList<ArchivedCampaign> archived(const QString& file) {
    ArchiveSettings settings;
    settings.file = file;
    Archive archive(settings);
    if (!archive.open())
        return {};
    return archive.list().value_or(QList<ArchivedCampaign>{});
}

} // namespace

class TestArchiveWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void downloadArchivedWithoutASave_data();
    void downloadArchivedWithoutASave();
    void unreachableArchiveToldAndCaughtUpAtTheNextStart();
};

void TestArchiveWindow::init() {
    QDir(ArchiveSettings::defaultPendingFolder()).removeRecursively();
}

void TestArchiveWindow::downloadArchivedWithoutASave_data() {
    QTest::addColumn<bool>("linkLost");
    QTest::newRow("complete") << false;
    QTest::newRow("link lost") << true;
}

void TestArchiveWindow::downloadArchivedWithoutASave() {
    QFETCH(bool, linkLost);
    ShellRig rig;
    const QString file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    SimInstrument& instrument = rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    if (linkLost)
        rig.port.faults("COM3").add({0x06, 3, Fault::Vanish, 0, {}});
    rig.menu(1);
    rig.click("ButtonLecture");
    QVERIFY(rig.window->DataUnsaved);
    const QList<ArchivedCampaign> campaigns = archived(file);
    QCOMPARE(campaigns.size(), 1);
    QCOMPARE(campaigns.first().received, int(rig.window->measurementLines().size()));
    QCOMPARE(campaigns.first().announced, instrument.recordCount());
    QCOMPARE(campaigns.first().complete, !linkLost);
    QCOMPARE(campaigns.first().received < instrument.recordCount(), linkLost);
}

void TestArchiveWindow::unreachableArchiveToldAndCaughtUpAtTheNextStart() {
    QString file;
    {
        ShellRig rig;
        QFile blocker(rig.programDir.filePath("not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        pointAt(rig, blocker.fileName() + "/archive.sqlite");
        rig.port.addInstrument("COM3", SimInstrument::plausible());
        rig.start();
        rig.menu(1);
        rig.click("ButtonLecture");
        // After the download's own message, as ever.
        const QStringList told = rig.dialogs.texts("information");
        QCOMPARE(told.at(told.size() - 2), QString("     Lecture terminée      "));
        QVERIFY2(told.last().contains("prochain démarrage"), qPrintable(told.last()));
        QCOMPARE(pendingCount(ArchiveSettings::defaultPendingFolder()), 1);
    }
    ShellRig rig;
    file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    QVERIFY(rig.dialogs.texts("information").contains("Téléchargements en attente archivés : 1"));
    QCOMPARE(pendingCount(ArchiveSettings::defaultPendingFolder()), 0);
    QCOMPARE(archived(file).size(), 1);
}

QTEST_MAIN(TestArchiveWindow)
#include "test_archive_window.moc"
