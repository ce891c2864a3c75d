// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/widgetkit/zhboxlayout.h>

ZHBoxLayout::ZHBoxLayout(QWidget* parent) : ZBoxLayout(LeftToRight, parent)
{}

ZHBoxLayout::~ZHBoxLayout() = default;
