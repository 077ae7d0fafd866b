// Enter in every window, sent as the window system sends keys: on a focused button it presses
// that button and no other; in a box it presses the window's default button where the window
// has one, and nothing where it has none. A whole simulation goes by Tab and Enter alone.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <cstring>

#include "core/declarscalcs.h"
#include "core/frmmain.h"
#include "platform/forms.h"
#include "platform/ui.h"
#include "support/testsupport.h"

namespace {

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

const Key Return{Qt::Key_Return, Qt::NoModifier};
const Key KeypadEnter{Qt::Key_Enter, Qt::KeypadModifier};
const Key Space{Qt::Key_Space, Qt::NoModifier};

// Every key in these tests goes through TestSupport::typeKey, so both the key code and its
// modifiers reach it.
void type(const Key& k) {
    TestSupport::typeKey(k.key, k.modifiers);
}

// Tab until the focus is on `name` in the active window.
void tabTo(const QString& name) {
    // The loop gives up after 40 Tabs, so a focus chain that never reaches `name` ends at QFAIL
    // instead of cycling forever.
    for (int i = 0; i < 40; ++i) {
        QWidget* focus = QApplication::focusWidget();
        // QVERIFY and QFAIL in a helper return only from the helper; callers see such a failure
        // through QTest::currentTestFailed, as wholeSimulationByKeys checks after each step.
        QVERIFY(focus);
        if (focus->objectName() == name)
            return;
        type({Qt::Key_Tab, Qt::NoModifier});
    }
    QFAIL(qPrintable(QStringLiteral("Tab never reached ") + name));
}

// Returns null both when Forms::get has no such form and when the shown window never becomes
// active, so one QVERIFY(window) in the caller covers both cases.
QWidget* shownForm(const QString& form) {
    QWidget* window = Forms::get(form);
    if (!window)
        return nullptr;
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return nullptr;
    return window;
}

}  // namespace

// Registering Key lets it serve as a test data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Key)

class TestEnterKey : public QObject {
    Q_OBJECT

private slots:
    // freshProgram runs both before and after every data row, so each row is bracketed by the same
    // reset.
    void init() { TestSupport::freshProgram(); }
    void cleanup() { TestSupport::freshProgram(); }

    void keyOnFocusedButton_data();
    void keyOnFocusedButton();
    void enterInBox_data();
    void enterInBox();
    void wholeSimulationByKeys_data();
    void wholeSimulationByKeys();
};

