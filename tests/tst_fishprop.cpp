// The Environmental and Fish Properties window over small environment databases: the field
// list, load, pick, OK, Cancel, the Save and Delete decisions and a database that cannot be
// opened.
#include <sqlite3.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "core/declarscalcs.h"
#include "core/frmmain.h"
#include "core/snapshot.h"
#include "environment/envfields.h"
#include "environment/frmfishprop.h"
#include "platform/forms.h"
#include "platform/ui.h"
#include "support/testsupport.h"

namespace {

// As the seed database makes it.
const char* const CreateEnv =
    "CREATE TABLE Env (FishName TEXT, VF REAL, LF REAL, LA REAL, TAUW REAL, TAUO REAL, "
    "GAW REAL, DENP REAL, GAO REAL, DF REAL, GR REAL, FR REAL, CPM REAL, FOC REAL)";

// Name, then VF, LF, LA, TAUW, TAUO, GAW, DENP, GAO, DF, GR, FR, CPM, FOC.
const QVariantList Small = {
    "Small fish, clear water", 10, 0.05, 0.02, 1E-05, 1, 5E-07, 1500, 2, 3, 0.005, 3, 1, 0.2};
// Trout and TroutLower share a name up to letter case, so exact and case-insensitive lookups give
// different records.
const QVariantList Trout = {"Trout", 250, 0.06, 0.04,  2E-05, 2, 8E-07,
                            1200,    2.5, 3.5,  0.003, 2,     5, 0.1};
// Differs from Trout only in the case of its name, as an outside edit could make it.
const QVariantList TroutLower = {"trout", 300, 0.07, 0.03,  3E-05, 3, 9E-07,
                                 1300,    1.5, 2,    0.002, 1.5,   4, 0.15};
// A record with a null name; the window leaves it out of the name list (see
// loadFillsInTableOrder).
const QVariantList NoName = {QVariant(), 1, 0.1, 0.1, 1, 1, 1, 1, 1, 1, 0.1, 1, 1, 0.1};
// Small's values without a density.
const QVariantList Sparse = {"Sparse",   10, 0.05, 0.02,  1E-05, 1, 5E-07,
                             QVariant(), 2,  3,    0.005, 3,     1, 0.2};

// Small as the window shows it, in record order.
const QStringList SmallTexts = {"10", "0.05", "0.02",  "1E-05", "1", "5E-07", "1500",
                                "2",  "3",    "0.005", "3",     "1", "0.2"};

// Creates an SQLite file at path, runs create and inserts each row into Env through one prepared
// statement. Column 0 is bound as text, every other column as a double, and an invalid QVariant as
// NULL. It returns false as soon as opening, creating, preparing or any insert fails. A create
// that makes no Env table fails at the prepare but leaves the file behind, which
// unreadableDatabase uses.
bool makeDb(const QString& path, const QList<QVariantList>& rows, const char* create = CreateEnv) {
    sqlite3* db = nullptr;
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return false;
    bool ok = sqlite3_exec(db, create, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO Env VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1,
                                  &st, nullptr) == SQLITE_OK;
    for (const QVariantList& row : rows) {
        if (!ok)
            break;
        // Resets the statement so it can be stepped again for the next row.
        sqlite3_reset(st);
        for (int i = 0; i < row.size(); ++i) {
            const QVariant& v = row[i];
            if (!v.isValid())
                sqlite3_bind_null(st, i + 1);
            else if (i == 0)
                sqlite3_bind_text(st, 1, v.toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_double(st, i + 1, v.toDouble());
        }
        // A row stops the loop if its insert does not finish with SQLITE_DONE.
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    // Finalizing a null statement, left when the prepare failed, is a harmless no-op in SQLite.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

// Finds a line edit of the window by object name; gives null when there is none.
QLineEdit* box(frmFishProp* w, const char* name) {
    return w->findChild<QLineEdit*>(QString::fromLatin1(name));
}

// The thirteen boxes in record order.
QStringList boxTexts(frmFishProp* w) {
    QStringList texts;
    // RecordOrder lists the boxes in the table's column order, VF through FOC, the same order as
    // SmallTexts and the record lists.
    for (const EnvFields::Box& b : EnvFields::RecordOrder)
        texts << box(w, b.box)->text();
    return texts;
}

// texts must hold at least BoxCount entries, one per box in record order.
void setBoxes(frmFishProp* w, const QStringList& texts) {
    for (int i = 0; i < EnvFields::BoxCount; ++i)
        box(w, EnvFields::RecordOrder[i].box)->setText(texts[i]);
}

// Same test as in the field-check tests: the Base colour equals the highlight colour.
bool highlighted(QWidget* w) {
    return w->palette().color(QPalette::Base) == Ui::vbColour(Ui::HighlightColour);
}

// Picks the name from the open list, as the user does.
void pick(frmFishProp* w, const QString& name) {
    // Exact, case-sensitive match, so "Trout" and "trout" pick different items.
    const int i = w->cboEnvName->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    QVERIFY2(i >= 0, qPrintable(name));
    // Opens the drop-down list and confirms with Return on the chosen row, so the pick reaches the
    // window through the list, as a click would, and not through a program write to the combo.
    w->cboEnvName->showPopup();
    QAbstractItemView* list = w->cboEnvName->view();
    list->setCurrentIndex(list->model()->index(i, 0));
    QTest::keyClick(list, Qt::Key_Return);
    // The popup must have closed, which shows the Return was taken as a pick.
    QVERIFY(!list->isVisible());
}

// Turns the message names used in fieldRules_data into MessageTable members. An unknown name gives
// a null member pointer; only refused rows look it up.
QString MessageTable::*messageEntry(const QString& name) {
    static const QHash<QString, QString MessageTable::*> entries = {
        {"MsgIncomplete", &MessageTable::MsgIncomplete},
        {"MsgNonNumeric", &MessageTable::MsgNonNumeric},
        {"MsgExponent", &MessageTable::MsgExponent},
        {"MsgZero", &MessageTable::MsgZero},
        {"MsgNegative", &MessageTable::MsgNegative},
        {"MsgZeroToOne", &MessageTable::MsgZeroToOne},
        {"MsgPercent", &MessageTable::MsgPercent},
    };
    return entries.value(name);
}

// What a child window saw when it was shown.
struct Shown {
    QString form, mode, current;
    bool grey = false;
};
// Cleared in init, so each slot sees only the windows it opened.
QList<Shown> shown;

// Stands in for a window of the environment side that comes later: records what it finds
// when shown and closes again.
class FakeChild : public Form {
public:
    // A Form under one of the registered names; the name is what saveAndDelete and helpAndNewFish
    // compare.
    explicit FakeChild(const char* name) : Form(name, 3000, 2000) {}

protected:
    // Records the state after the base show handling. The unload is queued with a zero timer so
    // the window closes after this show event returns, not inside it.
    void showEvent(QShowEvent* e) override {
        Form::showEvent(e);
        Shown s{objectName(), sim().DbMode, QString(), false};
        if (frmFishProp* w = Forms::find<frmFishProp>()) {
            // The first column of the fish window's current record, or "<end>" when there is no
            // current record.
            s.current = w->dbEnvData.text(0).value_or(QStringLiteral("<end>"));
            s.grey = w->Label1->isGrey();
        }
        shown.append(s);
        QTimer::singleShot(0, this, [this] { Forms::unload(objectName()); });
    }
};

}  // namespace

// Each slot runs over a new database file in a new temporary directory, with all windows unloaded
// afterwards.
class tst_FishProp : public QObject {
    Q_OBJECT

private:
    // Made anew in init; the old directory and its database go when it is replaced.
    std::unique_ptr<QTemporaryDir> dir;
    QString dbPath;

    // The window loaded over the given records (the standard four, the nameless one left
    // out of the list, and Sparse, by default).
    frmFishProp* load(const QList<QVariantList>& rows = {Small, Trout, TroutLower, NoName,
                                                         Sparse}) {
        // Returns null when the database could not be made, so every caller verifies the window.
        if (!makeDb(dbPath, rows))
            return nullptr;
        // Set before the window is made, since the window reads the database when it loads.
        sim().EnvDbPath = dbPath;
        return Forms::get<frmFishProp>();
    }

private slots:
    // Replaces the windows that the fish window opens with recorders, so clicks can be checked
    // without real windows.
    void initTestCase() {
        for (const char* name : {"frmDbOpEnv", "frmEnvDBMessage", "frmNewFish", "frmHelpLarge"})
            Forms::registerFactory(QString::fromLatin1(name),
                                   [name] { return new FakeChild(name); });
    }
    // Program state, the record of shown windows and the database path start fresh for each slot.
    void init() {
        TestSupport::freshProgram();
        shown.clear();
        dir = std::make_unique<QTemporaryDir>();
        dbPath = dir->filePath(QStringLiteral("dbEnv_Ombrel.sqlite"));
    }
    // Unloads every window and carries out pending deletions, so the next slot makes its windows
    // from scratch.
    void cleanup() {
        Forms::unloadAll();
        TestSupport::flushDeletes();
    }

    void fieldRules_data();
    void fieldRules();
    void fieldsInCheckingOrder();
    void loadFillsInTableOrder();
    void pickComparesExactly_data();
    void pickComparesExactly();
    void changeRestoresColour();
    void okAcceptsWindow();
    void okRefusedKeepsWindow();
    void cancelBringsBackAllThirteen_data();
    void cancelBringsBackAllThirteen();
    void cancelAfterOkShowsAccepted();
    void keys_data();
    void keys();
    void saveAndDelete_data();
    void saveAndDelete();
    void helpAndNewFish_data();
    void helpAndNewFish();
    void unreadableDatabase_data();
    void unreadableDatabase();
    void captionsFit();
};

// Each row sets one control to a text and gives the expected title and MessageTable member. An
// empty title means the text is accepted.
void tst_FishProp::fieldRules_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");  // empty: accepted
    QTest::addColumn<QString>("message");

    const QString incomplete = "Incomplete Field", zero = "Zero Not Permitted",
                  negative = "Negative Value", bounds = "Outside Reasonable Bounds",
                  nonNumeric = "Non-Numeric Value";
    // An empty name is refused; a name of one blank is not.
    QTest::newRow("empty name") << "cboEnvName"
                                << "" << incomplete << "MsgIncomplete";
    QTest::newRow("name of one blank") << "cboEnvName"
                                       << " "
                                       << ""
                                       << "";
    QTest::newRow("fish volume 0") << "Text4"
                                   << "0" << zero << "MsgZero";
    QTest::newRow("fish volume -1") << "Text4"
                                    << "-1" << negative << "MsgNegative";
    QTest::newRow("fish volume 2abc") << "Text4"
                                      << "2abc" << nonNumeric << "MsgNonNumeric";
    QTest::newRow("fish volume empty") << "Text4"
                                       << "" << incomplete << "MsgIncomplete";
    QTest::newRow("fish lipid 0") << "Text5"
                                  << "0"
                                  << ""
                                  << "";
    QTest::newRow("fish lipid 1") << "Text5"
                                  << "1"
                                  << ""
                                  << "";
    QTest::newRow("fish lipid 1.01") << "Text5"
                                     << "1.01" << bounds << "MsgZeroToOne";
    QTest::newRow("fish lipid -0.1") << "Text5"
                                     << "-0.1" << bounds << "MsgZeroToOne";
    QTest::newRow("food lipid 1.01") << "Text6"
                                     << "1.01" << bounds << "MsgZeroToOne";
    QTest::newRow("feeding rate 0") << "Text3"
                                    << "0"
                                    << ""
                                    << "";
    QTest::newRow("feeding rate 100") << "Text3"
                                      << "100"
                                      << ""
                                      << "";
    QTest::newRow("feeding rate 100.5") << "Text3"
                                        << "100.5" << bounds << "MsgPercent";
    QTest::newRow("feeding rate -1") << "Text3"
                                     << "-1" << bounds << "MsgPercent";
    QTest::newRow("growth rate 0") << "Text2"
                                   << "0"
                                   << ""
                                   << "";
    QTest::newRow("growth rate 1") << "Text2"
                                   << "1"
                                   << ""
                                   << "";
    // 1e-40 is inside 0 to 1 but below the magnitude range, so the growth rate is refused as
    // Exponent, not ZeroToOne.
    QTest::newRow("growth rate 1e-40") << "Text2"
                                       << "1e-40" << bounds << "MsgExponent";
    QTest::newRow("growth rate 1.5") << "Text2"
                                     << "1.5" << bounds << "MsgZeroToOne";
    QTest::newRow("gill water phase 0") << "Text8"
                                        << "0" << zero << "MsgZero";
    QTest::newRow("gill organic phase 0") << "Text10"
                                          << "0" << zero << "MsgZero";
    QTest::newRow("gut water phase 0") << "Text11"
                                       << "0" << zero << "MsgZero";
    QTest::newRow("gut organic phase 0") << "Text12"
                                         << "0" << zero << "MsgZero";
    QTest::newRow("gut organic phase 3e-38") << "Text12"
                                             << "3e-38"
                                             << ""
                                             << "";
    QTest::newRow("digestion factor 0") << "Text1"
                                        << "0"
                                        << ""
                                        << "";
    QTest::newRow("digestion factor -1") << "Text1"
                                         << "-1" << negative << "MsgNegative";
    QTest::newRow("particle concentration 0") << "Text7"
                                              << "0" << zero << "MsgZero";
    QTest::newRow("particle density 0") << "Text13"
                                        << "0" << zero << "MsgZero";
    QTest::newRow("particle density -5") << "Text13"
                                         << "-5" << negative << "MsgNegative";
    QTest::newRow("organic carbon 1") << "Text9"
                                      << "1"
                                      << ""
                                      << "";
    QTest::newRow("organic carbon 1.01") << "Text9"
                                         << "1.01" << bounds << "MsgZeroToOne";
}

// The window loads Small, whose values all pass, so only the row's control can be refused.
void tst_FishProp::fieldRules() {
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(QString, message);
    frmFishProp* w = load();
    QVERIFY(w);
    QWidget* c = w->findChild<QWidget*>(control);
    QVERIFY(c);
    // The name is set through the combo's edit text, the boxes through setText.
    if (auto* combo = qobject_cast<QComboBox*>(c))
        combo->setEditText(text);
    else
        static_cast<QLineEdit*>(c)->setText(text);

    // Reset first, since CheckFields only sets FieldError on a refusal.
    sim().FieldError = false;
    w->CheckFields();
    // Reads the text back from whichever kind of control was changed.
    const QString after =
        c == w->cboEnvName ? w->cboEnvName->currentText() : static_cast<QLineEdit*>(c)->text();
    if (title.isEmpty()) {
        QVERIFY(!sim().FieldError);
        QVERIFY(TestSupport::messages().isEmpty());
        QCOMPARE(after, text);
        QVERIFY(!highlighted(c));
        return;
    }
    QVERIFY(sim().FieldError);
    QCOMPARE(TestSupport::messages().size(), 1);
    QCOMPARE(TestSupport::messages()[0].title, title);
    // The message text is the MessageTable entry named by the row.
    QCOMPARE(TestSupport::messages()[0].text, sim().Messages.*messageEntry(message));
    QCOMPARE(TestSupport::messages()[0].style, 48);
    QCOMPARE(after, QString());  // emptied, or empty already
    QVERIFY(highlighted(c));
}

// Every field wrong at once: each check refuses the next field of the list.
void tst_FishProp::fieldsInCheckingOrder() {
    // Every field starts out wrong: an empty name and "x" in all thirteen boxes.
    frmFishProp* w = load();
    QVERIFY(w);
    w->cboEnvName->setEditText(QString());
    setBoxes(w, QStringList(EnvFields::BoxCount, QStringLiteral("x")));

    // The order in which CheckFields refuses the fields, one per run.
    const QStringList expected = {"cboEnvName", "Text4", "Text5",  "Text6",  "Text3",
                                  "Text2",      "Text8", "Text10", "Text11", "Text12",
                                  "Text1",      "Text7", "Text13", "Text9"};
    QStringList refused;
    // More rounds than there are fields; the loop ends at the first run with no refusal.
    for (int round = 0; round < 20; ++round) {
        sim().FieldError = false;
        w->CheckFields();
        if (!sim().FieldError)
            break;
        QWidget* hit = nullptr;
        // Looks at the combo and every line edit except the combo's own, and expects exactly one
        // of them to be highlighted.
        for (QWidget* c : w->findChildren<QWidget*>()) {
            if ((qobject_cast<QLineEdit*>(c) && c->parentWidget() != w->cboEnvName) ||
                c == w->cboEnvName) {
                if (highlighted(c)) {
                    QVERIFY2(!hit, "two fields highlighted");
                    hit = c;
                }
            }
        }
        QVERIFY(hit);
        refused << hit->objectName();
        // The boxes still to come keep their texts.
        for (const EnvFields::Box& b : EnvFields::RecordOrder) {
            if (!refused.contains(QString::fromLatin1(b.box)))
                QCOMPARE(box(w, b.box)->text(), QStringLiteral("x"));
        }
        // Puts in a text the field's rule accepts. "0.5" passes every box rule here, and the write
        // also clears that field's highlight.
        if (hit == w->cboEnvName)
            w->cboEnvName->setEditText(QStringLiteral("Pike"));
        else
            static_cast<QLineEdit*>(hit)->setText(QStringLiteral("0.5"));
    }
    // The refusals come in checking order, once per field.
    QCOMPARE(refused, expected);
}

// DbMode and FieldError are set beforehand to show that loading clears both.
void tst_FishProp::loadFillsInTableOrder() {
    sim().DbMode = QStringLiteral("ADD");
    sim().FieldError = true;
    // Trout comes first, the nameless record is in the middle and Small appears twice.
    frmFishProp* w = load({Trout, NoName, Small, TroutLower, Small});
    QVERIFY(w);

    QStringList items;
    for (int i = 0; i < w->cboEnvName->count(); ++i)
        items << w->cboEnvName->itemText(i);
    // The list keeps table order and duplicates and leaves out the nameless record.
    QCOMPARE(items,
             QStringList({"Trout", "Small fish, clear water", "trout", "Small fish, clear water"}));
    QCOMPARE(w->cboEnvName->currentText(), QStringLiteral("Trout"));
    // The boxes show the first record, Trout, in record order.
    QCOMPARE(boxTexts(w), QStringList({"250", "0.06", "0.04", "2E-05", "2", "8E-07", "1200", "2.5",
                                       "3.5", "0.003", "2", "5", "0.1"}));
    // The current record is the first one.
    QCOMPARE(w->dbEnvData.text(0), std::optional<QString>("Trout"));
    QCOMPARE(sim().DbMode, QString());
    QVERIFY(!sim().FieldError);
    QVERIFY(TestSupport::messages().isEmpty());

    // Captions with a superscript three.
    QCOMPARE(w->Label15->text(), QString::fromUtf8("Fish Volume (cm \u00B3)"));
    QCOMPARE(w->Label12->text(), QString::fromUtf8("Density (kg/m\u00B3)"));
    QCOMPARE(w->Label8->text(), QString::fromUtf8("Concentration of Particles (g/m \u00B3)"));
    QCOMPARE(w->Label1->text(), QStringLiteral("Environmental and Fish Properties"));

    // The snapshot holds the first record.
    QCOMPARE(Module2::SavedProps.FishName, QStringLiteral("Trout"));
    // The snapshot holds the texts as shown, not the numbers.
    QCOMPARE(Module2::SavedProps.VF, QStringLiteral("250"));
    QCOMPARE(Module2::SavedProps.DENP, QStringLiteral("1200"));
    QCOMPARE(Module2::SavedProps.FOC, QStringLiteral("0.1"));
}

// A row may pick a name first, may delete the named record after the list was filled, and gives
// the box texts expected after the pick.
void tst_FishProp::pickComparesExactly_data() {
    QTest::addColumn<QString>("first");  // picked before, empty for none
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removeFromTable");  // the record goes after the list was filled
    QTest::addColumn<QStringList>("boxes");

    const QStringList trout = {"250", "0.06", "0.04",  "2E-05", "2", "8E-07", "1200",
                               "2.5", "3.5",  "0.003", "2",     "5", "0.1"};
    QTest::newRow("first of two names in different case") << ""
                                                          << "Trout" << false << trout;
    QTest::newRow("second of two names in different case")
        << ""
        << "trout" << false
        << QStringList({"300", "0.07", "0.03", "3E-05", "3", "9E-07", "1300", "1.5", "2", "0.002",
                        "1.5", "4", "0.15"});
    // Stops at the missing density: the boxes after it keep Trout's values.
    QTest::newRow("record without density")
        << "Trout"
        << "Sparse" << false
        << QStringList({"10", "0.05", "0.02", "1E-05", "1", "5E-07", "1200", "2.5", "3.5", "0.003",
                        "2", "5", "0.1"});
    // Picking a name whose record is gone leaves both the name and the boxes as they were.
    QTest::newRow("name no longer in the table") << "Trout"
                                                 << "Sparse" << true << trout;
}

// Loads the default records, applies the earlier pick, deletes the record if the row asks for it,
// then picks the name.
void tst_FishProp::pickComparesExactly() {
    QFETCH(QString, first);
    QFETCH(QString, name);
    QFETCH(bool, removeFromTable);
    QFETCH(QStringList, boxes);
    frmFishProp* w = load();
    QVERIFY(w);
    if (!first.isEmpty())
        pick(w, first);
    if (removeFromTable) {
        // findExact makes the named record current, and deleteCurrent removes it from the table,
        // while its name stays in the list.
        QVERIFY(w->dbEnvData.findExact(name));
        QVERIFY(w->dbEnvData.deleteCurrent());
    }
    // The name shown before the pick, expected to remain when the picked record is gone.
    const QString before = w->cboEnvName->currentText();
    pick(w, name);
    // A name that is gone is not shown over the values of another.
    QCOMPARE(w->cboEnvName->currentText(), removeFromTable ? before : name);
    QCOMPARE(boxTexts(w), boxes);
    // The busy cursor is off once the pick is done.
    QVERIFY(!Ui::isHourglass());
}

// A refused field loses its highlight at any change of its text: typing, or a program write.
void tst_FishProp::changeRestoresColour() {
    frmFishProp* w = load();
    QVERIFY(w);
    // A density of 0 is refused as zero and highlighted.
    w->Text13->setText(QStringLiteral("0"));
    w->CheckFields();
    QVERIFY(highlighted(w->Text13));
    // Picking a record writes the boxes, and that program write removes the highlight.
    pick(w, QStringLiteral("Trout"));
    QVERIFY(!highlighted(w->Text13));

    // An empty name is refused, so the combo is highlighted.
    w->cboEnvName->setEditText(QString());
    w->CheckFields();
    QVERIFY(highlighted(w->cboEnvName));
    QTest::keyClicks(w->cboEnvName->lineEdit(), QStringLiteral("P"));
    QVERIFY(!highlighted(w->cboEnvName));
    // Typing a name looks nothing up.
    QCOMPARE(boxTexts(w).at(0), QStringLiteral("250"));
}

void tst_FishProp::okAcceptsWindow() {
    // The main window is loaded first so OK can enable its button, show its image and move focus
    // there.
    frmMain* main = Forms::get<frmMain>();
    frmFishProp* w = load();
    QVERIFY(w);
    w->show();
    // A typed name travels with the values shown.
    w->cboEnvName->setEditText(QStringLiteral("Pike, river"));
    // The ninth text, "0", is the digestion factor, which NonNegative accepts.
    const QStringList texts = {"12.5", "0.1", "0.2",  "3E-05", "1.5", "6E-07", "1234.5",
                               "2",    "0",   "0.01", "4",     "7",   "0.3"};
    setBoxes(w, texts);
    // OK checks the fields, then copies the name and the thirteen values into the simulation as
    // floats.
    w->cmdEP_OK->click();

    QVERIFY(TestSupport::messages().isEmpty());
    // OK hides the window but keeps it loaded.
    QVERIFY(w->isHidden());
    QVERIFY(Forms::isLoaded(QStringLiteral("frmFishProp")));
    QCOMPARE(sim().FishName, QStringLiteral("Pike, river"));
    const float expected[] = {12.5f, 0.1f, 0.2f,  3E-05f, 1.5f, 6E-07f, 1234.5f,
                              2.0f,  0.0f, 0.01f, 4.0f,   7.0f, 0.3f};
    for (int i = 0; i < EnvFields::BoxCount; ++i)
        QCOMPARE(sim().*(EnvFields::RecordOrder[i].var), expected[i]);
    // Accepting this step enables the next step's button, shows Image3 and gives the button focus.
    QVERIFY(main->cmdEmis->isEnabled());
    QVERIFY(!main->Image3->isHidden());
    QCOMPARE(main->focusWidget(), main->cmdEmis);
    QVERIFY(!Ui::isHourglass());
    // What OK accepted is what the next Cancel goes back to.
    QCOMPARE(Module2::SavedProps.FishName, QStringLiteral("Pike, river"));
    QCOMPARE(Module2::SavedProps.DENP, QStringLiteral("1234.5"));
}

// An organic carbon content of 1.5 is refused, so nothing is copied and the main window is left as
// it was.
void tst_FishProp::okRefusedKeepsWindow() {
    frmMain* main = Forms::get<frmMain>();
    frmFishProp* w = load();
    QVERIFY(w);
    w->show();
    w->Text9->setText(QStringLiteral("1.5"));
    w->cmdEP_OK->click();
    QCOMPARE(TestSupport::messages().size(), 1);
    QVERIFY(w->isVisible());
    QVERIFY(sim().FieldError);
    // Still as freshProgram left them: nothing reached the simulation.
    QCOMPARE(sim().FishName, QString());
    QCOMPARE(sim().VF, 0.0f);
    QVERIFY(!main->cmdEmis->isEnabled());
    QVERIFY(main->Image3->isHidden());
    QVERIFY(!Ui::isHourglass());
}

// Whether Image3 shows that this step was accepted earlier.
void tst_FishProp::cancelBringsBackAllThirteen_data() {
    QTest::addColumn<bool>("stepAccepted");  // Image3 shown
    QTest::newRow("step not yet accepted") << false;
    QTest::newRow("step accepted before") << true;
}

// Cancel fills the name and all thirteen boxes from the snapshot, which after loading holds the
// first record, Small. It clears DbMode and leaves the simulation values alone.
void tst_FishProp::cancelBringsBackAllThirteen() {
    QFETCH(bool, stepAccepted);
    frmMain* main = Forms::get<frmMain>();
    main->Image3->setVisible(stepAccepted);
    // Enabled so Cancel has a button it can give focus to.
    main->cmdEmis->setEnabled(true);
    main->cmdUseID->setFocus();
    frmFishProp* w = load();
    QVERIFY(w);
    w->show();
    w->cboEnvName->setEditText(QStringLiteral("edited"));
    setBoxes(w, QStringList(EnvFields::BoxCount, QStringLiteral("9")));
    sim().DbMode = QStringLiteral("SAVE");
    w->cmdEnvParmCanc->click();

    QVERIFY(w->isHidden());
    QCOMPARE(w->cboEnvName->currentText(), QStringLiteral("Small fish, clear water"));
    QCOMPARE(boxTexts(w), SmallTexts);
    QCOMPARE(w->Text13->text(), QStringLiteral("1500"));
    QCOMPARE(sim().DbMode, QString());
    QCOMPARE(sim().FishName, QString());
    QCOMPARE(sim().DENP, 0.0f);
    // Cancel moves focus to cmdEmis only when the step was accepted before; otherwise cmdUseID
    // keeps it.
    QCOMPARE(main->focusWidget(), stepAccepted ? main->cmdEmis : main->cmdUseID);
}

// After an OK, Cancel goes back to what that OK accepted, and the simulation keeps it.
void tst_FishProp::cancelAfterOkShowsAccepted() {
    // Loads the main window that OK updates.
    Forms::get<frmMain>();
    frmFishProp* w = load();
    QVERIFY(w);
    w->show();
    w->Text13->setText(QStringLiteral("2000"));
    // OK copies the new density and updates the snapshot.
    w->cmdEP_OK->click();
    QCOMPARE(sim().DENP, 2000.0f);

    // Shown again, the window still holds what OK accepted.
    w->show();
    QCOMPARE(w->Text13->text(), QStringLiteral("2000"));
    w->cboEnvName->setEditText(QStringLiteral("edited"));
    w->Text4->setText(QStringLiteral("99"));
    w->cmdEnvParmCanc->click();
    QCOMPARE(w->cboEnvName->currentText(), QStringLiteral("Small fish, clear water"));
    QStringList accepted = SmallTexts;
    accepted[6] = QStringLiteral("2000");  // the density, Text13
    QCOMPARE(boxTexts(w), accepted);
    QCOMPARE(sim().DENP, 2000.0f);
    QCOMPARE(sim().VF, 10.0f);
}

// Return in a box or in the name runs OK; Escape runs Cancel.
void tst_FishProp::keys_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("accepted");  // OK ran (otherwise Cancel)
    QTest::newRow("Enter in a box") << "Text4" << int(Qt::Key_Return) << true;
    QTest::newRow("Enter in the name") << "cboEnvName" << int(Qt::Key_Return) << true;
    QTest::newRow("Esc in a box") << "Text13" << int(Qt::Key_Escape) << false;
    QTest::newRow("Esc in the name") << "cboEnvName" << int(Qt::Key_Escape) << false;
}

void tst_FishProp::keys() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, accepted);
    Forms::get<frmMain>();
    frmFishProp* w = load();
    QVERIFY(w);
    w->show();
    // Waits until the window is on screen so key events reach it.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->Text13->setText(QStringLiteral("1600"));
    QWidget* target = w->findChild<QWidget*>(focus);
    // Keys typed into an editable combo go to its line edit.
    if (auto* combo = qobject_cast<QComboBox*>(target))
        target = combo->lineEdit();
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));

    QVERIFY(w->isHidden());
    // Four names: the nameless record is left out.
    QCOMPARE(w->cboEnvName->count(), 4);  // Enter adds no name to the list
    QCOMPARE(sim().DENP, accepted ? 1600.0f : 0.0f);
    // After Cancel the density goes back to the loaded 1500, and the simulation keeps 0.
    QCOMPARE(w->Text13->text(), accepted ? QStringLiteral("1600") : QStringLiteral("1500"));
}

