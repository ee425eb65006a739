/*
 * Drives the campaign window, its occupied hours panel and the laboratory's dialog as a user
 * would, then looks for what was typed in the place it should end up: the archive callback, the
 * PDF report, the workbook or the installation file. ScriptedDialogs stands in for the modal
 * dialogs: a test sets the answer before it clicks, and reads the messages collected in errors
 * afterwards. The tests of the laboratory reuse one form through several refused attempts, so
 * their steps depend on their order. Settings are read back from disk, not from the dialog that
 * saved them.
 */
#include "test_campaign_window.h"

using namespace nivalis;
using namespace nivalis::test;

// The archive number decides which callback the test gives the window, so one test body covers a
// campaign without an archive, one whose archive accepts the details and one whose archive returns
// a failure.
void TestCampaignWindow::detailsReachTheArchiveAndTheReport_data() {
    QTest::addColumn<int>("archive"); // 0: none known, 1: keeps them, 2: refuses them
    QTest::addColumn<QString>("status");
    QTest::newRow("not archived") << 0 << "absente de l'archive";
    QTest::newRow("archived") << 1 << "enregistrés dans l'archive";
    QTest::newRow("archive refuses") << 2 << "";
}

void TestCampaignWindow::detailsReachTheArchiveAndTheReport() {
    QFETCH(int, archive);
    QFETCH(QString, status);
    ScriptedDialogs dialogs;
    CampaignWindowOptions options{DefaultReferenceLevel, &dialogs, {}};
    QList<ReportDetails> kept;
    // For row 0 keepDetails stays unset, which is how the window learns that no archive holds this
    // campaign. The list is captured by reference and declared before the window, so it outlives
    // the callback that fills it.
    if (archive > 0)
        options.keepDetails = [&kept, archive](const ReportDetails& details) {
            // Recorded before the outcome is decided, so a refused call is counted as well: kept
            // holds one entry for both rows 1 and 2.
            kept << details;
            return archive == 1 ? Outcome::done() : Outcome::failed("base verrouillée");
        };
    CampaignWindow window(fourHours(), options);
    const auto label = [&window](const char* name) {
        return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
    };
    QVERIFY(label("LabelDetails").contains(QStringLiteral("non renseignés")));
    // Cancelled: nothing changes.
    window.findChild<QPushButton*>("ButtonDetails")->click();
    // dialogs.details has not been set yet, so the scripted dialog answers as if cancelled. The
    // callback must not have run, even in the rows that have one.
    QVERIFY(kept.isEmpty());

    ReportDetails details;
    details.site = QStringLiteral("École Jean Jaurès");
    details.client = QStringLiteral("Mairie de Vif");
    details.technician = QStringLiteral("Claire Martin");
    dialogs.details = details;
    window.findChild<QPushButton*>("ButtonDetails")->click();
    // One entry after two clicks: the cancelled one added nothing and the accepted one called the
    // archive once.
    QCOMPARE(kept.size(), archive > 0 ? 1 : 0);
    if (archive > 0)
        QCOMPARE(kept.first().client, details.client);
    // Just the refusing archive raises a message, and it must carry the archive's own reason, here
    // that its database is locked.
    QCOMPARE(dialogs.errors.size(), archive == 2 ? 1 : 0);
    if (archive == 2)
        QVERIFY(dialogs.errors.first().contains("base verrouillée"));
    QVERIFY2(label("LabelStatus").contains(status), qPrintable(label("LabelStatus")));
    QVERIFY(label("LabelDetails").contains(QStringLiteral("Client : Mairie de Vif")));

    // Whatever the archive said, the report names them.
    QTemporaryDir dir;
    // The path is the scripted answer to the save dialog that saveReport() opens, so it has to be
    // set first. The same path is then read back.
    dialogs.savePath = dir.filePath("rapport.pdf");
    window.saveReport();
    const QString pdf = pdfText(dialogs.savePath);
    // The names are written without their spaces because the text that pdfText() returns is
    // compared in that form.
    for (const char* expected : {"ÉcoleJeanJaurès", "MairiedeVif", "ClaireMartin"})
        QVERIFY2(pdf.contains(QString::fromUtf8(expected)), expected);
}

