// The Chemical Properties window over small chemical tables made by each test: the load, the
// name pick, the option, OK, Cancel through the snapshot, the Save and Delete decisions,
// Enter and Esc, an unreadable database, and Compute reading the window live.
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstring>
#include <memory>

#include "chemical/frmchemprop.h"
#include "chemical/frmnewchem.h"
#include "core/declarscalcs.h"
#include "core/frmmain.h"
#include "core/frmsimid.h"
#include "core/snapshot.h"
#include "platform/forms.h"
#include "platform/ui.h"
#include "support/testsupport.h"

namespace {

// Columns as the seed database has them.
const char* const CreateChemicals =
    "CREATE TABLE Chemicals (ChemName TEXT, MW REAL, LKOW REAL, TMH REAL, H REAL, WS REAL, "
    "VP REAL, FlagKaw INTEGER)";

// Rows in the column order of CreateChemicals: name, MW, LKOW, TMH, H, WS, VP, FlagKaw. In the
// load cases, a flag of 0 loads with the entered Henry's law constant option (H shown in Text6),
// and 1 loads with the derived option (WS and VP shown in Text4 and Text3).
const QString Benzene = QStringLiteral("('Benzene', 78.11, 2.13, 24, 557, 0, 0, 0)");
const QString Toluene = QStringLiteral("('Toluene', 92.14, 2.73, 24, 0, 526, 3800, 1)");
// Same name as Benzene apart from letter case, with other values, so a test can tell which of the
// two a lookup or a pick reached.
const QString LowerBenzene = QStringLiteral("('benzene', 80, 3, 48, 12, 0, 0, 0)");
// NULL solubility and vapour pressure: picked, its empty stored fields must compare equal to the
// dashes shown for them. Added beside the record under test so the table holds more than one row.
const QString Dieldrin = QStringLiteral("('Dieldrin', 380.9, 5.4, 1e11, 1.1, NULL, NULL, 0)");

using TestSupport::runSql;

// What a child window of the Chemical Properties window saw when it was shown.
struct Shown {
    // name is the child's objectName, dbMode the sim().DbMode at the moment of showing, and
    // titleGrey whether the Chemical Properties title label was grey then.
    QString name, dbMode;
    bool titleGrey = false;
};
// Filled by FakeChild::showEvent in showing order and emptied by init, so each test sees only the
// children it opened.
QList<Shown> shownChildren;

// Stands in for a window that comes later: it records its showing and closes at once.
class FakeChild : public Form {
public:
    explicit FakeChild(const char* name) : Form(name, 3000, 2000) {}

protected:
    // Records before the deferred unload, so DbMode and the grey title are read while the child is
    // still up.
    void showEvent(QShowEvent* e) override {
        Form::showEvent(e);
        frmChemProp* chem = Forms::find<frmChemProp>();
        // With no Chemical Properties window loaded, titleGrey is recorded as false.
        shownChildren.append({objectName(), sim().DbMode, chem && chem->Label1->isGrey()});
        // The unload is queued with a zero timer rather than done here, so it runs from the event
        // loop after the show event has returned.
        QTimer::singleShot(0, this, [this] { Forms::unload(objectName()); });
    }
};

// The recorded child names, in the order they were shown.
QStringList shownNames() {
    QStringList out;
    for (const Shown& s : shownChildren)
        out << s.name;
    return out;
}

// The Base role is the fill of a line edit or editable combo; the tests compare it with the
// highlight colour and with the normal fill.
QColor baseColour(QWidget* w) {
    return w->palette().color(QPalette::Base);
}

// Selects list entry `index` (> 0) as the user does, with the arrow key from the entry above.
void pick(frmChemProp* w, int index) {
    // Stepping to the entry above and pressing Down makes the combo change by the keyboard, as a
    // user's choice does, rather than by a bare setCurrentIndex. An index of 0 would step to -1,
    // hence index > 0.
    w->cboChemName->setCurrentIndex(index - 1);
    QTest::keyClick(w->cboChemName, Qt::Key_Down);
    // A failed compare here returns from this helper only; the calling test is still marked as
    // failed.
    QCOMPARE(w->cboChemName->currentIndex(), index);
}

// "Text1=2" style edits of the window's boxes.
void edit(frmChemProp* w, const QStringList& edits) {
    // Each edit is split at its first '=': the left part is the box's objectName, and the rest,
    // blanks included, is the text set in it.
    for (const QString& e : edits) {
        const int eq = e.indexOf(QLatin1Char('='));
        auto* box = w->findChild<QLineEdit*>(e.left(eq));
        // A name with no matching QLineEdit fails the test, showing the edit that went wrong.
        QVERIFY2(box, qPrintable(e));
        box->setText(e.mid(eq + 1));
    }
}

QStringList listOf(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Shows and activates the main window so that focus checks on its buttons mean something. A window
// that does not become active gives a warning only, not a failure.
frmMain* shownMain() {
    frmMain* m = Forms::get<frmMain>();
    m->show();
    QApplication::setActiveWindow(m);
    if (!QTest::qWaitForWindowActive(m))
        qWarning("main window not active");
    return m;
}

// The environment and concentration inputs of a simulation that computes.
void setOtherInputs(SimulationState& s) {
    s.CWTGM = 1e-6f;
    s.FAW = 2;
    s.VF = 100;
    s.LF = 0.05f;
    s.LA = 0.02f;
    s.TAUW = 0.00002f;
    s.TAUO = 2;
    s.GAW = 0.0000005f;
    s.GAO = 2;
    s.DF = 3;
    s.GR = 0.001f;
    s.FR = 2;
    s.CPM = 10;
    s.FOC = 0.1f;
    s.DENP = 1500;
}

}  // namespace

// Each test gets a fresh program and its own temporary directory. The tests drive the Chemical
// Properties window directly or through the main window's button. Child windows it opens are
// replaced by FakeChild, which records them and closes at once.
class TestChemProp : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;

    // A chemical table of these rows in this order, and the program pointed at it. Call after
    // the main window is loaded: its start-up sets the database paths.
    QString useTable(const QStringList& rows) {
        // The same file name is reused by every call, so the old file is removed first and the
        // table holds only the rows given.
        const QString path = dir->filePath(QStringLiteral("chem.sqlite"));
        QFile::remove(path);
        QStringList sql{QString::fromLatin1(CreateChemicals)};
        for (const QString& r : rows)
            sql << QStringLiteral("INSERT INTO Chemicals VALUES ") + r;
        // An empty path tells the caller the table could not be made. The program is then not
        // pointed at it.
        if (!runSql(path, sql))
            return QString();
        // The window reads its records from the path set here, so later loads in the same test see
        // this table.
        sim().ChemDbPath = path;
        return path;
    }

