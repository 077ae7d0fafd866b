// Keys and clicks queued together, faster than the program handles them, as a fast typist or a
// busy machine queues them: the one that closes a window and the one that presses a button
// whose action asks something in a message box. Whatever the order, the program lives on, the
// window closes, and the button acts at most once and never after its window has closed.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "core/declarscalcs.h"
#include "core/frmcalcs.h"
#include "core/frmmain.h"
#include "platform/forms.h"
#include "platform/program.h"
#include "platform/ui.h"
#include "support/testsupport.h"

namespace {

// How long a person takes to read a message box before answering it: longer than a button
// pressed by its shortcut takes to click.
constexpr int ReadingMs = 300;

// The model's numbers, to see that no window's action ran after it had closed.
QList<float> modelValues() {
    QList<float> values;
    for (const TestSupport::ModelField& f : TestSupport::modelFields())
        values << sim().*(f.member);
    return values;
}

// Queues one stroke: "Esc", "Space", "Alt+<letter>" or "click:<control>".
void queue(QWidget* window, const QString& stroke) {
    if (stroke.startsWith(QLatin1String("click:"))) {
        auto* control = window->findChild<QWidget*>(stroke.mid(6));
        QVERIFY2(control, qPrintable(stroke));
        TestSupport::queueClick(control);
    } else if (stroke == QLatin1String("Esc")) {
        TestSupport::queueKey(window, Qt::Key_Escape);
    } else if (stroke == QLatin1String("Space")) {
        TestSupport::queueKey(window, Qt::Key_Space);
    } else {
        QVERIFY2(stroke.startsWith(QLatin1String("Alt+")) && stroke.size() == 5,
                 qPrintable(stroke));
        TestSupport::queueKey(window, Qt::Key(Qt::Key_A + (stroke.at(4).unicode() - 'A')),
                              Qt::AltModifier);
    }
}

}  // namespace

class TestQueuedInput : public QObject {
    Q_OBJECT

private slots:
    // The real message boxes: their parent and their event loop are what is tested here.
    void init() {
        TestSupport::freshProgram();
        setMsgBoxHandler({});
    }
    void cleanup() { TestSupport::freshProgram(); }

    void closeAndPress_data();
    void closeAndPress();
    void unloadedUnderItsBox_data();
    void unloadedUnderItsBox();
    void boxOverItsWindow();

private:
    // Loads the window in the state that `mode` gives the database conversation; the main
    // window is shown, the others are left to be shown modally.
    QWidget* load(const QString& form, const QString& mode);
    // Shows the window (modally, but for the main window), runs `act` on it once it is up,
    // and returns once it has closed: by what `act` did, or else (`stayed`) after the boxes
    // it raised have been answered, by the test.
    void run(QWidget* window, const std::function<void()>& act, bool* stayed = nullptr);
};

QWidget* TestQueuedInput::load(const QString& form, const QString& mode) {
    sim().DbMode = mode;
    return form == QLatin1String("frmMain") ? TestSupport::shownMain() : Forms::get(form);
}

void TestQueuedInput::run(QWidget* window, const std::function<void()>& act, bool* stayed) {
    const QString form = window->objectName();
    QPointer<QWidget> w(window);
    bool open = false;
    // Long after every box has been answered and every click has landed.
    QTimer closer;
    closer.setSingleShot(true);
    closer.setInterval(5 * ReadingMs);
    QObject::connect(&closer, &QTimer::timeout, [&open, w, form] {
        open = w && w->isVisible();
        if (open)
            Forms::unload(form);
    });
    if (form == QLatin1String("frmMain")) {
        act();
        closer.start();
        QTRY_VERIFY2_WITH_TIMEOUT(!w || !w->isVisible(), "main window open", 10 * ReadingMs);
    } else {
        TestSupport::onNextModal([&](QWidget* shown) {
            if (shown != w)
                return;
            // Keys go to the active window, and access keys work only there.
            if (!QTest::qWaitForWindowActive(shown))
                qWarning("%s not active", qPrintable(form));
            act();
            closer.start();
        });
        Forms::showModal(form);
    }
    QTest::qWait(ReadingMs);
    TestSupport::flushDeletes();
    if (stayed)
        *stayed = open;
}

