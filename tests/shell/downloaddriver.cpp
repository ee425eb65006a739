// The program as its entry point builds it, with a scripted hand in place of the user's: it
// answers every message with "Ok", opens "Lecture Sonde" once the first search has enabled the
// menu, then presses "Lecture". The recovery test kills it in the middle of that download.

#include "link/link.h"
#include "link/qtserialport.h"
#include "shell/formmain.h"
#include "windows/dialogs.h"

#include <QApplication>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The real program's name, so that its recovery file lies where the real program's does.
    QCoreApplication::setApplicationName(QStringLiteral("NivalisP2012"));
    nivalis::QtSerialPort port;
    nivalis::Link link(port);
    nivalis::WidgetDialogs dialogs;
    nivalis::DesktopLauncher launcher;
    nivalis::TFormMain window({link, dialogs, launcher, QCoreApplication::applicationFilePath(),
                               nivalis::Regional::fromLocale(QLocale::system())});
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();

    auto* readEntry = window.findChild<QPushButton*>(QStringLiteral("MenuLectureSonde"));
    auto* lecture = window.findChild<QPushButton*>(QStringLiteral("ButtonLecture"));
    enum { Starting, Reading, Downloading } step = Starting;
    QTimer hand;
    QObject::connect(&hand, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            auto* ok = dialog->findChild<QPushButton*>(QStringLiteral("ButtonOk"));
            if (ok && ok->isVisible())
                ok->click();
        } else if (step == Starting && readEntry->isEnabled()) {
            step = Reading;
            readEntry->click();
        } else if (step == Reading && lecture->isVisible()) {
            step = Downloading;
            lecture->click();
        }
    });
    hand.start(20);
    return app.exec();
}
