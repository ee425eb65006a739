/*
 * Checks how a campaign result file is read back: round trips through the program's own writer,
 * files an editor has altered, and damaged or foreign input. Most tests build a header and
 * measurement lines with shared helpers, turn them into bytes with resultFile, change a row or the
 * encoding, then hand the bytes to readResultFile or a file on disk to loadResultFile. The result
 * carries either a campaign, whose fields and statistics are compared, or an error with a line
 * number and a French message. Functions ending in _data supply the rows that Qt Test feeds to the
 * test of the same name.
 */
#include "test_campaign_core.h"

using namespace nivalis;
using namespace nivalis::test;

void TestCampaignCore::readsWhatTheProgramWrites_data() {
    QTest::addColumn<bool>("english");
    QTest::newRow("French") << false;
    QTest::newRow("English") << true;
}

// Round trip: the file is written under the row's language, then read with no translator
// installed, so the English labels have to be recognised without help from the current language.
void TestCampaignCore::readsWhatTheProgramWrites() {
    QFETCH(bool, english);
    QTranslator translator;
    if (english) {
        QVERIFY(translator.load(QStringLiteral(NIVALIS_CAMPAIGN_ENGLISH)));
        QCoreApplication::installTranslator(&translator);
    }
    // The campaign starts at 08:00 and the first line is stamped 09:00, because a line's time is
    // the end of its 60-minute period. The numbers 10, 22, 31 and 42 are running totals, so the
    // periods hold 10, 12, 9 and 11 impulses.
    const InstrumentHeader h = header("50", "4,0", "72");
    QStringList lines = downloadLines(h, at("15/06/2014 09:00"), {10, 22, 31, 42}, {0, 0x40});
    // A record of erased memory ends the download: it carries no date.
    int previous = 42;
    lines << ConvertMesure({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, previous,
                           {"50", "4,0", "60"}, at("15/06/2014 12:00"), Regional::french());
    const QByteArray file = resultFile(fromDownload(h, {}), lines);
    // Has to come after resultFile, which writes the labels, and before readResultFile. The
    // translator is a local object, and later rows expect French messages.
    QCoreApplication::removeTranslator(&translator);

    const ReadResult result = readResultFile(file);
    QVERIFY2(result.ok(), qPrintable(result.error.message));
    const Campaign& c = *result.campaign;
    QCOMPARE(c.header.Number, QStringLiteral("17"));
    QCOMPARE(c.header.Coefficient, QStringLiteral("50"));
    QCOMPARE(c.header.Background, QStringLiteral("4,0"));
    QCOMPARE(c.header.BackgroundTime, QStringLiteral("72"));
    QCOMPARE(c.header.Period, QStringLiteral("60"));
    // The comment keeps its padding to 16 characters; reading does not trim it.
    QCOMPARE(c.header.Comment, QStringLiteral("Cave nord       "));
    QCOMPARE(c.header.StartDateTime, QStringLiteral("08:00 15/06/2014"));
    // The header counts the lines written, erased record included: 5 lines give 4 measurements and
    // 1 skipped line.
    QCOMPARE(c.header.MeasurementCount, QStringLiteral("5"));
    QCOMPARE(c.measurements.size(), 4);
    QCOMPARE(c.skippedLines, 1);
    const Measurement& second = c.measurements.at(1);
    QCOMPARE(second.time, at("15/06/2014 10:00"));
    QCOMPARE(second.batteryVolts, 3.6);
    // 22 - 10 = 12 impulses in one hour, less the background of 4, gives 8 per hour; times the
    // coefficient 50, that is 400 Bq/m3. The flag byte 0x40 on this record is read back as a
    // shock, not as a battery fault.
    QCOMPARE(second.ratePerHour, std::optional<qint64>(8));
    QCOMPARE(second.concentration, std::optional<qint64>(400));
    QCOMPARE(second.impulses, qint64(12));
    QVERIFY(second.shock && !second.batteryFault);
    // The four periods give 300, 400, 250 and 350, whose mean is 325. The raw total agrees: 50 *
    // (42 / 4 - 4) = 325.
    QCOMPARE(*computeStatistics(c).mean, 325.0);
}

void TestCampaignCore::readsEditedFiles() {
    // Saved again by an editor: LF line ends, trailing blanks stripped, a point as separator,
    // a blank line at the end, a period whose parameters did not parse (empty columns).
    const QByteArray file = "N\xb0 Sonde : 17\nVersion : 3\nCoeff. Radon : 50\nBdf : 4.0\n"
                            "tB : 72\nPas de mesure : 60mn\nCommentaire :\nHeure debut : 08:00\n"
                            "Date debut : 15/06/2014\n\nNombre de mesures : 2\n"
                            "Date    Heure\tBat(volts)\tRn222(Imp/h)\tRn222(Bq/m3)\tChocs\tDef "
                            "bat\tRn222(Imp)\n"
                            "09:00 15/06/2014\t3.6\t6\t300\t0\t0\t10\n"
                            "10:00 15/06/2014\t3.6\t\t\t0\t1\t12\n\n";
    const ReadResult result = readResultFile(file);
    QVERIFY2(result.ok(), qPrintable(result.error.message));
    QCOMPARE(result.campaign->header.Comment, QString());
    QCOMPARE(result.campaign->measurements.size(), 2);
    // Empty columns give no value rather than a zero, which would read as a real concentration.
    QVERIFY(!result.campaign->measurements.at(1).concentration);
    QVERIFY(result.campaign->measurements.at(1).batteryFault);
    // The mean rests on impulses and not on the concentration column, so the second period counts
    // although its columns are empty: 10 + 12 = 22 impulses in 120 minutes is 11 per hour, and 50
    // * (11 - 4) = 350.
    QCOMPARE(*computeStatistics(*result.campaign).mean, 50 * (22.0 * 60 / 120 - 4));
}

void TestCampaignCore::refusesForeignAndDamagedFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("says");

    const InstrumentHeader h = header("50", "4,0", "72");
    const QStringList lines = downloadLines(h, at("15/06/2014 09:00"), {10, 22, 31});
    const QByteArray good = resultFile(fromDownload(h, {}), lines);
    QList<QByteArray> rows = good.split('\n');
    // Replaces one line of a copy, so the cases do not affect one another. Splitting on \n left a
    // \r at the end of the rows, hence the one added back here.
    auto with = [&rows](int line, const QByteArray& row) {
        QList<QByteArray> changed = rows;
        changed[line - 1] = row + "\r";
        return changed.join('\n');
    };
    auto cut = [&rows](int lineCount) { return rows.mid(0, lineCount).join('\n'); };

    QTest::newRow("empty") << QByteArray() << 1 << "N° Sonde :";
    QTest::newRow("spreadsheet") << QByteArray("Date;Radon\r\n15/06/2014;300\r\n") << 1
                                 << "N° Sonde :";
    // The length is given because the bytes contain zeros, at which a plain C string would stop.
    QTest::newRow("image") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << 1 << "N° Sonde :";
    QTest::newRow("header cut short") << cut(6) << 7 << "Commentaire :";
    const QString text = fromWindows1252(good);
    // utf16() yields two-byte units, so the byte count is twice the text's size. The bytes FF FE
    // in front are the little-endian byte order mark.
    QTest::newRow("UTF-16 text") << "\xFF\xFE" +
                                        QByteArray(reinterpret_cast<const char*>(text.utf16()),
                                                   text.size() * 2)
                                 << 1 << "texte UTF-16";
    QTest::newRow("PDF document") << QByteArray("%PDF-1.4\n%\xE2\xE3\n1 0 obj\n") << 1
                                  << "un document PDF";
    QTest::newRow("workbook") << QByteArray("PK\x03\x04\x14\0\0\0", 8) << 1 << "archive zip";
    // The mark promises UTF-8, but the degree sign in the first label is the single byte B0 in
    // Windows-1252, which is not valid UTF-8 on its own.
    QTest::newRow("UTF-8 mark on other bytes") << "\xEF\xBB\xBF" + good << 1 << "UTF-8";
    QTest::newRow("no blank row") << with(10, "x") << 10 << "ligne vide";
    QTest::newRow("no column header") << with(12, "Date\tHeure") << 12 << "en-tête";
    QTest::newRow("no measurement") << cut(12) << 13 << "aucune mesure";
    QTest::newRow("columns missing")
        << with(14, "10:00 15/06/2014\t3,6\t8\t400") << 14 << "4 colonnes séparées";
    // Blanks instead of tabs leave the row as a single column; the message has to use the singular
    // here, unlike the case above.
    QTest::newRow("one column") << with(14, "10:00 15/06/2014 3,6 8 400") << 14
                                << "illisible, 1 colonne séparée par";
    // The concentration is the digit 3 followed by two capital letters O, not zeros.
    QTest::newRow("not a number") << with(13, "09:00 15/06/2014\t3,6\t6\t3OO\t0\t0\t10") << 13
                                  << "3OO";
    QTest::newRow("flag not 0 or 1")
        << with(15, "11:00 15/06/2014\t3,6\t5\t250\t2\t0\t9") << 15 << "0 ou 1";
    QTest::newRow("no time stamp") << with(13, "hier\t3,6\t6\t300\t0\t0\t10") << 13 << "hier";
    // This is the largest qint64: it parses as a number, so only a range check can refuse it.
    QTest::newRow("count beyond any counter")
        << with(13, "09:00 15/06/2014\t3,6\t6\t300\t0\t0\t9223372036854775807") << 13
        << "« 9223372036854775807 » est hors limites";
    QTest::newRow("negative concentration")
        << with(14, "10:00 15/06/2014\t3,6\t8\t-400\t1\t0\t12") << 14 << "hors limites";
    // The label comes on top of MaxResultLineLength characters, so the line is over the limit
    // whatever that limit is.
    QTest::newRow("line far too long")
        << with(7, "Commentaire : " + QByteArray(MaxResultLineLength, 'x')) << 7 << "trop longue";
    const QByteArray measurement = rows.at(12) + '\n';
    QTest::newRow("more lines than measurements")
        << cut(12) + '\n' + measurement.repeated(MaxMeasurementLines + 1)
        << 12 + MaxMeasurementLines + 1 << "au plus 65535 mesures";
}

