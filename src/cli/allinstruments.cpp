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
#include <QMutex>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <memory>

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

// What one instrument's download left: its line for the user, what the archive said, its exit
// status.
struct Downloaded {
    QString line;
    QString archiveNote;
    int status = Done;
};

// The result files' names of one run. Instruments download in the same minute, and two may
// carry the same number (set so by mistake): each file gets a name of its own, never that of a
// file already there.
class ResultNames {
public:
    explicit ResultNames(const QString& folder) : folder_(folder) {}

    // The program's file name with the instrument's number, then "-2", "-3"... when taken.
    QString claim(const InstrumentHeader& header) {
        QString stem = proposedResultFileName(QDateTime::currentDateTime());
        stem.chop(4); // ".txt"
        stem += u'-' + header.Number.trimmed();
        const QMutexLocker lock(&mutex_);
        QString path = QDir(folder_).filePath(stem + QStringLiteral(".txt"));
        for (int copy = 2; claimed_.contains(path) || QFileInfo::exists(path); ++copy)
            path = QDir(folder_).filePath(stem + QStringLiteral("-%1.txt").arg(copy));
        claimed_.insert(path);
        return path;
    }

private:
    const QString folder_;
    QMutex mutex_;
    QSet<QString> claimed_;
};

// What a download needs, copied for a thread of its own; the names are shared.
struct DownloadJob {
    QString port;
    Timings timings;
    Regional regional;
    ArchiveSettings archive;
    QString recoveryPath;
    ResultNames* names;
};

// One instrument downloaded on the port given, kept as every download is: its copy on disk, the
// archive, its own result file in the folder.
Downloaded downloadOne(SerialPort& port, const DownloadJob& job) {
    Link link(port, job.timings);
    InstrumentHeader header;
    QStringList lines;
    bool unsaved = false;
    const std::unique_ptr<RecoveryFile> copy = RecoveryFile::claim(job.recoveryPath);
    KeepingSteps steps;
    steps.archive = [&job](const DownloadResult& result, const InstrumentHeader& block,
                           const QStringList& kept) {
        return archiveNow(job.archive, result, block, kept);
    };
    steps.resultPath = [&job](const InstrumentHeader& block) { return job.names->claim(block); };
    const KeptDownload kept =
        keepDownload(link, job.regional, {header, lines, unsaved}, *copy, steps);
    if (kept.portError)
        return {QStringLiteral("%1 : %2").arg(job.port, kept.portError->text()), {}, PortFailed};
    Downloaded done{CliText::tr("%1 : instrument %2, %3/%4 mesures")
                        .arg(job.port, header.Number)
                        .arg(lines.size())
                        .arg(kept.result.announced),
                    kept.archiveNote, exitStatusOf(kept.outcome)};
    for (const QString& warning : downloadWarnings(kept.result))
        done.line += QStringLiteral(" ; ") + warning;
    if (kept.outcome == KeptOutcome::NotWritten) {
        done.line +=
            QStringLiteral(" ; ") +
            CliText::tr("impossible d'écrire %1 : %2").arg(kept.resultPath, kept.notWritten);
        if (!kept.copyFailed)
            done.line += QStringLiteral(" ; ") + CliText::tr("Les mesures reçues restent dans %1")
                                                     .arg(QDir::toNativeSeparators(copy->path()));
    } else if (!kept.resultPath.isEmpty()) {
        done.line +=
            QStringLiteral(" ; ") + CliText::tr("enregistrées dans %1").arg(kept.resultPath);
    }
    if (kept.copyFailed)
        done.line += QStringLiteral(" ; ") +
                     CliText::tr("Attention : la copie de secours %1 ne peut pas être écrite.")
                         .arg(QDir::toNativeSeparators(copy->path()));
    return done;
}

class AllInstruments : public CommandBase {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using Handler = int (AllInstruments::*)();
    using Entry = CommandEntry<Handler>;
    static const QList<Entry>& table();

    AllInstruments(CliEnvironment& environment, const Entry& entry)
        : CommandBase(environment, QString::fromLatin1(entry.name), entry.options), entry_(entry) {}

