#include "windows/messagebox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace nivalis {

namespace {

struct MessageText {
    Q_DECLARE_TR_FUNCTIONS(MessageDialog)
};

// A word longer than this (a path, most often) may break after its separators.
constexpr int LongWord = 40;
// The widest a message's text is laid out, within the smallest screens the program meets.
constexpr int WidestText = 560;
// What a window manager's title bar takes beside its title: the icon and the three buttons.
constexpr int TitleBarButtons = 150;

const QString Title = QStringLiteral("Nivalis P 2012");

int widestText(const QWidget* parent) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    return screen ? std::min(WidestText, screen->availableGeometry().width() - 120) : WidestText;
}

QStyle::StandardPixmap iconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return QStyle::SP_MessageBoxInformation;
    case MessageKind::Question:
        return QStyle::SP_MessageBoxQuestion;
    case MessageKind::Error:
        break;
    }
    return QStyle::SP_MessageBoxCritical;
}

QString nameOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return QStringLiteral("MessageDialogInfo");
    case MessageKind::Question:
        return QStringLiteral("MessageDialogQuestion");
    case MessageKind::Error:
        break;
    }
    return QStringLiteral("MessageDialogError");
}

} // namespace

QString breakableText(const QString& text) {
    // Long words, and every word of a path, whose file's name may be short. A file's name that
    // fits on a line stays whole: its hyphens are shown as non-breaking ones.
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

namespace {

// The box's frame: its kind's icon beside the text, laid out over the row of buttons given.
void frame(QDialog& dialog, QWidget* parent, MessageKind kind, const QString& text,
           QHBoxLayout* buttons) {
    dialog.setObjectName(nameOf(kind));
    dialog.setWindowTitle(Title);

    auto* icon = new QLabel(&dialog);
    icon->setObjectName(QStringLiteral("LabelIcon"));
    const int side = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &dialog);
    icon->setPixmap(dialog.style()->standardIcon(iconOf(kind), nullptr, &dialog).pixmap(side));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    auto* label = new QLabel(&dialog);
    label->setObjectName(QStringLiteral("LabelMessage"));
    // Plain text: leading and trailing blanks stay and nothing is read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(breakableText(shown));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A line that fits stays whole; only a longer one wraps.
    const int widest = widestText(parent);
    int natural = 0;
    for (const QString& line : shown.split(u'\n'))
        natural = std::max(natural, label->fontMetrics().horizontalAdvance(line) + 2);
    label->setMinimumWidth(std::min(natural, widest));
    label->setMaximumWidth(widest);

    auto* message = new QHBoxLayout;
    message->setSpacing(14);
    message->addWidget(icon, 0, Qt::AlignTop);
    message->addWidget(label, 1);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setSpacing(14);
    layout->setContentsMargins(18, 18, 18, 12);
    layout->addLayout(message);
    layout->addLayout(buttons);

    // Wide enough for the title bar to show the program's name whole.
    const QFontMetrics title(QApplication::font("QMdiSubWindowTitleBar"));
    const QSize wanted = dialog.sizeHint();
    dialog.setFixedSize(
        std::max(wanted.width(), title.horizontalAdvance(Title) * 5 / 4 + TitleBarButtons),
        wanted.height());
}

} // namespace

bool showMessageBox(QWidget* parent, MessageKind kind, const QString& text, bool yesByDefault) {
    QDialog dialog(parent);
    const bool question = kind == MessageKind::Question;
    auto* ok = new QPushButton(MessageText::tr("OK"), &dialog);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    auto* yes = new QPushButton(MessageText::tr("Oui"), &dialog);
    yes->setObjectName(QStringLiteral("ButtonOui"));
    auto* no = new QPushButton(MessageText::tr("Non"), &dialog);
    no->setObjectName(QStringLiteral("ButtonNon"));
    ok->setVisible(!question);
    yes->setVisible(question);
    no->setVisible(question);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(yes, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(no, &QPushButton::clicked, &dialog, &QDialog::reject);
    QPushButton* byDefault = !question ? ok : yesByDefault ? yes : no;
    byDefault->setDefault(true);
    byDefault->setFocus();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(yes);
    buttons->addWidget(no);
    frame(dialog, parent, kind, text, buttons);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<int> chooseInMessageBox(QWidget* parent, const QString& text,
                                      const QStringList& choices) {
    QDialog dialog(parent);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (int i = 0; i < choices.size(); ++i) {
        auto* button = new QPushButton(choices.at(i), &dialog);
        button->setObjectName(QStringLiteral("ButtonChoice%1").arg(i + 1));
        QObject::connect(button, &QPushButton::clicked, &dialog,
                         [&dialog, i] { dialog.done(i + 1); });
        if (i == 0) {
            button->setDefault(true);
            button->setFocus();
        }
        buttons->addWidget(button);
    }
    auto* cancel = new QPushButton(MessageText::tr("Annuler"), &dialog);
    cancel->setObjectName(QStringLiteral("ButtonAnnuler"));
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    buttons->addWidget(cancel);
    frame(dialog, parent, MessageKind::Question, text, buttons);
    const int chosen = dialog.exec();
    if (chosen < 1 || chosen > choices.size())
        return std::nullopt;
    return chosen - 1;
}

} // namespace nivalis
