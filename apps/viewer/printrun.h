// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "commandline.h"

#include <vector>

namespace Zentiq {

class ReaderClient;

// --print without a window: what each file's dialog shows, made from the
// dialog's own texts, printed as the capture prints the dialog's labels. The
// first file has been asked for already. The exit status.
int printTexts(const std::vector<CommandLineName>& files, ReaderClient& reader);

} // namespace Zentiq
