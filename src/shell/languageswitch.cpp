/*
 * Loads the language of the run at construction and changes it by restarting the program. switchTo
 * asks about unsaved data, writes the setting, starts the new instance and ends this one, in that
 * order. A refusal or a failure on the way returns false before terminate is reached.
 */
#include "languageswitch.h"

#include "app/programlayout.h"
#include "dialogs.h"

namespace nivalis {

LanguageSwitch::LanguageSwitch(const QString& programFile, const QString& startDirectory,
                               Launcher& launcher)
    : programFile_(programFile), startDirectory_(startDirectory), launcher_(launcher),
      settings_(ProgramLayout(programFile).settingsDirectory(startDirectory)) {
    LanguageId = settings_.readLanguage();
    if (!language_.load(programFile_, LanguageId))
        language_.loadQtFrench();
}

bool LanguageSwitch::switchTo(int localeId, bool dataUnsaved, Dialogs& dialogs, QWidget* parent) {
    if (localeId == LanguageId)
        return false;
    // The restart offers the unsaved lines again, from their recovery copy.
    if (dataUnsaved &&
        dialogs.question(
            parent,
            tr("     Les données n'ont pas été sauvées.      ") + QStringLiteral("\r\n") +
                tr("     Le logiciel va redémarrer dans l'autre langue et proposera de les "
                   "restaurer.      ") +
                QStringLiteral("\r\n") + tr("     Changer de langue maintenant ?"),
            QuestionNo) != QuestionYes)
        return false;
    LanguageId = localeId;
    // Written before the launch, because the new instance reads its language from this file as it
    // starts.
    if (!settings_.writeLanguage(localeId)) {
        dialogs.error(parent, tr("Impossible d'écrire dans %1").arg(settings_.path()));
        return false;
    }
    if (!launcher_.startProgram(programFile_, startDirectory_)) {
        dialogs.error(parent, tr("Impossible de relancer le programme %1").arg(programFile_));
        return false;
    }
    // Comes only after a successful start, so a failed launch does not leave the user without a
    // running program.
    launcher_.terminate();
    return true;
}

} // namespace nivalis
