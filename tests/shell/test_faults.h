#pragma once

// Faults of the instrument and of its link, injected through the simulated instrument under the
// real window: each case writes down where the window must end.

#include "shellrig.h"

#include "formats/resultfile.h"
#include "shell/formpassword.h"
#include "shell/linesview.h"
#include "shell/splashscreen.h"

#include <QLineEdit>
#include <QTimer>

// What the user does; each operation but the search starts from the panel it needs.
enum class Task {
    Search,      // the search at start-up
    ReadEntry,   // menu "Lecture Sonde"
    ClockEntry,  // menu "Initialisation"
    StopEntry,   // menu "Arrêt"
    Download,    // "Lecture", after a first download saved to a file
    ClockChange, // "Modifier"
    ClockKeep,   // "Conserver"
    Initialise,  // "Initialiser"
    Connexion,   // "Connexion", after a search that left the prompt and the menu usable
};

// Where the window ends. Every case also ends with the port closed, the window enabled, the
// waiting display hidden and the link free.
struct Expected {
    QString message; // the one message shown, exactly; empty: none
    QString panel;   // the panel visible
    bool menu;       // menu bar enabled
    bool prompt;     // connection prompt visible
    int lines;       // measurement lines kept, in memory and in the memo
    bool unsaved;    // DataUnsaved
    QString shown{}; // what the panel shows of the reading (see readingShown); null: not looked at
};

Q_DECLARE_METATYPE(Task)
Q_DECLARE_METATYPE(Expected)
Q_DECLARE_METATYPE(nivalis::Fault)

namespace nivalis::test {

// Shared by both files of the fault cases.
inline constexpr char Ack = 0x06;
inline constexpr int Records = 40; // 9 in the reply to "L", 16 in the next one, 15 in the last
inline const QDateTime InstrumentTime(QDate(2026, 3, 15), QTime(10, 20, 30));
inline const QString stopped = QStringLiteral("    L'instrument a été arrêté     ");
inline const QString downloaded = QStringLiteral("     Lecture terminée      ");
inline const QString initialised = QStringLiteral("     Initialisation terminée      ");
inline const QString found = QStringLiteral("      Instrument détecté sur COM3      ");

inline const QString homePanel = QStringLiteral("PanelAccueil");
inline const QString readPanel = QStringLiteral("PanelLecture");
inline const QString clockPanel = QStringLiteral("PanelInitialisation");
inline const QString headerPanel = QStringLiteral("PanelHeader");

// Brings the window to where the operation starts.
void prepare(ShellRig& rig, Task operation);

void perform(ShellRig& rig, Task operation);

// The instrument of every case: a short hourly campaign and a clock that stands still.
SimInstrument& addInstrument(ShellRig& rig);

// What the operation showed, without the questions that the stop and the initialisation ask
// before they change the instrument (perform answers them).
QList<ScriptedDialogs::Shown> shownBy(const ShellRig& rig, Task operation, qsizetype from);

} // namespace nivalis::test

class TestFaults : public QObject {
    Q_OBJECT
private slots:
    void matrix_data();
    void matrix();
    void secondClickDuringEveryWait_data();
    void secondClickDuringEveryWait();
};
