// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "descriptortable.h"
#include "programrun.h"
#include "promptend.h"
#include "sandbox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <QImage>
#include <QSet>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/types.h>

namespace {

const QString Viewer = QStringLiteral(ZENTIQ_VIEWER_PATH);
const QString Sample = QStringLiteral(ZENTIQ_SAMPLE);

// Longer than the viewer's bound on one file, shorter than a hang.
constexpr int RunLimitMs = 30000;
// What one file may cost at most, whatever its reader does: the viewer's
// bound on one file and its wait for a killed reader, with room to spare.
constexpr qint64 FileCostLimitMs = 7000;
// The viewer's peak memory, whatever its readers send.
constexpr long PeakMemoryLimitKb = 100 * 1024;

const QString Stopped =
    QStringLiteral("The media reader was stopped for doing what a reader of files may not do");
const QString Crashed = QStringLiteral("The media reader stopped while reading the file");
const QString TooLong = QStringLiteral("Reading the file took too long");
// What the stand-in says when the kernel refuses to let a descriptor cross
// back: more of its user's descriptors are in flight than its RLIMIT_NOFILE.
const QString KernelKeptTheFile = QStringLiteral("the kernel refused to send the file back");

using Run = ZentiqTest::ProgramRun;

Run run(const QString& program, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const Run r = ZentiqTest::runProgram(program, arguments, environment, QString(), RunLimitMs);
    ZentiqTest::failLateEnd(r, __FILE__, __LINE__);
    return r;
}

// The largest peak RSS of any child this test has waited for, and of theirs
// that they waited for: the viewers, and the readers they reaped.
long childrenPeakKb()
{
    rusage usage = {};
    ::getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

// The values of the lines of what --print printed that begin with caption.
QStringList printedValues(const QString& out, const QString& caption)
{
    QStringList values;
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        if (line.startsWith(caption + QLatin1Char('\t')))
            values.append(line.mid(caption.size() + 1));
    }
    return values;
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The children of a process, as the kernel lists them.
QList<qint64> childrenOf(qint64 pid)
{
    QFile list(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    QList<qint64> children;
    if (!list.open(QIODevice::ReadOnly))
        return children;
    for (const QByteArray& word : list.readAll().split(' ')) {
        if (!word.trimmed().isEmpty())
            children.append(word.trimmed().toLongLong());
    }
    return children;
}

// The state letter of /proc/PID/stat ('R', 'S', 'T', 'Z', ...); none for a
// process that is gone.
QByteArray stateOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray text = stat.readAll();
    const int end = text.lastIndexOf(')');
    return end < 0 ? QByteArray() : text.mid(end + 2, 1);
}

// Gone, or ended and waiting for whoever inherited it to reap it.
bool hasEnded(qint64 pid)
{
    const QByteArray state = stateOf(pid);
    return state.isEmpty() || state == "Z";
}

// The processes of the viewer's that are not copies of it: the reader host.
QList<qint64> hostsOf(qint64 viewer)
{
    const auto exeOf = [](qint64 pid) {
        return QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    };
    const QString viewerProgram = exeOf(viewer);
    QList<qint64> hosts;
    for (const qint64 child : childrenOf(viewer)) {
        if (exeOf(child) != viewerProgram)
            hosts.append(child);
    }
    return hosts;
}

} // namespace

class TestReaderProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void aFailingReaderCostsOneFile_data();
    void aFailingReaderCostsOneFile();
    void eachFileHasAReaderOfItsOwn();
    void displayNamesLastAsLongAsTheirFile();
    void aLongNameKeepsTheDialogNarrow();
    void missingReader();
    void anOverrunningReaderIsKilled();
    void aSpinningReaderIsKilledWhileADialogIsShown();
    void theReaderDiesWithTheViewer();
    void aLongRunHoldsWhatItsFirstFilesHeld();

private:
    QString file(const QString& name) const { return work.filePath(name); }
    // What the stand-in does before it is asked, for the first reader of
    // the next run; empty for nothing.
    bool misbehaveBeforeRequest(const QString& way);

    QTemporaryDir work;
    QString viewer;
    Run reference;
    qint64 referenceMs = 0;
};