// The laboratory's schedule to begin with, one typed in its place, a wrong one said; the report
// and the workbook take the schedule in force.
void TestCampaignWindow::occupiedHoursTab() {
    ScriptedDialogs dialogs;
    CampaignWindowOptions options{DefaultReferenceLevel, &dialogs, {}};
    // 15 June 2014 is a Sunday, so this schedule covers the first two of the campaign's four
    // periods, which run from 08:00 to 12:00.
    options.occupancy = QStringLiteral("dim. 08:00-10:00");
    CampaignWindow window(fourHours(), options);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* panel = window.occupancy();
    auto texts = [panel] {
        QStringList all;
        for (const QLabel* label : panel->findChildren<QLabel*>())
            all << label->text();
        return all.join(u'|');
    };
    // Occupied: the periods stamped 09:00 and 10:00, 22 impulses, (11 - 4) x 50 = 350 Bq/m3.
    QVERIFY2(texts().contains(QStringLiteral("Moyenne pendant l'occupation (k = 2)|350 ± ")),
             qPrintable(texts()));
    // The two other periods have the remaining 42 - 22 = 20 impulses, 10 an hour: (10 - 4) x 50 =
    // 300 Bq/m3.
    QVERIFY(texts().contains(QStringLiteral("Moyenne hors occupation (k = 2)|300 ± ")));

    auto* edit = panel->findChild<QLineEdit*>("EditOccupancy");
    // Typed with an English day name, while the report below must print "dim.": the text is parsed
    // into a schedule and written out again in French. The occupied periods are now those stamped
    // 11:00 and 12:00, so their mean becomes the 300 that was outside before.
    edit->setText(QStringLiteral("Sun 10:00-12:00"));
    // setText() does not emit editingFinished, which Qt sends when the user presses Enter or
    // leaves the field. Without this line the panel would still work with the former schedule.
    emit edit->editingFinished();
    QVERIFY2(texts().contains(QStringLiteral("Moyenne pendant l'occupation (k = 2)|300 ± ")),
             qPrintable(texts()));
    QTemporaryDir dir;
    dialogs.savePath = dir.filePath("rapport.pdf");
    window.saveReport();
    QVERIFY(
        pdfText(dialogs.savePath).contains(QStringLiteral("Heuresd'occupation:dim.10:00–12:00")));
    dialogs.savePath = dir.filePath("mesures.xlsx");
    window.exportSpreadsheet();
    QVERIFY(unzipped(dialogs.savePath, "xl/workbook.xml").contains("name=\"Heures d'occupation\""));

    edit->setText(QStringLiteral("Sun 12:00-10:00"));
    emit edit->editingFinished();
    // A range that ends before it starts leaves no schedule at all, rather than the previous one
    // still in force behind a wrong text. The report saved next must therefore lack the occupied
    // hours.
    QVERIFY(!panel->schedule());
    QVERIFY2(panel->findChild<QLabel*>("LabelOccupancyProblem")->text().contains("12:00-10:00"),
             qPrintable(texts()));
    // A new name, so that the text searched below cannot come from the earlier report, which does
    // contain the occupied hours.
    dialogs.savePath = dir.filePath("sans.pdf");
    window.saveReport();
    QVERIFY(!pdfText(dialogs.savePath).contains(QStringLiteral("Heuresd'occupation")));

    // No schedule yet: a hint, not an error, and the profiles of every period, which need none
    // (the four periods end in the hours 8 to 11 of a Sunday).
    edit->clear();
    emit edit->editingFinished();
    QVERIFY(!panel->findChild<QLabel*>("LabelOccupancyProblem")->styleSheet().contains("#b42318"));
    QList<int> hours;
    const QList<ProfileBar>& byHour =
        panel->findChild<ProfileChartWidget*>("ChartHourProfile")->bars();
    // The index of a bar is its hour. A period counts in the hour it began in: the one stamped
    // 09:00 falls in bar 8, the one stamped 12:00 in bar 11.
    for (int hour = 0; hour < byHour.size(); ++hour)
        if (byHour.at(hour).bin.n > 0)
            hours << hour;
    QCOMPARE(hours, QList<int>({8, 9, 10, 11}));
    const QList<ProfileBar>& byDay =
        panel->findChild<ProfileChartWidget*>("ChartWeekdayProfile")->bars();
    QCOMPARE(byDay.size(), 7);
    // The week starts on Monday at index 0, so Sunday is 6 and holds the four periods. The chart
    // keeps its seven bars even when the other days are empty.
    QCOMPARE(byDay.at(6).bin.n, 4);
}

