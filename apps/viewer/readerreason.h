// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QString>

#include <string>

// Why the reader gave no description of a file, in the user's language once
// the application has installed its translators: the reader answers in
// English. A detail in brackets after the text (a number, the system's or
// FFmpeg's own words) is kept as it came.
QString readerReasonText(const std::string& reason);
