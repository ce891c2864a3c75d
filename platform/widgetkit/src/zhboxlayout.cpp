#include <zentiq/widgetkit/zhboxlayout.h>

ZHBoxLayout::ZHBoxLayout(QWidget* parent) : ZBoxLayout(LeftToRight, parent)
{}

ZHBoxLayout::~ZHBoxLayout() = default;
