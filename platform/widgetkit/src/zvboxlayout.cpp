// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/widgetkit/zvboxlayout.h>

ZVBoxLayout::ZVBoxLayout(QWidget* parent) : ZBoxLayout(TopToBottom, parent)
{}

ZVBoxLayout::~ZVBoxLayout() = default;
