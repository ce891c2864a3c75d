// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// The viewer's bookkeeping of its reader host's word, against a stand-in host
// (hostilehost.cpp) that tells of forks nobody asked for: such a host is given
// up, and its readers with it, rather than believed; so is one that tells of
// ends of processes it never started, whose ends would be kept for ever.
#include "hostprocess.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <csignal>
#include <sys/wait.h>

class TestHostProcess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void aHostIsBelievedForWhatItWasAsked_data();
    void aHostIsBelievedForWhatItWasAsked();

private:
    QTemporaryDir work;
};

void TestHostProcess::initTestCase()
{
    QVERIFY(work.isValid());
    for (const char* way : {"tells-each-fork", "tells-each-fork-twice", "tells-a-fork-of-itself",
                            "tells-an-end-never-started"})
        QVERIFY(QFile::link(QStringLiteral(ZENTIQ_HOSTILE_HOST_PATH),
                            work.filePath(QLatin1String(way))));
}

void TestHostProcess::aHostIsBelievedForWhatItWasAsked_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("believed");
    QTest::newRow("a fork told for each ask") << "tells-each-fork" << true;
    QTest::newRow("a fork told twice") << "tells-each-fork-twice" << false;
    QTest::newRow("a fork of its own told") << "tells-a-fork-of-itself" << false;
    QTest::newRow("an end of what it never started told") << "tells-an-end-never-started" << false;
}

// A reader whose socket is closed ends, and the host tells how. A host that has
// told of more forks than were asked for, or of an end of no fork, has its word
// about readers taken from it: it is killed, its readers die with it, and the
// reader's end is the kernel's.
void TestHostProcess::aHostIsBelievedForWhatItWasAsked()
{
    QFETCH(QString, way);
    QFETCH(bool, believed);
    Zentiq::HostProcess host(work.filePath(way).toStdString());
    Zentiq::HostProcess::Reader reader;
    QVERIFY(host.takeReader(reader));
    reader.channel.reset();
    int status = -1;
    QVERIFY(host.waitForEnd(reader, std::chrono::steady_clock::now() + std::chrono::seconds(5),
                            status));
    if (believed) {
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == 0,
                 qPrintable(QString::number(status)));
    } else {
        QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL,
                 qPrintable(QString::number(status)));
    }
    host.release(reader);
}

QTEST_GUILESS_MAIN(TestHostProcess)
#include "tst_hostprocess.moc"
