#include "test_archive_window.h"

using namespace nivalis;
using namespace nivalis::test;

// The campaign view of an archived campaign: the schedule typed for its occupied hours kept with
// its details, its reports numbered, versioned and kept as the tool's are, its custody entered
// in "Détails…", and the archive window's details showing the campaign's history.
void TestArchiveWindow::campaignViewKeepsWhatItsReportRestsOn() {
    ShellRig rig;
    const QString file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    QSettings(QDir(rig.programDir.path()).filePath("NivalisP2012-install.ini"),
              QSettings::IniFormat)
        .setValue("Laboratory/ReportPrefix", "LAB");
    ArchiveSettings settings;
    settings.file = file;
    {
        Archive archive(settings);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(makeDownload("21", 0, 60, true)).id, 1);
        QVERIFY(archive.setDetails(1, {"Mairie", "", "Cave", "Ville", "Ana", ""}));
    }
    const auto held = [&settings] {
        Archive archive(settings);
        if (!archive.open())
            return ArchivedCampaign{};
        return archive.campaign(1).value_or(ArchivedCampaign{});
    };
    rig.start();
    rig.click("ButtonArchive");
    auto* window = rig.window->findChild<ArchiveWindow*>();
    QVERIFY(window);
    window->selectRow(0);
    window->openSelected();
    auto* view = window->findChild<CampaignWindow*>();
    QVERIFY(view);

    // Typed in the occupied hours' tab: kept, and the list shows it.
    auto* schedule = view->findChild<QLineEdit*>("EditOccupancy");
    schedule->setText("lun.-ven. 08:00-18:00");
    emit schedule->editingFinished();
    QCOMPARE(held().details.occupancy, QStringLiteral("lun.-ven. 08:00-18:00"));
    QCOMPARE(held().details.site, QStringLiteral("Mairie"));
    window->selectRow(0);
    QCOMPARE(window->findChild<QLineEdit*>("DetailOccupancy")->text(),
             QStringLiteral("lun.-ven. 08:00-18:00"));

    // Its reports: the laboratory's numbers, the second replacing the first.
    const int year = QDateTime::currentDateTimeUtc().date().year();
    const QString first = rig.workDir.filePath("first.pdf");
    const QString second = rig.workDir.filePath("second.pdf");
    rig.dialogs.savePaths = {first, second};
    view->saveReport();
    view->saveReport();
    const QString one = QStringLiteral("LAB-%1-0001").arg(year);
    const QString two = QStringLiteral("LAB-%1-0002").arg(year);
    QVERIFY2(pdfWords(first).contains(QStringLiteral("Rapportn°%1,version1").arg(one)),
             qPrintable(pdfWords(first)));
    const QString replacing = pdfWords(second);
    QVERIFY2(replacing.contains(QStringLiteral("Rapportn°%1,version2").arg(two)) &&
                 replacing.contains(QStringLiteral("Remplacelerapportn°%1").arg(one)),
             qPrintable(replacing));
    // The report made again keeps the schedule's page.
    QVERIFY(replacing.contains(QStringLiteral("Pendantl'occupation")));
    QVERIFY2(view->findChild<QLabel*>("LabelStatus")->text().contains(two),
             qPrintable(view->findChild<QLabel*>("LabelStatus")->text()));
    {
        Archive archive(settings);
        QVERIFY(archive.open());
        const std::optional<QList<Archive::KeptReport>> kept = archive.reports(1);
        QVERIFY(kept && kept->size() == 2);
        for (const auto& [at, path] : {std::pair{0, first}, std::pair{1, second}}) {
            QFile pdf(path);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QCOMPARE(
                kept->at(at).sha256,
                QString::fromLatin1(
                    QCryptographicHash::hash(pdf.readAll(), QCryptographicHash::Sha256).toHex()));
        }
    }

    // Those written with the workbooks too.
    const QString folder = rig.workDir.filePath("batch");
    QVERIFY(QDir().mkpath(folder));
    rig.dialogs.folderPath = folder;
    window->selectRow(0);
    window->writeSelectedFiles();
    const QString batch = pdfWords(QDir(folder).filePath("campagne-1.pdf"));
    QVERIFY2(batch.contains(QStringLiteral("Rapportn°LAB-%1-0003,version3").arg(year)) &&
                 batch.contains(QStringLiteral("Remplacelerapportn°%1").arg(two)),
             qPrintable(batch));

    // The custody entered in "Détails…", its times the validity's.
    ReportDetails entered;
    entered.site = "Mairie";
    entered.room = "Cave";
    entered.client = "Ville";
    entered.technician = "Ana";
    entered.occupancy = "lun.-ven. 08:00-18:00";
    entered.custody.placedBy = "Zoé";
    entered.custody.closedSince = "2025-02-01 03:00";
    entered.custody.seal = "intact";
    rig.dialogs.details = entered;
    view->editDetails();
    QCOMPARE(held().details.custody, entered.custody);
    QCOMPARE(held().details.occupancy, entered.occupancy);
    // Closed 12 h from 03:00, by the laboratory's rules.
    QVERIFY2(view->findChild<QLabel*>("LabelValidity")->text().contains("01/02/2025 15:00"),
             qPrintable(view->findChild<QLabel*>("LabelValidity")->text()));

    // The list's details keep the custody they do not show.
    window->selectRow(0);
    window->findChild<QLineEdit*>("DetailRoom")->setText("Cave nord");
    window->saveDetails();
    QCOMPARE(held().details.room, QStringLiteral("Cave nord"));
    QCOMPARE(held().details.custody, entered.custody);

    // The history of the campaign beside its details, the latest change last.
    window->selectRow(0);
    const QStringList history =
        window->findChild<QPlainTextEdit*>("DetailHistory")->toPlainText().split(u'\n');
    QVERIFY2(history.size() >= 8, qPrintable(history.join(u'\n')));
    QVERIFY2(history.first().contains("archived"), qPrintable(history.first()));
    QVERIFY(history.join(u'\n').contains(QStringLiteral("placed_by : «  » → « Zoé »")));
    QVERIFY(history.join(u'\n').contains(QStringLiteral("report")));
    QVERIFY2(history.last().contains(QStringLiteral("room : « Cave » → « Cave nord »")),
             qPrintable(history.last()));
    window->close();
}

