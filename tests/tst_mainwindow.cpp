// Start-up and the main window: layout by screen size, the start state, Compute,
// New Simulation and Quit.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "core/declarscalcs.h"
#include "platform/forms.h"
#include "core/frmmain.h"
#include "core/frmsplash.h"
#include "platform/program.h"
#include "core/startup.h"
#include "platform/ui.h"
#include "support/testsupport.h"

namespace {

// A simulation that computes, entered straight into the state.
void setComputableInputs(SimulationState& s)
{
    // Values are written straight into the shared state rather than typed into the forms, so
    // Compute has a full set of inputs. computeFailureKeepsOutputsDisabled starts from this set
    // and zeroes FAW to make the computation fail.
    s.MW = 300; s.WS = 0.1f; s.VP = 0.01f; s.LKOW = 6; s.TMH = 1000; s.CWTGM = 1e-6f; s.FAW = 2;
    s.VF = 100; s.LF = 0.05f; s.LA = 0.02f; s.TAUW = 0.00002f; s.TAUO = 2; s.GAW = 0.0000005f;
    s.GAO = 2; s.DF = 3; s.GR = 0.001f; s.FR = 2; s.CPM = 10; s.FOC = 0.1f; s.DENP = 1500;
}


// These are the widgets that start disabled and that a successful Compute enables. startState,
// both Compute tests and the OK branch of newSimulation check them as one group, so a widget added
// to that group in the window must also be added here.
QList<QWidget*> outputsAndTools(frmMain* m)
{
    return {m->fmOutpt, m->cmdChemParm, m->cmdEnvParm, m->cmdResults, m->cmdDiag,
            m->Frame3,  m->cmdNewSm,    m->cmdPrint,   m->cmdFile};
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // Every test starts from a freshly reset program and leaves one behind, so forms loaded or
    // state changed by one test never reach the next.
    void init() { TestSupport::freshProgram(); }
    void cleanup() { TestSupport::freshProgram(); }

    void screenLayouts_data();
    void screenLayouts();
    void startValues();
    void splashShowsThenOpensMain();
    void startState();
    void computeEnablesOutputs();
    void computeFailureKeepsOutputsDisabled();
    void newSimulation_data();
    void newSimulation();
    void quit_data();
    void quit();
    void titleBarCloseEndsProgram();
};

// Each row gives a screen-size text and the expected positions of the inputs frame, the Compute
// button and the tools frame, before conversion by Ui::px. Sizes without a layout of their own,
// and "1024X768" with a capital X, expect the designed places, so an unknown text leaves the
// controls where they stand. 1280x768 expects the 1152x864 places.
void TestMainWindow::screenLayouts_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<QPoint>("inputs");
    QTest::addColumn<QPoint>("compute");
    QTest::addColumn<QPoint>("tools");
    // These are the designed places, the same ones screenLayouts moves the controls to before each
    // layout.
    const QPoint i0(120, 360), c0(3240, 2760), t0(7440, 3360);
    QTest::newRow("640x480 designed") << "640x480" << i0 << c0 << t0;
    QTest::newRow("800x600") << "800x600" << QPoint(840, 1440) << QPoint(4200, 3800)
                             << QPoint(9000, 4425);
    QTest::newRow("1024x768") << "1024x768" << QPoint(1400, 2660) << QPoint(5500, 5430)
                              << QPoint(11500, 5640);
    QTest::newRow("1152x864") << "1152x864" << QPoint(2100, 3250) << QPoint(6200, 5900)
                              << QPoint(12500, 6260);
    QTest::newRow("1280x768 as 1152x864") << "1280x768" << QPoint(2100, 3250)
                                          << QPoint(6200, 5900) << QPoint(12500, 6260);
    QTest::newRow("1280x1024") << "1280x1024" << QPoint(3000, 4500) << QPoint(7150, 7000)
                               << QPoint(13500, 7500);
    QTest::newRow("1366x768 designed") << "1366x768" << i0 << c0 << t0;
    QTest::newRow("1920x1080 designed") << "1920x1080" << i0 << c0 << t0;
    QTest::newRow("1600x1200 designed") << "1600x1200" << i0 << c0 << t0;
    QTest::newRow("exact text only") << "1024X768" << i0 << c0 << t0;
}

