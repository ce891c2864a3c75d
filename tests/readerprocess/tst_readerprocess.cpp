// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "programrun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <sys/types.h>

namespace {

// The built viewer in its own place, beside the real reader. The member viewer is a copy of it in
// the work folder, beside the misbehaving reader.
const QString Viewer = QStringLiteral(ZENTIQ_VIEWER_PATH);
const QString Sample = QStringLiteral(ZENTIQ_SAMPLE);

// Longer than the viewer's bound on one file, shorter than a hang.
constexpr int RunLimitMs = 30000;

using Run = ZentiqTest::ProgramRun;

// Runs a program to its end or to the limit. The offscreen platform lets the viewer start where
// there is no display.
Run run(const QString& program, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return ZentiqTest::runProgram(program, arguments, environment, QString(), RunLimitMs);
}

// False for a short write as well as for a file that cannot be opened. The file is closed, and so
// flushed, on return.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The children of a process, as the kernel lists them.
QList<qint64> childrenOf(qint64 pid)
{
    // This list belongs to the main thread of the process, so children forked by another thread
    // would not show. A process that is gone gives an empty list.
    QFile list(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    QList<qint64> children;
    if (!list.open(QIODevice::ReadOnly))
        return children;
    for (const QByteArray& word : list.readAll().split(' ')) {
        // The kernel ends the list with a space, which leaves an empty word after the split.
        if (!word.trimmed().isEmpty())
            children.append(word.trimmed().toLongLong());
    }
    return children;
}

// Gone, or ended and waiting for whoever inherited it to reap it.
bool hasEnded(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray text = stat.readAll();
    // The name in parentheses may itself hold spaces and parentheses, so the state is looked for
    // after the last one: in "42 (a) b) Z 1" it stands two characters on, at Z.
    const int end = text.lastIndexOf(')');
    return end < 0 || text.mid(end + 2, 1) == "Z";
}

} // namespace

class TestReaderProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void aFailingReaderCostsOneFile_data();
    void aFailingReaderCostsOneFile();
    void missingReader();
    void theReaderDiesWithTheViewer();

private:
    QString file(const QString& name) const { return work.filePath(name); }

    QTemporaryDir work;
    QString viewer;
    // What the real viewer and reader print for the sample shown twice; runs with a failing file
    // in between must print the same.
    Run reference;
};

// Builds a folder with the viewer and the test reader under the names the viewer expects, one file
// for each way of failing, and the reference output. A failure here keeps the tests from running.
void TestReaderProcess::initTestCase()
{
    QVERIFY(work.isValid());
    // The viewer looks for its reader next to itself.
    viewer = file(QStringLiteral("zentiq-fileinfo"));
    QVERIFY(QFile::copy(Viewer, viewer));
    QVERIFY(QFile::copy(QStringLiteral(ZENTIQ_TEST_READER_PATH),
                        file(QStringLiteral("zentiq-fileinfo-reader"))));
    for (const char* word : {"CRASH", "STOP", "BLOCK", "FORBIDDEN"}) {
        QVERIFY(writeFile(file(QString::fromLatin1(word).toLower() + QStringLiteral(".mp4")),
                          QByteArray(word) + QByteArray(4096, '\0')));
    }
    // The real viewer and reader, on the sample shown twice.
    reference = run(Viewer, {QStringLiteral("--print"), Sample, Sample});
    // Error output has to be empty here, so that whatever a later run reports comes from its
    // failing file.
    QVERIFY2(reference.finished && reference.exitCode == 0 && reference.err.isEmpty(),
             qPrintable(reference.err));
    QVERIFY(reference.out.count(QStringLiteral(" - File information")) == 2);
}

void TestReaderProcess::aFailingReaderCostsOneFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("crashed reader") << "crash.mp4"
                                    << "The media reader stopped while reading the file";
    QTest::newRow("reader killed by its sandbox")
        << "forbidden.mp4"
        << "The media reader was stopped for doing what a reader of files may not do";
    // Both wait out the viewer's own bound on one file.
    QTest::newRow("stopped reader") << "stop.mp4"
                                    << "Reading the file took too long";
    QTest::newRow("read that never returns") << "block.mp4"
                                             << "Reading the file took too long";
}

// Puts a failing file between two good ones. The good ones must print as in the reference, and the
// failure must show as one line on standard error and in the exit code.
void TestReaderProcess::aFailingReaderCostsOneFile()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    // The file after the failing one gets a new reader.
    const Run r = run(viewer, {QStringLiteral("--print"), Sample, file(name), Sample});
    QVERIFY2(r.finished, "the viewer waited for its reader without bound");
    QCOMPARE(r.out, reference.out);
    // A reader that crashes may say so itself first (a sanitizer's report).
    const QString reported = QStringLiteral("zentiq-fileinfo: %1: %2\n").arg(file(name), reason);
    // The report must come last, and be the viewer's one line about the whole run.
    QVERIFY2(r.err.endsWith(reported) && r.err.count(QStringLiteral("zentiq-fileinfo:")) == 1,
             qPrintable(r.err));
    // One failed file is enough for 1, although both samples were shown.
    QCOMPARE(r.exitCode, 1);
}

void TestReaderProcess::missingReader()
{
    QTemporaryDir alone;
    QVERIFY(alone.isValid());
    // The viewer's copy stands alone in its folder, so there is nothing next to it to start.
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

// Kills the viewer while its reader is stopped, and checks that the reader does not outlive it.
void TestReaderProcess::theReaderDiesWithTheViewer()
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    // A stopped reader does not notice that its socket has closed.
    process.start(viewer, {QStringLiteral("--print"), file(QStringLiteral("stop.mp4"))});
    QVERIFY(process.waitForStarted());
    QList<qint64> readers;
    // The assignment sits inside the condition so that the children are listed anew on each try,
    // until the viewer has started its reader.
    QTRY_VERIFY_WITH_TIMEOUT(!(readers = childrenOf(process.processId())).isEmpty(), 5000);
    QCOMPARE(readers.size(), 1);
    // SIGKILL leaves the viewer no chance to end its reader itself.
    process.kill();
    QVERIFY(process.waitForFinished());
    // The orphan may remain as a zombie until its new parent reaps it, which counts as ended.
    QTRY_VERIFY_WITH_TIMEOUT(hasEnded(readers.first()), 5000);
}

QTEST_GUILESS_MAIN(TestReaderProcess)
#include "tst_readerprocess.moc"