    // Opens the window from the main window's button and runs `action` on it while it is up.
    void openFromMain(frmMain* m, std::function<void(frmChemProp*)> action) {
        m->cmdChemP->setEnabled(true);
        // The action runs once the window is up modally; the click does not return until the
        // window is hidden.
        TestSupport::onNextModal([action](QWidget*) {
            frmChemProp* chem = Forms::find<frmChemProp>();
            action(chem);
            // Hiding ends the modal showing, so the click below returns even when the action left
            // the window up.
            if (chem->isVisible())
                chem->hide();  // a failed action must not leave the test waiting
        });
        m->cmdChemP->click();
        // Fails the test if the action never ran, for example because no modal window came up.
        QVERIFY(TestSupport::modalActionsDone());
    }

private slots:
    void init() {
        // Each test starts from a new program state. A new QTemporaryDir replaces the last one,
        // whose directory is removed with it.
        TestSupport::freshProgram();
        dir = std::make_unique<QTemporaryDir>();
        shownChildren.clear();
        // Replaces the four windows Chemical Properties can open with FakeChild, so a button that
        // opens one records it without a real dialog.
        for (const char* name : {"frmDBMessage", "frmDatabaseOp", "frmNewChem", "frmHelpLarge"})
            Forms::registerFactory(QString::fromLatin1(name),
                                   [name] { return new FakeChild(name); });
    }
    void cleanup() { TestSupport::freshProgram(); }

    void load_data();
    void load();
    void loadWithoutDatabase_data();
    void loadWithoutDatabase();
    void pickIsExactTypingLoadsNothing();
    void optionSwitching();
    void changeRestoresColour();
    void okStoresValues_data();
    void okStoresValues();
    void okRefusedKeepsWindowOpen();
    void cancelRestoresLoad_data();
    void cancelRestoresLoad();
    void saveAndDelete_data();
    void saveAndDelete();
    void helpAndNewChemical_data();
    void helpAndNewChemical();
    void decimalComma();
    void enterAndEsc_data();
    void enterAndEsc();
    void computeReadsAccepted_data();
    void computeReadsAccepted();
    void reloadBeforeTheOldWindowIsGone();
    void oneFillOutOfUse_data();
    void oneFillOutOfUse();
};

void TestChemProp::load_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("boxes");  // Text1 .. Text6
    QTest::addColumn<bool>("entered");

    // Entered option: H fills Text6, and the solubility and vapour pressure boxes (Text4, Text3)
    // show "-". Box order is MW, TMH, VP, WS, LKOW, H.
    QTest::newRow("entered constant first")
        << QStringList{Benzene, Toluene} << QStringList{"Benzene", "Toluene"} << "Benzene"
        << QStringList{"78.11", "24", "-", "-", "2.13", "557"} << true;
    // The list keeps table order, case twins included, and the first row is the one loaded.
    QTest::newRow("derived constant first, list in table order")
        << QStringList{Toluene, LowerBenzene, Benzene}
        << QStringList{"Toluene", "benzene", "Benzene"} << "Toluene"
        << QStringList{"92.14", "24", "3800", "526", "2.73", "-"} << false;
    // A NULL flag loads like a flag of 1, with the derived option.
    QTest::newRow("empty flag is derived")
        << QStringList{"('Anthracene', 178.23, 4.45, 72, 0, 0.045, 0.00078, NULL)"}
        << QStringList{"Anthracene"} << "Anthracene"
        << QStringList{"178.23", "72", "0.00078", "0.045", "4.45", "-"} << false;
    // A row whose name is NULL is not listed, and the row after it still is.
    QTest::newRow("record without a name is left out of the list")
        << QStringList{Benzene, "(NULL, 1, 1, 1, 1, 0, 0, 0)", Toluene}
        << QStringList{"Benzene", "Toluene"} << "Benzene"
        << QStringList{"78.11", "24", "-", "-", "2.13", "557"} << true;
    // Only MW reaches its box: the NULL LKOW stops the rest, TMH included, with no message. The
    // option stays at the entered default.
    QTest::newRow("a value missing stops the showing")
        << QStringList{"('Odd', 50, NULL, 10, 5, 0, 0, 0)"} << QStringList{"Odd"} << "Odd"
        << QStringList{"50", "", "", "", "", ""} << true;
    // With no rows, nothing is listed or shown and the entered option is the default.
    QTest::newRow("empty table") << QStringList{} << QStringList{} << ""
                                 << QStringList{"", "", "", "", "", ""} << true;
}

void TestChemProp::load() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, list);
    QFETCH(QString, name);
    QFETCH(QStringList, boxes);
    QFETCH(bool, entered);
    QVERIFY(!useTable(rows).isEmpty());
    // Both are set before the load so the test can see the load clear them.
    sim().DbMode = QStringLiteral("SAVE");
    sim().FieldError = true;

    // Forms::get loads the window without showing it; the load fills it from the table.
    frmChemProp* w = Forms::get<frmChemProp>();
    QVERIFY(TestSupport::messages().isEmpty());
    QCOMPARE(listOf(w->cboChemName), list);
    QCOMPARE(w->cboChemName->currentText(), name);
    QLineEdit* box[] = {w->Text1, w->Text2, w->Text3, w->Text4, w->Text5, w->Text6};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(box[i]->text(), boxes[i]);
    QCOMPARE(w->OptKaw[0]->isChecked(), entered);
    QCOMPARE(w->OptKaw[1]->isChecked(), !entered);
    QCOMPARE(w->Text6->isEnabled(), entered);
    QCOMPARE(w->Label4->isEnabled(), entered);
    // The solubility and vapour pressure boxes and their labels are usable only with the derived
    // option, the reverse of Text6 and Label4.
    for (QWidget* c : {static_cast<QWidget*>(w->Text4), static_cast<QWidget*>(w->Text3),
                       static_cast<QWidget*>(w->Label8), static_cast<QWidget*>(w->Label7)})
        QCOMPARE(c->isEnabled(), !entered);
    QVERIFY(!w->Frame1->isHidden());
    QCOMPARE(w->Label4->text(), QStringLiteral("Henry 's Law Constant (Pa.m \u00B3/mol)"));
    QCOMPARE(w->Label8->text(), QStringLiteral("Water Solubility (g/m\u00B3)"));
    QCOMPARE(w->Label1->text(), QStringLiteral("Chemical Properties"));
    QVERIFY(!w->Label1->isGrey());
    QVERIFY(sim().DbMode.isEmpty());
    QVERIFY(!sim().FieldError);
    QVERIFY(!Ui::isHourglass());
    // The load's snapshot.
    QCOMPARE(Module2::SavedProps.ChemName, name);
    QCOMPARE(Module2::SavedProps.MW, boxes[0]);
    QCOMPARE(Module2::SavedProps.HenryEntered, entered);
}