// Each listed button gets two rows, one for Return and one for keypad Enter, and three Space rows
// follow as a check with a key that is not Enter: 29 entries give 58 rows, plus 3, for 61 in all.
void TestEnterKey::keyOnFocusedButton_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("button");
    QTest::addColumn<Key>("key");

    const struct {
        const char* row;
        const char* form;
        const char* button;
    } rows[] = {
        {"main: Simulation ID", "frmMain", "cmdUseID"},
        {"main: About", "frmMain", "cmdAbout"},
        {"main: Help", "frmMain", "cmdHelp"},
        {"Simulation ID: Help, beside the default OK", "frmSimID", "cmdHelp"},
        {"Concentrations: Cancel", "frmConc", "cmdCanc"},
        {"Concentrations: Help", "frmConc", "cmdHelp"},
        {"Concentrations: OK, beside the default Sample Values", "frmConc", "cmdEmOK"},
        {"Chemical Properties: Cancel", "frmChemProp", "cdmCPCanc"},
        {"Chemical Properties: Help", "frmChemProp", "cmdCPHelp"},
        {"Chemical Properties: New Chemical", "frmChemProp", "cmdNewChem"},
        {"New Chemical: Cancel", "frmNewChem", "cdmCPCanc"},
        {"fish: Cancel", "frmFishProp", "cmdEnvParmCanc"},
        {"fish: Help", "frmFishProp", "cmdEP_Help"},
        {"new fish: Help", "frmNewFish", "cmdEP_Help"},
        {"About: Close", "frmAbout", "Command1"},
        {"About: New Features", "frmAbout", "cmdNewFeat"},
        {"notes: Close", "frmCalcs", "cmdClose"},
        {"notes: Print", "frmCalcs", "cmdPrint"},
        {"large help: Close", "frmHelpLarge", "cmdClose"},
        {"small help: Close", "frmHelpSmall", "Command1"},
        {"print: Cancel", "frmPrint", "Command2"},
        {"chemical message: Cancel", "frmDBMessage", "cmdDBMessCanc"},
        {"chemical message: Help", "frmDBMessage", "cmdDBOpHelp"},
        {"chemical confirmation: Cancel", "frmDatabaseOp", "cmdDB_Canc"},
        {"chemical confirmation: Help", "frmDatabaseOp", "cmdDB_Help"},
        {"fish message: Cancel", "frmEnvDBMessage", "cmdDBMessCanc"},
        {"fish message: Help", "frmEnvDBMessage", "cmdDBOpHelp"},
        {"fish confirmation: Cancel", "frmDbOpEnv", "cmdDB_Canc"},
        {"fish confirmation: Help", "frmDbOpEnv", "cmdDB_Help"},
    };
    // Row names join the description and the key, e.g. "main: About, Return".
    for (const auto& r : rows) {
        QTest::addRow("%s, Return", r.row) << r.form << r.button << Return;
        QTest::addRow("%s, keypad Enter", r.row) << r.form << r.button << KeypadEnter;
    }
    QTest::newRow("main: Simulation ID, Space") << "frmMain"
                                                << "cmdUseID" << Space;
    QTest::newRow("Concentrations: Cancel, Space") << "frmConc"
                                                   << "cmdCanc" << Space;
    QTest::newRow("chemical message: Help, Space") << "frmDBMessage"
                                                   << "cmdDBOpHelp" << Space;
}

// The key presses the focused button once, and no other button of its window.
void TestEnterKey::keyOnFocusedButton() {
    QFETCH(QString, form);
    QFETCH(QString, button);
    QFETCH(Key, key);
    // The main window is reached through TestSupport::shownMain; every other form goes through
    // shownForm.
    QWidget* window = form == QLatin1String("frmMain") ? TestSupport::shownMain() : shownForm(form);
    QVERIFY(window);
    auto* target = window->findChild<QPushButton*>(button);
    QVERIFY(target);
    QVERIFY(target->isVisible());
    // The button is enabled before focus is set, since Qt gives no focus to a disabled widget.
    target->setEnabled(true);  // the main window's later steps wait for the earlier ones
    target->setFocus(Qt::TabFocusReason);
    // Polls until the focus has really arrived, so the key is not typed while the focus is still
    // elsewhere.
    QTRY_COMPARE(QApplication::focusWidget(), target);

    QObject context;
    QStringList pressed;
    TestSupport::recordPresses(window, &context, &pressed);
    {
        // Whatever the button opens is answered and closed.
        TestSupport::ModalAnswerer answerer(window, 0);
        type(key);
        // The test waits for the first press and then 50 ms more, so a second press, such as the
        // window's default button firing as well, would still be recorded and fail the comparison
        // below.
        QTRY_VERIFY(!pressed.isEmpty());
        QTest::qWait(50);
    }
    // Exactly one entry, the focused button's own name: a row for cmdAbout must leave ["cmdAbout"]
    // and nothing else.
    QCOMPARE(pressed, QStringList{button});
}

