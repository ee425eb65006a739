/*
 * Loads the interface language at start-up and changes it by restarting the program. The
 * constructor reads the stored language; switchTo stores a new one, launches a second instance
 * that will read it, then ends this one. It returns true only once termination has been requested.
 */
#include "languageswitch.h"

#include "app/programlayout.h"
#include "windows/dialogs.h"

namespace nivalis {

LanguageSwitch::LanguageSwitch(const QString& programFile, const QString& startDirectory,
                               Launcher& launcher)
    : programFile_(programFile), startDirectory_(startDirectory), launcher_(launcher),
      settings_(ProgramLayout(programFile).settingsDirectory(startDirectory)) {
    LanguageId = settings_.readLanguage();
    // When the modules for the stored language do not load, Qt's French texts are loaded instead.
    if (!language_.load(programFile_, LanguageId))
        language_.loadQtFrench();
}

bool LanguageSwitch::switchTo(int localeId, bool dataUnsaved, const QStringList& openWindows,
                              Dialogs& dialogs, QWidget* parent) {
    if (localeId == LanguageId)
        return false;
    QStringList said;
    // The restart offers the unsaved lines again, from their recovery copy.
    if (dataUnsaved)
        said << tr("     Les données n'ont pas été sauvées.      ")
             << tr("     Le logiciel va redémarrer dans l'autre langue et proposera de les "
                   "restaurer.      ");
    // A campaign view or the archive window open goes with the restart, and what was being
    // looked at or typed in it.
    if (!openWindows.isEmpty())
        said << tr("     Le redémarrage fermera ces fenêtres : %1.      ")
                    .arg(openWindows.join(QStringLiteral(", ")));
    // With nothing to lose, no question is asked. Unsaved data and no open window give three
    // lines: two warnings, then the question. Any answer but Yes cancels before anything is
    // stored.
    if (!said.isEmpty() &&
        dialogs.question(
            parent,
            (said << tr("     Changer de langue maintenant ?")).join(QStringLiteral("\r\n")),
            QuestionNo) != QuestionYes)
        return false;
    LanguageId = localeId;
    if (!settings_.writeLanguage(localeId)) {
        dialogs.error(parent, tr("Impossible d'écrire dans %1").arg(settings_.path()));
        return false;
    }
    // Started after the setting is written, because the new instance reads it in its constructor.
    if (!launcher_.startProgram(programFile_, startDirectory_)) {
        dialogs.error(parent, tr("Impossible de relancer le programme %1").arg(programFile_));
        return false;
    }
    // Reached only when the new instance has started; a failed launch leaves this one running.
    launcher_.terminate();
    return true;
}

} // namespace nivalis
