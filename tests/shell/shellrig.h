#pragma once

#include <functional>

// The main window on an in-process instrument, with its dialogs answered by script: what tests
// of the window drive.

#include "link/link.h"
#include "shell/formmain.h"
#include "shell/maintenance.h"
#include "shell/panelhost.h"
#include "shell/readpanel.h"
#include "sim/simport.h"
#include "windows/dialogs.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>
#include <optional>

namespace nivalis::test {

// A download's message without its closing lines, which say where the lines are.
inline QString withoutWhere(const QString& message) {
    return message.section(
        QRegularExpression("\r\n\\d+ (mesures? dans la liste|measurements? in the list)"), 0, 0);
}

// Answers every dialog at once and remembers what was shown.
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString kind; // "information", "question", "save", "open", "error"
        QString text;
        int defaultAnswer = 0; // of a question
    };
    QList<Shown> shown;
    QList<int> answers;    // for the questions, in order; "Non" once they run out
    QString savePath;      // what the save dialog returns; empty = cancelled
    QStringList savePaths; // the save dialog's answers in turn, before savePath
    QString openPath;      // what the open dialog returns; empty = cancelled
    QString proposedPath;
    QString saveFilter;
    QString folderPath; // what the folder dialog returns; empty = cancelled

    // Called while a message is shown, as a user reading it: the events go on meanwhile.
    std::function<void(const QString& text)> whileShown;
    void information(QWidget*, const QString& text) override {
        shown.append({"information", text});
        if (whileShown)
            whileShown(text);
    }
    int question(QWidget*, const QString& text, int defaultAnswer) override {
        shown.append({"question", text, defaultAnswer});
        return answers.isEmpty() ? QuestionNo : answers.takeFirst();
    }
    QString folder(QWidget*, const QString& title) override {
        shown.append({"folder", title});
        return folderPath;
    }
    QString saveFileName(QWidget*, const QString& proposed, const QString& filter) override {
        shown.append({"save", proposed});
        proposedPath = proposed;
        saveFilter = filter;
        return savePaths.isEmpty() ? savePath : savePaths.takeFirst();
    }
    void error(QWidget*, const QString& text) override { shown.append({"error", text}); }
    // What the deletion's dialog answers; cancelled when empty.
    std::optional<Deletion> deletionAnswer;
    std::optional<Deletion> deletion(QWidget*, const QString& text) override {
        shown.append({"deletion", text});
        return deletionAnswer;
    }
    // What the maintenance password's dialog answers, one a time; cancelled when none is left.
    QStringList passwordAnswers;
    std::optional<QString> password(QWidget*, const QString& text) override {
        shown.append({"password", text});
        if (passwordAnswers.isEmpty())
            return std::nullopt;
        return passwordAnswers.takeFirst();
    }
    QString openFileName(QWidget*, const QString& filter) override {
        shown.append({"open", filter});
        return openPath;
    }

    // What the campaign view's details dialog answers; cancelled when empty.
    std::optional<ReportDetails> details;
    std::optional<ReportDetails> editDetails(QWidget*, const ReportDetails& given) override {
        shown.append({"details", given.site});
        return details;
    }

    QString last() const { return shown.isEmpty() ? QString() : shown.constLast().text; }
    QStringList texts(const QString& kind) const {
        QStringList out;
        for (const Shown& s : shown) {
            if (s.kind == kind)
                out.append(s.text);
        }
        return out;
    }
};

class RecordingLauncher : public Launcher {
public:
    QStringList started; // "program|working directory"
    bool startSucceeds = true;
    int terminations = 0;
    QList<QUrl> opened;

    bool startProgram(const QString& program, const QString& workingDirectory) override {
        started.append(program + u'|' + workingDirectory);
        return startSucceeds;
    }
    void terminate() override { ++terminations; }
    void openUrl(const QUrl& address) override { opened.append(address); }
};

