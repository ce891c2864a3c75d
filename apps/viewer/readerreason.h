// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QString>

#include <string>

// True when reason is one the reader gives (<zentiq/mediafile/reasons.h>): one
// of its texts as it is, or one of those that a detail follows, with a detail
// in brackets. Anything else from a reader is no reason but a reader that
// says what no reader would.
bool isReaderReason(const std::string& reason);

// Why the reader gave no description of a file, in the user's language once
// the application has installed its translators: the reader answers in
// English. A detail in brackets after the text (a number, the system's or
// FFmpeg's own words) is kept as it came, in the viewer's display form, so
// that it carries no control character to a terminal or a window.
QString readerReasonText(const std::string& reason);