    int run(const QStringList& arguments) {
        if (const auto refused = parse(arguments))
            return *refused;
        if (parser_.isSet("help"))
            return printHelp();
        if (const auto refused = refuseExtra(0))
            return *refused;
        if (entry_.needs.output == Output::Folder) {
            if (!parser_.isSet("output-dir"))
                return usage(tr("L'option --output-dir est obligatoire avec --all."));
            const QFileInfo folder(parser_.value("output-dir"));
            if (!folder.isDir() || !folder.isWritable()) {
                env_.err << tr("Impossible d'écrire dans le dossier %1").arg(folder.filePath())
                         << '\n';
                return FileNotWritten;
            }
        }
        if (entry_.needs.output == Output::Folder) {
            names_ = std::make_unique<ResultNames>(parser_.value("output-dir"));
            for (const QString& line : bringBackLeftOverCopies(env_))
                env_.err << line << '\n';
        }
        answers_ = answeringPorts(env_.port, env_.timings);
        return (this->*entry_.handler)();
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
            env_.err << noInstrumentText() << '\n';
            return InstrumentFailed;
        }
        return Done;
    }

    // One exchange per port, all at once; each download is archived and saved on its own, and
    // one that fails stops none of the others. The lines come in the order of the ports.
    int downloadAll() {
        const QList<Answer>& answers = answers_;
        if (answers.isEmpty()) {
            env_.err << noInstrumentText() << '\n';
            return InstrumentFailed;
        }
        const std::vector<Downloaded> results = downloadAtOnce();
        int worst = Done;
        int whole = 0;
        for (const Downloaded& result : results) {
            worst = std::max(worst, result.status);
            whole += result.status == Done ? 1 : 0;
        }
        env_.out << tr("%1 instruments : %2 téléchargés entièrement, %3 avec un problème")
                        .arg(answers.size())
                        .arg(whole)
                        .arg(answers.size() - whole)
                 << '\n';
        return worst;
    }

    // A thread per instrument; each line is printed here, once those of the ports before it are.
    std::vector<Downloaded> downloadAtOnce() {
        const qsizetype count = answers_.size();
        std::vector<Downloaded> results(count);
        std::vector<bool> finished(count, false);
        std::vector<std::unique_ptr<QThread>> threads;
        qsizetype printed = 0;
        auto printReady = [&] {
            for (; printed < count && finished[printed]; ++printed)
                print(answers_.at(printed).port, results[printed]);
        };
        QEventLoop loop;
        int running = 0;
        for (qsizetype i = 0; i < count; ++i) {
            if (answers_.at(i).status != 0) {
                results[i] = lowBattery(answers_.at(i));
                finished[i] = true;
                continue;
            }
            QThread* thread =
                threads.emplace_back(downloadThread(answers_.at(i).port, results[i])).get();
            QObject::connect(thread, &QThread::finished, &loop, [&, i, thread] {
                thread->wait();
                finished[i] = true;
                printReady();
                if (--running == 0)
                    loop.quit();
            });
            ++running;
        }
        printReady();
        for (const auto& thread : threads)
            thread->start();
        if (running > 0)
            loop.exec();
        return results;
    }

    // Serial ports and archive connections belong to the thread that makes them: the thread
    // makes its own, and works on copies of the settings.
    std::unique_ptr<QThread> downloadThread(const QString& port, Downloaded& result) {
        const DownloadJob job{port,         env_.timings,      env_.regional,
                              env_.archive, env_.recoveryPath, names_.get()};
        SerialPort& ports = env_.port;
        return std::unique_ptr<QThread>(QThread::create([&ports, job, &result] {
            const std::unique_ptr<SerialPort> own = ports.sibling();
            own->setPortName(job.port);
            result = downloadOne(*own, job);
        }));
    }

    void print(const QString& port, const Downloaded& result) {
        if (!result.archiveNote.isEmpty())
            env_.err << port << " : " << result.archiveNote << '\n';
        env_.out << result.line << '\n';
        env_.out.flush();
    }

    static Downloaded lowBattery(const Answer& answer) {
        return {
            tr("%1 : tension pile trop faible, rien n'est lu. Remplacer la pile.").arg(answer.port),
            {},
            InstrumentFailed};
    }

    const Entry& entry_;
    QList<Answer> answers_;
    std::unique_ptr<ResultNames> names_;
};

const QList<AllInstruments::Entry>& AllInstruments::table() {
    static const OptionEntry all{"all", QT_TRANSLATE_NOOP("Cli", "Tous les instruments branchés.")};
    static const QList<Entry> commands{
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

int exitStatusOf(KeptOutcome outcome) {
    switch (outcome) {
    case KeptOutcome::Saved:
        return Done;
    case KeptOutcome::NoParameters:
        return ParametersUnread;
    case KeptOutcome::Incomplete:
        return DownloadIncomplete;
    case KeptOutcome::Inconsistent:
        return DownloadInconsistent;
    case KeptOutcome::NotWritten:
        return FileNotWritten;
    case KeptOutcome::PortFailed:
        return PortFailed;
    case KeptOutcome::NoAnswer:
    case KeptOutcome::NoMeasurement:
    case KeptOutcome::NothingToSave:
        break;
    }
    return InstrumentFailed;
}

QString archiveNow(const ArchiveSettings& settings, const DownloadResult& result,
                   const InstrumentHeader& header, const QStringList& lines) {
    return archiveDownload(settings, result, header, lines).message;
}

QStringList bringBackLeftOverCopies(const CliEnvironment& environment) {
    QStringList told;
    int kept = 0;
    for (const std::unique_ptr<RecoveryFile>& copy :
         RecoveryFile::leftOver(environment.recoveryPath)) {
        const std::optional<RecoveryFile::Content> content = copy->read();
        if (!content) {
            copy->remove(); // no measurement in it
            continue;
        }
        const std::optional<ArchivedDownload> download =
            archivedDownloadOf(downloadResultOf(*content), content->header, content->lines);
        const QString path = QDir::toNativeSeparators(copy->path());
        if (const Outcome waiting = keepForLater(environment.archive.pendingFolder, *download);
            !waiting) {
            told << CliText::tr("La copie de secours %1 d'une lecture interrompue (%2 mesures) n'a "
                                "pas pu être mise en attente de l'archive (%3) : elle reste où "
                                "elle est.")
                        .arg(path)
                        .arg(content->lines.size())
                        .arg(waiting.reason());
            continue;
        }
        copy->remove();
        ++kept;
        told << CliText::tr("Lecture interrompue reprise de sa copie de secours %1 : instrument "
                            "%2, %3 mesures, pour l'archive.")
                    .arg(path, content->header.Number)
                    .arg(content->lines.size());
    }
    if (kept > 0) {
        if (const QString archived = archivePending(environment.archive); !archived.isEmpty())
            told << archived;
    }
    return told;
}

int runAllInstruments(const QString& name, const QStringList& arguments,
                      CliEnvironment& environment) {
    AllInstruments command(environment, *findCommand(AllInstruments::table(), name));
    return command.run(arguments);
}

} // namespace nivalis
