// Shared helpers of the test suites: a fresh program for every test, recorded message
// boxes, and actions on the next modal window.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <Qt>
#include <functional>
#include <vector>

#include "platform/msgbox.h"

class QObject;
class QTimer;
class QWidget;
class frmMain;
struct SimulationState;

namespace TestSupport {

// How long a read or write waits for a lock in the suites.
constexpr int ShortBusyTimeoutMs = 100;

// Unloads every window, resets the simulation state and the start-up values, installs the
// message recorder and the English (United States) locale, and shortens the wait for a
// database lock to ShortBusyTimeoutMs.
void freshProgram();

// Every message box asked for since the last freshProgram(), answered from the queue
// (OK when it is empty).
QList<MsgRequest>& messages();
void answerNext(int answer);

// Runs `action` on the next modal window that appears (polled from the event loop), so
// that a test can schedule it before it clicks the button that opens the window.
void onNextModal(std::function<void(QWidget*)> action, int timeoutMs = 5000);
// Whether every scheduled action has run.
bool modalActionsDone();

// Queues a keystroke (press and release) or a left click on the middle of `control` for the
// window that `control` is in, as the window system queues what a fast typist does: each is
// delivered later from the event loop, in the order queued and ahead of whatever handling the
// first posts, and goes the way a real one goes (shortcuts, the focused control, refused while
// a modal window blocks the window). Nothing is delivered once the window has gone.
void queueKey(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void queueClick(QWidget* control);

// While it lives, answers each modal window that comes up, other than `except`, once it has
// been up for `delayMs` (a person reads a box before answering it): a real message box with
// its default button, a window by unloading it. `shown` lists them in order: "box", or the
// window's name.
class ModalAnswerer {
public:
    ModalAnswerer(QWidget* except, int delayMs);
    ~ModalAnswerer();
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

    QStringList shown;

private:
    QTimer* poll_;
};

// Every number of the simulation state, inputs first, by name.
struct ModelField {
    const char* name;
    float SimulationState::*member;
};
const std::vector<ModelField>& modelFields();

// Makes the locale of the system the program's, in place of English (United States); false
// when it is not the one that LC_ALL names.
bool useSystemLocale();

// The inputs of the output suites' fixture: a light chemical in a mid-sized fish, with
// inputs that differ from one another so that a value in the wrong place shows.
void setFixtureInputs(SimulationState& s);

// The Henry's-law choice accepted into the simulation (derived, or entered with an empty
// text until a test types one in `sim().Henry.text`), with stand-ins for the two property
// windows loaded under their names. The stand-ins show what was not accepted: the other
// option, "999" in the Henry's-law box, and "Not accepted" in both name lists, so that an
// output that reads a window instead of the simulation shows it.
void makePropertyStandIns(bool derived);

// Types a key (press and release) into the window that holds the focus, as the window system
// delivers it: shortcuts first, then the focused control, then its window.
void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Appends to `pressed` the name of each button of `window` that is pressed from now on, for
// as long as `context` lives.
void recordPresses(QWidget* window, QObject* context, QStringList* pressed);

// Runs SQL statements on a database file, creating it; false (with a warning) when one fails.
bool runSql(const QString& path, const QStringList& statements);

// The main window, shown and active (so that focus moves can be seen).
frmMain* shownMain();

// Lets the event loop delete the windows that were unloaded.
void flushDeletes();

// Sends every print job from now on to a PDF file at the printer's high resolution, as the
// default printer would print it.
void printJobsToPdf(const QString& path);

}  // namespace TestSupport
