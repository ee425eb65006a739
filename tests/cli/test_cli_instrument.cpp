#include "test_cli.h"

using namespace nivalis;
using namespace nivalis::test;

void TestCli::clockReadAndSet() {
    Bench bench;
    const Run read = bench.run({"clock", "--json"});
    QCOMPARE(read.status, 0);
    QCOMPARE(json(read.out).value("clock").toString().size(), 19);

    QCOMPARE(bench.run({"clock", "--set", clockToday()}).status, 0);
    QVERIFY(bench.port.events(Com).contains("write " + clockPayload(clockToday()).toHex()));

    // Neither a date that names no day nor one the instrument would give back in another year
    // (it keeps two bits of the year) is sent.
    const int before = bench.port.events(Com).size();
    QCOMPARE(bench.run({"clock", "--set", "31/02/2015 08:05:00"}).status, 2);
    const Run beyond = bench.run({"clock", "--set", "31/12/2099 23:59:59"});
    QCOMPARE(beyond.status, 2);
    QVERIFY2(beyond.err.startsWith(
                 "Valeur impossible pour « Horloge à transférer » : "
                 "'31/12/2099 23:59:59' : la sonde ne garde que deux bits de "
                 "l'année et ne rendrait pas cette date ; elle rend celles du " +
                 QString("01/01/%1 00:00:00 au ")
                     .arg(QDate::currentDate().year() - QDate::currentDate().year() % 4)),
             qPrintable(beyond.err));
    QCOMPARE(bench.port.events(Com).size(), before);
}

// A write whose answer went astray although the instrument took it is read back: the block or
// the clock read is what was sent, and the command is done; one that cannot be read back is
// said not confirmed.
void TestCli::writeWhoseAnswerWentAstrayIsReadBack_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<int>("exit");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QStringList init{"init", "--period", "15", "--discard-measurements"};
    const QStringList clock{"clock", "--set", clockToday()};
    // The block is read once before the write ("e" 1), then back ("e" 2).
    QTest::newRow("init, answer lost")
        << init << QList<Fault>{fault('I', Fault::NoAnswer)} << 0 << "Initialisation terminée\n"
        << "La sonde n'a pas confirmé l'écriture ; relu, son bloc de paramètres est celui "
           "envoyé : elle l'a pris.\n";
    QTest::newRow("init, wrong answer")
        << init << QList<Fault>{fault('I', Fault::WrongAck)} << 0 << "Initialisation terminée\n"
        << "La sonde n'a pas confirmé l'écriture ; relu, son bloc de paramètres est celui "
           "envoyé : elle l'a pris.\n";
    QTest::newRow("init, answer lost, block cut")
        << init << QList<Fault>{fault('I', Fault::NoAnswer), {'e', 2, Fault::Truncate, 20, {}}} << 1
        << ""
        << "Erreur d'écriture\nL'écriture n'est pas confirmée : la sonde ne l'a pas acquittée à "
           "temps, et son bloc de paramètres n'a pas pu être relu sûrement pour le vérifier.\n";
    QTest::newRow("clock, answer lost")
        << clock << QList<Fault>{fault('H', Fault::NoAnswer)} << 0
        << "Horloge réglée : " + clockToday() + "\n"
        << "La sonde n'a pas confirmé le réglage ; relue, son horloge est à l'heure envoyée : "
           "elle l'a pris.\n";
    QTest::newRow("clock, answer lost, clock unread")
        << clock << QList<Fault>{fault('H', Fault::NoAnswer), fault('h', Fault::NoAnswer)} << 1
        << ""
        << "Erreur de communication\nLe réglage n'est pas confirmé : la sonde ne l'a pas "
           "acquitté à temps, et son horloge n'a pas pu être relue sûrement pour le vérifier.\n";
}

