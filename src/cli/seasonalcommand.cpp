/*
 * Lists, adds and shows the seasonal tables kept as files in env_.seasonalFolder. The command
 * table ties each name to its options, its help and an action; the chosen entry builds a
 * SeasonalCommand, which parses the arguments and branches on that action. Listing and showing
 * only read the folder, while adding checks the new table, asks for the password and then writes.
 * Each way through returns an exit status, which run() passes to answered().
 */
#include "cli/seasonalcommand.h"

#include "app/wholefile.h"
#include "cli/commandtable.h"
#include "figures/seasonal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace nivalis {

namespace {

// Stored as the handler of each table entry; a new action needs an entry in seasonalTable() and a
// case in runParsed().
enum class SeasonalAction { List, Add, Show };
using SeasonalEntry = CommandEntry<SeasonalAction>;

// Built on the first call and kept for the whole run, so the returned reference stays valid.
// QT_TRANSLATE_NOOP only marks the texts for translation: they are stored in French and must be
// translated where they are shown.
const QList<SeasonalEntry>& seasonalTable() {
    static const OptionEntry json{"json", QT_TRANSLATE_NOOP("Cli", "Écrit du JSON.")};
    static const QList<SeasonalEntry> commands{
        {"list",
         QT_TRANSLATE_NOOP("Cli", "les tables saisonnières du laboratoire ([--json])"),
         QT_TRANSLATE_NOOP("Cli", "Liste les tables de variation saisonnière du laboratoire."),
         {json},
         {},
         SeasonalAction::List},
        {"add",
         QT_TRANSLATE_NOOP("Cli", "ajoute ou remplace une table (FICHIER.csv)"),
         QT_TRANSLATE_NOOP("Cli", "Ajoute une table de variation saisonnière, ou remplace celle "
                                  "du même nom ; demande le mot de passe de maintenance, lu sur "
                                  "le terminal ou l'entrée standard."),
         {},
         {},
         SeasonalAction::Add},
        {"show",
         QT_TRANSLATE_NOOP("Cli", "une table (NOM [--json])"),
         QT_TRANSLATE_NOOP("Cli", "Montre une table de variation saisonnière."),
         {json},
         {},
         SeasonalAction::Show},
    };
    return commands;
}

// Used by both list and show, so a table has the same shape in either answer. The ratios keep
// their order: the first is the one show prints as month 1.
QJsonObject tableJson(const SeasonalTable& table) {
    QJsonArray ratios;
    for (double ratio : table.ratios)
        ratios.append(ratio);
    return {{"name", table.name},
            {"version", table.version},
            {"source", table.source},
            {"gsd", table.gsd},
            {"ratios", ratios}};
}

// One object serves one command line. The entry given to the constructor settles the command's
// name, options, positional argument and action.
class SeasonalCommand : public CommandBase {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    // action_ is already set when the body runs, so it can decide which positional argument to
    // declare; list declares none.
    SeasonalCommand(CliEnvironment& environment, const SeasonalEntry& entry)
        : CommandBase(environment, QStringLiteral("seasonal ") + QLatin1String(entry.name),
                      entry.options, entry.description),
          action_(entry.handler) {
        if (action_ == SeasonalAction::Add)
            addPositional(CliText::tr("FICHIER"), CliText::tr("Table à ajouter (CSV)."), {}, true);
        if (action_ == SeasonalAction::Show)
            addPositional(CliText::tr("NOM"), CliText::tr("Nom de la table."));
    }

    // The raw arguments are searched for --json because runParsed() may return before the parser
    // has accepted the line, and answered() needs to know the form wanted even then.
    int run(const QStringList& arguments) {
        return answered(runParsed(arguments), arguments.contains(QStringLiteral("--json")));
    }

private:
    int runParsed(const QStringList& arguments) {
        // A value here is the exit status of a refused line; no value means go on. Help is tested
        // before the arguments are counted, so "show --help" works without a name.
        if (const auto refused = parse(arguments))
            return *refused;
        if (parser_.isSet("help"))
            return printHelp();
        // Too many arguments are refused first, then too few. With "show" alone, 0 < 1 ends in the
        // usage message; past these tests, first() has an element to return for add and show.
        const qsizetype wanted = action_ == SeasonalAction::List ? 0 : 1;
        if (const auto extra = refuseExtra(wanted))
            return *extra;
        if (parser_.positionalArguments().size() < wanted)
            return usage(action_ == SeasonalAction::Add ? tr("Le fichier de la table manque.")
                                                        : tr("Le nom de la table manque."));
        // Show leaves the switch for the return below, so the function ends on a return whatever
        // the action.
        switch (action_) {
        case SeasonalAction::List:
            return list();
        case SeasonalAction::Add:
            return add(parser_.positionalArguments().first());
        case SeasonalAction::Show:
            break;
        }
        return show(parser_.positionalArguments().first());
    }

