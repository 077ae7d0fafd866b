// What assistive technology reads: every box and name list of the input windows by the
// label that names it on screen, every window by its title strip.
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "platform/forms.h"
#include "platform/ui.h"
#include "support/testsupport.h"

namespace {

// Asks Qt's accessibility layer for the object's interface and returns its Name text, which is
// what a screen reader announces. With no interface it returns a marker text, so the comparison
// fails and shows that text instead of dereferencing null.
QString accessibleName(QObject* o) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// The fish windows' boxes, under their captions: one caption beside a box, or a row
// caption and a column caption over a grid.
const QList<QPair<const char*, QStringList>> FishBoxes{
    {"Text4", {"Label15"}},
    {"Text5", {"Label14", "Label13"}},
    {"Text6", {"Label14", "Label11"}},
    {"Text3", {"Label4"}},
    {"Text2", {"Label3"}},
    {"Text8", {"Label16", "Label7(0)"}},
    {"Text10", {"Label16", "Label7(1)"}},
    {"Text11", {"Label17", "Label7(0)"}},
    {"Text12", {"Label17", "Label7(1)"}},
    {"Text1", {"Label2"}},
    {"Text7", {"Label8"}},
    {"Text13", {"Label12"}},
    {"Text9", {"Label9"}},
};

// Each chemical box with its single caption. One table serves both the chemical properties window
// and the new chemical window, so both must use these object names for their boxes and labels.
const QList<QPair<const char*, QStringList>> ChemBoxes{
    {"Text1", {"Label6"}}, {"Text5", {"Label10"}}, {"Text2", {"Label3"}},
    {"Text6", {"Label4"}}, {"Text4", {"Label8"}},  {"Text3", {"Label7"}},
};

}  // namespace

// QtTest calls init before and cleanup after every row of every test function, so each row runs
// between two calls to TestSupport::freshProgram.
class TestAccessNames : public QObject {
    Q_OBJECT

private slots:
    void init() { TestSupport::freshProgram(); }
    void cleanup() { TestSupport::freshProgram(); }

    void boxReadsItsLabel_data();
    void boxReadsItsLabel();
    void windowReadsItsTitle_data();
    void windowReadsItsTitle();
    void nameListKeepsItsNameAfterAPick_data();
    void nameListKeepsItsNameAfterAPick();
};

// Each row gives a window's object name, a box's object name and the object names of its caption
// labels, in reading order. The expected accessible name is built from those labels' texts at run
// time, not written here.
void TestAccessNames::boxReadsItsLabel_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("simulation ID name") << "frmSimID"
                                        << "txtUseNm" << QStringList{"lbUseNm"};
    QTest::newRow("simulation ID comments") << "frmSimID"
                                            << "txtComments" << QStringList{"lblAddCom"};
    QTest::newRow("concentration water") << "frmConc"
                                         << "Text1" << QStringList{"Label2"};
    QTest::newRow("concentration food") << "frmConc"
                                        << "Text2" << QStringList{"Label3"};
    QTest::newRow("chemical name list") << "frmChemProp"
                                        << "cboChemName" << QStringList{"Label2"};
    QTest::newRow("new chemical name") << "frmNewChem"
                                       << "txtChemName" << QStringList{"Label2"};
    // The property window and its new-record window share one table. addRow names each generated
    // row from window and box, such as frmNewChem Text1, so row names stay distinct across the two
    // passes.
    for (const char* form : {"frmChemProp", "frmNewChem"}) {
        for (const auto& [box, labels] : ChemBoxes)
            QTest::addRow("%s %s", form, box) << form << box << labels;
    }
    QTest::newRow("fish name list") << "frmFishProp"
                                    << "cboEnvName" << QStringList{"Label22"};
    QTest::newRow("new fish name") << "frmNewFish"
                                   << "txtNewEnv" << QStringList{"Label22"};
    for (const char* form : {"frmFishProp", "frmNewFish"}) {
        for (const auto& [box, labels] : FishBoxes)
            QTest::addRow("%s %s", form, box) << form << box << labels;
    }
}

