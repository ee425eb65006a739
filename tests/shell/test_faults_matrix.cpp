/*
 * Runs user operations against a simulated instrument whose replies are made to go wrong, and
 * checks the state in which the window ends. matrix_data builds the table from small fault makers
 * and from the exact French texts expected on screen. matrix then runs once for each row: it
 * builds a new rig, brings the window to its starting panel, and only then sets the faults and the
 * status byte, because the preparation sends commands of its own. A download that leaves unsaved
 * lines is followed further, through the recovery copy and a normal save.
 */
#include "test_faults.h"

using namespace nivalis;
using namespace nivalis::test;

namespace {

const QString noAnswer = QStringLiteral("     La sonde ne répond pas      ");
// Differs from noAnswer only in its padding, 4 and 5 spaces instead of 5 and 6. The texts are
// compared whole, so the two constants can't be merged.
const QString stopNoAnswer = QStringLiteral("    La sonde ne répond pas     ");
const QString commError = QStringLiteral("     Erreur de communication      ");
const QString writeError = QStringLiteral("     Erreur d'écriture      ");
const QString nobody = QStringLiteral("Aucun instrument n'a été détecté");
// Our sentence, then SimPort's error text.
const QString portLost =
    QStringLiteral("La liaison avec la sonde a été perdue : The serial port was removed");
const QString parametersUnread =
    QStringLiteral("     Les paramètres de la sonde n'ont pas pu être lus      ");
// A download that ended short of its count: what came is kept, and the user is told.
QString incomplete(int received, const QString& before = {}) {
    // The 40 is written into the text and must follow Records. The count received comes from the
    // reply sizes: 9 after "L" alone, 9 + 16 = 25 after one continuation.
    return before + QStringLiteral("Lecture incomplète : %1 mesures reçues sur 40 annoncées.\r\n"
                                   "Les mesures reçues peuvent être enregistrées.")
                        .arg(received);
}
// The sentence of portLost with a line break after it: here it is only the start of a longer
// message, put before the text of incomplete.
const QString linkLost =
    QStringLiteral("La liaison avec la sonde a été perdue : The serial port was removed\r\n");
// The line named is the first doubtful one, so it is one more than the lines kept: 9 kept lines
// give strayFrom(10), and none gives strayFrom(1).
QString strayFrom(int line) {
    return QStringLiteral("Lecture incohérente : des octets inattendus sont arrivés de la sonde ; "
                          "les mesures sont douteuses à partir de la ligne %1.")
        .arg(line);
}
// A write whose acknowledgement did not come (in time), read back.
const QString tookClock = QStringLiteral("     La sonde n'a pas confirmé le réglage ; relue, son "
                                         "horloge est à l'heure envoyée : elle l'a pris.      ");
// Starts with a line break because it is appended to commError, whereas tookClock is a whole
// message by itself.
const QString clockUnconfirmed =
    QStringLiteral("\r\n     Le réglage n'est pas confirmé : la sonde ne l'a pas acquitté à temps, "
                   "et son horloge n'a pas pu être relue sûrement pour le vérifier.      ");
// Appended to the success message: a block that reads back as sent counts as written.
// blockUnconfirmed below is appended to writeError instead.
const QString tookBlock =
    QStringLiteral("\r\n     La sonde n'a pas confirmé l'écriture ; relu, son bloc de paramètres "
                   "est celui envoyé : elle l'a pris.      ");
const QString blockUnconfirmed =
    QStringLiteral("\r\n     L'écriture n'est pas confirmée : la sonde ne l'a pas acquittée à "
                   "temps, et son bloc de paramètres n'a pas pu être relu sûrement pour le "
                   "vérifier.      ");
// InstrumentTime as the clock field displays it; the two must be changed together.
const QString clockRead = QStringLiteral("15/03/2026 10:20:30");
const QString blankClock = QStringLiteral("__/__/____ __:__:__");

// Late: the reply leaves after the time-out of its command has fired.
const int late = Timings::fast().commandTimeoutMs + 50;
// The reply to the block write "I" is awaited under a time-out of its own, so its lateness is
// measured from that one and not from the command time-out.
const int lateWrite = Timings::fast().writeBlockTimeoutMs + 50;

// Faults of the replies to command; occurrence counts from the start of the operation.
Fault silent(char command, int occurrence = 0) {
    // Numbered occurrences count from 1: on Ack, 2 means the second 0x06 of the operation.
    return {quint8(command), occurrence, Fault::NoAnswer, 0, {}};
}
Fault cut(char command, int length, int occurrence = 0) {
    // The length is what remains of the reply, so 0 leaves nothing of it.
    return {quint8(command), occurrence, Fault::Truncate, length, {}};
}
Fault delayed(char command, int ms, int occurrence = 0) {
    return {quint8(command), occurrence, Fault::Delay, ms, {}};
}
Fault extra(char command, const QByteArray& bytes, int occurrence = 0) {
    return {quint8(command), occurrence, Fault::Append, 0, bytes};
}
Fault wrongAck(char command) {
    return {quint8(command), 0, Fault::WrongAck, 0, {}};
}
Fault vanish(char command, int occurrence = 0) {
    return {quint8(command), occurrence, Fault::Vanish, 0, {}};
}
QList<Fault> inPiecesOfOne() {
    QList<Fault> faults;
    // Holds every command byte these operations send, so that no reply comes whole. A command
    // added to an operation has to be added here too, or its reply escapes the "pieces of one"
    // rows.
    for (const char command : {'P', 'e', 'h', 'L', Ack, 'A', 'I', 'H'})
        faults.append({quint8(command), 0, Fault::Pieces, 1, {}});
    return faults;
}

// The field of a panel that tells what the last read brought.
QString readingShown(const ShellRig& rig, const QString& panel) {
    if (panel == readPanel)
        return rig.control<QLineEdit>("EditCoefLecture")->text();
    // displayText keeps the blanks of the input mask, which text() would drop; blankClock can only
    // be matched this way.
    if (panel == clockPanel)
        return rig.control<QLineEdit>("EditHorlogeInitActuel")->displayText();
    if (panel == headerPanel)
        return rig.control<QLineEdit>("EditCoefHeaderActuel")->text();
    // The home panel shows no reading, so its rows leave the last member of Expected out.
    return {};
}

} // namespace