void TestChemProp::loadWithoutDatabase_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("missing file") << "missing";
    QTest::newRow("not a database") << "text";
    QTest::newRow("no table Chemicals") << "notable";
}

void TestChemProp::loadWithoutDatabase() {
    QFETCH(QString, kind);
    const QString path = dir->filePath(QStringLiteral("chem.sqlite"));
    // For "missing" nothing is written, so the path names no file at all.
    if (kind == QLatin1String("text")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("These are not the records you are looking for.\n");
    } else if (kind == QLatin1String("notable")) {
        QVERIFY(runSql(path, {QStringLiteral("CREATE TABLE Env (FishName TEXT)")}));
    }
    sim().ChemDbPath = path;

    frmChemProp* w = Forms::get<frmChemProp>();
    QCOMPARE(TestSupport::messages().size(), 1);
    const MsgRequest m = TestSupport::messages().first();
    // The same style as the messages checked in saveAndDelete.
    QCOMPARE(m.style, 48);
    // The path appears in the platform's native separator form.
    QVERIFY2(m.text.contains(QDir::toNativeSeparators(path)), qPrintable(m.text));
    QVERIFY2(m.text.startsWith(QStringLiteral("The Chemical Database could not be opened.\r\n")),
             qPrintable(m.text));
    QVERIFY(!Ui::isHourglass());
    QCOMPARE(w->cboChemName->count(), 0);
    QCOMPARE(w->cboChemName->currentText(), QString());
    QCOMPARE(w->Text1->text(), QString());
    QVERIFY(w->OptKaw[0]->isChecked());
    QVERIFY(!w->Frame1->isHidden());
    // Only checked for the missing case: the failed open must not have created the file.
    QVERIFY(!QFile::exists(path) || kind != QLatin1String("missing"));

    // A later search reports the table it cannot read, and opens nothing.
    w->cboChemName->setEditText(QStringLiteral("Benzene"));
    w->cmdDelete->click();
    QCOMPARE(TestSupport::messages().size(), 2);
    QVERIFY2(TestSupport::messages()[1].text.startsWith(
                 QStringLiteral("The chemical \"Benzene\" could not be deleted from")),
             qPrintable(TestSupport::messages()[1].text));
    QVERIFY(!sim().ChemFound);
    QCOMPARE(shownNames(), QStringList());
    QCOMPARE(sim().DbMode, QString());
}

void TestChemProp::pickIsExactTypingLoadsNothing() {
    // Toluene is loaded first; "benzene" is listed third, after its twin.
    const QString path = useTable({Toluene, Benzene, LowerBenzene});
    frmChemProp* w = Forms::get<frmChemProp>();
    w->show();

    // The second of two names that differ only in case.
    pick(w, 2);
    QCOMPARE(w->cboChemName->currentText(), QStringLiteral("benzene"));
    QCOMPARE(w->Text1->text(), QStringLiteral("80"));
    QCOMPARE(w->Text2->text(), QStringLiteral("48"));
    QCOMPARE(w->Text6->text(), QStringLiteral("12"));
    QVERIFY(w->OptKaw[0]->isChecked());
    QCOMPARE(w->Text4->text(), QStringLiteral("-"));
    QVERIFY(!w->Text4->isEnabled());
    QVERIFY(!Ui::isHourglass());

    // Save with that name finds that record, not its twin (Benzene, 78.11): nothing to save.
    w->cmdSave->click();
    QVERIFY(sim().ChemFound);
    QVERIFY(sim().FieldsMatch);
    QCOMPARE(sim().DbMode, QString());
    QCOMPARE(TestSupport::messages().size(), 1);
    QCOMPARE(TestSupport::messages()[0].title, QStringLiteral("Cannot Save Current Chemical"));

    // Typing a name looks nothing up, also when the editing ends (the focus leaves).
    w->cboChemName->lineEdit()->clear();
    QTest::keyClicks(w->cboChemName, QStringLiteral("Toluene"));
    QCOMPARE(w->cboChemName->currentText(), QStringLiteral("Toluene"));
    // Emitted by hand, as the line edit would when the focus leaves it; the boxes still hold the
    // picked record.
    emit w->cboChemName->lineEdit()->editingFinished();
    QCOMPARE(w->Text1->text(), QStringLiteral("80"));
    QVERIFY(w->OptKaw[0]->isChecked());
    QCOMPARE(w->cboChemName->currentText(), QStringLiteral("Toluene"));

    // A listed name that has gone from the table leaves the window as it was, the name
    // shown before included: no name stands over the values of another.
    QVERIFY(runSql(path, {QStringLiteral("DELETE FROM Chemicals WHERE ChemName = 'Benzene'")}));
    w->Text1->setText(QStringLiteral("1.5"));
    // A programmatic index change loads nothing, so Text1 keeps 1.5.
    w->cboChemName->setCurrentIndex(0);
    w->cboChemName->setEditText(QStringLiteral("Toluene"));
    // Down moves to "Benzene", which the table no longer has. The window goes back to entry 0 and
    // its name, and keeps the boxes as they were, with no message.
    QTest::keyClick(w->cboChemName, Qt::Key_Down);
    QCOMPARE(w->cboChemName->currentText(), QStringLiteral("Toluene"));
    QCOMPARE(w->cboChemName->currentIndex(), 0);
    QCOMPARE(w->Text1->text(), QStringLiteral("1.5"));
    QCOMPARE(w->Text6->text(), QStringLiteral("12"));
    QCOMPARE(TestSupport::messages().size(), 1);  // the Save above
}

