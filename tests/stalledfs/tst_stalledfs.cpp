// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The viewer on a file system that never answers: a file whose lookup,
// attributes, open or read never come back costs that file, the next one is
// shown, and the viewer ends. What it leaves behind is only what the kernel
// holds, killed already, and it ends once the file system lets it go. An
// open kept waiting by a lease, which needs no FUSE, goes the same way.
#include "descriptortable.h"
#include "programrun.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString Viewer = QStringLiteral(ZENTIQ_VIEWER_PATH);
const QString Sample = QStringLiteral(ZENTIQ_SAMPLE);

// The viewer's bound on one file, and room for starting it and for showing
// the file after the stalled one.
constexpr int FileBoundMs = 6000;
constexpr int MarginMs = 6000;

// A process as /proc shows it: its state letter (0 once it has gone and
// been reaped), its parent, whether a SIGKILL waits for it, and whether it is
// ending already (a kill no longer reaches it then).
struct ProcessState
{
    char state = 0;
    pid_t parent = 0;
    bool killed = false;
    bool exiting = false;
};

ProcessState stateOf(pid_t pid)
{
    ProcessState process;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return process;
    // The name in brackets may hold anything, the fields after it do not.
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 2)
        return process;
    process.state = fields[0].isEmpty() ? 0 : fields[0][0];
    process.parent = static_cast<pid_t>(fields[1].toLong());
    // PF_EXITING, in the flags that are the stat line's ninth field.
    constexpr qulonglong Exiting = 0x4;
    process.exiting = fields.size() > 6 && (fields[6].toULongLong() & Exiting) != 0;
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("SigPnd:") || line.startsWith("ShdPnd:")) {
                const qulonglong pending = line.mid(7).trimmed().toULongLong(nullptr, 16);
                process.killed |= (pending & (1ULL << (SIGKILL - 1))) != 0;
            }
        }
    }
    return process;
}

// A run killed outright leaves its mount behind, its server gone: such a
// mount answers nothing but "not connected", and is taken away. One whose
// server still runs is another run's.
void removeDeadMounts()
{
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (!mounts.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const int separator = line.indexOf(" - ");
        if (separator < 0 || !line.mid(separator + 3).startsWith("fuse.stalled zentiq-stalledfs "))
            continue;
        const QList<QByteArray> fields = line.left(separator).split(' ');
        if (fields.size() < 5)
            continue;
        // The kernel writes a space in a path as \040, and so on.
        QByteArray point = fields[4];
        for (int at = point.indexOf('\\'); at >= 0 && at + 3 < point.size();
             at = point.indexOf('\\', at + 1))
            point.replace(at, 4, QByteArray(1, char(point.mid(at + 1, 3).toInt(nullptr, 8))));
        struct stat status = {};
        if (::stat(point.constData(), &status) != 0 && errno == ENOTCONN)
            ::umount2(point.constData(), MNT_DETACH);
    }
}

// This process's children, as the kernel lists them.
QList<pid_t> childrenOf(pid_t parent)
{
    QList<pid_t> children;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = static_cast<pid_t>(entry.toLong(&number));
        if (number && stateOf(pid).parent == parent)
            children.append(pid);
    }
    return children;
}

// The leak checker of a sanitizer build stops every thread at exit, and
// waits for ever for one that the kernel holds while the child it waits
// for is stuck; every other run of the viewer has its leaks checked.
QProcessEnvironment withoutLeakCheck()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       options + (options.isEmpty() ? "" : ":") + QStringLiteral("detect_leaks=0"));
    return environment;
}

} // namespace

class TestStalledFs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void aStalledFileCostsThatFile_data();
    void aStalledFileCostsThatFile();
    void anOpenKeptWaitingCostsThatFile();
    void namesOfTheViewersOwnDescriptors_data();
    void namesOfTheViewersOwnDescriptors();
    void aFileSentBackCostsThatFileInTime();
    void aGivenUpOpeningIsKilledAtOnce();