    int list() {
        // Problems met while reading the folder go to the error stream, which keeps the JSON on
        // the output parseable. They do not change the status: the tables obtained are still
        // listed and the result is Done.
        QStringList problems;
        const QList<SeasonalTable> tables = seasonalTables(env_.seasonalFolder, &problems);
        for (const QString& problem : problems)
            env_.err << problem << '\n';
        if (json()) {
            QJsonArray array;
            for (const SeasonalTable& table : tables)
                array.append(tableJson(table));
            // The folder is named even when it holds no table; "tables" is then an empty array.
            printObject(
                {{"folder", QDir::toNativeSeparators(env_.seasonalFolder)}, {"tables", array}});
            return Done;
        }
        if (tables.isEmpty())
            env_.out << tr("Aucune table saisonnière dans %1")
                            .arg(QDir::toNativeSeparators(env_.seasonalFolder))
                     << '\n';
        // The source is filled in last, so a "%1" inside it is printed as it stands and not taken
        // for a placeholder.
        for (const SeasonalTable& table : tables)
            env_.out << tr("%1, version %2, GSD %3 : %4")
                            .arg(table.name, table.version)
                            .arg(table.gsd)
                            .arg(table.source)
                     << '\n';
        return Done;
    }

    int show(const QString& name) {
        // A name that is not found counts as a usage error, and the message names the folder
        // searched.
        const std::optional<SeasonalTable> table = findSeasonalTable(env_.seasonalFolder, name);
        if (!table) {
            complain(tr("Aucune table saisonnière nommée « %1 » dans %2")
                         .arg(name, QDir::toNativeSeparators(env_.seasonalFolder)));
            return BadUsage;
        }
        if (json()) {
            printObject(tableJson(*table));
            return Done;
        }
        env_.out << tr("%1, version %2").arg(table->name, table->version) << '\n'
                 << tr("Source : %1").arg(table->source) << '\n'
                 << tr("GSD : %1").arg(table->gsd) << '\n';
        // Months run from 1 to 12 and the ratios from index 0, so month 12 reads ratios[11]; the
        // table must hold twelve.
        for (int month = 1; month <= 12; ++month)
            env_.out << tr("Mois %1 : %2").arg(month).arg(table->ratios[std::size_t(month - 1)])
                     << '\n';
        return Done;
    }

    // The table is checked whole before the password is asked; the folder's file replaced
    // whole or not at all.
    int add(const QString& path) {
        QFile file(path);
        // The isFile() test turns away a folder or a missing path before any attempt to open it.
        if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
            complain(tr("Le fichier %1 ne peut pas être lu.").arg(path));
            return BadUsage;
        }
        // At most 65 × 1024 = 66,560 bytes are read, which bounds the memory a wrongly chosen file
        // can take.
        QString problem;
        const std::optional<SeasonalTable> table =
            parseSeasonalTable(file.read(65 * 1024), problem);
        if (!table) {
            complain(QStringLiteral("%1: %2").arg(path, problem));
            return BadUsage;
        }
        // Any status but Done is returned as it is. Nothing has been created or changed in the
        // folder at this point.
        if (const int allowed = checkMaintenancePassword(); allowed != Done)
            return allowed;
        // Looked up before writing, since afterwards the new table would be found instead. It
        // serves only the final message, which says replaced, with the old version, or added.
        const std::optional<SeasonalTable> before =
            findSeasonalTable(env_.seasonalFolder, table->name);
        // mkpath() also creates missing parent folders and succeeds when the folder already
        // exists.
        if (!QDir().mkpath(env_.seasonalFolder)) {
            complain(tr("Le dossier des tables %1 ne peut pas être créé.")
                         .arg(QDir::toNativeSeparators(env_.seasonalFolder)));
            return FileNotWritten;
        }
        // The file is named after the table, not after the file given, so a table of the same name
        // is replaced whatever its source was called. What is written is the text made from the
        // parsed table, not the bytes read.
        const QString target = QDir(env_.seasonalFolder).filePath(seasonalFileName(table->name));
        if (const Outcome written = writeWholeFile(target, seasonalTableFile(*table)); !written) {
            complain(tr("La table ne peut pas être écrite dans %1 : %2")
                         .arg(QDir::toNativeSeparators(target), written.reason()));
            return FileNotWritten;
        }
        env_.out << (before
                         ? tr("Table « %1 » version %2 remplacée par la version %3")
                               .arg(table->name, before->version, table->version)
                         : tr("Table « %1 » version %2 ajoutée").arg(table->name, table->version))
                 << '\n';
        return Done;
    }

    // Set once from the entry; read by the constructor and by runParsed().
    SeasonalAction action_;
};

} // namespace

int runSeasonalCli(const QStringList& arguments, CliEnvironment& environment) {
    // The same table serves the choice of the command and the overview, so they cannot name
    // different commands. A new SeasonalCommand is made for each call of the lambda.
    return runNamed(arguments, environment, seasonalTable(),
                    overviewOf(QStringLiteral("nivalis seasonal"), seasonalTable(), 6),
                    [&](const SeasonalEntry& entry, const QStringList& rest) {
                        return SeasonalCommand(environment, entry).run(rest);
                    });
}

} // namespace nivalis
