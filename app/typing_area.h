#pragma once

#include <QFont>
#include <QPixmap>
#include <QStaticText>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "cp1252.h"
#include "font_measurer.h"
#include "glyph_set.h"
#include "painted_accessible.h"
#include "rounded_panel.h"

// PanelLineas: the line to copy, the arrow, the typed strip, the preview and the message line,
// painted by one widget so a key repaints only the strips it changed.
class TypingArea : public QWidget, public PaintedTexts {
    Q_OBJECT
  public:
    static constexpr int kBorder = 10;

    explicit TypingArea(QWidget* parent = nullptr);

    void SetDisplayFont(const QFont& font);
    const QFont& DisplayFont() const { return display_.Font(); }
    // The display font's widths: the engine places the arrow by them and the strip its
    // characters, so both stand where the typed text ends.
    const FontMeasurer& Measurer() const { return display_.Measurer(); }
    void SetPreviewVisible(bool visible);
    // The height the area needs for its font and preview, border included.
    int NeededHeight() const;

    void SetLineToCopy(const std::string& chunk);  // Windows-1252, as the preview
    void SetPreview(const std::string& text);
    void SetError(const QString& text);
    void SetTypedStrip(const std::string& typedLog);
    void SetArrowVisible(bool visible);
    void SetArrowX(int x);

    QString LineToCopy() const { return cp1252::ToQString(lineChars_); }
    QString Preview() const { return cp1252::ToQString(previewChars_); }
    QString Error() const { return error_.text(); }
    QString TypedText() const { return typedText_; }
    int ArrowLeft() const { return StripRect().left() + arrowX_; }
    bool ArrowVisible() const { return arrowVisible_; }

    // The line to copy, the typed strip, the message line and the preview, in this order.
    enum AccessibleItem { kLineItem, kTypedItem, kErrorItem, kPreviewItem };
    std::vector<PaintedItem> AccessibleItems() const override;

  signals:
    void Resized();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    int LineHeight() const { return lineHeight_; }
    QRect LineRect() const;
    QRect ArrowRect() const;
    QRect StripRect() const;
    QRect PreviewRect() const;
    QRect ErrorRect() const;
    RoundedPanel Frame() const;

    GlyphSet display_;
    QFont errorFont_;
    // Asked for by every rectangle a key repaints, so measured once per font.
    int lineHeight_;
    int errorHeight_;
    QPixmap arrow_;
    bool previewVisible_ = false;
    // The line to copy and the preview, drawn from display_'s glyphs like the typed strip.
    std::string lineChars_, previewChars_;
    std::vector<PlacedGlyph> lineGlyphs_, previewGlyphs_;
    QStaticText error_;
    // The typed strip grows by a character a key, drawn from display_'s glyphs.
    struct TypedPiece {
        PlacedGlyph placed;
        bool miss;
    };
    void AppendTyped(const std::string& typedLog, std::size_t from);
    std::string shownLog_;
    QString typedText_;
    std::string typedChars_;  // typedText_ as the log holds it, for the measurer
    std::vector<TypedPiece> typedPieces_;
    bool arrowVisible_ = false;
    int arrowX_ = 1;
};
