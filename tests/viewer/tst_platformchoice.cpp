// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// Where the viewer asks Qt to put its windows, from what the environment says
// of the session, a compositor that answers on its socket or not, what it
// offers, and the platform plugins installed. The compositors are the test's
// own sockets, served by a thread that tells each client the globals the
// socket was made with; the plugins are copies of Qt's own under names of the
// test's, so that a plugin counts by the keys it declares, not by its file's
// name.
#include "platformchoice.h"
#include "waylandglobals.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

// PlatformEnvironment is a column of the test tables, so it needs a metatype, declared at global
// scope.
Q_DECLARE_METATYPE(Zentiq::PlatformEnvironment)

using namespace Zentiq;

namespace {

// A compositor on a socket of its own: to each client, as the client's
// get_registry and sync arrive, the registry's globals and the sync's done,
// or else the bytes it was given; one made silent listens and never answers.
class FakeCompositor
{
public:
    // Any step that fails leaves ready false and returns, so whoever makes a compositor has to
    // check ready before relying on it.
    FakeCompositor(const QByteArray& path, const std::vector<std::string>& globals,
                   bool silent = false)
    {
        // The address starts as zeros and the path must be shorter than sun_path, so a closing
        // zero byte remains after the copy. A path that is too long is refused, not cut, since a
        // cut one would name another socket.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
        listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // bind makes the socket's file and fails if one is already there. From listen on, the
        // kernel completes connections by itself, up to the backlog, even if nobody accepts them.
        // That is how a silent compositor can be connected to and still never answer.
        if (listening < 0 ||
            ::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listening, 16) != 0)
            return;
        ready = true;
        if (silent)
            return;
        std::string events;
        for (std::size_t i = 0; i < globals.size(); ++i) {
            const std::string& name = globals[i];
            // The length on the wire counts the closing zero byte, and the string is then padded
            // to a multiple of 4. For "wl_shm" that is 7 and 8.
            const std::uint32_t length = static_cast<std::uint32_t>(name.size() + 1);
            const std::uint32_t padded = (length + 3) / 4 * 4;
            // A message opens with the object's id and a word holding its size in bytes above its
            // opcode. Object 2 is the registry and opcode 0 its global event. The 20 bytes are
            // five words: id, size and opcode, the global's number, the string's length and the
            // version. "wl_shm" thus makes a message of 20 + 8 = 28 bytes.
            const std::uint32_t words[] = {2, ((20 + padded) << 16) | 0,
                                           static_cast<std::uint32_t>(i + 1), length};
            events.append(reinterpret_cast<const char*>(words), sizeof words);
            events.append(name);
            // The closing zero byte and the padding in one go: 8 - 6 = 2 zeros after "wl_shm".
            events.append(padded - name.size(), '\0');
            const std::uint32_t version = 1;
            events.append(reinterpret_cast<const char*>(&version), sizeof version);
        }
        // The done event of the sync's callback, 12 bytes long. It comes last and tells the client
        // that the globals are complete. The fixed ids ask that the client number its registry 2
        // and its callback 3, the first free ids after the display's 1.
        const std::uint32_t done[] = {3, (12u << 16) | 0, 1};
        events.append(reinterpret_cast<const char*>(done), sizeof done);
        serve(events);
    }
    // One that answers with these bytes, whatever they are.
    static std::unique_ptr<FakeCompositor> sending(const QByteArray& path, std::string bytes)
    {
        // Made as a silent one, so that the constructor stops before it starts a thread. Starting
        // a second thread over a running one would end the program.
        auto compositor = std::make_unique<FakeCompositor>(path, std::vector<std::string>(), true);
        compositor->serve(std::move(bytes));
        return compositor;
    }
    ~FakeCompositor()
    {
        // The order matters: shutdown wakes the thread out of accept4, join waits until it has
        // left its loop, and the descriptor is closed last. Closed earlier, its number could be
        // given to another file while the thread still used it.
        if (listening >= 0)
            ::shutdown(listening, SHUT_RDWR);
        if (server.joinable())
            server.join();
        if (listening >= 0)
            ::close(listening);
    }
    // The object owns a descriptor and its thread holds a pointer to it, so it can be neither
    // copied nor moved. The tests therefore keep it in a unique_ptr.
    FakeCompositor(const FakeCompositor&) = delete;
    FakeCompositor& operator=(const FakeCompositor&) = delete;