void TestEnterKey::enterInBox_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("before");  // focused first, then left for the box
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("pressed");  // empty: Enter presses nothing
    QTest::addColumn<Key>("key");

    // An empty `before` sends the focus straight to the control; an empty `pressed` expects Enter
    // to press no button.
    const struct {
        const char* row;
        const char* form;
        const char* before;
        const char* control;
        const char* pressed;
    } rows[] = {
        {"notes text", "frmCalcs", "", "RichTextBox1", ""},
        {"notes text after Close had the focus", "frmCalcs", "cmdClose", "RichTextBox1", ""},
        {"simulation ID name", "frmSimID", "", "txtUseNm", "cmdUseOK"},
        {"simulation ID comments after Help", "frmSimID", "cmdHelp", "txtComments", "cmdUseOK"},
        {"concentration water", "frmConc", "", "Text1", "cmdSample"},
        {"concentration food after Cancel", "frmConc", "cmdCanc", "Text2", "cmdSample"},
        {"concentration water after OK", "frmConc", "cmdEmOK", "Text1", "cmdSample"},
        {"large help text", "frmHelpLarge", "", "RichTextBox1", "cmdClose"},
        {"small help text", "frmHelpSmall", "", "RichTextBox1", "Command1"},
        {"chemical name list", "frmChemProp", "", "cboChemName", "cmdCPOK"},
        {"chemical value after Cancel", "frmChemProp", "cdmCPCanc", "Text1", "cmdCPOK"},
        {"new chemical name", "frmNewChem", "", "txtChemName", "cmdCPOK"},
        {"fish name list", "frmFishProp", "", "cboEnvName", "cmdEP_OK"},
        {"fish value after Help", "frmFishProp", "cmdEP_Help", "Text4", "cmdEP_OK"},
        {"new fish value", "frmNewFish", "", "Text4", "cmdEP_OK"},
        {"print identifier", "frmPrint", "", "Text2", "Command1"},
        {"print comments after Cancel", "frmPrint", "Command2", "Text1", "Command1"},
    };
    // Each entry again gives a Return row and a keypad Enter row, e.g. "notes text, Return" with
    // nothing pressed.
    for (const auto& r : rows) {
        QTest::addRow("%s, Return", r.row)
            << r.form << r.before << r.control << r.pressed << Return;
        QTest::addRow("%s, keypad Enter", r.row)
            << r.form << r.before << r.control << r.pressed << KeypadEnter;
    }
}

void TestEnterKey::enterInBox() {
    QFETCH(QString, form);
    QFETCH(QString, before);
    QFETCH(QString, control);
    QFETCH(QString, pressed);
    QFETCH(Key, key);
    QWidget* window = shownForm(form);
    QVERIFY(window);
    // Giving a button the focus first and then moving to the box checks that Enter follows the
    // box, not the button last focused: "concentration water after OK" still expects cmdSample,
    // not cmdEmOK.
    if (!before.isEmpty()) {
        auto* first = window->findChild<QWidget*>(before);
        QVERIFY(first);
        first->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), first);
    }
    auto* target = window->findChild<QWidget*>(control);
    QVERIFY(target);
    target->setFocus(Qt::TabFocusReason);
    // The focus may land on a child of the control rather than the control itself, so either one
    // counts as reached.
    QTRY_VERIFY(QApplication::focusWidget() == target ||
                target->isAncestorOf(QApplication::focusWidget()));

    QObject context;
    QStringList presses;
    TestSupport::recordPresses(window, &context, &presses);
    {
        TestSupport::ModalAnswerer answerer(window, 0);
        type(key);
        // There is no QTRY here, because rows that expect no press have nothing to wait for; a
        // fixed 50 ms gives any press time to be recorded.
        QTest::qWait(50);
    }
    // "print identifier" must record ["Command1"], while "notes text" must record an empty list.
    QCOMPARE(presses, pressed.isEmpty() ? QStringList() : QStringList{pressed});
    // When nothing should be pressed, the window must also still be loaded and visible, so Enter
    // did not close it by any other path.
    if (pressed.isEmpty()) {
        QVERIFY(Forms::isLoaded(form));
        QVERIFY(window->isVisible());
    }
}

// The whole walk runs once for each kind of Enter key.
void TestEnterKey::wholeSimulationByKeys_data() {
    QTest::addColumn<Key>("key");
    QTest::newRow("Return") << Return;
    QTest::newRow("keypad Enter") << KeypadEnter;
}

