#include "allinstruments.h"

#include "archive/archiving.h"
#include "cli/commandtable.h"
#include "link/probe.h"
#include "operations/operations.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace nivalis {

namespace {

struct Answer {
    QString port;
    int status = -1; // 0 ready, else the low-battery status
};

// Every listed port is woken at once; the answers in list order.
QList<Answer> answeringPorts(SerialPort& port, const Timings& timings) {
    const PortProbes probes =
        probeEveryPort(port, timings, [](const PortProbes&) { return false; });
    QList<Answer> answers;
    for (const auto& probe : probes) {
        if (probe->result() != -1)
            answers.append({probe->name(), probe->result()});
    }
    return answers;
}

// The exit status of one download, as nivalis download gives it.
int statusOf(DownloadOutcome outcome) {
    switch (outcome) {
    case DownloadOutcome::Complete:
        return Done;
    case DownloadOutcome::Incomplete:
        return DownloadIncomplete;
    case DownloadOutcome::Inconsistent:
        return DownloadInconsistent;
    case DownloadOutcome::NoParameters:
        return ParametersUnread;
    default:
        return InstrumentFailed;
    }
}

class AllInstruments : public CommandBase {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using Handler = int (AllInstruments::*)();
    using Spec = CommandSpec<Handler>;
    static const QList<Spec>& table();

    AllInstruments(CliEnvironment& environment, const Spec& spec)
        : CommandBase(environment, QString::fromLatin1(spec.name), spec.options), spec_(spec) {}

    int run(const QStringList& arguments) {
        if (const auto refused = parse(arguments))
            return *refused;
        if (parser_.isSet("help"))
            return parserHelp();
        if (const auto refused = refuseExtra(0))
            return *refused;
        if (spec_.needs.output == Output::Folder) {
            if (!parser_.isSet("output-dir"))
                return usage(tr("L'option --output-dir est obligatoire avec --all."));
            const QFileInfo folder(parser_.value("output-dir"));
            if (!folder.isDir() || !folder.isWritable()) {
                env_.err << tr("Impossible d'écrire dans le dossier %1").arg(folder.filePath())
                         << '\n';
                return FileNotWritten;
            }
        }
        answers_ = answeringPorts(env_.port, env_.timings);
        return (this->*spec_.handler)();
    }

private:
    int detect() {
        const QList<Answer>& answers = answers_;
        if (parser_.isSet("json")) {
            QJsonArray array;
            for (const Answer& answer : answers)
                array.append(QJsonObject{{"port", answer.port},
                                         {"status", answer.status},
                                         {"battery_low", answer.status != 0}});
            printJson(env_.out, QJsonObject{{"instruments", array}});
        } else {
            for (const Answer& answer : answers)
                env_.out << (answer.status == 0
                                 ? tr("Instrument détecté sur %1").arg(answer.port)
                                 : tr("Instrument détecté sur %1 : tension pile trop faible.")
                                       .arg(answer.port))
                         << '\n';
        }
        if (answers.isEmpty()) {
            env_.err << tr("Aucun instrument n'a été détecté") << '\n';
            return InstrumentFailed;
        }
        return Done;
    }

    // One exchange per port, one after the other; each download is archived and saved on its
    // own, and one that fails stops none of the others.
    int downloadAll() {
        const QList<Answer>& answers = answers_;
        if (answers.isEmpty()) {
            env_.err << tr("Aucun instrument n'a été détecté") << '\n';
            return InstrumentFailed;
        }
        int worst = Done;
        int whole = 0;
        for (const Answer& answer : answers) {
            const int status = answer.status == 0 ? downloadOne(answer.port) : lowBattery(answer);
            worst = std::max(worst, status);
            whole += status == Done ? 1 : 0;
        }
        env_.out << tr("%1 instruments : %2 téléchargés entièrement, %3 avec un problème")
                        .arg(answers.size())
                        .arg(whole)
                        .arg(answers.size() - whole)
                 << '\n';
        return worst;
    }

    int lowBattery(const Answer& answer) {
        env_.out << tr("%1 : tension pile trop faible, rien n'est lu. Remplacer la pile.")
                        .arg(answer.port)
                 << '\n';
        return InstrumentFailed;
    }

    int downloadOne(const QString& port) {
        env_.port.setPortName(port);
        Link link(env_.port, env_.timings);
        InstrumentHeader header;
        QStringList lines;
        bool unsaved = false;
        DownloadResult result;
        try {
            result = downloadMeasurements(link, env_.regional, {header, lines, unsaved});
        } catch (const PortError& error) {
            env_.out << QStringLiteral("%1 : %2").arg(port, error.text()) << '\n';
            return PortFailed;
        }
        if (const QString note = archiveDownload(env_.archive, result, header, lines).message;
            !note.isEmpty())
            env_.err << port << " : " << note << '\n';
        QString line = tr("%1 : instrument %2, %3/%4 mesures")
                           .arg(port, header.Number)
                           .arg(lines.size())
                           .arg(result.announced);
        for (const QString& warning : downloadWarnings(result))
            line += QStringLiteral(" ; ") + warning;
        int status = statusOf(result.outcome);
        if (!lines.isEmpty()) {
            const QString path = resultPath(header);
            if (const Outcome saved = saveResultFile(path, header, lines); saved) {
                line += QStringLiteral(" ; ") + tr("enregistrées dans %1").arg(path);
            } else {
                line +=
                    QStringLiteral(" ; ") + tr("impossible d'écrire %1 : %2").arg(path, saved.reason());
                status = std::max(status, int(FileNotWritten));
            }
        } else if (status == Done) {
            status = InstrumentFailed;
        }
        env_.out << line << '\n';
        return status;
    }

    // The program's file name with the instrument's number, so that instruments never share one.
    QString resultPath(const InstrumentHeader& header) const {
        QString name = proposedResultFileName(QDateTime::currentDateTime());
        name.insert(name.size() - 4, u'-' + header.Number.trimmed());
        return QDir(parser_.value("output-dir")).filePath(name);
    }

    const Spec& spec_;
    QList<Answer> answers_;
};

const QList<AllInstruments::Spec>& AllInstruments::table() {
    static const OptionSpec all{"all", QT_TRANSLATE_NOOP("Cli", "Tous les instruments branchés.")};
    static const QList<Spec> commands{
        {"detect",
         nullptr,
         nullptr,
         {all, {"json", QT_TRANSLATE_NOOP("Cli", "Écrit un objet JSON.")}},
         {},
         &AllInstruments::detect},
        {"download",
         nullptr,
         nullptr,
         {all,
          {"output-dir", QT_TRANSLATE_NOOP("Cli", "Dossier des fichiers résultats."),
           QT_TRANSLATE_NOOP("Cli", "DOSSIER")}},
         {Instrument::None, Input::None, Output::Folder},
         &AllInstruments::downloadAll},
    };
    return commands;
}

} // namespace

int runAllInstruments(const QString& name, const QStringList& arguments,
                      CliEnvironment& environment) {
    AllInstruments command(environment, *findCommand(AllInstruments::table(), name));
    return command.run(arguments);
}

} // namespace nivalis
