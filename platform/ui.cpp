#include "platform/ui.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/program.h"

namespace Ui {

int px(int twips) {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double dpi = s ? s->logicalDotsPerInch() : 96.0;
    return int(std::lround(twips * dpi / 1440.0));
}

QRect twipsRect(int left, int top, int width, int height) {
    return QRect(px(left), px(top), px(width), px(height));
}

void place(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(twipsRect(left, top, width, height));
}

void moveTo(QWidget* w, int left, int top) {
    w->move(px(left), px(top));
}

QColor vbColour(quint32 bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QFont sansFont(double points, bool bold) {
    // The layouts were drawn for a narrow sans-serif; Liberation Sans has the metrics of
    // the classic Windows faces, the system font stands in where it is missing.
    static const QString family = [] {
        const QString preferred = QStringLiteral("Liberation Sans");
        if (QFontDatabase::families().contains(preferred))
            return preferred;
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    QFont f(family);
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void hourglass() {
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void defaultPointer() {
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

bool isHourglass() {
    const QCursor* c = QApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

QIcon picture(const QString& fileName) {
    const QString path = Program::folder() + QStringLiteral("/Images/") + fileName;
    QImageReader reader(path);
    QIcon icon;
    do {
        const QImage img = reader.read();
        if (img.isNull())
            break;
        icon.addPixmap(QPixmap::fromImage(img));
    } while (reader.jumpToNextImage());
    return icon;
}

void showPicture(QLabel* label, const QString& fileName) {
    const QIcon icon = picture(fileName);
    label->setAlignment(Qt::AlignCenter);
    if (icon.isNull()) {
        label->clear();
        return;
    }
    label->setPixmap(icon.pixmap(label->size()));
}

namespace {

// The roles that a back colour takes, in every colour group.
constexpr QPalette::ColorRole BackRoles[] = {QPalette::Base, QPalette::Window, QPalette::Button};
constexpr QPalette::ColorGroup Groups[] = {QPalette::Active, QPalette::Inactive,
                                           QPalette::Disabled};

// A palette is set only when it changes: a palette set is a new one, with a key of its
// own, and the style keeps its pictures of a control under its palette's key, so a control
// whose palette is set anew leaves one more set of pictures behind each time.
void setColours(QWidget* w, const QPalette& p) {
    if (p != w->palette() || p.resolveMask() != w->palette().resolveMask())
        w->setPalette(p);
}

}  // namespace

void setBackColour(QWidget* w, quint32 bgr) {
    QPalette p = w->palette();
    for (QPalette::ColorRole role : BackRoles)
        p.setColor(role, vbColour(bgr));
    setColours(w, p);
    w->setAutoFillBackground(true);
}

void setNormalBackColour(QWidget* w) {
    // Undoes setBackColour: every role it coloured goes back to the application's colour. A
    // widget that was never coloured keeps the palette it inherits, and one back to normal
    // keeps its own.
    const QPalette current = w->palette();
    bool coloured = false;
    for (QPalette::ColorGroup group : Groups) {
        for (QPalette::ColorRole role : BackRoles)
            coloured = coloured || current.isBrushSet(group, role);
    }
    if (!coloured)
        return;
    const QPalette normal = QApplication::palette(w);
    QPalette p = current;
    for (QPalette::ColorRole role : BackRoles)
        p.setColor(role, normal.color(role));
    setColours(w, p);
}

void centre(QWidget* w) {
    const QScreen* s = QGuiApplication::primaryScreen();
    if (!s)
        return;
    const QRect g = s->geometry();
    w->move(g.left() + (g.width() - w->width()) / 2, g.top() + (g.height() - w->height()) / 2);
}

QLabel* label(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w,
              int h) {
    auto* lb = new QLabel(caption, parent);
    lb->setObjectName(name);
    place(lb, l, t, w, h);
    return lb;
}

QLabel* wrappedLabel(QWidget* parent, const QString& name, const QString& caption, int l, int t,
                     int w, int h, Qt::Alignment align) {
    QLabel* lb = label(parent, name, caption, l, t, w, h);
    lb->setWordWrap(true);
    lb->setAlignment(align);
    return lb;
}

QLabel* textLabel(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w,
                  int h, Qt::Alignment align) {
    auto* lb = new QLabel(parent);
    lb->setObjectName(name);
    lb->setTextFormat(Qt::PlainText);
    lb->setAlignment(align | Qt::AlignTop);
    lb->setText(caption);
    place(lb, l, t, w, h);
    return lb;
}

QLabel* fittedLabel(QWidget* parent, const QString& name, const QString& caption, int l, int t,
                    const QFont& font, Qt::Alignment align) {
    QLabel* lb = textLabel(parent, name, caption, l, t, 0, 0, align);
    lb->setFont(font);
    lb->adjustSize();
    return lb;
}

QLabel* fittedLabel(QWidget* parent, const QString& name, const QString& caption, int l, int t) {
    QLabel* lb = textLabel(parent, name, caption, l, t, 0, 0, Qt::AlignLeft);
    lb->adjustSize();
    return lb;
}

namespace {

// Enter on a focused button presses that button in every window, as Space does. Qt does so
// only for a dialog's auto-default buttons, and such a button stays the dialog's default
// after the focus has left it, so that Enter in a box would press it. So no button is
// auto-default, and this filter presses the focused one.
class EnterPresses : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = (key->key() == Qt::Key_Return && !key->modifiers()) ||
                           (key->key() == Qt::Key_Enter &&
                            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!enter || !button || !button->isEnabled())
            return false;
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

}  // namespace

void pressOnEnter(QPushButton* b) {
    static QPointer<QObject> filter;
    if (!filter)
        filter = new EnterPresses(QCoreApplication::instance());
    b->setAutoDefault(false);
    b->installEventFilter(filter);
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w,
                 int h) {
    auto* f = new QGroupBox(caption, parent);
    f->setObjectName(name);
    place(f, l, t, w, h);
    return f;
}

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w,
                 int h, const QFont& font) {
    QGroupBox* f = frame(parent, name, caption, l, t, w, h);
    f->setFont(font);
    return f;
}

VbButton* button(QWidget* parent, const QString& name, const QString& caption, int l, int t, int w,
                 int h) {
    auto* b = new VbButton(parent, name, caption);
    place(b, l, t, w, h);
    return b;
}

VbButton* boldButton(QWidget* parent, const QString& name, const QString& caption, int l, int t,
                     int w, int h) {
    VbButton* b = button(parent, name, caption, l, t, w, h);
    b->setFont(sansFont(8.25, true));
    return b;
}

VbButton* choiceButton(QWidget* parent, const QString& name, const QString& caption, int l, int t) {
    return boldButton(parent, name, caption, l, t, 1095);
}

QPushButton* pushButton(QWidget* parent, const QString& name, const QString& caption, int l, int t,
                        int w, int h, const QFont& font) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(font);
    pressOnEnter(b);
    place(b, l, t, w, h);
    return b;
}

namespace {

// A box's normal fill is the window-background colour in every state: a box out of use keeps
// it, where the style would fill it with the dialog colour. Set once for every text box
// (and the edit field of a name list) through the class palette, so that no box carries a
// palette of its own for it.
void keepBoxFill() {
    QPalette p = QApplication::palette("QLineEdit");
    const QColor fill = p.color(QPalette::Active, QPalette::Base);
    if (p.color(QPalette::Disabled, QPalette::Base) == fill &&
        p.color(QPalette::Inactive, QPalette::Base) == fill)
        return;
    p.setColor(QPalette::Disabled, QPalette::Base, fill);
    p.setColor(QPalette::Inactive, QPalette::Base, fill);
    QApplication::setPalette(p, "QLineEdit");
}

}  // namespace

QLineEdit* textBox(QWidget* parent, const QString& name, int l, int t, int w, int h) {
    keepBoxFill();
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    place(e, l, t, w, h);
    return e;
}

QLineEdit* freeTextBox(QWidget* parent, const QString& name, int l, int t, int w, int h) {
    QLineEdit* e = textBox(parent, name, l, t, w, h);
    e->setMaxLength(std::numeric_limits<int>::max());
    return e;
}

QLineEdit* valueBox(QWidget* parent, const QString& name, int l, int t, int w, int h) {
    QLineEdit* e = textBox(parent, name, l, t, w, h);
    restoreColourOnChange(e);
    return e;
}

void restoreColourOnChange(QLineEdit* box) {
    QObject::connect(box, &QLineEdit::textChanged, box, [box] { setNormalBackColour(box); });
}

void restoreColourOnChange(QComboBox* box) {
    QObject::connect(box, &QComboBox::editTextChanged, box, [box] { setNormalBackColour(box); });
}

NameBox* nameBox(QWidget* parent, const QString& name, int l, int t, int w, int h) {
    keepBoxFill();
    auto* box = new NameBox(parent, name);
    place(box, l, t, w, h);
    return box;
}

QString accessibleText(const QString& caption) {
    QString t = caption;
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

void nameBy(QWidget* box, QLabel* label) {
    if (label->parentWidget() == box->parentWidget()) {
        label->setBuddy(box);
        box->setAccessibleName(QString());
    } else {
        box->setAccessibleName(accessibleText(label->text()));
    }
}

void nameBy(QWidget* box, QLabel* row, QLabel* column) {
    box->setAccessibleName(accessibleText(row->text()) + QStringLiteral(", ") +
                           accessibleText(column->text()));
}

}  // namespace Ui

namespace {

// The name list as assistive technology sees it. Qt's own combo box reads its current text
// as its name on this platform; the list is named by its label, and its text is its value.
class NameBoxAccessible : public QAccessibleWidget {
public:
    explicit NameBoxAccessible(NameBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value)
            return static_cast<const NameBox*>(widget())->currentText();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << showMenuAction();
    }

    void doAction(const QString& action) override {
        if (action == showMenuAction())
            static_cast<NameBox*>(widget())->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* nameBoxAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("NameBox")) {
        if (auto* box = qobject_cast<NameBox*>(object))
            return new NameBoxAccessible(box);
    }
    return nullptr;
}

}  // namespace

NameBox::NameBox(QWidget* parent, const QString& name) : QComboBox(parent) {
    static const bool accessible = [] {
        QAccessible::installFactory(nameBoxAccessible);
        return true;
    }();
    Q_UNUSED(accessible);
    setObjectName(name);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setDuplicatesEnabled(true);
    setCompleter(nullptr);
    setMaxVisibleItems(12);
    // Qt picks the entry that equals the typed text (in any case) when the editing ends or
    // Enter is pressed; here a typed name stays as typed and loads nothing.
    QObject::disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    QObject::disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
    // A long list opens without measuring every name.
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
    Ui::restoreColourOnChange(this);
    connect(this, &QComboBox::activated, this, [this] { emit picked(); });
}

void NameBox::setNames(const QStringList& names, const QString& shown) {
    clear();
    addItems(names);
    setCurrentIndex(names.indexOf(shown));
    setEditText(shown);
}

void NameBox::undoPick() {
    setCurrentIndex(shownIndex_);
    setEditText(shownText_);
}

void NameBox::keepShown() {
    shownText_ = currentText();
    shownIndex_ = currentIndex();
}

// Every pick starts in one of these three: the state before it is what undoPick() restores.
void NameBox::keyPressEvent(QKeyEvent* event) {
    keepShown();
    QComboBox::keyPressEvent(event);
}

void NameBox::wheelEvent(QWheelEvent* event) {
    keepShown();
    QComboBox::wheelEvent(event);
}

void NameBox::showPopup() {
    keepShown();
    QComboBox::showPopup();
}

TitleStrip::TitleStrip(QWidget* parent, const QString& name) : QLabel(parent) {
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
    setFont(Ui::sansFont(9.75, true));
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Window, Ui::vbColour(Ui::TitleColour));
    setPalette(p);
    setAutoFillBackground(true);
}

void TitleStrip::setText(const QString& text) {
    QLabel::setText(text);
    if (QWidget* w = window(); w != this)
        w->setAccessibleName(Ui::accessibleText(text));
}

void TitleStrip::setBackColour(quint32 bgr) {
    colour_ = bgr;
    QPalette p = palette();
    p.setColor(QPalette::Window, Ui::vbColour(bgr));
    Ui::setColours(this, p);
}

VbButton::VbButton(QWidget* parent, const QString& name, const QString& caption)
    : QPushButton(caption, parent) {
    setObjectName(name);
    setFont(Ui::sansFont(8.25));
    Ui::pressOnEnter(this);
}

QSize VbButton::sizeHint() const {
    return size();
}

namespace {

// One palette for all equal ones, kept for the program's life. A window with a palette of
// its own hands each control a copy of it, made anew at every load, and the style keeps its
// pictures of a button under the palette's key: drawn with its own copy, a button would
// leave a new set of pictures behind at every load of its window.
QPalette sharedPalette(const QPalette& p) {
    static std::vector<QPalette> kept;
    auto it = std::find(kept.begin(), kept.end(), p);
    if (it == kept.end())
        it = kept.insert(kept.end(), p);
    QPalette shared = *it;
    shared.setCurrentColorGroup(p.currentColorGroup());
    return shared;
}

}  // namespace

void VbButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.palette = sharedPalette(opt.palette);
    opt.text.clear();
    style()->drawControl(QStyle::CE_PushButton, &opt, &painter, this);
    const QRect r = rect().adjusted(4, 2, -4, -2);
    painter.setFont(font());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(r, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, text());
}
