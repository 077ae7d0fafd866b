#include "platform/forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QWindow>
#include <vector>

#include "platform/ui.h"

namespace Forms {

namespace {

struct Entry {
    QString name;
    QPointer<QWidget> window;
};

std::vector<Entry>& loaded()
{
    static std::vector<Entry> list;
    return list;
}

QHash<QString, Factory>& factories()
{
    static QHash<QString, Factory> map;
    return map;
}

// What a person does to a window: keys, shortcuts, the mouse, touch and the like.
bool isInput(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::NativeGesture:
        case QEvent::Gesture:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

// Stops a window being unloaded from acting until it is deleted: no input reaches it or its
// controls, and no timer of theirs fires (a button pressed by its shortcut clicks a moment
// later, on a timer).
class InputGate : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        return isInput(event->type()) || event->type() == QEvent::Timer;
    }
};

QObject* inputGate() {
    static QPointer<QObject> gate;
    if (!gate)
        gate = new InputGate(QCoreApplication::instance());
    return gate;
}

// The modal loops running now, and the unloaded windows waiting for the loop that ran when
// they were unloaded to end.
int modalDepth = 0;

struct Waiting {
    QPointer<QWidget> window;
    int depth;
};

std::vector<Waiting>& waiting() {
    static std::vector<Waiting> list;
    return list;
}

void deleteWhenFree(QWidget* w) {
    if (modalDepth == 0)
        w->deleteLater();
    else
        waiting().push_back({w, modalDepth});
}

void deleteThoseFreed() {
    auto& list = waiting();
    for (auto it = list.begin(); it != list.end();) {
        if (!it->window) {
            it = list.erase(it);
        } else if (it->depth > modalDepth) {
            it->window->deleteLater();
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

void watchProgram();

}  // namespace

ModalLoop::ModalLoop() {
    ++modalDepth;
}

ModalLoop::~ModalLoop() {
    --modalDepth;
    deleteThoseFreed();
}

QWidget* dialogOwner() {
    for (QWidget* w : {QApplication::activeWindow(), QApplication::activeModalWidget()}) {
        if (w && w->isVisible())
            return w;
    }
    return nullptr;
}

void showOver(QWidget* dialog, QWidget* owner) {
    dialog->winId();
    if (QWindow* w = dialog->windowHandle())
        w->setTransientParent(owner ? owner->window()->windowHandle() : nullptr);
}

void registerFactory(const QString& name, Factory factory) { factories().insert(name, factory); }

QWidget* find(const QString& name)
{
    for (const Entry& e : loaded()) {
        if (e.name == name && e.window)
            return e.window;
    }
    return nullptr;
}

bool isLoaded(const QString& name) { return find(name) != nullptr; }

QWidget* get(const QString& name)
{
    if (QWidget* w = find(name))
        return w;
    const auto it = factories().constFind(name);
    if (it == factories().constEnd())
        return nullptr;
    QWidget* w = (*it)();
    if (!find(name))
        adopt(name, w);
    return w;
}

void showModal(const QString& name)
{
    QWidget* w = get(name);
    if (auto* form = dynamic_cast<Form*>(w)) {
        form->showModal();
    } else if (auto* dialog = qobject_cast<QDialog*>(w)) {
        ModalLoop loop;
        dialog->exec();
    }
}

void adopt(const QString& name, QWidget* window)
{
    watchProgram();
    auto& list = loaded();
    for (Entry& e : list) {
        if (e.name == name) {
            e.window = window;
            return;
        }
    }
    list.push_back({name, window});
}

void forget(QWidget* window)
{
    auto& list = loaded();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->window == window) {
            list.erase(it);
            return;
        }
    }
}

void unload(const QString& name)
{
    QWidget* w = find(name);
    auto& list = loaded();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->name == name) {
            list.erase(it);
            break;
        }
    }
    if (!w)
        return;
    // Hiding ends a modal loop that the window runs. Disabled, it matches no shortcut and
    // its buttons ignore click(); the gate stops the rest: input sent straight to a control
    // and the timers of its controls.
    w->hide();
    w->setEnabled(false);
    QObject* gate = inputGate();
    w->installEventFilter(gate);
    for (QObject* o : w->findChildren<QObject*>()) {
        if (o->isWidgetType() || qobject_cast<QTimer*>(o))
            o->installEventFilter(gate);
    }
    deleteWhenFree(w);
}

bool isInputEvent(QEvent::Type type) { return isInput(type); }

void unloadAll()
{
    const QStringList names = loadedNames();
    for (auto it = names.crbegin(); it != names.crend(); ++it)
        unload(*it);
}

QStringList loadedNames()
{
    QStringList names;
    for (const Entry& e : loaded()) {
        if (e.window)
            names << e.name;
    }
    return names;
}

namespace {

class ProgramWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A quit from outside the program (the session ending, a signal turned into a quit)
        // asks every window to close, and a window without a cancel button refuses. Such a
        // close ends the program in every state, as the main window's title-bar close does:
        // the windows are unloaded first, so that none is left to refuse.
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
            unloadAll();
        // Keys and clicks that the window system queued for a window before it was hidden
        // (typed ahead of the program) would reach its focused control: the window has
        // closed, and they act on nothing.
        if (isInput(event->type()) && watched->isWindowType() &&
            !static_cast<QWindow*>(watched)->isVisible())
            return true;
        // A button's access key clicks it at once, where Qt shows it pressed for a moment and
        // clicks it then, on a timer that no modal window stops: a key typed just after
        // would act first, and the click land on a window that has since closed or is under
        // the box the other key opened.
        if (event->type() == QEvent::Shortcut) {
            auto* button = qobject_cast<QAbstractButton*>(watched);
            const auto* shortcut = static_cast<QShortcutEvent*>(event);
            if (button && !shortcut->isAmbiguous() && shortcut->key() == button->shortcut()) {
                // The focus goes to the button first, as Qt's own handling does.
                if (button->focusPolicy() & Qt::TabFocus)
                    button->setFocus(Qt::ShortcutFocusReason);
                button->click();
                return true;
            }
        }
        return false;
    }
};

void watchProgram() {
    static QPointer<QObject> watcher;
    QCoreApplication* app = QCoreApplication::instance();
    if (watcher || !app)
        return;
    watcher = new ProgramWatcher(app);
    app->installEventFilter(watcher);
}

}  // namespace

}  // namespace Forms

Form::Form(const char* name, int widthTwips, int heightTwips)
{
    setObjectName(QString::fromLatin1(name));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(Ui::px(widthTwips), Ui::px(heightTwips));
    setFont(Ui::sansFont(8.25));
    Ui::centre(this);
    Forms::adopt(objectName(), this);
}

Form::~Form() { Forms::forget(this); }

void Form::showModal()
{
    Forms::ModalLoop loop;
    setWindowModality(Qt::ApplicationModal);
    exec();
}

void Form::reject()
{
    if (cancel_ && cancel_->isEnabled() && cancel_->isVisible())
        cancel_->click();
}

void Form::closeEvent(QCloseEvent* event)
{
    // Without a system caption the user cannot close the window from outside.
    if (event->spontaneous())
        event->ignore();
    else
        QDialog::closeEvent(event);
}

void Form::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    QStyleOptionFrame opt;
    opt.initFrom(this);
    opt.rect = rect();
    opt.lineWidth = 2;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_Frame, &opt, &p, this);
}
