// Small shared pieces of the windows: places in twips, colour numbers, the mouse pointer,
// fonts, the title strip, word-wrapping buttons and pictures read from the Images folder.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QString>

class QWidget;

namespace Ui {

// Twips (1/1440 inch) to pixels: round(twips * logical dpi / 1440).
int px(int twips);
QRect twipsRect(int left, int top, int width, int height);
void place(QWidget* w, int left, int top, int width, int height);
void moveTo(QWidget* w, int left, int top);

// A colour number as the program writes it, &HBBGGRR.
QColor vbColour(quint32 bgr);
constexpr quint32 TitleColour = 0x404000;
constexpr quint32 TitleGrey = 0x808080;
constexpr quint32 HighlightColour = 0xC0C000;

// The platform's sans-serif font at the given point size ("MS Sans Serif" of the layouts).
QFont sansFont(double points, bool bold = false);

// The one mouse pointer: the hourglass, or the normal arrow.
void hourglass();
void defaultPointer();
bool isHourglass();

// The file under the program folder's Images folder; a null icon when it cannot be read.
QIcon picture(const QString& fileName);
// Shows the picture in a label, or leaves the label empty when the file is missing.
void showPicture(QLabel* label, const QString& fileName);

// Sets a widget's background colour.
void setBackColour(QWidget* w, quint32 bgr);
// The normal background of a text box.
void setNormalBackColour(QWidget* w);

// Centres a window on the primary screen.
void centre(QWidget* w);

}  // namespace Ui

class QGroupBox;
class QLineEdit;
class NameBox;
class VbButton;

// Controls created at their places in twips and named as the program names them, with the
// heights and fonts that the windows share.
namespace Ui {
constexpr int LabelHeight = 255;
constexpr int BoxHeight = 285;
constexpr int ButtonHeight = 375;

QLabel* label(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w,
              int h = LabelHeight);
// A label whose caption wraps at its width.
QLabel* wrappedLabel(QWidget* parent, const QString& name, const QString& caption, int l, int t,
                     int w, int h, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// A label that shows its caption as plain text from its top.
QLabel* textLabel(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w,
                  int h, Qt::Alignment align = Qt::AlignLeft);
// A plain-text label whose size follows its caption in that font.
QLabel* fittedLabel(QWidget* parent, const QString& name, const QString& caption, int l, int t,
                    const QFont& font, Qt::Alignment align = Qt::AlignLeft);
// The same in the parent's font.
QLabel* fittedLabel(QWidget* parent, const QString& name, const QString& caption, int l, int t);

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w,
                 int h);
// A frame whose caption, and every control in it that sets no font of its own, take `font`.
QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w,
                 int h, const QFont& font);

// Every button below is pressed by Enter while it has the focus, in every window, and none
// becomes a default button by taking the focus: a window's default button is the one it
// names with setDefault().
void pressOnEnter(QPushButton* b);
VbButton* button(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w,
                 int h = ButtonHeight);
VbButton* boldButton(QWidget* parent, const QString& name, const QString& caption, int l, int t,
                     int w, int h = ButtonHeight);
// A bold button of the dialogs' size.
VbButton* choiceButton(QWidget* parent, const QString& name, const QString& caption, int l, int t);
// A button drawn by the platform's style alone: its caption does not wrap.
QPushButton* pushButton(QWidget* parent, const QString& name, const QString& caption, int l, int t,
                        int w, int h, const QFont& font = sansFont(8.25));

QLineEdit* textBox(QWidget* parent, const QString& name, int l, int t, int w, int h = BoxHeight);
// A text box for free text, with no length limit of its own.
QLineEdit* freeTextBox(QWidget* parent, const QString& name, int l, int t, int w,
                       int h = BoxHeight);
// A value box whose highlight, set when its value is refused, goes when its text changes.
QLineEdit* valueBox(QWidget* parent, const QString& name, int l, int t, int w, int h = BoxHeight);

// The change handler of a checked box: any change of its text restores the normal back
// colour.
void restoreColourOnChange(QLineEdit* box);
void restoreColourOnChange(QComboBox* box);

// The editable name list of a window that picks records by name.
NameBox* nameBox(QWidget* parent, const QString& name, int l, int t, int w, int h);

// Names a box or list for assistive technology by the label that names it on screen. A label
// beside it (with the same parent) becomes its buddy, so that the name follows the caption
// when the caption is set later; a box under a row and a column caption reads both, row
// first, as they stand when this is called.
void nameBy(QWidget* box, QLabel* label);
void nameBy(QWidget* box, QLabel* row, QLabel* column);
// The name that nameBy gives: the caption without its access-key marks.
QString accessibleText(const QString& caption);
}  // namespace Ui

// The one editable name list. The list keeps the order it is given and the box keeps what
// the user types: no sorting, no completion, no insertion, and a typed text never picks an
// entry (an editable QComboBox matches it to an entry when the editing ends; that is
// stopped here). Only a pick from the list emits picked(): the mouse or Enter in the open
// list, the arrow keys or the wheel on the closed box. The text and entry shown before a
// pick are kept, so that a pick whose record cannot be read can be taken back. Any change of
// the text restores the normal back colour.
class NameBox : public QComboBox {
    Q_OBJECT

public:
    NameBox(QWidget* parent, const QString& name);
    // The list replaced by these names in one step; the box then shows `shown`, on its
    // entry when the list holds it.
    void setNames(const QStringList& names, const QString& shown);
    // Back to the text and the entry shown before the last pick.
    void undoPick();
    void showPopup() override;

signals:
    void picked();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void keepShown();
    QString shownText_;
    int shownIndex_ = -1;
};

// The full-width title label across the top of a dialog: white bold text on &H404000,
// grey while a window that it opened is up.
class TitleStrip : public QLabel {
    Q_OBJECT

public:
    explicit TitleStrip(QWidget* parent, const QString& name);
    // The strip's text is also its window's name for assistive technology.
    void setText(const QString& text);
    void setBackColour(quint32 bgr);
    quint32 backColour() const { return colour_; }
    bool isGrey() const { return colour_ == Ui::TitleGrey; }

private:
    quint32 colour_ = Ui::TitleColour;
};

// A command button whose caption wraps over several lines when it does not fit, as the
// program's buttons do; an ampersand marks the access key.
class VbButton : public QPushButton {
    Q_OBJECT

public:
    VbButton(QWidget* parent, const QString& name, const QString& caption);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
