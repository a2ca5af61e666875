#pragma once

#include <QDialog>
#include <QFontMetricsF>
#include <QStringList>

#include "message_box.h"

class QFrame;
class QLabel;
class QPushButton;
class QWidget;
class SvgPicture;

// Width left for text in the box the message is broken in: 385 pixels less its two 2-pixel
// borders, a 17-pixel scroll bar and a 2-pixel margin on either side.
inline constexpr int kMessageWrapWidth = 360;

// The display lines a word-wrapping text box of the given text width shows for text: CR LF,
// a lone CR and a lone LF each end a line; a line too wide breaks after its last whole word
// (the spaces at the break stay at its end), a word too wide for a line on its own breaks
// inside; an empty last line is not counted.
QStringList MessageDisplayLines(const QString& text, const QFontMetricsF& metrics, qreal width);

// The program's own notice and question box.
class TFMensajes : public QDialog {
    Q_OBJECT
  public:
    explicit TFMensajes(QWidget* parent = nullptr);

    void SetUpNotice(const QString& text, MessageKind kind);
    void SetUpQuestion(const QString& text);

    // The answer of a question: 0 until a button stores caYes, caNo or caCancel.
    int Tag() const { return tag_; }
    bool IsQuestion() const { return question_; }

    // The font of the message body and the texts the box shows.
    static QFont BodyFont();
    static QString KindText(MessageKind kind);

  protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void SetUp(const QString& text, MessageKind kind, bool question);
    void BuildBody(const QString& text);
    void LayOut();
    void ImgOKClick();
    void Answer(ConfirmAnswer answer);

    int tag_ = 0;
    bool question_ = false;
    QWidget* panelInterior_;
    SvgPicture* imagen_;
    QLabel* lblCaption_;
    QLabel* lblTexto_;
    SvgPicture* imgOK_;
    QFrame* bordeOK_;
    QWidget* panelRespuesta_;
    QPushButton* btnYes_;
    QPushButton* btnNo_;
    QPushButton* btnCancel_;
};