void TestReaderProcess::initTestCase()
{
    QVERIFY(work.isValid());
    // The viewer looks for its reader next to itself.
    viewer = file(QStringLiteral("zentiq-fileinfo"));
    QVERIFY(QFile::copy(Viewer, viewer));
    // And its window half.
    QVERIFY(QFile::copy(QStringLiteral(ZENTIQ_VIEWER_WINDOW_PATH),
                        file(QFileInfo(QStringLiteral(ZENTIQ_VIEWER_WINDOW_PATH)).fileName())));
    QVERIFY(QFile::copy(QStringLiteral(ZENTIQ_TEST_READER_PATH),
                        file(QStringLiteral("zentiq-fileinfo-reader"))));
    for (const char* word :
         {"CRASH",     "STOP",      "BLOCK",     "FORBIDDEN", "CHILDREN", "HUGE",
          "NAMES",     "TWICE",     "THENCRASH", "WRONGID",   "LONGNAME", "FITTEDNAME",
          "BADREASON", "ESCREASON", "ESCDIAG",   "PID",       "NAMED",    "UNNAMED",
          "ALLOCATE",  "ATTACH",    "SPIN",      "XCPU"}) {
        QVERIFY(writeFile(file(QString::fromLatin1(word).toLower() + QStringLiteral(".mp4")),
                          QByteArray(word) + QByteArray(4096, '\0')));
    }
    // The real viewer and reader, on the sample shown twice.
    QElapsedTimer timer;
    timer.start();
    reference = run(Viewer, {QStringLiteral("--print"), Sample, Sample});
    referenceMs = timer.elapsed();
    QVERIFY2(reference.finished && reference.exitCode == 0 && reference.err.isEmpty(),
             qPrintable(reference.err));
    QVERIFY(reference.out.count(QStringLiteral(" - File information")) == 2);
}

bool TestReaderProcess::misbehaveBeforeRequest(const QString& way)
{
    QFile::remove(file(QStringLiteral("readers-started")));
    if (way.isEmpty())
        return !QFile::exists(file(QStringLiteral("before-request"))) ||
               QFile::remove(file(QStringLiteral("before-request")));
    return writeFile(file(QStringLiteral("before-request")), "1 " + way.toLatin1() + '\n');
}

void TestReaderProcess::aFailingReaderCostsOneFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("reason");
    // What the reader wrote on its stderr, as the viewer shows it.
    QTest::addColumn<QString>("diagnostic");
    const QString sample = Sample;
    QTest::newRow("crashed reader") << "crash.mp4"
                                    << "" << Crashed << "";
    QTest::newRow("reader killed by its sandbox") << "forbidden.mp4"
                                                  << "" << Stopped << "";
    // Both wait out the viewer's own bound on one file.
    QTest::newRow("stopped reader") << "stop.mp4"
                                    << "" << TooLong << "";
    QTest::newRow("read that never returns") << "block.mp4"
                                             << "" << TooLong << "";
    QTest::newRow("processor time used up") << "xcpu.mp4"
                                            << "" << TooLong << "";
    QTest::newRow("300 000 children") << "children.mp4"
                                      << "" << Stopped << "";
    QTest::newRow("256 MiB record") << "huge.mp4"
                                    << "" << Stopped << "";
    QTest::newRow("a million display names") << "names.mp4"
                                             << "" << Stopped << "";
    QTest::newRow("answer sent twice") << "twice.mp4"
                                       << "" << Stopped << "";
    QTest::newRow("answer, then a crash") << "thencrash.mp4"
                                          << "" << Crashed << "";
    QTest::newRow("answer with a wrong id") << "wrongid.mp4"
                                            << "" << Stopped << "";
    QTest::newRow("2000-character name") << "longname.mp4"
                                         << "" << Stopped << "";
    QTest::newRow("a gigabyte asked for, past the reader's bound")
        << "allocate.mp4"
        << "" << QStringLiteral("Out of memory") << "";
    QTest::newRow("reason no reader gives") << "badreason.mp4"
                                            << "" << Stopped << "";
    QTest::newRow("answer with its file attached") << "attach.mp4"
                                                   << "" << Stopped << "";
    QTest::newRow("escape codes in a reason")
        << "escreason.mp4"
        << ""
        << QStringLiteral(
               "Damaged or truncated media file (\u241B]0;owned\u2407\u241B[2J\u241B[31mred)")
        << "";
    QTest::newRow("escape codes in a diagnostic")
        << "escdiag.mp4"
        << "" << Crashed << QStringLiteral("\u241B]0;owned\u2407\u241B[2Jcleared\u240Dover");
    // The first reader started misbehaves before it has been asked; whichever
    // file it was for costs, the others are shown.
    QTest::newRow("answer before the request") << sample << "early-record" << Stopped << "";
    QTest::newRow("bytes before the request") << sample << "early-bytes" << Stopped << "";
    QTest::newRow("request never read") << sample << "never-read" << TooLong << "";
}