// The message must open with the same line number as the error field, followed by a colon. The
// field checks of loadResultFile put a comma there instead, as refusesWhatNoInstrumentWrites
// expects.
void TestCampaignCore::refusesForeignAndDamagedFiles() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, says);
    const ReadResult result = readResultFile(bytes);
    QVERIFY(!result.ok());
    QCOMPARE(result.error.line, line);
    QVERIFY2(result.error.message.startsWith(QStringLiteral("Ligne %1 :").arg(line)),
             qPrintable(result.error.message));
    QVERIFY2(result.error.message.contains(says), qPrintable(result.error.message));
}

// Builds one campaign in several encodings and line endings. The comment needs its accented
// letter: with ASCII text alone, the English file would be the same bytes in Windows-1252 and in
// UTF-8.
void TestCampaignCore::readsWhatAnEditorSavedAgain_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("commentAlone");
    InstrumentHeader h = header("50", "4,0", "72");
    h.Comment = QStringLiteral("Salle à manger").leftJustified(16);
    const QByteArray good =
        resultFile(fromDownload(h, {}), downloadLines(h, at("15/06/2014 09:00"), {10, 22, 31}));
    const QByteArray utf8 = fromWindows1252(good).toUtf8();
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(NIVALIS_CAMPAIGN_ENGLISH)));
    // Installed only while the English file is built; the French one above must be written before
    // this.
    QCoreApplication::installTranslator(&translator);
    const QByteArray english =
        resultFile(fromDownload(h, {}), downloadLines(h, at("15/06/2014 09:00"), {10, 22, 31}));
    QCoreApplication::removeTranslator(&translator);
    QTest::newRow("Windows-1252, as saved") << good << false;
    QTest::newRow("UTF-8 with its mark") << "\xEF\xBB\xBF" + utf8 << false;
    QTest::newRow("UTF-8 without a mark") << utf8 << false;
    // replace() changes the array it is called on, so it works on a copy and good stays usable for
    // other rows.
    QTest::newRow("CR line ends") << QByteArray(good).replace("\r\n", "\r") << false;
    QTest::newRow("UTF-8, its mark and CR line ends")
        << "\xEF\xBB\xBF" + QByteArray(utf8).replace("\r\n", "\r") << false;
    // Its labels all ASCII, the comment alone tells: it is read as UTF-8, and that is said.
    QTest::newRow("English, UTF-8 without a mark") << fromWindows1252(english).toUtf8() << true;
}

