#pragma once

#include <QFont>
#include <QPixmap>
#include <QStaticText>
#include <QString>
#include <QWidget>
#include <array>
#include <optional>
#include <utility>

#include "glyph_set.h"
#include "lesson_ports.h"
#include "painted_accessible.h"
#include "rounded_panel.h"

// PanelResultados: the figures of the lesson in white on the blue rounded box.
class ResultsPanel : public QWidget, public PaintedTexts {
    Q_OBJECT
  public:
    static constexpr int kWidth = 169;

    explicit ResultsPanel(QWidget* parent = nullptr);

    void ShowFigures(const Figures& figures);
    void SetFileName(const QString& name);
    void SetUser(const QString& text);

    const QString& FileName() const { return fileName_; }
    const QString& User() const { return user_; }
    const Figures& Shown() const { return figures_; }
    // The file name, PPM, time, errors, hits, grade, line, the two bar captions and the user.
    std::vector<PaintedItem> AccessibleItems() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // The file name, the figures, then the user.
    static constexpr int kTextCount = 10, kFigureCount = 8, kUserText = kTextCount - 1;
    void SetStaticText(int i, QStaticText& shown, const QString& text, const QFont& font);
    QRect TextRect(int text) const;
    RoundedPanel Box() const;

    // Kept, not made per paint: a font made anew is looked up again before every text drawn.
    const QFont boldFont_;
    GlyphSet figureGlyphs_;
    Figures figures_;
    QString fileName_, user_;
    std::array<QPixmap, 3> faces_;  // rendered once: a key repaints the panel
    QStaticText fileNameText_, userText_;
    std::array<std::vector<PlacedGlyph>, kFigureCount> figureRows_;
    std::vector<PlacedGlyph> laid_;  // a changed figure, before it replaces its row
    std::optional<Face> shownFace_;
    std::pair<int, int> shownBars_{-1, -1};
};