void TestChemProp::optionSwitching() {
    useTable({Benzene});
    frmChemProp* w = Forms::get<frmChemProp>();
    w->show();

    // The derived option makes the solubility and pressure boxes usable with their "-" and greys
    // out the constant, which keeps its 557.
    w->OptKaw[1]->click();
    QVERIFY(w->OptKaw[1]->isChecked());
    QVERIFY(!w->Text6->isEnabled());
    QVERIFY(!w->Label4->isEnabled());
    QCOMPARE(w->Text6->text(), QStringLiteral("557"));
    for (QLineEdit* b : {w->Text4, w->Text3}) {
        QVERIFY(b->isEnabled());
        QCOMPARE(b->text(), QStringLiteral("-"));
    }
    QVERIFY(w->Label8->isEnabled());
    QVERIFY(w->Label7->isEnabled());

    // The "-" left in the water solubility fails OK as non-numeric.
    w->cmdCPOK->click();
    QVERIFY(sim().FieldError);
    QCOMPARE(TestSupport::messages().size(), 1);
    QCOMPARE(TestSupport::messages().first().title, QStringLiteral("Non-Numeric Value"));
    QCOMPARE(w->Text4->text(), QString());
    QCOMPARE(baseColour(w->Text4), Ui::vbColour(Ui::HighlightColour));
    QVERIFY(w->isVisible());

    // Selecting the option by program runs the same handler.
    w->OptKaw[0]->setChecked(true);
    QVERIFY(w->Text6->isEnabled());
    QVERIFY(w->Label4->isEnabled());
    QVERIFY(!w->Text4->isEnabled());
    QVERIFY(!w->Label7->isEnabled());
    QCOMPARE(w->Text3->text(), QStringLiteral("-"));
}

void TestChemProp::changeRestoresColour() {
    useTable({Benzene});
    // The window is only loaded, not shown; the colours are set and read all the same.
    frmChemProp* w = Forms::get<frmChemProp>();
    const QColor normal = baseColour(w->Text1);
    for (QLineEdit* b : {w->Text1, w->Text2, w->Text3, w->Text4, w->Text5, w->Text6}) {
        // Each box is highlighted, then changed; the change alone must bring back the normal fill.
        Ui::setBackColour(b, Ui::HighlightColour);
        b->setText(QStringLiteral("7"));
        QVERIFY2(baseColour(b) == normal, qPrintable(b->objectName()));
    }
    // The name box follows the same rule: editing its text clears the highlight.
    Ui::setBackColour(w->cboChemName, Ui::HighlightColour);
    w->cboChemName->setEditText(QStringLiteral("x"));
    QCOMPARE(baseColour(w->cboChemName), baseColour(w->Text1));
}

void TestChemProp::okStoresValues_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("typedName");  // null: keep the loaded name
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<float>>("values");  // MW, LKOW, TMH, H, WS, VP

    // With the entered option, OK stores 0 for solubility and vapour pressure, over the 99s the
    // test puts in the state.
    QTest::newRow("entered constant: no solubility or vapour pressure")
        << Benzene << QString() << QStringList{} << "Benzene"
        << QList<float>{78.11f, 2.13f, 24, 557, 0, 0};
    // With the derived option, OK stores 0 for H.
    QTest::newRow("derived constant: no Henry's law constant")
        << Toluene << QString() << QStringList{} << "Toluene"
        << QList<float>{92.14f, 2.73f, 24, 0, 526, 3800};
    // " 2" reads as 2 despite its leading blank, 1e3 as 1000, and -3 is taken. The typed name is
    // stored with the values shown, not with those of a record.
    QTest::newRow("typed name travels with the values shown")
        << Benzene << "My chemical" << QStringList{"Text1= 2", "Text2=1e3", "Text5=-3"}
        << "My chemical" << QList<float>{2, -3, 1000, 557, 0, 0};
    // A one-blank name is stored as it is, not trimmed.
    QTest::newRow("name of one blank")
        << Toluene << " " << QStringList{"Text4=0.5", "Text3=1.25e-3"} << " "
        << QList<float>{92.14f, 2.73f, 24, 0, 0.5f, 0.00125f};
}

void TestChemProp::okStoresValues() {
    QFETCH(QString, record);
    QFETCH(QString, typedName);
    QFETCH(QStringList, edits);
    QFETCH(QString, name);
    QFETCH(QList<float>, values);
    frmMain* m = shownMain();
    // Dieldrin is a second row, so the loaded record is not the only one in the list.
    useTable({record, Dieldrin});
    SimulationState& s = sim();
    // Nonzero values the option's unused fields must be overwritten with; H, WS and VP are chained
    // assignments, all 99.
    s.H = s.WS = s.VP = 99;

    openFromMain(m, [&](frmChemProp* w) {
        if (!typedName.isNull())
            w->cboChemName->setEditText(typedName);
        edit(w, edits);
        // Set just before OK so the test can see OK clear it.
        s.DbMode = QStringLiteral("SAVE");
        w->cmdCPOK->click();
        QVERIFY(!w->isVisible());
    });
    QVERIFY(TestSupport::messages().isEmpty());
    QCOMPARE(s.ChemName, name);
    const QList<float> got{s.MW, s.LKOW, s.TMH, s.H, s.WS, s.VP};
    QCOMPARE(got, values);
    QVERIFY(s.DbMode.isEmpty());
    // An accepted OK moves the program on: the environment button is enabled, Image2 shown and the
    // focus put on that button.
    QVERIFY(m->cmdEnvP->isEnabled());
    QVERIFY(!m->Image2->isHidden());
    QCOMPARE(m->focusWidget(), m->cmdEnvP);
    QVERIFY(!Ui::isHourglass());
    // Hidden, not unloaded: the model and the output windows read it.
    QVERIFY(Forms::isLoaded(QStringLiteral("frmChemProp")));
}

void TestChemProp::okRefusedKeepsWindowOpen() {
    frmMain* m = shownMain();
    useTable({Benzene});
    openFromMain(m, [&](frmChemProp* w) {
        // An empty MW fails first; Text5's 99 is never looked at, so it is not cleared.
        w->Text1->clear();
        w->Text5->setText(QStringLiteral("99"));  // also wrong, but never reached
        w->cmdCPOK->click();
        QVERIFY(w->isVisible());
        QCOMPARE(w->Text5->text(), QStringLiteral("99"));
        QCOMPARE(w->focusWidget(), w->Text1);
        // Cancel closes the window so that openFromMain returns.
        w->cdmCPCanc->click();
    });
    QCOMPARE(TestSupport::messages().size(), 1);
    QCOMPARE(TestSupport::messages().first().title, QStringLiteral("Incomplete Field"));
    // The state is untouched by the refused OK and the Cancel, and the next step stays out of
    // reach.
    QCOMPARE(sim().MW, 0.0f);
    QVERIFY(!m->cmdEnvP->isEnabled());
    QVERIFY(m->Image2->isHidden());
    QVERIFY(!Ui::isHourglass());
}