private:
    // Runs the viewer on the stalled file and then the sample, and checks
    // that only the stalled one failed, in time, and that the viewer ended
    // once it had shown the last; shown says it all held.
    void showAfter(const QString& stalled);
    // What the viewer left behind came to this process: each one is killed
    // or ending and held by the kernel, or has ended, and holds no end of the
    // viewer's standard descriptors (its output, for which a shell would wait)
    // and of the sockets the viewer held while it ran (its host's, its
    // readers') at most the one it was to send the stalled file on. Returns
    // how many are held.
    int checkLeftBehind();
    // Lets go every process waiting on the file system, and unmounts it.
    void release();

    QTemporaryDir work;
    QString mountPoint;
    QString reference;
    QProcess server;
    std::unique_ptr<QProcess> viewer;
    // The pipes and sockets of the viewer's standard descriptors, and every
    // socket it held, seen while it ran.
    QSet<QString> viewerStandard;
    QSet<QString> viewerSockets;
    dev_t connection = 0;
    int lease = -1;
    bool shown = false;
};

void TestStalledFs::initTestCase()
{
    QVERIFY(work.isValid());
    removeDeadMounts();
    // Whatever the viewer leaves behind is handed to this process, to be
    // looked at and reaped.
    QCOMPARE(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);

    QProcess alone;
    alone.start(Viewer, {QStringLiteral("--print"), Sample});
    QVERIFY(alone.waitForFinished(30000));
    QCOMPARE(alone.exitCode(), 0);
    reference = QString::fromUtf8(alone.readAllStandardOutput());
    QVERIFY(reference.contains(QStringLiteral(" - File information")));
}

void TestStalledFs::init()
{
    const QByteArray function = QTest::currentTestFunction();
    if (function != "aStalledFileCostsThatFile" && function != "aFileSentBackCostsThatFileInTime" &&
        function != "aGivenUpOpeningIsKilledAtOnce")
        return;
    if (!QFileInfo::exists(QStringLiteral("/dev/fuse")))
        QSKIP("no /dev/fuse: FUSE is not offered here");
    // A mount of its own for each row: what one row leaves stalled does not
    // reach the next.
    const QString row = QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    mountPoint = work.filePath(row.isEmpty() ? QString::fromLatin1(function) : row);
    QVERIFY(QDir().mkpath(mountPoint));
    server.start(QStringLiteral(ZENTIQ_STALLEDFS_PATH), {mountPoint});
    QVERIFY(server.waitForStarted());
    if (!server.waitForReadyRead(10000) || server.readLine() != "mounted\n") {
        server.waitForFinished(5000);
        const QString said = QString::fromLocal8Bit(server.readAllStandardError()).trimmed();
        QDir().rmdir(mountPoint);
        mountPoint.clear();
        QSKIP(
            qPrintable(QStringLiteral("the file system could not be mounted here: %1").arg(said)));
    }
    struct stat root = {};
    QCOMPARE(::stat(QFile::encodeName(mountPoint).constData(), &root), 0);
    connection = root.st_dev;
}

void TestStalledFs::release()
{
    // The kernel's own way to end a connection, which fails every request
    // still waiting; the server's end does the same where this is missing.
    QFile abort(QStringLiteral("/sys/fs/fuse/connections/%1/abort").arg(::minor(connection)));
    if (abort.open(QIODevice::WriteOnly))
        abort.write("1");
    abort.close();
    if (server.state() != QProcess::NotRunning) {
        server.terminate();
        if (!server.waitForFinished(5000)) {
            server.kill();
            server.waitForFinished();
        }
    }
    // The server unmounts as it ends; this is for one that could not.
    const QByteArray path = QFile::encodeName(mountPoint);
    if (::umount2(path.constData(), MNT_DETACH) != 0 && errno == EPERM) {
        QProcess::execute(QStringLiteral("fusermount3"),
                          {QStringLiteral("-u"), QStringLiteral("-z"), mountPoint});
    }
    // A mount point that could not be removed is still one: the temporary
    // folder is left, or removing it would walk into the mount and wait.
    if (::rmdir(path.constData()) != 0 && errno != ENOENT) {
        qWarning("%s is still mounted and left behind", path.constData());
        work.setAutoRemove(false);
    }
}

