// The archive window alone on the archive the program uses, as the window's "Archive" button
// opens it, for a screen reader's test to read its list: it shows the window and waits.

#include "app/archivesettings.h"
#include "windows/archivewindow.h"
#include "windows/dialogs.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("NivalisP2012"));
    nivalis::WidgetDialogs dialogs;
    nivalis::ArchiveWindow window(nivalis::ArchiveSettings{},
                                  nivalis::Regional::fromLocale(QLocale::system()), dialogs, {});
    window.show();
    return app.exec();
}