void TestChemProp::cancelRestoresLoad_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("okFirst");
    QTest::addColumn<QString>("name");       // the name after Cancel
    QTest::addColumn<QStringList>("boxes");  // Text1 .. Text6 after Cancel
    QTest::addColumn<bool>("entered");

    // No OK before: Cancel returns the load, and the focus stays on the button the test set.
    QTest::newRow("first opening: the load, focus left alone")
        << Benzene << false << "Benzene" << QStringList{"78.11", "24", "-", "-", "2.13", "557"}
        << true;
    // The OK accepted the edits with the other option; Cancel goes back to them.
    QTest::newRow("after an OK: what it accepted, focus to the next step")
        << Benzene << true << "edited" << QStringList{"5", "6", "10", "9", "7", "8"} << false;
    // Toluene loads derived; the edit switches to entered, OK accepts that, and Cancel brings the
    // entered option back with the accepted texts.
    QTest::newRow("after an OK: an entered constant comes back with its option")
        << Toluene << true << "edited" << QStringList{"5", "6", "10", "9", "7", "8"} << true;
}

void TestChemProp::cancelRestoresLoad() {
    QFETCH(QString, record);
    QFETCH(bool, okFirst);
    QFETCH(QString, name);
    QFETCH(QStringList, boxes);
    QFETCH(bool, entered);
    frmMain* m = shownMain();
    useTable({record, Dieldrin});
    // Loads the window, and with it the load's snapshot, before any opening.
    Forms::get<frmChemProp>();
    auto editEverything = [](frmChemProp* w) {
        w->cboChemName->setEditText(QStringLiteral("edited"));
        edit(w, {"Text1=5", "Text2=6", "Text5=7", "Text6=8", "Text4=9", "Text3=10"});
        // Clicks whichever option is not checked, so each opening also switches the option.
        w->OptKaw[w->OptKaw[0]->isChecked() ? 1 : 0]->click();
    };
    if (okFirst) {
        openFromMain(m, [&](frmChemProp* w) {
            editEverything(w);
            w->cmdCPOK->click();
        });
        QVERIFY(!m->Image2->isHidden());
    }
    // A copy of the state after any OK, to show that Cancel changes none of it.
    const SimulationState accepted = sim();
    // The focus is set away from the environment button so the test can see where Cancel leaves
    // it.
    m->cmdUseID->setFocus();

    openFromMain(m, [&](frmChemProp* w) {
        editEverything(w);
        // Set just before Cancel so the test can see Cancel clear it.
        sim().DbMode = QStringLiteral("DELETE");
        w->cdmCPCanc->click();
        QVERIFY(!w->isVisible());
    });
    frmChemProp* w = Forms::find<frmChemProp>();
    QCOMPARE(w->cboChemName->currentText(), name);
    QLineEdit* box[] = {w->Text1, w->Text2, w->Text3, w->Text4, w->Text5, w->Text6};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(box[i]->text(), boxes[i]);
    QCOMPARE(w->OptKaw[0]->isChecked(), entered);
    // The state's flag follows the option OK accepted; with no OK it stays false.
    QCOMPARE(sim().Henry.entered, okFirst ? entered : false);
    QCOMPARE(w->Text6->isEnabled(), entered);
    QCOMPARE(w->Text4->isEnabled(), !entered);
    QVERIFY(sim().DbMode.isEmpty());
    // The state keeps what OK accepted.
    QCOMPARE(sim().MW, accepted.MW);
    QCOMPARE(sim().ChemName, accepted.ChemName);
    // MW 5 comes from the Text1=5 the OK accepted; without an OK the state was never filled.
    QCOMPARE(sim().MW, okFirst ? 5.0f : 0.0f);
    QCOMPARE(m->focusWidget(),
             okFirst ? static_cast<QWidget*>(m->cmdEnvP) : static_cast<QWidget*>(m->cmdUseID));
    // Cancel leaves the output frame out of use.
    QVERIFY(!m->fmOutpt->isEnabled());
    QVERIFY(!Ui::isHourglass());
}

