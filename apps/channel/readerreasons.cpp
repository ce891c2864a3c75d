// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readerreasons.h"

#include <zentiq/mediafile/reasons.h>

namespace Zentiq::ReaderReasons {

namespace Reason = MediaProbe::Reason;

// Takes reasons of the form "text (detail)" apart, so that isReaderReason can check the text
// against the known lists and fitReason can shorten the detail alone. The two parts in Split are
// views into the caller's string and last no longer than it does.
bool splitDetail(std::string_view reason, Split& split)
{
    const std::size_t open = reason.find(" (");
    if (open == std::string_view::npos || open == 0 || reason.size() < open + 3 ||
        reason.back() != ')')
        return false;
    split.text = reason.substr(0, open);
    split.detail = reason.substr(open + 2, reason.size() - open - 3);
    return true;
}

bool isReaderReason(std::string_view reason)
{
    for (const char* text : Reason::Alone) {
        if (reason == text)
            return true;
    }
    Split split;
    // A text of WithDetail has to bring a detail: the bare text and "text ()" are both refused.
    if (!splitDetail(reason, split) || split.detail.empty())
        return false;
    for (const char* text : Reason::WithDetail) {
        if (split.text == text)
            return true;
    }
    return false;
}

std::string fitReason(const std::string& reason, std::size_t limit)
{
    if (reason.size() <= limit)
        return reason;
    Split split;
    if (!splitDetail(reason, split) || split.text.size() + 3 > limit)
        return reason.substr(0, limit);
    const std::size_t detailAt = split.text.size() + 2;
    // One byte is kept for the ')' put back below: "abc (defghij)" at limit 10 is cut at 9 and
    // gives "abc (defg)".
    std::size_t cut = limit - 1;
    while (cut > detailAt && (static_cast<unsigned char>(reason[cut]) & 0xC0) == 0x80)
        --cut;
    return reason.substr(0, cut) + ')';
}

} // namespace Zentiq::ReaderReasons
