#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTranslator>

namespace nivalis {

// Windows locale identifiers of the languages of the window.
constexpr int LanguageFrench = 1036;
constexpr int LanguageEnglish = 2057;

// The abbreviated language name Windows gives a locale ("ENG" for 2057, "FRA" for 1036); empty
// for a locale we do not know.
QString abbreviatedLanguageName(int localeId);

// The files tried, in order, for the language module of a locale: the program file with its
// extension replaced by the abbreviated name, then by its first two letters. A program file
// without extension (Linux) gets them appended.
QStringList languageModuleCandidates(const QString& programFile, int localeId);

// French is the source language, and needs no module; a text with a count holds its plural
// in brackets ("%n campagne(s)", "%n ligne(s) ignorée(s)"). This gives it the forms of the
// count: none of the brackets for 0 and 1, their letters for more. For French runs, before any
// module (a module's own plurals come first); installing it twice does nothing.
void installFrenchPlurals();

// The locale of the texts shown: French, unless a module of another language is active. Qt's
// own dialogs write their dates and sizes in it, as the program's texts around them.
QLocale textsLocale();

// The active language module: French is built in, every other language is a compiled Qt
// translation beside the program file, or among the installed program's data (ProgramLayout).
// Loading one installs it for the whole application.
class LanguageModule {
public:
    LanguageModule() = default;
    ~LanguageModule();
    LanguageModule(const LanguageModule&) = delete;
    LanguageModule& operator=(const LanguageModule&) = delete;

    // LoadLanguage: true when a module for the locale was found and made active; false (and
    // nothing changes) when none was.
    bool load(const QString& programFile, int localeId);
    // Qt's own texts (the buttons of the file dialog) in French, to match the built-in texts
    // when no module is active; nothing happens where Qt's translations are not installed.
    void loadQtFrench();
    QString activeFile() const { return activeFile_; }

private:
    bool tryFile(const QString& path);

    QTranslator translator_;
    QTranslator qtTexts_;
    bool qtTextsInstalled_ = false;
    QByteArray data_; // the translator reads its texts from here for as long as it is active
    QString activeFile_;
};

} // namespace nivalis
