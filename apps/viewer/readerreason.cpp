// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readerreason.h"

#include "displayname.h"

#include <zentiq/mediafile/reasons.h>

#include <QCoreApplication>

namespace {

namespace Reason = Zentiq::MediaProbe::Reason;

// Every text the reader answers with; a reason added there is added here.
const char* const Whole[] = {Reason::NoSuchFile,       Reason::PermissionDenied,
                             Reason::TooManyLinks,     Reason::Directory,
                             Reason::NotRegular,       Reason::Empty,
                             Reason::NotMedia,         Reason::StillImage,
                             Reason::ListOfOtherFiles, Reason::RefersToOtherFiles,
                             Reason::NoStream,         Reason::NoKnownStream,
                             Reason::OutOfMemory,      Reason::TooManyStreams,
                             Reason::LargeAttachments, Reason::TooLong};
// A text listed here counts only with its detail in brackets; on its own isReaderReason() refuses
// it.
const char* const WithDetail[] = {Reason::Damaged, Reason::LargeHeaders};

// The text in the reader's catalogue context; empty when the catalogues
// have nothing for it.
QString translated(const QByteArray& text)
{
    const QString source = QString::fromUtf8(text);
    const QString target =
        QCoreApplication::translate(Zentiq::MediaProbe::Reason::Context, text.constData());
    // translate() hands back the source text when no catalogue has it, so an equal result is taken
    // as no translation.
    return target == source ? QString() : target;
}

} // namespace

bool isReaderReason(const std::string& reason)
{
    for (const char* text : Whole) {
        if (reason == text)
            return true;
    }
    for (const char* text : WithDetail) {
        const std::string lead = std::string(text) + " (";
        // The size test demands at least one character of detail: with a lead of 9 characters, an
        // empty "()" makes 10 in all and is refused, while 11 passes.
        if (reason.size() > lead.size() + 1 && reason.compare(0, lead.size(), lead) == 0 &&
            reason.back() == ')')
            return true;
    }
    return false;
}

QString readerReasonText(const std::string& reason)
{
    const QByteArray text = QByteArray::fromStdString(reason);
    // The whole text is looked up before any splitting, so a catalogue entry that itself contains
    // brackets is still found.
    if (const QString whole = translated(text); !whole.isEmpty())
        return whole;
    // "text (detail)": the text alone is in the catalogue.
    const int open = text.indexOf(" (");
    // The split is at the first " (", so brackets inside the detail survive: "A (b (c))" gives
    // open 1, lead "A" and detail "b (c)". With no " (" at all, open is -1 and the text is shown
    // whole below.
    if (open > 0 && text.endsWith(')')) {
        const QString detail = displayFormOf(QString::fromUtf8(text.mid(open + 2).chopped(1)));
        QString lead = translated(text.left(open));
        if (lead.isEmpty())
            lead = QString::fromUtf8(text.left(open));
        return lead + QStringLiteral(" (") + detail + QLatin1Char(')');
    }
    return displayFormOf(QString::fromUtf8(text));
}
