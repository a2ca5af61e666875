#pragma once

#include <QDialog>

#include "adaptive_lessons.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QSpinBox;

// "Práctica adaptativa": the letters earned so far with their speed and accuracy, the letter
// that comes next, and the learner's targets, before the practice starts.
class TFPracticaAdaptativa : public QDialog {
    Q_OBJECT

  public:
    explicit TFPracticaAdaptativa(QWidget* parent = nullptr);

    void ShowLearner(const AdaptiveLearner& learner);
    AdaptiveTargets Targets() const;
    bool CapitalsAndSigns() const;

  private:
    QGridLayout* letters_;
    QLabel* labelSiguiente_;
    QSpinBox* ppm_;
    QSpinBox* accuracy_;
    QCheckBox* signs_;
};
