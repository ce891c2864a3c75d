#include <zentiq/widgetkit/zvboxlayout.h>

ZVBoxLayout::ZVBoxLayout(QWidget* parent) : ZBoxLayout(TopToBottom, parent)
{}

ZVBoxLayout::~ZVBoxLayout() = default;
