/*
 * Holds what the archive window's cases share: naming the archive a rig will use, reading that
 * archive back, and emptying the pending folder.
 */
#include "test_archive_window.h"

using namespace nivalis;
using namespace nivalis::test;

namespace nivalis::test {

void pointAt(ShellRig& rig, const QString& file) {
    QSettings installation(QDir(rig.programDir.path()).filePath("NivalisP2012-install.ini"),
                           QSettings::IniFormat);
    installation.setValue("Archive/File", file);
}

QList<ArchivedCampaign> archived(const QString& file, std::optional<double> laboratoryCalibration) {
    ArchiveSettings settings;
    settings.file = file;
    Archive archive(settings);
    archive.setLaboratoryCalibrationUncertainty(laboratoryCalibration);
    if (!archive.open())
        return {};
    return archive.list().value_or(QList<ArchivedCampaign>{});
}

} // namespace nivalis::test

// The default pending folder outlives a rig, so a download left waiting by one case would be
// archived in the next.
void TestArchiveWindow::init() {
    QDir(ArchiveSettings::defaultPendingFolder()).removeRecursively();
}

QTEST_MAIN(TestArchiveWindow)
