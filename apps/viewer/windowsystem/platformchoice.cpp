// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "platformchoice.h"

#include "platformstartguard.h"
#include "waylandglobals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLibrary>
#include <QPluginLoader>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace Zentiq {

namespace {

// The name of the platform that a QT_QPA_PLATFORM value starts, without the
// arguments after its colon; empty for a list of platforms to try in turn,
// which Qt itself works through.
QByteArray platformNameOf(const QByteArray& value)
{
    if (value.contains(';'))
        return QByteArray();
    const int colon = value.indexOf(':');
    return (colon < 0 ? value : value.left(colon)).trimmed().toLower();
}

bool isWaylandPlatform(const QByteArray& name)
{
    return name.startsWith("wayland");
}

// The display libwayland connects to: WAYLAND_DISPLAY, or its default.
QByteArray waylandDisplayName(const PlatformEnvironment& environment)
{
    return environment.waylandDisplay.isEmpty() ? QByteArrayLiteral("wayland-0")
                                                : environment.waylandDisplay;
}

QString compositorMissing(const PlatformEnvironment& environment)
{
    if (!environment.waylandSocket.isEmpty())
        return QStringLiteral("no Wayland compositor on the connection WAYLAND_SOCKET=") +
               QFile::decodeName(environment.waylandSocket) + QStringLiteral(" hands over");
    QString missing = QStringLiteral("no Wayland compositor at ") +
                      QFile::decodeName(waylandDisplayName(environment));
    if (!waylandDisplayName(environment).startsWith('/') && environment.runtimeDirectory.isEmpty())
        missing += QStringLiteral(", XDG_RUNTIME_DIR is not set");
    return missing;
}

// Qt takes a platform by the keys its plugins declare, which it reads from
// the plugin files without loading them; so does this.
bool declaresKey(const QString& path, const QString& key)
{
    const QJsonObject metaData =
        QPluginLoader(path).metaData().value(QLatin1String("MetaData")).toObject();
    for (const QJsonValue& name : metaData.value(QLatin1String("Keys")).toArray()) {
        if (name.toString().compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool hasPlatformPlugin(const QStringList& directories, const QString& key)
{
    // Those named after the key first: each file read costs a little.
    QStringList named;
    QStringList others;
    for (const QString& directory : directories) {
        const QDir folder(directory);
        for (const QString& file : folder.entryList(QDir::Files)) {
            if (QLibrary::isLibrary(file))
                (file.contains(key, Qt::CaseInsensitive) ? named : others)
                    .append(folder.filePath(file));
        }
    }
    for (const QStringList* files : {&named, &others}) {
        for (const QString& path : *files) {
            if (declaresKey(path, key))
                return true;
        }
    }
    return false;
}

QByteArray variable(const char* name)
{
    return qgetenv(name);
}

// The path of the socket of the display the environment name; empty when
// they name none that can be reached by a path.
QByteArray waylandSocketPath(const PlatformEnvironment& environment)
{
    const QByteArray name = waylandDisplayName(environment);
    if (name.startsWith('/'))
        return name;
    if (!environment.runtimeDirectory.isEmpty())
        return environment.runtimeDirectory + '/' + name;
    return QByteArray();
}

// Whether the compositor draws the decorations of its windows. Asked only
// where the user said nothing of Qt's, and not over a connection handed over,
// which is Qt's to use.
bool compositorDecorates(const PlatformEnvironment& environment)
{
    if (!environment.disableDecorations.isEmpty() || !environment.waylandSocket.isEmpty())
        return false;
    const QByteArray path = waylandSocketPath(environment);
    if (path.isEmpty())
        return false;
    const auto globals = waylandGlobalsAt(path.toStdString(), environment.compositorAnswerTime);
    return globals && std::find(globals->cbegin(), globals->cend(), "zxdg_decoration_manager_v1") !=
                          globals->cend();
}

} // namespace

PlatformEnvironment PlatformEnvironment::current()
{
    PlatformEnvironment environment;
    environment.platform = variable("QT_QPA_PLATFORM");
    environment.waylandDisplay = variable("WAYLAND_DISPLAY");
    environment.waylandSocket = variable("WAYLAND_SOCKET");
    environment.runtimeDirectory = variable("XDG_RUNTIME_DIR");
    environment.x11Display = variable("DISPLAY");
    environment.disableDecorations = variable("QT_WAYLAND_DISABLE_WINDOWDECORATION");
    // Where Qt looks for a platform: the folder the environment names for
    // platforms alone, then the platforms folder of each plugin folder.
    const QByteArray platformPath = variable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!platformPath.isEmpty())
        environment.platformPluginDirectories.append(QFile::decodeName(platformPath));
    for (const QString& path : QCoreApplication::libraryPaths())
        environment.platformPluginDirectories.append(path + QStringLiteral("/platforms"));
    return environment;
}

bool waylandCompositorAnswers(const PlatformEnvironment& environment)
{
    // A connection the compositor handed over, by its descriptor's number,
    // as libwayland reads it.
    if (!environment.waylandSocket.isEmpty()) {
        bool number = false;
        const int fd = environment.waylandSocket.toInt(&number);
        struct stat status
        {};
        return number && fd >= 0 && ::fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode);
    }
    const QByteArray path = waylandSocketPath(environment);
    if (path.isEmpty())
        return false;

    const int fd = connectWaylandSocket(path.toStdString());
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

PlatformChoice platformChoiceFor(const PlatformEnvironment& environment, bool showsNothing)
{
    if (showsNothing)
        return {QByteArrayLiteral("offscreen"), QString()};
    const bool x11Named = !environment.x11Display.isEmpty();
    if (!environment.platform.isEmpty()) {
        const QByteArray chosen = platformNameOf(environment.platform);
        if (isWaylandPlatform(chosen)) {
            if (!waylandCompositorAnswers(environment))
                return {QByteArray(), compositorMissing(environment)};
            return {QByteArray(), QString(), compositorDecorates(environment)};
        }
        if (chosen == "xcb" && !x11Named)
            return {QByteArray(), QStringLiteral("no X display, DISPLAY is not set")};
        return {};
    }
    const bool waylandNamed =
        !environment.waylandDisplay.isEmpty() || !environment.waylandSocket.isEmpty();
    if (waylandNamed && waylandCompositorAnswers(environment)) {
        if (hasPlatformPlugin(environment.platformPluginDirectories, QStringLiteral("wayland")))
            return {QByteArrayLiteral("wayland"), QString(), compositorDecorates(environment)};
        if (!x11Named)
            return {QByteArray(),
                    QStringLiteral("Qt's Wayland platform is not installed, DISPLAY is not set")};
        return {QByteArrayLiteral("xcb"), QString()};
    }
    if (x11Named)
        return {QByteArrayLiteral("xcb"), QString()};
    if (waylandNamed)
        return {QByteArray(), compositorMissing(environment)};
    // No display at all: offscreen Qt starts, and a run that would show the
    // dialog is refused once it has.
    return {QByteArrayLiteral("offscreen"), QString()};
}

void choosePlatform(bool showsNothing, const std::function<void()>& beforeExit)
{
    const PlatformChoice choice = platformChoiceFor(PlatformEnvironment::current(), showsNothing);
    if (!choice.missingDisplay.isEmpty())
        PlatformStartGuard::endWithoutDisplay(choice.missingDisplay, beforeExit);
    if (!choice.platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", choice.platform);
    // The dialog draws without OpenGL, yet Qt makes each window one that
    // OpenGL could draw in later, which loads the OpenGL driver (GLX on X, EGL
    // on Wayland), half of the time until the window is shown. Windows drawn
    // by the CPU need none of it.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    // Qt's Wayland platform loads EGL also to ask whether it can draw
    // decorations, before it asks whether the compositor wants them.
    if (choice.compositorDecorates)
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");
    // Nor does Qt's X platform need its OpenGL integration for anything
    // else. Whoever set the variable wants what it says.
    if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}

} // namespace Zentiq
