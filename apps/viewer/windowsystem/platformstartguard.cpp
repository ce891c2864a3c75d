// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "platformstartguard.h"

#include "displayform.h"
#include "exitstatus.h"
#include "messages.h"
#include "writefully.h"

#include <QByteArray>
#include <QMessageLogContext>

#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace Zentiq {

namespace {

// A message held back, with what its context pointed at: Qt's categories,
// files and functions are static strings.
struct HeldMessage
{
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::function<void()> atExit;
std::vector<HeldMessage> heldMessages;
// Where stderr went before the platform started, and the file that takes its
// place meanwhile; -1 when it was not taken.
int savedStderr = -1;
int heldStderr = -1;

bool isPlatformCategory(const char* category)
{
    return category != nullptr && std::strncmp(category, "qt.qpa", 6) == 0;
}

bool isPluginLoaderCategory(const char* category)
{
    return std::strcmp(category, "qt.qpa.plugin") == 0;
}

// Libraries below Qt (libwayland, EGL, Mesa) write to stderr themselves, so
// the descriptor itself is taken: an anonymous file in memory, which is never
// full and never blocks the writer.
void holdStandardError()
{
    heldStderr = ::memfd_create("zentiq-platform-start", MFD_CLOEXEC);
    if (heldStderr < 0)
        return;
    savedStderr = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
    if (savedStderr < 0 || ::dup2(heldStderr, STDERR_FILENO) < 0) {
        if (savedStderr >= 0)
            ::close(savedStderr);
        ::close(heldStderr);
        savedStderr = heldStderr = -1;
    }
}

// Puts stderr back; what was written to it meanwhile is given on when
// replay says so, or else dropped.
void releaseStandardError(bool replay)
{
    if (savedStderr < 0)
        return;
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);
    if (replay && ::lseek(heldStderr, 0, SEEK_SET) == 0) {
        char buffer[4096];
        ssize_t count;
        while ((count = ::read(heldStderr, buffer, sizeof buffer)) > 0)
            writeFully(STDERR_FILENO, buffer, static_cast<std::size_t>(count));
    }
    ::close(heldStderr);
    savedStderr = heldStderr = -1;
}

void holdPlatformMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // What the platform said of itself is the reason; the fatal message
        // only says that no platform started, and the plugin loader only
        // that one could not be loaded. Of a list of platforms, each tried in
        // turn, the first one's words are given.
        QString reason;
        for (const HeldMessage& message : heldMessages) {
            if (isPlatformCategory(message.category) && !isPluginLoaderCategory(message.category)) {
                reason = message.text;
                break;
            }
        }
        for (auto it = heldMessages.cbegin(); reason.isEmpty() && it != heldMessages.cend(); ++it) {
            if (isPlatformCategory(it->category))
                reason = it->text;
        }
        PlatformStartGuard::endWithoutDisplay(reason, atExit);
    }
    if (isPlatformCategory(context.category)) {
        heldMessages.push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    // Whatever else is said goes to stderr, which is held back as well.
    previousHandler(type, context, text);
}

} // namespace

PlatformStartGuard::PlatformStartGuard(std::function<void()> beforeExit)
{
    atExit = std::move(beforeExit);
    previousHandler = qInstallMessageHandler(holdPlatformMessages);
    holdStandardError();
}

PlatformStartGuard::~PlatformStartGuard()
{
    releaseStandardError(true);
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        previousHandler(message.type, context, message.text);
    }
    heldMessages.clear();
    atExit = nullptr;
}

void PlatformStartGuard::endWithoutDisplay(const QString& reason,
                                           const std::function<void()>& beforeExit)
{
    // Nothing held back is given on: the line below says all of it.
    releaseStandardError(false);
    QByteArray line = "no display to show the dialog on";
    // It names the display as the environment gave it, in the form the
    // viewer shows names in, so no control character reaches the terminal.
    if (!reason.isEmpty())
        line += " (" + displayFormOf(reason).toLocal8Bit() + ')';
    line += "; use --print or --screenshot PNG, which work without one";
    printErrorBytes(line);
    if (beforeExit)
        beforeExit();
    ::_exit(ExitUsage);
}

} // namespace Zentiq
