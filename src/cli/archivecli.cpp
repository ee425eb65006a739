/*
 * Holds the table of the archive's sub-commands and starts the one the arguments name. Each entry
 * joins a name, its help texts, its options, what it needs on the command line and a maker for the
 * class that does the work, so help, checks and dispatch read the same data. runArchiveCli hands
 * the table to runNamed, whose callback builds the command from its entry and runs it on the
 * remaining arguments. The command then checks its input against the entry's needs and opens the
 * archive itself.
 */
#include "archivecli.h"

#include "cli/archivedetailscommand.h"
#include "cli/archivefilecommand.h"
#include "cli/archiveviewcommand.h"
#include "cli/trailcommand.h"
#include "cli/unitoption.h"

namespace nivalis {

namespace {

// The list is built on the first call, and later calls return the same object. Its lifetime
// matters: ArchiveCommand keeps a reference to its entry, not a copy, so a list built afresh for
// each call would leave a command pointing at a destroyed entry. Building it inside the function
// also delays unitOption() and ArchiveDetailsCommand::options() until the table is wanted,
// whatever the order in which the program's globals are initialised.
const QList<ArchiveEntry>& archiveTable() {
    // QT_TRANSLATE_NOOP only marks a text for the translation files, in the Cli context, and
    // leaves the literal as it is. The translation has to happen where the text is shown: this
    // table is built once, and texts translated here would stay in the language of the first call.
    static const OptionEntry json{"json", QT_TRANSLATE_NOOP("Cli", "Écrit du JSON.")};
    static const OptionEntry instrument{"instrument",
                                        QT_TRANSLATE_NOOP("Cli", "Numéro d'instrument."),
                                        QT_TRANSLATE_NOOP("Cli", "N")};
    static const OptionEntry unit = unitOption(false);
    // A new sub-command needs an entry here and a class derived from ArchiveCommand. The needs
    // drive the shared checks: Input::CampaignId wants one number, Input::ResultFiles at least one
    // file, and Input::OptionalCampaignId leaves the positionals to the command. Output::File,
    // which export alone names, makes --output compulsory. For example, "export 12" without
    // --output is refused before the archive is opened, while "show 12" goes on to look for
    // campaign 12.
    static const QList<ArchiveEntry> commands{
        {"list",
         QT_TRANSLATE_NOOP(
             "Cli", "les campagnes archivées ([--instrument N] [--site TEXTE] [--client TEXTE]\n"
                    "[--technician TEXTE] [--from DATE] [--to DATE] [--unit UNITE] [--json])"),
         QT_TRANSLATE_NOOP("Cli", "Liste les campagnes archivées."),
         {json,
          instrument,
          {"site", QT_TRANSLATE_NOOP("Cli", "Une partie du nom du site."),
           QT_TRANSLATE_NOOP("Cli", "TEXTE")},
          {"client", QT_TRANSLATE_NOOP("Cli", "Une partie du nom du client."),
           QT_TRANSLATE_NOOP("Cli", "TEXTE")},
          {"technician", QT_TRANSLATE_NOOP("Cli", "Une partie du nom du technicien."),
           QT_TRANSLATE_NOOP("Cli", "TEXTE")},
          {"from", QT_TRANSLATE_NOOP("Cli", "Campagnes commencées ce jour ou après (jj/mm/aaaa)."),
           QT_TRANSLATE_NOOP("Cli", "DATE")},
          {"to", QT_TRANSLATE_NOOP("Cli", "Campagnes commencées ce jour ou avant (jj/mm/aaaa)."),
           QT_TRANSLATE_NOOP("Cli", "DATE")},
          unit},
         {},
         &makeArchiveCommand<ArchiveListCommand>},
        {"show",
         QT_TRANSLATE_NOOP("Cli", "une campagne (ID [--json])"),
         QT_TRANSLATE_NOOP("Cli", "Montre une campagne archivée."),
         {json, unit},
         {Instrument::None, Input::CampaignId},
         &makeArchiveCommand<ArchiveShowCommand>},
        {"export",
         QT_TRANSLATE_NOOP("Cli", "son fichier résultat (ID --output FICHIER.txt)"),
         QT_TRANSLATE_NOOP("Cli", "Écrit le fichier résultat d'une campagne archivée."),
         {{"output", QT_TRANSLATE_NOOP("Cli", "Fichier résultat à écrire."),
           QT_TRANSLATE_NOOP("Cli", "FICHIER")}},
         {Instrument::None, Input::CampaignId, Output::File},
         &makeArchiveCommand<ArchiveExportCommand>},
        {"details",
         QT_TRANSLATE_NOOP("Cli",
                           "ses renseignements (ID --site … --client … --technician … --address …\n"
                           "            --room … --notes …)"),
         QT_TRANSLATE_NOOP("Cli", "Modifie les renseignements d'une campagne archivée."),
         ArchiveDetailsCommand::options(),
         {Instrument::None, Input::CampaignId},
         &makeArchiveCommand<ArchiveDetailsCommand>},
        {"import",
         QT_TRANSLATE_NOOP("Cli", "archive des fichiers résultats (FICHIER.txt…)"),
         QT_TRANSLATE_NOOP("Cli", "Archive des fichiers résultats enregistrés par le programme."),
         {},
         {Instrument::None, Input::ResultFiles},
         &makeArchiveCommand<ArchiveImportCommand>},
        {"instruments",
         QT_TRANSLATE_NOOP("Cli", "le registre des instruments ([--instrument N] [--json]\n"
                                  "            [--calibration-uncertainty POURCENT])"),
         QT_TRANSLATE_NOOP("Cli",
                           "Le registre des instruments : étalonnage, bruit de fond et date de "
                           "maintenance vus dans leurs téléchargements, et l'incertitude-type "
                           "relative du coefficient d'étalonnage (%, k = 1)."),
         {json,
          instrument,
          {"calibration-uncertainty",
           QT_TRANSLATE_NOOP("Cli", "Enregistre l'incertitude-type relative (%, k = 1, de plus "
                                    "de 0 à 100) du coefficient d'étalonnage de l'instrument "
                                    "--instrument ; demande le mot de passe de maintenance."),
           QT_TRANSLATE_NOOP("Cli", "POURCENT")},
          {"coefficient",
           QT_TRANSLATE_NOOP("Cli", "Le coefficient dont c'est l'incertitude (par défaut celui "
                                    "de la dernière campagne de l'instrument) ; avec "
                                    "--calibrated-on, le coefficient trouvé à l'étalonnage."),
           QT_TRANSLATE_NOOP("Cli", "C")},
          {"due",
           QT_TRANSLATE_NOOP("Cli", "Les seuls instruments dont le dernier étalonnage est échu "
                                    "ou arrive à échéance dans les 30 jours.")},
          {"calibrated-on",
           QT_TRANSLATE_NOOP("Cli", "Enregistre un étalonnage de l'instrument --instrument fait "
                                    "ce jour (jj/mm/aaaa), avec --certificate, --facility, "
                                    "--coefficient et --background ; demande le mot de passe de "
                                    "maintenance."),
           QT_TRANSLATE_NOOP("Cli", "DATE")},
          {"certificate", QT_TRANSLATE_NOOP("Cli", "Numéro du certificat d'étalonnage."),
           QT_TRANSLATE_NOOP("Cli", "TEXTE")},
          {"facility", QT_TRANSLATE_NOOP("Cli", "Laboratoire qui a fait l'étalonnage."),
           QT_TRANSLATE_NOOP("Cli", "TEXTE")},
          {"coefficient-uncertainty",
           QT_TRANSLATE_NOOP("Cli", "Incertitude-type relative du coefficient trouvé (%, k = 1)."),
           QT_TRANSLATE_NOOP("Cli", "POURCENT")},
          {"background", QT_TRANSLATE_NOOP("Cli", "Bruit de fond trouvé à l'étalonnage, en c/h."),
           QT_TRANSLATE_NOOP("Cli", "B")},
          {"background-uncertainty",
           QT_TRANSLATE_NOOP("Cli", "Incertitude-type du bruit de fond trouvé, en c/h (k = 1)."),
           QT_TRANSLATE_NOOP("Cli", "B")},
          {"interval",
           QT_TRANSLATE_NOOP("Cli", "Mois avant le prochain étalonnage (par défaut celui du "
                                    "laboratoire, [Laboratory] CalibrationIntervalMonths, ou 12)."),
           QT_TRANSLATE_NOOP("Cli", "MOIS")}},
         {},
         &makeArchiveCommand<ArchiveInstrumentsCommand>},
        {"history",
         QT_TRANSLATE_NOOP("Cli", "le journal des modifications ([ID] [--json])"),
         QT_TRANSLATE_NOOP("Cli", "Le journal des modifications de l'archive, ou d'une campagne : "
                                  "quand, qui, sur quel poste, ce qui a changé et pourquoi."),
         {json},
         {Instrument::None, Input::OptionalCampaignId},
         &makeArchiveCommand<ArchiveHistoryCommand>},
        {"check",
         QT_TRANSLATE_NOOP("Cli", "vérifie les données et le journal ([--json])"),
         QT_TRANSLATE_NOOP("Cli", "Vérifie les données brutes de chaque campagne contre leur "
                                  "empreinte et la chaîne du journal des modifications ; "
                                  "statut 12 quand quelque chose a été altéré."),
         {json},
         {},
         &makeArchiveCommand<ArchiveCheckCommand>},
        {"delete",
         QT_TRANSLATE_NOOP("Cli", "supprime une campagne (ID --reason TEXTE)"),
         QT_TRANSLATE_NOOP("Cli", "Supprime une campagne de l'archive ; demande le mot de passe "
                                  "de maintenance. Le journal garde son empreinte, qui l'a "
                                  "supprimée et pourquoi."),
         {{"reason", QT_TRANSLATE_NOOP("Cli", "Le motif de la suppression."),
           QT_TRANSLATE_NOOP("Cli", "TEXTE")}},
         {Instrument::None, Input::CampaignId},
         &makeArchiveCommand<ArchiveDeleteCommand>},
    };
    return commands;
}

} // namespace

// The text already ends with its newline, so a caller that adds one gets a blank line.
QString archiveOverviewLine() {
    return CliText::tr("nivalis archive --help décrit les commandes de l'archive des campagnes.\n");
}

int runArchiveCli(const QStringList& arguments, CliEnvironment& environment) {
    // Both calls to archiveTable() return the same list, one to find the entry and one to describe
    // the commands. The overview text is built on every run, before runNamed looks at the
    // arguments.
    return runNamed(arguments, environment, archiveTable(),
                    overviewOf(QStringLiteral("nivalis archive"), archiveTable(), 8),
                    [&](const ArchiveEntry& entry, const QStringList& rest) {
                        // The entry is taken by reference because the command goes on referring to
                        // the one in the table. The command itself lives only until the end of
                        // this statement: its status is returned by value, and the archive it owns
                        // is released with it.
                        return entry.handler.make(environment, entry)->run(rest);
                    });
}

} // namespace nivalis