void TestMainWindow::screenLayouts()
{
    QFETCH(QString, size);
    QFETCH(QPoint, inputs);
    QFETCH(QPoint, compute);
    QFETCH(QPoint, tools);
    frmMain* m = Forms::get<frmMain>();
    // Back to the designed places, then lay out for the size under test.
    m->applyScreenLayout(QStringLiteral("640x480"));
    // Moving the controls by hand after the 640x480 layout gives known start places whatever that
    // layout does. A size that moves nothing is then compared against the designed places.
    Ui::moveTo(m->fmInputs, 120, 360);
    Ui::moveTo(m->cmdRunSm, 3240, 2760);
    Ui::moveTo(m->Frame2, 7440, 3360);
    m->applyScreenLayout(size);
    // The expected positions are in layout units, so each coordinate goes through Ui::px before it
    // is compared with the pixel position.
    auto px = [](QPoint t) { return QPoint(Ui::px(t.x()), Ui::px(t.y())); };
    QCOMPARE(m->fmInputs->pos(), px(inputs));
    QCOMPARE(m->cmdRunSm->pos(), px(compute));
    QCOMPARE(m->Frame2->pos(), px(tools));
    // Sizes never change.
    QCOMPARE(m->fmInputs->size(), QSize(Ui::px(3015), Ui::px(4935)));
}

// The checked values are those present after a reset followed by loading the main window: the unit
// symbols, the save counter, the message style, the empty help topic and database mode, the
// database paths and the message table.
void TestMainWindow::startValues()
{
    DeclarsCalcs::resetState();
    Forms::get<frmMain>();
    const SimulationState& s = sim();
    QCOMPARE(s.Cubed, QString(QChar(0xB3)));
    QCOMPARE(s.Micro, QString(QChar(0xB5)));
    QCOMPARE(s.CopySign, QString(QChar(0xA9)));
    QCOMPARE(s.SaveCount, std::int16_t(1));
    QCOMPARE(s.MsgStyle, QStringLiteral("48"));
    QVERIFY(s.HelpTopic.isEmpty());
    QVERIFY(s.DbMode.isEmpty());
    // Both database paths are built from Program::folder(), so the test holds wherever the program
    // runs from.
    QCOMPARE(s.ChemDbPath, Program::folder() + "/DataFile/dbChem_Ombrel.sqlite");
    QCOMPARE(s.EnvDbPath, Program::folder() + "/DataFile/dbEnv_Ombrel.sqlite");
    const MessageTable& m = s.Messages;
    QCOMPARE(m.TitleBounds, QStringLiteral("Outside Reasonable Bounds"));
    QCOMPARE(m.TitleSaveEnvToDB, QStringLiteral("Save to Database"));
    // Message texts keep their "\r\n" breaks and their leading and trailing blanks, so each text
    // is compared whole.
    QCOMPARE(m.MsgIncomplete,
             QStringLiteral("The highlighted field has not\r\nbeen completed.  Please enter a value."));
    QCOMPARE(m.MsgExponent, QStringLiteral("The absolute value of the exponent\r\n"
                                           "  of the entered value is too large.\r\n"
                                           " Please enter a reasonable value."));
    QCOMPARE(m.MsgLogKow, QStringLiteral("The value entered for the Log Kow is\r\n"
                                         "outside reasonable bounds. This \r\n"
                                         "value should fall between -3 and +12.\r\n"
                                         "Note that this value is the logarithm\r\n"
                                         "of \"Kow\". Please enter a valid number."));
    QCOMPARE(m.MsgChemExists,
             QStringLiteral("This chemical already exists\r\n in the Chemical Database."));
    QCOMPARE(m.MsgEnvAddPermanently,
             QStringLiteral("If you wish to add this environment permanently\r\n"
                            " to the Environment Database, you must click on\r\n"
                            "the \"Save\" key under \"Database Operation\"."));
    // The Rename entries are written by each Rename click, not at start.
    QVERIFY(m.TitleNameIncomplete.isEmpty());
    QVERIFY(m.TitleDupName.isEmpty());
    QVERIFY(m.MsgNameIncomplete.isEmpty());
    QVERIFY(m.MsgDupName.isEmpty());
}

// The splash is shown by hand. While it waits, the hourglass is on and the main window is not
// loaded. When its 3000 ms timer fires, the main window is loaded, shown maximized and the splash
// is unloaded, with the hourglass off.
void TestMainWindow::splashShowsThenOpensMain()
{
    frmSplash* splash = Forms::get<frmSplash>();
    splash->show();
    QCOMPARE(sim().VersionText, QStringLiteral("Version 2.00"));
    QCOMPARE(splash->Label1->text(), QStringLiteral("Ombrel"));
    // Label3 joins the notice and the version text with one "\r\n" break.
    QCOMPARE(splash->Label3->text(), sim().NoticeText + "\r\nVersion 2.00");
    QVERIFY(sim().NoticeText.contains(QChar(0xA9)));
    QCOMPARE(splash->Label2->text().count("\r\n"), 1);
    QVERIFY(!splash->Image1->pixmap().isNull());
    QCOMPARE(splash->SplashTimer->interval(), 3000);
    QVERIFY(splash->SplashTimer->isActive());
    QVERIFY(Ui::isHourglass());
    QVERIFY(!Forms::isLoaded("frmMain"));

    // QTRY_VERIFY_WITH_TIMEOUT keeps the event loop turning so the splash timer can fire. The 5000
    // ms limit leaves room above the 3000 ms interval.
    QTRY_VERIFY_WITH_TIMEOUT(Forms::isLoaded("frmMain"), 5000);
    QVERIFY(!Forms::isLoaded("frmSplash"));
    QVERIFY(Forms::get<frmMain>()->isVisible());
    QVERIFY(Forms::get<frmMain>()->windowState() & Qt::WindowMaximized);
    QVERIFY(!Ui::isHourglass());
}

