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

    // A new row below the previous ones, the widgets in successive columns,
    // each at the leading edge of its cell. The kit separates a row's columns
    // by a gutter in the widgets' trailing margins, so a grid with zero
    // spacing still reads as columns, in either direction. stretch is the
    // row's stretch factor.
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
