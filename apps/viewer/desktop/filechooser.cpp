// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "filechooser.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QSettings>
#include <QStandardPaths>

namespace Zentiq {

namespace {

const QString FolderKey = QStringLiteral("chooser/folder");

} // namespace

FileChooser::FileChooser(QSettings& settings) : settings(settings)
{}

QStringList FileChooser::mediaPatterns()
{
    // The desktop entry's list is the one place that says which types the
    // viewer reads; the build hands it in, so the two cannot drift apart.
    const QStringList types =
        QStringLiteral(ZENTIQ_MEDIA_TYPES).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QMimeDatabase database;
    QStringList patterns;
    for (const QString& type : types) {
        for (const QString& pattern : database.mimeTypeForName(type).globPatterns()) {
            if (!patterns.contains(pattern))
                patterns.append(pattern);
        }
    }
    return patterns;
}

QStringList FileChooser::nameFilters()
{
    return {tr("Media files (%1)").arg(mediaPatterns().join(QLatin1Char(' '))),
            tr("All files (*)")};
}

QString FileChooser::startFolder() const
{
    const QString remembered = settings.value(FolderKey).toString();
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    // A first start, or the folder is gone: where people keep their videos,
    // when they have such a folder.
    const QString movies = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (!movies.isEmpty() && QFileInfo(movies).isDir())
        return movies;
    return QDir::homePath();
}

QStringList FileChooser::choose(QWidget* parent)
{
    QFileDialog dialog(parent, tr("Choose media files"), startFolder());
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(nameFilters());
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    if (!files.isEmpty()) {
        settings.setValue(FolderKey, QFileInfo(files.first()).absolutePath());
        settings.sync();
    }
    return files;
}

} // namespace Zentiq
