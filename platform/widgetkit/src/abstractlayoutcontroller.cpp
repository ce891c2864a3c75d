/*
 * Defines the interface's virtual destructor out of line, in this library.
 */
#include <zentiq/widgetkit/abstractlayoutcontroller.h>

AbstractLayoutController::~AbstractLayoutController() = default;
