// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "messages.h"

#include "writefully.h"

#include <unistd.h>

namespace Zentiq {

// Turns a message into one prefixed line on stderr, encoding a QString for the locale first.
bool printError(const QString& text)
{
    return printErrorBytes(text.toLocal8Bit());
}

bool printErrorBytes(const QByteArray& text)
{
    // Joined first, so that one write can carry the whole line.
    const QByteArray line = QByteArray(ProgramName) + ": " + text + '\n';
    return writeFully(STDERR_FILENO, line.constData(), static_cast<std::size_t>(line.size()));
}

} // namespace Zentiq
