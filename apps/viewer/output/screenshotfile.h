// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace Zentiq {

// The files --screenshot writes; paths are bytes, as the file system spells them.

// Where the picture of the index-th of count dialogs goes: with several,
// "shot.png" becomes "shot-1.png", "shot-2.png", ... so no picture replaces
// another.
std::string screenshotPathFor(const std::string& path, int index, int count);

// Why a picture may not be written to path, or empty when it may: the name
// must end in ".png", and what is already there must be a PNG picture, so
// that a mistyped command line cannot replace a media file or anything else.
QString refusalOf(const std::string& path);

// Writes the picture's bytes to path, replacing what is there only once the
// whole picture is written. False when that failed, errno then says why.
bool writePicture(const std::string& path, const QByteArray& png);

} // namespace Zentiq
