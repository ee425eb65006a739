// Every committed input of the fuzz targets, replayed in the normal build: the seed corpus and
// the inputs that once broke a promise (regressions/<target>/).
#include "targets.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Each committed file becomes one data row, so a report names the input that broke a promise. A
// target without a folder lists no files and adds no rows.
class FuzzRegressions : public QObject {
    Q_OBJECT
private slots:
    void replay_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("path");
        const QDir root(QStringLiteral(NIVALIS_FUZZ_DIR));
        // Stands for the target's place in Targets, raised once per target, so its corpus and its
        // regressions carry the same number and replay() can look it up again.
        int index = 0;
        for (const auto& target : nivalis::fuzz::Targets) {
            for (const char* kind : {"corpus", "regressions"}) {
                const QDir dir(root.filePath(QStringLiteral("%1/%2").arg(kind, target.name)));
                for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
                    const QString tag = QStringLiteral("%1/%2/%3").arg(kind, target.name, name);
                    QTest::newRow(qPrintable(tag)) << index << dir.filePath(name);
                }
            }
            ++index;
        }
    }

    void replay() {
        QFETCH(int, target);
        QFETCH(QString, path);
        QFile file(path);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray bytes = file.readAll();
        // Returning from the run is the pass. A broken promise aborts in check(), which ends the
        // whole program and not just this row.
        nivalis::fuzz::Targets[target].run(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                           std::size_t(bytes.size()));
    }
};

QTEST_MAIN(FuzzRegressions)
#include "test_fuzz_regressions.moc"
