#include "platform/forms.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHash>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionFrame>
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

}  // namespace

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
    if (auto* form = dynamic_cast<Form*>(w))
        form->showModal();
    else if (auto* dialog = qobject_cast<QDialog*>(w))
        dialog->exec();
}

void adopt(const QString& name, QWidget* window)
{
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
    // Hiding ends a modal loop that the window runs; the object goes once control is back
    // in the event loop, so a handler of the window itself may unload it safely.
    w->hide();
    w->deleteLater();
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

}  // namespace Forms

namespace {

// A quit from outside the program (the session ending, a signal turned into a quit) asks
// every window to close, and a window without a cancel button refuses. Such a close ends
// the program in every state, as the main window's title-bar close does: the windows are
// unloaded first, so that none is left to refuse.
class QuitWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Quit && watched == QCoreApplication::instance())
            Forms::unloadAll();
        return false;
    }
};

void watchForQuit()
{
    static QPointer<QObject> watcher;
    QCoreApplication* app = QCoreApplication::instance();
    if (watcher || !app)
        return;
    watcher = new QuitWatcher(app);
    app->installEventFilter(watcher);
}

}  // namespace

Form::Form(const char* name, int widthTwips, int heightTwips)
{
    setObjectName(QString::fromLatin1(name));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(Ui::px(widthTwips), Ui::px(heightTwips));
    setFont(Ui::sansFont(8.25));
    Ui::centre(this);
    Forms::adopt(objectName(), this);
    watchForQuit();
}

Form::~Form() { Forms::forget(this); }

void Form::showModal()
{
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
