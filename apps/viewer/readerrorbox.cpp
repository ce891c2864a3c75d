// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "readerrorbox.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>

std::unique_ptr<QMessageBox> makeReadErrorBox(const QString& shownName, const QString& reason)
{
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Warning, QStringLiteral("zentiq-fileinfo"), QString(), QMessageBox::Ok);
    // The file name is the user's, not markup.
    box->setTextFormat(Qt::PlainText);
    // The box wraps its text at spaces only, and is no wider than part of the
    // screen: a long name without spaces would run past its edge. The name
    // is kept to a width that fits, its start and its end shown.
    // It keeps its text to less than half the screen's width, the icon beside.
    const QFontMetrics metrics(box->font());
    int width = metrics.averageCharWidth() * 40;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        width = std::min(width, screen->availableGeometry().width() / 3);
    box->setText(metrics.elidedText(shownName, Qt::ElideMiddle, width) + QLatin1Char('\n') +
                 reason);
    return box;
}
