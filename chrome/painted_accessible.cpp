/*
 * Presents texts that a widget paints as children in the accessibility tree. Qt passes an object
 * to PaintedFactory, which wraps a widget that is also PaintedTexts; the wrapper asks once for the
 * items and registers a child interface for each. Children call the item's functions at every
 * query, so text and place stay current, while the number and order of items are fixed when the
 * wrapper is built. AnnounceTextChange finds a child by its position in that order.
 */
#include "painted_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace {

class PaintedItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
  public:
    PaintedItemAccessible(QWidget* widget, QAccessibleInterface* parent, PaintedItem item)
        : widget_(widget), parent_(parent), item_(std::move(item)) {}

    bool isValid() const override { return !widget_.isNull(); }
    // There is no QObject behind a painted text, so Qt cannot tie the interface's life to one; the
    // parent registers and deletes it explicitly.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return parent_->window(); }
    QAccessibleInterface* parent() const override { return parent_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && widget_ ? item_.text() : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // In screen coordinates, as Qt expects: an item at (10, 20) in a widget whose corner is at
    // (300, 200) on screen is reported at (310, 220), its size unchanged.
    QRect rect() const override {
        if (!widget_ || !item_.rect) return {};
        const QRect r = item_.rect();
        return QRect(widget_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return item_.role; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !widget_ || !widget_->isVisible();
        s.linked = item_.role == QAccessible::Link;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The class always inherits the action interface, so it is handed out only when there is
        // something to press; otherwise plain text would be offered as pressable.
        return type == QAccessible::ActionInterface && item_.press
                   ? static_cast<QAccessibleActionInterface*>(this)
                   : nullptr;
    }

    QStringList actionNames() const override {
        return item_.press ? QStringList{pressAction()} : QStringList{};
    }
    void doAction(const QString& name) override {
        if (name == pressAction() && item_.press && widget_) item_.press();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  private:
    QPointer<QWidget> widget_;
    QAccessibleInterface* parent_;
    PaintedItem item_;
};

class PaintedWidgetAccessible : public QAccessibleWidget {
  public:
    PaintedWidgetAccessible(QWidget* widget, const PaintedTexts& texts)
        : QAccessibleWidget(widget, QAccessible::Grouping) {
        for (PaintedItem& item : texts.AccessibleItems()) {
            auto* child = new PaintedItemAccessible(widget, this, std::move(item));
            // The registry owns the children from here on and deletes them below.
            ids_.push_back(QAccessible::registerAccessibleInterface(child));
            children_.push_back(child);
        }
    }
    ~PaintedWidgetAccessible() override {
        for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
    }

    // These overrides replace the child widgets QAccessibleWidget would list: only the painted
    // texts appear, in item order, and child and indexOfChild must agree on that order.
    int childCount() const override { return static_cast<int>(children_.size()); }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)]
                                                  : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < childCount(); ++i)
            if (children_[static_cast<std::size_t>(i)] == child) return i;
        return -1;
    }
    // x and y are screen coordinates, like the children's rect(). Where items overlap the earlier
    // one wins; a point between texts gives null.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QAccessibleInterface* child : children_)
            if (child->rect().contains(x, y)) return child;
        return nullptr;
    }

  private:
    std::vector<QAccessibleInterface*> children_;
    std::vector<QAccessible::Id> ids_;
};

QAccessibleInterface* PaintedFactory(const QString&, QObject* object) {
    // Null leaves the object to Qt's other factories. The widget check also makes the static_cast
    // below valid.
    if (!object || !object->isWidgetType()) return nullptr;
    auto* texts = dynamic_cast<PaintedTexts*>(object);
    return texts ? new PaintedWidgetAccessible(static_cast<QWidget*>(object), *texts) : nullptr;
}

}  // namespace

void InstallPaintedAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(PaintedFactory);
}

void AnnounceTextChange(QWidget* widget, int item) {
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(widget);
    QAccessibleInterface* child = area ? area->child(item) : nullptr;
    if (!child) return;
    // The text goes out both as a changed name and as a changed value, so a reader listening for
    // either event learns of it.
    QAccessibleEvent nameChanged(child, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleValueChangeEvent valueChanged(child, child->text(QAccessible::Name));
    QAccessible::updateAccessibility(&valueChanged);
}
