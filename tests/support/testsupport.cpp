/*
 * Gives the suites a program reset to a known state, and the means to drive it: answers for its
 * message boxes, watchers for modal windows, key presses and clicks queued to run inside whatever
 * event loop is running, fixture values and databases, and print jobs sent to a PDF file.
 * freshProgram() comes first in each test. It installs the message box, print and save dialog
 * handlers and clears the state that the other helpers share: the recorded messages, the queued
 * answers and the count of modal actions still waiting.
 */
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <sqlite3.h>

#include "app/registerforms.h"
#include "core/declarscalcs.h"
#include "platform/filedialog.h"
#include "platform/forms.h"
#include "platform/recordtable.h"
#include "core/frmmain.h"
#include "platform/printing.h"
#include "platform/program.h"
#include "core/startup.h"
#include "platform/ui.h"

namespace TestSupport {

namespace {
// The real windows are known from the start, so that a suite may put stand-ins in their
// place in initTestCase() or later.
const bool formsRegistered = [] {
    Ombrel::registerForms();
    return true;
}();

// Every message box request since the last freshProgram(), in the order shown; messages() hands
// out this list itself, so a test may read or clear it.
QList<MsgRequest> recorded;
// Answers given out in order to the next message boxes; once the queue is empty, each box gets 1.
QList<int> answers;
// The onNextModal() actions that have not run yet. A watch that times out never lowers it, so
// modalActionsDone() then stays false.
int pendingActions = 0;
}  // namespace

void flushDeletes()
{
    // Runs the deletions posted by deleteLater() now, then any other events that are waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void freshProgram()
{
    // The window registration above must have run before any window is unloaded or made.
    Q_ASSERT(formsRegistered);
    Forms::unloadAll();
    // Any deletion posted while unloading runs here, before the state is reset, so no window of
    // the last test lives on into the next one.
    flushDeletes();
    Ui::defaultPointer();
    // A fixed English (United States) locale keeps the numbers that tests read and type the same
    // on every machine; useSystemLocale() changes it back.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    DeclarsCalcs::resetState();
    // Runs after the calculations' own state is reset, so it starts from a clean state.
    Startup::initialize(sim(), Program::folder());
    recorded.clear();
    answers.clear();
    pendingActions = 0;
    // Ending the program now runs nothing.
    Program::setEndHandler([] {});
    // The locks of the suites are held by the tests themselves: waiting one out for the
    // program's full time proves nothing more than a short wait.
    RecordTable::setBusyTimeout(ShortBusyTimeoutMs);
    // No test reaches a real printer or a real save dialog by accident.
    Printing::setHandler([](const QString&, const Printing::Job&) { return false; });
    // Every save request is answered with an empty path.
    FileDialog::setHandler([](const FileDialog::SaveRequest&) { return QString(); });
    // Each box is recorded first and then answered from the queue. After answerNext(7), the first
    // box gets 7 and the second gets 1.
    setMsgBoxHandler([](const MsgRequest& r) {
        recorded.append(r);
        return answers.isEmpty() ? 1 : answers.takeFirst();
    });
}

QList<MsgRequest>& messages() { return recorded; }

bool useSystemLocale()
{
    // LC_ALL such as de_DE.UTF-8 is cut at the dot to de_DE and compared with the system locale's
    // name. The result is true when LC_ALL is unset or empty, or when the system locale matches
    // it.
    QLocale::setDefault(QLocale::system());
    const QString wanted = qEnvironmentVariable("LC_ALL").section(QLatin1Char('.'), 0, 0);
    return wanted.isEmpty() || QLocale::system().name() == wanted;
}

const std::vector<ModelField>& modelFields()
{
    // Each entry pairs a name with a pointer to a member of SimulationState. The table is built
    // once, on the first call, and is then shared by every caller.
    static const std::vector<ModelField> fields = {
        {"MW", &SimulationState::MW},         {"VP", &SimulationState::VP},
        {"WS", &SimulationState::WS},         {"H", &SimulationState::H},
        {"LKOW", &SimulationState::LKOW},     {"TMH", &SimulationState::TMH},
        {"CWTGM", &SimulationState::CWTGM},   {"FAW", &SimulationState::FAW},
        {"VF", &SimulationState::VF},         {"LF", &SimulationState::LF},
        {"LA", &SimulationState::LA},         {"TAUW", &SimulationState::TAUW},
        {"TAUO", &SimulationState::TAUO},     {"GAW", &SimulationState::GAW},
        {"GAO", &SimulationState::GAO},       {"DF", &SimulationState::DF},
        {"GR", &SimulationState::GR},         {"FR", &SimulationState::FR},
        {"CPM", &SimulationState::CPM},       {"FOC", &SimulationState::FOC},
        {"DENP", &SimulationState::DENP},     {"WSM", &SimulationState::WSM},
        {"KM", &SimulationState::KM},         {"KMD", &SimulationState::KMD},
        {"KOW", &SimulationState::KOW},       {"KLW", &SimulationState::KLW},
        {"KFW", &SimulationState::KFW},       {"KOC", &SimulationState::KOC},
        {"TMHD", &SimulationState::TMHD},     {"CWT", &SimulationState::CWT},
        {"VFP", &SimulationState::VFP},       {"ZW", &SimulationState::ZW},
        {"ZL", &SimulationState::ZL},         {"ZF", &SimulationState::ZF},
        {"ZA", &SimulationState::ZA},         {"ZP", &SimulationState::ZP},
        {"ZBW", &SimulationState::ZBW},       {"FW", &SimulationState::FW},
        {"FWU", &SimulationState::FWU},       {"FA", &SimulationState::FA},
        {"FAU", &SimulationState::FAU},       {"CA", &SimulationState::CA},
        {"CW", &SimulationState::CW},         {"CP", &SimulationState::CP},
        {"CPW", &SimulationState::CPW},       {"CAGM", &SimulationState::CAGM},
        {"CWGM", &SimulationState::CWGM},     {"CPGM", &SimulationState::CPGM},
        {"CPWGM", &SimulationState::CPWGM},   {"VFM", &SimulationState::VFM},
        {"VL", &SimulationState::VL},         {"GA", &SimulationState::GA},
        {"K2", &SimulationState::K2},         {"K1", &SimulationState::K1},
        {"KG", &SimulationState::KG},         {"ED", &SimulationState::ED},
        {"DV", &SimulationState::DV},         {"DM", &SimulationState::DM},
        {"DG", &SimulationState::DG},         {"DAG", &SimulationState::DAG},
        {"DA", &SimulationState::DA},         {"DEG", &SimulationState::DEG},
        {"DE", &SimulationState::DE},         {"DGB", &SimulationState::DGB},
        {"KAG", &SimulationState::KAG},       {"KA", &SimulationState::KA},
        {"KEG", &SimulationState::KEG},       {"KE", &SimulationState::KE},
        {"FF", &SimulationState::FF},         {"FG", &SimulationState::FG},
        {"FFU", &SimulationState::FFU},       {"FGU", &SimulationState::FGU},
        {"DT", &SimulationState::DT},         {"DTG", &SimulationState::DTG},
        {"CF", &SimulationState::CF},         {"CFL", &SimulationState::CFL},
        {"CAL", &SimulationState::CAL},       {"CFGM", &SimulationState::CFGM},
        {"CFLGM", &SimulationState::CFLGM},   {"CALGM", &SimulationState::CALGM},
        {"BCF", &SimulationState::BCF},       {"BAF", &SimulationState::BAF},
        {"BMF", &SimulationState::BMF},       {"FFW", &SimulationState::FFW},
        {"FFA", &SimulationState::FFA},       {"CPMK", &SimulationState::CPMK},
        {"NV1", &SimulationState::NV1},       {"NV2", &SimulationState::NV2},
        {"NAG", &SimulationState::NAG},       {"NA", &SimulationState::NA},
        {"NEG", &SimulationState::NEG},       {"NE", &SimulationState::NE},
        {"NM", &SimulationState::NM},         {"NG", &SimulationState::NG},
        {"NGB", &SimulationState::NGB},       {"NBG", &SimulationState::NBG},
        {"NV1U", &SimulationState::NV1U},     {"NV2U", &SimulationState::NV2U},
        {"NAGU", &SimulationState::NAGU},     {"NAU", &SimulationState::NAU},
        {"NEGU", &SimulationState::NEGU},     {"NEU", &SimulationState::NEU},
        {"NMU", &SimulationState::NMU},       {"NGU", &SimulationState::NGU},
        {"NGBU", &SimulationState::NGBU},     {"NBGU", &SimulationState::NBGU},
        {"NANU", &SimulationState::NANU},     {"NBGNU", &SimulationState::NBGNU},
        {"NUT", &SimulationState::NUT},       {"NLT", &SimulationState::NLT},
        {"NUTG", &SimulationState::NUTG},     {"NLTG", &SimulationState::NLTG},
        {"NUTU", &SimulationState::NUTU},     {"NLTU", &SimulationState::NLTU},
        {"NUTGU", &SimulationState::NUTGU},   {"NLTGU", &SimulationState::NLTGU},
        {"KT", &SimulationState::KT},         {"KTD", &SimulationState::KTD},
        {"KTG", &SimulationState::KTG},       {"TRES", &SimulationState::TRES},
        {"TRESD", &SimulationState::TRESD},   {"THALF", &SimulationState::THALF},
        {"THALFD", &SimulationState::THALFD},
    };
    return fields;
}

// Queued behind any answers not yet used, so answers go out in the order they were given.
void answerNext(int answer) { answers.append(answer); }

void onNextModal(std::function<void(QWidget*)> action, int timeoutMs)
{
    // Counted at once, so modalActionsDone() is false until the action has run.
    ++pendingActions;
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // The modal window already up is remembered, so only a different one runs the action. If that
    // window closes, the pointer turns null and any modal window that comes next counts.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* now = QApplication::activeModalWidget();
        if (now && now != before) {
            // The timer is stopped before the action runs, so an action that opens its own modal
            // loop cannot set it off again; deleteLater() only posts the deletion, so this lambda
            // still finishes.
            timer->stop();
            timer->deleteLater();
            --pendingActions;
            action(now);
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    // Polls every 10 ms. The timer has no parent and deletes itself in both branches.
    timer->start(10);
}

void setFixtureInputs(SimulationState& s)
{
    // Sets only these twenty inputs; every other field of s keeps its value.
    s.MW = 128.17f;
    s.WS = 31.7f;
    s.VP = 10.4f;
    s.LKOW = 3.37f;
    s.TMH = 48;
    s.CWTGM = 0.003f;
    s.FAW = 1.5f;
    s.VF = 850;
    s.LF = 0.08f;
    s.LA = 0.04f;
    s.TAUW = 0.00003f;
    s.TAUO = 2.2f;
    s.GAW = 0.000001f;
    s.GAO = 1.8f;
    s.DF = 2.5f;
    s.GR = 0.004f;
    s.FR = 1.2f;
    s.CPM = 40;
    s.FOC = 0.15f;
    s.DENP = 1500;
}

void makePropertyStandIns(bool derived)
{
    auto* chem = new Form("frmChemProp", 3000, 3000);
    auto* entered = new QRadioButton(chem);
    entered->setObjectName(QStringLiteral("OptKaw(0)"));
    auto* fromProps = new QRadioButton(chem);
    fromProps->setObjectName(QStringLiteral("OptKaw(1)"));
    (derived ? entered : fromProps)->setChecked(true);
    auto* henry = new QLineEdit(chem);
    henry->setObjectName(QStringLiteral("Text6"));
    henry->setText(QStringLiteral("999"));
    auto* chemNames = new QComboBox(chem);
    chemNames->setObjectName(QStringLiteral("cboChemName"));
    chemNames->setEditable(true);
    chemNames->setEditText(QStringLiteral("Not accepted"));
    auto* env = new Form("frmFishProp", 3000, 3000);
    auto* envNames = new QComboBox(env);
    envNames->setObjectName(QStringLiteral("cboEnvName"));
    envNames->setEditable(true);
    envNames->setEditText(QStringLiteral("Not accepted"));
    sim().Henry.entered = !derived;
    sim().Henry.text.clear();
}

bool runSql(const QString& path, const QStringList& statements)
{
    sqlite3* db = nullptr;
    // Opens the file read-write, making it if it does not exist.
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    for (const QString& s : statements) {
        if (!ok)
            break;
        // Each statement runs on its own, and the first failure stops the rest with a warning.
        // Statements that ran before it stay applied unless the statements themselves open a
        // transaction.
        if (sqlite3_exec(db, s.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
            qWarning("fixture: %s: %s", qPrintable(s), sqlite3_errmsg(db));
            ok = false;
        }
    }
    // Closed whether or not the open succeeded. The result is true only when the file opened and
    // every statement ran; an empty list gives true.
    sqlite3_close(db);
    return ok;
}

frmMain* shownMain()
{
    frmMain* m = Forms::get<frmMain>();
    m->show();
    QApplication::setActiveWindow(m);
    // Waits for the window to become active, with QTest's default timeout, and returns it active
    // or not.
    if (!QTest::qWaitForWindowActive(m))
        qWarning("main window not active");
    return m;
}

void typeKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focus = QApplication::focusWidget();
    QWindow* window = focus ? focus->window()->windowHandle() : nullptr;
    if (!window) {
        qWarning("typeKey: no window has the focus");
        return;
    }
    // Sent to the top-level window that holds the focus, so Qt routes it to the focused widget as
    // it would a real key.
    QTest::keyClick(window, key, modifiers);
}

void recordPresses(QWidget* window, QObject* context, QStringList* pressed)
{
    // Only buttons that exist at the time of the call are watched. Each click appends that
    // button's object name, for as long as context lives.
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        const QString name = b->objectName();
        QObject::connect(b, &QPushButton::clicked, context, [pressed, name] { *pressed << name; });
    }
}

bool modalActionsDone() { return pendingActions == 0; }

namespace {
// Delivers `deliver` on the window of `control` from the event loop, unless the window has gone.
void queueForWindow(QWidget* control, std::function<void(QWindow*)> deliver) {
    QWidget* window = control->window();
    // Creating the native window makes windowHandle() non-null.
    window->winId();
    QPointer<QWindow> handle = window->windowHandle();
    // Queued on the application, so the delivery runs the next time any event loop turns,
    // including the loop of a modal window opened after this call.
    QMetaObject::invokeMethod(
        qApp,
        [handle, deliver] {
            if (handle)
                deliver(handle);
        },
        Qt::QueuedConnection);
}
}  // namespace

void queueKey(QWidget* control, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The text a key types, as QTest gives it.
    const QString text =
        QTest::keyToAscii(key) ? QString(QLatin1Char(QTest::keyToAscii(key))) : QString();
    // Sends the key through Qt's window-system entry point, as QTest does. The release is sent
    // only if the press left the window alive, since a press may close it.
    queueForWindow(control, [key, modifiers, text](QWindow* w) {
        QPointer<QWindow> guard(w);
        qt_handleKeyEvent(w, QEvent::KeyPress, key, modifiers, text);
        if (guard)
            qt_handleKeyEvent(w, QEvent::KeyRelease, key, modifiers, text);
    });
}

// Polls every 10 ms for the active modal window and handles each one once, apart from except. A
// message box is recorded as "box", any other window by its object name.
ModalAnswerer::ModalAnswerer(QWidget* except, int delayMs) : poll_(new QTimer) {
    QPointer<QWidget> skip(except);
    auto seen = std::make_shared<QList<QPointer<QWidget>>>();
    QObject::connect(poll_, &QTimer::timeout, [this, skip, seen, delayMs] {
        QWidget* now = QApplication::activeModalWidget();
        if (!now || now == skip || seen->contains(now))
            return;
        seen->append(now);
        auto* box = qobject_cast<QMessageBox*>(now);
        shown << (box ? QStringLiteral("box") : now->objectName());
        // After delayMs a message box gets its default button clicked and any other window is
        // unloaded by name. Tied to the window, the delay is dropped if the window goes first.
        QTimer::singleShot(delayMs, now, [now, box] {
            if (box)
                box->defaultButton()->click();
            else
                Forms::unload(now->objectName());
        });
    });
    poll_->start(10);
}

ModalAnswerer::~ModalAnswerer() {
    // Deleting the timer stops the polling, so no poll can reach the answerer once it has gone.
    delete poll_;
}

void queueClick(QWidget* control) {
    // The point is taken now, in window coordinates, at the centre of the control; if the control
    // moves before delivery, the click still lands on the old point.
    const QPoint at = control->mapTo(control->window(), control->rect().center());
    queueForWindow(control, [at](QWindow* w) {
        QPointer<QWindow> guard(w);
        // Far enough apart in time that no two clicks make a double click.
        QTest::lastMouseTimestamp += 1000;
        const QPointF global = w->mapToGlobal(QPointF(at));
        // Press and release go straight to the window's input handling, one timestamp apart. The
        // release is sent only if the press left the window alive.
        qt_handleMouseEvent(w, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                            Qt::NoModifier, QTest::lastMouseTimestamp);
        if (guard)
            qt_handleMouseEvent(w, at, global, Qt::NoButton, Qt::LeftButton,
                                QEvent::MouseButtonRelease, Qt::NoModifier,
                                ++QTest::lastMouseTimestamp);
    });
}

void printJobsToPdf(const QString& path)
{
    // Each print job is drawn on a high-resolution PDF printer writing to path, so a later job
    // replaces the file of an earlier one. It returns true, where freshProgram()'s handler returns
    // false.
    Printing::setHandler([path](const QString&, const Printing::Job& job) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        job(printer);
        return true;
    });
}

}  // namespace TestSupport
