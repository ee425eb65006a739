#include "app/startup.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace nivalis {

namespace {
const QString languageKey = QStringLiteral("CONFIG/Language");
}

QString startDirectory() {
    QString directory = QDir::toNativeSeparators(QDir::currentPath());
    if (!directory.endsWith(QDir::separator()))
        directory += QDir::separator();
    return directory;
}

SettingsFile::SettingsFile(const QString& StartDirectory)
    : path_(StartDirectory + QStringLiteral("NivalisP2012.ini")) {}

int SettingsFile::readLanguage() const {
    if (!QFileInfo(path_).isFile())
        return defaultLanguage;
    const QSettings settings(path_, QSettings::IniFormat);
    bool isInteger = false;
    const int value = settings.value(languageKey).toString().trimmed().toInt(&isInteger);
    return isInteger ? value : defaultLanguage;
}

bool SettingsFile::writeLanguage(int localeId) const {
    QSettings settings(path_, QSettings::IniFormat);
    settings.setValue(languageKey, localeId);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace nivalis
