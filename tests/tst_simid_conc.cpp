// The Simulation ID and Concentrations windows, driven through the main window's buttons.
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTimer>
#include <QtTest>

#include "core/declarscalcs.h"
#include "platform/forms.h"
#include "core/frmconc.h"
#include "core/frmmain.h"
#include "core/frmsimid.h"
#include "platform/ui.h"
#include "support/testsupport.h"

namespace {

// Stands in for the small help viewer: notes the topic it was opened on and closes.
QStringList helpTopicsShown;

// Builds a QDialog in place of the small help window. Its zero-delay timer fires once the dialog's
// modal loop is running, records the help topic current at that moment, and unloads the window so
// the help click returns. The timer uses the dialog as its context, so the lambda is dropped if
// the dialog is deleted first.
QWidget* helpStandIn() {
    auto* d = new QDialog;
    d->setObjectName(QStringLiteral("frmHelpSmall"));
    QTimer::singleShot(0, d, [] {
        helpTopicsShown << sim().HelpTopic;
        Forms::unload(QStringLiteral("frmHelpSmall"));
    });
    return d;
}

// A box counts as highlighted when its palette's Base colour equals the program's highlight
// colour.
bool highlighted(QWidget* w) {
    return w->palette().color(QPalette::Base) == Ui::vbColour(Ui::HighlightColour);
}

// Runs `action` in the window that the next click opens.
template <class W>
void inNext(std::function<void(W*)> action) {
    // Must be called before the click that opens the modal window, since the click blocks until
    // that window closes. If a different window opens, the test is failed and the window is hidden
    // so the click still returns. qFail does not stop the callback, hence the explicit return. The
    // cast is reached only after the name check.
    TestSupport::onNextModal([action](QWidget* w) {
        if (w->objectName() != QLatin1String(W::FormName)) {
            QTest::qFail("another window opened", __FILE__, __LINE__);
            w->hide();
            return;
        }
        action(static_cast<W*>(w));
    });
}

}  // namespace

class tst_SimIdConc : public QObject {
    Q_OBJECT

private:
    // Set in init from Forms::get for each test, so every test works on the main window of a fresh
    // program.
    frmMain* main = nullptr;

    // The action is queued first and the click then blocks inside the window; modalActionsDone
    // shows the action really ran.
    void openSimID(std::function<void(frmSimID*)> action) {
        inNext<frmSimID>(std::move(action));
        main->cmdUseID->click();
        QVERIFY(TestSupport::modalActionsDone());
    }
    void openConc(std::function<void(frmConc*)> action) {
        // A disabled button ignores click(), so the button is enabled first; the window then opens
        // whatever steps came before.
        main->cmdEmis->setEnabled(true);
        inNext<frmConc>(std::move(action));
        main->cmdEmis->click();
        QVERIFY(TestSupport::modalActionsDone());
    }
    // The focus once the main window is active again (the window manager's part).
    QWidget* focusInMain() {
        // Returns nullptr if the window does not become active in time, and a nullptr never
        // matches the widgets the tests compare against.
        QApplication::setActiveWindow(main);
        if (!QTest::qWaitForWindowActive(main))
            return nullptr;
        return QApplication::focusWidget();
    }
    // Captures t1 and t2 by reference, which holds only because the click returns after the window
    // closes. It does not check that the values were accepted; callers check sim() themselves.
    void acceptConc(const QString& t1, const QString& t2) {
        openConc([&](frmConc* w) {
            w->Text1->setText(t1);
            w->Text2->setText(t2);
            w->cmdEmOK->click();
        });
    }

private slots:
    // The help factory is registered after freshProgram, so help clicks open helpStandIn. The main
    // window must be active before any test starts, because the focus checks depend on it.
    void init() {
        TestSupport::freshProgram();
        helpTopicsShown.clear();
        Forms::registerFactory(QStringLiteral("frmHelpSmall"), helpStandIn);
        main = Forms::get<frmMain>();
        main->show();
        QApplication::setActiveWindow(main);
        QVERIFY(QTest::qWaitForWindowActive(main));
    }

    void simIdOk_data();
    void simIdOk();
    void simIdOpensWithTheStateTexts();
    void simIdAgainKeepsLaterSteps();
    void simIdHelp();

    void concOk_data();
    void concOk();
    void concEnter_data();
    void concEnter();
    void concCancel_data();
    void concCancel();
    void concSampleValues_data();
    void concSampleValues();
    void concHelp();

    void newSimulationUnloadsBoth();
};

