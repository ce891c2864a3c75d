// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "copyshortcut.h"

#include "dialogcapture.h"

#include <zentiq/gui/FileInfoDialog.h>

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QShortcut>

namespace Zentiq {

namespace {

// Marks a dialog that has its shortcut already: a dialog shown again (hidden
// and shown) must not get a second one, which would make the key ambiguous.
const char* const HasCopyShortcut = "zentiqHasCopyShortcut";

} // namespace

CopyShortcut::CopyShortcut(QObject* parent) : QObject(parent)
{}

QString CopyShortcut::textOf(const QDialog& dialog)
{
    return DialogCapture::describe(dialog).join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool CopyShortcut::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        auto* dialog = qobject_cast<Zentiq::Gui::FileInfoDialog*>(watched);
        if (dialog != nullptr && !dialog->property(HasCopyShortcut).toBool()) {
            dialog->setProperty(HasCopyShortcut, true);
            auto* shortcut = new QShortcut(QKeySequence::Copy, dialog);
            // The shortcut belongs to the dialog, so the dialog outlives every call.
            connect(shortcut, &QShortcut::activated, dialog,
                    [dialog] { QGuiApplication::clipboard()->setText(textOf(*dialog)); });
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Zentiq
