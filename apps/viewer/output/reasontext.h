// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QString>

#include <string>

namespace Zentiq {

// Why a file has no description, in the user's language once the translators
// are installed (readers and the viewer's reading answer in English). A detail
// in brackets stays as it came, in the display form.
QString reasonText(const std::string& reason);

} // namespace Zentiq
