// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/widgetkit/widgetkit_export.h>

#include <cstdint>

class QWidget;

namespace LayoutHelpers {

// How a widget sits in its grid cell; Default puts it at the cell's leading
// edge (the left in a left-to-right layout, the right in a right-to-left one),
// as wide as its contents.
enum class Alignment : int
{
    Default = 0,
    Left,
    Right,
    Center
};

// A cell without a widget that changes how its row is laid out.
enum class CellModifier : std::uint8_t
{
    None = 0,
    // The widget before it extends over every remaining column of the grid.
    SpanRemaining = 1,
};

struct ZENTIQ_WIDGETKIT_EXPORT GridItem
{
    GridItem(QWidget* widget, Alignment alignment);
    explicit GridItem(CellModifier modifier);

    QWidget* widget = nullptr;
    Alignment alignment = Alignment::Default;
    CellModifier modifier = CellModifier::None;
};

} // namespace LayoutHelpers
