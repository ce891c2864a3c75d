// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QObject>

// Installed on the application: every dialog is rejected as soon as its
// event loop runs, so a modal exec() returns at once. Before that, it checks
// what the fuzzer cannot see from outside: that no label of the shown dialog
// would read its text as markup and, where asked, that every number shown is
// sound. A violation aborts, which libFuzzer reports as a crash with the input
// that caused it.
class DialogDismisser : public QObject
{
    Q_OBJECT

public:
    explicit DialogDismisser(QObject* parent);

    int dismissed() const { return count; }
    // Numbers that come from a file through the reader: no "nan", no "inf",
    // nothing negative. Values a caller sets directly may be anything.
    void requireSoundNumbers(bool required) { soundNumbers = required; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int count = 0;
    bool soundNumbers = false;
};
