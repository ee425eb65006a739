/*
 * Runs the "nivalis qa" commands, which compare two instruments placed side by side, list the
 * checks kept, count how often campaigns were checked and draw control charts. runQaCli finds the
 * command in qaTable, has its maker build the object and calls run. The shared base then parses
 * the options, lets the command validate them in readArguments, opens the archive and passes it to
 * handle. What readArguments stores in the members is what handle works from, so the two run in
 * that order, once per object.
 */
#include "qacommand.h"

#include "app/wholefile.h"
#include "archive/detailsinput.h"
#include "archive/qualitycontrol.h"
#include "cli/archivecommand.h"
#include "cli/command.h"
#include "documents/qachart.h"
#include "figures/statistics.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <algorithm>
#include <map>
#include <memory>

namespace nivalis {

namespace {

// Declared ahead because QaEntry is built on a maker of QaCommand, while the constructor of
// QaCommand takes a QaEntry.
class QaCommand;
using QaEntry = CommandEntry<MakerOf<QaCommand>>;

// What the quality-control commands share: their parser, the archive opened once their options
// are read, and the words of an archive that fails.
class QaCommand : public CommandBase {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    // The command is named with its group, for example "qa compare", and its options and
    // description come from its table entry, so the table is the one place to change them.
    QaCommand(CliEnvironment& environment, const QaEntry& entry)
        : CommandBase(environment, QStringLiteral("qa ") + QLatin1String(entry.name), entry.options,
                      entry.description) {}

    // The raw arguments are searched for --json because parsing may itself be what failed, and the
    // parser could not then be asked which form of answer was wanted.
    int run(const QStringList& arguments) {
        return answered(runParsed(arguments), arguments.contains(QStringLiteral("--json")));
    }

protected:
    // The defaults suit a command without positional arguments or options to validate, such as
    // list. A command that expects positionals overrides the count as well as reading them.
    virtual qsizetype positionalsWanted() const { return 0; }
    virtual int readArguments() { return Done; }
    virtual int handle(Archive& archive) = 0;

    static QJsonValue figure(double value) { return jsonNumber(value); }

    // Both compare and list write a check through this function, so a key added or renamed here
    // changes the two outputs together. Times of checking are converted to local time, while the
    // bounds of the common period are written as the check holds them.
    QJsonObject checkObject(const QualityCheck& c) const {
        const CheckJudgement& j = c.judgement;
        return {{"id", c.id},
                {"checked_at", jsonTime(c.checkedAt.toLocalTime())},
                {"account", c.account},
                {"host", c.host},
                {"campaign_a", c.campaignA},
                {"campaign_b", c.campaignB},
                {"instrument_a", c.instrumentA},
                {"instrument_b", c.instrumentB},
                {"site", c.site},
                {"room", c.room},
                {"common_from", jsonTime(c.commonFrom)},
                {"common_to", jsonTime(c.commonTo)},
                {"common_hours", figure(c.commonHours)},
                {"mean_a_bq_m3", figure(c.meanA)},
                {"mean_b_bq_m3", figure(c.meanB)},
                {"uncertainty_a_bq_m3", jsonNumber(c.uncertaintyA)},
                {"uncertainty_b_bq_m3", jsonNumber(c.uncertaintyB)},
                {"below_detection_a", c.undetectedA},
                {"below_detection_b", c.undetectedB},
                {"rpd_percent", jsonNumber(j.rpd)},
                {"band", bandKey(j.band)},
                {"warning_percent", jsonNumber(j.warning)},
                {"control_percent", jsonNumber(j.control)},
                {"verdict", verdictKey(j.verdict)}};
    }

private:
    // Each step returns early with its own status. Help is answered before the arguments are
    // judged, so "qa compare --help" works without the two campaigns. The archive comes last, so a
    // mistyped option or date is refused without opening it.
    int runParsed(const QStringList& arguments) {
        if (const auto refused = parse(arguments))
            return *refused;
        if (parser_.isSet("help"))
            return printHelp();
        if (const auto refused = refuseExtra(positionalsWanted()))
            return *refused;
        // Any status but Done stops the command here; readArguments has already told the user why.
        if (const int status = readArguments(); status != Done)
            return status;
        Archive archive(env_.archive, env_.regional);
        // Set before the archive is handed to the command, so that whatever handle reads is read
        // with the laboratory's figure in place.
        archive.setLaboratoryCalibrationUncertainty(env_.laboratoryCalibrationUncertainty);
        if (!openArchive(archive, env_))
            return archiveFailed(archive.error());
        return handle(archive);
    }
};

// Gives each command class a plain function of the same signature, whose address the table can
// hold. The class needs a constructor taking the environment and the entry.
template <typename T>
std::unique_ptr<QaCommand> makeQaCommand(CliEnvironment& environment, const QaEntry& entry) {
    return std::make_unique<T>(environment, entry);
}

// Two campaigns of two instruments side by side: their means over the hours both measured, the
// relative percent difference judged, and the check kept.
class QaCompareCommand : public QaCommand {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    // Written out rather than inherited, as the other commands do, because the two positionals
    // have to be declared to the parser before run parses anything.
    QaCompareCommand(CliEnvironment& environment, const QaEntry& entry)
        : QaCommand(environment, entry) {
        addPositional(tr("ID1"), tr("Campagne de l'archive du premier instrument."));
        addPositional(tr("ID2"), tr("Campagne de l'archive du second, placé à côté."));
    }

private:
    qsizetype positionalsWanted() const override { return 2; }

