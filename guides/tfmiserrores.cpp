/*
 * Shows typing errors as a keyboard drawing with coloured keys above a few text labels. The
 * constructor builds the labels and keeps a strip free above them. ShowKeyStats turns one set of
 * statistics into key colours and label texts and asks for a repaint, and paintEvent then reads
 * the stored colours. ShowKeyStats may be called again on the same window, since each call
 * replaces what the last one left.
 */
#include "tfmiserrores.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "cp1252.h"
#include "guide_layout.h"
#include "key_summary.h"
#include "pair_summary.h"

namespace {

constexpr int kWeakestShown = 5;
constexpr int kKeyboardTop = 8;
const QColor kNotAsked(232, 232, 232);

QColor ToQColor(Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

}  // namespace

TFMisErrores::TFMisErrores(const KeyboardLayout& keyboard, QWidget* parent)
    : QDialog(parent),
      keys_(keyboard),
      labelAmbito_(new QLabel(this)),
      labelDebiles_(new QLabel(this)),
      labelPares_(new QLabel(this)),
      labelDedo_(new QLabel(this)) {
    setObjectName(QStringLiteral("TFMisErrores"));
    setWindowTitle(QStringLiteral("Mis errores"));
    setModal(true);
    // Gives every key a valid colour even if the window is painted before the first ShowKeyStats.
    colours_.fill(kNotAsked);
    labelAmbito_->setObjectName(QStringLiteral("LabelAmbito"));
    QFont bold = labelAmbito_->font();
    bold.setBold(true);
    labelAmbito_->setFont(bold);
    labelDebiles_->setObjectName(QStringLiteral("LabelDebiles"));
    labelDebiles_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labelPares_->setObjectName(QStringLiteral("LabelPares"));
    labelPares_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labelDedo_->setObjectName(QStringLiteral("LabelDedo"));
    auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    // The keyboard is no layout item: paintEvent draws it straight on the dialog, and only this
    // top margin keeps the labels off it.
    layout->setContentsMargins(12, kKeyboardTop + kKeyboardPanel.y + kKeyboardPanel.height, 12, 12);
    layout->addWidget(labelAmbito_);
    auto* weak = new QHBoxLayout;
    weak->addWidget(labelDebiles_, 1);
    weak->addWidget(labelPares_, 1);
    layout->addLayout(weak);
    layout->addWidget(labelDedo_);
    layout->addWidget(close, 0, Qt::AlignRight);
    // The panel plus the 12 pixel margins left and right. With the width fixed, adjustSize can
    // change only the height.
    setFixedWidth(kKeyboardPanel.width + 24);
}

// Must use the same offset as the translate in paintEvent, or the rectangles no longer match the
// keys on screen.
QRect TFMisErrores::KeyRect(Key key) const {
    return KeyboardPainter::KeyRect(key).translated(12, kKeyboardTop - kKeyboardPanel.y);
}

void TFMisErrores::ShowKeyStats(const KeyStats& stats, const KeyboardLayout& layout,
                                const QString& scope) {
    keys_.SetLayout(layout);
    labelAmbito_->setText(scope);
    // Must precede the loop, which writes only the keys ErrorsPerKey returns; the rest would keep
    // the tint of an earlier call.
    colours_.fill(kNotAsked);
    for (const KeyErrors& key : ErrorsPerKey(stats, layout))
        colours_[KeyIndex(key.key)] = ToQColor(ErrorTint(key.Percent()));
    QString weak;
    // Each line brings its own leading newline, so weak stays empty exactly when no key is listed.
    for (const KeyErrors& key : WeakestKeys(stats, layout, kWeakestShown))
        weak += QStringLiteral("\n") + cp1252::ToQString(WeakKeyLine(key));
    labelDebiles_->setText(weak.isEmpty()
                               ? QStringLiteral("No ha cometido errores en esta lección.")
                               : QStringLiteral("Teclas con más errores:") + weak);
    QString pairs;
    if (const auto missed = MostMissedPairs(stats, kWeakestShown); !missed.empty()) {
        pairs += QStringLiteral("Pares con más errores:");
        for (const PairFigures& pair : missed)
            pairs += QStringLiteral("\n") + cp1252::ToQString(MissedPairLine(pair));
    }
    if (const auto slow = SlowestPairs(stats, kWeakestShown); !slow.empty()) {
        // The blank line separates the two lists, so it is added only when the first one exists.
        if (!pairs.isEmpty()) pairs += QStringLiteral("\n\n");
        pairs += QStringLiteral("Pares más lentos:");
        for (const PairFigures& pair : slow)
            pairs += QStringLiteral("\n") + cp1252::ToQString(SlowPairLine(pair));
    }
    labelPares_->setText(pairs);
    const auto slowest = SlowestFinger(stats, layout);
    labelDedo_->setText(slowest ? QStringLiteral("Dedo más lento: ") +
                                      cp1252::ToQString(FingerName(*slowest))
                                : QString());
    adjustSize();
    update();
}

void TFMisErrores::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.translate(12, kKeyboardTop - kKeyboardPanel.y);
    keys_.PaintBlock(painter, false, [this](Key key) { return colours_[KeyIndex(key)]; });
}
