// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include "selectionwindow.h"

#include "displayform.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QShortcut>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace Zentiq {

namespace {

// The context must be the one used in the QT_TRANSLATE_NOOP marks below, or the lookup finds
// nothing and the English text is shown.
QString windowText(const char* text)
{
    return QCoreApplication::translate("SelectionWindow", text);
}

// In the order of Column, since the constructor hands them over by position. These are source
// texts, translated only when a window is built.
const char* const Headers[SelectionWindow::ColumnCount] = {
    QT_TRANSLATE_NOOP("SelectionWindow", "Name"),
    QT_TRANSLATE_NOOP("SelectionWindow", "Folder"),
    QT_TRANSLATE_NOOP("SelectionWindow", "Format"),
    QT_TRANSLATE_NOOP("SelectionWindow", "Duration"),
    QT_TRANSLATE_NOOP("SelectionWindow", "Size"),
};

// Set on a row once its file's answer has come.
constexpr int AnsweredRole = Qt::UserRole;

// Counts in powers of 1000: 1500000 bytes reads "1.5 MB" in an English locale.
QString sizeText(std::optional<qint64> bytes)
{
    // An unknown size leaves the cell empty, while a size of 0 is known and is shown.
    if (!bytes || *bytes < 0)
        return QString();
    return QLocale().formattedDataSize(*bytes, 1, QLocale::DataSizeSIFormat);
}

// A screen reader says the row as one phrase, its empty cells left out.
QString spokenRow(const QStringList& parts)
{
    // For example, "MP4", an empty duration and "1.5 MB" are said as "MP4, 1.5 MB".
    QStringList said;
    for (const QString& part : parts) {
        if (!part.isEmpty())
            said.append(part);
    }
    return said.join(QStringLiteral(", "));
}

} // namespace

// Adds a row for each name in the given order and never sorts them, so a row number is also the
// file's position in names. The setters and activated() rely on that.
SelectionWindow::SelectionWindow(const QStringList& names, QWidget* parent)
    : QWidget(parent),
      list(new QTreeWidget(this)),
      progress(new QLabel(this))
{
    setWindowTitle(windowText(QT_TRANSLATE_NOOP("SelectionWindow", "Media files")));
    list->setColumnCount(ColumnCount);
    QStringList headers;
    for (const char* header : Headers)
        headers.append(windowText(header));
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    // Lets the view measure one row instead of every one, which counts in a long selection.
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setTextElideMode(Qt::ElideMiddle);
    // Takes over the window's title, which therefore has to be set before this.
    list->setAccessibleName(windowTitle());
    QHeaderView* header = list->header();
    // Otherwise the size column, being last, would take the spare width that is meant for the
    // folder.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(FolderColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(DurationColumn, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(SizeColumn, QHeaderView::ResizeToContents);

    const QString reading = windowText(QT_TRANSLATE_NOOP("SelectionWindow", "Reading…"));
    QList<QTreeWidgetItem*> items;
    for (const QString& name : names) {
        // Used only to split the name; a relative one gets its folder from the current directory.
        const QFileInfo file(name);
        auto* item = new QTreeWidgetItem;
        item->setText(NameColumn, displayFormOf(file.fileName()));
        item->setText(FolderColumn, displayFormOf(file.absolutePath()));
        item->setText(FormatColumn, reading);
        item->setTextAlignment(DurationColumn, Qt::AlignTrailing | Qt::AlignVCenter);
        item->setTextAlignment(SizeColumn, Qt::AlignTrailing | Qt::AlignVCenter);
        // The phrase for the whole row is stored on its name cell, where accessibleName() reads it
        // and setRow() replaces it.
        item->setData(NameColumn, Qt::AccessibleTextRole,
                      spokenRow({item->text(NameColumn), item->text(FolderColumn), reading}));
        items.append(item);
    }
    list->addTopLevelItems(items);
    // With a current row from the start, Return works before any arrow key is pressed.
    if (!items.isEmpty())
        list->setCurrentItem(items.first());
    // Long names and reasons are elided in their middle rather than pushing
    // the duration and size out of sight.
    const int em = fontMetrics().averageCharWidth();
    // The content is measured first and then capped: with characters 8 pixels wide, the name
    // column gets at most 288.
    list->resizeColumnToContents(NameColumn);
    list->setColumnWidth(NameColumn, std::min(list->columnWidth(NameColumn), 36 * em));
    // Its texts come later: room for a format's name or the start of a reason.
    list->setColumnWidth(FormatColumn, 22 * em);

    // All items are top-level, so the index's row is the file's position.
    connect(list, &QTreeWidget::activated, this,
            [this](const QModelIndex& index) { Q_EMIT activated(index.row()); });
    // Goes through close(), and so through closeEvent(), which makes Escape emit closed() just as
    // the window's own close button does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list);
    layout->addWidget(progress);
    progress->setTextFormat(Qt::PlainText);
    // Needs the rows in place, because the total is counted from the list.
    updateProgress();
    resize(100 * em, 420);
    list->setFocus();
}