void TestChemProp::saveAndDelete_data() {
    QTest::addColumn<QString>("button");
    // Rows are listed in the order Benzene, Toluene, benzene, Dieldrin; 2 picks the lower-case
    // twin, 3 Dieldrin.
    QTest::addColumn<int>("pickIndex");  // 0: the loaded first record
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<bool>("switchOption");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("window");   // shown modally; empty: none
    QTest::addColumn<QString>("message");  // title of a message box; empty: none
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("match");

    const QStringList none;
    QTest::newRow("save unchanged record") << "save" << 0 << QString() << none << false << ""
                                           << ""
                                           << "Cannot Save Current Chemical" << true << true;
    // Dieldrin's NULLs compare equal to the boxes loaded from them, so Save finds nothing changed.
    QTest::newRow("save equal with stored fields empty")
        << "save" << 3 << QString() << none << false << ""
        << ""
        << "Cannot Save Current Chemical" << true << true;
    // The typed name differs only in case; the search still finds a record equal to the boxes.
    QTest::newRow("save in another case of a stored name, equal values")
        << "save" << 0 << "BENZENE" << none << false << ""
        << ""
        << "Cannot Save Current Chemical" << true << true;
    // A change of 0.01 in MW is enough to differ: Save shows the DB message in SAVE mode.
    QTest::newRow("save after one digit changed")
        << "save" << 0 << QString() << QStringList{"Text1=78.12"} << false << "SAVE"
        << "frmDBMessage"
        << "" << true << false;
    QTest::newRow("save the later of two case twins, unchanged")
        << "save" << 2 << QString() << none << false << ""
        << ""
        << "Cannot Save Current Chemical" << true << true;
    // Shown with the later twin's values (MW 80) under a third casing: a record is found, but its
    // values differ from the boxes, so Save asks in SAVE mode.
    QTest::newRow("save a twin's name in a third case, values of the later twin")
        << "save" << 2 << "BENZENE" << none << false << "SAVE"
        << "frmDBMessage"
        << "" << true << false;
    QTest::newRow("save a typed new name") << "save" << 0 << "Xylene" << none << false << "ADD"
                                           << "frmDatabaseOp"
                                           << "" << false << false;
    // The trailing blank is kept, so the name is not found and Save goes to ADD.
    QTest::newRow("save a stored name with a trailing blank")
        << "save" << 0 << "Benzene " << none << false << "ADD"
        << "frmDatabaseOp"
        << "" << false << false;
    // A zero TMH is refused before any search, so ChemFound keeps the false the test set.
    QTest::newRow("save refused by the field check")
        << "save" << 0 << QString() << QStringList{"Text2=0"} << false << ""
        << ""
        << "Zero Not Permitted" << false << false;
    // Deleting an unknown name only clears the simulation, so the mode is DELETE_SIM.
    QTest::newRow("delete a name not in the table")
        << "delete" << 0 << "Xylene" << none << false << "DELETE_SIM"
        << "frmDatabaseOp"
        << "" << false << false;
    QTest::newRow("delete unchanged record")
        << "delete" << 0 << QString() << none << false << "DELETE_DB"
        << "frmDatabaseOp"
        << "" << true << true;
    QTest::newRow("delete changed record")
        << "delete" << 0 << QString() << QStringList{"Text5=2.2"} << false << "DELETE"
        << "frmDBMessage"
        << "" << true << false;
    // "78.11abc" is read as 0 and so differs from the stored 78.11.
    QTest::newRow("delete reads a box with letters as zero")
        << "delete" << 0 << QString() << QStringList{"Text1=78.11abc"} << false << "DELETE"
        << "frmDBMessage"
        << "" << true << false;
    // After the switch, the solubility and pressure boxes hold "-", which compare equal to
    // Benzene's stored zeros.
    QTest::newRow("delete after switching the option leaves dashes equal to zeros")
        << "delete" << 0 << QString() << none << true << "DELETE_DB"
        << "frmDatabaseOp"
        << "" << true << true;
    // A value past the double range does not read as the stored 24, so the record counts as
    // changed.
    QTest::newRow("delete with a number beyond the double range")
        << "delete" << 0 << QString() << QStringList{"Text2=1e400"} << false << "DELETE"
        << "frmDBMessage"
        << "" << true << false;
}

void TestChemProp::saveAndDelete() {
    QFETCH(QString, button);
    QFETCH(int, pickIndex);
    QFETCH(QString, typedName);
    QFETCH(QStringList, edits);
    QFETCH(bool, switchOption);
    QFETCH(QString, mode);
    QFETCH(QString, window);
    QFETCH(QString, message);
    QFETCH(bool, found);
    QFETCH(bool, match);
    // Four rows: the case twins, a derived record and Dieldrin with its NULLs.
    useTable({Benzene, Toluene, LowerBenzene, Dieldrin});
    frmChemProp* w = Forms::get<frmChemProp>();
    w->show();
    if (pickIndex > 0)
        pick(w, pickIndex);
    if (!typedName.isNull())
        w->cboChemName->setEditText(typedName);
    edit(w, edits);
    if (switchOption)
        w->OptKaw[1]->click();
    // Cleared before the click so stale flags from the load cannot pass the checks.
    sim().ChemFound = false;
    sim().FieldsMatch = false;

    (button == QLatin1String("save") ? w->cmdSave : w->cmdDelete)->click();

    QCOMPARE(shownNames(), window.isEmpty() ? QStringList{} : QStringList{window});
    if (!window.isEmpty()) {
        // A shown child carries its mode at the moment it came up; the state is not read
        // afterwards, as the child's closing may change it.
        QCOMPARE(shownChildren.first().dbMode, mode);
        // The title is grey while a child is up and back to normal when none was shown.
        QVERIFY(shownChildren.first().titleGrey);
    } else {
        QCOMPARE(sim().DbMode, mode);
        QVERIFY(!w->Label1->isGrey());
    }
    QCOMPARE(TestSupport::messages().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        const MsgRequest r = TestSupport::messages().first();
        QCOMPARE(r.title, message);
        QCOMPARE(r.style, 48);
        if (message == QLatin1String("Cannot Save Current Chemical")) {
            QCOMPARE(r.text,
                     QStringLiteral("This chemical already exists\r\n in the Chemical Database."));
            // The "already exists" message leaves MsgAnswer at "1".
            QCOMPARE(sim().MsgAnswer, QStringLiteral("1"));
        }
    }
    QCOMPARE(sim().ChemFound, found);
    // FieldsMatch only means something once a record was found.
    if (found)
        QCOMPARE(sim().FieldsMatch, match);
    QVERIFY(!Ui::isHourglass());
    QVERIFY(w->isVisible());
}

void TestChemProp::helpAndNewChemical_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("topic");
    QTest::newRow("help") << "cmdCPHelp"
                          << "frmHelpLarge"
                          << "CHEMPROP";
    // New Chemical opens with no help topic set.
    QTest::newRow("new chemical") << "cmdNewChem"
                                  << "frmNewChem"
                                  << "";
}

void TestChemProp::helpAndNewChemical() {
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, topic);
    useTable({Benzene});
    frmChemProp* w = Forms::get<frmChemProp>();
    w->show();
    // The button is found by its objectName, the row's first column.
    w->findChild<QPushButton*>(button)->click();
    QCOMPARE(shownNames(), QStringList{window});
    QVERIFY(shownChildren.first().titleGrey);
    QCOMPARE(sim().HelpTopic, topic);
    QVERIFY(w->isVisible());
}

void TestChemProp::decimalComma() {
    frmMain* m = shownMain();
    // German formatting: the boxes must show and read decimals with a comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    useTable({Benzene});
    openFromMain(m, [&](frmChemProp* w) {
        QCOMPARE(w->Text1->text(), QStringLiteral("78,11"));
        QCOMPARE(w->Text5->text(), QStringLiteral("2,13"));
        // What the window wrote reads back as stored: Save sees no change.
        w->cmdSave->click();
        QCOMPARE(shownNames(), QStringList{});
        QCOMPARE(TestSupport::messages().size(), 1);
        QCOMPARE(TestSupport::messages().first().title,
                 QStringLiteral("Cannot Save Current Chemical"));
        // Cleared so that the OK's own messages, expected to be none, are checked alone.
        TestSupport::messages().clear();
        w->cmdCPOK->click();
    });
    QVERIFY(TestSupport::messages().isEmpty());
    QCOMPARE(sim().MW, 78.11f);
    QCOMPARE(sim().LKOW, 2.13f);
    // The snapshot kept the decimals too.
    openFromMain(m, [&](frmChemProp* w) {
        w->Text1->setText(QStringLiteral("1"));
        w->cdmCPCanc->click();
    });
    QCOMPARE(Forms::find<frmChemProp>()->Text1->text(), QStringLiteral("78,11"));
}

