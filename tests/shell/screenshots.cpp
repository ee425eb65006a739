// Grabs every panel, the password window, the waiting display and the message dialogs in French
// and in English, for a person to look at: shell_screenshots OUTPUT-FOLDER.

#include "shell/formpassword.h"
#include "shell/splashscreen.h"
#include "shellrig.h"
#include "windows/look.h"

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

using namespace nivalis;
using namespace nivalis::test;

namespace {

// The widget, and on a display the whole screen as it stands: what is off screen shows there.
void save(QWidget* widget, const QString& folder, const QString& name) {
    widget->grab().save(QDir(folder).filePath(name + ".png"));
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        widget->screen()->grabWindow(0).save(QDir(folder).filePath("screen-" + name + ".png"));
}

// Grabs the modal dialog the call opens, then closes it.
void grabDialog(const QString& folder, const QString& name, const std::function<void()>& open) {
    QTimer::singleShot(300, [folder, name] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        save(dialog, folder, name);
        dialog->close();
    });
    open();
}

void shoot(const QString& folder, int language, const QString& suffix) {
    {
        // No instrument answers: the drawn one stays dark, the line under the panels says so.
        ShellRig alone;
        alone.writeSettings("[CONFIG]\nLanguage=" + QByteArray::number(language) + "\n");
        alone.start();
        save(alone.window.get(), folder, "home-no-instrument-" + suffix);
    }
    ShellRig rig;
    rig.writeSettings("[CONFIG]\nLanguage=" + QByteArray::number(language) + "\n");
    rig.port.addInstrument("COM3", SimInstrument::plausible());
    rig.start();
    TFormMain& window = *rig.window;
    rig.control<QWidget>("PanelInfoConnexion")->show();
    save(&window, folder, "home-" + suffix);
    rig.control<QWidget>("PanelInfoConnexion")->hide();

    rig.menu(1);
    rig.click("ButtonLecture");
    save(&window, folder, "read-" + suffix);
    save(&window.splashScreen(), folder, "splash-" + suffix);
    // As the download shows it while it runs: with its "Annuler".
    window.splashScreen().setCancellable(true);
    window.splashScreen().showOver(&window);
    save(&window.splashScreen(), folder, "splash-download-" + suffix);
    window.splashScreen().setCancellable(false);
    window.splashScreen().hide();

    rig.menu(2);
    save(&window, folder, "clock-" + suffix);
    window.maintenanceAccess().grant();
    rig.click("ButtonConserver");
    save(&window, folder, "parameters-" + suffix);
    // A new campaign started before the lines were saved: the read panel says whose they are.
    rig.control<QLineEdit>("EditCommentsHeaderTransfert")->setText("Salon");
    rig.click("ButtonInit");
    rig.menu(1);
    save(&window, folder, "read-other-campaign-" + suffix);

    rig.menu(4);
    save(&window.maintenanceAccess().passwordWindow(), folder, "password-" + suffix);
    window.maintenanceAccess().passwordWindow().close();
    rig.control<QWidget>("PanelAccueil")->hide();
    save(&window, folder, "waiting-" + suffix);

    WidgetDialogs real;
    grabDialog(folder, "information-" + suffix, [&] {
        real.information(&window, QCoreApplication::translate("nivalis::TFormMain",
                                                              "     La sonde ne répond pas      "));
    });
    grabDialog(folder, "error-long-path-" + suffix, [&] {
        real.error(&window,
                   QCoreApplication::translate("nivalis::ReadPanel",
                                               "Impossible d'enregistrer le fichier %1 :\n%2")
                       .arg("/home/technicien/Documents/Campagnes de mesure/2026/"
                            "Mairie de Vif/École Jules Ferry/bâtiment B/"
                            "NivP2612141030-campagne-hivernale.txt",
                            "Permission denied"));
    });
    // Qt's own file dialog, in the program's language, in a folder with a file and a folder.
    QTemporaryDir files;
    QDir(files.path()).mkdir(QStringLiteral("Campagnes 2026"));
    QFile result(QDir(files.path()).filePath(QStringLiteral("NivP2612141030.txt")));
    if (result.open(QIODevice::WriteOnly))
        result.write("x");
    result.close();
    grabDialog(folder, "save-dialog-" + suffix, [&] {
        real.saveFileName(
            &window, QDir(files.path()).filePath(QStringLiteral("NivP.txt")),
            QCoreApplication::translate("nivalis::ReadPanel", "Fichier Résultat (*.txt)"));
    });
    grabDialog(folder, "question-" + suffix, [&] {
        const auto text = [](const char* source) {
            return QCoreApplication::translate("nivalis::TFormMain", source);
        };
        real.question(&window,
                      text("     Les données n'ont pas été sauvées.      ") + "\r\n" +
                          text("     Quitter tout de même le logiciel ?"),
                      QuestionNo);
    });
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // As the program looks.
    applyProgramLook(app);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath();
    QDir().mkpath(folder);
    shoot(folder, 1036, "fr");
    shoot(folder, 2057, "en");
    return 0;
}
