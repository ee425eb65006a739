#pragma once

#include "app/outcome.h"

#include <QString>

class QSettings;

namespace nivalis {

// The working directory at start-up with a trailing separator: the settings file lives there.
QString startDirectory();

// Writes what was set in a settings file to disk; failed when the file cannot be written.
Outcome syncSettings(QSettings& settings);

// The settings file NivalisP2012.ini: section CONFIG, key Language. It is read once at start-up
// and written only by the language switch; a read never creates it.
class SettingsFile {
public:
    explicit SettingsFile(const QString& StartDirectory);

    QString path() const { return path_; }
    // LanguageId: 2057 when the file, the section or the key is missing or not an integer.
    int readLanguage() const;
    Outcome writeLanguage(int localeId) const;

    static constexpr int defaultLanguage = 2057;

private:
    QString path_;
};

} // namespace nivalis