// Each row picks and types a name, changes one box, presses Save or Delete, then gives the window
// expected to open with its DbMode, EnvFound, FieldsMatch, any message title and the current
// record.
void tst_FishProp::saveAndDelete_data() {
    QTest::addColumn<QString>("picked");  // picked from the list first, empty for none
    QTest::addColumn<QString>("typed");   // then typed into the name, empty for none
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<bool>("save");     // Save, otherwise Delete
    QTest::addColumn<QString>("form");  // the window opened, empty for none
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("match");       // looked at only when found
    QTest::addColumn<QString>("message");  // the title of the message shown, if any
    QTest::addColumn<QString>("current");  // the current record after the search

    const QString op = "frmDbOpEnv", msg = "frmEnvDBMessage";
    const QString cannot = "Cannot Save Current Environment";
    const QString small = "Small fish, clear water";
    // An unchanged record: Save finds it, every field matches, and it refuses with a message
    // instead of opening a window.
    QTest::newRow("save unchanged") << ""
                                    << ""
                                    << ""
                                    << "" << true << ""
                                    << "" << true << true << cannot << small;
    // "0.050" against a stored 0.05 still counts as a match.
    QTest::newRow("save 0.050 typed for a stored 0.05") << ""
                                                        << ""
                                                        << "Text5"
                                                        << "0.050" << true << ""
                                                        << "" << true << true << cannot << small;
    QTest::newRow("save with a stored density that is empty")
        << "Sparse"
        << ""
        << ""
        << "" << true << ""
        << "" << true << true << cannot << "Sparse";
    QTest::newRow("save after changing the organic carbon content")
        << ""
        << ""
        << "Text9"
        << "0.25" << true << msg << "SAVE" << true << false << "" << small;
    QTest::newRow("save after changing the density")
        << ""
        << ""
        << "Text13"
        << "1501" << true << msg << "SAVE" << true << false << "" << small;
    // Save finds the name regardless of letter case.
    QTest::newRow("save name in other case") << ""
                                             << "SMALL FISH, CLEAR WATER"
                                             << ""
                                             << "" << true << ""
                                             << "" << true << true << cannot << small;
    QTest::newRow("save the later of two case twins finds itself")
        << "trout"
        << ""
        << ""
        << "" << true << ""
        << "" << true << true << cannot << "trout";
    // "TROUT" finds Trout, not the picked twin, and Trout's values differ, so Save goes on to the
    // save window.
    QTest::newRow("save a twin's name in a third case finds the first twin")
        << "trout"
        << "TROUT"
        << ""
        << "" << true << msg << "SAVE" << true << false << ""
        << "Trout";
    // A name not in the table opens the database window in ADD mode with no current record.
    QTest::newRow("save new name") << ""
                                   << "Pike"
                                   << ""
                                   << "" << true << op << "ADD" << false << false << ""
                                   << "<end>";
    // The trailing blank makes the name differ from "Trout".
    QTest::newRow("save name with a trailing blank")
        << ""
        << "Trout "
        << ""
        << "" << true << op << "ADD" << false << false << ""
        << "<end>";
    // A refused field stops Save before any lookup, so nothing is found and no window opens.
    QTest::newRow("save refused field") << ""
                                        << "Pike"
                                        << "Text8"
                                        << "0" << true << ""
                                        << "" << false << false << "Zero Not Permitted" << small;
    // Delete of a matching record opens the database window in DELETE_DB mode.
    QTest::newRow("delete unchanged")
        << ""
        << ""
        << ""
        << "" << false << op << "DELETE_DB" << true << true << "" << small;
    QTest::newRow("delete name in other case")
        << ""
        << "small fish, clear water"
        << ""
        << "" << false << op << "DELETE_DB" << true << true << "" << small;
    // Delete of a found record with a changed value opens the message window in DELETE mode.
    QTest::newRow("delete changed density")
        << ""
        << ""
        << "Text13"
        << "1600" << false << msg << "DELETE" << true << false << "" << small;
    // Delete runs no field check, so the empty box is not refused; it simply does not match.
    QTest::newRow("delete with an empty box checks nothing")
        << ""
        << ""
        << "Text4"
        << "" << false << msg << "DELETE" << true << false << "" << small;
    // A name not in the table gives DELETE_SIM.
    QTest::newRow("delete unknown name")
        << ""
        << "Pike"
        << ""
        << "" << false << op << "DELETE_SIM" << false << false << ""
        << "<end>";
}

