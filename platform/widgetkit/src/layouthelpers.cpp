#include <zentiq/widgetkit/layouthelpers.h>

namespace LayoutHelpers {

GridItem::GridItem(QWidget* widget, Alignment alignment) : widget(widget), alignment(alignment)
{}

GridItem::GridItem(CellModifier modifier) : modifier(modifier)
{}

} // namespace LayoutHelpers
