// SPDX-FileCopyrightText: 2026 The Zentiq developers
// SPDX-License-Identifier: LGPL-2.1-or-later

#pragma once

#include <zentiq/widgetkit/abstractlayoutcontroller.h>

#include <QFrame>

// A QFrame whose getLayout() reports whatever layout is installed on it at the time of the call,
// null when none is.
class ZENTIQ_WIDGETKIT_EXPORT ZFrame : public QFrame, public AbstractLayoutController
{
    Q_OBJECT

public:
    explicit ZFrame(QWidget* parent = nullptr, Qt::WindowFlags f = {});
    ~ZFrame() override;

protected:
    QLayout* getLayout() const override;
};
