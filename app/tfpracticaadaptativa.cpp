/*
 * Builds the dialog that comes before an adaptive practice and carries the learner's choices back
 * to the caller. The constructor creates the fixed widgets and leaves the letter grid empty;
 * ShowLearner then fills the grid, the targets and the check box from one learner, and can be
 * called again for another. Once the dialog is accepted, Targets and CapitalsAndSigns read the
 * choices straight from the widgets. The learner passed in is never changed, so storing the
 * choices is up to the caller.
 */
#include "tfpracticaadaptativa.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "colour_scale.h"
#include "cp1252.h"
#include "key_summary.h"
#include "learner_practice.h"

namespace {

constexpr int kLettersPerRow = 11;

// The letter is a Windows-1252 byte, so it goes through cp1252 as a string of one character.
QString Letter(unsigned char c) { return cp1252::ToQString(std::string(1, static_cast<char>(c))); }

// A letter's cell: its figures, on the error map's colour for its misses; a letter at its
// targets is also ticked, so that reaching them never rests on colour alone.
QLabel* LetterCell(const AdaptiveProgress& progress, unsigned char letter,
                   const AdaptiveTargets& targets) {
    // A letter never typed has no accuracy to colour, so it gets a neutral grey and a "sin datos"
    // text instead of figures.
    const bool judged = progress.Occurrences(letter) > 0;
    const bool reached = progress.Reached(letter, targets);
    QString text = QStringLiteral("<b style='font-size:16pt'>%1</b>%2<br>")
                       .arg(Letter(letter), reached ? QStringLiteral(" ✓") : QString());
    // Both texts have two lines, the second being a non-breaking space when there is no data, so
    // that cells with and without figures stay equally tall.
    text += judged ? QStringLiteral("%1 PPM<br>%2 %")
                         .arg(progress.Ppm(letter))
                         .arg(progress.AccuracyPercent(letter))
                   : QStringLiteral("sin datos<br>&nbsp;");
    // Created without a parent: the dialog becomes its parent when ShowLearner adds it to the
    // grid.
    auto* cell = new QLabel(text);
    cell->setAlignment(Qt::AlignCenter);
    cell->setMinimumWidth(64);
    // ErrorTint is given the share of misses, so an accuracy of 96 % is passed as 4.
    const Rgb colour =
        judged ? ErrorTint(100 - progress.AccuracyPercent(letter)) : Rgb{240, 240, 240};
    cell->setStyleSheet(
        QStringLiteral("QLabel { background: rgb(%1,%2,%3); color: %4; "
                       "border: 1px solid #999; padding: 4px; }")
            .arg(colour.r)
            .arg(colour.g)
            .arg(colour.b)
            .arg(NeedsLightText(colour) ? QStringLiteral("white") : QStringLiteral("black")));
    return cell;
}

}  // namespace

