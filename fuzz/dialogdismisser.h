// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QObject>

// Rejects every dialog as soon as its event loop runs, after checking that no label
// would read its text as markup and, where asked, that every number shown is sound;
// a violation aborts, which libFuzzer reports as a crash with its input.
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
