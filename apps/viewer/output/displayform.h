// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QString>

namespace Zentiq {

// Outside text (a file name, a reason's detail) as the viewer shows it among its
// own: control characters as visible placeholders, right-to-left text isolated
// (U+2068 ... U+2069) with its direction controls closed inside; plain text as is.
QString displayFormOf(const QString& name);

} // namespace Zentiq
