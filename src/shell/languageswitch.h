#pragma once

#include "app/language.h"
#include "app/startup.h"

#include <QObject>

class QWidget;

namespace nivalis {

class Dialogs;
class Launcher;

// The language of the run, fixed at start-up from the settings file, and the switch of the
// flag buttons: the new language written to the settings file, then the program restarted.
class LanguageSwitch : public QObject {
    Q_OBJECT
public:
    // Reads the settings file in startDirectory and activates the language's module: before
    // any window's texts are set up.
    LanguageSwitch(const QString& programFile, const QString& startDirectory, Launcher& launcher);

    int languageId() const { return LanguageId; }
    // To the language localeId, asking first when dataUnsaved or when other windows are open
    // (their titles), which the restart closes: true when the program is ending for its
    // restart.
    bool switchTo(int localeId, bool dataUnsaved, const QStringList& openWindows, Dialogs& dialogs,
                  QWidget* parent);

private:
    const QString programFile_;
    const QString startDirectory_;
    Launcher& launcher_;
    SettingsFile settings_;
    LanguageModule language_;
    int LanguageId = SettingsFile::defaultLanguage;
};

} // namespace nivalis