// Works on a copy of the installation file from the source tree. One dialog goes through a series
// of refused accept() calls, each adding one message and leaving the file as it was, before the
// one that saves. Two further dialogs then try a file that does not exist and one that is
// read-only.
void TestCampaignWindow::laboratoryIsKeptInTheInstallation() {
    QTemporaryDir dir;
    const QString path = dir.filePath("NivalisP2012-install.ini");
    QVERIFY(QFile::copy(
        QStringLiteral(NIVALIS_SOURCE_DIR "/src/shell/install/NivalisP2012-install.ini"), path));
    // QFile::copy() gives the copy the permissions of its source, so a read-only source tree would
    // make the first successful save below fail.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const Installation before = Installation::read(path);
    QStringList errors;
    const auto write = [&path](const Installation& settings) {
        return Installation::writeLaboratory(path, settings);
    };
    LaboratoryDialog dialog(before, write, [&errors](const QString& text) { errors << text; });
    const auto edit = [&dialog](const char* name) {
        return dialog.findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    // Its labels clear of its left edge; the occupied hours' example whole in its field.
    dialog.show();
    // Positions and widths are settled once the dialog has been laid out and shown, and the checks
    // that follow measure both.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        QVERIFY2(label->mapTo(&dialog, QPoint(0, 0)).x() >= 14, qPrintable(label->text()));
    const QLineEdit* occupancy = edit("EditLaboratoryOccupancy");
    QVERIFY(occupancy->width() >=
            occupancy->fontMetrics().horizontalAdvance(occupancy->placeholderText()) + 12);
    // The name, address and approver stay in the form through the refusals below. They must be
    // absent from the file until the last accept(), and complete in it afterwards.
    edit("EditLaboratoryName")->setText("Laboratoire Radon Alpes");
    dialog.findChild<QPlainTextEdit*>("EditLaboratoryAddress")
        ->setPlainText("12 rue des Lilas\n38000 Grenoble");
    edit("EditLaboratoryApprover")->setText("Dr A. Morel");
    // A value beyond 100 %, then a logo that is no picture: said, nothing written.
    edit("EditCalibrationUncertainty")->setText("150");
    dialog.accept();
    // The percentage is made valid, with a French decimal comma, so that the next refusal comes
    // from the logo alone. The logo given is the installation file itself, which is text and no
    // picture.
    edit("EditCalibrationUncertainty")->setText("7,5");
    edit("EditLaboratoryLogo")->setText(path);
    dialog.accept();
    QCOMPARE(errors.size(), 2);
    QVERIFY(errors.at(0).contains("150") && errors.at(1).contains("logo"));
    // Read from disk again: the new name is already in the form, so a partial save would show
    // here.
    QCOMPARE(Installation::read(path).laboratoryName, before.laboratoryName);
    // A QDialog starts with the result Rejected, and accept() changes it once the save goes
    // through. Still Rejected means the dialog did not close as accepted.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // A well-made SVG logo where Qt has no SVG reader (Debian's Qt without qt6-svg, the Windows
    // build): said as such, with what to give instead, and offered by the file dialog only
    // where it is read.
    if (!QImageReader::supportedImageFormats().contains("svg")) {
        const QString svg = dir.filePath("logo.svg");
        QFile file(svg);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                   "<rect width=\"10\" height=\"10\"/></svg>");
        // Closed before the dialog reads it, since the bytes may still be in the QFile's buffer
        // until then.
        file.close();
        edit("EditLaboratoryLogo")->setText(svg);
        dialog.accept();
        QCOMPARE(errors.size(), 3);
        QVERIFY2(errors.at(2).contains("SVG") && errors.at(2).contains("PNG"),
                 qPrintable(errors.at(2)));
        QVERIFY(!LaboratoryDialog::logoFilter().contains("svg"));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    } else {
        QVERIFY(LaboratoryDialog::logoFilter().contains("*.svg"));
    }
    QVERIFY(LaboratoryDialog::logoFilter().contains("*.png"));

    // The refused logo has to go first, or the accept() calls below could stop at it instead of at
    // the level and the hours.
    edit("EditLaboratoryLogo")->clear();
    // The reference level and the default occupied hours are the laboratory's too: one that
    // cannot be taken is said, nothing written.
    QCOMPARE(edit("EditLaboratoryReferenceLevel")->text(),
             QLocale().toString(before.referenceLevel, 'g', 6));
    // Two or three messages so far, depending on whether Qt reads SVG here, so the next ones are
    // counted from this number.
    const qsizetype earlier = errors.size();
    // The second pair has a level that can be taken, 250, so its refusal has to come from the
    // hours, which lie beyond the end of a day.
    for (const auto& [level, hours] : {std::pair{"0", ""}, std::pair{"250", "lun. 25:00-26:00"}}) {
        edit("EditLaboratoryReferenceLevel")->setText(level);
        edit("EditLaboratoryOccupancy")->setText(hours);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    QCOMPARE(errors.size(), earlier + 2);
    QVERIFY2(errors.at(earlier).contains(QStringLiteral("Niveau de référence impossible : 0")) &&
                 errors.at(earlier + 1).contains(QStringLiteral("Heures d'occupation impossibles")),
             qPrintable(errors.join(u'\n')));
    QCOMPARE(Installation::read(path).laboratoryName, before.laboratoryName);
    // Written through QLocale to have the decimal separator that the field is read with, a comma
    // in French.
    edit("EditLaboratoryReferenceLevel")->setText(QLocale().toString(212.5));
    // The spaces around the text and the doubled one inside it are put there on purpose: the file
    // must hold "lun.-ven. 08:00-18:00".
    edit("EditLaboratoryOccupancy")->setText(" lun.-ven.  08:00-18:00 ");
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const Installation after = Installation::read(path);
    QVERIFY2(after.problem.isEmpty(), qPrintable(after.problem));
    QCOMPARE(after.laboratoryName, QStringLiteral("Laboratoire Radon Alpes"));
    QCOMPARE(after.laboratoryAddress, QStringLiteral("12 rue des Lilas\n38000 Grenoble"));
    QCOMPARE(after.laboratoryApprover, QStringLiteral("Dr A. Morel"));
    QCOMPARE(after.calibrationUncertainty, std::optional<double>(7.5));
    QCOMPARE(after.referenceLevel, 212.5);
    QCOMPARE(after.laboratoryOccupancy, QStringLiteral("lun.-ven. 08:00-18:00"));
    // The password is untouched.
    QVERIFY(after.maintenancePassword.matches("mirtol42"));

    // An installation file that is not there: refused, said, the dialog stays open.
    const QString nowhere = dir.filePath("missing/NivalisP2012-install.ini");
    // Filled from settings that were just saved, so the form has nothing to object to and accept()
    // reaches the callback. Its target lies in a folder that was not created, and the attempt must
    // not create the file either.
    LaboratoryDialog lost(
        after,
        [&nowhere](const Installation& settings) {
            return Installation::writeLaboratory(nowhere, settings);
        },
        [&errors](const QString& text) { errors << text; });
    lost.accept();
    QCOMPARE(lost.result(), int(QDialog::Rejected));
    QVERIFY(errors.constLast().contains(QStringLiteral("introuvable")));
    QVERIFY(!QFile::exists(nowhere));

    // A file the program may not write: the same.
    QFile::setPermissions(path, QFile::ReadOwner);
    if (QFileInfo(path).isWritable())
        QSKIP("run as root, which may write any file");
    LaboratoryDialog again(after, write, [&errors](const QString& text) { errors << text; });
    again.findChild<QLineEdit*>("EditLaboratoryName")->setText("Autre");
    again.accept();
    QCOMPARE(again.result(), int(QDialog::Rejected));
    QVERIFY2(errors.constLast().contains(QStringLiteral("ne peut pas être écrit")),
             qPrintable(errors.constLast()));
    // The owner may still read the file, so it can be checked that the refused name "Autre" did
    // not replace the saved one.
    QCOMPARE(Installation::read(path).laboratoryName, QStringLiteral("Laboratoire Radon Alpes"));
}

// The installation file of an installed system, which this account cannot write (here on a
// file system mounted read-only): said at the top before anything is typed, with the file and
// how an administrator saves it; the form shows the settings and cannot be saved.
void TestCampaignWindow::laboratoryOfAnInstalledSystemIsSaidFirst() {
    SmallTmpfs system(64);
    if (!system.mounted())
        QSKIP("mounting a file system needs root");
    const QString path = system.filePath("NivalisP2012-install.ini");
    QVERIFY(QFile::copy(
        QStringLiteral(NIVALIS_SOURCE_DIR "/src/shell/install/NivalisP2012-install.ini"), path));
    // The copy had to come before this, as nothing can be written here afterwards. Root passes
    // over permission bits, and the test needs root to mount, so a read-only mount is what makes
    // the file unwritable. A nonzero exit code of mount fails the test.
    QCOMPARE(QProcess::execute("mount", {"-o", "remount,ro", QFileInfo(path).path()}), 0);
    QVERIFY(!QFileInfo(path).isWritable());
    Installation installed = Installation::read(path);
    // Changed in memory and not in the file: finding this name in its field shows that the form
    // displays the settings it was given.
    installed.laboratoryName = QStringLiteral("Labo du site");
    int written = 0;
    // The last argument tells the dialog which file it would save to, and so lets it lock the form
    // before anything is typed. The callback is still supplied, and its counter shows that it was
    // not called.
    LaboratoryDialog dialog(
        installed,
        [&](const Installation& settings) {
            ++written;
            return Installation::writeLaboratory(path, settings);
        },
        [](const QString&) {}, nullptr, path);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* locked = dialog.findChild<QLabel*>("LabelLaboratoryLocked");
    QVERIFY(locked && locked->isVisible());
    QVERIFY2(locked->text().contains(QStringLiteral("Seul un administrateur")) &&
                 locked->text().contains(path) && locked->text().contains("[Laboratory]"),
             qPrintable(locked->text()));
    // Above every field.
    auto* name = dialog.findChild<QLineEdit*>("EditLaboratoryName");
    // Both positions are taken in the dialog's coordinates: the bottom of the notice must not pass
    // the top of the name field.
    QVERIFY(locked->mapTo(&dialog, QPoint()).y() + locked->height() <=
            name->mapTo(&dialog, QPoint()).y());
    QCOMPARE(name->text(), QStringLiteral("Labo du site"));
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>())
        QVERIFY2(edit->isReadOnly(), qPrintable(edit->objectName()));
    QVERIFY(!dialog.findChild<QPushButton*>("ButtonLaboratorySave")->isEnabled());
    QCOMPARE(written, 0);
    // A file that can be written says nothing of the kind.
    QTemporaryDir dir;
    const QString own = dir.filePath("NivalisP2012-install.ini");
    QVERIFY(QFile::copy(path, own));
    QFile::setPermissions(own, QFile::ReadOwner | QFile::WriteOwner);
    // The settings are those of the locked dialog and just the file differs, so the lock follows
    // from whether the file can be written. The callbacks can be empty because this dialog is not
    // accepted.
    LaboratoryDialog open(installed, {}, {}, nullptr, own);
    QVERIFY(!open.findChild<QLabel*>("LabelLaboratoryLocked"));
    QVERIFY(open.findChild<QPushButton*>("ButtonLaboratorySave")->isEnabled());
}