    // True once the socket listens. Clients may connect from then on, and wait in the backlog
    // until the thread accepts them.
    bool ready = false;

private:
    void serve(std::string events)
    {
        // The thread takes the bytes over as its own, but reads listening through this, so the
        // object has to outlive it. The destructor sees to that by joining.
        server = std::thread([this, events = std::move(events)] {
            for (;;) {
                const int client = ::accept4(listening, nullptr, nullptr, SOCK_CLOEXEC);
                // The way out of the loop: accept4 fails once the destructor has shut the socket
                // down.
                if (client < 0)
                    return;
                // get_registry and sync, 12 bytes each.
                char requests[24];
                std::size_t got = 0;
                // A stream socket may hand over the 24 bytes in pieces, so reading goes on until
                // they are complete, or the client has closed or failed.
                while (got < sizeof requests) {
                    const ssize_t count = ::read(client, requests + got, sizeof requests - got);
                    if (count <= 0)
                        break;
                    got += static_cast<std::size_t>(count);
                }
                // A client that connects and leaves without asking gets no answer, and the loop
                // goes on to the next one.
                if (got == sizeof requests)
                    (void)::write(client, events.data(), events.size());
                ::close(client);
            }
        });
    }

    // Stays -1 if no socket was opened, which the destructor takes as nothing to close.
    int listening = -1;
    std::thread server;
};

} // namespace

class TestPlatformChoice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the other slots, so the sockets, descriptors and plugin folders it prepares
    // are there when the _data slots put them into rows.
    void initTestCase();
    void cleanupTestCase();
    void choice_data();
    void choice();
    void decorations_data();
    void decorations();
    void openGlIntegration_data();
    void openGlIntegration();
    void globalsAreReadWithinTheirMessages_data();
    void globalsAreReadWithinTheirMessages();

private:
    // Holds the compositors' sockets and the two plugin folders, and serves as the runtime
    // directory of the rows.
    QTemporaryDir dir;
    std::vector<std::unique_ptr<FakeCompositor>> compositors;
    // Both ends of a connected pair. A row passes on the number of the first; the second is kept
    // open so that the first stays connected.
    int handedOver[2] = {-1, -1};
    // The pair made in decorations_data, kept here because its rows are used after that function
    // has returned.
    std::vector<int> handedOverToo;
    // A valid descriptor of something else, for the row where the number handed over is no
    // connection.
    int notASocket = -1;
    // The first folder holds the Wayland plugin under another name, the second another plugin
    // under the Wayland plugin's name.
    QString withWayland;
    QString namedLikeWayland;
};

