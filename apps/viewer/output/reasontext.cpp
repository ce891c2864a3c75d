// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "reasontext.h"

#include "displayform.h"
#include "readerreasons.h"

#include <zentiq/mediafile/reasons.h>

#include <QCoreApplication>

namespace Zentiq {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// The text in the reader's catalogue context; empty when the catalogues have
// nothing for it.
QString translated(std::string_view text)
{
    const std::string source(text);
    const QString target = QCoreApplication::translate(MediaProbe::Reason::Context, source.c_str());
    return target == fromUtf8(text) ? QString() : target;
}

} // namespace

QString reasonText(const std::string& reason)
{
    if (const QString whole = translated(reason); !whole.isEmpty())
        return whole;
    // "text (detail)": the text alone is in the catalogue.
    ReaderReasons::Split split;
    if (ReaderReasons::splitDetail(reason, split)) {
        QString lead = translated(split.text);
        if (lead.isEmpty())
            lead = fromUtf8(split.text);
        return lead + QStringLiteral(" (") + displayFormOf(fromUtf8(split.detail)) +
               QLatin1Char(')');
    }
    return displayFormOf(QString::fromStdString(reason));
}

} // namespace Zentiq