void TestChemProp::enterAndEsc_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("Enter in a value box presses OK")
        << "Text1" << int(Qt::Key_Return) << "toluene" << true;
    QTest::newRow("Enter in the name box keeps another case of a listed name")
        << "cboChemName" << int(Qt::Key_Return) << "toluene" << true;
    // Key_Enter with a listed name in another case-sensitive spelling: still nothing is loaded.
    QTest::newRow("Enter in the name box on a listed name loads nothing")
        << "cboChemName" << int(Qt::Key_Enter) << "Toluene" << true;
    // Esc restores the load whatever was typed.
    QTest::newRow("Esc presses Cancel") << "Text1" << int(Qt::Key_Escape) << "toluene" << false;
    QTest::newRow("Esc in the name box presses Cancel")
        << "cboChemName" << int(Qt::Key_Escape) << "Toluene" << false;
}

void TestChemProp::enterAndEsc() {
    QFETCH(QString, target);
    QFETCH(int, key);
    QFETCH(QString, typedName);
    QFETCH(bool, accepted);
    frmMain* m = shownMain();
    useTable({Benzene, Toluene});
    openFromMain(m, [&](frmChemProp* w) {
        // A typed name stays as typed, with the values shown.
        w->cboChemName->setEditText(typedName);
        w->Text1->setText(QStringLiteral("12.5"));
        QWidget* t = w->findChild<QWidget*>(target);
        t->setFocus();
        // Qt::Key(key) turns the stored int back into a key for the click.
        QTest::keyClick(t, Qt::Key(key));
        QVERIFY(!w->isVisible());
    });
    frmChemProp* w = Forms::find<frmChemProp>();
    if (accepted) {
        QCOMPARE(sim().ChemName, typedName);
        QCOMPARE(sim().MW, 12.5f);
        // H is still Benzene's 557, so the Toluene name brought in none of Toluene's values.
        QCOMPARE(sim().H, 557.0f);
        QVERIFY(!m->Image2->isHidden());
        QCOMPARE(w->cboChemName->currentText(), typedName);
    } else {
        QCOMPARE(sim().MW, 0.0f);
        QCOMPARE(w->cboChemName->currentText(), QStringLiteral("Benzene"));
        QCOMPARE(w->Text1->text(), QStringLiteral("78.11"));
    }
    // Enter in the name box adds no entry to the list, which keeps its two rows.
    QCOMPARE(w->cboChemName->count(), 2);
    QVERIFY(TestSupport::messages().isEmpty());
}

void TestChemProp::computeReadsAccepted_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("henryAtOk");   // null: as loaded
    // A second opening edits the constant and cancels, which must not reach the state.
    QTest::addColumn<bool>("editAndCancel");  // a second opening edits and cancels
    QTest::addColumn<float>("stateHBefore");  // H in the state before Compute
    QTest::addColumn<float>("modelH");        // H after Compute

    QTest::newRow("entered constant as accepted") << Benzene << "100" << false << 100.0f << 100.0f;
    QTest::newRow("entered constant: an edit cancelled since is not read")
        << Benzene << "100" << true << 100.0f << 100.0f;
    // Derived: H = VP / (WS / MW), each step rounded to a Single.
    QTest::newRow("derived constant") << Toluene << QString() << false << 0.0f
                                      << float(3800.0 / double(float(526.0 / double(92.14f))));
}

void TestChemProp::computeReadsAccepted() {
    QFETCH(QString, record);
    QFETCH(QString, henryAtOk);
    QFETCH(bool, editAndCancel);
    QFETCH(float, stateHBefore);
    QFETCH(float, modelH);
    frmMain* m = shownMain();
    useTable({record});
    setOtherInputs(sim());

    // The Simulation ID dialog needs a name and its OK before the chemical button is enabled.
    TestSupport::onNextModal([](QWidget*) {
        frmSimID* id = Forms::find<frmSimID>();
        id->txtUseNm->setText(QStringLiteral("Run 1"));
        id->cmdUseOK->click();
    });
    m->cmdUseID->click();
    QVERIFY(TestSupport::modalActionsDone());
    QCOMPARE(sim().SimID, QStringLiteral("Run 1"));
    QVERIFY(m->cmdChemP->isEnabled());

    openFromMain(m, [&](frmChemProp* w) {
        if (!henryAtOk.isNull())
            w->Text6->setText(henryAtOk);
        w->cmdCPOK->click();
    });
    // Twelve thousand typed and cancelled: the state keeps the 100 the OK accepted.
    if (editAndCancel) {
        openFromMain(m, [&](frmChemProp* w) {
            w->Text6->setText(QStringLiteral("12345"));
            w->cdmCPCanc->click();
        });
    }
    // Before Compute the state holds the accepted H, or 0 for a derived record.
    QCOMPARE(sim().H, stateHBefore);
    // The environment and concentrations are in the state: Compute is enabled as the
    // Concentrations OK does.
    m->cmdRunSm->setEnabled(true);
    m->cmdRunSm->click();
    QVERIFY(TestSupport::messages().isEmpty());
    // Compute enables the chemical parameters button and writes the model's H back into the state.
    QVERIFY(m->cmdChemParm->isEnabled());
    QCOMPARE(sim().H, modelH);
    // A positive BCF shows the model ran through with the accepted chemical.
    QVERIFY(sim().BCF > 0);
}

void TestChemProp::reloadBeforeTheOldWindowIsGone() {
    useTable({Toluene});
    // The first window is unloaded, but its deletion is still pending when the second one loads.
    Forms::get<frmChemProp>();
    Forms::unload(QStringLiteral("frmChemProp"));
    frmChemProp* w = Forms::get<frmChemProp>();
    // Deleting the old window now must not touch the snapshot the new one took at its own load.
    TestSupport::flushDeletes();
    // The new window's Cancel goes back to its own load, once the old window has gone.
    w->OptKaw[0]->click();
    w->Text6->setText(QStringLiteral("5"));
    w->cdmCPCanc->click();
    QVERIFY(w->OptKaw[1]->isChecked());
    QCOMPARE(w->Text6->text(), QStringLiteral("-"));
    QCOMPARE(w->Text4->text(), QStringLiteral("526"));
}

