// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

class QLabel;
class QTreeWidget;

namespace Zentiq {

// One window for a selection of several files: a row for each, in the order
// given, with its name, folder, format, duration and size, or why it could
// not be read, filled in as each file's answer comes. Activating a row
// (Return, double-click) asks for that file's dialog; Escape or closing the
// window asks to end the run. Every text is shown as plain text.
class SelectionWindow : public QWidget
{
    Q_OBJECT

public:
    enum Column
    {
        NameColumn,
        FolderColumn,
        FormatColumn,
        DurationColumn,
        SizeColumn,
        ColumnCount
    };

    // names: each file as the command line names it, decoded for showing.
    explicit SelectionWindow(const QStringList& names, QWidget* parent = nullptr);

    int count() const;
    int currentRow() const;
    void setCurrentRow(int row);

    // The file was read: the name of its format, its duration and size
    // where known.
    void setDescribed(int row, const QString& format, std::optional<qint64> microseconds,
                      std::optional<qint64> bytes);
    // The file could not be read, for reason.
    void setUnreadable(int row, const QString& reason, std::optional<qint64> bytes);

    // What the row's cell shows, and the name a screen reader gives the row.
    QString text(int row, Column column) const;
    QString accessibleName(int row) const;

    // "1:02:03", "2:03", "0:07": whole seconds, truncated.
    static QString durationText(qint64 microseconds);

Q_SIGNALS:
    void activated(int row);
    void closed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setRow(int row, const QString& format, const QString& duration, const QString& size,
                const QString& spoken);
    void updateProgress();

    QTreeWidget* list;
    QLabel* progress;
    int answered = 0;
};

} // namespace Zentiq
