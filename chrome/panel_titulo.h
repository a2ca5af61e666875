#pragma once

#include <QKeyCombination>
#include <QWidget>
#include <array>

class QAction;
class QMenu;
class SvgPicture;
class TitleLabel;

// The painted title bar of the main window: the logo, the name, the edition and version, the
// eight label menus that open copies of the main menu's sub-menus, "_" and "x". Its passive
// parts drag the window; Alt with a menu's access key opens that menu under its label.
class PanelTitulo : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kHeight = 77;
    static constexpr int kBorder = 10;
    static constexpr int kLabelMenus = 8;
    static const QColor kFill;

    // What a label menu opens: the items of menu, or when there is none, command itself.
    struct LabelTarget {
        QMenu* menu = nullptr;
        QAction* command = nullptr;
    };

    explicit PanelTitulo(QWidget* parent = nullptr);

    // Left to right: Usuarios, Lecciones, PAUSA, Juegos, Opciones, Pack de Lecciones,
    // Exámenes, Ayuda.
    void SetLabelTargets(const std::array<LabelTarget, kLabelMenus>& targets);

    TitleLabel& LabelMenu(int index) const { return *labelMenus_[index]; }
    // The shape that carries the title: the panel less its border.
    QRect ShapeTitulo() const;

  signals:
    void minimiseClicked();
    void closeClicked();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    enum class Opened { ByMouse, ByKeyboard };
    void LabelMenuClick(int index, Opened how = Opened::ByMouse);
    bool OpenByMnemonic(const QKeyEvent& event);
    int NeighbourMenu(int index, int step) const;
    void PanelTituloResize();

    SvgPicture* image1_;
    TitleLabel *label3_, *label4_, *labelVer2_, *labelMinimizar_, *labelCerrar_;
    std::array<TitleLabel*, kLabelMenus> labelMenus_;
    std::array<LabelTarget, kLabelMenus> targets_;
    QMenu* popupMenu1_;
    // The label menu whose pop-up is open, and the one Left or Right asked for next.
    int openMenu_ = -1;
    int nextMenu_ = -1;
    // Alt and the caption's underlined letter, per label menu; looked up by the window's key
    // filter rather than registered as shortcuts, which Qt would match against every typed key.
    std::array<QKeyCombination, kLabelMenus> mnemonics_{};
    int lastByMnemonic_ = -1;
};
