#include "allinstruments.h"

#include "archive/archiving.h"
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

struct AllInstrumentsText {
    Q_DECLARE_TR_FUNCTIONS(AllInstruments)
};

struct Answer {
    QString port;
    int status = -1; // 0 ready, else the low-battery status
};

// Every listed port is woken at once; the answers in list order.
QList<Answer> answeringPorts(SerialPort& port, const Timings& timings) {
    std::vector<std::unique_ptr<PortProbe>> probes;
    for (const QString& listed : port.listPorts())
        probes.push_back(
            std::make_unique<PortProbe>(port.sibling(), usablePortName(listed), timings));
    QEventLoop loop;
    auto allDone = [&probes] {
        return std::all_of(probes.begin(), probes.end(),
                           [](const auto& probe) { return probe->finished(); });
    };
    for (const auto& probe : probes)
        QObject::connect(probe.get(), &PortProbe::done, &loop, [&] {
            if (allDone())
                loop.quit();
        });
    for (const auto& probe : probes)
        probe->start();
    if (!allDone())
        loop.exec();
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

class AllInstruments {
public:
    AllInstruments(CliEnvironment& environment, const QString& name)
        : env_(environment), name_(name) {
        parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser_.addOption({"help", AllInstrumentsText::tr("Affiche cette aide.")});
        parser_.addOption({"all", AllInstrumentsText::tr("Tous les instruments branchés.")});
        if (name_ == "detect")
            parser_.addOption({"json", AllInstrumentsText::tr("Écrit un objet JSON.")});
        else
            parser_.addOption({"output-dir",
                               AllInstrumentsText::tr("Dossier des fichiers résultats."),
                               AllInstrumentsText::tr("DOSSIER")});
    }

    int run(const QStringList& arguments) {
        if (!parser_.parse(QStringList{"nivalis " + name_} + arguments))
            return usage(parser_.errorText());
        if (parser_.isSet("help")) {
            env_.out << parser_.helpText();
            return Done;
        }
        if (!parser_.positionalArguments().isEmpty())
            return usage(AllInstrumentsText::tr("Argument inattendu : %1")
                             .arg(parser_.positionalArguments().first()));
        if (name_ == "download") {
            if (!parser_.isSet("output-dir"))
                return usage(
                    AllInstrumentsText::tr("L'option --output-dir est obligatoire avec --all."));
            const QFileInfo folder(parser_.value("output-dir"));
            if (!folder.isDir() || !folder.isWritable()) {
                env_.err << AllInstrumentsText::tr("Impossible d'écrire dans le dossier %1")
                                .arg(folder.filePath())
                         << '\n';
                return FileNotWritten;
            }
        }
        const QList<Answer> answers = answeringPorts(env_.port, env_.timings);
        if (name_ == "detect")
            return detect(answers);
        if (answers.isEmpty()) {
            env_.err << AllInstrumentsText::tr("Aucun instrument n'a été détecté") << '\n';
            return InstrumentFailed;
        }
        return downloadAll(answers);
    }

private:
    int usage(const QString& message) {
        env_.err << message << '\n'
                 << AllInstrumentsText::tr("Voir : nivalis %1 --help").arg(name_) << '\n';
        return BadUsage;
    }

    int detect(const QList<Answer>& answers) {
        if (parser_.isSet("json")) {
            QJsonArray array;
            for (const Answer& answer : answers)
                array.append(QJsonObject{{"port", answer.port},
                                         {"status", answer.status},
                                         {"battery_low", answer.status != 0}});
            env_.out
                << QJsonDocument(QJsonObject{{"instruments", array}}).toJson(QJsonDocument::Compact)
                << '\n';
        } else {
            for (const Answer& answer : answers)
                env_.out
                    << (answer.status == 0
                            ? AllInstrumentsText::tr("Instrument détecté sur %1").arg(answer.port)
                            : AllInstrumentsText::tr(
                                  "Instrument détecté sur %1 : tension pile trop faible.")
                                  .arg(answer.port))
                    << '\n';
        }
        if (answers.isEmpty()) {
            env_.err << AllInstrumentsText::tr("Aucun instrument n'a été détecté") << '\n';
            return InstrumentFailed;
        }
        return Done;
    }

    // One exchange per port, one after the other; each download is archived and saved on its
    // own, and one that fails stops none of the others.
    int downloadAll(const QList<Answer>& answers) {
        int worst = Done;
        int whole = 0;
        for (const Answer& answer : answers) {
            const int status = answer.status == 0 ? downloadOne(answer.port) : lowBattery(answer);
            worst = std::max(worst, status);
            whole += status == Done ? 1 : 0;
        }
        env_.out << AllInstrumentsText::tr(
                        "%1 instruments : %2 téléchargés entièrement, %3 avec un problème")
                        .arg(answers.size())
                        .arg(whole)
                        .arg(answers.size() - whole)
                 << '\n';
        return worst;
    }

    int lowBattery(const Answer& answer) {
        env_.out << AllInstrumentsText::tr(
                        "%1 : tension pile trop faible, rien n'est lu. Remplacer la pile.")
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
        QString line = AllInstrumentsText::tr("%1 : instrument %2, %3/%4 mesures")
                           .arg(port, header.Number)
                           .arg(lines.size())
                           .arg(result.announced);
        for (const QString& warning : downloadWarnings(result))
            line += QStringLiteral(" ; ") + warning;
        int status = statusOf(result.outcome);
        if (!lines.isEmpty()) {
            const QString path = resultPath(header);
            if (const Outcome saved = saveResultFile(path, header, lines); saved) {
                line += QStringLiteral(" ; ") +
                        AllInstrumentsText::tr("enregistrées dans %1").arg(path);
            } else {
                line += QStringLiteral(" ; ") +
                        AllInstrumentsText::tr("impossible d'écrire %1 : %2").arg(path, saved.reason());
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

    CliEnvironment& env_;
    QString name_;
    QCommandLineParser parser_;
};

} // namespace

int runAllInstruments(const QStringList& arguments, CliEnvironment& environment) {
    AllInstruments command(environment, arguments.first());
    return command.run(arguments.mid(1));
}

} // namespace nivalis
