// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QObject>

class QKeyEvent;

namespace Zentiq {

// The platform's quit key (Ctrl+Q) in any window of the run, a modal dialog
// over another window included, which a window's own shortcut would not
// reach. Installed on the application as an event filter; the key goes no
// further.
class EndRunKey : public QObject
{
    Q_OBJECT

public:
    explicit EndRunKey(QObject* parent = nullptr);

    static bool isEndRunKey(const QKeyEvent& event);

Q_SIGNALS:
    void pressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace Zentiq
