// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "toolkitwarmup.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QStyle>

#include <fontconfig/fontconfig.h>

namespace Zentiq {

ToolkitWarmUp::ToolkitWarmUp() : fontsAndPlugins([this] { loadFontsThenPlugins(); })
{}

ToolkitWarmUp::~ToolkitWarmUp()
{
    finish();
}

void ToolkitWarmUp::loadFontsThenPlugins()
{
    // fontconfig makes its one configuration safely from any thread; Qt's font
    // database then finds it made.
    FcInit();
    std::unique_lock<std::mutex> lock(mutex);
    fontsReady = true;
    changed.notify_all();
    changed.wait(lock, [this] { return told; });
    if (!buttonIcons)
        return;
    lock.unlock();
    // Each plugin is loaded to ask whether it reads the style's PNG.
    QImageReader::supportedImageFormats();
}

void ToolkitWarmUp::applicationMade()
{
    const bool icons =
        QApplication::style()->styleHint(QStyle::SH_DialogButtonBox_ButtonsHaveIcons);
    // The theme's answer is cached by name and looked up again for the button;
    // nothing of the GUI thread uses icons until finish().
    if (icons)
        iconTheme = std::thread([] { QIcon::fromTheme(QStringLiteral("dialog-ok")).isNull(); });
    std::lock_guard<std::mutex> lock(mutex);
    told = true;
    buttonIcons = icons;
    changed.notify_all();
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
        told = true;
        changed.notify_all();
    }
    if (fontsAndPlugins.joinable())
        fontsAndPlugins.join();
    if (iconTheme.joinable())
        iconTheme.join();
}

} // namespace Zentiq