void TestPlatformChoice::initTestCase()
{
    QVERIFY(dir.isValid());
    const auto socket = [this](const char* name) {
        return QFile::encodeName(dir.filePath(QLatin1String(name)));
    };
    const std::vector<std::string> plain{"wl_compositor", "wl_shm", "xdg_wm_base"};
    std::vector<std::string> decorating = plain;
    // The decoration manager goes in second place, so a reader that looks just at the first or the
    // last global misses it.
    decorating.insert(decorating.begin() + 1, "zxdg_decoration_manager_v1");
    compositors.push_back(std::make_unique<FakeCompositor>(socket("wayland-test"), plain));
    compositors.push_back(
        std::make_unique<FakeCompositor>(socket("wayland-decorating"), decorating));
    // The globals given here are never sent, as a silent compositor returns before it builds any
    // events.
    compositors.push_back(
        std::make_unique<FakeCompositor>(socket("wayland-silent"), decorating, true));
    // A global whose interface's length runs past its message.
    const std::uint32_t runsPast[] = {2, (20u << 16) | 0, 1, 200, 0};
    compositors.push_back(FakeCompositor::sending(
        socket("wayland-nonsense"),
        std::string(reinterpret_cast<const char*>(runsPast), sizeof runsPast)));
    for (const auto& compositor : compositors)
        QVERIFY(compositor->ready);
    // A connected pair stands in for a compositor's connection that was opened beforehand and
    // inherited.
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, handedOver), 0);
    // A folder opens like a file, which gives a descriptor with a valid number that is not a
    // socket.
    notASocket = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_CLOEXEC);
    QVERIFY(notASocket >= 0);

    // Qt's own plugins, where it finds its offscreen platform.
    QString qtPlatforms;
    // The first library path that has the offscreen plugin is taken, and the Wayland plugin is
    // then looked for in the same folder.
    for (const QString& path : QCoreApplication::libraryPaths()) {
        if (QFile::exists(path + QStringLiteral("/platforms/libqoffscreen.so"))) {
            qtPlatforms = path + QStringLiteral("/platforms");
            break;
        }
    }
    QVERIFY2(!qtPlatforms.isEmpty(), "Qt's platform plugins are not where Qt looks for them");
    QString wayland;
    // Either plugin will do, and the first one found is copied.
    for (const QString& name :
         {QStringLiteral("libqwayland-generic.so"), QStringLiteral("libqwayland-egl.so")}) {
        if (QFile::exists(qtPlatforms + QLatin1Char('/') + name)) {
            wayland = qtPlatforms + QLatin1Char('/') + name;
            break;
        }
    }
    // Without the plugin there is nothing to copy, and a skip in this slot skips the whole test
    // case.
    if (wayland.isEmpty())
        QSKIP("Qt's Wayland platform plugin is not installed (Debian package qtwayland5)");
    withWayland = dir.filePath(QStringLiteral("with-wayland"));
    namedLikeWayland = dir.filePath(QStringLiteral("named-like-wayland"));
    QVERIFY(QDir().mkpath(withWayland) && QDir().mkpath(namedLikeWayland));
    // The names are crossed on purpose: the Wayland plugin becomes libqdesktop.so and the
    // offscreen one libqwayland-generic.so. A search by file name would get both folders wrong.
    QVERIFY(QFile::copy(wayland, withWayland + QStringLiteral("/libqdesktop.so")));
    QVERIFY(QFile::copy(qtPlatforms + QStringLiteral("/libqoffscreen.so"),
                        namedLikeWayland + QStringLiteral("/libqwayland-generic.so")));
}

void TestPlatformChoice::cleanupTestCase()
{
    // Destroying the compositors joins their threads, which is done before the remaining
    // descriptors are closed.
    compositors.clear();
    // A descriptor is still -1 if initTestCase stopped before it was opened.
    for (int fd : {handedOver[0], handedOver[1], notASocket}) {
        if (fd >= 0)
            ::close(fd);
    }
    for (int fd : handedOverToo)
        ::close(fd);
}