    int readArguments() override {
        // An empty text means that both numbers were read into a_ and b_; otherwise it is the
        // message to show.
        if (const QString wrong = readTwoCampaignIds(parser_.positionalArguments(), a_, b_);
            !wrong.isEmpty())
            return usage(wrong);
        return Done;
    }

    int handle(Archive& archive) override {
        QString refusal;
        std::optional<QualityCheck> check =
            checkCampaigns(archive, a_, b_, refusal, env_.regional.decimalSeparator);
        // Two failures share the empty result. A text in refusal means the two campaigns cannot be
        // compared, which is the user's to solve; no text means that the archive itself failed,
        // and its error is reported instead.
        if (!check) {
            if (refusal.isEmpty())
                return archiveFailed(archive.error());
            complain(tr("Comparaison refusée : %1.").arg(refusal));
            return InstrumentFailed;
        }
        // Kept before anything is printed, so a result is shown only for a check the archive
        // accepted. Each successful run keeps a check, with or without --json.
        if (const Outcome kept = archive.keepQualityCheck(*check); !kept)
            return archiveFailed(kept.reason());
        if (json()) {
            printObject(checkObject(*check));
            return Done;
        }
        const CheckJudgement& j = check->judgement;
        // To a tenth: the limits of the low band are whole Bq/m3 of difference.
        const auto level = [&](double mean, const std::optional<double>& u) {
            // The uncertainty is left out when there is none. With a comma as separator, a mean of
            // 85.24 and an uncertainty of 6.13 give "85,2 ± 6,1 Bq/m³"; without the uncertainty,
            // "85,2 Bq/m³".
            return percentText(mean, 1) +
                   (u ? QStringLiteral(" ± ") + percentText(*u, 1) : QString()) +
                   QStringLiteral(" Bq/m³");
        };
        env_.out
            << labelled(tr("Contrôle n°"), QString::number(check->id)) << '\n'
            << labelled(tr("Campagne %1, instrument %2").arg(a_).arg(printable(check->instrumentA)),
                        level(check->meanA, check->uncertaintyA))
            << '\n'
            << labelled(tr("Campagne %1, instrument %2").arg(b_).arg(printable(check->instrumentB)),
                        level(check->meanB, check->uncertaintyB))
            << '\n'
            << labelled(tr("Heures communes"), percentText(check->commonHours, 1)) << '\n'
            << labelled(tr("Écart relatif (RPD)"),
                        j.rpd ? percentText(*j.rpd, 1) + QStringLiteral(" %") : QStringLiteral("-"))
            << '\n'
            << labelled(tr("Tranche"), bandText(j.band)) << '\n';
        // Percent limits are shown only when the judgement carries both. Otherwise the text states
        // the other rule, a largest difference in Bq/m³ or both means under their detection limit.
        if (j.warning && j.control)
            env_.out << labelled(tr("Limites"),
                                 tr("avertissement %1 %, contrôle %2 %")
                                     .arg(percentText(*j.warning, 0), percentText(*j.control, 0)))
                     << '\n';
        else
            env_.out << labelled(tr("Limite"), tr("écart d'au plus %1 Bq/m³, ou les deux sous "
                                                  "leur limite de détection")
                                                   .arg(CheckLowDifference))
                     << '\n';
        env_.out << labelled(tr("Verdict"), verdictText(j.verdict)) << '\n';
        // The verdict does not alter the exit status: a comparison that was made and kept is Done
        // even when the instruments disagree. A script has to read the verdict itself.
        return Done;
    }

