// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QString>

namespace Zentiq {

// The form of a file name that the viewer shows in a window title, a message
// box or on stderr, where the name is data among other text. Control
// characters become visible placeholders, so a name can neither break a line
// nor send a terminal sequence. A name that holds right-to-left text or
// direction controls is isolated (U+2068 ... U+2069) with every direction
// control it opens closed inside, so the text after it keeps its own
// direction. A plain name is returned as it is.
QString displayFormOf(const QString& name);

} // namespace Zentiq
