// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/widgetkit/zboxlayout.h>

class ZENTIQ_WIDGETKIT_EXPORT ZVBoxLayout : public ZBoxLayout
{
    Q_OBJECT

public:
    explicit ZVBoxLayout(QWidget* parent);
    ~ZVBoxLayout() override;
};
