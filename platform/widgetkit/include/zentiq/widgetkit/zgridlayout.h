// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/widgetkit/layouthelpers.h>

#include <QGridLayout>

#include <initializer_list>

// A grid filled row by row.
class ZENTIQ_WIDGETKIT_EXPORT ZGridLayout : public QGridLayout
{
    Q_OBJECT

public:
    // Installs itself as parent's layout.
    explicit ZGridLayout(QWidget* parent);
    ~ZGridLayout() override;

    // A new row of widgets in successive columns, each at its cell's leading edge
    // and separated by a gutter in their trailing margins, so a grid without
    // spacing still reads as columns; stretch is the row's stretch factor.
    void addRow(const std::initializer_list<QWidget*>& widgets, int stretch);
    // The same, made of cells: widgets with their alignment, and modifiers
    // (CellModifier) that act on the widget before them.
    void addRow(const std::initializer_list<LayoutHelpers::GridItem>& items, int stretch);
    // Room that takes up any extra space after the last row (Qt::Vertical) and
    // after the last column (Qt::Horizontal).
    void addStretch(Qt::Orientations orientations);

    // Rows added through addRow.
    int addedRows() const { return rows; }

private:
    int rows = 0;
};