// press is either the OK button's object name, which means a click, or the object name of a
// QLineEdit that gets Return.
void tst_SimIdConc::simIdOk_data() {
    QTest::addColumn<QString>("press");  // the control that gets Enter, or the OK button
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("comments");

    QTest::newRow("OK with both boxes empty") << "cmdUseOK"
                                              << ""
                                              << "";
    QTest::newRow("OK keeps leading and trailing blanks") << "cmdUseOK"
                                                          << "  Trout 1  "
                                                          << " x ";
    QTest::newRow("Enter in the identifier box") << "txtUseNm"
                                                 << "Run 7"
                                                 << "";
    QTest::newRow("Enter in the comments box") << "txtComments"
                                               << ""
                                               << "lake, summer";
}

// The old texts are set first, so rows with empty boxes prove that OK writes the new texts over
// them. After OK, the window is hidden but still loaded; cmdChemP is enabled and receives the
// focus; Image1 is hidden and Image6 is shown.
void tst_SimIdConc::simIdOk() {
    QFETCH(QString, press);
    QFETCH(QString, id);
    QFETCH(QString, comments);
    sim().SimID = QStringLiteral("old id");
    sim().SimComments = QStringLiteral("old comments");

    bool escClosed = true;
    openSimID([&](frmSimID* w) {
        w->txtUseNm->setText(id);
        w->txtComments->setText(comments);
        // No cancel button: Esc leaves the window open.
        QTest::keyClick(w->txtUseNm, Qt::Key_Escape);
        escClosed = !w->isVisible();
        if (press == QLatin1String("cmdUseOK")) {
            w->cmdUseOK->click();
        } else {
            // Return reaches the box and the window's default button only while this window is the
            // active one.
            QVERIFY(QTest::qWaitForWindowActive(w));
            auto* box = w->findChild<QLineEdit*>(press);
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Return);
        }
        // Hides the window if the press left it open, so the modal call returns and the
        // comparisons below report what went wrong.
        if (w->isVisible())
            w->hide();
    });

    QVERIFY(!escClosed);
    QCOMPARE(sim().SimID, id);
    QCOMPARE(sim().SimComments, comments);
    QVERIFY(Forms::isLoaded(QStringLiteral("frmSimID")));
    QVERIFY(!Forms::find<frmSimID>()->isVisible());
    QVERIFY(main->cmdChemP->isEnabled());
    QVERIFY(main->Image1->isHidden());
    QVERIFY(!main->Image6->isHidden());
    QCOMPARE(focusInMain(), main->cmdChemP);
}

// The first opening checks that the OK button starts with the focus. The second opening shows that
// the boxes are reloaded from sim() each time, not from the text typed last time.
void tst_SimIdConc::simIdOpensWithTheStateTexts() {
    QString shownId, shownComments;
    QWidget* focus = nullptr;
    openSimID([&](frmSimID* w) {
        focus = w->focusWidget();
        w->txtUseNm->setText(QStringLiteral("typed here"));
        w->cmdUseOK->click();
    });
    // find still returns the window because OK only hides it.
    QCOMPARE(focus, Forms::find<frmSimID>()->cmdUseOK);

    // As the Print Simulation window does.
    sim().SimID = QStringLiteral("changed elsewhere");
    sim().SimComments = QStringLiteral("new comments");
    openSimID([&](frmSimID* w) {
        shownId = w->txtUseNm->text();
        shownComments = w->txtComments->text();
        w->cmdUseOK->click();
    });
    QCOMPARE(shownId, QStringLiteral("changed elsewhere"));
    QCOMPARE(shownComments, QStringLiteral("new comments"));
}

// The later steps are switched on by hand between the two OKs. The second OK must leave them on,
// and must not switch on cmdChemParm or cmdNewSm.
void tst_SimIdConc::simIdAgainKeepsLaterSteps() {
    openSimID([](frmSimID* w) { w->cmdUseOK->click(); });
    main->cmdEnvP->setEnabled(true);
    main->Image2->show();
    main->cmdRunSm->setEnabled(true);

    openSimID([](frmSimID* w) { w->cmdUseOK->click(); });
    QVERIFY(main->cmdChemP->isEnabled());
    QVERIFY(main->cmdEnvP->isEnabled());
    QVERIFY(!main->Image2->isHidden());
    QVERIFY(main->cmdRunSm->isEnabled());
    QVERIFY(!main->cmdChemParm->isEnabled());
    QVERIFY(!main->cmdNewSm->isEnabled());
    QCOMPARE(focusInMain(), main->cmdChemP);
}

