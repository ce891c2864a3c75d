// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readerreason.h"

#include "probereasons.h"

#include <QCoreApplication>

namespace {

// The text in the reader's catalogue context; empty when the catalogues
// have nothing for it.
QString translated(const QByteArray& text)
{
    const QString source = QString::fromUtf8(text);
    const QString target =
        QCoreApplication::translate(Zentiq::MediaProbe::Reason::Context, text.constData());
    return target == source ? QString() : target;
}

} // namespace

QString readerReasonText(const std::string& reason)
{
    const QByteArray text = QByteArray::fromStdString(reason);
    if (const QString whole = translated(text); !whole.isEmpty())
        return whole;
    // "text (detail)": the text alone is in the catalogue.
    const int open = text.indexOf(" (");
    if (open > 0 && text.endsWith(')')) {
        if (const QString lead = translated(text.left(open)); !lead.isEmpty())
            return lead + QString::fromUtf8(text.mid(open));
    }
    return QString::fromUtf8(text);
}
