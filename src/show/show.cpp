// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/gui/FileInfoDialog.h>

#include "fillfromsource.h"

#include <QPointer>

#include <memory>

namespace Zentiq::Gui {

void FileInfoDialog::Show(QString fileName,
                          boost::intrusive_ptr<const ClientAPI::MediaSourceInfo> sourceInfo,
                          QWidget* parent)
{
    if (!sourceInfo)
        return;

    // Made on the heap: the dialog is also its parent's child, and the parent
    // may be deleted while exec() runs (or the dialog's deleteLater() come
    // due), taking the dialog with it. Until exec() only Show owns it, so an
    // exception while it is filled deletes it here.
    auto owned = std::make_unique<FileInfoDialog>(std::move(fileName), parent);
    fillFromSource(*owned, *sourceInfo);

    // From exec() on, whichever owner comes first deletes the dialog; Show
    // deletes only what is still there.
    const QPointer<FileInfoDialog> dialog(owned.release());
    dialog->exec();
    delete dialog.data();
}

} // namespace Zentiq::Gui
