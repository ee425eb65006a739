#pragma once

// A real file system of a few kilobytes, to see what a full disk does to the program. Mounting
// needs root (as in CI); elsewhere the test that needs one is skipped.

#include <QProcess>
#include <QTemporaryDir>

class SmallTmpfs {
public:
    explicit SmallTmpfs(int kilobytes) {
        if (!dir_.isValid())
            return;
        mounted_ = QProcess::execute("mount", {"-t", "tmpfs", "-o",
                                               QStringLiteral("size=%1k").arg(kilobytes),
                                               "nivalis-test", dir_.path()}) == 0;
    }
    ~SmallTmpfs() {
        if (mounted_)
            QProcess::execute("umount", {dir_.path()});
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

    // Fills the file system until fewer than leftBytes remain free.
    void fill(qint64 leftBytes) {
        QFile filler(filePath("filler"));
        filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        const QByteArray block(512, 'x');
        while (free() > leftBytes && filler.write(block) == block.size()) {
        }
    }

    qint64 free() const {
        QProcess df;
        df.start("df", {"--output=avail", "-B1", dir_.path()});
        df.waitForFinished();
        return df.readAllStandardOutput().split('\n').value(1).trimmed().toLongLong();
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};