void TestCli::writeWhoseAnswerWentAstrayIsReadBack() {
    QFETCH(QStringList, arguments);
    QFETCH(QList<Fault>, faults);
    QFETCH(int, exit);
    QFETCH(QString, out);
    QFETCH(QString, err);
    Bench bench;
    for (const Fault& f : faults)
        bench.port.faults(Com).add(f);
    const Run run = bench.run(arguments);
    QCOMPARE(run.status, exit);
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, err);
    // The simulated instrument takes every write whatever becomes of its answer.
    if (arguments.first() == "init")
        QCOMPARE(quint8(bench.instrument->block().at(26)), quint8(15));
    else
        QVERIFY(qAbs(bench.instrument->clock().secsTo(
                    QDateTime(QDate::currentDate(), QTime(8, 5)))) <= 5);
}

void TestCli::stop_data() {
    QTest::addColumn<QList<Fault>>("faults");
    QTest::addColumn<int>("exit");
    QTest::newRow("stopped") << QList<Fault>{} << 0;
    QTest::newRow("refused") << QList<Fault>{fault('A', Fault::WrongAck)} << 1;
    QTest::newRow("asleep") << QList<Fault>{fault('P', Fault::NoAnswer)} << 1;
}

void TestCli::stop() {
    QFETCH(QList<Fault>, faults);
    QFETCH(int, exit);
    Bench bench;
    for (const Fault& f : faults)
        bench.port.faults(Com).add(f);
    QCOMPARE(bench.run({"stop", "--port", Com, "--allow-unarchived"}).status, exit);
}

// The instrument's measurements the archive lacks are neither erased by init nor their campaign
// ended by stop, unless the option says so; once downloaded (and so archived) nothing is asked.
void TestCli::nothingErasedOrEndedUnarchived_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("what");
    QTest::newRow("init") << "init"
                          << "--discard-measurements"
                          << "L'initialisation les effacerait : téléchargez-les d'abord (nivalis "
                             "download), ou indiquez --discard-measurements pour les effacer.";
    QTest::newRow("stop") << "stop"
                          << "--allow-unarchived"
                          << "L'arrêt terminerait leur campagne : téléchargez-les d'abord "
                             "(nivalis download), ou indiquez --allow-unarchived pour arrêter "
                             "tout de même.";
}

void TestCli::nothingErasedOrEndedUnarchived() {
    QFETCH(QString, command);
    QFETCH(QString, option);
    QFETCH(QString, what);
    const QList<std::pair<QString, std::function<void(Bench&)>>> cases{
        {"336 des 336 mesures de la sonde ne sont pas dans l'archive.", [](Bench&) {}},
        {"Le nombre de mesures de la sonde n'a pas pu être lu.",
         [](Bench& bench) { bench.port.faults(Com).add(fault('L', Fault::NoAnswer)); }},
        {"La sonde contient 336 mesures ; l'archive n'a pas pu être consultée.",
         [](Bench& bench) { bench.archive.file = "/proc/nivalis/archive.sqlite"; }},
    };
    for (const auto& [said, arrange] : cases) {
        Bench bench;
        arrange(bench);
        const QByteArray block = bench.instrument->block();
        const Run refused = bench.run({command, "--port", Com});
        QCOMPARE(refused.status, 10);
        QCOMPARE(refused.err, said + '\n' + what + '\n');
        for (const char* sent : {"41", "49"}) // stop, block write
            QVERIFY2(!bench.commandsSent().contains(sent), sent);
        QCOMPARE(bench.instrument->block(), block);
        QCOMPARE(bench.instrument->recordCount(), 336);
        QVERIFY(bench.instrument->measuring());
    }

    Bench bench;
    QTemporaryDir dir;
    QCOMPARE(bench.run({"download", "--output", dir.filePath("campaign.txt")}).status, 0);
    const Run done = bench.run({command, "--port", Com});
    QCOMPARE(done.status, 0);
    QVERIFY(done.err.isEmpty());
    QCOMPARE(bench.instrument->recordCount(), command == "init" ? 0 : 336);
    QVERIFY(!bench.instrument->measuring() || command == "init");

    Bench forced;
    QCOMPARE(forced.run({command, "--port", Com, option}).status, 0);
    QCOMPARE(forced.instrument->recordCount(), command == "init" ? 0 : 336);
}

