// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/widgetkit/widgetkit_export.h>

class QLayout;

// A widget that owns the layout its content is arranged by.
class ZENTIQ_WIDGETKIT_EXPORT AbstractLayoutController
{
public:
    virtual ~AbstractLayoutController();

protected:
    virtual QLayout* getLayout() const = 0;
};
