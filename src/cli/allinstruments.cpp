/*
 * Runs detect and download for all the connected instruments at once. A run checks its options
 * and, for a download, prepares the folder; it then wakes the ports and passes the list of those
 * that answered to the command's handler. Downloads run in one thread per instrument, while the
 * calling thread waits in an event loop, prints the results in port order and works out the exit
 * code. Each thread writes to its own result and shares with the others the object that gives out
 * file names.
 */
#include "allinstruments.h"

#include "app/wholefile.h"
#include "cli/commandtable.h"
#include "cli/instrumentdownload.h"
#include "cli/keptdownload.h"
#include "link/probe.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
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
        // A result of -1 marks a port where nothing answered. An instrument with a low battery did
        // answer, so it stays in the list.
        if (probe->result() != -1)
            answers.append({probe->name(), probe->result()});
    }
    return answers;
}

class AllInstruments : public CommandBase {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using Handler = int (AllInstruments::*)();
    using Entry = CommandEntry<Handler>;
    static const QList<Entry>& table();

    // The entry is kept by reference; it comes from the static table, which outlives the command.
    AllInstruments(CliEnvironment& environment, const Entry& entry)
        : CommandBase(environment, QString::fromLatin1(entry.name), entry.options), entry_(entry) {}

    int run(const QStringList& arguments) {
        if (const auto ended = parseAlone(arguments))
            return *ended;
        // All that can be refused about the folder is settled before a port is opened, so a
        // missing option or an unwritable folder wakes no instrument.
        if (entry_.needs.output == Output::Folder) {
            const std::optional<QString> folder = given("output-dir");
            if (!folder)
                return usage(tr("L'option --output-dir est obligatoire avec --all."));
            if (const auto refused = refuseOwnFile(*folder))
                return *refused;
            if (const Outcome ready = prepareFolder(*folder); !ready) {
                complain(notWrittenText(*folder, ready.reason()));
                return FileNotWritten;
            }
            // Made only for commands that write to a folder, and left null for detect. One object
            // serves all the threads of the run.
            names_ = std::make_unique<ResultNames>(*folder);
            for (const QString& line : bringBackLeftOverCopies(env_))
                env_.err << line << '\n';
        }
        // Both handlers read answers_, so it is filled before either is called.
        answers_ = answeringPorts(env_.port, env_.timings);
        return (this->*entry_.handler)();
    }

private:
    int detect() {
        const QList<Answer>& answers = answers_;
        // With no instrument the JSON is still printed, with an empty array; the message goes to
        // the error stream and the exit code tells the failure.
        if (json()) {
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
        // An instrument with a low battery counts as detected, so a list made only of those still
        // ends with Done.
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
            // The largest status becomes the exit code of the run, so the numeric order of the
            // codes decides which problem is reported when several occur.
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
        // Sized once and not grown afterwards: each thread holds a reference to its own element,
        // which a reallocation would leave dangling.
        std::vector<Downloaded> results(count);
        std::vector<bool> finished(count, false);
        std::vector<std::unique_ptr<QThread>> threads;
        qsizetype printed = 0;
        // Prints from the first unprinted port up to the first unfinished one. With three ports,
        // if the second ends first nothing is printed; when the first ends, both lines come out.
        auto printReady = [&] {
            for (; printed < count && finished[printed]; ++printed)
                print(answers_.at(printed).port, results[printed]);
        };
        QEventLoop loop;
        int running = 0;
        for (qsizetype i = 0; i < count; ++i) {
            // No thread is made for a low battery: its result is ready at once and simply waits
            // its turn to be printed.
            if (answers_.at(i).status != 0) {
                results[i] = lowBattery(answers_.at(i));
                finished[i] = true;
                continue;
            }
            QThread* thread =
                threads.emplace_back(downloadThread(answers_.at(i).port, results[i])).get();
            // The loop is the context object and belongs to the calling thread, so this code is
            // queued and runs there. That is why finished, printed and running need no lock.
            QObject::connect(thread, &QThread::finished, &loop, [&, i, thread] {
                // The signal is sent just before the thread really ends; waiting makes sure it is
                // over before its result is read and the QThread destroyed.
                thread->wait();
                finished[i] = true;
                printReady();
                if (--running == 0)
                    loop.quit();
            });
            ++running;
        }
        // Low batteries at the head of the list are printed now, without waiting for a download.
        printReady();
        // Started only after every connection is made and running has its full count.
        for (const auto& thread : threads)
            thread->start();
        // With no thread started nothing would ever call quit, and the loop would not return.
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
        // The job is captured by value, but the port and the result by reference: both must
        // outlive the thread, which holds because downloadAtOnce returns only when all threads
        // have ended.
        return std::unique_ptr<QThread>(QThread::create([&ports, job, &result] {
            // Called inside the new thread, so sibling() may run in several threads at once on the
            // same port object.
            const std::unique_ptr<SerialPort> own = ports.sibling();
            own->setPortName(job.port);
            result = downloadOne(*own, job);
        }));
    }

    void print(const QString& port, const Downloaded& result) {
        if (!result.archiveNote.isEmpty())
            env_.err << labelled(port, result.archiveNote) << '\n';
        env_.out << result.line << '\n';
        // Flushed line by line, so a finished instrument shows while others are still being read.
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

// Static, so the options of a command can be listed without creating it, and pointers to its
// entries stay valid. Only download asks for an output folder, which is what makes run prepare
// one.
const QList<AllInstruments::Entry>& AllInstruments::table() {
    static const OptionEntry all{"all", QT_TRANSLATE_NOOP("Cli", "Tous les instruments branchés.")};
    static const QList<Entry> commands{
        {"detect", nullptr, nullptr, {all, jsonOption()}, {}, &AllInstruments::detect},
        {"download",
         nullptr,
         nullptr,
         {all,
          {"output-dir",
           QT_TRANSLATE_NOOP("Cli", "Dossier des fichiers résultats, créé s'il manque ; un "
                                    "fichier qui s'y trouve n'est jamais remplacé (le nouveau "
                                    "prend le nom suivant, -2, -3…)."),
           QT_TRANSLATE_NOOP("Cli", "DOSSIER")}},
         {Instrument::None, Input::None, Output::Folder},
         &AllInstruments::downloadAll},
    };
    return commands;
}

} // namespace

QList<OptionEntry> everyInstrumentOptions(const QString& name) {
    // A name the table does not hold gives an empty list, which tells the caller that the command
    // has no form for all instruments.
    const AllInstruments::Entry* entry = findCommand(AllInstruments::table(), name);
    return entry ? entry->options : QList<OptionEntry>{};
}

int runAllInstruments(const QString& name, const QStringList& arguments,
                      CliEnvironment& environment) {
    // The entry found is dereferenced at once, so name must be one of the table's: detect or
    // download.
    AllInstruments command(environment, *findCommand(AllInstruments::table(), name));
    return command.run(arguments);
}

} // namespace nivalis
