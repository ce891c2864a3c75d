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

    // On the heap: the parent may delete its child while exec() runs; until
    // then Show alone owns it, and an exception while filling deletes it.
    auto owned = std::make_unique<FileInfoDialog>(std::move(fileName), parent);
    fillFromSource(*owned, *sourceInfo);

    // From exec() on, whichever owner comes first deletes the dialog; Show
    // deletes only what is still there.
    const QPointer<FileInfoDialog> dialog(owned.release());
    dialog->exec();
    delete dialog.data();
}

} // namespace Zentiq::Gui
