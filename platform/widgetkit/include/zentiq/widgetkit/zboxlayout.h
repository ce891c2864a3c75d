// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/widgetkit/widgetkit_export.h>

#include <QBoxLayout>

class ZENTIQ_WIDGETKIT_EXPORT ZBoxLayout : public QBoxLayout
{
    Q_OBJECT

public:
    // Installs itself as parent's layout.
    ZBoxLayout(Direction direction, QWidget* parent);
    ~ZBoxLayout() override;

    // Adds the host widget's child widgets that no layout holds yet, in the
    // order they were created.
    ZBoxLayout* autoFill();
    ZBoxLayout* addStretch(int stretch);
};
