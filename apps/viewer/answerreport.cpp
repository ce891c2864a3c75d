// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "answerreport.h"

#include "displayform.h"
#include "messages.h"
#include "reasontext.h"

#include <QByteArray>

namespace Zentiq {

QString reportAnswer(const Answer& answer, const QString& fileText)
{
    for (const QByteArray& line : QByteArray::fromStdString(answer.diagnostics).split('\n')) {
        // Text ending in a newline splits with an empty last piece: "a\nb\n" gives "a", "b" and
        // "", and only the first two are printed.
        if (!line.isEmpty())
            printError(displayFormOf(QString::fromUtf8(line)));
    }
    // Tested only after the loop, so the diagnostics of a described file are printed too.
    if (answer.info)
        return QString();
    const QString reason = reasonText(answer.reason);
    printError(displayFormOf(fileText) + QStringLiteral(": ") + reason);
    return reason;
}

} // namespace Zentiq
