// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QString>

#include <memory>

class QMessageBox;

namespace Zentiq {

// The message box that tells a person a file could not be read: the file's
// name on one line, shortened in its middle when it would not fit one, and
// below it the reason, which is never shortened. Both are plain text.
std::unique_ptr<QMessageBox> makeReadFailureBox(const QString& shownName, const QString& reason);

} // namespace Zentiq