void tst_SimIdConc::simIdHelp() {
    bool grey = false;
    QString id;
    openSimID([&](frmSimID* w) {
        w->txtUseNm->setText(QStringLiteral("abc"));
        w->cmdHelp->click();
        grey = w->lblUseID->isGrey();
        id = w->txtUseNm->text();
        w->cmdUseOK->click();
    });
    QCOMPARE(helpTopicsShown, QStringList{QStringLiteral("USERID")});
    QVERIFY(grey);
    QCOMPARE(id, QStringLiteral("abc"));
}

// cwtgm and faw are checked only when refused is 0. In the first row Text2 holds "-1", which would
// also be refused, yet only one message is expected, so checking stops at the first refused box.
// 3e38 is still inside float range, while 1e400 does not fit in a double.
void tst_SimIdConc::concOk_data() {
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<int>("refused");  // 0 accepted, else the box
    QTest::addColumn<QString>("title");
    QTest::addColumn<float>("cwtgm");
    QTest::addColumn<float>("faw");

    QTest::newRow("both empty: Text1 refused, Text2 not looked at")
        << ""
        << "-1" << 1 << "Incomplete Field" << 0.f << 0.f;
    QTest::newRow("sample pair accepted") << "0.001"
                                          << "1.5" << 0 << "" << 0.001f << 1.5f;
    QTest::newRow("ratio of zero accepted") << "2"
                                            << "0" << 0 << "" << 2.f << 0.f;
    QTest::newRow("largest values accepted") << "3e38"
                                             << "3E+38" << 0 << "" << 3e38f << 3e38f;
    QTest::newRow("concentration of zero") << "0"
                                           << "1" << 1 << "Zero Not Permitted" << 0.f << 0.f;
    QTest::newRow("negative concentration") << "-1"
                                            << "1" << 1 << "Negative Value" << 0.f << 0.f;
    QTest::newRow("negative ratio") << "1"
                                    << "-0.5" << 2 << "Negative Value" << 0.f << 0.f;
    QTest::newRow("ratio beyond double range")
        << "1"
        << "1e400" << 2 << "Outside Reasonable Bounds" << 0.f << 0.f;
}

// CWTGM and FAW are preset to 7 and 8, so refused rows prove that nothing was stored. On refusal
// there is exactly one message, and only the refused box is highlighted, focused and emptied. The
// other box keeps its text, Image4 stays hidden and cmdRunSm stays disabled.
void tst_SimIdConc::concOk() {
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    QFETCH(int, refused);
    QFETCH(QString, title);
    QFETCH(float, cwtgm);
    QFETCH(float, faw);
    // Values of an earlier accepted OK stay until the next one is accepted.
    sim().CWTGM = 7;
    sim().FAW = 8;

    bool openAfterOk = false;
    QString after1, after2;
    bool lit1 = false, lit2 = false;
    QWidget* focus = nullptr;
    openConc([&](frmConc* w) {
        w->Text1->setText(text1);
        w->Text2->setText(text2);
        w->cmdEmOK->click();
        openAfterOk = w->isVisible();
        after1 = w->Text1->text();
        after2 = w->Text2->text();
        lit1 = highlighted(w->Text1);
        lit2 = highlighted(w->Text2);
        focus = w->focusWidget();
        // A refused OK leaves the window open, so Cancel closes it and lets the modal call return.
        if (w->isVisible())
            w->cmdCanc->click();
    });
    frmConc* w = Forms::find<frmConc>();
    QVERIFY(w);
    QVERIFY(!w->isVisible());

    // When accepted, the window closes with no message, the values are stored, Image4 is shown,
    // and the focus goes to cmdRunSm.
    if (refused == 0) {
        QVERIFY(!openAfterOk);
        QCOMPARE(TestSupport::messages().size(), 0);
        QCOMPARE(sim().CWTGM, cwtgm);
        QCOMPARE(sim().FAW, faw);
        QVERIFY(!main->Image4->isHidden());
        QVERIFY(main->cmdRunSm->isEnabled());
        QCOMPARE(focusInMain(), main->cmdRunSm);
        return;
    }
    QVERIFY(openAfterOk);
    QCOMPARE(TestSupport::messages().size(), 1);
    QCOMPARE(TestSupport::messages().first().title, title);
    QCOMPARE(lit1, refused == 1);
    QCOMPARE(lit2, refused == 2);
    QCOMPARE(focus, refused == 1 ? w->Text1 : w->Text2);
    QCOMPARE(after1, refused == 1 ? QString() : text1);
    QCOMPARE(after2, refused == 2 ? QString() : text2);
    QCOMPARE(sim().CWTGM, 7.f);
    QCOMPARE(sim().FAW, 8.f);
    QVERIFY(main->Image4->isHidden());
    QVERIFY(!main->cmdRunSm->isEnabled());
}