// A result file saved from a campaign the archive holds, opened with "Ouvrir", is that campaign:
// its details, and its reports numbered; another's file stays a file.
void TestArchiveWindow::resultFileOpenedIsTheArchivedCampaign() {
    ShellRig rig;
    const QString file = rig.workDir.filePath("archive.sqlite");
    pointAt(rig, file);
    ArchiveSettings settings;
    settings.file = file;
    const ArchivedDownload download = makeDownload("22", 0, 30, true);
    {
        Archive archive(settings);
        QVERIFY(archive.open());
        QCOMPARE(archive.store(download).id, 1);
        QVERIFY(archive.setDetails(1, {"École", "", "Cave", "Mairie", "Ana", ""}));
    }
    const ArchivedDownload stranger = makeDownload("23", 0, 30, true);
    rig.start();
    for (const auto& [d, said] :
         {std::pair{&download, QStringLiteral("Site : École")},
          std::pair{&stranger, QStringLiteral("Site, client et technicien non renseignés")}}) {
        rig.dialogs.openPath = rig.workDir.filePath("saved.txt");
        QFile saved(rig.dialogs.openPath);
        QVERIFY(saved.open(QIODevice::WriteOnly | QIODevice::Truncate));
        saved.write(buildResultFile(d->header, d->lines));
        saved.close();
        rig.click("ButtonOuvrirAccueil");
        auto* view = rig.window->findChild<CampaignWindow*>();
        QVERIFY(view);
        const QString line = view->findChild<QLabel*>("LabelDetails")->text();
        QVERIFY2(line.contains(said), qPrintable(line));
        // Its report numbered as the archive's; the stranger's unnumbered.
        rig.dialogs.savePath = rig.workDir.filePath("opened.pdf");
        view->saveReport();
        const QString status = view->findChild<QLabel*>("LabelStatus")->text();
        QVERIFY2(status.contains(QStringLiteral("Rapport n° ")) == (d == &download),
                 qPrintable(status));
        view->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    {
        Archive archive(settings);
        QVERIFY(archive.open());
        QCOMPARE(archive.list()->size(), 1); // opening a file archives nothing
    }
}
