// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// What --print writes of a dialog, whether made from the dialog's widgets or
// from its texts alone, and the writing of it to stdout.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Zentiq {

// A dialog's title, then each row it shows top to bottom, a row's texts
// separated by a tab; each text kept to one line.
QStringList printedLines(const QString& title, const QList<QStringList>& rows);

// Writes each dialog's lines to stdout, a blank line between two dialogs. A
// failure to write is told on stderr once: what follows would fail the same way.
class TextPrinter
{
public:
    // False once the output could not be written.
    bool print(const QStringList& lines);

private:
    bool printedBefore = false;
    bool failed = false;
};

} // namespace Zentiq
