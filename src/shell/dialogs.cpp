#include "dialogs.h"

#include "app/recentfolders.h"
#include "campaign/filedialogs.h"
#include "ui_messagedialog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QUrl>

namespace nivalis {

namespace {

// A word longer than this (a path, most often) may break after its separators.
constexpr int LongWord = 40;
// The widest a message's text is laid out, within the smallest screens the program meets.
constexpr int WidestText = 560;

// The text as laid out on screen: a long word breaks after a separator, where a zero-width space
// lets the line break, rather than running off the edge of the box. A file's name that fits on
// a line stays whole: its hyphens are shown as non-breaking ones.
QString breakable(const QString& text) {
    // Long words, and every word of a path, whose file's name may be short.
    static const QRegularExpression longWord(
        QStringLiteral("\\S{%1,}|\\S*[/\\\\]\\S*").arg(LongWord));
    const QChar breakHere(0x200B);
    const QChar nonBreakingHyphen(0x2011);
    QString out;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& word : longWord.globalMatch(text)) {
        out += text.mid(done, word.capturedStart() - done);
        const QStringView whole = word.capturedView();
        const qsizetype name =
            std::max(whole.lastIndexOf(u'/'), whole.lastIndexOf(u'\\')) + 1; // 0: no folder
        const bool nameWhole = name > 0 && whole.size() - name <= LongWord;
        for (qsizetype i = 0; i < whole.size(); ++i) {
            const QChar c = whole.at(i);
            if (nameWhole && i >= name) {
                out += c == u'-' ? nonBreakingHyphen : c;
                continue;
            }
            out += c;
            if (whole.size() >= LongWord &&
                (c == u'/' || c == u'\\' || c == u'_' || c == u'-' || c == u'.'))
                out += breakHere;
        }
        done = word.capturedEnd();
    }
    return out + text.mid(done);
}

int widestText(const QWidget* parent) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    return screen ? std::min(WidestText, screen->availableGeometry().width() - 120) : WidestText;
}

// The information and question dialogs: the label shows the text as plain text, so leading
// and trailing blanks stay and nothing is read as markup.
int showMessage(QWidget* parent, const QString& text, bool question,
                int defaultAnswer = QuestionYes) {
    QDialog dialog(parent);
    Ui::MessageDialog ui;
    ui.setupUi(&dialog);
    dialog.setObjectName(question ? QStringLiteral("MessageDialogQuestion")
                                  : QStringLiteral("MessageDialogInfo"));
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ui.LabelMessage->setText(breakable(shown));
    ui.LabelMessage->setWordWrap(true);
    // A line that fits stays whole; only a longer one wraps.
    const int widest = widestText(parent);
    int natural = 0;
    for (const QString& line : shown.split(u'\n'))
        natural = std::max(natural, ui.LabelMessage->fontMetrics().horizontalAdvance(line) + 2);
    ui.LabelMessage->setMinimumWidth(std::min(natural, widest));
    ui.LabelMessage->setMaximumWidth(widest);
    ui.ButtonOk->setVisible(!question);
    ui.ButtonOui->setVisible(question);
    ui.ButtonNon->setVisible(question);
    QObject::connect(ui.ButtonOk, &QPushButton::clicked, &dialog,
                     [&] { dialog.done(QuestionYes); });
    QObject::connect(ui.ButtonOui, &QPushButton::clicked, &dialog,
                     [&] { dialog.done(QuestionYes); });
    QObject::connect(ui.ButtonNon, &QPushButton::clicked, &dialog,
                     [&] { dialog.done(QuestionNo); });
    QPushButton* byDefault = !question                     ? ui.ButtonOk
                             : defaultAnswer == QuestionNo ? ui.ButtonNon
                                                           : ui.ButtonOui;
    byDefault->setDefault(true);
    byDefault->setFocus();
    dialog.setFixedSize(dialog.sizeHint());
    return dialog.exec() == QuestionYes ? QuestionYes : QuestionNo;
}

} // namespace

void WidgetDialogs::information(QWidget* parent, const QString& text) {
    showMessage(parent, text, false);
}

int WidgetDialogs::question(QWidget* parent, const QString& text, int defaultAnswer) {
    return showMessage(parent, text, true, defaultAnswer);
}

QString WidgetDialogs::openFileName(QWidget* parent, const QString& filter) {
    return WidgetCampaignDialogs().openFileName(parent, filter);
}

QString WidgetDialogs::saveFileName(QWidget* parent, const QString& proposedPath,
                                    const QString& filter) {
    QFileDialog dialog(parent, QCoreApplication::translate("Dialogs", "Enregistrer sous"),
                       inRecentFolder(QStringLiteral("results"), proposedPath), filter);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    prepareFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    rememberFolder(QStringLiteral("results"), dialog.selectedFiles().constFirst());
    return dialog.selectedFiles().constFirst();
}

void WidgetDialogs::error(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Nivalis P 2012"), breakable(text),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool DesktopLauncher::startProgram(const QString& program, const QString& workingDirectory) {
    return QProcess::startDetached(program, {}, workingDirectory);
}

void DesktopLauncher::terminate() {
    QCoreApplication::exit(0);
}

void DesktopLauncher::openUrl(const QUrl& address) {
    QDesktopServices::openUrl(address);
}

} // namespace nivalis