void TestFaults::matrix_data() {
    // The columns are filled by position: row streams its values in this same order, and matrix
    // fetches them by these names.
    QTest::addColumn<Task>("operation");
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<int>("status"); // the status byte the instrument answers to "P"
    QTest::addColumn<Expected>("expected");

    const auto row = [](const char* name, Task operation, const QList<Fault>& faults, int status,
                        const Expected& expected) {
        QTest::newRow(name) << operation << faults << status << expected;
    };
    using T = Task;

    // message, panel, menu, prompt, lines, DataUnsaved, reading shown
    row("search: no answer", T::Search, {silent('P')}, 0,
        {nobody, homePanel, true, true, 0, false});
    // The byte is built with QByteArray(1, 0) because a literal "\0" would be read as a C string
    // and give an empty array, adding nothing to the reply.
    row("search: two bytes", T::Search, {extra('P', QByteArray(1, 0))}, 0,
        {nobody, homePanel, true, true, 0, false});
    row("search: late", T::Search, {delayed('P', late)}, 0,
        {nobody, homePanel, true, true, 0, false});
    row("search: port vanishes", T::Search, {vanish('P')}, 0,
        {nobody, homePanel, true, true, 0, false});
    // The instrument is found here, yet the prompt stays up because of the battery.
    // Task::Connexion relies on this outcome to have a prompt it can click again.
    row("search: battery", T::Search, {}, 5,
        {found + "\r\n   Tension pile trop faible. Remplacer la pile.   ", homePanel, true, true, 0,
         false});
    // Replies split into single bytes must end just as whole ones do, which holds for each "pieces
    // of one" row: a reader may not take the first bytes that arrive for the full reply.
    row("search: pieces of one", T::Search, inPiecesOfOne(), 0,
        {found, homePanel, true, false, 0, false});

    // When the instrument is lost on entering a panel, the window goes back home with the menu
    // disabled and the connection prompt up, so the user has to connect again.
    row("read entry: no answer to P", T::ReadEntry, {silent('P')}, 0,
        {noAnswer, homePanel, false, true, 0, false});
    row("read entry: two bytes to P", T::ReadEntry, {extra('P', QByteArray(1, 0))}, 0,
        {noAnswer, homePanel, false, true, 0, false});
    row("read entry: late P", T::ReadEntry, {delayed('P', late)}, 0,
        {noAnswer, homePanel, false, true, 0, false});
    // Outside the search, status 5 gives the same end as silence: the battery rows below expect
    // the message and panel of their "no answer to P" row.
    row("read entry: battery", T::ReadEntry, {}, 5, {noAnswer, homePanel, false, true, 0, false});
    row("read entry: port vanishes at P", T::ReadEntry, {vanish('P')}, 0,
        {portLost, homePanel, false, true, 0, false});
    // A block cut short shows the fields that came, and says that it is not whole.
    row("read entry: e cut at 0", T::ReadEntry, {cut('e', 0)}, 0,
        {parametersUnread, readPanel, true, false, 0, false, ""});
    // The empty string at the end is not the same as leaving the member out: "" is not null, so
    // the field is checked to be blank, while an omitted member is null and goes unchecked.
    row("read entry: e cut at 1", T::ReadEntry, {cut('e', 1)}, 0,
        {parametersUnread, readPanel, true, false, 0, false, ""});
    // 54 bytes are enough to bring the coefficient, so the field shows "50" although the block is
    // reported as unread; with 1 byte the field stays blank.
    row("read entry: e cut at 54", T::ReadEntry, {cut('e', 54)}, 0,
        {parametersUnread, readPanel, true, false, 0, false, "50"});
    row("read entry: e cut at 132", T::ReadEntry, {cut('e', 132)}, 0,
        {parametersUnread, readPanel, true, false, 0, false, "50"});
    row("read entry: late e", T::ReadEntry, {delayed('e', late)}, 0,
        {parametersUnread, readPanel, true, false, 0, false, ""});
    // Extra bytes after a whole parameter block are tolerated. After "L" or a continuation they
    // are not, because there they make the measurements doubtful.
    row("read entry: extra after e", T::ReadEntry, {extra('e', "\x06\x06\x06")}, 0,
        {{}, readPanel, true, false, 0, false, "50"});
    row("read entry: port vanishes at e", T::ReadEntry, {vanish('e')}, 0,
        {portLost, homePanel, false, true, 0, false});
    row("read entry: pieces of one", T::ReadEntry, inPiecesOfOne(), 0,
        {{}, readPanel, true, false, 0, false, "50"});

    row("clock entry: no answer to P", T::ClockEntry, {silent('P')}, 0,
        {noAnswer, homePanel, false, true, 0, false});
    row("clock entry: battery", T::ClockEntry, {}, 5, {noAnswer, homePanel, false, true, 0, false});
    // A short clock reply is treated differently from a short "e" block: nothing of it is shown,
    // even at 132 bytes, and no message appears, only the blank mask.
    row("clock entry: h cut at 0", T::ClockEntry, {cut('h', 0)}, 0,
        {{}, clockPanel, true, false, 0, false, blankClock});
    row("clock entry: h cut at 1", T::ClockEntry, {cut('h', 1)}, 0,
        {{}, clockPanel, true, false, 0, false, blankClock});
    row("clock entry: h cut at 54", T::ClockEntry, {cut('h', 54)}, 0,
        {{}, clockPanel, true, false, 0, false, blankClock});
    row("clock entry: h cut at 132", T::ClockEntry, {cut('h', 132)}, 0,
        {{}, clockPanel, true, false, 0, false, blankClock});
    row("clock entry: late h", T::ClockEntry, {delayed('h', late)}, 0,
        {{}, clockPanel, true, false, 0, false, blankClock});
    row("clock entry: port vanishes at h", T::ClockEntry, {vanish('h')}, 0,
        {portLost, homePanel, false, true, 0, false});
    row("clock entry: pieces of one", T::ClockEntry, inPiecesOfOne(), 0,
        {{}, clockPanel, true, false, 0, false, clockRead});

    // A failed stop leaves the menu enabled and the prompt hidden, unlike a failed panel entry,
    // even when the port vanishes.
    row("stop: no answer to P", T::StopEntry, {silent('P')}, 0,
        {stopNoAnswer, homePanel, true, false, 0, false});
    row("stop: battery", T::StopEntry, {}, 5, {stopNoAnswer, homePanel, true, false, 0, false});
    row("stop: port vanishes at P", T::StopEntry, {vanish('P')}, 0,
        {portLost, homePanel, true, false, 0, false});
    row("stop: no answer to A", T::StopEntry, {silent('A')}, 0,
        {commError, homePanel, true, false, 0, false});
    row("stop: wrong acknowledgement", T::StopEntry, {wrongAck('A')}, 0,
        {commError, homePanel, true, false, 0, false});
    // The first 0x06 settles the acknowledgement, and a second one behind it must not turn the
    // success into an error.
    row("stop: A answered 06 06", T::StopEntry, {extra('A', "\x06")}, 0,
        {stopped, homePanel, true, false, 0, false});
    row("stop: late A", T::StopEntry, {delayed('A', late)}, 0,
        {commError, homePanel, true, false, 0, false});
    row("stop: port vanishes at A", T::StopEntry, {vanish('A')}, 0,
        {portLost, homePanel, true, false, 0, false});
    row("stop: pieces of one", T::StopEntry, inPiecesOfOne(), 0,
        {stopped, homePanel, true, false, 0, false});

    // The first download's 40 lines are saved: a download that fails before "L" keeps them.
    row("download: no answer to P", T::Download, {silent('P', 1)}, 0,
        {noAnswer, readPanel, true, false, Records, false});
    row("download: two bytes to P", T::Download, {extra('P', QByteArray(1, 0), 1)}, 0,
        {noAnswer, readPanel, true, false, Records, false});
    row("download: battery", T::Download, {}, 5,
        {noAnswer, readPanel, true, false, Records, false});
    row("download: port vanishes at P", T::Download, {vanish('P', 1)}, 0,
        {portLost, readPanel, true, false, Records, false});
    // Without its block nothing is downloaded: the saved lines and their block stay.
    row("download: e cut at 0", T::Download, {cut('e', 0)}, 0,
        {parametersUnread, readPanel, true, false, Records, false, "50"});
    row("download: e cut at 54", T::Download, {cut('e', 54)}, 0,
        {parametersUnread, readPanel, true, false, Records, false, "50"});
    // Only the first wake-up decides whether the download goes on: with the second unanswered, "L"
    // is still sent and all 40 records arrive. They are unsaved, as they replace the lines that
    // prepare saved.
    row("download: no answer to the second P", T::Download, {silent('P', 2)}, 0,
        {downloaded, readPanel, true, false, Records, true});
    // Once "L" has been sent, the earlier lines are gone from the window, hence 0 instead of
    // Records. A reply cut short is dropped whole, so even 132 bytes of it yield no line, and
    // nothing counts as unsaved.
    row("download: L cut at 0", T::Download, {cut('L', 0)}, 0,
        {noAnswer, readPanel, true, false, 0, false});
    row("download: L cut at 1", T::Download, {cut('L', 1)}, 0,
        {noAnswer, readPanel, true, false, 0, false});
    row("download: L cut at 54", T::Download, {cut('L', 54)}, 0,
        {noAnswer, readPanel, true, false, 0, false});
    row("download: L cut at 132", T::Download, {cut('L', 132)}, 0,
        {noAnswer, readPanel, true, false, 0, false});
    row("download: late L", T::Download, {delayed('L', late)}, 0,
        {noAnswer, readPanel, true, false, 0, false});
    row("download: extra after L", T::Download, {extra('L', "\x01\x02\x03")}, 0,
        {strayFrom(1), readPanel, true, false, 0, false});
    row("download: port vanishes at L", T::Download, {vanish('L')}, 0,
        {portLost, readPanel, true, false, 0, false});
    // The first 0x06 acknowledges the block; the second asks for the first continuation.
    row("download: 06 cut at 0", T::Download, {cut(Ack, 0, 2)}, 0,
        {incomplete(9), readPanel, true, false, 9, true});
    // As with "L", a cut continuation adds nothing, whatever its length; the 9 lines of the first
    // reply stay and are unsaved.
    row("download: 06 cut at 1", T::Download, {cut(Ack, 1, 2)}, 0,
        {incomplete(9), readPanel, true, false, 9, true});
    row("download: 06 cut at 54", T::Download, {cut(Ack, 54, 2)}, 0,
        {incomplete(9), readPanel, true, false, 9, true});
    row("download: 06 cut at 132", T::Download, {cut(Ack, 132, 2)}, 0,
        {incomplete(9), readPanel, true, false, 9, true});
    // The third 0x06 asks for the last 15 records. Without them, 9 + 16 = 25 lines remain.
    row("download: second 06 cut at 0", T::Download, {cut(Ack, 0, 3)}, 0,
        {incomplete(25), readPanel, true, false, 25, true});
    row("download: late 06", T::Download, {delayed(Ack, late, 2)}, 0,
        {incomplete(9), readPanel, true, false, 9, true});
    // The 9 lines that came before the stray bytes are kept, so the message also offers to save
    // them; after "L" there are none and that sentence is absent.
    row("download: extra after 06", T::Download, {extra(Ack, "\x01\x02\x03", 2)}, 0,
        {strayFrom(10) + "\r\nLes mesures reçues peuvent être enregistrées.", readPanel, true,
         false, 9, true});
    row("download: port vanishes at the first 06", T::Download, {vanish(Ack, 2)}, 0,
        {incomplete(9, linkLost), readPanel, true, false, 9, true});
    row("download: port vanishes at the second 06", T::Download, {vanish(Ack, 3)}, 0,
        {incomplete(25, linkLost), readPanel, true, false, 25, true});
    row("download: pieces of one", T::Download, inPiecesOfOne(), 0,
        {downloaded, readPanel, true, false, Records, true});

    // An undisturbed change sends P, H, P, e, 06. The first P comes before the write and the
    // second before the parameter block is read, which is what the occurrences below refer to.
    row("change clock: no answer to P", T::ClockChange, {silent('P')}, 0,
        {noAnswer, homePanel, false, true, 0, false});
    row("change clock: battery", T::ClockChange, {}, 5,
        {noAnswer, homePanel, false, true, 0, false});
    row("change clock: port vanishes at P", T::ClockChange, {vanish('P', 1)}, 0,
        {portLost, homePanel, false, true, 0, false});
    // The instrument took the clock each time: only its answer went astray.
    row("change clock: no answer to H", T::ClockChange, {silent('H')}, 0,
        {tookClock, headerPanel, true, false, 0, false, "50"});
    row("change clock: wrong acknowledgement", T::ClockChange, {wrongAck('H')}, 0,
        {tookClock, headerPanel, true, false, 0, false, "50"});
    // A late acknowledgement ends worse than a missing one: the clock can't be read back with
    // certainty, so the change stays unconfirmed and the window remains on the clock panel.
    row("change clock: late H", T::ClockChange, {delayed('H', late)}, 0,
        {commError + clockUnconfirmed, clockPanel, true, false, 0, false});
    // Two faults are needed to get here: with "H" alone silent, reading the clock back with "h"
    // would confirm the change.
    row("change clock: no answer to H nor h", T::ClockChange, {silent('H'), silent('h')}, 0,
        {commError + clockUnconfirmed, clockPanel, true, false, 0, false});
    row("change clock: H answered 06 06", T::ClockChange, {extra('H', "\x06")}, 0,
        {{}, headerPanel, true, false, 0, false, "50"});
    row("change clock: port vanishes at H", T::ClockChange, {vanish('H')}, 0,
        {portLost, homePanel, false, true, 0, false});
    row("change clock: no answer to the second P", T::ClockChange, {silent('P', 2)}, 0,
        {{}, headerPanel, true, false, 0, false, "50"});
    // Here a short "e" block raises no message, unlike on entering the read panel; the header
    // panel opens with whatever fields came.
    row("change clock: e cut at 0", T::ClockChange, {cut('e', 0)}, 0,
        {{}, headerPanel, true, false, 0, false, ""});
    row("change clock: e cut at 54", T::ClockChange, {cut('e', 54)}, 0,
        {{}, headerPanel, true, false, 0, false, "50"});
    row("change clock: port vanishes at e", T::ClockChange, {vanish('e')}, 0,
        {portLost, homePanel, false, true, 0, false});
    row("change clock: pieces of one", T::ClockChange, inPiecesOfOne(), 0,
        {{}, headerPanel, true, false, 0, false, "50"});

    row("keep clock: no answer to P", T::ClockKeep, {silent('P')}, 0,
        {noAnswer, homePanel, false, true, 0, false});
    // Keeping the clock writes nothing: it sends P, e, 06, so the block read is the only step
    // after the wake-up that can fail.
    row("keep clock: e cut at 1", T::ClockKeep, {cut('e', 1)}, 0,
        {{}, headerPanel, true, false, 0, false, ""});
    row("keep clock: port vanishes at e", T::ClockKeep, {vanish('e')}, 0,
        {portLost, homePanel, false, true, 0, false});
    row("keep clock: pieces of one", T::ClockKeep, inPiecesOfOne(), 0,
        {{}, headerPanel, true, false, 0, false, "50"});

    // An undisturbed initialisation sends P seven times: two for the count, two for the records,
    // one before "A", one before "I" and one after it. Occurrence 7 therefore falls after the
    // block was written, where losing the port no longer spoils the result.
    row("initialise: no answer to P", T::Initialise, {silent('P')}, 0,
        {noAnswer, headerPanel, true, false, 0, false});
    row("initialise: battery", T::Initialise, {}, 5,
        {noAnswer, headerPanel, true, false, 0, false});
    row("initialise: port vanishes at P", T::Initialise, {vanish('P', 1)}, 0,
        {portLost, headerPanel, true, false, 0, false});
    // A missing, wrong or late answer to "A" does not hold the initialisation back, though the
    // same faults make a stop fail with commError. Only losing the port ends it here.
    row("initialise: no answer to A", T::Initialise, {silent('A')}, 0,
        {initialised, homePanel, true, false, 0, false});
    row("initialise: wrong acknowledgement of A", T::Initialise, {wrongAck('A')}, 0,
        {initialised, homePanel, true, false, 0, false});
    row("initialise: late A", T::Initialise, {delayed('A', late)}, 0,
        {initialised, homePanel, true, false, 0, false});
    row("initialise: A answered 06 06", T::Initialise, {extra('A', "\x06")}, 0,
        {initialised, homePanel, true, false, 0, false});
    row("initialise: port vanishes at A", T::Initialise, {vanish('A')}, 0,
        {portLost, headerPanel, true, false, 0, false});
    row("initialise: no answer to the second P", T::Initialise, {silent('P', 2)}, 0,
        {initialised, homePanel, true, false, 0, false});
    row("initialise: port vanishes before the write", T::Initialise, {vanish('P', 2)}, 0,
        {portLost, headerPanel, true, false, 0, false});
    // The instrument took the block each time: only its answer went astray.
    row("initialise: no answer to I", T::Initialise, {silent('I')}, 0,
        {initialised + tookBlock, homePanel, true, false, 0, false});
    row("initialise: wrong acknowledgement of I", T::Initialise, {wrongAck('I')}, 0,
        {initialised + tookBlock, homePanel, true, false, 0, false});
    // Uses lateWrite, as the block has its own time-out. As with a late "H", the read-back can't
    // be relied on, so the write is reported as unconfirmed.
    row("initialise: late I", T::Initialise, {delayed('I', lateWrite)}, 0,
        {writeError + blockUnconfirmed, homePanel, true, false, 0, false});
    row("initialise: extra after I", T::Initialise, {extra('I', "\x06\x15")}, 0,
        {initialised, homePanel, true, false, 0, false});
    row("initialise: port vanishes at I", T::Initialise, {vanish('I')}, 0,
        {portLost, headerPanel, true, false, 0, false});
    // The first four wake-ups are those of the count and the records read before anything is
    // erased.
    row("initialise: port vanishes after the block was taken", T::Initialise, {vanish('P', 7)}, 0,
        {initialised, homePanel, true, false, 0, false});
    row("initialise: pieces of one", T::Initialise, inPiecesOfOne(), 0,
        {initialised, homePanel, true, false, 0, false});
}