void TestChemProp::oneFillOutOfUse_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("highlighted");  // boxes drawn in the highlight after the steps

    // Each case's steps run in order; highlighted lists the boxes expected in the highlight at the
    // end.
    struct Case {
        const char* name;
        QStringList steps, highlighted;
        // New Chemical writes the boxes of the option at every switch, which takes any
        // highlight away; Chemical Properties leaves the texts, and the highlight stays.
        bool switchClears = false;
    };
    const Case cases[] = {
        {"as loaded", {}, {}},
        {"other option", {"other"}, {}},
        {"and back", {"other", "entered"}, {}},
        {"refused constant", {"refuse:Text6"}, {"Text6"}},
        {"refused constant out of use", {"refuse:Text6", "other"}, {"Text6"}, true},
        {"cleared constant out of use", {"refuse:Text6", "type:Text6", "other"}, {}},
        {"refused solubility", {"other", "refuse:Text4"}, {"Text4"}},
        {"refused solubility out of use", {"other", "refuse:Text4", "entered"}, {"Text4"}, true},
        {"cleared solubility beside one never refused",
         {"other", "refuse:Text4", "type:Text4", "entered"},
         {}},
        {"cleared pressure beside one never refused",
         {"other", "refuse:Text3", "type:Text3", "entered"},
         {}},
        {"cleared, then Cancel", {"other", "refuse:Text4", "type:Text4", "cancel"}, {}},
        {"refused, then Cancel", {"other", "refuse:Text4", "cancel"}, {}},
        {"cleared constant, then Cancel, other option",
         {"refuse:Text6", "type:Text6", "cancel", "other"},
         {}},
        {"Cancel", {"cancel"}, {}},
    };
    // Every case runs for both windows; for New Chemical, a case marked switchClears expects no
    // highlight.
    for (const char* window : {"frmChemProp", "frmNewChem"}) {
        const bool newChem = std::strcmp(window, "frmNewChem") == 0;
        for (const Case& c : cases) {
            QTest::addRow("%s: %s", window, c.name)
                << window << c.steps << (newChem && c.switchClears ? QStringList() : c.highlighted);
        }
    }
}

// Every box that is not highlighted is drawn in the window-background colour, in use or not,
// before and after a highlight, and across Cancel and a new opening.
void TestChemProp::oneFillOutOfUse() {
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, highlighted);
    // The real New Chemical window replaces init's FakeChild for this test.
    Forms::registerFactory(QStringLiteral("frmNewChem"), [] { return new frmNewChem(); });
    useTable({Benzene});
    auto open = [&window]() -> QWidget* {
        QWidget* w = Forms::get(window);
        w->show();
        if (window == QLatin1String("frmNewChem")) {
            // Good values before the Henry's-law boxes, so that OK looks at those.
            auto* nc = static_cast<frmNewChem*>(w);
            // Filled only when empty, so a reopening window that kept its values is not refilled.
            if (nc->Text1->text().isEmpty()) {
                nc->txtChemName->setText(QStringLiteral("Fresh"));
                nc->Text1->setText(QStringLiteral("100"));
                nc->Text5->setText(QStringLiteral("3"));
                nc->Text2->setText(QStringLiteral("24"));
            }
        }
        return w;
    };
    QWidget* w = open();
    auto box = [&w](const QString& name) { return w->findChild<QLineEdit*>(name); };
    for (const QString& step : steps) {
        // The box name after the colon, or empty for steps without one.
        const QString target = step.section(QLatin1Char(':'), 1);
        if (step == QLatin1String("other") || step == QLatin1String("entered")) {
            // The option buttons are looked up by their objectNames, "OptKaw(0)" for entered and
            // "OptKaw(1)" for derived.
            w->findChild<QRadioButton*>(step == QLatin1String("other") ? "OptKaw(1)" : "OptKaw(0)")
                ->click();
        } else if (step.startsWith(QLatin1String("refuse:"))) {
            // The box before it passes; this one holds a text that is no number.
            if (target == QLatin1String("Text3"))
                box(QStringLiteral("Text4"))->setText(QStringLiteral("5"));
            box(target)->setText(QStringLiteral("x"));
            // OK stops at the refused box, highlights it and leaves the window up.
            w->findChild<QPushButton*>(QStringLiteral("cmdCPOK"))->click();
            QVERIFY2(w->isVisible(), qPrintable(step));
        } else if (step.startsWith(QLatin1String("type:"))) {
            box(target)->setFocus();
            // A real key press, which changes the text and so takes the highlight away.
            QTest::keyClick(box(target), Qt::Key_5);
        } else if (step == QLatin1String("cancel")) {
            w->findChild<QPushButton*>(QStringLiteral("cdmCPCanc"))->click();
            QVERIFY(!w->isVisible());
            // Pending deletions run before the window is fetched again, so the reopening finds
            // whatever window the Cancel left loaded.
            TestSupport::flushDeletes();
            w = open();
        }
    }

    // The normal fill is the application palette's active Base colour, whether the box is in use
    // or not.
    const QColor normal = QApplication::palette().color(QPalette::Active, QPalette::Base);
    const QColor highlight = Ui::vbColour(Ui::HighlightColour);
    int outOfUse = 0;
    // Both option groups are checked, the out-of-use boxes with the rest.
    for (const char* name : {"Text1", "Text5", "Text2", "Text6", "Text4", "Text3"}) {
        QLineEdit* b = box(QString::fromLatin1(name));
        QVERIFY(b);
        outOfUse += b->isEnabled() ? 0 : 1;
        // The fill at the right end, clear of the frame and of any text.
        const QImage picture = b->grab().toImage();
        const QColor fill = picture.pixelColor(picture.width() - 5, picture.height() / 2);
        const bool lit = highlighted.contains(QString::fromLatin1(name));
        QVERIFY2(fill == (lit ? highlight : normal),
                 qPrintable(QStringLiteral("%1 (%2) filled %3")
                                .arg(QString::fromLatin1(name),
                                     b->isEnabled() ? QStringLiteral("in use")
                                                    : QStringLiteral("out of use"),
                                     fill.name())));
    }
    // One option group is always out of use, so at least one grey-able box was checked.
    QVERIFY(outOfUse > 0);
}

QTEST_MAIN(TestChemProp)
#include "tst_chemprop.moc"
