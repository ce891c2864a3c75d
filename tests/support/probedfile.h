// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include "modalcloser.h"

#include <zentiq/core/coredomain.h>
#include <zentiq/core/localizationcatalogue.h>
#include <zentiq/gui/FileInfoDialog.h>
#include <zentiq/mediaprobe/mediaprobe.h>

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <functional>

namespace ZentiqTest {

// Shows the dialog for the file in this process as the viewer shows it (read
// here, its format and codec names filed where the dialog looks them up),
// runs the step on it and closes it. False when the file cannot be read or no
// dialog came. Header-only: only suites that link the reader include it.
inline bool showProbedFile(const QString& path, const std::function<void(QDialog&)>& step)
{
    const Zentiq::MediaProbe::ProbeResult result =
        Zentiq::MediaProbe::probeFile(QFile::encodeName(path).toStdString());
    if (!result.ok())
        return false;
    for (const auto& [id, name] : Zentiq::MediaProbe::displayNamesOf(*result.info))
        Zentiq::Core::LocalizationCatalogue::Insert(Zentiq::Core::CoreDomain, id, name);
    ModalCloser closer;
    closer.start<QDialog>([&](QDialog& dialog) {
        step(dialog);
        dialog.close();
    });
    Zentiq::Gui::FileInfoDialog::Show(QFileInfo(path).fileName(), result.info, nullptr);
    return closer.done();
}

} // namespace ZentiqTest
