/*
 * Starts the program: builds the objects the main window works with, shows the window centred on
 * its screen and runs the event loop until it ends.
 */
#include "formmain.h"
#include "link/link.h"
#include "link/qtserialport.h"
#include "windows/dialogs.h"
#include "windows/look.h"

#include <QApplication>
#include <QLocale>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    nivalis::applyProgramLook(app);
    // Desktops match the window with its menu entry and icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("com.example.NivalisP2012"));
    // Port, link, dialogs and launcher come before the window that is handed them; destruction
    // runs in reverse, so the window goes first.
    nivalis::QtSerialPort port;
    nivalis::Link link(port);
    nivalis::WidgetDialogs dialogs;
    nivalis::DesktopLauncher launcher;
    nivalis::TFormMain window({link, dialogs, launcher, QCoreApplication::applicationFilePath(),
                               nivalis::Regional::fromLocale(QLocale::system())});
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