// Applies the row's pick, name and box change in that order, then presses Save or Delete.
void tst_FishProp::saveAndDelete() {
    QFETCH(QString, picked);
    QFETCH(QString, typed);
    QFETCH(QString, boxName);
    QFETCH(QString, boxText);
    QFETCH(bool, save);
    QFETCH(QString, form);
    QFETCH(QString, mode);
    QFETCH(bool, found);
    QFETCH(bool, match);
    QFETCH(QString, message);
    QFETCH(QString, current);
    frmFishProp* w = load();
    QVERIFY(w);
    w->show();
    if (!picked.isEmpty())
        pick(w, picked);
    if (!typed.isEmpty())
        w->cboEnvName->setEditText(typed);
    if (!boxName.isEmpty())
        w->findChild<QLineEdit*>(boxName)->setText(boxText);
    (save ? w->cmdSave : w->cmdDelete)->click();

    // With no window opened, Label1 is not greyed and DbMode stays empty.
    if (form.isEmpty()) {
        QVERIFY(shown.isEmpty());
        QVERIFY(!w->Label1->isGrey());
        QCOMPARE(sim().DbMode, QString());
    } else {
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].form, form);
        QCOMPARE(shown[0].mode, mode);
        // The fish window is greyed while the opened window shows.
        QVERIFY(shown[0].grey);
        QCOMPARE(shown[0].current, current);
    }
    if (message.isEmpty()) {
        QVERIFY(TestSupport::messages().isEmpty());
    } else {
        QCOMPARE(TestSupport::messages().size(), 1);
        QCOMPARE(TestSupport::messages()[0].title, message);
        QCOMPARE(TestSupport::messages()[0].style, 48);
        if (message == QLatin1String("Cannot Save Current Environment")) {
            QCOMPARE(TestSupport::messages()[0].text,
                     QStringLiteral("This environment already exists\r\nin the Environment "
                                    "Database."));
            // After the refusal the current record is the one found.
            QCOMPARE(w->dbEnvData.text(0), std::optional<QString>(current));
        }
    }
    QCOMPARE(sim().EnvFound, found);
    if (found)
        QCOMPARE(sim().FieldsMatch, match);
    // Neither button closes the fish window, and the busy cursor is off afterwards.
    QVERIFY(w->isVisible());
    QVERIFY(!Ui::isHourglass());
}