// Fetches the window through Forms::get, then the box and each caption label by object name. A
// missing object fails the row, and a label failure names that label in the message.
void TestAccessNames::boxReadsItsLabel() {
    QFETCH(QString, form);
    QFETCH(QString, box);
    QFETCH(QStringList, labels);
    QWidget* window = Forms::get(form);
    QVERIFY(window);
    auto* control = window->findChild<QWidget*>(box);
    QVERIFY(control);
    QStringList captions;
    for (const QString& name : labels) {
        auto* label = window->findChild<QLabel*>(name);
        QVERIFY2(label, qPrintable(name));
        // A blank caption is rejected on its own. With one empty label the joined text would be
        // empty, and a box with no accessible name would pass.
        QVERIFY2(!label->text().isEmpty(), qPrintable(name));
        captions << label->text();
    }
    // Captions join in the order listed. A grid box whose row caption reads A and column caption
    // reads B must announce A, B.
    QCOMPARE(accessibleName(control), captions.join(QStringLiteral(", ")));
}

void TestAccessNames::windowReadsItsTitle_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    QTest::newRow("simulation ID") << "frmSimID"
                                   << "Simulation ID";
    QTest::newRow("concentrations") << "frmConc"
                                    << "Concentrations";
    QTest::newRow("chemical properties") << "frmChemProp"
                                         << "Chemical Properties";
    QTest::newRow("new chemical") << "frmNewChem"
                                  << "New Chemical";
    QTest::newRow("fish properties") << "frmFishProp"
                                     << "Environmental and Fish Properties";
    QTest::newRow("new fish") << "frmNewFish"
                              << "New Environment and Fish";
}

// The title is checked twice, as the strip's visible text and as the window's accessible name. A
// window whose strip shows the right title but announces something else still fails.
void TestAccessNames::windowReadsItsTitle() {
    QFETCH(QString, form);
    QFETCH(QString, title);
    QWidget* window = Forms::get(form);
    QVERIFY(window);
    auto* strip = window->findChild<TitleStrip*>();
    QVERIFY(strip);
    QCOMPARE(strip->text(), title);
    QCOMPARE(accessibleName(window), title);
}

void TestAccessNames::nameListKeepsItsNameAfterAPick_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("label");
    QTest::newRow("chemical") << "frmChemProp"
                              << "cboChemName"
                              << "Label2";
    QTest::newRow("fish") << "frmFishProp"
                          << "cboEnvName"
                          << "Label22";
}

// The list shows a record's name: that is its value, and its name stays its caption.
void TestAccessNames::nameListKeepsItsNameAfterAPick() {
    QFETCH(QString, form);
    QFETCH(QString, list);
    QFETCH(QString, label);
    QWidget* window = Forms::get(form);
    QVERIFY(window);
    // The window is shown before focusing and typing, so the list gets focus and the key press as
    // it would on screen.
    window->show();
    auto* names = window->findChild<NameBox*>(list);
    QVERIFY(names);
    // At least two entries are needed, so that the Down key can move to another entry.
    QVERIFY(names->count() > 1);
    names->setFocus();
    // The pick is made by keyboard. The next check demands some shown text, so the accessibility
    // checks below run on a list holding a chosen name.
    QTest::keyClick(names, Qt::Key_Down);
    QVERIFY(!names->currentText().isEmpty());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(names);
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Name), window->findChild<QLabel*>(label)->text());
    QCOMPARE(a->text(QAccessible::Value), names->currentText());
    // The role must also stay ComboBox after the pick.
    QCOMPARE(a->role(), QAccessible::ComboBox);
}

// QTEST_MAIN builds the application object and runs every private slot. The moc include supplies
// meta-object code for the Q_OBJECT class declared in this file.
QTEST_MAIN(TestAccessNames)
#include "tst_accessnames.moc"
