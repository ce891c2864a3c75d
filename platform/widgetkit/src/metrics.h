#pragma once

class QWidget;

// Spacing the kit expresses as widget margins, so that layouts can keep zero
// spacing of their own.
namespace WidgetKitMetrics {
int columnGutter(const QWidget* widget);
int rowGap(const QWidget* widget);
int wordGap(const QWidget* widget);
int sectionGap(const QWidget* widget);
} // namespace WidgetKitMetrics
