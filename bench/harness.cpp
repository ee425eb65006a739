// Measures the real window at work: the same classes as NivalisP2012, on the real serial port,
// against nivalis-sim. bench/run starts the simulators and turns the figures into the table.
//
//   nivalis-bench start EPOCH_MS          window shown; prints start_ms from the given launch time
//   nivalis-bench download                one download by the read panel's "Lecture"; prints
//                                         wall_s, cpu_s, lines, then archived_after_ms (the
//                                         archive's work once the download has ended) and
//                                         peak_rss_mb
//
// The port is found by the window's own search (NIVALIS_EXTRA_PORTS names the simulator).

#include "link/link.h"
#include "link/qtserialport.h"
#include "windows/dialogs.h"
#include "shell/formmain.h"
#include "shell/readpanel.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

using namespace nivalis;

namespace {

// Every dialog answered at once: the benchmark measures the program, not a person.
class SilentDialogs : public Dialogs {
public:
    void information(QWidget*, const QString&) override {}
    int question(QWidget*, const QString&, int) override { return QuestionYes; }
    QString saveFileName(QWidget*, const QString&, const QString&) override { return {}; }
    QString openFileName(QWidget*, const QString&) override { return {}; }
    void error(QWidget*, const QString& text) override {
        std::fprintf(stderr, "error: %s\n", qPrintable(text));
    }
};

class NoDesktop : public Launcher {
public:
    bool startProgram(const QString&, const QString&) override { return false; }
    void terminate() override {}
    void openUrl(const QUrl&) override {}
};

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double peakRssMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Serves the events for a few milliseconds, sleeping while none come: processEvents alone
// returns at once when nothing is pending, and a loop of it would keep the processor busy.
void serveEvents() {
    QEventLoop loop;
    QTimer::singleShot(10, &loop, &QEventLoop::quit);
    loop.exec();
}

// Shows the window and waits until its first instrument search has enabled the menu.
bool waitForSearch(TFormMain& window) {
    QWidget* menu = window.findChild<QWidget*>(QStringLiteral("MegaMenu"));
    QElapsedTimer clock;
    clock.start();
    while (!menu->isEnabled() && clock.elapsed() < 10000)
        serveEvents();
    return menu->isEnabled();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const QString mode = arguments.value(1);

    QtSerialPort port;
    Link link(port);
    SilentDialogs dialogs;
    NoDesktop launcher;
    QTemporaryDir scratch;
    TFormMain window({link, dialogs, launcher, QCoreApplication::applicationFilePath(),
                      Regional::fromLocale(QLocale::system()),
                      scratch.filePath(QStringLiteral("recovery.txt"))});

    if (mode == "start") {
        const qint64 launched = arguments.value(2).toLongLong();
        QTimer::singleShot(0, &app, [&] {
            std::printf("start_ms %lld\n", QDateTime::currentMSecsSinceEpoch() - launched);
            app.exit(0);
        });
        window.show();
        return app.exec();
    }
    if (mode == "download") {
        window.show();
        if (!waitForSearch(window)) {
            std::fprintf(stderr, "the window found no instrument\n");
            return 1;
        }
        QElapsedTimer wall;
        const double cpuBefore = cpuSeconds();
        wall.start();
        window.ButtonLectureClick();
        const double wallSeconds = double(wall.nsecsElapsed()) / 1e9;
        const double cpu = cpuSeconds() - cpuBefore;
        // The archive works on after the download, on its own thread; the memory counts it.
        QElapsedTimer archiving;
        archiving.start();
        while (window.archiving().unfinished() > 0)
            serveEvents();
        std::printf("wall_s %.4f\ncpu_s %.4f\nlines %lld\narchived_after_ms %lld\n"
                    "peak_rss_mb %.1f\n",
                    wallSeconds, cpu, qlonglong(window.readPanel().measurementLines().size()),
                    qlonglong(archiving.elapsed()), peakRssMb());
        return 0;
    }
    std::fprintf(stderr, "usage: nivalis-bench start EPOCH_MS | download\n");
    return 2;
}
