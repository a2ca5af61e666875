#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>
#include <functional>
#include <vector>

class QWidget;

// Widgets that paint their texts themselves offer them to screen readers through this: each text
// is one child of the widget in the accessibility tree, named by what is painted.
struct PaintedItem {
    QAccessible::Role role = QAccessible::StaticText;
    std::function<QString()> text;
    std::function<QRect()> rect;  // inside the widget
    std::function<void()> press;  // links only
};

class PaintedTexts {
  public:
    virtual ~PaintedTexts() = default;
    virtual std::vector<PaintedItem> AccessibleItems() const = 0;
};

// Makes Qt build the interfaces of every widget that is also PaintedTexts; called once at start.
void InstallPaintedAccessibility();

// Tells a listening screen reader that item's text changed. Costs nothing when none listens.
void AnnounceTextChange(QWidget* widget, int item);
