#pragma once

#include <zentiq/widgetkit/widgetkit_export.h>

#include <QObject>

// Gives a top-level container the kit's outer margins, and separates the
// widgets of its box layout, which the kit's forms build with zero margins and
// spacing. Owned by the container.
class ZENTIQ_WIDGETKIT_EXPORT LayoutController : public QObject
{
    Q_OBJECT

public:
    explicit LayoutController(QWidget* host);
    ~LayoutController() override;

    // Sets the margins from the host's current style.
    void apply();

private:
    QWidget* host;
};

namespace Util {
// Installs a controller on host's current layout; host owns it.
ZENTIQ_WIDGETKIT_EXPORT LayoutController* installLayoutController(QWidget* host);
} // namespace Util