void TestQueuedInput::closeAndPress_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("mode");   // the database conversation's mode, if any
    QTest::addColumn<QString>("focus");  // the control that a Space presses
    QTest::addColumn<QStringList>("strokes");
    QTest::addColumn<QStringList>("shown");  // what came up over the window, in order
    QTest::addColumn<QString>("after");      // unloaded, hidden (keeping its contents) or open
    const QStringList none;
    const QStringList box{QStringLiteral("box")};
    const QStringList escSpace{QStringLiteral("Esc"), QStringLiteral("Space")};
    const QString unloaded = QStringLiteral("unloaded");
    const QString hidden = QStringLiteral("hidden");
    const QString open = QStringLiteral("open");

    QTest::newRow("notes: Close by its key, then Space on Print")
        << "frmCalcs" << QString() << "cmdPrint" << QStringList{"Alt+C", "Space"} << none
        << unloaded;
    // The window is under the box when the second key comes, and the key is lost.
    QTest::newRow("notes: Print by its key, then Space on Close")
        << "frmCalcs" << QString() << "cmdClose" << QStringList{"Alt+P", "Space"} << box << open;
    QTest::newRow("notes: Close and Print clicked")
        << "frmCalcs" << QString() << "cmdClose" << QStringList{"click:cmdClose", "click:cmdPrint"}
        << none << unloaded;
    QTest::newRow("About: New Features by its key, then Space on Close")
        << "frmAbout" << QString() << "Command1" << QStringList{"Alt+N", "Space"}
        << QStringList{"frmHelpLarge"} << open;
    QTest::newRow("Print Simulation: Cancel by Esc, then Space on Print")
        << "frmPrint" << QString() << "Command1" << escSpace << none << hidden;
    QTest::newRow("Concentrations: Cancel by Esc, then Space on OK")
        << "frmConc" << QString() << "cmdEmOK" << escSpace << none << hidden;
    QTest::newRow("Chemical Properties: Cancel by Esc, then Space on OK")
        << "frmChemProp" << QString() << "cmdCPOK" << escSpace << none << hidden;
    QTest::newRow("Environmental and Fish Properties: Cancel by Esc, then Space on OK")
        << "frmFishProp" << QString() << "cmdEP_OK" << escSpace << none << hidden;
    QTest::newRow("New Chemical: Cancel by Esc, then Space on OK")
        << "frmNewChem" << QString() << "cmdCPOK" << escSpace << none << unloaded;
    QTest::newRow("New Fish: Cancel by Esc, then Space on OK")
        << "frmNewFish" << QString() << "cmdEP_OK" << escSpace << none << unloaded;
    // The conversation windows' own state stops their choices acting after Cancel; their
    // Help would still open a viewer for a window that has gone.
    QTest::newRow("chemical database message: Cancel by Esc, then Space on Help")
        << "frmDBMessage"
        << "SAVE"
        << "cmdDBOpHelp" << escSpace << none << unloaded;
    QTest::newRow("fish database message: Cancel by Esc, then Space on Help")
        << "frmEnvDBMessage"
        << "DELETE"
        << "cmdDBOpHelp" << escSpace << none << unloaded;
    QTest::newRow("chemical database addition: Cancel by Esc, then Space on Help")
        << "frmDatabaseOp"
        << "ADD"
        << "cmdDB_Help" << escSpace << none << unloaded;
    QTest::newRow("fish database change: Cancel and Help clicked")
        << "frmDbOpEnv"
        << "CHANGE"
        << "cmdDB_Help" << QStringList{"click:cmdDB_Canc", "click:cmdDB_Help"} << none << unloaded;
    // Asked once, answered Yes: the program ends once.
    QTest::newRow("main window: Quit by its key, then Space on Quit")
        << "frmMain" << QString() << "cmdQuit" << QStringList{"Alt+Q", "Space"} << box << unloaded;
}

