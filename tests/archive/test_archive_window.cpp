#include "test_archive_window.h"

using namespace nivalis;
using namespace nivalis::test;

namespace nivalis::test {

void pointAt(ShellRig& rig, const QString& file) {
    QSettings installation(QDir(rig.programDir.path()).filePath("NivalisP2012-install.ini"),
                           QSettings::IniFormat);
    installation.setValue("Archive/File", file);
}

QString pdfWords(const QString& path) {
    QProcess process;
    process.start(QStandardPaths::findExecutable("pdftotext"), {"-enc", "UTF-8", path, "-"});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC)
        .remove(QRegularExpression(QStringLiteral("\\s")));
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

void TestArchiveWindow::init() {
    QDir(ArchiveSettings::defaultPendingFolder()).removeRecursively();
}

QTEST_MAIN(TestArchiveWindow)