// A result file an editor saved again in UTF-8 or with old Macintosh line ends holds the same
// campaign: nothing in it can be read two ways.
void TestCampaignCore::readsWhatAnEditorSavedAgain() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, commentAlone);
    const ReadResult result = readResultFile(bytes);
    QVERIFY2(result.ok(), qPrintable(result.error.message));
    QCOMPARE(result.campaign->header.Number, QStringLiteral("17"));
    QCOMPARE(result.campaign->header.Comment, QStringLiteral("Salle à manger  "));
    const QString notes = campaignNotes(*result.campaign).join(u' ');
    // An equality, so the note must also be missing when the encoding was settled by something
    // else, such as the degree sign in the French label.
    QVERIFY2(notes.contains("Commentaire lu comme du texte UTF-8") == commentAlone,
             qPrintable(notes));
    QCOMPARE(result.campaign->measurements.size(), 3);
    QCOMPARE(result.campaign->measurements.at(2).time, at("15/06/2014 11:00"));
    // 31 impulses over three hours: 50 * (10.33 - 4), about 316.7.
    QCOMPARE(*computeStatistics(*result.campaign).mean, 50 * (31.0 / 3 - 4));
}

// Each row replaces one line of a good file. The limits are tested just outside: 256 where a byte
// ends at 255, and 25,6 where the background ends at 25,5.
void TestCampaignCore::refusesWhatNoInstrumentWrites_data() {
    QTest::addColumn<int>("line");
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QString>("says");
    QTest::newRow("coefficient 0") << 3 << QByteArray("Coeff. Radon : 0") << "Coeff. Radon";
    QTest::newRow("coefficient beyond a byte")
        << 3 << QByteArray("Coeff. Radon : 256") << "Coeff. Radon";
    QTest::newRow("coefficient not a number")
        << 3 << QByteArray("Coeff. Radon : cinquante") << "cinquante";
    QTest::newRow("negative background") << 4 << QByteArray("Bdf : -1,0") << "Bdf";
    QTest::newRow("background beyond 25,5") << 4 << QByteArray("Bdf : 25,6") << "25,6";
    QTest::newRow("background time beyond a byte") << 5 << QByteArray("tB : 300") << "tB";
    QTest::newRow("background time not whole") << 5 << QByteArray("tB : 7,5") << "7,5";
    QTest::newRow("period of 7 minutes")
        << 6 << QByteArray("Pas de mesure : 7mn") << "Pas de mesure";
    QTest::newRow("period of a day") << 6 << QByteArray("Pas de mesure : 1440mn") << "1440";
    // Taken from the present clock, since a fixed date would one day no longer lie ahead. The same
    // value builds both the row and the text expected in the message.
    const QDateTime later = QDateTime::currentDateTime().addDays(4);
    QTest::newRow("period four days ahead")
        << 14 << (later.toString("HH:mm dd/MM/yyyy") + "\t3,6\t8\t400\t1\t0\t12").toLatin1()
        << later.toString("HH:mm dd/MM/yyyy");
}

