#include "test_faults.h"

using namespace nivalis;
using namespace nivalis::test;

namespace {

// The port's life as "open P e 06 close": opens, closes and the command byte of each write.
QString portLife(const QStringList& events) {
    QStringList out;
    for (const QString& event : events) {
        if (event == "open" || event == "close") {
            out << event;
        } else if (event.startsWith("write ")) {
            const QByteArray command = QByteArray::fromHex(event.mid(6, 2).toLatin1());
            out << (command.at(0) == Ack ? QStringLiteral("06") : QString::fromLatin1(command));
        }
    }
    return out.join(u' ');
}

// Whenever the link is busy, presses every button the user can reach and the window's close
// button.
class Meddler {
public:
    explicit Meddler(ShellRig& rig) : rig_(rig) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { meddle(); });
        timer_.start();
    }
    QStringList reached; // what was pressed while the link was busy, in name order
    bool closedWhileBusy = false;

private:
    void meddle() {
        if (!rig_.window || !rig_.link.isBusy())
            return;
        for (QPushButton* button : rig_.window->findChildren<QPushButton*>()) {
            if (button->isVisible() && button->isEnabled()) {
                button->click();
                reach(button->objectName());
            }
        }
        closedWhileBusy = closedWhileBusy || rig_.window->close();
        reach(QStringLiteral("close"));
    }
    void reach(const QString& name) {
        if (!reached.contains(name)) {
            reached.append(name);
            reached.sort();
        }
    }

    ShellRig& rig_;
    QTimer timer_;
};

} // namespace

void TestFaults::secondClickDuringEveryWait_data() {
    QTest::addColumn<Task>("operation");
    QTest::addColumn<QString>("reachable"); // what the user can press while the link waits
    QTest::addColumn<QString>("traffic");   // the port's life, as the operation alone makes it
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("panel");

    using T = Task;
    // Pressed during the search, the home panel's "Ouvrir" opens nothing.
    const QString flags = "ButtonLangueEn ButtonLangueFr ButtonOuvrirAccueil";
    const QString menu =
        "MenuAccueil MenuArret MenuInitialisation MenuLectureSonde MenuMaintenance";
    // The archive needs no instrument: its button, and the search and close button of the
    // window it opens.
    const QString archive = "ButtonArchive ";
    QTest::newRow("search at start-up")
        << T::Search << archive + "ButtonFermer " + flags + " ButtonRechercher"
        << "open P close" << found << homePanel;
    QTest::newRow("search by Connexion")
        << T::Connexion
        << archive + "ButtonConnexion ButtonFermer " + flags + " ButtonRechercher " + menu
        << "open P close" << found << homePanel;
    QTest::newRow("read entry") << T::ReadEntry << menu << "open P e 06 close" << QString()
                                << readPanel;
    QTest::newRow("clock entry") << T::ClockEntry << menu << "open P h 06 close" << QString()
                                 << clockPanel;
    // The stop and the initialisation read the count of "L" first, then the records, to compare
    // them with the campaign an earlier download archived, then ask.
    QTest::newRow("stop") << T::StopEntry << menu
                          << "open P e 06 P L close open P e 06 P L 06 06 06 close open P A close"
                          << stopped << homePanel;
    QTest::newRow("download") << T::Download << QString() << "open P e 06 P L 06 06 06 close"
                              << downloaded << readPanel;
    QTest::newRow("change clock") << T::ClockChange << menu << "open P H P e 06 close" << QString()
                                  << headerPanel;
    QTest::newRow("keep clock") << T::ClockKeep << menu << "open P e 06 close" << QString()
                                << headerPanel;
    QTest::newRow("initialise") << T::Initialise << QString()
                                << "open P e 06 P L close open P e 06 P L 06 06 06 close "
                                   "open P A P I P close"
                                << initialised << homePanel;
}

void TestFaults::secondClickDuringEveryWait() {
    QFETCH(Task, operation);
    QFETCH(QString, reachable);
    QFETCH(QString, traffic);
    QFETCH(QString, message);
    QFETCH(QString, panel);

    ShellRig rig;
    addInstrument(rig);
    // Paced, so that every reply keeps the link waiting for a while.
    rig.port.setBytesPerSecond(5000);
    if (operation != Task::Search) {
        rig.start();
        prepare(rig, operation);
    }
    const qsizetype events = rig.port.events("COM3").size();
    const qsizetype before = rig.dialogs.shown.size();
    {
        Meddler meddler(rig);
        perform(rig, operation);
        // The window's close button stays within reach even of a disabled window.
        QCOMPARE(meddler.reached.join(u' '), (reachable + " close").trimmed());
        QVERIFY(!meddler.closedWhileBusy);
    }

    QCOMPARE(portLife(rig.port.events("COM3").mid(events)), traffic);
    QStringList shown;
    for (const ScriptedDialogs::Shown& dialog : shownBy(rig, operation, before))
        shown << dialog.kind + ": " +
                     withoutWhere(dialog.text.section(QStringLiteral("\r\n     Début"), 0, 0));
    QCOMPARE(shown, message.isEmpty() ? QStringList{} : QStringList{"information: " + message});
    QCOMPARE(rig.visiblePanel(), panel);
    QVERIFY(rig.window->isVisible());
    QVERIFY(rig.window->isEnabled());
    QVERIFY(!rig.window->maintenanceAccess().passwordWindow().isVisible());
    QVERIFY(rig.launcher.started.isEmpty());
    QVERIFY(!rig.link.isBusy());
}
