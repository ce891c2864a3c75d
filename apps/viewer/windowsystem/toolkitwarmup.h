// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// What the toolkit reads from disk before its first window, read on threads of
// their own while the application starts and the font database is made.
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace Zentiq {

// fontconfig's configuration and font caches from construction on, beside the
// platform's start (made once nothing changes the environment any more); once the
// platform and its theme exist, inside the application's construction, the image plugins
// Qt loads one by one to read the style's OK icon, and the icon theme's search for one
// of its own. One warm-up at a time.
class ToolkitWarmUp
{
public:
    ToolkitWarmUp();
    ~ToolkitWarmUp();

    ToolkitWarmUp(const ToolkitWarmUp&) = delete;
    ToolkitWarmUp& operator=(const ToolkitWarmUp&) = delete;

    // Held from the application's construction to before its end: the threads use
    // it, so they are done before it goes.
    class ApplicationHeld
    {
    public:
        explicit ApplicationHeld(ToolkitWarmUp& warmUp) : warmUp(warmUp) {}
        ~ApplicationHeld() { warmUp.finish(); }
        ApplicationHeld(const ApplicationHeld&) = delete;
        ApplicationHeld& operator=(const ApplicationHeld&) = delete;

    private:
        ToolkitWarmUp& warmUp;
    };

    // The application exists; called on the GUI thread.
    [[nodiscard]] ApplicationHeld applicationMade();
    // Until fontconfig is ready, so that Qt does not read it a second time.
    void awaitFonts();
    // Until everything is done: from here the GUI thread has the toolkit to itself.
    void finish();

private:
    void loadFontsThenPlugins();
    // Where the application's construction has made the platform, or later.
    void startImageWork();
    static void platformMade();

    std::mutex mutex;
    std::condition_variable changed;
    bool fontsReady = false;
    bool imageWorkStarted = false;
    bool finishing = false;
    std::thread fontsAndPlugins;
    std::thread iconTheme;
};

} // namespace Zentiq
