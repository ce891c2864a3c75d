// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace Zentiq {

// The program's name, as the application, its messages and its files know it.
inline constexpr char ProgramName[] = "zentiq-fileinfo";

// The viewer's own messages, in the "Viewer" catalogue: in the user's language
// once the application has installed its translators, as written before.
inline QString viewerText(const char* text)
{
    return QCoreApplication::translate("Viewer", text);
}

// One line on stderr after the program's name: "zentiq-fileinfo: text", text
// already in the form it is shown in (names from outside in displayFormOf).
// False when it could not be written.
bool printError(const QString& text);
// The same line for a text already in the locale's encoding.
bool printErrorBytes(const QByteArray& text);

} // namespace Zentiq
