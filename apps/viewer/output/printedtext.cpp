// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "printedtext.h"

#include "messages.h"
#include "writefully.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace Zentiq {

namespace {

// Names and codec texts come from files; a tab or line break in one must not
// break the one-row-per-line shape of the output, nor must the line and
// paragraph separators, which line-based readers take for line breaks.
QString oneLine(QString text)
{
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return text;
}

} // namespace

QStringList printedLines(const QString& title, const QList<QStringList>& rows)
{
    QStringList lines{oneLine(title)};
    for (const QStringList& row : rows) {
        QStringList texts;
        for (const QString& text : row)
            texts.append(oneLine(text));
        lines.append(texts.join(QLatin1Char('\t')));
    }
    return lines;
}

bool TextPrinter::print(const QStringList& lines)
{
    if (failed)
        return false;
    QByteArray text = lines.join(QLatin1Char('\n')).toUtf8() + '\n';
    if (printedBefore)
        text.prepend('\n');
    printedBefore = true;
    if (!writeFully(STDOUT_FILENO, text.constData(), static_cast<std::size_t>(text.size()))) {
        printErrorBytes(QByteArray("the output could not be written: ") +
                        QByteArray(std::strerror(errno)));
        failed = true;
    }
    return !failed;
}

} // namespace Zentiq
