// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "commandline.h"

#include <vector>

namespace Zentiq {

class ReaderClient;

// --json: what each file's dialog would be filled from, one array on stdout
// written as the answers come, with no toolkit started. The first file has
// been asked for already. The exit status.
int printJson(const std::vector<CommandLineName>& files, ReaderClient& reader);

} // namespace Zentiq