void TestCli::twinInstrumentIsNotTheArchivedOne_data() {
    nothingErasedOrEndedUnarchived_data();
}

// Two instruments left with the same number and start (a copied block): once the first is
// archived, the second's measurements, which differ in one bit of each battery reading, are
// still its own and still not archived.
void TestCli::twinInstrumentIsNotTheArchivedOne() {
    QFETCH(QString, command);
    QFETCH(QString, what);
    Bench bench;
    QTemporaryDir dir;
    QCOMPARE(bench.run({"download", "--port", Com, "--output", dir.filePath("a.txt")}).status, 0);
    SimInstrument copy = *bench.instrument;
    QList<QByteArray> records;
    for (int i = 0; i < copy.recordCount(); ++i)
        records << copy.record(i);
    for (QByteArray& record : records)
        record[0] = char(record.at(0) ^ 0x01);
    copy.setRecords(records);
    SimInstrument& twin = bench.port.addInstrument("COM4", copy);

    const Run refused = bench.run({command, "--port", "COM4"});
    QCOMPARE(refused.status, 10);
    QCOMPARE(refused.err, QStringLiteral("336 des 336 mesures de la sonde ne sont pas dans "
                                         "l'archive.\nL'archive garde d'autres mesures sous le "
                                         "même numéro et le même début : celles d'une autre "
                                         "sonde.\n") +
                              what + '\n');
    for (const QString& event : bench.port.events("COM4"))
        QVERIFY2(!event.startsWith("write 41") && !event.startsWith("write 49"), qPrintable(event));
    QCOMPARE(twin.recordCount(), 336);
    QVERIFY(twin.measuring());

    // Downloaded in its turn, archived apart, it is asked about no more.
    QCOMPARE(bench.run({"download", "--port", "COM4", "--output", dir.filePath("b.txt")}).status,
             0);
    const Run done = bench.run({command, "--port", "COM4"});
    QVERIFY2(done.status == 0, qPrintable(done.err));
    QCOMPARE(twin.recordCount(), command == "init" ? 0 : 336);
}

void TestCli::recordsReadBackInPartProveNothing_data() {
    nothingErasedOrEndedUnarchived_data();
}

// The instrument's records, read back to compare them with the archive's, stop coming after the
// first reply: the archive may hold them all, but that is not known, and nothing is erased.
void TestCli::recordsReadBackInPartProveNothing() {
    QFETCH(QString, command);
    QFETCH(QString, what);
    Bench bench;
    QTemporaryDir dir;
    QCOMPARE(bench.run({"download", "--port", Com, "--output", dir.filePath("a.txt")}).status, 0);
    // The count's block is acknowledged (1st), the read-back's too (2nd): silent at the 3rd.
    bench.port.faults(Com).clear();
    bench.port.faults(Com).add({0x06, 3, Fault::NoAnswer, 0, {}});
    const Run refused = bench.run({command, "--port", Com});
    QCOMPARE(refused.status, 10);
    QCOMPARE(refused.err, "La sonde contient 336 mesures ; elles n'ont pas pu être toutes relues "
                          "sûrement pour les comparer à celles de l'archive.\n" +
                              what + '\n');
    QCOMPARE(bench.instrument->recordCount(), 336);
    QVERIFY(bench.instrument->measuring());
}

// An instrument whose memory holds records past the count it announces, two slots of erased
// memory among the counted ones: archived whole (in doubt past the count), its records read back
// to the count are the archive's, and nothing more is asked of them.
void TestCli::recordsPastTheCountReadBackAsArchived() {
    Bench bench;
    QList<QByteArray> records;
    for (int i = 0; i < bench.instrument->recordCount(); ++i)
        records << (i == 20 || i == 200 ? QByteArray(8, char(0xFF)) : bench.instrument->record(i));
    bench.instrument->setRecords(records);
    bench.instrument->setAnnouncedCount(300);
    QTemporaryDir dir;
    QCOMPARE(bench.run({"download", "--port", Com, "--output", dir.filePath("a.txt")}).status, 5);
    for (const char* command : {"stop", "init"}) {
        const Run done = bench.run({command, "--port", Com});
        QVERIFY2(done.status == 0, qPrintable(done.err));
    }
    QCOMPARE(bench.instrument->recordCount(), 0);
}

