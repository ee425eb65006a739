/*
 * Drives the test window to the point where an operation starts, performs the operation, and
 * collects the dialogs it brought up. A case adds the instrument first, starts the window (the
 * search does this in perform), calls prepare, notes how many dialogs were shown, calls perform
 * and hands that count to shownBy. All of them act on the one ShellRig, so what prepare leaves
 * there, such as a saved download, is what perform starts from.
 */
#include "test_faults.h"

using namespace nivalis;
using namespace nivalis::test;

namespace nivalis::test {

void prepare(ShellRig& rig, Task operation) {
    switch (operation) {
    case Task::Download:
        rig.menu(1);
        rig.click("ButtonLecture");
        // Must be set before the save button is clicked, since the save takes its path from the
        // scripted dialogs.
        rig.dialogs.savePath = rig.workDir.filePath("first.txt");
        rig.click("ButtonSauver");
        QVERIFY(!rig.window->DataUnsaved());
        QCOMPARE(int(rig.window->readPanel().measurementLines().size()), Records);
        break;
    case Task::ClockChange:
    case Task::ClockKeep:
        rig.menu(2);
        break;
    case Task::Initialise:
        rig.menu(2);
        rig.click("ButtonConserver");
        QCOMPARE(rig.visiblePanel(), headerPanel);
        break;
    case Task::Connexion: {
        // The instrument's battery was low at the last search.
        SimInstrument* instrument = rig.port.instrument("COM3");
        // Status 5 makes this first search end with the prompt still up, which leaves "Connexion"
        // to be clicked again; status 0 then lets the search under test succeed.
        instrument->setStatus(5);
        rig.click("ButtonConnexion");
        QTRY_VERIFY(rig.visible("PanelInfoConnexion") && !rig.link.isBusy());
        instrument->setStatus(0);
        break;
    }
    default:
        break;
    }
}

void perform(ShellRig& rig, Task operation) {
    switch (operation) {
    case Task::Search:
        rig.start();
        break;
    case Task::ReadEntry:
        rig.menu(1);
        break;
    case Task::ClockEntry:
        rig.menu(2);
        break;
    case Task::StopEntry:
        // The stop is confirmed.
        rig.dialogs.answers = {QuestionYes};
        rig.menu(3);
        break;
    case Task::Download:
        rig.click("ButtonLecture");
        break;
    case Task::ClockChange:
        rig.click("ButtonModifier");
        break;
    case Task::ClockKeep:
        rig.click("ButtonConserver");
        break;
    case Task::Initialise:
        // Measurements the archive may lack are not downloaded first, and erased.
        rig.dialogs.answers = {QuestionNo, QuestionYes};
        rig.click("ButtonInit");
        break;
    case Task::Connexion: {
        // Taken before the click, so that the wait below ends on a new dialog and not on one left
        // from prepare.
        const qsizetype shown = rig.dialogs.shown.size();
        rig.click("ButtonConnexion");
        QTRY_VERIFY(rig.dialogs.shown.size() > shown && !rig.link.isBusy());
        break;
    }
    }
}

SimInstrument& addInstrument(ShellRig& rig) {
    SimInstrument& instrument =
        rig.port.addInstrument("COM3", SimInstrument::plausible(InstrumentTime, Records));
    instrument.setTimeSource([] { return InstrumentTime; });
    return instrument;
}

QList<ScriptedDialogs::Shown> shownBy(const ShellRig& rig, Task operation, qsizetype from) {
    QList<ScriptedDialogs::Shown> shown = rig.dialogs.shown.mid(from);
    if (operation == Task::StopEntry || operation == Task::Initialise)
        shown.removeIf([](const ScriptedDialogs::Shown& s) { return s.kind == "question"; });
    return shown;
}

} // namespace nivalis::test

QTEST_MAIN(TestFaults)