// This checks the main window as loaded. Among the input steps only the ID button is enabled, and
// Compute is disabled. Outputs and tools are all disabled, while the calculation frame, the tools
// frame, About, Help and Quit are enabled. Only Image1 is shown.
void TestMainWindow::startState()
{
    frmMain* m = Forms::get<frmMain>();
    QCOMPARE(m->windowTitle(), QStringLiteral("Ombrel"));
    QVERIFY(m->cmdUseID->isEnabled());
    // The casts give the braced list a single element type, QWidget*, since the buttons and frames
    // are of different classes.
    for (QWidget* w : {static_cast<QWidget*>(m->cmdChemP), static_cast<QWidget*>(m->cmdEnvP),
                       static_cast<QWidget*>(m->cmdEmis), static_cast<QWidget*>(m->cmdRunSm)})
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    for (QWidget* w : outputsAndTools(m))
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    for (QWidget* w : {static_cast<QWidget*>(m->fmCalc), static_cast<QWidget*>(m->cmdCalcs),
                       static_cast<QWidget*>(m->Frame2), static_cast<QWidget*>(m->cmdAbout),
                       static_cast<QWidget*>(m->cmdHelp), static_cast<QWidget*>(m->cmdQuit)})
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(!m->Image1->isHidden());
    for (QLabel* l : {m->Image6, m->Image2, m->Image3, m->Image4})
        QVERIFY2(l->isHidden(), qPrintable(l->objectName()));
    QCOMPARE(m->cmdRunSm->text(), QStringLiteral("Compute       -->"));
    QVERIFY(!m->Image1->pixmap().isNull());
    QVERIFY(!Ui::isHourglass());
}

// Compute is enabled by hand because the inputs went into the state and not through the forms.
// Success means no message, all outputs and tools enabled, focus on cmdChemParm and a positive
// THALFD.
void TestMainWindow::computeEnablesOutputs()
{
    frmMain* m = TestSupport::shownMain();
    setComputableInputs(sim());
    m->cmdRunSm->setEnabled(true);
    QTest::mouseClick(m->cmdRunSm, Qt::LeftButton);
    QVERIFY(TestSupport::messages().isEmpty());
    for (QWidget* w : outputsAndTools(m))
        QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QCOMPARE(QApplication::focusWidget(), m->cmdChemParm);
    QVERIFY(sim().THALFD > 0);
    // A second Compute without changes gives the same results and the same buttons.
    const float before = sim().BCF;
    QTest::mouseClick(m->cmdRunSm, Qt::LeftButton);
    QCOMPARE(sim().BCF, before);
    QVERIFY(m->cmdFile->isEnabled());
    QVERIFY(!Ui::isHourglass());
}

// With FAW at 0, Compute must show exactly one message whose text opens with the general sentence
// and names the food uptake rate constant. Outputs stay disabled, and Compute stays enabled with
// the focus, so the user can correct the input and retry.
void TestMainWindow::computeFailureKeepsOutputsDisabled()
{
    frmMain* m = TestSupport::shownMain();
    setComputableInputs(sim());
    sim().FAW = 0;
    m->cmdRunSm->setEnabled(true);
    QTest::mouseClick(m->cmdRunSm, Qt::LeftButton);
    QCOMPARE(TestSupport::messages().size(), 1);
    const MsgRequest r = TestSupport::messages().first();
    QCOMPARE(r.style, 48);
    QVERIFY(r.text.startsWith("The model cannot be computed with the current inputs."));
    // Printing the whole text on failure shows which input the message named instead.
    QVERIFY2(r.text.contains("food uptake rate constant"), qPrintable(r.text));
    for (QWidget* w : outputsAndTools(m))
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(m->cmdRunSm->isEnabled());
    QCOMPARE(QApplication::focusWidget(), m->cmdRunSm);
    QVERIFY(!Ui::isHourglass());
}

// Each row holds the number queued as the user's answer to the confirmation, 1 for OK and 2 for
// Cancel, as the row names give.
void TestMainWindow::newSimulation_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("OK") << 1;
    QTest::newRow("Cancel") << 2;
}

