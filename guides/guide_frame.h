#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include "painted_accessible.h"

class QPainter;
class KeyboardLayout;
struct Box;
struct Rgb;

// A frameless tool window that lives under the main window: a coloured strip with a close box
// instead of a title bar, dragged by any part, and every key press and release handed to the
// main window so that the lesson goes on whichever window has the focus.
class GuideFrame : public QWidget, public PaintedTexts {
    Q_OBJECT

  public:
    // The window standing beside this one under the main window.
    void SetPartner(QWidget* partner) { partner_ = partner; }
    // Moves down just below the main window when it has grown over this window's top.
    void KeepClearOfMainWindow();
    // "Siguiente: Ñ, meñique derecho" for screen readers.
    std::vector<PaintedItem> AccessibleItems() const override;

  signals:
    // The window was closed (its close box, or close()).
    void closed();

  protected:
    enum class Side { LeftOfPartner, RightOfPartner };

    // layout outlives the window, or is replaced by SetGuideLayout first.
    GuideFrame(QWidget* mainWindow, const KeyboardLayout& layout, QSize size);
    void SetGuideLayout(const KeyboardLayout& layout) { layout_ = &layout; }

    static QColor ToQColor(Rgb rgb);
    static QRect ToQRect(const Box& box);
    // The background of the keyboard and hands panels.
    static QColor PanelColour() { return QColor(239, 235, 222); }

    // Just under the main window (kept on its screen), centred with the partner beside it.
    void PlaceUnderMainWindow(Side side);
    void SetClientWidth(int width);
    QRect TitleStripRect() const;
    void PaintTitleStrip(QPainter& painter) const;
    // The character the window shows next, as screen readers hear it.
    void ShowNextToScreenReaders(unsigned char ch);

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QPointer<QWidget> mainWindow_;
    const KeyboardLayout* layout_;
    QPointer<QWidget> partner_;
    QWidget* closeBox_;
    unsigned char nextShown_ = 0;
    bool dragging_ = false;
    QPoint dragOffset_;
};
