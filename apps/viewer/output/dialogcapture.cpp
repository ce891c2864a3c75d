// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "dialogcapture.h"

#include "displayform.h"
#include "messages.h"
#include "screenshotfile.h"
#include "writefully.h"

#include <zentiq/gui/FileInfoDialog.h>

#include <QBuffer>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWindow>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace Zentiq {

namespace {

// Names and codec texts come from files; a tab or line break in one must not
// break the one-row-per-line shape of the output, nor must the line and
// paragraph separators, which line-based readers take for line breaks.
QString oneLine(QString text)
{
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return text;
}

void tellError(const QByteArray& what, const char* reason)
{
    printErrorBytes(what + ": " + reason);
}

void collectLabels(QLayoutItem* item, QList<QLabel*>& labels);

// The labels of a widget in the order its layout places them.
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

} // namespace

DialogCapture::DialogCapture(QObject* parent) : QObject(parent)
{}

QStringList DialogCapture::describe(const QDialog& dialog)
{
    // The title as the window system shows it: windowTitle() still holds Qt's
    // "[*]" placeholder markup.
    const QWindow* window = dialog.windowHandle();
    QStringList lines{oneLine(window != nullptr ? window->title() : dialog.windowTitle())};
    const auto* content = dialog.findChild<QWidget*>(QStringLiteral("contentFrame"));
    const auto* grid = content != nullptr ? qobject_cast<QGridLayout*>(content->layout()) : nullptr;
    if (grid == nullptr)
        return lines;
    for (int row = 0; row < grid->rowCount(); ++row) {
        // A cell spanning several columns is found at each of them.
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
                texts.append(oneLine(label->text()));
        }
        if (!texts.isEmpty())
            lines.append(texts.join(QLatin1Char('\t')));
    }
    return lines;
}

bool DialogCapture::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* dialog = qobject_cast<Zentiq::Gui::FileInfoDialog*>(watched)) {
            // The filter runs before the dialog's own showEvent has hidden the
            // unused sections and fixed its size; look once that is done.
            QPointer<QDialog> target(dialog);
            QTimer::singleShot(0, this, [this, target] {
                if (target)
                    capture(target);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void DialogCapture::capture(QDialog* dialog)
{
    if (printing && !printFailed) {
        QByteArray text = describe(*dialog).join(QLatin1Char('\n')).toUtf8() + '\n';
        if (printedBefore)
            text.prepend('\n');
        printedBefore = true;
        // Told once: what follows would fail the same way.
        if (!writeFully(STDOUT_FILENO, text.constData(), static_cast<std::size_t>(text.size()))) {
            tellError("the output could not be written", std::strerror(errno));
            printFailed = true;
            saved = false;
        }
    }
    if (!screenshotPath.empty()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        const bool encoded = dialog->grab().save(&buffer, "PNG");
        if (!encoded || !writePicture(screenshotPath, png)) {
            const QString shown =
                displayFormOf(QFile::decodeName(QByteArray::fromStdString(screenshotPath)));
            tellError(shown.toLocal8Bit() + ": the picture could not be saved",
                      encoded ? std::strerror(errno) : "it could not be encoded as PNG");
            saved = false;
        }
    }
    dialog->accept();
}

} // namespace Zentiq