// A working directory (for the settings file) and a program folder holding the shipped
// installation file and, when asked, the English module; the window started from there.
class ShellRig {
public:
    // settings: the content of the settings file, none when empty; French unless told.
    explicit ShellRig(const QByteArray& settings = "[CONFIG]\nLanguage=1036\n",
                      bool englishModule = true)
        : previousDirectory_(QDir::currentPath()) {
        QDir::setCurrent(workDir.path());
        programFile = QDir(programDir.path()).filePath(QStringLiteral("NivalisP2012"));
        QFile::copy(
            QStringLiteral(NIVALIS_SOURCE_DIR "/src/shell/install/NivalisP2012-install.ini"),
            QDir(programDir.path()).filePath(QStringLiteral("NivalisP2012-install.ini")));
        if (englishModule)
            QFile::copy(QStringLiteral(NIVALIS_BUILD_DIR "/NivalisP2012.ENG"),
                        QDir(programDir.path()).filePath(QStringLiteral("NivalisP2012.ENG")));
        if (!settings.isEmpty())
            writeSettings(settings);
    }
    ~ShellRig() {
        window.reset();
        QDir::setCurrent(previousDirectory_);
        if (dataHomeBefore_) {
            if (dataHomeBefore_->isEmpty())
                qunsetenv("XDG_DATA_HOME");
            else
                qputenv("XDG_DATA_HOME", *dataHomeBefore_);
        }
    }

    // An archive and recovery folder of this rig's own, empty, until the rig ends: the program's
    // campaigns of earlier cases (a simulated instrument of the same number and start, other
    // measurements) change what a download is told.
    void archiveOfItsOwn() {
        if (!dataHomeBefore_)
            dataHomeBefore_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(workDir.filePath(QStringLiteral("data"))));
    }

    void writeSettings(const QByteArray& content) {
        QFile file(settingsPath());
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }
    QString settingsPath() const { return QDir(workDir.path()).filePath("NivalisP2012.ini"); }

    // Creates the window; the first search starts by itself.
    void create() {
        window = std::make_unique<TFormMain>(ShellContext{
            link, dialogs, launcher, programFile, regional,
            recoveryPath.isEmpty() ? QDir(workDir.path()).filePath("recovery.txt") : recoveryPath});
        window->show();
    }
    // Creates the window and lets the first search run to its end.
    void start() {
        create();
        waitForSearch();
    }
    void waitForSearch() {
        QTRY_VERIFY_WITH_TIMEOUT(control<QWidget>("MegaMenu")->isEnabled() && !link.isBusy(),
                                 10000);
    }

    template <typename T> T* control(const QString& name) const {
        T* found = window->findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    void menu(int index) {
        static const char* entries[] = {"MenuAccueil", "MenuLectureSonde", "MenuInitialisation",
                                        "MenuArret", "MenuMaintenance"};
        control<QPushButton>(entries[index])->click();
    }
    void click(const QString& button) { control<QPushButton>(button)->click(); }
    bool visible(const QString& name) const { return control<QWidget>(name)->isVisible(); }
    // The one panel shown, or an empty name.
    QString visiblePanel() const {
        QString shown;
        for (const char* name :
             {"PanelAccueil", "PanelLecture", "PanelInitialisation", "PanelHeader"}) {
            if (visible(name))
                shown += QString::fromLatin1(name);
        }
        return shown;
    }

    QTemporaryDir workDir;
    QTemporaryDir programDir;
    QString programFile;
    Regional regional = Regional::french(); // the user's settings the window is given
    QString recoveryPath;                   // the window's recovery copy, when not the usual one
    SimPort port;
    Link link{port, Timings::fast()};
    ScriptedDialogs dialogs;
    RecordingLauncher launcher;
    std::unique_ptr<TFormMain> window;

private:
    QString previousDirectory_;
    std::optional<QByteArray> dataHomeBefore_;
};

} // namespace nivalis::test