void TestQueuedInput::closeAndPress() {
    QFETCH(QString, form);
    QFETCH(QString, mode);
    QFETCH(QString, focus);
    QFETCH(QStringList, strokes);
    QFETCH(QStringList, shown);
    QFETCH(QString, after);
    int ends = 0;
    Program::setEndHandler([&ends] { ++ends; });
    QPointer<QWidget> window = load(form, mode);
    QVERIFY(window);
    auto* target = window->findChild<QWidget*>(focus);
    QVERIFY(target);
    const QList<float> before = modelValues();

    TestSupport::ModalAnswerer answerer(window, ReadingMs);
    bool focused = false;
    bool stayed = false;
    run(
        window,
        [&] {
            target->setFocus();
            focused = target->hasFocus();
            for (const QString& s : strokes)
                queue(window, s);
        },
        &stayed);
    QVERIFY(focused);
    QVERIFY(TestSupport::modalActionsDone());

    QCOMPARE(answerer.shown, shown);
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(stayed, after == QLatin1String("open"));
    QCOMPARE(bool(window), after == QLatin1String("hidden"));
    QCOMPARE(Forms::isLoaded(form), after == QLatin1String("hidden"));
    QCOMPARE(modelValues(), before);
    QCOMPARE(ends, form == QLatin1String("frmMain") ? 1 : 0);
}

void TestQueuedInput::unloadedUnderItsBox_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("focus");  // the button whose Space asks
    QTest::newRow("notes: Print") << "frmCalcs" << QString() << "cmdPrint";
    // Each of these goes on with its window's controls once the box has been answered.
    QTest::newRow("Concentrations: OK with empty boxes") << "frmConc" << QString() << "cmdEmOK";
    QTest::newRow("chemical database message: Rename without a name") << "frmDBMessage"
                                                                      << "SAVE"
                                                                      << "cmdDBMess2";
    QTest::newRow("main window: Quit") << "frmMain" << QString() << "cmdQuit";
}

// Every window is unloaded while a box is up, as a quit from outside the program unloads
// them: the box stays up until it is answered, the window that asked goes after that, and
// the program lives on.
void TestQueuedInput::unloadedUnderItsBox() {
    QFETCH(QString, form);
    QFETCH(QString, mode);
    QFETCH(QString, focus);
    QPointer<QWidget> window = load(form, mode);
    QVERIFY(window);
    auto* target = window->findChild<QWidget*>(focus);
    QVERIFY(target);
    struct {
        bool boxStayed = false;
        bool windowStayed = false;
    } underBox;
    TestSupport::ModalAnswerer answerer(window, ReadingMs);
    run(window, [&] {
        target->setFocus();
        TestSupport::queueKey(window, Qt::Key_Space);
        TestSupport::onNextModal([&](QWidget* box) {
            QPointer<QWidget> b(box);
            Forms::unloadAll();
            TestSupport::flushDeletes();
            underBox.boxStayed = b && b->isVisible();
            underBox.windowStayed = bool(window);
        });
    });
    QVERIFY(TestSupport::modalActionsDone());
    QCOMPARE(answerer.shown, QStringList{"box"});
    QVERIFY(underBox.boxStayed);
    QVERIFY(underBox.windowStayed);
    QVERIFY(!window);
    QVERIFY(Forms::loadedNames().isEmpty());
}

// The box of a window has no parent that could take it away, and still shows over that
// window, modal over the whole program.
void TestQueuedInput::boxOverItsWindow() {
    struct {
        bool seen = false;
        QWidget* parent = nullptr;
        Qt::WindowModality modality = Qt::NonModal;
        bool overAsker = false;
        QPoint offCentre;
    } box;
    TestSupport::onNextModal([&](QWidget* w) {
        // Away from the middle of the screen, where a box without an owner would go.
        w->move(0, 0);
        w->findChild<QWidget*>(QStringLiteral("cmdPrint"))->setFocus();
        TestSupport::onNextModal([&box, w](QWidget* b) {
            box.seen = true;
            box.parent = b->parentWidget();
            box.modality = b->windowModality();
            box.overAsker = b->windowHandle() && b->windowHandle()->transientParent() &&
                            b->windowHandle()->transientParent() == w->windowHandle();
            box.offCentre = b->frameGeometry().center() - w->frameGeometry().center();
            qobject_cast<QMessageBox*>(b)->defaultButton()->click();
            Forms::unload(w->objectName());
        });
        TestSupport::queueKey(w, Qt::Key_Space);
    });
    Forms::showModal(QString::fromLatin1(frmCalcs::FormName));
    QVERIFY(box.seen);
    QVERIFY(!box.parent);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QVERIFY(box.overAsker);
    QVERIFY2(box.offCentre.manhattanLength() <= 4,
             qPrintable(QStringLiteral("%1,%2").arg(box.offCentre.x()).arg(box.offCentre.y())));
}

QTEST_MAIN(TestQueuedInput)
#include "tst_queuedinput.moc"