void TestCli::initOverlaysTheBlockRead() {
    Bench bench;
    const QByteArray before = bench.instrument->block();
    const Run run =
        bench.run({"init", "--period", "15", "--comment", "Salon", "--discard-measurements"});
    QCOMPARE(run.status, 0);
    const QByteArray after = bench.instrument->block();
    QCOMPARE(quint8(after.at(26)), quint8(15));
    QCOMPARE(after.mid(30, 16), QByteArray("Salon           "));
    QCOMPARE(after.mid(22, 1), before.mid(22, 1)); // the coefficient is kept
    QCOMPARE(after.mid(28, 2), before.mid(28, 2)); // and the number
    QVERIFY(bench.commandsSent().contains("41"));
    QVERIFY(!bench.commandsSent().contains("48")); // the clock is kept

    // A background measuring time of no hours the instrument holds is kept when not changed.
    QByteArray noHours = bench.instrument->block();
    noHours[14] = 0;
    bench.instrument->setBlock(noHours);
    QCOMPARE(bench.run({"init", "--comment", "Cave", "--discard-measurements"}).status, 0);
    QCOMPARE(quint8(bench.instrument->block().at(14)), quint8(0));
}

void TestCli::initRefusesBeforeSendingAnything_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("named");
    QTest::newRow("period") << QStringList{"--period", "45"} << "5, 15, 30";
    QTest::newRow("coefficient") << QStringList{"--coefficient", "300"} << "Coef";
    // A background counted for no time would leave its uncertainty unknown.
    QTest::newRow("background time of no hours")
        << QStringList{"--background-time", "0"} << "0 h : un bruit de fond mesuré pendant 0 h";
    QTest::newRow("clock") << QStringList{"--set-clock", "25/13/2026 10:00:00"} << "Horloge";
    QTest::newRow("clock out of reach")
        << QStringList{"--set-clock", "31/12/2099 23:59:59"} << "deux bits de l'année";
    QTest::newRow("no password") << QStringList{"--number", "12"} << "Mot de passe";
    QTest::newRow("both clocks") << QStringList{"--keep-clock", "--set-clock", "now"} << "--keep";
    for (const auto& [name, comment] :
         {std::pair{"comment with a tab", "Cave\tnord"}, std::pair{"comment with 0x01", "Cave\x01"},
          std::pair{"comment with DEL", "Cave\x7f"}})
        QTest::newRow(name) << QStringList{"--comment", comment}
                            << "Valeur impossible pour « Commentaires » : le caractère n° 5 est "
                               "un caractère de contrôle";
}

void TestCli::initRefusesBeforeSendingAnything() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, named);
    Bench bench;
    bench.passwords = {"wrong"};
    const Run run = bench.run(QStringList{"init"} + arguments);
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(named), qPrintable(run.err));
    QVERIFY(bench.port.events("COM1").isEmpty());
    QVERIFY(bench.port.events(Com).isEmpty());
}

void TestCli::initProtectedFieldsWithThePassword() {
    Bench bench;
    bench.passwords = {"mirtol42"};
    const Run run = bench.run({"init", "--number", "7", "--coefficient", "45", "--background",
                               "2,5", "--set-clock", "now", "--discard-measurements"});
    QCOMPARE(run.status, 0);
    const QByteArray block = bench.instrument->block();
    QCOMPARE(block.mid(28, 2), QByteArray("\x00\x71", 2));
    QCOMPARE(quint8(block.at(22)), quint8(45));
    QCOMPARE(quint8(block.at(13)), quint8(25));
    QVERIFY(bench.commandsSent().contains("48"));
    // The prompt is for a person at a terminal, not for a password piped in.
    QVERIFY(!run.err.contains("Mot de passe de maintenance"));
    Bench atTerminal;
    atTerminal.terminal = true;
    atTerminal.passwords = {"mirtol42"};
    QVERIFY(
        atTerminal.run({"init", "--number", "7"}).err.startsWith("Mot de passe de maintenance : "));

    // An installation file that cannot check any password is said instead of asking for one.
    Bench damaged;
    damaged.passwords = {"mirtol42"};
    damaged.installationProblem = QStringLiteral("Le fichier d'installation X est vide.");
    const Run refused = damaged.run({"init", "--number", "7"});
    QCOMPARE(refused.status, 2);
    QCOMPARE(refused.err, QStringLiteral("Le fichier d'installation X est vide.\n"));
    QCOMPARE(damaged.passwords.size(), 1);
    QVERIFY(damaged.port.events(Com).isEmpty());
}

