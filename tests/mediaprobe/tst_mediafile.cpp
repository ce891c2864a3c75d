// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// A name that is not a regular file is refused without being opened for
// reading, also when it is swapped for one between the calls that open it.
#include <zentiq/mediafile/mediafile.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

using Zentiq::MediaProbe::MediaFile;
using Zentiq::MediaProbe::openMediaFile;

std::string local(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

void wakeOnly(int)
{}

// Counts the opens of a FIFO for reading: a writer's open waits for a
// reader's and returns once one has come. Once the constructor has returned
// it waits, and counts every open from then on until stop(), except one that
// comes while it counts the one before.
class FifoOpenWatch
{
public:
    explicit FifoOpenWatch(std::string fifo) : fifo(std::move(fifo))
    {
        // A signal ends the wait without restarting it, and without taking
        // an open that came before it: the kernel returns that one first.
        struct sigaction wake = {};
        wake.sa_handler = wakeOnly;
        ::sigaction(SIGUSR1, &wake, nullptr);
        watcher = std::thread([this] {
            thread = ::gettid();
            while (!stopping) {
                const int writer = ::open(this->fifo.c_str(), O_WRONLY | O_CLOEXEC);
                if (writer < 0)
                    continue;
                ++opens;
                // One reader's open counts once: the next open would return
                // at once while that reader still holds the FIFO, so this
                // waits until it has gone (the write end then reports an error).
                pollfd gone = {writer, 0, 0};
                while (!stopping && ::poll(&gone, 1, 10) == 0) {
                }
                ::close(writer);
            }
            finished = true;
        });
        // The kernel shows the call a thread waits in: openat's number first.
        const QByteArray waiting = QByteArray::number(SYS_openat) + ' ';
        for (int attempt = 0; attempt < 5000; ++attempt) {
            QFile call(QStringLiteral("/proc/self/task/%1/syscall").arg(thread.load()));
            if (thread != 0 && call.open(QIODevice::ReadOnly) && call.readAll().startsWith(waiting))
                return;
            QThread::msleep(1);
        }
        qWarning("the watch on %s did not start waiting", this->fifo.c_str());
    }
    ~FifoOpenWatch() { stop(); }
    FifoOpenWatch(const FifoOpenWatch&) = delete;
    FifoOpenWatch& operator=(const FifoOpenWatch&) = delete;

    // The opens seen.
    int stop()
    {
        if (watcher.joinable()) {
            stopping = true;
            while (!finished) {
                ::pthread_kill(watcher.native_handle(), SIGUSR1);
                QThread::msleep(1);
            }
            watcher.join();
        }
        return opens;
    }

private:
    std::string fifo;
    std::atomic<bool> stopping{false};
    std::atomic<bool> finished{false};
    std::atomic<int> opens{0};
    std::atomic<pid_t> thread{0};
    std::thread watcher;
};

} // namespace

class TestMediaFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void theWatchSeesAnOpen();
    void opensOnlyRegularFiles_data();
    void opensOnlyRegularFiles();
    void neverOpensAFifoSwappedIn();

private:
    QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
};

void TestMediaFile::initTestCase()
{
    QVERIFY(dir.isValid());
    QFile regular(path("video.mp4"));
    QVERIFY(regular.open(QIODevice::WriteOnly));
    QCOMPARE(regular.write(QByteArray(4096, 'v')), qint64(4096));
    regular.close();
    QFile empty(path("empty.mp4"));
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    QCOMPARE(::mkfifo(local(path("fifo")).c_str(), 0600), 0);
    QVERIFY(QFile::link(path("fifo"), path("link to fifo")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path("link to zero")));
    QVERIFY(QFile::link(path("video.mp4"), path("link to video")));
    QVERIFY(QFile::link(path("missing.mp4"), path("dangling link")));
    QVERIFY(QFile::link(path("loop b"), path("loop a")));
    QVERIFY(QFile::link(path("loop a"), path("loop b")));
}