void TestPlatformChoice::choice_data()
{
    QTest::addColumn<PlatformEnvironment>("surroundings");
    QTest::addColumn<bool>("showsNothing");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QString>("missingDisplay");

    const QByteArray runtime = QFile::encodeName(dir.path());
    // The rows are copies of this one surrounding with little changed, so a difference in the
    // result can be laid to that change.
    PlatformEnvironment wayland;
    wayland.waylandDisplay = "wayland-test";
    wayland.runtimeDirectory = runtime;
    // The misleading folder comes first, so the search has to go on past a plugin that does not
    // fit.
    wayland.platformPluginDirectories = QStringList{namedLikeWayland, withWayland};
    PlatformEnvironment waylandWithX = wayland;
    waylandWithX.x11Display = ":1";
    PlatformEnvironment withoutPlugin = wayland;
    // The second folder does not exist, and the search has to take that as holding no plugin.
    withoutPlugin.platformPluginDirectories =
        QStringList{namedLikeWayland, dir.filePath(QStringLiteral("no-such-folder"))};
    PlatformEnvironment withoutPluginWithX = withoutPlugin;
    withoutPluginWithX.x11Display = ":1";
    PlatformEnvironment byPath = wayland;
    // With an absolute path the runtime directory is not needed, and it is cleared to show that.
    byPath.waylandDisplay = runtime + "/wayland-test";
    byPath.runtimeDirectory.clear();
    PlatformEnvironment gone = wayland;
    // No socket of this name is made, so connecting fails.
    gone.waylandDisplay = "wayland-gone";
    PlatformEnvironment goneWithX = gone;
    goneWithX.x11Display = ":1";
    PlatformEnvironment noRuntime = wayland;
    noRuntime.runtimeDirectory.clear();
    PlatformEnvironment x11;
    x11.x11Display = ":1";
    x11.platformPluginDirectories = QStringList{withWayland};
    PlatformEnvironment handed = wayland;
    handed.waylandDisplay.clear();
    // The connection is passed as its descriptor's number in text, with no display named beside
    // it.
    handed.waylandSocket = QByteArray::number(handedOver[0]);
    PlatformEnvironment handedNoSocket = handed;
    handedNoSocket.waylandSocket = QByteArray::number(notASocket);
    // Takes its surroundings by value, so the shared ones above stay without a platform.
    const auto chose = [](PlatformEnvironment surroundings, const char* platform) {
        surroundings.platform = platform;
        return surroundings;
    };
    // An empty platform in the result means that none is picked: the user's own choice stands, or
    // a display is missing.
    const QByteArray kept;
    const QString none;
    const QString goneMissing = QStringLiteral("no Wayland compositor at wayland-gone");

    // A run that shows nothing goes offscreen whatever the session offers, and in the next row
    // even against the platform the user named.
    QTest::newRow("--print on a Wayland session")
        << wayland << true << QByteArray("offscreen") << none;
    QTest::newRow("--print, the user's platform")
        << chose(wayland, "xcb") << true << QByteArray("offscreen") << none;
    QTest::newRow("compositor, Wayland plugin")
        << wayland << false << QByteArray("wayland") << none;
    QTest::newRow("compositor and X, Wayland plugin")
        << waylandWithX << false << QByteArray("wayland") << none;
    QTest::newRow("compositor by its path") << byPath << false << QByteArray("wayland") << none;
    QTest::newRow("compositor's connection handed over")
        << handed << false << QByteArray("wayland") << none;
    // A compositor that answers is no use without the plugin, so X is taken where DISPLAY is set.
    QTest::newRow("compositor and X, only a plugin named like Wayland's")
        << withoutPluginWithX << false << QByteArray("xcb") << none;
    // With no way left, the message gives both reasons, the missing plugin and the missing X
    // display.
    QTest::newRow("compositor without X, no Wayland plugin")
        << withoutPlugin << false << kept
        << "Qt's Wayland platform is not installed, DISPLAY is not set";
    QTest::newRow("compositor gone, X") << goneWithX << false << QByteArray("xcb") << none;
    QTest::newRow("compositor gone, no X") << gone << false << kept << goneMissing;
    QTest::newRow("compositor's socket without a runtime folder")
        << noRuntime << false << kept
        << "no Wayland compositor at wayland-test, XDG_RUNTIME_DIR is not set";
    QTest::newRow("a handed-over descriptor that is no socket")
        << handedNoSocket << false << kept
        << QStringLiteral("no Wayland compositor on the connection WAYLAND_SOCKET=%1 hands over")
               .arg(notASocket);
    QTest::newRow("X only") << x11 << false << QByteArray("xcb") << none;
    // Nothing names a display here, which gives the offscreen platform and no complaint. A display
    // that is named but does not answer is reported instead.
    QTest::newRow("no display at all")
        << PlatformEnvironment() << false << QByteArray("offscreen") << none;
    QTest::newRow("the user's xcb on a Wayland session")
        << chose(waylandWithX, "xcb") << false << kept << none;
    QTest::newRow("the user's wayland, compositor there")
        << chose(wayland, "wayland") << false << kept << none;
    // A platform the user chose is not replaced, but its display is still looked for. The names
    // wayland and wayland-egl are treated alike.
    QTest::newRow("the user's wayland-egl, compositor gone")
        << chose(gone, "wayland-egl") << false << kept << goneMissing;
    // The name counts without regard to case, and what follows the colon is left aside.
    QTest::newRow("the user's Wayland with arguments, compositor gone")
        << chose(gone, "Wayland:nodecoration") << false << kept << goneMissing;
    QTest::newRow("the user's wayland, no display named")
        << chose(noRuntime, "wayland") << false << kept
        << "no Wayland compositor at wayland-test, XDG_RUNTIME_DIR is not set";
    QTest::newRow("the user's xcb, no X display")
        << chose(wayland, "xcb") << false << kept << "no X display, DISPLAY is not set";
    // A list is not checked at all: no display is set here, and still none is reported missing.
    QTest::newRow("the user's list, left to Qt")
        << chose(PlatformEnvironment(), "wayland;xcb") << false << kept << none;
    QTest::newRow("the user's offscreen") << chose(wayland, "offscreen") << false << kept << none;
}

