// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "printedtext.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <string>

class QDialog;

namespace Zentiq {

// Records what a file information dialog shows (text, picture or both) from
// its widgets, as a person would have seen it, and closes it.
class DialogCapture : public QObject
{
    Q_OBJECT

public:
    explicit DialogCapture(QObject* parent = nullptr);

    // Text goes to stdout when set.
    void setPrinting(bool print) { printing = print; }
    // Where the next dialog's picture is saved, as the file system spells it;
    // empty for none.
    void setScreenshotPath(const std::string& path) { screenshotPath = path; }
    // False once a picture could not be saved or the text could not be
    // written; each failure was told on stderr.
    bool allSaved() const { return saved; }

    // The dialog as lines: the window title, then each visible row of the
    // content grid top to bottom, a row's texts separated by a tab.
    static QStringList describe(const QDialog& dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void capture(QDialog* dialog);

    bool printing = false;
    TextPrinter printer;
    bool saved = true;
    std::string screenshotPath;
};

} // namespace Zentiq