void TestStalledFs::cleanup()
{
    if (!mountPoint.isEmpty())
        release();
    mountPoint.clear();
    if (lease >= 0)
        ::close(lease);
    lease = -1;
    if (viewer) {
        // One that had not ended could end now that the file system answers.
        if (viewer->state() != QProcess::NotRunning && !viewer->waitForFinished(10000))
            viewer->kill();
        viewer.reset();
    }
    // Everything the viewer left behind ends now that the file system has
    // let it go.
    for (const pid_t pid : childrenOf(::getpid())) {
        QTRY_VERIFY2_WITH_TIMEOUT(
            ::waitpid(pid, nullptr, WNOHANG) != 0,
            qPrintable(
                QStringLiteral("process %1 (%2) did not end").arg(pid).arg(stateOf(pid).state)),
            10000);
    }
}

void TestStalledFs::aStalledFileCostsThatFile_data()
{
    QTest::addColumn<QString>("name");

    // Each is a file the stalled file system serves: the request named
    // never gets an answer.
    QTest::newRow("lookup never answered") << "lookup-stalls.mp4";
    QTest::newRow("attributes never answered") << "getattr-stalls.mp4";
    QTest::newRow("open never answered") << "open-stalls.mp4";
    QTest::newRow("read never answered") << "read-stalls.mp4";
    QTest::newRow("close never answered") << "flush-stalls.mp4";
}

void TestStalledFs::aStalledFileCostsThatFile()
{
    QFETCH(QString, name);
    showAfter(mountPoint + QLatin1Char('/') + name);
    if (!shown)
        return;
    // One at least is held, or the file system did not stall.
    QVERIFY(checkLeftBehind() > 0);
}

void TestStalledFs::anOpenKeptWaitingCostsThatFile()
{
    // A write lease held here keeps another process's open of the file for
    // reading waiting until it is given up, or until the kernel breaks it.
    const int breakSeconds = [] {
        QFile time(QStringLiteral("/proc/sys/fs/lease-break-time"));
        return time.open(QIODevice::ReadOnly) ? time.readAll().trimmed().toInt() : 0;
    }();
    if (breakSeconds * 1000 < FileBoundMs + MarginMs)
        QSKIP("the kernel breaks leases sooner than the viewer gives up (fs.lease-break-time)");
    const QString leased = work.filePath(QStringLiteral("leased.mp4"));
    QVERIFY(QFile::copy(Sample, leased));
    // The lease's holder is told of a break by SIGIO, which would end it.
    ::signal(SIGIO, SIG_IGN);
    lease = ::open(QFile::encodeName(leased).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(lease >= 0);
    if (::fcntl(lease, F_SETLEASE, F_WRLCK) != 0)
        QSKIP(qPrintable(QStringLiteral("no lease on this file system: %1")
                             .arg(QString::fromLocal8Bit(std::strerror(errno)))));

    showAfter(leased);
    if (!shown)
        return;
    checkLeftBehind();
}

void TestStalledFs::namesOfTheViewersOwnDescriptors_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("descriptor");

    QTest::newRow("standard input") << "/dev/stdin" << 0;
    QTest::newRow("descriptor given to the viewer") << "/dev/fd/%1" << -1;
}

void TestStalledFs::namesOfTheViewersOwnDescriptors()
{
    QFETCH(QString, name);
    QFETCH(int, descriptor);

    // The child that opens a file keeps the viewer's files and devices, so
    // that names of the viewer's own descriptors still reach them.
    QProcess shown;
    const int given = ::open(QFile::encodeName(Sample).constData(), O_RDONLY);
    QVERIFY(given >= 0);
    if (descriptor == 0)
        shown.setStandardInputFile(Sample);
    else
        name = name.arg(given);
    shown.start(Viewer, {QStringLiteral("--print"), name});
    const bool ended = shown.waitForFinished(30000);
    ::close(given);
    QVERIFY(ended);
    QCOMPARE(QString::fromUtf8(shown.readAllStandardError()), QString());
    const QString out = QString::fromUtf8(shown.readAllStandardOutput());
    QCOMPARE(out.section(QLatin1Char('\n'), 0, 0),
             QFileInfo(name).fileName() + QStringLiteral(" - File information"));
    QCOMPARE(out.section(QLatin1Char('\n'), 1), reference.section(QLatin1Char('\n'), 1));
}

