// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "platformstartguard.h"

#include "commandline.h"
#include "displayname.h"
#include "errorline.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>

#include <cstring>
#include <unistd.h>
#include <utility>
#include <vector>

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
std::vector<HeldMessage> held;

bool isPlatformCategory(const char* category)
{
    return category != nullptr && std::strncmp(category, "qt.qpa", 6) == 0;
}

void guardMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // What the platform said of itself is the reason; the fatal message
        // only says that no platform started.
        QString reason;
        for (const HeldMessage& message : held) {
            if (isPlatformCategory(message.category)) {
                reason = message.text;
                break;
            }
        }
        QByteArray line = "no display to show the dialog on";
        // It names the display as the environment gave it, in the form the
        // viewer shows names in, so no control character reaches the terminal.
        if (!reason.isEmpty())
            line += " (" + displayFormOf(reason).toLocal8Bit() + ')';
        line += "; use --print or --screenshot PNG, which work without one";
        printErrorBytes(line);
        if (atExit)
            atExit();
        ::_exit(ExitUsage);
    }
    if (isPlatformCategory(context.category)) {
        held.push_back(
            {type, context.file, context.line, context.function, context.category, text});
        return;
    }
    previousHandler(type, context, text);
}

} // namespace

PlatformStartGuard::PlatformStartGuard(std::function<void()> beforeExit)
{
    atExit = std::move(beforeExit);
    previousHandler = qInstallMessageHandler(guardMessages);
}

PlatformStartGuard::~PlatformStartGuard()
{
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file, message.line, message.function,
                                         message.category);
        previousHandler(message.type, context, message.text);
    }
    held.clear();
    atExit = nullptr;
}
