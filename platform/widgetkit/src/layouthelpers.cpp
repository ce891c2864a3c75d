// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/widgetkit/layouthelpers.h>

namespace LayoutHelpers {

GridItem::GridItem(QWidget* widget, Alignment alignment) : widget(widget), alignment(alignment)
{}

GridItem::GridItem(CellModifier modifier) : modifier(modifier)
{}

} // namespace LayoutHelpers
