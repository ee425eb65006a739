/*
 * Opens the program's dialogs for real and answers them from inside. A zero-delay timer is queued
 * before the blocking call, fires in the dialog's own event loop, reads what is shown and presses
 * a button, which lets the call return. What the timer saw comes back through captured locals, so
 * most comparisons follow the call. A timer serves one dialog only and has to be queued just
 * before the opening it answers.
 */
#include "test_shell.h"

using namespace nivalis;
using namespace nivalis::test;

namespace {

// Lets a dialog opened by the call be looked at, then pressed.
void answerModal(const QString& button, QString* shownText) {
    // The button's name and the pointer are captured by value because this function returns before
    // the timer fires. The string behind shownText has to live until the dialog has been answered.
    QTimer::singleShot(0, [button, shownText] {
        QWidget* dialog = QApplication::activeModalWidget();
        // A failed check here leaves the lambda only; the test itself goes on.
        QVERIFY(dialog);
        *shownText = dialog->findChild<QLabel*>("LabelMessage")->text();
        // The press comes last: it ends the modal loop, and the dialog may be gone once the
        // waiting call returns.
        dialog->findChild<QPushButton*>(button)->click();
    });
}

} // namespace

// Dialogs -------------------------------------------------------------------------------------

void TestShell::messageDialogsShowTheirTextExactly() {
    WidgetDialogs dialogs;
    QString shown;
    answerModal("ButtonOk", &shown);
    // The spaces around the text are part of the message and have to reach the label untrimmed.
    dialogs.information(nullptr, "     Lecture terminée      ");
    QCOMPARE(shown, QString("     Lecture terminée      "));

    const QString question = "     Les données n'ont pas été sauvées.      \r\n"
                             "     Quitter tout de même le logiciel ?";
    answerModal("ButtonNon", &shown);
    QCOMPARE(dialogs.question(nullptr, question, QuestionNo), QuestionNo);
    // The label is expected to hold plain line feeds, so the CR LF of the message becomes LF
    // before the comparison, while the runs of spaces stay as they are.
    QCOMPARE(shown, QString(question).replace("\r\n", "\n"));
    answerModal("ButtonOui", &shown);
    // The default is Non here, so a Yes can only come from the button pressed. The text also
    // checks that markup reaches the label neither stripped nor escaped.
    QCOMPARE(dialogs.question(nullptr, "<b>x</b>", QuestionNo), QuestionYes);
    QCOMPARE(shown, QString("<b>x</b>"));
}

// Every message box of the program alike: an icon of its kind, "OK" (or "Oui" and "Non"), and
// wide enough for a title bar to show the program's name beside its buttons.
void TestShell::messageBoxesSayTheirKind() {
    WidgetDialogs dialogs;
    // The order of the rows counts: the icons are gathered in the same order and compared by index
    // further down.
    const QList<std::pair<QString, std::function<void()>>> kinds{
        {"MessageDialogInfo", [&] { dialogs.information(nullptr, "x"); }},
        {"MessageDialogQuestion", [&] { dialogs.question(nullptr, "x", QuestionNo); }},
        {"MessageDialogError", [&] { dialogs.error(nullptr, "x"); }},
        {"MessageDialogError", [] { WidgetCampaignDialogs().error(nullptr, "x"); }}};
    QList<QImage> icons;
    for (const auto& [name, open] : kinds) {
        QStringList buttons;
        QString shownName;
        QImage icon;
        int width = 0;
        // Capturing by reference works because open() blocks until this lambda has closed the
        // dialog, all within one turn of the loop.
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            shownName = dialog->objectName();
            width = dialog->width();
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Nivalis P 2012"));
            auto* label = dialog->findChild<QLabel*>("LabelIcon");
            QVERIFY(label);
            icon = label->pixmap().toImage();
            // Buttons hidden in the dialog are left out, and the others are listed in child order,
            // so "Oui" has to come before "Non".
            for (QPushButton* button : dialog->findChildren<QPushButton*>())
                if (button->isVisibleTo(dialog))
                    buttons << button->text();
            // Closing rather than pressing a named button lets one lambda serve every kind; the
            // question's answer is not looked at here.
            dialog->close();
        });
        open();
        QCOMPARE(shownName, name);
        QVERIFY(!icon.isNull());
        icons << icon;
        const QStringList expected =
            name.endsWith("Question") ? QStringList{"Oui", "Non"} : QStringList{"OK"};
        QCOMPARE(buttons, expected);
        // The width is measured in the font of the title bar. If the name takes 120 pixels, the
        // dialog has to be at least 270 wide.
        const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
        QVERIFY2(width >= title.horizontalAdvance("Nivalis P 2012") + 150,
                 qPrintable(QString::number(width)));
    }
    // Three kinds, three icons; the campaign view's error box is the window's.
    QVERIFY(icons.at(0) != icons.at(1) && icons.at(1) != icons.at(2) && icons.at(0) != icons.at(2));
    QCOMPARE(icons.at(3), icons.at(2));
    // The report's question of a range shown is the same box, with its own answers.
    const TimeRange range{QDateTime(QDate(2026, 1, 5), QTime(8, 0)),
                          QDateTime(QDate(2026, 1, 6), QTime(8, 0))};
    // The answer has three states: false for the whole campaign alone, true for adding the range,
    // and no value for a cancel, which therefore can't be mistaken for a refusal of the range.
    const QList<std::pair<QString, std::optional<bool>>> answers{
        {"ButtonChoice1", false}, {"ButtonChoice2", true}, {"ButtonAnnuler", std::nullopt}};
    for (const auto& [button, expected] : answers) {
        QString shownName;
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            shownName = dialog->objectName();
            // Hidden buttons are not filtered out here, so the dialog may hold these three and no
            // others.
            for (QPushButton* each : dialog->findChildren<QPushButton*>())
                buttons << each->text();
            dialog->findChild<QPushButton*>(button)->click();
        });
        QCOMPARE(WidgetCampaignDialogs().reportRange(nullptr, range), expected);
        QCOMPARE(shownName, QStringLiteral("MessageDialogQuestion"));
        QCOMPARE(buttons,
                 (QStringList{"Campagne entière seulement", "Ajouter la plage", "Annuler"}));
    }
}