void TestMediaFile::theWatchSeesAnOpen()
{
    FifoOpenWatch watch(local(path("fifo")));
    const int reader = ::open(local(path("fifo")).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    QVERIFY(reader >= 0);
    ::close(reader);
    QCOMPARE(watch.stop(), 1);
}

void TestMediaFile::opensOnlyRegularFiles_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason");

    QTest::newRow("regular file") << path("video.mp4") << QString();
    QTest::newRow("symbolic link to a regular file") << path("link to video") << QString();
    QTest::newRow("fifo") << path("fifo") << "Not a regular file";
    QTest::newRow("symbolic link to a fifo") << path("link to fifo") << "Not a regular file";
    QTest::newRow("endless device") << "/dev/zero"
                                    << "Not a regular file";
    QTest::newRow("symbolic link to a device") << path("link to zero") << "Not a regular file";
    QTest::newRow("directory") << dir.path() << "Is a directory";
    QTest::newRow("empty file") << path("empty.mp4") << "Empty file";
    QTest::newRow("missing file") << path("missing.mp4") << "No such file";
    QTest::newRow("dangling symbolic link") << path("dangling link") << "No such file";
    QTest::newRow("loop of symbolic links") << path("loop a") << "Too many symbolic links";
    QTest::newRow("directory in the way") << path("video.mp4/inside") << "No such file";
    QTest::newRow("empty path") << QString() << "No such file";
}

void TestMediaFile::opensOnlyRegularFiles()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);

    FifoOpenWatch watch(local(path("fifo")));
    MediaFile file = openMediaFile(local(target));
    QCOMPARE(QString::fromStdString(file.error), reason);
    QCOMPARE(file.ok(), reason.isEmpty());
    if (file.ok()) {
        struct stat status = {};
        QCOMPARE(::fstat(file.fd, &status), 0);
        QVERIFY(S_ISREG(status.st_mode));
        QCOMPARE(file.size, qint64(4096));
        QCOMPARE(::fcntl(file.fd, F_GETFL) & (O_ACCMODE | O_NONBLOCK), O_RDONLY);
        QVERIFY(::fcntl(file.fd, F_GETFD) & FD_CLOEXEC);
        char byte = 0;
        QCOMPARE(::read(file.fd, &byte, 1), ssize_t(1));
        QCOMPARE(byte, 'v');
        ::close(file.fd);
    }
    QCOMPARE(watch.stop(), 0);
}

void TestMediaFile::neverOpensAFifoSwappedIn()
{
    // One name, swapped over and over between a regular file and a link to a
    // FIFO, while it is opened: each open finds one or the other, and none
    // opens the FIFO.
    const std::string swapped = local(path("swapped.mp4"));
    const std::string other = local(path("swapped other"));
    QVERIFY(QFile::copy(path("video.mp4"), path("swapped.mp4")));
    QVERIFY(QFile::link(path("fifo"), path("swapped other")));
    FifoOpenWatch watch(local(path("fifo")));
    std::atomic<bool> done{false};
    std::thread swapper([&] {
        while (!done)
            ::renameat2(AT_FDCWD, swapped.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE);
    });

    int opened = 0;
    int refused = 0;
    int strange = 0;
    for (int attempt = 0; attempt < 20000 && !(attempt >= 2000 && opened && refused); ++attempt) {
        const MediaFile file = openMediaFile(swapped);
        if (file.ok()) {
            struct stat status = {};
            if (::fstat(file.fd, &status) != 0 || !S_ISREG(status.st_mode))
                ++strange;
            ++opened;
            ::close(file.fd);
        } else if (file.error == "Not a regular file") {
            ++refused;
        } else {
            ++strange;
        }
    }
    done = true;
    swapper.join();

    QCOMPARE(watch.stop(), 0);
    QCOMPARE(strange, 0);
    // Both sides of the swap were met, so the opens ran while it went on.
    QVERIFY2(opened > 0 && refused > 0,
             qPrintable(QStringLiteral("%1 opened, %2 refused").arg(opened).arg(refused)));
}

QTEST_GUILESS_MAIN(TestMediaFile)
#include "tst_mediafile.moc"