void TestPlatformChoice::choice()
{
    QFETCH(PlatformEnvironment, surroundings);
    QFETCH(bool, showsNothing);
    QFETCH(QByteArray, platform);
    QFETCH(QString, missingDisplay);

    const PlatformChoice choice = platformChoiceFor(surroundings, showsNothing);
    QCOMPARE(choice.platform, platform);
    QCOMPARE(choice.missingDisplay, missingDisplay);
}

void TestPlatformChoice::decorations_data()
{
    QTest::addColumn<PlatformEnvironment>("surroundings");
    QTest::addColumn<bool>("decorates");

    PlatformEnvironment plain;
    plain.waylandDisplay = "wayland-test";
    plain.runtimeDirectory = QFile::encodeName(dir.path());
    plain.platformPluginDirectories = QStringList{withWayland};
    // A short time, as the row with the silent compositor has to wait it out.
    plain.compositorAnswerTime = std::chrono::milliseconds(200);
    // Each call copies plain as it is at that moment, so plain has to be complete before the first
    // call.
    const auto at = [&plain](const char* display) {
        PlatformEnvironment surroundings = plain;
        surroundings.waylandDisplay = display;
        return surroundings;
    };
    PlatformEnvironment byPath = at("wayland-decorating");
    byPath.waylandDisplay = byPath.runtimeDirectory + "/wayland-decorating";
    byPath.runtimeDirectory.clear();
    PlatformEnvironment chosen = at("wayland-decorating");
    chosen.platform = "wayland";
    // "0" would not switch Qt's decorations off, but it is the user's word, and then the
    // compositor's decorating is not reported.
    PlatformEnvironment userSaid = at("wayland-decorating");
    userSaid.disableDecorations = "0";
    PlatformEnvironment xcb = at("wayland-decorating");
    xcb.platform = "xcb";
    xcb.x11Display = ":1";
    // This pair is stored for cleanupTestCase at once, since the rows need its descriptors open
    // until the test has run.
    int pair[2];
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    handedOverToo = {pair[0], pair[1]};
    // The display named here does offer a decoration manager. The row still expects false, so a
    // connection handed over goes before the name and is not asked for its globals.
    PlatformEnvironment handed = at("wayland-decorating");
    handed.waylandSocket = QByteArray::number(pair[0]);

    QTest::newRow("no decoration manager") << plain << false;
    QTest::newRow("a decoration manager") << at("wayland-decorating") << true;
    QTest::newRow("a decoration manager, by its path") << byPath << true;
    QTest::newRow("the user's wayland, a decoration manager") << chosen << true;
    QTest::newRow("the user's word on Qt's decorations") << userSaid << false;
    QTest::newRow("the user's xcb") << xcb << false;
    QTest::newRow("a connection handed over") << handed << false;
    // The connection succeeds, so this compositor counts as present, but its globals do not arrive
    // within the 200 milliseconds.
    QTest::newRow("a compositor that says nothing") << at("wayland-silent") << false;
    QTest::newRow("a compositor that sends nonsense") << at("wayland-nonsense") << false;
}

// Where the compositor decorates windows, Qt is told to draw none; a
// compositor that does not say so in time has not.
void TestPlatformChoice::decorations()
{
    QFETCH(PlatformEnvironment, surroundings);
    QFETCH(bool, decorates);

    QElapsedTimer timer;
    timer.start();
    const PlatformChoice choice = platformChoiceFor(surroundings, false);
    QCOMPARE(choice.compositorDecorates, decorates);
    // The silent compositor and the one sending nonsense must also count as there: failing to list
    // globals is not the same as a missing display.
    QVERIFY(choice.missingDisplay.isEmpty());
    // Five seconds are added for a busy machine, so a row with 200 milliseconds may take up to
    // 5200.
    QVERIFY2(timer.elapsed() < surroundings.compositorAnswerTime.count() + 5000,
             "the compositor's answer was waited for beyond its time");
}

void TestPlatformChoice::openGlIntegration_data()
{
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<QByteArray>("used");

    // A null QByteArray stands for a variable that is not set, an empty one for a variable set to
    // nothing. Both lead to "none".
    QTest::newRow("not set") << QByteArray() << QByteArray("none");
    QTest::newRow("set empty") << QByteArray("") << QByteArray("none");
    QTest::newRow("the user's GLX") << QByteArray("xcb_glx") << QByteArray("xcb_glx");
    QTest::newRow("the user's EGL") << QByteArray("xcb_egl") << QByteArray("xcb_egl");
}

