// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <cstddef>

namespace Zentiq {

// Writes all of data to the descriptor, however many write() calls it takes.
// False when a write failed; errno then says why.
bool writeFully(int fd, const char* data, std::size_t size);

} // namespace Zentiq
