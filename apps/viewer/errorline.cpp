// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "errorline.h"

#include "fullwrite.h"

#include <unistd.h>

// Converts text to the locale's encoding where needed, then builds the whole line in memory and
// hands it to writeFully in one piece.
bool printError(const QString& text)
{
    return printErrorBytes(text.toLocal8Bit());
}

bool printErrorBytes(const QByteArray& text)
{
    const QByteArray line = "zentiq-fileinfo: " + text + '\n';
    return writeFully(STDERR_FILENO, line.constData(), static_cast<std::size_t>(line.size()));
}
