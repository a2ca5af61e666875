#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

class QSvgRenderer;

// A compiled-in picture rendered once at the given size (the picture's own when empty), sharp
// on the screens' pixel ratio.
QPixmap RenderSvg(const QString& path, QSize size = {});

// A picture from the compiled-in assets, drawn at its own size from the top left corner
// (or stretched over the whole widget when asked to).
class SvgPicture : public QWidget {
    Q_OBJECT
  public:
    explicit SvgPicture(QWidget* parent = nullptr);

    // path as in ":/pictures/aceptar.svg"; the widget takes the picture's size when autoSize.
    void SetPicture(const QString& path, bool autoSize = true);
    QString Picture() const { return path_; }
    QSize PictureSize() const;
    void SetStretch(bool stretch);

    QSize sizeHint() const override { return PictureSize(); }

  signals:
    void clicked();
    // The pointer is strictly inside the picture (true) or has left it (false).
    void hovered(bool inside);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void Hover(const QPointF& pos);

    QSvgRenderer* renderer_;
    QString path_;
    bool stretch_ = false;
    bool pressed_ = false;
    bool inside_ = false;
};