// X without OpenGL unless the user asked for it.
void TestPlatformChoice::openGlIntegration()
{
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, used);

    // The function under test works on the process's own environment, so the platform is
    // remembered here and put back below.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (given.isNull())
        qunsetenv("QT_XCB_GL_INTEGRATION");
    else
        qputenv("QT_XCB_GL_INTEGRATION", given);
    // A run that shows nothing: no display is looked for, nothing ends it.
    choosePlatform(true, [] { QFAIL("the viewer was ended"); });
    // The result is read before the environment is put back, and compared last: a failing QCOMPARE
    // returns at once and would leave the changes to the rows that follow.
    const QByteArray result = qgetenv("QT_XCB_GL_INTEGRATION");
    qunsetenv("QT_XCB_GL_INTEGRATION");
    qputenv("QT_QPA_PLATFORM", platform);
    QCOMPARE(result, used);
}

// One global event as a compositor sends it, its interface's length and its
// size as given: the interface is its length with the closing zero byte, then
// its bytes padded to 4, and a version word should follow.
std::string globalEvent(const std::string& interface, std::uint32_t length, std::uint32_t size)
{
    // Length and size are written as given, even where they contradict the string. The size must
    // be at least 16, or the resize below would cut into these four words.
    const std::uint32_t head[] = {2, (size << 16) | 0, 1, length};
    std::string bytes(reinterpret_cast<const char*>(head), sizeof head);
    bytes += interface;
    // Fills up with zeros or cuts to the size. "wl_shm" at size 28 gets two zeros of padding and a
    // version word of 0; at size 20 just "wl_s" is left of it.
    bytes.resize(size, '\0');
    return bytes;
}

void TestPlatformChoice::globalsAreReadWithinTheirMessages_data()
{
    QTest::addColumn<QByteArray>("events");
    QTest::addColumn<bool>("believed");
    // A proper done event follows each global, so a refusal is due to the global and not to an
    // answer that never ended.
    const auto bytes = [](const std::string& event) {
        const std::uint32_t done[] = {3, (12u << 16) | 0, 1};
        return QByteArray::fromStdString(
            event + std::string(reinterpret_cast<const char*>(done), sizeof done));
    };
    // "wl_shm" with its zero byte is 7 bytes, padded to 8.
    QTest::newRow("interface and version") << bytes(globalEvent("wl_shm", 7, 28)) << true;
    // At 24 bytes the padded string just fits and no version word is left.
    QTest::newRow("interface running into its version")
        << bytes(globalEvent("wl_shm", 7, 24)) << false;
    QTest::newRow("interface filling its message") << bytes(globalEvent("wl_shm", 7, 20)) << false;
    // The seven bytes counted are all letters, so the last of them is not the zero byte that has
    // to close the string.
    QTest::newRow("interface without its zero byte")
        << bytes(globalEvent("wl_shmX", 7, 28)) << false;
    // Even an empty string has a length of 1 for its zero byte, so 0 is not a valid string here.
    QTest::newRow("interface of no length") << bytes(globalEvent("", 0, 20)) << false;
}

// What a compositor says of a global is read inside that global's message, or
// not believed: a string that runs into the word after it would be read out
// of the next message, or past what was received.
void TestPlatformChoice::globalsAreReadWithinTheirMessages()
{
    QFETCH(QByteArray, events);
    QFETCH(bool, believed);
    // The rows share this path and closing a socket leaves its file behind, so the file is removed
    // first, or bind would fail from the second row on.
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("wayland-edge")));
    ::unlink(path.constData());
    const auto compositor = FakeCompositor::sending(path, events.toStdString());
    QVERIFY(compositor->ready);
    // The time is generous because the compositor answers at once: a refusal should come from the
    // bytes and not from the clock.
    const std::optional<std::vector<std::string>> globals =
        waylandGlobalsAt(path.toStdString(), std::chrono::milliseconds(5000));
    // Disbelief is an empty optional, which differs from a list without globals.
    QCOMPARE(globals.has_value(), believed);
    if (believed)
        QVERIFY(*globals == std::vector<std::string>{"wl_shm"});
}

// The platform is what is being chosen, so the test runs without a GUI application. A
// QCoreApplication is enough for the library paths.
QTEST_GUILESS_MAIN(TestPlatformChoice)
#include "tst_platformchoice.moc"
