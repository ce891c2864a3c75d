// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#include <zentiq/widgetkit/zframe.h>

ZFrame::ZFrame(QWidget* parent, Qt::WindowFlags f) : QFrame(parent, f)
{}

ZFrame::~ZFrame() = default;

QLayout* ZFrame::getLayout() const
{
    return layout();
}
