#include "platform/forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>
#include <QShowEvent>
#include <QStyleOptionFrame>
#include <QTimer>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <vector>
#include <xcb/xcb.h>

#include "platform/ui.h"

namespace Forms {

bool isInputEvent(QEvent::Type type) {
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


// Stops a window being unloaded from acting until it is deleted: no input reaches it or its
// controls, and no timer of theirs fires (a button pressed by its shortcut clicks a moment
// later, on a timer).
class InputGate : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        return isInputEvent(event->type()) || event->type() == QEvent::Timer;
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

namespace {

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(qstrlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

// The atoms of the hints, asked of the X server once: the program has one connection for its
// life, and each ask is a round trip.
struct HintAtoms {
    xcb_atom_t state, skipTaskbar, skipPager, role, motif;
};

const HintAtoms& hintAtoms(xcb_connection_t* c) {
    static const HintAtoms atoms{atom(c, "_NET_WM_STATE"), atom(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                 atom(c, "_NET_WM_STATE_SKIP_PAGER"), atom(c, "WM_WINDOW_ROLE"),
                                 atom(c, "_MOTIF_WM_HINTS")};
    return atoms;
}

// What Qt has no flag for on X11: a window out of the task bar and the pager, and its name
// as the session's role. A window manager reads _NET_WM_STATE when it maps the window, and Qt
// keeps the states it finds there when it maps. A window shown again has been withdrawn, and
// the window manager has dropped its states then: they are set before every showing, and
// asked of the window manager for a window that is up.
void setX11Hints(QWidget* dialog) {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    xcb_connection_t* c = x11->connection();
    const auto window = xcb_window_t(dialog->winId());
    const HintAtoms& atoms = hintAtoms(c);
    const xcb_atom_t state = atoms.state;
    const xcb_atom_t skip[2] = {atoms.skipTaskbar, atoms.skipPager};
    if (dialog->windowHandle()->isVisible()) {
        xcb_client_message_event_t m = {};
        m.response_type = XCB_CLIENT_MESSAGE;
        m.format = 32;
        m.window = window;
        m.type = state;
        m.data.data32[0] = 1;  // add
        m.data.data32[1] = skip[0];
        m.data.data32[2] = skip[1];
        m.data.data32[3] = 1;  // from an application
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_send_event(c, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&m));
    } else {
        std::vector<xcb_atom_t> states;
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c, xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
        if (r && r->type == XCB_ATOM_ATOM && r->format == 32) {
            const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
            states.assign(v, v + xcb_get_property_value_length(r) / 4);
        }
        free(r);
        for (const xcb_atom_t a : skip) {
            if (std::find(states.begin(), states.end(), a) == states.end())
                states.push_back(a);
        }
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                            uint32_t(states.size()), states.data());
    }
    const QByteArray role = dialog->objectName().toLatin1();
    if (!role.isEmpty())
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atoms.role,
                            XCB_ATOM_STRING, 8, uint32_t(role.size()), role.constData());
    // No title bar, border or buttons: the window draws its own frame and title strip. Qt
    // writes this for a dialog without a frame but not for a splash window.
    if (dialog->windowFlags() & Qt::FramelessWindowHint) {
        const uint32_t noDecorations[5] = {2 /* decorations given */, 0, 0, 0, 0};
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atoms.motif, atoms.motif, 32, 5,
                            noDecorations);
    }
    xcb_flush(c);
}

}  // namespace

void showOver(QWidget* dialog, QWidget* owner) {
    dialog->winId();
    QWindow* ownerWindow =
        owner && owner->window() != dialog ? owner->window()->windowHandle() : nullptr;
    if (QWindow* w = dialog->windowHandle()) {
        w->setTransientParent(ownerWindow);
        setX11Hints(dialog);
    }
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
        if (isInputEvent(event->type()) && watched->isWindowType() &&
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

void Form::showEvent(QShowEvent* event)
{
    // Hints for the window manager, made before the window is mapped: over the window that
    // opens this one, out of the task bar.
    if (!event->spontaneous())
        Forms::showOver(this, Forms::dialogOwner());
    QDialog::showEvent(event);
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