void TestFaults::matrix() {
    QFETCH(Task, operation);
    QFETCH(QList<Fault>, faults);
    QFETCH(int, status);
    QFETCH(Expected, expected);

    ShellRig rig;
    SimInstrument& instrument = addInstrument(rig);
    // The search is the start-up itself, so perform starts the window for it; starting it here
    // would run the search before its faults are in place.
    if (operation != Task::Search) {
        rig.start();
        prepare(rig, operation);
        // A failed QVERIFY or QCOMPARE in prepare returns from prepare alone, so the failure has
        // to be looked for here to keep the case from going on in a wrong state.
        if (QTest::currentTestFailed())
            return;
    }
    // The faults count the commands of the operation alone.
    rig.port.faults("COM3").clear();
    for (const Fault& fault : faults)
        rig.port.faults("COM3").add(fault);
    // Set after the preparation, which needs an instrument that answers normally.
    instrument.setStatus(quint8(status));
    // Read after prepare, so that the dialogs of the preparation are not counted as the
    // operation's own.
    const qsizetype before = rig.dialogs.shown.size();
    perform(rig, operation);

    const QList<ScriptedDialogs::Shown> shown = shownBy(rig, operation, before);
    if (expected.message.isEmpty()) {
        QCOMPARE(shown.size(), 0);
    } else {
        QCOMPARE(shown.size(), 1);
        // The instrument's clock stands in March: a campaign started now says both starts.
        const QString clocks = QStringLiteral("\r\n     Début de la campagne : ");
        // The start times in this message vary with the time of the run, so only its two ends are
        // compared. For initialised + tookBlock the end must be tookBlock; for initialised alone
        // mid() gives an empty string, which any text ends with.
        if (expected.message.startsWith(initialised) && shown.at(0).text.contains(clocks)) {
            QVERIFY(shown.at(0).text.startsWith(initialised + clocks));
            QVERIFY(shown.at(0).text.endsWith(expected.message.mid(initialised.size())));
        } else
            QCOMPARE(withoutWhere(shown.at(0).text), expected.message);
        // Only the bare portLost message is an error dialog. A download that lost its link after
        // some records shows linkLost followed by the count, a different text, and is
        // "information".
        QCOMPARE(shown.at(0).kind, QString(expected.message == portLost ? "error" : "information"));
    }
    QCOMPARE(rig.visiblePanel(), expected.panel);
    QCOMPARE(rig.control<QWidget>("MegaMenu")->isEnabled(), expected.menu);
    QCOMPARE(rig.visible("PanelInfoConnexion"), expected.prompt);
    QCOMPARE(int(rig.window->readPanel().measurementLines().size()), expected.lines);
    QCOMPARE(rig.control<LinesView>("MemoLecture")->lineCount(), expected.lines);
    QCOMPARE(rig.window->DataUnsaved(), expected.unsaved);
    // Tests for null and not for empty, because an empty string is a real expectation: a blank
    // field.
    if (!expected.shown.isNull())
        QCOMPARE(readingShown(rig, expected.panel), expected.shown);
    QVERIFY(!rig.port.isOpen());
    QVERIFY(rig.window->isEnabled());
    QVERIFY(!rig.window->splashScreen().isVisible());
    QVERIFY(!rig.link.isBusy());
    // Only a download that left new lines has something to recover; the rows that kept the saved
    // lines or received none end here.
    if (operation != Task::Download || !expected.unsaved)
        return;

    // Nothing received is lost: the recovery copy holds the lines, and they save as usual.
    const std::optional<RecoveryFile::Content> kept =
        RecoveryFile(rig.workDir.filePath("recovery.txt")).read();
    // Must come before the content is used, since dereferencing an empty optional is undefined.
    QVERIFY(kept);
    QCOMPARE(kept->lines, rig.window->readPanel().measurementLines());
    // A new name, so that the file compared below can't be the "first.txt" that prepare saved.
    rig.dialogs.savePath = rig.workDir.filePath("second.txt");
    rig.click("ButtonSauver");
    QFile saved(rig.dialogs.savePath);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Compared byte for byte with the file built from the header and the lines in memory, so a
    // partial download must save in the same format as a full one.
    QCOMPARE(saved.readAll(), buildResultFile(rig.window->readPanel().measurementHeader(),
                                              rig.window->readPanel().measurementLines()));
    QVERIFY(!rig.window->DataUnsaved());
}
