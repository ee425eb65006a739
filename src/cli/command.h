#pragma once

#include "cli/commandtable.h"
#include "formats/encodeerror.h"
#include "link/link.h"

#include <cstddef>
#include <memory>

namespace nivalis {

class Command;

// How a table makes the command an entry names: each command has a class of its own, made
// from the environment and its entry (makeCommand<ThatClass>). Base: what the table's commands
// derive from, Command for the tool's own, ArchiveCommand for the archive's.
template <typename Base> struct MakerOf {
    using Entry = CommandEntry<MakerOf>;
    using Make = std::unique_ptr<Base> (*)(CliEnvironment&, const Entry&);
    constexpr MakerOf(std::nullptr_t = nullptr) {}
    constexpr MakerOf(Make function) : make(function) {}
    explicit operator bool() const { return make != nullptr; }
    Make make = nullptr;
};

using CommandMaker = MakerOf<Command>;
// An entry of the tool's table: its handler is the command's own class, made by CommandMaker.
using MainEntry = CommandEntry<CommandMaker>;

template <typename T, typename Base = Command>
std::unique_ptr<Base> makeCommand(CliEnvironment& environment,
                                  const CommandEntry<MakerOf<Base>>& entry) {
    return std::make_unique<T>(environment, entry);
}

// What the commands of the tool's table share: the run from the arguments to the exit status,
// with the checks their entries ask for made once and in one order (the options, the output,
// the input, the instrument), a port error or an entry that cannot be encoded turned into its
// exit status, and the words for an instrument that fails.
class Command : public CommandBase {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    Command(CliEnvironment& environment, const MainEntry& entry);

    // The arguments follow the command's name; the exit status.
    int run(const QStringList& arguments);

protected:
    // The command's own work, once every check has passed and the port is chosen.
    virtual int handle() = 0;
    // The command's options read into its own values, before anything is asked of the
    // instrument: Done to go on, else the exit status.
    virtual int readOptions() { return Done; }
    // The campaign the command reads, once its output is known usable.
    virtual int loadInput() { return Done; }
    // Several runs at once (--output-dir): their exit status, or nothing for one run.
    virtual std::optional<int> runSeveral() { return std::nullopt; }
    // The positional arguments wanted, and what is said when some are missing.
    virtual qsizetype positionalsWanted() const { return 0; }
    virtual QString positionalsMissing() const { return {}; }

    // --port, when given.
    std::optional<QString> givenPort() const;
    bool hasOption(const char* name) const;

    int fail(const QString& message);
    // An instrument whose wake-up status says its battery is too low did answer: it is told as
    // the search tells it, with --port too.
    int noAnswer();
    int lowBattery();
    // The ports the search could not open are named, with how to get them.
    QString noInstrument() const;
    int refuse(const EncodeError& error);
    void print(const QJsonObject& object) { printObject(object); }

    const MainEntry& entry_;
    Link link_;

private:
    int runParsed(const QStringList& arguments);
    int prepareAndRun();
    int checkOutput();
    Outcome checkReplaceable(const QString& input, const QString& output) const;
    bool choosePort();
};

} // namespace nivalis
