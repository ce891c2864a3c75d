// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "toolkitwarmup.h"

#include <QCoreApplication>
#include <QIcon>
#include <QImageReader>

#include <atomic>

#include <fontconfig/fontconfig.h>

namespace Zentiq {

namespace {

std::atomic<ToolkitWarmUp*> current{nullptr};

} // namespace

ToolkitWarmUp::ToolkitWarmUp()
{
    current = this;
    // Qt calls its pre-routines once the platform integration and its theme are made,
    // before the rest of the application object: the icon theme can be searched from then.
    static const bool hooked = (qAddPreRoutine(&ToolkitWarmUp::platformMade), true);
    (void)hooked;
    fontsAndPlugins = std::thread([this] { loadFontsThenPlugins(); });
}

ToolkitWarmUp::~ToolkitWarmUp()
{
    finish();
    current = nullptr;
}

void ToolkitWarmUp::platformMade()
{
    if (ToolkitWarmUp* warmUp = current.load())
        warmUp->startImageWork();
}

void ToolkitWarmUp::loadFontsThenPlugins()
{
    // fontconfig makes its one configuration safely from any thread; Qt's font
    // database then finds it made.
    FcInit();
    std::unique_lock<std::mutex> lock(mutex);
    fontsReady = true;
    changed.notify_all();
    changed.wait(lock, [this] { return imageWorkStarted || finishing; });
    if (!imageWorkStarted)
        return;
    lock.unlock();
    // Each plugin is loaded to ask whether it reads the style's PNG.
    QImageReader::supportedImageFormats();
}

void ToolkitWarmUp::startImageWork()
{
    std::lock_guard<std::mutex> lock(mutex);
    if (imageWorkStarted || finishing)
        return;
    imageWorkStarted = true;
    changed.notify_all();
    // The theme's answer is cached by name and looked up again for the button, where
    // the style gives buttons icons; nothing of the GUI thread uses icons until finish().
    iconTheme = std::thread([] { QIcon::fromTheme(QStringLiteral("dialog-ok")).isNull(); });
}

ToolkitWarmUp::ApplicationHeld ToolkitWarmUp::applicationMade()
{
    startImageWork();
    return ApplicationHeld(*this);
}

void ToolkitWarmUp::awaitFonts()
{
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait(lock, [this] { return fontsReady; });
}

void ToolkitWarmUp::finish()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        finishing = true;
        changed.notify_all();
    }
    if (fontsAndPlugins.joinable())
        fontsAndPlugins.join();
    if (iconTheme.joinable())
        iconTheme.join();
}

} // namespace Zentiq
