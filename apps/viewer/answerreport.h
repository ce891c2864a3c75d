// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "answer.h"

#include <QString>

namespace Zentiq {

// What stderr is told of one file's answer: its reader's own lines, and why a
// file that has no description has none ("name: reason"). The reason, in the
// user's language; empty for a file that was described.
QString reportAnswer(const Answer& answer, const QString& fileText);

} // namespace Zentiq