void TestReaderProcess::aFailingReaderCostsOneFile()
{
    QFETCH(QString, name);
    QFETCH(QString, before);
    QFETCH(QString, reason);
    QFETCH(QString, diagnostic);
    if (name == QLatin1String("allocate.mp4") && Zentiq::Sandbox::sandboxIsLoosened())
        QSKIP("the sanitizer build bounds no address space: its shadow memory is larger");
    const QString path = QFileInfo(name).isAbsolute() ? name : file(name);
    QVERIFY(misbehaveBeforeRequest(before));
    // The file after the failing one gets a new reader.
    QElapsedTimer timer;
    timer.start();
    const Run r = run(viewer, {QStringLiteral("--print"), Sample, path, Sample});
    const qint64 elapsed = timer.elapsed();
    QVERIFY(misbehaveBeforeRequest(QString()));
    QVERIFY2(r.finished, "the viewer waited for its reader without bound");
    // A file the kernel itself kept from crossing back leaves the stand-in
    // with no answer, which then ends as a reader that failed.
    if (r.err.contains(KernelKeptTheFile)) {
        reason = Crashed;
        diagnostic = QStringLiteral("zentiq-test-reader: ") + KernelKeptTheFile;
    }
    QCOMPARE(r.out, reference.out);
    const QString reported = QStringLiteral("zentiq-fileinfo: %1: %2\n").arg(path, reason);
    QVERIFY2(r.err.endsWith(reported), qPrintable(r.err));
    // One file reported, once.
    QCOMPARE(r.err.count(QStringLiteral("zentiq-fileinfo: %1: ").arg(path)), 1);
    if (!diagnostic.isEmpty()) {
        QVERIFY2(r.err.contains(QStringLiteral("zentiq-fileinfo: %1\n").arg(diagnostic)),
                 qPrintable(r.err));
    } else if (reason != Crashed) {
        // Nothing else said either; a reader that crashes may have said so
        // itself first (a sanitizer's report).
        QVERIFY2(r.err.count(QStringLiteral("zentiq-fileinfo:")) == 1, qPrintable(r.err));
    }
    QVERIFY2(!r.err.contains(QChar(0x1b)) && !r.err.contains(QChar(0x07)) &&
                 !r.err.contains(QLatin1Char('\r')),
             "a terminal sequence reached the terminal");
    QCOMPARE(r.exitCode, 1);
    QVERIFY2(elapsed < FileCostLimitMs + referenceMs,
             qPrintable(QStringLiteral("the file cost %1 ms").arg(elapsed - referenceMs)));
    QVERIFY2(childrenPeakKb() < PeakMemoryLimitKb,
             qPrintable(QStringLiteral("peak RSS %1 kB").arg(childrenPeakKb())));
}

void TestReaderProcess::eachFileHasAReaderOfItsOwn()
{
    // The stand-in names the format after its process.
    const QString pid = file(QStringLiteral("pid.mp4"));
    const Run r = run(viewer, {QStringLiteral("--print"), pid, pid, pid, pid, pid});
    QVERIFY2(r.finished && r.exitCode == 0 && r.err.isEmpty(), qPrintable(r.describe()));
    const QStringList formats = printedValues(r.out, QStringLiteral("File Format:"));
    QCOMPARE(formats.size(), 5);
    QCOMPARE(QSet<QString>(formats.begin(), formats.end()).size(), 5);
    for (const QString& format : formats)
        QVERIFY2(format.startsWith(QLatin1String("pid")), qPrintable(format));
}