// Help sets the help topic; New Fish leaves it empty.
void tst_FishProp::helpAndNewFish_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("topic");
    QTest::newRow("help") << "cmdEP_Help"
                          << "frmHelpLarge"
                          << "ENVPROP";
    QTest::newRow("new fish") << "cmdNewEnv"
                              << "frmNewFish"
                              << "";
}

// Each button opens exactly one window while the fish window stays visible and greyed.
void tst_FishProp::helpAndNewFish() {
    QFETCH(QString, button);
    QFETCH(QString, form);
    QFETCH(QString, topic);
    frmFishProp* w = load();
    QVERIFY(w);
    w->show();
    w->findChild<QPushButton*>(button)->click();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].form, form);
    QVERIFY(shown[0].grey);
    QCOMPARE(sim().HelpTopic, topic);
    QVERIFY(w->isVisible());
}

// told marks the cases where the window must show a message naming the database.
void tst_FishProp::unreadableDatabase_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("told");
    QTest::newRow("missing file") << "missing" << true;
    QTest::newRow("not a database") << "garbage" << true;
    QTest::newRow("no table Env") << "other table" << true;
    QTest::newRow("empty table") << "empty" << false;
}

// The window opens empty; a database it cannot read is named, an empty table is not.
void tst_FishProp::unreadableDatabase() {
    QFETCH(QString, kind);
    QFETCH(bool, told);
    // 4096 bytes of 'x', which SQLite cannot open as a database.
    if (kind == QLatin1String("garbage")) {
        QFile f(dbPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    } else if (kind == QLatin1String("other table")) {
        QVERIFY(!makeDb(dbPath, {}, "CREATE TABLE Fish (FishName TEXT)"));  // no Env to fill
        QVERIFY(QFile::exists(dbPath));
    } else if (kind == QLatin1String("empty")) {
        // An Env table with no rows. The "missing" case writes nothing, so the path does not
        // exist.
        QVERIFY(makeDb(dbPath, {}));
    }
    sim().EnvDbPath = dbPath;
    // Made directly rather than through load, which would write a good database.
    frmFishProp* w = Forms::get<frmFishProp>();

    if (told) {
        QCOMPARE(TestSupport::messages().size(), 1);
        // Taken off the list, so the later count covers only the Delete.
        const MsgRequest m = TestSupport::messages().takeFirst();
        QCOMPARE(m.style, 48);
        QCOMPARE(m.title, QStringLiteral("Environment Database"));
        QVERIFY2(m.text.contains(dbPath), qPrintable(m.text));
        QCOMPARE(sim().MsgAnswer, QStringLiteral("1"));
    } else {
        QVERIFY(TestSupport::messages().isEmpty());
    }
    // Whatever the cause, the window opens with an empty list, empty name and empty boxes.
    QCOMPARE(w->cboEnvName->count(), 0);
    QCOMPARE(w->cboEnvName->currentText(), QString());
    QCOMPARE(boxTexts(w), QStringList(EnvFields::BoxCount, QString()));
    QVERIFY(!Ui::isHourglass());

    // A later search of a table that cannot be read reports it and opens nothing; an empty
    // table holds no such name.
    w->cboEnvName->setEditText(QStringLiteral("Small fish, clear water"));
    // Delete has to search the table for the typed name.
    w->cmdDelete->click();
    // An unreadable table opens no window; an empty one finds no such name and opens the database
    // window.
    QCOMPARE(shown.size(), told ? 0 : 1);
    QCOMPARE(TestSupport::messages().size(), told ? 1 : 0);
    if (told) {
        QVERIFY2(TestSupport::messages()[0].text.startsWith(QStringLiteral(
                     "The environment \"Small fish, clear water\" could not be deleted from")),
                 qPrintable(TestSupport::messages()[0].text));
        QCOMPARE(sim().DbMode, QString());
    } else {
        QCOMPARE(shown[0].mode, QStringLiteral("DELETE_SIM"));
    }
}

// Every label's text must fit its contents width and end inside its parent; every button's text
// must be narrower than the button.
void tst_FishProp::captionsFit() {
    frmFishProp* w = load();
    QVERIFY(w);
    for (QLabel* l : w->findChildren<QLabel*>()) {
        const int need = l->fontMetrics().horizontalAdvance(l->text());
        QVERIFY2(need <= l->contentsRect().width(), qPrintable(l->objectName()));
        QVERIFY2(l->geometry().right() <= l->parentWidget()->rect().right(),
                 qPrintable(l->objectName()));
    }
    for (QPushButton* b : w->findChildren<QPushButton*>()) {
        const int need = b->fontMetrics().horizontalAdvance(b->text());
        QVERIFY2(need < b->width(), qPrintable(b->objectName()));
    }
}

// Creates the QApplication the windows need and runs every private slot in turn.
QTEST_MAIN(tst_FishProp)
#include "tst_fishprop.moc"