// A path longer than the screen is wide breaks after its separators: the message box fits an
// 800-pixel screen and shows the path whole.
void TestShell::longPathWrapsInsideTheScreen() {
    const QString path = "/home/technicien/Documents/Campagnes de mesure/2026/Mairie de Vif/"
                         "École Jules Ferry/bâtiment B/NivP2612141030-campagne-hivernale.txt";
    const QString text = QString("Impossible d'enregistrer le fichier %1 :\nPermission non "
                                 "accordée")
                             .arg(path);
    WidgetDialogs dialogs;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QString kind : {"information", "error"}) {
        QRect shownAt;
        QString shown;
        bool nameOnOneLine = false;
        QString linesShown;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog);
            shownAt = dialog->geometry();
            auto* label = dialog->findChild<QLabel*>("LabelMessage");
            QVERIFY(label);
            shown = label->text();
            // The message has one line break of its own, so unwrapped it would take two lines. A
            // label taller than two line spacings shows that the path was broken.
            QVERIFY(label->height() > 2 * label->fontMetrics().lineSpacing());
            // The file's name on one line, as the label lays its text out.
            QTextLayout layout(QString(shown).replace(u'\n', QChar::LineSeparator), label->font());
            // QTextLayout breaks at a line separator and not at a line feed, hence the replacement
            // above. It swaps one character for one, so positions in the shown text are also
            // positions in the layout.
            layout.setTextOption(QTextOption(Qt::AlignLeft));
            layout.beginLayout();
            // createLine() returns an invalid line once the text is used up, which ends the loop.
            // Each line needs its width before the next is created, as that decides where the next
            // one starts.
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
                line.setLineWidth(label->contentsRect().width());
            layout.endLayout();
            const qsizetype first = shown.indexOf("NivP");
            // Adding 3 moves from the dot of ".txt" to its final t, so the whole name including
            // its extension has to share one line.
            const qsizetype last = shown.indexOf(".txt") + 3;
            nameOnOneLine = layout.lineForTextPosition(int(first)).lineNumber() ==
                            layout.lineForTextPosition(int(last)).lineNumber();
            // Gathers the lines as laid out, for the failure message only, with the invisible
            // break characters taken out to make it readable.
            for (int i = 0; i < layout.lineCount(); ++i)
                linesShown += shown.mid(layout.lineAt(i).textStart(), layout.lineAt(i).textLength())
                                  .remove(QChar(0x200B))
                                  .replace(QChar(0x2011), u'-') +
                              " | ";
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                // Once a press has closed the dialog, its remaining buttons are no longer visible
                // and are passed over.
                if (button->isVisible())
                    button->click();
            }
        });
        if (kind == "error")
            dialogs.error(nullptr, text);
        else
            dialogs.information(nullptr, text);
        // A margin of 40 pixels is kept: 760 at most on a screen of 800 or wider, 600 on one of
        // 640.
        QVERIFY2(shownAt.width() <= std::min(screen.width(), 800) - 40,
                 qPrintable(QString("%1: %2 pixels wide").arg(kind).arg(shownAt.width())));
        QVERIFY2(nameOnOneLine, qPrintable(kind + ": " + linesShown));
        // Only invisible break points and non-breaking hyphens: the text reads as given.
        QCOMPARE(shown.remove(QChar(0x200B)).replace(QChar(0x2011), u'-'), text);
    }
}