    // QString::number writes a point whatever the locale, so the separator is swapped in
    // afterwards: 12.34 to one decimal is "12.3", then "12,3" where the separator is a comma.
    QString percentText(double value, int decimals) const {
        return QString::number(value, 'f', decimals).replace(u'.', env_.regional.decimalSeparator);
    }

    qint64 a_ = 0;
    qint64 b_ = 0;
};

// Every check kept, oldest first.
class QaListCommand : public QaCommand {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using QaCommand::QaCommand;

private:
    int handle(Archive& archive) override {
        // No value means that the archive could not be read; an empty list is a valid answer and
        // ends in Done.
        const std::optional<QList<QualityCheck>> checks = archive.qualityChecks();
        if (!checks)
            return archiveFailed(archive.error());
        // Tested before the empty case, so that an archive without checks gives an empty JSON
        // array and not a sentence.
        if (json()) {
            QJsonArray rows;
            for (const QualityCheck& c : *checks)
                rows << checkObject(c);
            printJson(env_.out, rows);
            return Done;
        }
        if (checks->isEmpty()) {
            env_.out << tr("Aucun contrôle de comparaison dans l'archive.") << '\n';
            return Done;
        }
        for (const QualityCheck& c : *checks) {
            // A check may have no relative difference; a dash then holds its place in the line.
            const QString rpd = c.judgement.rpd
                                    ? QString::number(*c.judgement.rpd, 'f', 1)
                                              .replace(u'.', env_.regional.decimalSeparator) +
                                          QStringLiteral(" %")
                                    : QStringLiteral("-");
            // The texts that come from the archive go into one arg call, which fills its places
            // together. Chained calls would search an inserted text again, and a site named "Lot
            // %8" would then take the value meant for the RPD.
            env_.out << tr("%1  %2  campagnes %3 et %4 (instruments %5 et %6)  %7  RPD %8  %9")
                            .arg(c.id)
                            .arg(c.checkedAt.toLocalTime().toString(
                                QStringLiteral("dd/MM/yyyy HH:mm")))
                            .arg(c.campaignA)
                            .arg(c.campaignB)
                            .arg(printable(c.instrumentA), printable(c.instrumentB),
                                 printable(c.site), rpd, verdictText(c.judgement.verdict))
                     << '\n';
        }
        return Done;
    }
};

// How many campaigns took part in a check against the one in ten a programme aims at, by
// instrument and in all, over the campaigns that began between the dates given.
class QaSummaryCommand : public QaCommand {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using QaCommand::QaCommand;

private:
    int readArguments() override {
        // Each option is paired with the address of its filter date, so one loop fills both. An
        // option not given leaves its date invalid, which the JSON answer writes as null.
        for (const auto& [option, date] : {std::pair{"from", &filter_.from}, {"to", &filter_.to}}) {
            if (!parser_.isSet(option))
                continue;
            const QString text = parser_.value(option);
            *date = filterDate(text);
            if (!date->isValid())
                return usage(CliText::tr("Date impossible pour --%1 : %2 (jj/mm/aaaa)")
                                 .arg(QLatin1String(option), text));
        }
        // Compared only when both dates were given. Equal dates pass, so a single day can be asked
        // for; from 02/03/2024 to 01/03/2024 is refused.
        if (filter_.from.isValid() && filter_.to.isValid() && filter_.to < filter_.from)
            return usage(tr("--to (%1) précède --from (%2).")
                             .arg(parser_.value("to"), parser_.value("from")));
        return Done;
    }

