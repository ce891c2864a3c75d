// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QCoreApplication>
#include <QString>

// The viewer's own messages, in the "Viewer" catalogue: in the user's language
// once the application has installed its translators, as written before.
inline QString viewerText(const char* text)
{
    return QCoreApplication::translate("Viewer", text);
}
