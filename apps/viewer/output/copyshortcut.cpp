// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "copyshortcut.h"

#include "dialogcapture.h"
#include "messages.h"

#include <zentiq/gui/FileInfoDialog.h>

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>

namespace Zentiq {

namespace {

// Marks a dialog that has its action already: a dialog shown again (hidden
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
            auto* copyAll =
                new QAction(viewerText(QT_TRANSLATE_NOOP("Viewer", "Copy all")), dialog);
            copyAll->setShortcut(QKeySequence::Copy);
            dialog->addAction(copyAll);
            dialog->setContextMenuPolicy(Qt::ActionsContextMenu);
            // The action belongs to the dialog, so the dialog outlives every call.
            connect(copyAll, &QAction::triggered, dialog,
                    [dialog] { QGuiApplication::clipboard()->setText(textOf(*dialog)); });
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Zentiq
