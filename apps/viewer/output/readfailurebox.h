// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QString>

#include <memory>

class QMessageBox;

namespace Zentiq {

// The box that tells a person a file could not be read: its name on one line,
// elided in its middle where it would not fit, the reason below; plain text.
std::unique_ptr<QMessageBox> makeReadFailureBox(const QString& shownName, const QString& reason);

} // namespace Zentiq
