// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QByteArray>
#include <QString>

// The viewer's messages on stderr, one line each, after the program's name:
// "zentiq-fileinfo: text". text is already in the form it is to be shown in
// (names from outside in displayFormOf). False when it could not be written.
bool printError(const QString& text);
// The same line as bytes, for a text already in the locale's encoding.
bool printErrorBytes(const QByteArray& text);