// A file brought from disk whose settings or periods no instrument gives is refused, with the
// line and the field; the same values in the archive's own downloads are read as they came.
void TestCampaignCore::refusesWhatNoInstrumentWrites() {
    QFETCH(int, line);
    QFETCH(QByteArray, row);
    QFETCH(QString, says);
    const InstrumentHeader h = header("50", "4,0", "72");
    QList<QByteArray> rows =
        resultFile(fromDownload(h, {}), downloadLines(h, at("15/06/2014 09:00"), {10, 22, 31}))
            .split('\n');
    rows[line - 1] = row + '\r';
    QTemporaryDir dir;
    const QString path = dir.filePath("NivP.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray bytes = rows.join('\n');
    file.write(bytes);
    // Closing flushes what was written; before that, loadResultFile could find a shorter file.
    file.close();
    const ReadResult result = loadResultFile(path);
    QVERIFY(!result.ok());
    QCOMPARE(result.error.line, line);
    QVERIFY2(result.error.message.startsWith(QStringLiteral("Ligne %1,").arg(line)) &&
                 result.error.message.contains(says),
             qPrintable(result.error.message));
    // The same bytes pass readResultFile, which shows that the refusal comes from the checks
    // loadResultFile adds and not from parsing.
    QVERIFY(readResultFile(bytes).ok());
}

// A period given twice counts once, whether its lines agree or not, and a period that ended
// before the campaign's start counts not at all: the campaign's figures, its span and the hours
// a protocol leaves out start from the campaign's own start. Each is said.
void TestCampaignCore::periodsCountedOnceWithinTheCampaign() {
    const InstrumentHeader h = header("50", "4,0", "72");
    const QStringList lines =
        downloadLines(h, at("15/06/2014 09:00"), {10, 22, 31, 42}, {0, 0x40, 0, 0x20});
    const QString stray = QStringLiteral("09:00 15/06/2013\t3,6\t96\t4800\t0\t0\t100");
    // Same time stamp as the second line but other values, consistent in themselves: 50 * (100 -
    // 4) = 4800. The first line given for a period is the one kept.
    const QString otherTen = QStringLiteral("10:00 15/06/2014\t3,6\t96\t4800\t0\t0\t100");
    const Campaign plain = fourHours();
    const CampaignStatistics expected = computeStatistics(plain);
    struct Case {
        const char* name;
        QStringList lines;
        // A differing repeat is also counted as repeated, hence 1 and 1 in the second case.
        int repeated, differing, before;
    };
    const QList<Case> cases{
        {"every line twice", lines + lines, 4, 0, 0},
        {"a period given twice with other values", lines + QStringList{otherTen}, 1, 1, 0},
        {"a stray time stamp a year early", QStringList{stray} + lines, 0, 0, 1},
    };
    for (const Case& c : cases) {
        const ReadResult read = readResultFile(resultFile(fromDownload(h, {}), c.lines));
        QVERIFY2(read.ok(), qPrintable(read.error.message));
        // The same lines reach a campaign by three routes: straight from a download, through a
        // written file, and from measurements already parsed. They have to agree on the figures
        // and the counts.
        const QList<Campaign> campaigns{
            fromDownload(h, c.lines), *read.campaign,
            campaignOf(h, parametersOf(h), measurementsOfLines(c.lines))};
        for (const Campaign& campaign : campaigns) {
            const QString where = QString::fromLatin1(c.name);
            QCOMPARE(campaign.measurements, plain.measurements);
            QCOMPARE(campaign.repeatedLines, c.repeated);
            QCOMPARE(campaign.differingRepeats, c.differing);
            QCOMPARE(campaign.linesBeforeStart, c.before);
            const CampaignStatistics s = computeStatistics(campaign);
            QCOMPARE(s.n, expected.n);
            QCOMPARE(s.minutes, expected.minutes);
            QCOMPARE(*s.uncertainty, *expected.uncertainty);
            // The first period ends at 09:00 and lasts an hour, so the span opens at 08:00. Were
            // the stray line of 2013 kept, it would open a year earlier.
            QCOMPARE(campaignSpan(campaign)->from, at("15/06/2014 08:00"));
            // Leaving out the first hour drops one period of four. Counted from the stray line,
            // that hour would drop none of the real ones.
            QCOMPARE(computeStatistics(campaign, protocolRange(campaign, 1)).n, 3);
            const QString notes = campaignNotes(campaign).join(u'\n');
            QVERIFY2(c.repeated == 0 || notes.contains(QStringLiteral("%1 ligne").arg(c.repeated)),
                     qPrintable(where + ": " + notes));
            QVERIFY2(c.differing == 0 || notes.contains("autres valeurs"),
                     qPrintable(where + ": " + notes));
            QVERIFY2(c.before == 0 || notes.contains("avant le début de la campagne (08:00 "
                                                     "15/06/2014)"),
                     qPrintable(where + ": " + notes));
        }
    }
    QVERIFY(campaignNotes(plain).isEmpty());

    // An instrument whose clock was kept two hours behind the PC's: its first periods end
    // before the start the PC wrote, and are this campaign's all the same.
    const Campaign behind =
        fromDownload(h, downloadLines(h, at("15/06/2014 07:00"), {10, 22, 31, 42}, {0, 0, 0, 0}));
    // The lines are stamped 07:00 to 10:00 against a start of 08:00. The one at 07:00 ends an hour
    // before the start and is still kept, unlike the line a year early.
    QCOMPARE(behind.measurements.size(), 4);
    QCOMPARE(behind.linesBeforeStart, 0);
    QVERIFY(campaignNotes(behind).isEmpty());
}

void TestCampaignCore::loadRefusesWhatCannotBeAResultFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("says");
    QTest::newRow("folder") << "folder"
                            << "fichier ordinaire";
    QTest::newRow("too large") << "large"
                               << "trop volumineux";
#ifdef Q_OS_UNIX
    QTest::newRow("named pipe") << "pipe"
                                << "fichier ordinaire";
    QTest::newRow("endless device") << "/dev/zero"
                                    << "fichier ordinaire";
#endif
}

void TestCampaignCore::loadRefusesWhatCannotBeAResultFile() {
    QFETCH(QString, kind);
    QFETCH(QString, says);
    QTemporaryDir dir;
    // A kind that starts with a slash is already a full path and is used as it stands; the others
    // name an entry inside the temporary folder.
    const QString path = kind.startsWith(u'/') ? kind : dir.filePath(kind);
    if (kind == "folder")
        QVERIFY(QDir(dir.path()).mkdir(kind));
    if (kind == "large") {
        // A good file followed by a hole: sparse, so it takes no room on the disk.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(resultFile(fourHours(), {}));
        // One byte over the limit, the smallest size that must be refused.
        QVERIFY(file.resize(MaxResultFileBytes + 1));
    }
#ifdef Q_OS_UNIX
    // Opened for reading with no writer, a pipe would wait for ever.
    if (kind == "pipe")
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#endif
    const ReadResult result = loadResultFile(path);
    QVERIFY(!result.ok());
    QCOMPARE(result.error.line, 0);
    QVERIFY2(result.error.message.contains(path) && result.error.message.contains(says),
             qPrintable(result.error.message));
}