void TestReaderProcess::displayNamesLastAsLongAsTheirFile()
{
    // Both answer with the same format id; only the first names it.
    const Run r = run(viewer, {QStringLiteral("--print"), file(QStringLiteral("named.mp4")),
                               file(QStringLiteral("unnamed.mp4"))});
    QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
    QCOMPARE(printedValues(r.out, QStringLiteral("File Format:")),
             QStringList({QStringLiteral("Named format"), QStringLiteral("zentiq-test")}));
}

void TestReaderProcess::aLongNameKeepsTheDialogNarrow()
{
    // A 2000-character name as the reader sends it: cut to a dialog's line.
    const QString pictures = file(QStringLiteral("width-%1.png"));
    const Run r = run(viewer, {QStringLiteral("--print"), QStringLiteral("--screenshot"),
                               file(QStringLiteral("width.png")), Sample,
                               file(QStringLiteral("fittedname.mp4"))});
    QVERIFY2(r.finished && r.exitCode == 0, qPrintable(r.describe()));
    const QStringList formats = printedValues(r.out, QStringLiteral("File Format:"));
    QCOMPARE(formats.size(), 2);
    QVERIFY2(formats[1].endsWith(QChar(0x2026)) && formats[1].size() < 100, qPrintable(formats[1]));
    const QImage normal(pictures.arg(1));
    const QImage longName(pictures.arg(2));
    QVERIFY(!normal.isNull() && !longName.isNull());
    // Uncut, the name alone would be some 34 000 px wide.
    QVERIFY2(longName.width() < 4 * normal.width(),
             qPrintable(
                 QStringLiteral("%1 px against %2 px").arg(longName.width()).arg(normal.width())));
}

void TestReaderProcess::missingReader()
{
    QTemporaryDir alone;
    QVERIFY(alone.isValid());
    const QString lonely = alone.filePath(QStringLiteral("zentiq-fileinfo"));
    QVERIFY(QFile::copy(Viewer, lonely));
    const Run r = run(lonely, {QStringLiteral("--print"), Sample});
    QVERIFY(r.finished);
    QCOMPARE(r.out, QString());
    QCOMPARE(r.err, QStringLiteral("zentiq-fileinfo: %1: The media reader could not be started "
                                   "(No such file or directory)\n")
                        .arg(Sample));
    QCOMPARE(r.exitCode, 1);
}

void TestReaderProcess::anOverrunningReaderIsKilled()
{
    // The last file stops its reader too, and is asked for only once the
    // first has been given up on (more files lie between than the viewer asks
    // ahead): the run goes on for its bound, so a reader left running would
    // still be there, not ended with the host.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    const QString stopped = file(QStringLiteral("stop.mp4"));
    QStringList arguments = {QStringLiteral("--print"), stopped};
    for (int i = 0; i < 15; ++i)
        arguments.append(Sample);
    arguments.append(stopped);
    process.start(viewer, arguments);
    QVERIFY(process.waitForStarted());
    qint64 host = 0;
    qint64 first = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QList<qint64> hosts = hostsOf(process.processId());
            host = hosts.isEmpty() ? 0 : hosts.first();
            for (const qint64 reader : host ? childrenOf(host) : QList<qint64>()) {
                if (stateOf(reader) == "T")
                    first = reader;
            }
            return first != 0;
        }(),
        5000);
    QByteArray err;
    QTRY_VERIFY_WITH_TIMEOUT(
        (err += process.readAllStandardError()).contains(": " + TooLong.toUtf8()),
        FileCostLimitMs + 3000);
    QVERIFY2(!hasEnded(host), "the run ended before the reader was looked at");
    QTRY_VERIFY_WITH_TIMEOUT(hasEnded(first), 2000);
    process.kill();
    QVERIFY(process.waitForFinished());
}

