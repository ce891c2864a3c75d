// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "dialogcapture.h"

#include "displayform.h"
#include "messages.h"
#include "printedtext.h"
#include "screenshotfile.h"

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

namespace Zentiq {

namespace {

void tellError(const QByteArray& what, const char* reason)
{
    printErrorBytes(what + ": " + reason);
}

// The two overloads call each other, so this one is declared ahead. A QLayout is a QLayoutItem
// too, which is how a widget's layout gets here.
void collectLabels(QLayoutItem* item, QList<QLabel*>& labels);

// The labels of a widget in the order its layout places them.
void collectLabels(QWidget* widget, QList<QLabel*>& labels)
{
    // A label ends the descent: it is added itself, and nothing inside it is searched.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        labels.append(label);
        return;
    }
    // Children are reached through layouts only, so a label that is in no layout is not found.
    if (QLayout* layout = widget->layout())
        collectLabels(layout, labels);
}

void collectLabels(QLayoutItem* item, QList<QLabel*>& labels)
{
    // An item holds a widget or a nested layout, or is a spacer, which matches neither branch and
    // adds nothing.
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

// Reads the widgets without changing them, so it serves both the capture and CopyShortcut::textOf
// on a dialog that stays open. The dialog must be on show: in a hidden one no label counts as
// visible, and only the title is left.
QStringList DialogCapture::describe(const QDialog& dialog)
{
    // The title as the window system shows it: windowTitle() still holds Qt's
    // "[*]" placeholder markup.
    const QWindow* window = dialog.windowHandle();
    // There is no window handle until the native window has been created; the widget's own title
    // stands in until then.
    const QString title = window != nullptr ? window->title() : dialog.windowTitle();
    QList<QStringList> rows;
    const auto* content = dialog.findChild<QWidget*>(QStringLiteral("contentFrame"));
    const auto* grid = content != nullptr ? qobject_cast<QGridLayout*>(content->layout()) : nullptr;
    // Without a content frame laid out as a grid the title alone is described.
    if (grid == nullptr)
        return printedLines(title, rows);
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
            // isVisible is also false when a parent is hidden, so the labels of a hidden section
            // drop out with it. A row left with no texts is skipped below.
            if (label->isVisible())
                texts.append(label->text());
        }
        if (!texts.isEmpty())
            rows.append(texts);
    }
    return printedLines(title, rows);
}

// Acts on the Show event of a file information dialog and passes every event on, so the dialog is
// still shown as usual.
bool DialogCapture::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show) {
        if (auto* dialog = qobject_cast<Zentiq::Gui::FileInfoDialog*>(watched)) {
            // The filter runs before the dialog's own showEvent has hidden the
            // unused sections and fixed its size; look once that is done.
            QPointer<QDialog> target(dialog);
            // The zero timer fires once control is back in the event loop. The dialog may be gone
            // by then, which the QPointer shows; with this object as context, the call is dropped
            // if the capture itself is destroyed first.
            QTimer::singleShot(0, this, [this, target] {
                if (target)
                    capture(target);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

// A failure clears the saved flag, which is not set again here, so one failed dialog keeps
// allSaved() false for later ones. A failed print does not stop the picture from being taken.
void DialogCapture::capture(QDialog* dialog)
{
    if (printing && !printer.print(describe(*dialog)))
        saved = false;
    if (!screenshotPath.empty()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The picture is encoded in memory before the file is touched, so a failed encoding writes
        // nothing and can be told apart from a failed write.
        const bool encoded = dialog->grab().save(&buffer, "PNG");
        if (!encoded || !writePicture(screenshotPath, png)) {
            // The path is decoded for the message only; writePicture gets the original bytes.
            const QString shown =
                displayFormOf(QFile::decodeName(QByteArray::fromStdString(screenshotPath)));
            tellError(shown.toLocal8Bit() + ": the picture could not be saved",
                      encoded ? std::strerror(errno) : "it could not be encoded as PNG");
            saved = false;
        }
    }
    // Reached after failures too, so the dialog closes whether or not its text and picture were
    // saved.
    dialog->accept();
}

} // namespace Zentiq
