// Enter in every window: it presses the window's default button where the window has one,
// and nothing where it has none (Qt would otherwise make the first button the default).
#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "platform/forms.h"
#include "support/testsupport.h"

namespace {

// The button that Enter presses in a dialog, as QDialog chooses it: the focused button
// when it takes Enter, else the default button; null when there is none.
QPushButton* enterButton(QWidget* window)
{
    if (auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget())) {
        if (focused->autoDefault() || focused->isDefault())
            return focused;
    }
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (b->isDefault() && b->isVisible())
            return b;
    }
    return nullptr;
}

}  // namespace

class TestEnterKey : public QObject {
    Q_OBJECT

private slots:
    void init() { TestSupport::freshProgram(); }
    void cleanup() { TestSupport::freshProgram(); }

    void enterInFocusedControl_data();
    void enterInFocusedControl();
};

void TestEnterKey::enterInFocusedControl_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("pressed");  // empty: Enter presses nothing
    QTest::newRow("notes text") << "frmCalcs"
                                << "RichTextBox1"
                                << "";
    QTest::newRow("notes Close") << "frmCalcs"
                                 << "cmdClose"
                                 << "";
    QTest::newRow("notes Print") << "frmCalcs"
                                 << "cmdPrint"
                                 << "";
    QTest::newRow("About New Features") << "frmAbout"
                                        << "cmdNewFeat"
                                        << "";
    QTest::newRow("About Close") << "frmAbout"
                                 << "Command1"
                                 << "";
    QTest::newRow("simulation ID name") << "frmSimID"
                                        << "txtUseNm"
                                        << "cmdUseOK";
    QTest::newRow("simulation ID comments") << "frmSimID"
                                            << "txtComments"
                                            << "cmdUseOK";
    QTest::newRow("concentration water") << "frmConc"
                                         << "Text1"
                                         << "cmdSample";
    QTest::newRow("concentration food") << "frmConc"
                                        << "Text2"
                                        << "cmdSample";
    QTest::newRow("large help text") << "frmHelpLarge"
                                     << "RichTextBox1"
                                     << "cmdClose";
    QTest::newRow("small help text") << "frmHelpSmall"
                                     << "RichTextBox1"
                                     << "Command1";
    QTest::newRow("chemical name list") << "frmChemProp"
                                        << "cboChemName"
                                        << "cmdCPOK";
    QTest::newRow("chemical value") << "frmChemProp"
                                    << "Text1"
                                    << "cmdCPOK";
    QTest::newRow("new chemical name") << "frmNewChem"
                                       << "txtChemName"
                                       << "cmdCPOK";
    QTest::newRow("fish name list") << "frmFishProp"
                                    << "cboEnvName"
                                    << "cmdEP_OK";
    QTest::newRow("print identifier") << "frmPrint"
                                      << "Text2"
                                      << "Command1";
    QTest::newRow("print comments") << "frmPrint"
                                    << "Text1"
                                    << "Command1";
    QTest::newRow("diagram") << "frmDiagram"
                             << "cmdDiag_OK"
                             << "cmdDiag_OK";
}

void TestEnterKey::enterInFocusedControl()
{
    QFETCH(QString, form);
    QFETCH(QString, control);
    QFETCH(QString, pressed);
    QWidget* window = Forms::get(form);
    QVERIFY(window);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto* target = window->findChild<QWidget*>(control);
    QVERIFY(target);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);

    QPushButton* button = enterButton(window);
    QCOMPARE(button ? button->objectName() : QString(), pressed);
    if (!pressed.isEmpty())
        return;  // that button's own suite tests what it does
    QTest::keyClick(target, Qt::Key_Return);
    QTest::keyClick(target, Qt::Key_Enter);
    QVERIFY(Forms::isLoaded(form));
    QVERIFY(window->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), window);
}

QTEST_MAIN(TestEnterKey)
#include "tst_enterkey.moc"