void TestShell::returnNeverDropsData() {
    // Return presses the default button, Escape closes the question: neither drops data.
    WidgetDialogs dialogs;
    // The key is captured by value, since press() returns before the question is even open.
    const auto press = [](int key) {
        QTimer::singleShot(
            0, [key] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key(key)); });
    };
    press(Qt::Key_Return);
    QCOMPARE(dialogs.question(nullptr, "quit?", QuestionNo), QuestionNo);
    press(Qt::Key_Return);
    // Return follows the default given by the caller, so a question where Oui keeps the data has
    // to be opened with QuestionYes.
    QCOMPARE(dialogs.question(nullptr, "restore?", QuestionYes), QuestionYes);
    press(Qt::Key_Escape);
    QCOMPARE(dialogs.question(nullptr, "quit?", QuestionNo), QuestionNo);

    // The window's two questions: leaving with unsaved lines, and giving up a recovery copy.
    ShellRig rig;
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    rig.menu(1);
    // The download leaves unsaved lines in the window, which is what makes the close below ask its
    // question.
    rig.click("ButtonLecture");
    QVERIFY(!rig.window->close());
    QCOMPARE(rig.dialogs.shown.constLast().defaultAnswer, QuestionNo);
}

void TestShell::fileDialogsOpenWhereTheUserLeftOff() {
    // The user's own settings, in the test location.
    QStandardPaths::setTestModeEnabled(true);
    // The folder remembered by an earlier run would change where the first dialog opens, so it is
    // removed before any dialog is shown.
    QFile::remove(QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
                      .filePath("folders.ini"));
    QTemporaryDir elsewhere;
    QString opened;
    const auto choose = [&opened](const QString& path) {
        QTimer::singleShot(0, [&opened, path] {
            // The cast succeeds only for Qt's own file dialog; a native one would not be an active
            // modal widget.
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // Read before selectFile(), which moves the dialog to the folder of the path it is
            // given.
            opened = dialog->directory().absolutePath();
            dialog->selectFile(path);
            // QFileDialog makes accept() protected, so it is called through QDialog, where it is
            // public. The call is virtual and still runs the file dialog's version.
            static_cast<QDialog*>(dialog)->accept();
        });
    };
    WidgetDialogs dialogs;
    const QString proposed = QDir::current().filePath("NivP2612141030.txt");
    choose(QDir(elsewhere.path()).filePath("first.txt"));
    QCOMPARE(dialogs.saveFileName(nullptr, proposed, "Fichier Résultat (*.txt)"),
             QDir(elsewhere.path()).filePath("first.txt"));
    // Nothing is remembered yet, so the dialog starts in the folder of the proposed name.
    QCOMPARE(opened, QDir::currentPath());
    // The next result file, and the opening of one, start where the last one went.
    choose(QDir(elsewhere.path()).filePath("second.txt"));
    // The same proposal again: its folder now gives way to the remembered one.
    dialogs.saveFileName(nullptr, proposed, "Fichier Résultat (*.txt)");
    QCOMPARE(opened, QDir(elsewhere.path()).absolutePath());
    // The saves above only returned names and wrote nothing, so a real file is made for the open
    // dialog to accept.
    QFile(QDir(elsewhere.path()).filePath("saved.txt")).open(QIODevice::WriteOnly);
    choose(QDir(elsewhere.path()).filePath("saved.txt"));
    dialogs.openFileName(nullptr, "*.txt");
    QCOMPARE(opened, QDir(elsewhere.path()).absolutePath());
    // Test mode holds for the whole process and would otherwise carry over to later tests.
    QStandardPaths::setTestModeEnabled(false);
}
