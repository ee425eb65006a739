/*
 * Writes an archived campaign back out as a result file, and brings result files into the archive
 * one after another. An import hands each path to importResultFile and turns what comes back into
 * text: files taken in are told on env_.out, refusals, notes and disagreements on env_.err. A
 * refused file does not stop the run unless the archive itself failed.
 */
#include "cli/archivefilecommand.h"

#include "app/wholefile.h"
#include "archive/archiving.h"
#include "operations/operations.h"

namespace nivalis {

namespace {

// Reached only for an import that succeeded and was not kept beside, so the default stands for a
// file that brought nothing new.
QString importedText(const QString& path, const Archive::StoreResult& stored) {
    switch (stored.outcome) {
    case Archive::Stored::Added:
        return CliText::tr("%1 : archivé, campagne %2").arg(path).arg(stored.id);
    case Archive::Stored::Extended:
        return CliText::tr("%1 : campagne %2 complétée").arg(path).arg(stored.id);
    default:
        return CliText::tr("%1 : déjà dans la campagne %2").arg(path).arg(stored.id);
    }
}

QString disagreeingText(const QString& path, const Archive::StoreResult& stored) {
    if (stored.differingLine == 0)
        return CliText::tr("%1 : ses réglages (version, coefficient, bruit de fond, période) "
                           "diffèrent de ceux de la campagne %2 ; la campagne est gardée "
                           "telle quelle, le fichier est gardé à côté")
            .arg(path)
            .arg(stored.id);
    return CliText::tr("%1 : diffère de la campagne %2 à partir de la ligne de mesure %3 ; "
                       "la campagne est gardée telle quelle, le fichier est gardé à côté")
        .arg(path)
        .arg(stored.id)
        .arg(stored.differingLine);
}

} // namespace

int ArchiveExportCommand::handle() {
    const std::optional<ArchivedDownload> download = archive_->download(id_);
    // Leaves before the output path is touched, so an unknown campaign writes no file.
    if (!download)
        return missing();
    const QString output = this->output();
    if (const Outcome saved = saveResultFile(output, download->header, download->lines); !saved) {
        env_.err << notWrittenText(output, saved.reason()) << '\n';
        return FileNotWritten;
    }
    // The count is filled in before the path, so a percent sign and digit in the path are not
    // taken for a place marker.
    env_.out
        << CliText::tr("%1 mesures enregistrées dans %2").arg(download->lines.size()).arg(output)
        << '\n';
    return Done;
}

// Each file's line goes out as soon as the file is done: an import cut short (killed, or read
// through a pipe) has said every file it took in.
int ArchiveImportCommand::handle() {
    int refused = 0;
    const auto say = [](QTextStream& stream, const QString& line) {
        stream << line << '\n';
        stream.flush();
    };
    for (const QString& path : parser_.positionalArguments()) {
        const ImportResult result = importResultFile(*archive_, path);
        if (!result.outcome) {
            // The reason may quote the file's own text.
            say(env_.err, printable(result.outcome.reason()));
            // The archive itself refused (read-only, full): the next files would fare no
            // better.
            if (result.stored.outcome == Archive::Stored::Failed && result.readable)
                return ArchiveFailed;
            ++refused;
            continue;
        }
        for (const QString& note : result.notes)
            env_.err << labelled(path, note) << '\n';
        // A file kept beside is not counted as refused: an import with no other trouble still ends
        // with Done.
        if (result.stored.outcome == Archive::Stored::Beside)
            say(env_.err, disagreeingText(path, result.stored));
        else
            say(env_.out, importedText(path, result.stored));
    }
    // With three files and one refused, the other two stay imported and the code is
    // SomeFilesRefused.
    return refused == 0 ? Done : SomeFilesRefused;
}

} // namespace nivalis
