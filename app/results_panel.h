#pragma once

#include "lesson_ports.h"

#include <QString>
#include <QWidget>

#include <array>
#include <memory>

class QSvgRenderer;

// PanelResultados: the figures of the lesson in white on the blue rounded box.
class ResultsPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 169;

    explicit ResultsPanel(QWidget* parent = nullptr);
    ~ResultsPanel() override;

    void ShowFigures(const Figures& figures);
    void SetFileName(const QString& name);
    void SetUser(const QString& text);

    const QString& FileName() const { return fileName_; }
    const QString& User() const { return user_; }
    const Figures& Shown() const { return figures_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Figures figures_;
    QString fileName_, user_;
    std::array<std::unique_ptr<QSvgRenderer>, 3> faces_;
};