void TestStalledFs::aFileSentBackCostsThatFileInTime()
{
    // A reader that a file has taken over sends the file back with its
    // answer, and the file system stops answering once the opener has closed
    // it: a close of it by the viewer would never end.
    QTemporaryDir beside;
    QVERIFY(beside.isValid());
    const QString copy = beside.filePath(QStringLiteral("zentiq-fileinfo"));
    QVERIFY(QFile::copy(Viewer, copy));
    QVERIFY(QFile::copy(QStringLiteral(ZENTIQ_TEST_READER_PATH),
                        beside.filePath(QStringLiteral("zentiq-fileinfo-reader"))));
    const QString sentBack = mountPoint + QStringLiteral("/later-flush-stalls.mp4");
    viewerStandard.clear();
    viewerSockets.clear();
    QElapsedTimer clock;
    clock.start();
    viewer = std::make_unique<QProcess>();
    viewer->start(copy, {QStringLiteral("--print"), sentBack, Sample});
    QVERIFY(viewer->waitForStarted());
    const bool ended = viewer->waitForFinished(FileBoundMs + MarginMs);
    const QString err = QString::fromUtf8(viewer->readAllStandardError());
    QVERIFY2(ended, qPrintable(QStringLiteral("the viewer had not ended after %1 ms; stderr: %2")
                                   .arg(clock.elapsed())
                                   .arg(err)));
    // However the file was kept from crossing back (the reader's filter kills
    // its sendmsg, the kernel refuses it, or the viewer refuses the record),
    // it costs itself, and only itself. A reader held in the close of its file
    // is killed at the file's bound.
    const QString reported = QStringLiteral("zentiq-fileinfo: %1: ").arg(sentBack);
    QCOMPARE(err.count(reported), 1);
    const QString reason = err.mid(err.indexOf(reported) + reported.size()).trimmed();
    QVERIFY2(reason == QLatin1String("Reading the file took too long") ||
                 reason == QLatin1String("The media reader was stopped for doing what a reader "
                                         "of files may not do"),
             qPrintable(err));
    QCOMPARE(QString::fromUtf8(viewer->readAllStandardOutput()), reference);
    QCOMPARE(viewer->exitCode(), 1);
    // The reader, killed or ending, waits in its own close, or the file system
    // did not stall.
    QVERIFY(checkLeftBehind() > 0);
}

// The opening child stuck on a file is killed once the file is given up, not
// when the viewer ends (which kills it too): the file after it stalls as well,
// so that the run goes on while the first child is looked at; the run is
// ended then, rather than waited out.
void TestStalledFs::aGivenUpOpeningIsKilledAtOnce()
{
    const QString stalled = mountPoint + QStringLiteral("/lookup-stalls.mp4");
    viewer = std::make_unique<QProcess>();
    viewer->setProcessEnvironment(withoutLeakCheck());
    viewer->start(Viewer, {QStringLiteral("--print"), Sample, stalled, stalled, Sample});
    QVERIFY(viewer->waitForStarted());
    const pid_t viewerPid = static_cast<pid_t>(viewer->processId());
    // The first opening child, a copy of the viewer (the host is another
    // program), which the stalled file holds from the start.
    const auto exeOf = [](pid_t pid) {
        return QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    };
    pid_t opener = 0;
    QByteArray err;
    QElapsedTimer clock;
    clock.start();
    while (!err.contains('\n') && clock.elapsed() < FileBoundMs + MarginMs) {
        for (const pid_t child : childrenOf(viewerPid)) {
            if (opener == 0 && exeOf(child) == exeOf(viewerPid))
                opener = child;
        }
        viewer->waitForReadyRead(10);
        err += viewer->readAllStandardError();
    }
    QCOMPARE(QString::fromUtf8(err),
             QStringLiteral("zentiq-fileinfo: %1: Reading the file took too long\n").arg(stalled));
    QVERIFY2(opener != 0, "the opening child was not seen");
    const auto givenUp = [opener] {
        const ProcessState process = stateOf(opener);
        return process.state == 0 || process.state == 'Z' || process.killed;
    };
    // Well before the second file's bound, while the viewer waits on it.
    QTRY_VERIFY2_WITH_TIMEOUT(givenUp(),
                              qPrintable(QStringLiteral("process %1 left in state %2, not killed")
                                             .arg(opener)
                                             .arg(stateOf(opener).state)),
                              1000);
    QVERIFY2(viewer->state() != QProcess::NotRunning, "the run ended before it was looked at");
    QCOMPARE(QString::fromUtf8(viewer->readAllStandardOutput()), reference);
    viewer->kill();
    QVERIFY(viewer->waitForFinished());
}