void TestCli::initChecksTheBlockReadBeforeChangingAnything() {
    Bench bench;
    QByteArray block = bench.instrument->block();
    block[26] = char(10); // a period no panel entry shows, so none can write it back
    bench.instrument->setBlock(block);
    const Run refused = bench.run({"init", "--set-clock", clockToday()});
    QCOMPARE(refused.status, 2);
    QVERIFY2(refused.err.contains(QStringLiteral("Période")), qPrintable(refused.err));
    QCOMPARE(bench.instrument->block(), block);
    for (const char* command : {"48", "41", "49"}) // clock, stop, block write
        QVERIFY2(!bench.commandsSent().contains(command), command);
    QVERIFY2(refused.err.contains("--period"), qPrintable(refused.err));

    const Run done = bench.run(
        {"init", "--set-clock", clockToday(), "--period", "30", "--discard-measurements"});
    QCOMPARE(done.status, 0);
    QVERIFY(bench.port.events(Com).contains("write " + clockPayload(clockToday()).toHex()));
    QCOMPARE(quint8(bench.instrument->block().at(26)), quint8(30));
}

void TestCli::refusedPortsAreNamed_data() {
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("advice");

    QTest::newRow("access denied")
        << int(PortRefusal::AccessDenied) << "Accès refusé au port COM9."
        << "Sous Linux, les ports série sont réservés au groupe dialout.\n"
           "Ajoutez-y l'utilisateur (sudo usermod -aG dialout $USER),\n"
           "puis fermez la session et rouvrez-la :\n"
           "le groupe ne compte qu'après une nouvelle connexion.";
    QTest::newRow("in use") << int(PortRefusal::InUse)
                            << "Le port COM9 est occupé par un autre programme."
                            << "Fermez l'autre programme, puis réessayez.";
}

void TestCli::refusedPortsAreNamed() {
    QFETCH(int, refusal);
    QFETCH(QString, refused);
    QFETCH(QString, advice);

    Bench bench;
    bench.port.addUnopenablePort("COM9", PortRefusal(refusal));
    const Run named = bench.run({"info", "--port", "COM9"});
    QCOMPARE(named.status, 3);
    QCOMPARE(named.err, refused + "\n" + advice + "\n");

    bench.port.faults(Com).add(fault('P', Fault::NoAnswer));
    const Run searched = bench.run({"detect", "--json"});
    QCOMPARE(searched.status, 1);
    QCOMPARE(json(searched.out), (QJsonObject{{"found", false}}));
    QCOMPARE(searched.err, "Aucun instrument n'a été détecté\n" + refused + "\n" + advice + "\n");
}

void TestCli::portErrorAndUsage() {
    Bench bench;
    bench.port.addUnopenablePort("COM9");
    const Run broken = bench.run({"stop", "--port", "COM9"});
    QCOMPARE(broken.status, 3);
    QCOMPARE(broken.err,
             QStringLiteral("Erreur du port série : Unable to open com port (Error: 5)\n"));

    QCOMPARE(bench.run({"frobnicate"}).status, 2);
    QCOMPARE(bench.run({"download"}).status, 2);
    QCOMPARE(bench.run({"info", "--bogus"}).status, 2);
    const Run help = bench.run({"download", "--help"});
    QCOMPARE(help.status, 0);
    QVERIFY(help.out.contains("--output"));
    QVERIFY(bench.port.events(Com).isEmpty());
}
