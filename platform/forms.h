// The window registry: one default instance per window, created when first touched.
//
// A window is loaded when its object exists: its constructor builds its controls and runs
// its load steps. Hiding keeps it and its contents; unloading deletes it (after any modal
// loop it runs has ended), and the next touch loads it afresh. Windows reach each other by
// name (`frmChemProp`) and find each other's controls by their object names (`Text6`).
//
// A closed window takes no more input: what the window system had queued for it before it
// was hidden is dropped, and a window being unloaded acts on nothing until it is deleted.
#pragma once

#include <QDialog>
#include <QEvent>
#include <QString>
#include <functional>

class QPushButton;

namespace Forms {

using Factory = std::function<QWidget*()>;

// Windows of libraries that core cannot see are loaded through factories.
void registerFactory(const QString& name, Factory factory);

// The loaded window of that name, or null.
QWidget* find(const QString& name);
bool isLoaded(const QString& name);
// The window, loaded now when it is not yet; null only when no factory is known.
QWidget* get(const QString& name);
// Loads the window if need be and shows it modally; returns when it hides or unloads.
void showModal(const QString& name);
// Hides the window and takes it out of the registry at once; it is deleted once control is
// back in the event loop and the modal loop running now (if any) has ended, so that neither
// its own handlers nor one that opened a message box over it find it gone.
void unload(const QString& name);
void unloadAll();
// The names of the loaded windows, in loading order.
QStringList loadedNames();

// Called by a window's base constructor so that it counts as loaded during its own load.
void adopt(const QString& name, QWidget* window);
void forget(QWidget* window);

// Marks a modal loop for as long as it lives: a modal window, a message box, a file dialog.
// A window unloaded while it runs stays until it has ended.
class ModalLoop {
public:
    ModalLoop();
    ~ModalLoop();
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;
};

// Whether the event is one a person makes: a key, a shortcut, the mouse, touch and the like.
bool isInputEvent(QEvent::Type type);

// The window that a dialog opened now is shown over: the active window, else the topmost
// modal one, when it is shown; null when there is none. The dialog is never its child, for
// that window may be unloaded while the dialog is up.
QWidget* dialogOwner();
// Shows the parentless `dialog` over `owner`'s window, without making it its child; a null
// owner lets it go. To a window manager the dialog is then transient for that window and out
// of the task bar and the pager; on X11 its role is its object name.
void showOver(QWidget* dialog, QWidget* owner);

// A control of a loaded window by its object name, or null.
template <class T>
T* control(const QString& form, const QString& name)
{
    QWidget* w = find(form);
    return w ? w->findChild<T*>(name) : nullptr;
}

template <class T>
T* get()
{
    if (QWidget* w = find(QString::fromLatin1(T::FormName)))
        return static_cast<T*>(w);
    return new T();
}

template <class T>
T* find()
{
    return static_cast<T*>(find(QString::fromLatin1(T::FormName)));
}

}  // namespace Forms

// Base of every dialog window: no system caption, a fixed size given in twips, centred on
// the screen when it loads, registered under its name, and shown over the window that opens
// it, out of the task bar. Esc presses the window's cancel button when it has one and does
// nothing otherwise.
class Form : public QDialog {
    Q_OBJECT

public:
    Form(const char* name, int widthTwips, int heightTwips);
    ~Form() override;

    void showModal();
    void setCancelButton(QPushButton* button) { cancel_ = button; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* cancel_ = nullptr;
};