// When sample is true, Return triggers Sample Values and the window stays open. When it is false,
// Return triggers OK and the window closes.
void tst_SimIdConc::concEnter_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("sample");  // Enter pressed Sample Values, else OK

    QTest::newRow("Enter in Text1 after typing") << "Text1" << true;
    QTest::newRow("Enter in Text2") << "Text2" << true;
    QTest::newRow("Enter on Sample Values") << "cmdSample" << true;
    QTest::newRow("Enter on a focused OK") << "cmdEmOK" << false;
}

// Sample rows expect the sample texts 0.001 and 1.5 to replace 5 and 2. CWTGM stays at the 0 left
// by the fresh program, and cmdRunSm stays disabled. The OK row stores 5.
void tst_SimIdConc::concEnter() {
    QFETCH(QString, focus);
    QFETCH(bool, sample);

    QString t1, t2;
    bool open = false;
    openConc([&](frmConc* w) {
        w->Text1->setText(QStringLiteral("5"));
        w->Text2->setText(QStringLiteral("2"));
        // Focus, and with it the default button, follows only in the active window.
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* target = w->findChild<QWidget*>(focus);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
        open = w->isVisible();
        t1 = w->Text1->text();
        t2 = w->Text2->text();
        if (w->isVisible())
            w->cmdCanc->click();
    });
    QCOMPARE(open, sample);
    QCOMPARE(t1, sample ? QStringLiteral("0.001") : QStringLiteral("5"));
    QCOMPARE(t2, sample ? QStringLiteral("1.5") : QStringLiteral("2"));
    QCOMPARE(sim().CWTGM, sample ? 0.f : 5.f);
    QCOMPARE(main->cmdRunSm->isEnabled(), !sample);
}

void tst_SimIdConc::concCancel_data() {
    QTest::addColumn<bool>("accepted");  // the step was accepted before this opening
    QTest::addColumn<bool>("esc");

    QTest::newRow("Cancel before any OK") << false << false;
    QTest::newRow("Esc before any OK") << false << true;
    QTest::newRow("Cancel after an accepted OK") << true << false;
    QTest::newRow("Esc after an accepted OK") << true << true;
}

// Each row may first accept 4 and 3, then puts the focus on cmdEmis so its return can be checked.
// The window is opened with text that would be refused, including -9, and is cancelled by Esc or
// by the button. Cancel shows no message and leaves the stored values, Image4 and the enabled
// steps as they were.
void tst_SimIdConc::concCancel() {
    QFETCH(bool, accepted);
    QFETCH(bool, esc);
    if (accepted)
        acceptConc(QStringLiteral("4"), QStringLiteral("3"));
    main->cmdEmis->setEnabled(true);
    main->cmdEmis->setFocus();
    QCOMPARE(focusInMain(), main->cmdEmis);

    QWidget* firstFocus = nullptr;
    openConc([&](frmConc* w) {
        firstFocus = w->focusWidget();
        w->Text1->setText(QStringLiteral("not yet"));
        w->Text2->setText(QStringLiteral("-9"));
        if (esc)
            QTest::keyClick(w->Text1, Qt::Key_Escape);
        else
            w->cmdCanc->click();
    });
    frmConc* w = Forms::find<frmConc>();
    QVERIFY(!w->isVisible());
    if (!accepted)
        QCOMPARE(firstFocus, w->cmdEmOK);
    QCOMPARE(sim().CWTGM, accepted ? 4.f : 0.f);
    QCOMPARE(sim().FAW, accepted ? 3.f : 0.f);
    QCOMPARE(main->Image4->isHidden(), !accepted);
    // The focus returns to cmdEmis only when the step was never accepted. After an accepted OK it
    // goes to cmdRunSm.
    QCOMPARE(focusInMain(), accepted ? main->cmdRunSm : main->cmdEmis);
    QCOMPARE(TestSupport::messages().size(), 0);

    // The next opening shows what the last one showed: the accepted values, or nothing.
    QString t1, t2;
    // A second opening shows that Cancel threw away "not yet" and "-9".
    openConc([&](frmConc* w) {
        t1 = w->Text1->text();
        t2 = w->Text2->text();
        w->cmdCanc->click();
    });
    QCOMPARE(t1, accepted ? QStringLiteral("4") : QString());
    QCOMPARE(t2, accepted ? QStringLiteral("3") : QString());
}

// The expected sample texts use the locale's decimal separator. An empty okTitle means OK accepts
// the sample.
void tst_SimIdConc::concSampleValues_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("okTitle");  // empty: OK accepts the sample

    QTest::newRow("decimal point: the sample is accepted") << "en_US"
                                                           << "0.001"
                                                           << "1.5"
                                                           << "";
    QTest::newRow("decimal comma: the sample is accepted") << "de_DE"
                                                           << "0,001"
                                                           << "1,5"
                                                           << "";
}

