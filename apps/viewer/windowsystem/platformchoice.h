// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

namespace Zentiq {

// What the platform choice looks at: the environment's words on where
// windows go, and where Qt looks for its platform plugins.
struct PlatformEnvironment
{
    QByteArray platform;           // QT_QPA_PLATFORM, the user's own choice
    QByteArray waylandDisplay;     // WAYLAND_DISPLAY: a socket's name or absolute path
    QByteArray waylandSocket;      // WAYLAND_SOCKET: a connection handed over by the compositor
    QByteArray runtimeDirectory;   // XDG_RUNTIME_DIR, where a named socket is
    QByteArray x11Display;         // DISPLAY
    QByteArray disableDecorations; // QT_WAYLAND_DISABLE_WINDOWDECORATION, the user's word on them
    QStringList platformPluginDirectories;
    // How long a compositor has to say what it offers.
    std::chrono::milliseconds compositorAnswerTime{500};

    // The viewer's own: its environment, and Qt's plugin path
    // as the application will see it.
    static PlatformEnvironment current();
};

struct PlatformChoice
{
    // For QT_QPA_PLATFORM; empty: the environment is left as it is.
    QByteArray platform;
    // The display that is not there, said in a few words; empty when there is
    // one or the run needs none.
    QString missingDisplay;
    // The Wayland compositor decorates windows itself (it offers the
    // decoration manager): Qt then draws no decorations of its own, and needs
    // no OpenGL for them.
    bool compositorDecorates = false;
};

// Where the dialog goes. A run that shows nothing on a screen uses none,
// whatever the environment names. A platform the user chose is kept. Else a
// Wayland compositor that answers is used through Qt's Wayland platform when
// that is installed, and through X (XWayland) otherwise, as is an X display
// without a compositor. Without either there is no display, which a run that
// would show the dialog is told once Qt has started; a display that is named
// but not there is told at once.
PlatformChoice platformChoiceFor(const PlatformEnvironment& environment, bool showsNothing);

// True when a Wayland compositor listens on the display the environment
// name (WAYLAND_DISPLAY, or Qt's default wayland-0 when asked for Wayland
// without one). The connection is closed at once: it only tells.
bool waylandCompositorAnswers(const PlatformEnvironment& environment);

// Sets up the platform before the application exists: the choice above, and
// no OpenGL for a dialog that never draws with it: windows drawn by the CPU,
// no OpenGL integration for X (unless the user asked for one), and on Wayland
// no decorations of Qt's where the compositor draws its own (unless the user
// said otherwise). A display that is named but not there ends the viewer as
// one Qt cannot open does; beforeExit is what must be done first.
void choosePlatform(bool showsNothing, const std::function<void()>& beforeExit);

} // namespace Zentiq