void TestStalledFs::showAfter(const QString& stalled)
{
    shown = false;
    QElapsedTimer clock;
    clock.start();
    viewer = std::make_unique<QProcess>();
    viewer->setProcessEnvironment(withoutLeakCheck());
    // The stalled file comes second, so that it is opened while the first is
    // shown; the three after it wait behind it for the opener and must still
    // be read, each within a bound of its own.
    QByteArray printed;
    qint64 lastPrinted = 0;
    connect(viewer.get(), &QProcess::readyReadStandardOutput, this, [&] {
        printed += viewer->readAllStandardOutput();
        lastPrinted = clock.elapsed();
    });
    viewer->start(Viewer, {QStringLiteral("--print"), Sample, stalled, Sample, Sample, Sample});
    QVERIFY(viewer->waitForStarted());
    // What the viewer holds is looked at while it runs, whoever else holds
    // the same ends by then: this process no longer holds the viewer's
    // output once it has ended, and may hold pipes of its own shell's.
    viewerStandard.clear();
    viewerSockets.clear();
    bool ended = false;
    while (!ended && clock.elapsed() < FileBoundMs + MarginMs) {
        const QMap<int, QString> held = ZentiqTest::descriptorsOf(viewer->processId());
        for (auto it = held.cbegin(); it != held.cend(); ++it) {
            if (it.key() <= STDERR_FILENO)
                viewerStandard.insert(it.value());
            if (it.value().startsWith(QLatin1String("socket:[")))
                viewerSockets.insert(it.value());
        }
        ended = viewer->waitForFinished(10);
    }
    const qint64 endedAt = clock.elapsed();
    printed += viewer->readAllStandardOutput();
    const QString out = QString::fromUtf8(printed);
    const QString err = QString::fromUtf8(viewer->readAllStandardError());

    QVERIFY2(ended, qPrintable(QStringLiteral("the viewer had not ended after %1 ms; stderr: %2")
                                   .arg(clock.elapsed())
                                   .arg(err)));
    QCOMPARE(err,
             QStringLiteral("zentiq-fileinfo: %1: Reading the file took too long\n").arg(stalled));
    // Files are printed one after the other, a blank line between them.
    QCOMPARE(out, (reference + QLatin1Char('\n')).repeated(4).chopped(1));
    QCOMPARE(viewer->exitCode(), 1);
    // Nothing of the stalled file is waited for once the last file is shown.
    QVERIFY2(endedAt - lastPrinted <= ZentiqTest::PromptEndMs,
             qPrintable(QStringLiteral("the viewer ended %1 ms after its last file was shown")
                            .arg(endedAt - lastPrinted)));
    QVERIFY2(viewerStandard.size() >= 3 && !viewerSockets.isEmpty(),
             qPrintable(QStringLiteral("the viewer's descriptors could not be looked at: %1")
                            .arg(QStringList(viewerStandard.values()).join(QLatin1Char(' ')))));
    shown = true;
}

int TestStalledFs::checkLeftBehind()
{
    int held = 0;
    for (const pid_t pid : childrenOf(::getpid())) {
        if (pid == server.processId())
            continue;
        const ProcessState process = stateOf(pid);
        [&] {
            QVERIFY2(process.state == 'Z' || (process.state == 'D' && process.killed) ||
                         process.exiting,
                     qPrintable(QStringLiteral("process %1 left behind in state %2, %3")
                                    .arg(pid)
                                    .arg(process.state)
                                    .arg(process.killed ? "killed" : "not killed")));
            const QSet<QString> channels = ZentiqTest::channelsOf(pid);
            QVERIFY2(
                !channels.intersects(viewerStandard),
                qPrintable(QStringLiteral("process %1 holds the viewer's output open").arg(pid)));
            const int keptSockets = int((channels & viewerSockets).size());
            QVERIFY2(keptSockets <= 1,
                     qPrintable(QStringLiteral("process %1 holds %2 of the viewer's sockets open")
                                    .arg(pid)
                                    .arg(keptSockets)));
        }();
        held += process.state == 'D' || (process.state != 'Z' && process.exiting);
    }
    return held;
}

QTEST_GUILESS_MAIN(TestStalledFs)
#include "tst_stalledfs.moc"