void TestReaderProcess::aSpinningReaderIsKilledWhileADialogIsShown()
{
    // A real X server, where the viewer shows its first dialog and waits for
    // a user who never comes; the second file's reader spins meanwhile.
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        QSKIP("Xvfb is not installed (Debian package xvfb)");
    QProcess server;
    QString display;
    for (int attempt = 0; attempt < 50 && display.isEmpty(); ++attempt) {
        const QString candidate =
            QStringLiteral(":%1").arg(100 + QRandomGenerator::global()->bounded(800));
        server.start(xvfb, {candidate, QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp")});
        QVERIFY(server.waitForStarted());
        // Ours once its lock file names it; one that lost the number to
        // another server ends at once.
        QFile lock(QStringLiteral("/tmp/.X%1-lock").arg(candidate.mid(1)));
        const QByteArray ours = QByteArray::number(server.processId());
        if (!QTest::qWaitFor(
                [&] {
                    lock.close();
                    return server.state() == QProcess::NotRunning ||
                           (lock.open(QIODevice::ReadOnly) && lock.readAll().trimmed() == ours &&
                            QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X") +
                                              candidate.mid(1)));
                },
                5000) ||
            server.state() == QProcess::NotRunning) {
            server.kill();
            server.waitForFinished();
            continue;
        }
        display = candidate;
    }
    QVERIFY2(!display.isEmpty(), "Xvfb found no free display");

    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_XCB_GL_INTEGRATION"), QStringLiteral("none"));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(viewer, {Sample, file(QStringLiteral("spin.mp4"))});
    QVERIFY(process.waitForStarted());
    qint64 spinning = 0;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QList<qint64> hosts = hostsOf(process.processId());
            for (const qint64 reader :
                 hosts.isEmpty() ? QList<qint64>() : childrenOf(hosts.first())) {
                if (stateOf(reader) == "R")
                    spinning = reader;
            }
            return spinning != 0;
        }(),
        5000);
    // Gone within its bound, which ran from before it was seen, the first
    // dialog still on screen.
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(hasEnded(spinning), FileCostLimitMs);
    QVERIFY2(clock.elapsed() < FileCostLimitMs, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(process.state(), QProcess::Running);
    process.kill();
    QVERIFY(process.waitForFinished());
    server.kill();
    server.waitForFinished();
}

void TestReaderProcess::theReaderDiesWithTheViewer()
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    // A stopped reader does not notice that its socket has closed.
    process.start(viewer, {QStringLiteral("--print"), file(QStringLiteral("stop.mp4"))});
    QVERIFY(process.waitForStarted());
    // The reader host, and the reader it forked for the file; beside the
    // host, the viewer's own child that opens the files, a copy of the viewer.
    const auto exeOf = [](qint64 pid) {
        return QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    };
    const QString viewerProgram = exeOf(process.processId());
    QList<qint64> children;
    QList<qint64> hosts;
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            children = childrenOf(process.processId());
            hosts.clear();
            for (const qint64 child : children) {
                if (exeOf(child) != viewerProgram)
                    hosts.append(child);
            }
            return !hosts.isEmpty();
        }(),
        5000);
    QCOMPARE(hosts.size(), 1);
    QVERIFY2(children.size() <= 2, qPrintable(QString::number(children.size())));
    QList<qint64> readers;
    QTRY_VERIFY_WITH_TIMEOUT(!(readers = childrenOf(hosts.first())).isEmpty(), 5000);
    QCOMPARE(readers.size(), 1);
    process.kill();
    QVERIFY(process.waitForFinished());
    for (const qint64 child : children)
        QTRY_VERIFY_WITH_TIMEOUT(hasEnded(child), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(hasEnded(readers.first()), 5000);
}