// From the first step to the diagram on the seed databases: the main window guides the focus
// to each step's button, Enter presses it, and in the window it opens Tab reaches each button
// named and Enter presses it. The results are those of the accepted inputs alone.
void TestEnterKey::wholeSimulationByKeys() {
    QFETCH(Key, key);
    frmMain* m = TestSupport::shownMain();
    struct Step {
        const char* mainButton;  // has the focus, and Enter presses it
        const char* window;      // the window it opens; none for Compute
        QStringList presses;     // in that window
    };
    // The steps go in the main window's order, since its later buttons wait for the earlier ones;
    // cmdRunSm opens no window, so its step has no window and no presses.
    const Step steps[] = {
        {"cmdUseID", "frmSimID", {"cmdUseOK"}},
        {"cmdChemP", "frmChemProp", {"cmdCPOK"}},
        {"cmdEnvP", "frmFishProp", {"cmdEP_OK"}},
        {"cmdEmis", "frmConc", {"cmdSample", "cmdEmOK"}},
        {"cmdRunSm", nullptr, {}},
        {"cmdChemParm", "frmChemParm", {"cmdEP_OK"}},
        {"cmdEnvParm", "frmFishParm", {"cmdEP_OK"}},
        {"cmdResults", "frmResults", {"cmdEP_OK"}},
        {"cmdDiag", "frmDiagram", {"cmdDiag_OK"}},
    };
    // The test never puts the focus on a main-window button itself; here and at each step it only
    // checks that the main window moved the focus there.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m->cmdUseID));
    for (const Step& step : steps) {
        const QString button = QString::fromLatin1(step.mainButton);
        // The window manager gives the main window back the keys once the window over it
        // has gone; the offscreen platform leaves that to the test.
        if (QApplication::activeWindow() != m) {
            QApplication::setActiveWindow(m);
            QVERIFY(QTest::qWaitForWindowActive(m));
        }
        // At each step the focus must already be on that step's button before Enter is typed.
        QCOMPARE(QApplication::focusWidget()->objectName(), button);
        if (step.window) {
            const QString name = QString::fromLatin1(step.window);
            // The name and the presses are copied into locals so the lambda captures them by
            // value, because it runs later, once the modal window appears.
            const QStringList presses = step.presses;
            TestSupport::onNextModal([name, presses, key](QWidget* w) {
                QCOMPARE(w->objectName(), name);
                for (const QString& p : presses) {
                    // Inside the opened window, each named button is reached by Tab alone and then
                    // pressed with the row's key, in the listed order.
                    tabTo(p);
                    type(key);
                }
                // The window still being visible after its presses means a press did not close it.
                if (w->isVisible())
                    w->hide();  // a failed step must not leave the test waiting
            });
        }
        type(key);
        // A failed QCOMPARE or QVERIFY inside the lambda or tabTo only leaves that function, so
        // currentTestFailed is checked here, and the step's button name labels any failure.
        QVERIFY2(TestSupport::modalActionsDone(), step.mainButton);
        QVERIFY2(!QTest::currentTestFailed(), step.mainButton);
        QVERIFY2(TestSupport::messages().isEmpty(), step.mainButton);
    }
    // After the last step the main window should move the focus to cmdCalcs and enable fmOutpt.
    QCOMPARE(m->focusWidget(), static_cast<QWidget*>(m->cmdCalcs));
    QVERIFY(m->fmOutpt->isEnabled());

    // A copy of the state is recomputed with CalcModel from its own inputs, and every model field
    // of the live state must match it.
    SimulationState alone = sim();
    QVERIFY(DeclarsCalcs::CalcModel(alone, alone.Henry).ok);
    for (const TestSupport::ModelField& f : TestSupport::modelFields()) {
        const float a = sim().*f.member, b = alone.*f.member;
        // memcmp compares the raw bits rather than using ==, so 0 and -0 count as different and a
        // NaN matches only a NaN with the same bits.
        QVERIFY2(std::memcmp(&a, &b, sizeof a) == 0, f.name);
    }
}

QTEST_MAIN(TestEnterKey)
#include "tst_enterkey.moc"
