// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readfailurebox.h"

#include "messages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

namespace Zentiq {

std::unique_ptr<QMessageBox> makeReadFailureBox(const QString& shownName, const QString& reason)
{
    auto box = std::make_unique<QMessageBox>(QMessageBox::Warning, QString::fromLatin1(ProgramName),
                                             QString(), QMessageBox::Ok);
    // The file name is the user's, not markup.
    box->setTextFormat(Qt::PlainText);
    // The box wraps at spaces only: a long name without spaces would run past
    // the screen's edge, so it is elided in its middle to a third of the screen.
    const QFontMetrics metrics(box->font());
    int width = metrics.averageCharWidth() * 40;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width() / 3);
    box->setText(metrics.elidedText(shownName, Qt::ElideMiddle, width) + QLatin1Char('\n') +
                 reason);
    return box;
}

} // namespace Zentiq
