/*
 * Turns the command line into one run of one command. A single table describes each command by
 * name, help texts, options, needs and the function that carries it out, and the dispatch, the
 * general help and the choice of application type all read that table. A run first sets up the
 * guard on the program's own files, reports unreadable settings and takes out --unit, and only
 * then looks the command up. An entry either makes a Command object that parses the options
 * listed, or delegates to a function that receives the remaining arguments as they are.
 */
#include "cli.h"

#include "cli/allinstruments.h"
#include "cli/archivecli.h"
#include "cli/campaigncommand.h"
#include "cli/comparecommand.h"
#include "cli/controlcommand.h"
#include "cli/downloadcommand.h"
#include "cli/qacommand.h"
#include "cli/readcommand.h"
#include "cli/seasonalcommand.h"
#include "cli/statscommand.h"
#include "cli/surveycommand.h"
#include "cli/unitoption.h"
#include "cli/verifycommand.h"

namespace nivalis {

namespace {

// Declared ahead because commandTable, which stands first, joins these lists to the entries of
// report and init.
QList<OptionEntry> reportOptions();
QList<OptionEntry> initOptions();

// Built at the first call and kept until the program ends, so the reference returned here and the
// pointer findCommand gives stay valid. The texts are only marked for translation by
// QT_TRANSLATE_NOOP and stay in French in the table, so building it early does not fix the
// language.
const QList<MainEntry>& commandTable() {
    // The options several commands offer are defined once and copied into each entry, so that
    // their name and help text cannot differ from one command to another.
    static const OptionEntry port{"port",
                                  QT_TRANSLATE_NOOP("Cli", "Utilise ce port sans recherche."),
                                  QT_TRANSLATE_NOOP("Cli", "NOM")};
    static const OptionEntry json = jsonOption();
    static const OptionEntry unit = unitOption();
    // The five options from here on come from functions because code outside this table can offer
    // them too, with the same words.
    static const OptionEntry reference = referenceOption();
    static const OptionEntry skipHours = skipHoursOption();
    static const OptionEntry calibration = calibrationOption();
    static const OptionEntry closedSince = closedSinceOption();
    static const OptionEntry fanStarted = fanStartedOption();
    // The names of these options are also written as plain text in CampaignCommand, which asks
    // hasOption("protocol") before reading the value. Renaming one here alone would not fail to
    // compile: the option would be accepted and then ignored.
    static const OptionEntry protocol{
        "protocol",
        QT_TRANSLATE_NOOP("Cli", "Vérifie la campagne selon ces règles : \"AARST MAH-2019\", "
                                 "\"France ERP 2019\", \"Austria RnV\" ou celles du "
                                 "laboratoire."),
        QT_TRANSLATE_NOOP("Cli", "REGLES")};
    // Listed for stats and report but not for export. CampaignCommand asks hasOption first, so an
    // entry that leaves an option out simply goes without that figure.
    static const OptionEntry annual{
        "annual",
        QT_TRANSLATE_NOOP("Cli", "Estime la moyenne annuelle avec cette table saisonnière du "
                                 "laboratoire (nivalis seasonal list)."),
        QT_TRANSLATE_NOOP("Cli", "TABLE")};
    // Takes one ID each time it is given. In "--archive 12 13", 13 is a positional argument, which
    // CampaignCommand adds to the list when --output-dir is set.
    static const OptionEntry archived{
        "archive",
        QT_TRANSLATE_NOOP("Cli", "Campagne de l'archive à écrire, au lieu d'un fichier "
                                 "résultat ; avec --output-dir, une ou plusieurs."),
        QT_TRANSLATE_NOOP("Cli", "ID")};
    // Listing this option is what opens the run over several campaigns to a command, since
    // runSeveral does nothing without it. An entry that lists it needs archived as well, because
    // the IDs are read from --archive.
    static const OptionEntry outputDir{
        "output-dir",
        QT_TRANSLATE_NOOP("Cli", "Dossier où écrire un fichier par campagne de l'archive "
                                 "(campagne-ID), au lieu de --output ; créé s'il manque ; un "
                                 "fichier de ce nom qui s'y trouve est remplacé, et c'est dit."),
        QT_TRANSLATE_NOOP("Cli", "DOSSIER")};
    // Has no default value: CampaignCommand must see whether it was given, since a given schedule
    // comes before the campaign's own and the laboratory's.
    static const OptionEntry occupancy{
        "occupancy",
        QT_TRANSLATE_NOOP("Cli", "Heures d'occupation, par exemple \"lun.-ven. 08:00-18:00\", "
                                 "au lieu de celles du laboratoire."),
        QT_TRANSLATE_NOOP("Cli", "HORAIRE")};
    // Belongs to clock alone; init sets the clock through its own --set-clock.
    static const OptionEntry setClock{
        "set", QT_TRANSLATE_NOOP("Cli", "Règle l'horloge : now ou \"jj/mm/aaaa hh:mm:ss\"."),
        QT_TRANSLATE_NOOP("Cli", "HEURE")};
    // Shared by the commands that need the instrument awake and nothing else: info, clock, stop
    // and init. Download also writes a file, so it spells out its needs.
    static const Needs woken{Instrument::Woken};
    // The values follow the order of MainEntry's fields, so a field added in the middle would
    // shift those after it. Entries with Input::ResultFile make CampaignCommand read the
    // protocol's options and load a campaign. Entries that end with a function after a nullptr are
    // delegated: they have no description and no options here, because their function reads the
    // arguments itself. Application::Gui marks the commands that need more than a console
    // application, as fonts do in Qt.
    static const QList<MainEntry> commands{
        {"ports",
         QT_TRANSLATE_NOOP("Cli", "les ports série dans l'ordre de la recherche"),
         QT_TRANSLATE_NOOP("Cli", "Liste les ports série dans l'ordre de la recherche."),
         {json},
         {},
         &makeCommand<PortsCommand>},
        {"detect",
         QT_TRANSLATE_NOOP("Cli", "recherche l'instrument"),
         QT_TRANSLATE_NOOP("Cli", "Recherche l'instrument et indique si sa pile est trop faible."),
         {port, json},
         {Instrument::Searched, Input::None, Output::None, true},
         &makeCommand<DetectCommand>},
        {"info",
         QT_TRANSLATE_NOOP("Cli", "les paramètres de l'instrument"),
         QT_TRANSLATE_NOOP("Cli", "Lit les paramètres de l'instrument."),
         {port, json},
         woken,
         &makeCommand<InfoCommand>},
        {"download",
         QT_TRANSLATE_NOOP("Cli",
                           "lit les mesures et écrit le fichier résultat (--output FICHIER)"),
         QT_TRANSLATE_NOOP("Cli",
                           "Lit toutes les mesures et les enregistre dans un fichier résultat."),
         {port,
          {"output", QT_TRANSLATE_NOOP("Cli", "Fichier résultat à écrire."),
           QT_TRANSLATE_NOOP("Cli", "FICHIER")}},
         {Instrument::Woken, Input::None, Output::File, true},
         &makeCommand<DownloadCommand>},
        {"clock",
         QT_TRANSLATE_NOOP("Cli", "lit ou règle l'horloge (--set now|\"jj/mm/aaaa hh:mm:ss\")"),
         QT_TRANSLATE_NOOP("Cli", "Lit ou règle l'horloge de l'instrument."),
         {port, json, setClock},
         woken,
         &makeCommand<ClockCommand>},
        {"stop",
         QT_TRANSLATE_NOOP("Cli", "arrête l'instrument"),
         QT_TRANSLATE_NOOP("Cli", "Arrête l'instrument, qui ne mesure plus jusqu'à la prochaine "
                                  "initialisation. Refusé quand ses mesures ne sont pas toutes "
                                  "dans l'archive, sauf avec --allow-unarchived."),
         {port,
          {"allow-unarchived",
           QT_TRANSLATE_NOOP("Cli", "Arrête même si des mesures de la sonde ne sont pas dans "
                                    "l'archive (elles restent dans la sonde).")}},
         woken,
         &makeCommand<StopCommand>},
        {"init", QT_TRANSLATE_NOOP("Cli", "lance une nouvelle campagne"),
         QT_TRANSLATE_NOOP(
             "Cli", "Lance une nouvelle campagne de mesure. Les options protégées demandent le mot "
                    "de passe de maintenance, lu sur le terminal ou l'entrée standard."),
         QList<OptionEntry>{port} + initOptions(), woken, &makeCommand<InitCommand>},
        {"stats",
         QT_TRANSLATE_NOOP("Cli", "statistiques d'un fichier résultat (FICHIER [--json])"),
         QT_TRANSLATE_NOOP("Cli", "Calcule les statistiques d'une campagne enregistrée."),
         {json, reference, skipHours, calibration, occupancy, closedSince, fanStarted, annual,
          protocol, unit},
         {Instrument::None, Input::ResultFile},
         &makeCommand<StatsCommand>},
        {"report",
         QT_TRANSLATE_NOOP("Cli",
                           "rapport PDF d'un fichier résultat (FICHIER --output RAPPORT.pdf)"),
         QT_TRANSLATE_NOOP("Cli", "Écrit le rapport PDF d'une campagne enregistrée."),
         QList<OptionEntry>{{"output", QT_TRANSLATE_NOOP("Cli", "Rapport PDF à écrire."),
                             QT_TRANSLATE_NOOP("Cli", "FICHIER")},
                            reference,
                            skipHours,
                            calibration,
                            occupancy,
                            closedSince,
                            fanStarted,
                            annual,
                            protocol,
                            archived,
                            outputDir,
                            unit} +
             reportOptions(),
         {Instrument::None, Input::ResultFile, Output::Replaced, false, Application::Gui},
         &makeCommand<ReportCommand>},
        {"export",
         QT_TRANSLATE_NOOP("Cli", "périodes pour un tableur (FICHIER|--archive ID --format "
                                  "xlsx|csv --output SORTIE)"),
         QT_TRANSLATE_NOOP(
             "Cli", "Écrit les périodes et les statistiques d'une campagne enregistrée pour un "
                    "tableur."),
         {{"output", QT_TRANSLATE_NOOP("Cli", "Classeur ou fichier CSV à écrire."),
           QT_TRANSLATE_NOOP("Cli", "FICHIER")},
          {"format",
           QT_TRANSLATE_NOOP("Cli", "Format : xlsx ou csv (par défaut, celui de l'extension de "
                                    "--output)."),
           QT_TRANSLATE_NOOP("Cli", "FORMAT")},
          archived,
          outputDir,
          reference,
          skipHours,
          calibration,
          occupancy,
          closedSince,
          fanStarted,
          unit},
         {Instrument::None, Input::ResultFile, Output::Replaced},
         &makeCommand<ExportCommand>},
        {"compare",
         QT_TRANSLATE_NOOP("Cli", "avant et après : rapport des moyennes de deux campagnes de "
                                  "l'archive (ID1 ID2 [--output PDF])"),
         nullptr,
         {},
         {Instrument::None, Input::None, Output::None, false, Application::Gui},
         nullptr,
         runCompareCommand},
        {"survey",
         QT_TRANSLATE_NOOP("Cli", "rapport de site d'un bâtiment (--site TEXTE|--archive ID...\n"
                                  "--output FICHIER [--format pdf|xlsx])"),
         nullptr,
         {},
         {Instrument::None, Input::None, Output::None, false, Application::Gui},
         nullptr,
         runSurveyCli},
        {"seasonal",
         QT_TRANSLATE_NOOP("Cli", "tables de variation saisonnière du laboratoire (list|add "
                                  "FICHIER|show NOM)"),
         nullptr,
         {},
         {},
         nullptr,
         runSeasonalCli},
        {"verify",
         QT_TRANSLATE_NOOP("Cli", "vérifie un rapport émis par l'archive (RAPPORT.pdf [--json])"),
         nullptr,
         {},
         {},
         nullptr,
         runVerifyCommand},
        // Its commands have a table of their own.
        {"archive",
         QT_TRANSLATE_NOOP("Cli", "l'archive des campagnes (list, show, export, details, "
                                  "import, instruments)"),
         nullptr,
         {},
         {},
         nullptr,
         runArchiveCli},
        {"qa",
         QT_TRANSLATE_NOOP("Cli", "contrôle qualité du laboratoire : comparaisons de deux "
                                  "instruments (nivalis qa --help)"),
         nullptr,
         {},
         // The control charts' PDF needs fonts.
         {Instrument::None, Input::None, Output::None, false, Application::Gui},
         nullptr,
         runQaCli},
    };
    return commands;
}

// With --output-dir these options are passed on to each campaign's run, so one --client or --notes
// applies to all the reports written. no-annex and sign have no value name, and that absence is
// what makes them flags: runEach passes them on without a value.
QList<OptionEntry> reportOptions() {
    return {
        {"client", QT_TRANSLATE_NOOP("Cli", "Client de la mesure."),
         QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"site", QT_TRANSLATE_NOOP("Cli", "Nom du site mesuré."),
         QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"address", QT_TRANSLATE_NOOP("Cli", "Adresse du site."),
         QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"room", QT_TRANSLATE_NOOP("Cli", "Pièce ou étage."), QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"technician", QT_TRANSLATE_NOOP("Cli", "Technicien qui a fait la mesure."),
         QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"notes", QT_TRANSLATE_NOOP("Cli", "Remarques imprimées sur le rapport."),
         QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"no-annex", QT_TRANSLATE_NOOP("Cli", "Sans l'annexe des périodes de mesure.")},
        {"approver",
         QT_TRANSLATE_NOOP("Cli", "Qui approuve le rapport, au lieu de celui du laboratoire "
                                  "([Laboratory] Approver)."),
         QT_TRANSLATE_NOOP("Cli", "NOM")},
        {"sign",
         QT_TRANSLATE_NOOP("Cli", "Signe le rapport avec le certificat du laboratoire "
                                  "([Laboratory] SigningCertificate) ; sa phrase secrète est lue "
                                  "sur le terminal ou l'entrée standard.")},
    };
}

// The limits named in the texts, such as 5, 15, 30 or 60 minutes, are only words for the help;
// this list checks no value. A limit changed where it is checked must be changed here too. No
// option carries a default value, not even the one whose text says it is the default.
QList<OptionEntry> initOptions() {
    return {
        {"period", QT_TRANSLATE_NOOP("Cli", "Période de mesure : 5, 15, 30 ou 60 minutes."),
         QT_TRANSLATE_NOOP("Cli", "MN")},
        {"comment", QT_TRANSLATE_NOOP("Cli", "Commentaire (16 caractères au plus)."),
         QT_TRANSLATE_NOOP("Cli", "TEXTE")},
        {"keep-clock",
         QT_TRANSLATE_NOOP("Cli", "Conserve l'horloge de l'instrument (par défaut).")},
        {"discard-measurements",
         QT_TRANSLATE_NOOP("Cli", "Efface les mesures de la sonde même si elles ne sont pas "
                                  "dans l'archive.")},
        {"set-clock", QT_TRANSLATE_NOOP("Cli", "Règle l'horloge : now ou \"jj/mm/aaaa hh:mm:ss\"."),
         QT_TRANSLATE_NOOP("Cli", "HEURE")},
        {"number", QT_TRANSLATE_NOOP("Cli", "Numéro d'instrument (protégé)."),
         QT_TRANSLATE_NOOP("Cli", "N")},
        {"type",
         QT_TRANSLATE_NOOP("Cli", "Type d'instrument : 0 Corvane MC, 1 Nivalis P (protégé)."),
         QT_TRANSLATE_NOOP("Cli", "T")},
        {"coefficient", QT_TRANSLATE_NOOP("Cli", "Coefficient d'étalonnage (protégé)."),
         QT_TRANSLATE_NOOP("Cli", "C")},
        {"background", QT_TRANSLATE_NOOP("Cli", "Bruit de fond en c/h (protégé)."),
         QT_TRANSLATE_NOOP("Cli", "B")},
        {"background-time",
         QT_TRANSLATE_NOOP("Cli", "Temps de mesure du bruit de fond en h, de 1 à 255 (protégé)."),
         QT_TRANSLATE_NOOP("Cli", "H")},
        {"maintenance-date", QT_TRANSLATE_NOOP("Cli", "Date de maintenance jj/mm/aaaa (protégé)."),
         QT_TRANSLATE_NOOP("Cli", "DATE")},
    };
}

// Built from the same table as the dispatch, so a command added there appears in the help without
// further work. The closing sentence is translated at the time of the call, which is why this is a
// function and not a stored text.
QString overview() {
    return overviewOf(QStringLiteral("nivalis"), commandTable(), 9,
                      u'\n' +
                          CliText::tr("nivalis COMMANDE --help décrit les options d'une "
                                      "commande.\n") +
                          archiveOverviewLine());
}

} // namespace

// Gathers the files of the program that a command must not overwrite with its output. The default
// recovery path is given beside the environment's because the two may differ, and both are then
// covered.
OwnFiles ownFilesOf(const CliEnvironment& environment) {
    return ownFilesOf(environment.archive, {environment.recoveryPath, RecoveryFile::defaultPath()},
                      environment.settingsFiles);
}

// Returns the exit status of the command. The guard is a named local so that it lasts until the
// return and covers everything the command writes; an unnamed one would be gone at the end of its
// own statement. The first argument is read with value(0), which also works on an empty list,
// where at(0) would not.
int runCli(const QStringList& given, CliEnvironment& environment) {
    // Every file the command writes whole is checked again as it is written.
    const OwnFilesGuard guard(ownFilesOf(environment));
    // At every run but the shell's completion: the laboratory learns which of its settings the
    // figures are made without.
    if (given.value(0) != completionCommand()) {
        // Written to the error stream, so that the output of a command with --json can still be
        // read by another program.
        for (const QString& line : environment.installationUnreadable)
            environment.err << line << '\n';
    }
    // A copy, because takeUnitOption works on the list it is given while the caller's must stay as
    // it is.
    QStringList arguments = given;
    // Done before the command is looked up: in "--unit X stats FILE" the first word would
    // otherwise be the option and not the command. A refused unit ends the run here with its
    // status.
    if (const auto refused = takeUnitOption(arguments, environment))
        return *refused;
    // The function given here receives the entry found and the arguments left for it. It may hold
    // environment by reference because it is used only during this call.
    return runNamed(arguments, environment, commandTable(), overview(),
                    [&](const MainEntry& entry, const QStringList& rest) {
                        // Must come first: the delegated entries of the table have no function to
                        // make a Command, and the last line would call a null pointer for them.
                        if (entry.delegate)
                            return entry.delegate(rest, environment);
                        // Looked for in the raw arguments, before any parser has seen them. For an
                        // entry without this need, --all is left in the list and treated like any
                        // other argument.
                        if (entry.needs.everyInstrument && rest.contains("--all"))
                            return runAllInstruments(entry.name, rest, environment);
                        // The command made here lives until the end of the statement, so run has
                        // finished before it is destroyed. Each call makes a new one, and nothing
                        // read for one run remains for another.
                        return entry.handler.make(environment, entry)->run(rest);
                    });
}

// Answers from the table alone, without running or reporting anything. For example, "report FILE
// --output R.pdf" gives true and "stats FILE" gives false.
bool needsGuiApplication(const QStringList& arguments) {
    // The command is found as the dispatch finds it: --unit may stand before it.
    const MainEntry* entry = findCommand(commandTable(), withoutUnitOption(arguments).value(0));
    // An unknown or absent command has no entry and gives false; it is left to runCli to report
    // it. A new command that needs fonts must declare Application::Gui in the table, or this will
    // answer false for it.
    return entry && entry->needs.application == Application::Gui;
}

} // namespace nivalis
