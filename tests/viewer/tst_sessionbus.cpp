// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// When the viewer tells D-Bus that no session bus can be reached: only where
// D-Bus itself would find none, by an address, a socket in the runtime folder
// or a dbus-launch to start one; the runtime folder and the PATH are the test's.
#include "sessionbus.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Runs markUnreachableSessionBus in an environment arranged by the test and checks what is left in
// DBUS_SESSION_BUS_ADDRESS. Each row says which of three ways to a bus exist: an address, a socket
// in the runtime folder, a launcher on the PATH. Two temporary folders stand for the runtime
// folder and the PATH, and the variables are set before the call. A null QByteArray stands for an
// unset variable, an empty one for a variable set to nothing.
class TestSessionBus : public QObject
{
    Q_OBJECT

private slots:
    void disabledOnlyWhereNoneCouldBeFound_data();
    void disabledOnlyWhereNoneCouldBeFound();
};

void TestSessionBus::disabledOnlyWhereNoneCouldBeFound_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<bool>("socketInRuntimeFolder");
    QTest::addColumn<bool>("launcherOnPath");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("nothing to find") << QByteArray() << false << false << QByteArray("disabled:");
    QTest::newRow("an address given")
        << QByteArray("unix:path=/nowhere") << false << false << QByteArray("unix:path=/nowhere");
    // Set but empty still counts as given, so the value must be left alone.
    QTest::newRow("an empty address given") << QByteArray("") << false << false << QByteArray("");
    QTest::newRow("the runtime folder's socket") << QByteArray() << true << false << QByteArray();
    QTest::newRow("a launcher on the PATH") << QByteArray() << false << true << QByteArray();
}

void TestSessionBus::disabledOnlyWhereNoneCouldBeFound()
{
    QFETCH(QByteArray, address);
    QFETCH(bool, socketInRuntimeFolder);
    QFETCH(bool, launcherOnPath);
    QFETCH(QByteArray, expected);
    // The PATH set below cannot hide a launcher at this fixed place.
    if (QFileInfo(QStringLiteral("/usr/bin/dbus-launch")).isExecutable())
        QSKIP("this machine can launch a session bus (/usr/bin/dbus-launch)");

    QTemporaryDir runtime;
    QTemporaryDir bin;
    QVERIFY(runtime.isValid() && bin.isValid());
    int bus = -1;
    if (socketInRuntimeFolder) {
        bus = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(bus >= 0);
        sockaddr_un name = {};
        name.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(runtime.filePath(QStringLiteral("bus")));
        // Strictly less, to leave room for the terminating zero that qstrcpy writes.
        QVERIFY(path.size() < int(sizeof name.sun_path));
        qstrcpy(name.sun_path, path.constData());
        // bind alone creates the socket file; nothing listens on it.
        QCOMPARE(::bind(bus, reinterpret_cast<sockaddr*>(&name), sizeof name), 0);
    } else {
        // A file that is no socket is no bus.
        QFile notABus(runtime.filePath(QStringLiteral("bus")));
        QVERIFY(notABus.open(QIODevice::WriteOnly));
    }
    if (launcherOnPath) {
        // Has to be executable to count as a launcher; the script itself only fails.
        QFile launcher(bin.filePath(QStringLiteral("dbus-launch")));
        QVERIFY(launcher.open(QIODevice::WriteOnly));
        launcher.write("#!/bin/sh\nexit 1\n");
        launcher.close();
        QVERIFY(launcher.setPermissions(QFile::ReadOwner | QFile::ExeOwner));
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("PATH", QFile::encodeName(bin.path()));
    if (address.isNull())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);

    Zentiq::markUnreachableSessionBus();

    // qgetenv returns an empty array both for an unset and for an empty variable, so whether it is
    // set is checked separately.
    QCOMPARE(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), !expected.isNull());
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), expected.isNull() ? QByteArray() : expected);
    if (bus >= 0)
        ::close(bus);
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_sessionbus.moc"