// The first OK refuses the empty Text1 and highlights it; Sample Values fills both boxes and
// clears the highlight. The messages are emptied before the second OK, so only that OK's outcome
// is counted.
void tst_SimIdConc::concSampleValues() {
    QFETCH(QString, locale);
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    QFETCH(QString, okTitle);
    QLocale::setDefault(QLocale(locale));

    QString t1, t2;
    bool litBefore = false, litAfter = true;
    openConc([&](frmConc* w) {
        w->cmdEmOK->click();  // refuses the empty Text1
        litBefore = highlighted(w->Text1);
        w->cmdSample->click();
        litAfter = highlighted(w->Text1);
        t1 = w->Text1->text();
        t2 = w->Text2->text();
        TestSupport::messages().clear();
        w->cmdEmOK->click();
        if (w->isVisible())
            w->cmdCanc->click();
    });
    QVERIFY(litBefore);
    QVERIFY(!litAfter);
    QCOMPARE(t1, text1);
    QCOMPARE(t2, text2);
    if (okTitle.isEmpty()) {
        QCOMPARE(TestSupport::messages().size(), 0);
        QCOMPARE(sim().CWTGM, 0.001f);
        QCOMPARE(sim().FAW, 1.5f);
    } else {
        QCOMPARE(TestSupport::messages().size(), 1);
        QCOMPARE(TestSupport::messages().first().title, okTitle);
        QVERIFY(!main->cmdRunSm->isEnabled());
    }
}

// The caption check includes the superscript three in the unit. The help click greys Label1 and
// leaves the typed text in place.
void tst_SimIdConc::concHelp() {
    bool grey = false;
    QString t1, caption;
    openConc([&](frmConc* w) {
        caption = w->Label2->text();
        w->Text1->setText(QStringLiteral("12"));
        w->cmdHelp->click();
        grey = w->Label1->isGrey();
        t1 = w->Text1->text();
        w->cmdCanc->click();
    });
    QCOMPARE(helpTopicsShown, QStringList{QStringLiteral("CONCENTRATION")});
    QVERIFY(grey);
    QCOMPARE(t1, QStringLiteral("12"));
    QCOMPARE(caption, QStringLiteral("Chemical Concentration in Water (g/m\u00B3)"));
}

// The program is brought to a state with both windows loaded, an accepted concentration, and a
// cancelled edit after it.
void tst_SimIdConc::newSimulationUnloadsBoth() {
    openSimID([](frmSimID* w) {
        w->txtUseNm->setText(QStringLiteral("first"));
        w->txtComments->setText(QStringLiteral("remark"));
        w->cmdUseOK->click();
    });
    acceptConc(QStringLiteral("0.5"), QStringLiteral("2"));
    openConc([](frmConc* w) {
        w->Text1->setText(QStringLiteral("typed"));
        w->cmdCanc->click();
    });
    // The tools are enabled as after a Compute.
    main->Frame3->setEnabled(true);
    main->cmdNewSm->setEnabled(true);

    // Supplies 1 as the answer to the prompt that the New Simulation click raises.
    TestSupport::answerNext(1);
    main->cmdNewSm->click();
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmSimID")));
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmConc")));
    // Deferred deletions are processed before the main window's state is checked.
    TestSupport::flushDeletes();
    QVERIFY(main->Image4->isHidden());
    QVERIFY(!main->cmdRunSm->isEnabled());

    QString id, comments;
    // Both windows are created anew, so their boxes start empty rather than showing the earlier
    // texts.
    openSimID([&](frmSimID* w) {
        id = w->txtUseNm->text();
        comments = w->txtComments->text();
        w->cmdUseOK->click();
    });
    QCOMPARE(id, QString());
    QCOMPARE(comments, QString());

    // The texts start as "?", so the empty comparisons can pass only if the action actually read
    // the boxes.
    QString t1 = QStringLiteral("?"), t2 = QStringLiteral("?");
    openConc([&](frmConc* w) {
        t1 = w->Text1->text();
        t2 = w->Text2->text();
        w->cmdCanc->click();
    });
    QCOMPARE(t1, QString());
    QCOMPARE(t2, QString());
    // The model inputs stay.
    QCOMPARE(sim().CWTGM, 0.5f);
}

// Creates the application and runs each private slot in turn, calling init before every test.
QTEST_MAIN(tst_SimIdConc)
#include "tst_simid_conc.moc"
