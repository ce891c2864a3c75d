// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

// zentiq-floor: the plain-Qt floor as a whole program: the floor dialog filled with a
// media file's kind of texts, shown, and with --print printed as the viewer prints.
// Usage: zentiq-floor [--print] FILE
#include "floordialog.h"

#include <dialogvalues.h>

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <QTime>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>

namespace {

void collectLabels(QLayoutItem* item, QList<QLabel*>& labels);

void collectLabels(QWidget* widget, QList<QLabel*>& labels)
{
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        labels.append(label);
        return;
    }
    if (QLayout* layout = widget->layout())
        collectLabels(layout, labels);
}

void collectLabels(QLayoutItem* item, QList<QLabel*>& labels)
{
    if (QWidget* widget = item->widget()) {
        collectLabels(widget, labels);
    } else if (QLayout* layout = item->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            collectLabels(layout->itemAt(i), labels);
    }
}

// The same walk as the viewer's --print: the title, then each grid row's
// visible labels joined by tabs, so both programs do the same work for it.
QByteArray describe(const QDialog& dialog)
{
    const QWindow* window = dialog.windowHandle();
    QStringList lines{window != nullptr ? window->title() : dialog.windowTitle()};
    const auto* content = dialog.findChild<QWidget*>(QStringLiteral("contentFrame"));
    const auto* grid = content != nullptr ? qobject_cast<QGridLayout*>(content->layout()) : nullptr;
    if (grid != nullptr) {
        for (int row = 0; row < grid->rowCount(); ++row) {
            QSet<QLayoutItem*> seen;
            QList<QLabel*> labels;
            for (int column = 0; column < grid->columnCount(); ++column) {
                QLayoutItem* item = grid->itemAtPosition(row, column);
                if (item == nullptr || seen.contains(item))
                    continue;
                seen.insert(item);
                collectLabels(item, labels);
            }
            QStringList texts;
            for (const QLabel* label : qAsConst(labels)) {
                if (label->isVisible())
                    texts.append(label->text());
            }
            if (!texts.isEmpty())
                lines.append(texts.join(QLatin1Char('\t')));
        }
    }
    return lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}

// The floor reads nothing, so the name alone decides which sections a real
// file of that kind would show: audio-only files have no video section.
bool looksAudioOnly(const QString& suffix)
{
    static const char* const audio[] = {"mp3", "flac", "wav", "ogg", "oga", "opus", "m4a", "aac"};
    for (const char* known : audio) {
        if (suffix.compare(QLatin1String(known), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char* argv[])
{
    bool printing = false;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--print") == 0)
            printing = true;
        else
            path = argv[i];
    }
    if (path == nullptr) {
        std::fputs("usage: zentiq-floor [--print] FILE\n", stderr);
        return 2;
    }

    QApplication app(argc, argv);
    const QFileInfo file(QString::fromLocal8Bit(path));
    ZentiqBench::FloorDialog dialog(file.fileName(), nullptr);
    ZentiqTest::DialogValues values{QStringLiteral("MPEG-4"),
                                    {QStringLiteral("H.264 (AVC)"), QSize(1920, 1080), QSize(16, 9),
                                     QTime(0, 0, 6), 4500000, 25.0},
                                    {QStringLiteral("AAC"), 2, 128000, QTime(0, 0, 6), 48000}};
    if (looksAudioOnly(file.suffix()))
        values.video = {};
    ZentiqTest::fillDialog(dialog, values);

    if (printing) {
        // Looked at once the show has been handled, as the viewer does.
        QTimer::singleShot(0, &dialog, [&dialog] {
            const QByteArray text = describe(dialog);
            std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
            std::fflush(stdout);
            dialog.accept();
        });
    }
    dialog.exec();
    return 0;
}