    int handle(Archive& archive) override {
        const std::optional<QList<ArchivedCampaign>> campaigns = archive.list(filter_);
        // The checks are read only if the campaigns were, so the single test below covers a
        // failure of either read, and campaigns can be dereferenced after it.
        const std::optional<QList<QualityCheck>> checks =
            campaigns ? archive.qualityChecks() : std::nullopt;
        if (!checks)
            return archiveFailed(archive.error());
        const QList<CheckFrequency> frequencies = checkFrequencies(*campaigns, *checks);
        // The entry for all instruments is the one with an empty instrument, so it gets no
        // "instrument" key. The share stays a fraction here, whereas the text output multiplies it
        // by 100.
        const auto object = [](const CheckFrequency& f) {
            QJsonObject o{{"campaigns", f.campaigns},
                          {"checked", f.checked},
                          {"share", f.share()},
                          {"target_met", f.targetMet()}};
            if (!f.instrument.isEmpty())
                o.insert("instrument", f.instrument);
            return o;
        };
        if (json()) {
            QJsonArray instruments;
            // The last entry is the total and is written apart under "all". With three entries, 0
            // and 1 are instruments and 2 is the total. The call to last() below needs the list to
            // hold at least that total.
            for (qsizetype i = 0; i + 1 < frequencies.size(); ++i)
                instruments << object(frequencies.at(i));
            printObject(
                {{"from", filter_.from.isValid() ? QJsonValue(filter_.from.toString(Qt::ISODate))
                                                 : QJsonValue()},
                 {"to", filter_.to.isValid() ? QJsonValue(filter_.to.toString(Qt::ISODate))
                                             : QJsonValue()},
                 {"target_share", CheckTargetShare},
                 {"instruments", instruments},
                 {"all", object(frequencies.last())}});
            return Done;
        }
        // A share of 0.075 is printed as 7.5 with the user's separator. The remark about the
        // target is dropped when there are no campaigns, since nothing was there to be checked.
        const auto line = [&](const QString& who, const CheckFrequency& f) {
            env_.out << labelled(who, tr("%1 campagne(s), %2 dans un contrôle (%3 %)%4")
                                          .arg(f.campaigns)
                                          .arg(f.checked)
                                          .arg(QString::number(f.share() * 100, 'f', 1)
                                                   .replace(u'.', env_.regional.decimalSeparator))
                                          .arg(f.campaigns == 0 || f.targetMet()
                                                   ? QString()
                                                   : tr(", sous l'objectif d'une sur dix")))
                     << '\n';
        };
        for (qsizetype i = 0; i + 1 < frequencies.size(); ++i)
            line(tr("Instrument %1").arg(printable(frequencies.at(i).instrument)),
                 frequencies.at(i));
        line(tr("Tous les instruments"), frequencies.last());
        return Done;
    }

    // Filled by readArguments; handle selects the campaigns with it and repeats its dates in the
    // JSON answer. The checks are read without it.
    ArchiveFilter filter_;
};

// Each instrument's relative percent differences over time with the standard's lines, and the
// laboratory's own from 20 checks, with the summary of how often checks were made, as a PDF.
class QaChartCommand : public QaCommand {
    Q_DECLARE_TR_FUNCTIONS(Cli)

public:
    using QaCommand::QaCommand;

private:
    // The output path is judged here, before the archive is opened, so an unusable destination
    // costs no reading or drawing.
    int readArguments() override {
        if (!parser_.isSet("output"))
            return usage(CliText::tr("L'option --output est obligatoire."));
        const QString path = output();
        if (const auto refused = refuseOwnFile(path))
            return *refused;
        // A path where nothing exists yet is accepted, and so is an ordinary file, which will be
        // replaced. A folder or a device is refused.
        if (const QFileInfo target(path); target.exists() && !target.isFile())
            return usage(tr("Les cartes de contrôle ne peuvent pas remplacer %1 : ce n'est pas "
                            "un fichier ordinaire.")
                             .arg(path));
        // Empty when the option is absent or blank, which handle takes as a chart for every
        // instrument.
        instrument_ = parser_.value("instrument").trimmed();
        return Done;
    }

    int handle(Archive& archive) override {
        const std::optional<QList<ArchivedCampaign>> campaigns = archive.list();
        const std::optional<QList<QualityCheck>> checks =
            campaigns ? archive.qualityChecks() : std::nullopt;
        if (!checks)
            return archiveFailed(archive.error());
        const QList<ControlSeries> series = controlSeriesOf(*checks, instrument_);
        // Without a check there is nothing to draw, so no file is written and the command fails,
        // unlike list, for which an empty archive is an ordinary answer. The message names the
        // instrument if one was asked for.
        if (series.isEmpty()) {
            complain(instrument_.isEmpty()
                         ? tr("Aucun contrôle de comparaison dans l'archive.")
                         : tr("Aucun contrôle de comparaison de l'instrument %1 dans l'archive.")
                               .arg(printable(instrument_)));
            return InstrumentFailed;
        }
        QStringList summary;
        for (const CheckFrequency& f : checkFrequencies(*campaigns, *checks)) {
            // Keeps the chosen instrument and the total, whose instrument is empty. Asked for 12
            // among entries 12, 15 and the total, the summary has two lines: 12 and all
            // instruments.
            if (!instrument_.isEmpty() && !f.instrument.isEmpty() && f.instrument != instrument_)
                continue;
            summary << labelled(f.instrument.isEmpty() ? tr("Tous les instruments")
                                                       : tr("Instrument %1").arg(f.instrument),
                                tr("%1 campagne(s), %2 dans un contrôle (%3 %)%4")
                                    .arg(f.campaigns)
                                    .arg(f.checked)
                                    .arg(QString::number(f.share() * 100, 'f', 1)
                                             .replace(u'.', env_.regional.decimalSeparator))
                                    .arg(f.campaigns == 0 || f.targetMet()
                                             ? QString()
                                             : tr(", sous l'objectif d'une sur dix")));
        }
        const QString path = output();
        // The outcome is false when the file could not be written; its reason goes into the
        // message, and the status is FileNotWritten rather than that of an archive failure.
        if (const Outcome written = writeControlCharts(path, series, summary, env_.laboratoryLogo,
                                                       env_.regional.decimalSeparator);
            !written) {
            complain(notWrittenText(path, written.reason()));
            return FileNotWritten;
        }
        env_.out << tr("Cartes de contrôle écrites dans %1").arg(path) << '\n';
        return Done;
    }