TFPracticaAdaptativa::TFPracticaAdaptativa(QWidget* parent)
    : QDialog(parent),
      letters_(new QGridLayout),
      labelSiguiente_(new QLabel(this)),
      ppm_(new QSpinBox(this)),
      accuracy_(new QSpinBox(this)),
      signs_(new QCheckBox(QStringLiteral("Con mayúsculas y signos de puntuación"), this)) {
    setObjectName(QStringLiteral("TFPracticaAdaptativa"));
    setWindowTitle(QStringLiteral("Práctica adaptativa"));
    setModal(true);

    auto* intro = new QLabel(
        QStringLiteral("Practique con palabras reales que solo usan las letras conseguidas. "
                       "Cuando todas lleguen a los objetivos, se añade la letra siguiente."),
        this);
    intro->setWordWrap(true);
    labelSiguiente_->setObjectName(QStringLiteral("LabelSiguiente"));
    labelSiguiente_->setWordWrap(true);
    letters_->setSpacing(4);

    ppm_->setObjectName(QStringLiteral("SpinPPM"));
    // The range must be set before ShowLearner sets a value: a spin box stops at 99 by default and
    // clamps whatever it is given. A stored target outside the range is shown, and later returned
    // by Targets, as the nearest limit.
    ppm_->setRange(kLowestTargetPpm, kHighestTargetPpm);
    ppm_->setSuffix(QStringLiteral(" PPM"));
    accuracy_->setObjectName(QStringLiteral("SpinAciertos"));
    accuracy_->setRange(kLowestTargetAccuracy, kHighestTargetAccuracy);
    accuracy_->setSuffix(QStringLiteral(" %"));
    signs_->setObjectName(QStringLiteral("CheckSignos"));
    auto* targets = new QFormLayout;
    targets->addRow(QStringLiteral("Velocidad de cada letra:"), ppm_);
    targets->addRow(QStringLiteral("Aciertos de cada letra:"), accuracy_);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* start =
        buttons->addButton(QStringLiteral("Empezar"), QDialogButtonBox::AcceptRole);
    start->setObjectName(QStringLiteral("BtnEmpezar"));
    start->setDefault(true);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    // The grid was created without a parent; from here on it belongs to the dialog's layout.
    layout->addLayout(letters_);
    layout->addWidget(labelSiguiente_);
    layout->addLayout(targets);
    layout->addWidget(signs_);
    layout->addWidget(buttons);
}

void TFPracticaAdaptativa::ShowLearner(const AdaptiveLearner& learner) {
    // Empties the grid left by an earlier call. Taking an item shifts the rest down, so index 0 is
    // read until it gives null. Deleting a layout item does not delete its widget, hence the two
    // deletes.
    while (QLayoutItem* item = letters_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const AdaptiveProgress& progress = learner.progress;
    const std::string unlocked = progress.Unlocked();
    // Fills the grid row by row: with 11 letters to a row, the letter at index 13 goes to row 1,
    // column 2.
    for (std::size_t i = 0; i < unlocked.size(); ++i)
        letters_->addWidget(
            LetterCell(progress, static_cast<unsigned char>(unlocked[i]), learner.targets),
            static_cast<int>(i) / kLettersPerRow, static_cast<int>(i) % kLettersPerRow);
    ppm_->setValue(learner.targets.ppm);
    accuracy_->setValue(learner.targets.accuracyPercent);
    if (progress.AllUnlocked()) {
        labelSiguiente_->setText(QStringLiteral("Ya tiene todas las letras."));
    } else {
        // The letters are unlocked in the sequence of Order(), so the number unlocked is also the
        // index of the next one: with 6 unlocked it is Order()[6]. That index exists only while
        // some letter is still locked, which the branch above ensures.
        labelSiguiente_->setText(
            QStringLiteral("Letra siguiente: \"%1\". Se insiste en la \"%2\".")
                .arg(Letter(static_cast<unsigned char>(progress.Order()[unlocked.size()])),
                     Letter(progress.Focus(learner.targets))));
    }
    signs_->setEnabled(progress.AllUnlocked());
    // A disabled check box still reports its tick, so it is also cleared while letters are
    // missing. CapitalsAndSigns then returns false even if the learner had chosen signs.
    signs_->setChecked(progress.AllUnlocked() && learner.capitalsAndSigns);
    signs_->setToolTip(progress.AllUnlocked() ? QString()
                                              : QStringLiteral("Cuando tenga todas las letras."));
    // The number of grid rows and the length of the label may have changed, so the dialog is
    // fitted to them again.
    adjustSize();
}

AdaptiveTargets TFPracticaAdaptativa::Targets() const {
    // Filled by position, speed first and accuracy second. Both are plain ints, so swapping the
    // struct's fields would swap the targets without a compiler error.
    return {ppm_->value(), accuracy_->value()};
}

bool TFPracticaAdaptativa::CapitalsAndSigns() const { return signs_->isChecked(); }
