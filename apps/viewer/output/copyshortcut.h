// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QObject>

class QDialog;

namespace Zentiq {

// Gives every file information dialog a "Copy all" action, in its context menu
// and on the platform's copy shortcut, which puts what --print prints for it on
// the clipboard as plain text. Watches the application for the dialogs, so the
// library needs no hook for it.
class CopyShortcut : public QObject
{
    Q_OBJECT

public:
    explicit CopyShortcut(QObject* parent = nullptr);

    // What --print prints for the dialog, line break at the end included.
    static QString textOf(const QDialog& dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace Zentiq
