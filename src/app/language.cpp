/*
 * Puts the window's texts into another language and keeps French, the built-in one, right in its
 * plurals. LanguageModule::load builds candidate paths from the program file's name and the
 * locale's abbreviation, and tryFile makes the first one that loads a translator of the whole
 * application. The locale behind textsLocale() is shared by the process and changes only after
 * such a success. Qt asks the translator installed last first, so the order of installing decides
 * whose text wins: the plural rules go in before Qt's own French texts.
 */
#include "app/language.h"

#include "app/programlayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <cstring>

namespace nivalis {

QString abbreviatedLanguageName(int localeId) {
    static const QHash<int, QString> names{
        {1036, QStringLiteral("FRA")}, {2057, QStringLiteral("ENG")}, {1033, QStringLiteral("ENU")},
        {1031, QStringLiteral("DEU")}, {1034, QStringLiteral("ESP")}, {1040, QStringLiteral("ITA")},
        {2060, QStringLiteral("FRB")}, {4108, QStringLiteral("FRS")},
    };
    return names.value(localeId);
}

// The full abbreviation comes before the language alone: /opt/Prog.exe with 2057 gives
// /opt/Prog.ENG, then /opt/Prog.EN. A locale missing from the table gives no candidates.
QStringList languageModuleCandidates(const QString& programFile, int localeId) {
    const QString name = abbreviatedLanguageName(localeId);
    if (name.isEmpty())
        return {};
    const QFileInfo program(programFile);
    const QString fileName = program.fileName();
    const qsizetype dot = fileName.lastIndexOf(u'.');
    const QString stem = dot < 0 ? fileName : fileName.left(dot);
    const QString base = QDir(program.path()).filePath(stem + u'.');
    return {base + name, base + name.left(2)};
}

namespace {

QLocale& activeTextsLocale() {
    static QLocale locale(QLocale::French, QLocale::France);
    return locale;
}

// Holds the same identifiers as abbreviatedLanguageName(). One added there alone would load its
// module but still get the French locale of the fallback.
QLocale localeOf(int localeId) {
    static const QHash<int, QLocale> locales{
        {1036, QLocale(QLocale::French, QLocale::France)},
        {2057, QLocale(QLocale::English, QLocale::UnitedKingdom)},
        {1033, QLocale(QLocale::English, QLocale::UnitedStates)},
        {1031, QLocale(QLocale::German, QLocale::Germany)},
        {1034, QLocale(QLocale::Spanish, QLocale::Spain)},
        {1040, QLocale(QLocale::Italian, QLocale::Italy)},
        {2060, QLocale(QLocale::French, QLocale::Belgium)},
        {4108, QLocale(QLocale::French, QLocale::Switzerland)}};
    return locales.value(localeId, QLocale(QLocale::French, QLocale::France));
}

// Qt 6 moved the file dialog's "Folder", "Drive" and "%1 File" to a context of their own, which
// the French translations of some Qt releases (Debian 12's) still give under the dialog's.
class RenamedQtContexts : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*,
                      int n) const override {
        if (!context || std::strcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        // This lookup passes through all the installed translators, this one included, but under a
        // context it turns down above, so it cannot call itself without end.
        const QString text = QCoreApplication::translate("QFileDialog", sourceText, nullptr, n);
        // The source text coming back unchanged means no translator knew it; a null string lets Qt
        // go on to the next translator.
        return text == QString::fromUtf8(sourceText) ? QString() : text;
    }
};

class FrenchPlurals : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* sourceText, const char*, int n) const override {
        // Qt passes -1 for a text translated without a count: its brackets stay as written.
        if (n < 0 || !sourceText || !std::strchr(sourceText, '('))
            return {};
        // A letter, then the plural's ending in brackets: "campagne(s)", "nouveau(x)".
        static const QRegularExpression ending(QStringLiteral("(\\p{Ll})\\((s|x|es)\\)"));
        QString text = QString::fromUtf8(sourceText);
        // "%n ligne(s) ignorée(s)" becomes "%n ligne ignorée" for 0 or 1 and "%n lignes ignorées"
        // for 2; Qt puts the number in for %n afterwards.
        text.replace(ending, std::abs(n) > 1 ? QStringLiteral("\\1\\2") : QStringLiteral("\\1"));
        return text;
    }
};

} // namespace

void installFrenchPlurals() {
    static FrenchPlurals* installed = nullptr;
    if (installed)
        return;
    installed = new FrenchPlurals;
    QCoreApplication::installTranslator(installed);
}

LanguageModule::~LanguageModule() {
    // A non-empty activeFile_ is the mark that translator_ is installed.
    if (!activeFile_.isEmpty())
        QCoreApplication::removeTranslator(&translator_);
    if (qtTextsInstalled_)
        QCoreApplication::removeTranslator(&qtTexts_);
}

QLocale textsLocale() {
    return activeTextsLocale();
}

void LanguageModule::loadQtFrench() {
    installFrenchPlurals();
    if (qtTextsInstalled_ || !qtTexts_.load(QStringLiteral("qtbase_fr"),
                                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(&qtTexts_);
    static RenamedQtContexts* renamed = nullptr;
    if (!renamed) {
        // Made once for the process, however many modules load Qt's texts, and never deleted, as
        // the application keeps a pointer to it.
        renamed = new RenamedQtContexts;
        QCoreApplication::installTranslator(renamed);
    }
    qtTextsInstalled_ = true;
}

bool LanguageModule::load(const QString& programFile, int localeId) {
    QStringList candidates = languageModuleCandidates(programFile, localeId);
    // Beside the program first (run from a folder), then where the installed ones lie.
    if (const QString installed = ProgramLayout(programFile).programFileAmongModules();
        !installed.isEmpty())
        candidates += languageModuleCandidates(installed, localeId);
    for (const QString& path : candidates) {
        if (tryFile(path)) {
            activeTextsLocale() = localeOf(localeId);
            return true;
        }
    }
    return false;
}

bool LanguageModule::tryFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = file.readAll();
    // The bytes are tried on a separate translator first, so that a damaged file leaves the active
    // module in place.
    QTranslator probe;
    if (!probe.load(reinterpret_cast<const uchar*>(data.constData()), int(data.size())))
        return false;
    // The module is sound: it replaces the one that was active.
    if (!activeFile_.isEmpty()) {
        // Taken out before data_ is replaced: translator_ reads straight from those bytes.
        QCoreApplication::removeTranslator(&translator_);
        activeFile_.clear();
    }
    data_ = std::move(data);
    if (!translator_.load(reinterpret_cast<const uchar*>(data_.constData()), int(data_.size())))
        return false;
    QCoreApplication::installTranslator(&translator_);
    activeFile_ = path;
    return true;
}

} // namespace nivalis