// The descriptor tables of the viewer, its reader host and its opener, read
// from /proc while the viewer waits on a reader that is stopped for it: a
// table that grows with the files read (a pidfd, a file or a socket kept for
// each) would run a long run out of descriptors. Two paused files, early and
// late in a run of many, each with more files after it than the viewer asks
// ahead and has readers started for, so that as many are started at both.
// How many of the host's words the viewer has read by then (each reader's
// pidfd comes with one) depends on the moment: its pidfds are bounded by its
// readers' sockets instead.
void TestReaderProcess::aLongRunHoldsWhatItsFirstFilesHeld()
{
    constexpr int Files = 56;
    const QList<int> paused = {4, Files - 24};
    QStringList names;
    for (int i = 0; i < Files; ++i) {
        const QString name = file(QStringLiteral("run-%1.mp4").arg(i, 2, 10, QLatin1Char('0')));
        QFile::remove(name);
        QVERIFY(paused.contains(i) ? writeFile(name, "PAUSE" + QByteArray(4096, '\0'))
                                   : QFile::copy(Sample, name));
        names.append(name);
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(viewer, QStringList(QStringLiteral("--print")) + names);
    QVERIFY(process.waitForStarted());
    const qint64 viewerPid = process.processId();
    const auto exeOf = [](qint64 pid) {
        return QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
    };

    struct Counts
    {
        // The viewer's descriptors but its pidfds; its pidfds and sockets.
        int viewer = 0;
        int viewerPidfds = 0;
        int viewerSockets = 0;
        int host = 0;
        int opener = 0;
        bool operator==(const Counts& other) const
        {
            return viewer == other.viewer && host == other.host && opener == other.opener;
        }
    };
    QList<Counts> counts;
    for (const int pause : paused) {
        qint64 host = 0;
        qint64 opener = 0;
        qint64 reader = 0;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const qint64 child : childrenOf(viewerPid))
                    (exeOf(child) == exeOf(viewerPid) ? opener : host) = child;
                reader = 0;
                for (const qint64 forked : host ? childrenOf(host) : QList<qint64>()) {
                    if (stateOf(forked) == "T")
                        reader = forked;
                }
                return reader != 0 && opener != 0;
            }(),
            5000);
        // The viewer waits on the stopped reader; the host and the opener
        // finish what they were doing.
        Counts now;
        const auto settled = [&] {
            const Counts before = now;
            const QList<QString> held = ZentiqTest::descriptorsOf(viewerPid).values();
            now.viewerPidfds = int(held.count(QStringLiteral("anon_inode:[pidfd]")));
            now.viewer = int(held.size()) - now.viewerPidfds;
            now.viewerSockets =
                int(std::count_if(held.begin(), held.end(), [](const QString& target) {
                    return target.startsWith(QLatin1String("socket:["));
                }));
            // A pidfd for each reader still alive, however many are ahead.
            now.host = int(ZentiqTest::descriptorsOf(host).size()) - int(childrenOf(host).size());
            now.opener = int(ZentiqTest::descriptorsOf(opener).size());
            return now == before;
        };
        QTRY_VERIFY_WITH_TIMEOUT(settled(), 3000);
        counts.append(now);
        // A pidfd for the host and one at most for each reader, whose
        // socket the viewer holds beside the host's and the opener's.
        QVERIFY2(now.viewerPidfds <= now.viewerSockets - 1,
                 qPrintable(QStringLiteral("the viewer holds %1 pidfds and %2 sockets at %3")
                                .arg(now.viewerPidfds)
                                .arg(now.viewerSockets)
                                .arg(names[pause])));
        // The files shown already are nobody's any more.
        QList<qint64> processes = {viewerPid, host, opener};
        processes += childrenOf(host);
        for (const qint64 pid : processes) {
            const QList<QString> held = ZentiqTest::descriptorsOf(pid).values();
            for (int shown = 0; shown < pause; ++shown) {
                QVERIFY2(!held.contains(names[shown]),
                         qPrintable(QStringLiteral("process %1 (%2) holds %3, shown before %4")
                                        .arg(pid)
                                        .arg(exeOf(pid), names[shown], names[pause])));
            }
        }
        QCOMPARE(::kill(pid_t(reader), SIGCONT), 0);
    }
    QVERIFY(process.waitForFinished(RunLimitMs));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput())
                 .count(QStringLiteral(" - File information")),
             Files);
    const auto describe = [&](int at) {
        return QStringLiteral("at %1: the viewer %2 (and %3 pidfds), the host %4 beside its "
                              "readers, the opener %5")
            .arg(names[paused[at]])
            .arg(counts[at].viewer)
            .arg(counts[at].viewerPidfds)
            .arg(counts[at].host)
            .arg(counts[at].opener);
    };
    // When the tables are read a reader may be between its end and its
    // reaping, or forked and not yet told of: one or two either way. A
    // descriptor kept for each file would add one for each file between the two.
    constexpr int Slack = 2;
    const auto within = [](int later, int earlier) { return std::abs(later - earlier) <= Slack; };
    QVERIFY2(within(counts[1].viewer, counts[0].viewer) && within(counts[1].host, counts[0].host) &&
                 within(counts[1].opener, counts[0].opener),
             qPrintable(describe(0) + QStringLiteral("; ") + describe(1)));
}

QTEST_GUILESS_MAIN(TestReaderProcess)
#include "tst_readerprocess.moc"