    QString instrument_;
};

// The table is built on the first call and lives until the program ends, so the references handed
// out stay valid. QT_TRANSLATE_NOOP only marks a text for translation, because the language may
// not be loaded when the table is built; the translation takes place where the text is used.
const QList<QaEntry>& qaTable() {
    static const QList<QaEntry> commands{
        {"compare",
         QT_TRANSLATE_NOOP("Cli", "contrôle de deux instruments côte à côte (ID1 ID2 [--json])"),
         QT_TRANSLATE_NOOP(
             "Cli", "Compare deux campagnes de deux instruments placés côte à côte (même site, "
                    "même pièce, au moins 48 h ensemble) : leurs moyennes sur les seules heures "
                    "communes, leur écart relatif (RPD) jugé aux limites d'avertissement et de "
                    "contrôle, et garde le contrôle dans l'archive."),
         {jsonOption()},
         {},
         &makeQaCommand<QaCompareCommand>},
        {"list",
         QT_TRANSLATE_NOOP("Cli", "les contrôles gardés ([--json])"),
         QT_TRANSLATE_NOOP("Cli", "Liste les contrôles de comparaison gardés dans l'archive."),
         {jsonOption()},
         {},
         &makeQaCommand<QaListCommand>},
        {"summary",
         QT_TRANSLATE_NOOP("Cli", "combien de campagnes ont eu un contrôle ([--from DATE] [--to "
                                  "DATE] [--json])"),
         QT_TRANSLATE_NOOP("Cli", "Dit, par instrument et en tout, combien de campagnes ont été "
                                  "mesurées et combien ont pris part à un contrôle de "
                                  "comparaison (l'objectif : une sur dix)."),
         {jsonOption(),
          {"from", QT_TRANSLATE_NOOP("Cli", "Campagnes commencées ce jour ou après (jj/mm/aaaa)."),
           QT_TRANSLATE_NOOP("Cli", "DATE")},
          {"to", QT_TRANSLATE_NOOP("Cli", "Campagnes commencées ce jour ou avant (jj/mm/aaaa)."),
           QT_TRANSLATE_NOOP("Cli", "DATE")}},
         {},
         &makeQaCommand<QaSummaryCommand>},
        {"chart",
         QT_TRANSLATE_NOOP("Cli", "cartes de contrôle des instruments ([--instrument N] --output "
                                  "FICHIER.pdf)"),
         QT_TRANSLATE_NOOP("Cli", "Écrit en PDF la carte de contrôle de chaque instrument : "
                                  "l'écart relatif de ses contrôles au fil du temps avec les "
                                  "lignes d'avertissement et de contrôle, et, à partir de 20 "
                                  "contrôles, les limites du laboratoire et les suites que lit "
                                  "la carte."),
         {{"instrument", QT_TRANSLATE_NOOP("Cli", "Numéro d'instrument."),
           QT_TRANSLATE_NOOP("Cli", "N")},
          {"output", QT_TRANSLATE_NOOP("Cli", "PDF à écrire."),
           QT_TRANSLATE_NOOP("Cli", "FICHIER")}},
         {},
         &makeQaCommand<QaChartCommand>},
    };
    return commands;
}

} // namespace

// The same table serves the overview text and the dispatch, so a command added to it appears in
// both.
int runQaCli(const QStringList& arguments, CliEnvironment& environment) {
    return runNamed(arguments, environment, qaTable(),
                    overviewOf(QStringLiteral("nivalis qa"), qaTable(), 8),
                    [&](const QaEntry& entry, const QStringList& rest) {
                        // The command object lasts for this one call: it is made, run and
                        // destroyed once its status is known.
                        return entry.handler.make(environment, entry)->run(rest);
                    });
}

} // namespace nivalis