int SelectionWindow::count() const
{
    return list->topLevelItemCount();
}

int SelectionWindow::currentRow() const
{
    // Without a current row the result is -1, which is no file's position.
    const QModelIndex current = list->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void SelectionWindow::setCurrentRow(int row)
{
    // topLevelItem() gives null for a row out of range, and the selection then stays as it is.
    if (QTreeWidgetItem* item = list->topLevelItem(row))
        list->setCurrentItem(item);
}

QString SelectionWindow::durationText(qint64 microseconds)
{
    // Fractions are dropped before the form is chosen: 3599999999 microseconds are 3599 seconds
    // and give "59:59", not an hour.
    const qint64 seconds = microseconds / 1000000;
    const QLatin1Char zero('0');
    if (seconds < 3600)
        return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, zero);
    // For 3723 seconds: 3723 / 3600 is 1, 62 % 60 is 2 and 3723 % 60 is 3, giving "1:02:03". Only
    // the leading number goes unpadded.
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, zero)
        .arg(seconds % 60, 2, 10, zero);
}

void SelectionWindow::setDescribed(int row, const QString& format,
                                   std::optional<qint64> microseconds, std::optional<qint64> bytes)
{
    // A missing or negative duration leaves the cell empty; zero is shown as "0:00".
    const QString duration =
        microseconds && *microseconds >= 0 ? durationText(*microseconds) : QString();
    const QString size = sizeText(bytes);
    setRow(row, format, duration, size, spokenRow({format, duration, size}));
}

void SelectionWindow::setUnreadable(int row, const QString& reason, std::optional<qint64> bytes)
{
    const QString shown = displayFormOf(reason);
    const QString size = sizeText(bytes);
    // The reason takes the format's cell. The spoken row says outright that reading failed, as the
    // italics set below can't be heard.
    setRow(row, shown, QString(), size,
           spokenRow({windowText(QT_TRANSLATE_NOOP("SelectionWindow", "could not be read")), shown,
                      size}));
    // setRow() passes over a row that does not exist, so the item is checked again here.
    if (QTreeWidgetItem* item = list->topLevelItem(row)) {
        // A tool tip takes what looks like markup for markup: escaped, it is text.
        item->setToolTip(FormatColumn, Qt::convertFromPlainText(shown));
        QFont font = item->font(FormatColumn);
        font.setItalic(true);
        item->setFont(FormatColumn, font);
    }
}

// Both kinds of answer end here, which keeps the cells, the spoken phrase and the progress line in
// step.
void SelectionWindow::setRow(int row, const QString& format, const QString& duration,
                             const QString& size, const QString& spoken)
{
    QTreeWidgetItem* item = list->topLevelItem(row);
    if (item == nullptr)
        return;
    // Only a row's first answer is counted. A later one replaces the texts, but answered can't
    // climb past the number of rows.
    if (!item->data(FormatColumn, AnsweredRole).toBool()) {
        item->setData(FormatColumn, AnsweredRole, true);
        ++answered;
        updateProgress();
    }
    item->setText(FormatColumn, format);
    item->setText(DurationColumn, duration);
    item->setText(SizeColumn, size);
    // Rebuilt from the name and folder cells, so the phrase no longer says that the file is being
    // read.
    item->setData(NameColumn, Qt::AccessibleTextRole,
                  spokenRow({item->text(NameColumn), item->text(FolderColumn), spoken}));
}

void SelectionWindow::updateProgress()
{
    const int total = count();
    // With 2 of 5 answered it reads "Read 2 of 5 files", and after the last answer "5 files".
    // Unreadable files count as answered.
    progress->setText(
        answered < total ? windowText(QT_TRANSLATE_NOOP("SelectionWindow", "Read %1 of %2 files"))
                               .arg(answered)
                               .arg(total)
                         : windowText(QT_TRANSLATE_NOOP("SelectionWindow", "%1 files")).arg(total));
}

QString SelectionWindow::text(int row, Column column) const
{
    const QTreeWidgetItem* item = list->topLevelItem(row);
    return item != nullptr ? item->text(column) : QString();
}

QString SelectionWindow::accessibleName(int row) const
{
    const QTreeWidgetItem* item = list->topLevelItem(row);
    return item != nullptr ? item->data(NameColumn, Qt::AccessibleTextRole).toString() : QString();
}

void SelectionWindow::closeEvent(QCloseEvent* event)
{
    // The base class decides first; closed() is emitted only if the event is still accepted, so a
    // refused close does not end the run.
    QWidget::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closed();
}

} // namespace Zentiq
