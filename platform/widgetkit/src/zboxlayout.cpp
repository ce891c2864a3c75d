#include <zentiq/widgetkit/zboxlayout.h>

#include <QWidget>

ZBoxLayout::ZBoxLayout(Direction direction, QWidget* parent) : QBoxLayout(direction, parent) {}

ZBoxLayout::~ZBoxLayout() = default;

ZBoxLayout* ZBoxLayout::autoFill()
{
    QWidget* host = parentWidget();
    if (!host)
        return this;
    // children() keeps the order of creation.
    for (QObject* child : host->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow() && indexOf(widget) < 0)
            addWidget(widget);
    }
    return this;
}

ZBoxLayout* ZBoxLayout::addStretch(int stretch)
{
    QBoxLayout::addStretch(stretch);
    return this;
}
