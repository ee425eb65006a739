/*
 * Locates the program's settings file, reads and writes its language number, and turns the result
 * of saving any QSettings into an Outcome. The directory given to SettingsFile must end with a
 * separator, as startDirectory's result does, because the file name is simply appended.
 */
#include "app/startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace nivalis {

namespace {
const QString languageKey = QStringLiteral("CONFIG/Language");

// A class, so that lupdate files the texts under their context.
struct SettingsText {
    Q_DECLARE_TR_FUNCTIONS(SettingsFile)
};
} // namespace

Outcome syncSettings(QSettings& settings) {
    // QSettings holds changes in memory, so a failed write shows in status() only after sync().
    settings.sync();
    switch (settings.status()) {
    case QSettings::NoError:
        return Outcome::done();
    case QSettings::AccessError:
        return Outcome::failed(SettingsText::tr("le fichier %1 ne peut pas être écrit")
                                   .arg(QDir::toNativeSeparators(settings.fileName())));
    case QSettings::FormatError:
        break;
    }
    return Outcome::failed(SettingsText::tr("le fichier %1 est mal formé")
                               .arg(QDir::toNativeSeparators(settings.fileName())));
}

QString startDirectory() {
    QString directory = QDir::toNativeSeparators(QDir::currentPath());
    // A root folder such as "/" already ends with its separator and must not get a second.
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
    // Text such as "12a" gives the default, but an integer is returned even when no language is
    // known for it.
    const int value = settings.value(languageKey).toString().trimmed().toInt(&isInteger);
    return isInteger ? value : defaultLanguage;
}

Outcome SettingsFile::writeLanguage(int localeId) const {
    QSettings settings(path_, QSettings::IniFormat);
    settings.setValue(languageKey, localeId);
    return syncSettings(settings);
}

} // namespace nivalis
