// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QCoreApplication>
#include <QStringList>

class QSettings;
class QWidget;

namespace Zentiq {

// Asks for the media files to show when the viewer was started without any (from
// a menu or a launcher), at the folder the user last chose from.
class FileChooser
{
    Q_DECLARE_TR_FUNCTIONS(FileChooser)

public:
    // The folder is kept in settings, which outlive the chooser.
    explicit FileChooser(QSettings& settings);

    // The files chosen, in the order the user chose them; empty when the
    // user cancelled.
    QStringList choose(QWidget* parent = nullptr);

    // The name patterns of the media files the viewer reads ("*.mp4", ...),
    // from the types its desktop entry lists.
    static QStringList mediaPatterns();
    // The filters the chooser offers: media files first, then all files.
    static QStringList nameFilters();
    // The folder the chooser opens at.
    QString startFolder() const;

private:
    QSettings& settings;
};

} // namespace Zentiq