// The test builds a computed simulation with an ID, comments, a chemical name, two extra enabled
// buttons and changed pictures, then clicks New Simulation. The queued answer is stored in
// MsgAnswer as its number text, and the state afterwards depends on it.
void TestMainWindow::newSimulation()
{
    QFETCH(int, answer);
    frmMain* m = TestSupport::shownMain();
    setComputableInputs(sim());
    sim().SimID = QStringLiteral("run 7");
    sim().SimComments = QStringLiteral("pond");
    sim().ChemName = QStringLiteral("Pyrene");
    m->cmdChemP->setEnabled(true);
    m->cmdRunSm->setEnabled(true);
    m->Image1->hide();
    m->Image6->show();
    m->Image2->show();
    QTest::mouseClick(m->cmdRunSm, Qt::LeftButton);
    const float bcf = sim().BCF;

    // The answer must be queued before the click, because the confirmation is asked during the
    // click.
    TestSupport::answerNext(answer);
    QTest::mouseClick(m->cmdNewSm, Qt::LeftButton);
    QCOMPARE(TestSupport::messages().size(), 1);
    const MsgRequest r = TestSupport::messages().first();
    QCOMPARE(r.style, 33);
    QCOMPARE(r.title, QStringLiteral(" New Simulation "));
    QCOMPARE(r.text, QStringLiteral("\"New Simulation\" results in all program \r\n"
                                    "forms resetting to their defaults values\r\n"
                                    "in order to begin a New Simulation\r\n"
                                    "Select \"OK\" to Proceed."));
    QCOMPARE(sim().MsgAnswer, QString::number(answer));

    // Cancel changes nothing: buttons, pictures and the ID stay as they were, and the focus moves
    // to cmdPrint.
    if (answer == 2) {
        QCOMPARE(QApplication::focusWidget(), m->cmdPrint);
        QVERIFY(m->cmdChemP->isEnabled());
        QVERIFY(m->cmdNewSm->isEnabled());
        QVERIFY(m->Image2->isVisibleTo(m));
        QCOMPARE(sim().SimID, QStringLiteral("run 7"));
        return;
    }
    // OK brings the buttons and pictures back to their start state and empties only SimID and
    // SimComments.
    QVERIFY(m->cmdUseID->isEnabled());
    QVERIFY(!m->cmdChemP->isEnabled());
    QVERIFY(!m->cmdRunSm->isEnabled());
    for (QWidget* w : outputsAndTools(m))
        QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QVERIFY(!m->Image1->isHidden());
    QVERIFY(m->Image6->isHidden());
    QVERIFY(m->Image2->isHidden());
    QVERIFY(sim().SimID.isEmpty());
    QVERIFY(sim().SimComments.isEmpty());
    // Inputs, names, results and the counter stay.
    QCOMPARE(sim().ChemName, QStringLiteral("Pyrene"));
    QCOMPARE(sim().BCF, bcf);
    QCOMPARE(sim().MW, 300.0f);
    QCOMPARE(sim().SaveCount, std::int16_t(1));
    QCOMPARE(QApplication::focusWidget(), m->cmdUseID);
    QVERIFY(!Ui::isHourglass());
}

// OK must end the program and unload the main window, while Cancel must leave both.
void TestMainWindow::quit_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");
    QTest::newRow("OK ends") << 1 << true;
    QTest::newRow("Cancel stays") << 2 << false;
}

void TestMainWindow::quit()
{
    QFETCH(int, answer);
    QFETCH(bool, ends);
    frmMain* m = TestSupport::shownMain();
    bool ended = false;
    // The end handler only sets a flag, so the test process keeps running and can see whether the
    // program would have ended. The lambda captures the local ended by reference.
    Program::setEndHandler([&] { ended = true; });
    TestSupport::answerNext(answer);
    QTest::mouseClick(m->cmdQuit, Qt::LeftButton);
    QCOMPARE(TestSupport::messages().size(), 1);
    const MsgRequest r = TestSupport::messages().first();
    QCOMPARE(r.style, 33);
    QCOMPARE(r.title, QStringLiteral("Program Exit"));
    QCOMPARE(r.text, QStringLiteral(" Do you wish to exit the Ombrel program? "));
    QCOMPARE(ended, ends);
    QCOMPARE(Forms::isLoaded("frmMain"), !ends);
}

// Closing the window from its title bar must end the program at once, without the confirmation
// that Quit asks for, and unload the main window.
void TestMainWindow::titleBarCloseEndsProgram()
{
    frmMain* m = TestSupport::shownMain();
    bool ended = false;
    Program::setEndHandler([&] { ended = true; });
    m->close();
    QVERIFY(ended);
    QVERIFY(TestSupport::messages().isEmpty());
    QVERIFY(!Forms::isLoaded("frmMain"));
}

// QTEST_MAIN builds the application object the widget tests need and runs the slots of
// TestMainWindow.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
