// The chemical side of the database conversations through the real windows: the mode
// machine row by row, the Database Message window's two layouts and its Rename, the
// confirmation window's texts and values by mode and what its OK leaves in the table and in
// the Chemical Properties window, a write that the database refuses, Help, Esc and Enter, and
// the New Chemical window's hand-over.
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

#include "chemical/frmchemprop.h"
#include "chemical/frmdatabaseop.h"
#include "chemical/frmdbmessage.h"
#include "chemical/frmnewchem.h"
#include "core/declarscalcs.h"
#include "core/frmhelplarge.h"
#include "core/snapshot.h"
#include "platform/forms.h"
#include "platform/lineslabel.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/ui.h"
#include "support/testsupport.h"

namespace {

// Each row text is a parenthesised VALUES tuple in the column order of useTable's INSERT:
// ChemName, MW, LKOW, TMH, H, WS, VP, FlagKaw. Benzene stores a Henry's law constant (557) with
// FlagKaw 0. Toluene stores 0 there, with solubility 526, vapour pressure 3800 and FlagKaw 1.
// LowerBenzene differs from Benzene only in the case of its name, but in every value, so a test
// can tell which of the two rows a step touched.
const QString Benzene = QStringLiteral("('Benzene', 78.11, 2.13, 24, 557, 0, 0, 0)");
const QString Toluene = QStringLiteral("('Toluene', 92.14, 2.73, 24, 0, 526, 3800, 1)");
const QString LowerBenzene = QStringLiteral("('benzene', 80, 3, 48, 12, 0, 0, 0)");

// The rows of table Chemicals in table order, "ChemName|MW|LKOW|TMH|H|WS|VP|FlagKaw".
QStringList tableRows(const QString& path) {
    QStringList rows;
    sqlite3* db = nullptr;
    // The file is opened read-only, so the check itself cannot change the table. It still works
    // after refusedWrite has taken away write permission. A failed open returns a one-row marker
    // list rather than an empty one, because an empty list is a valid expectation (the "deleting
    // the last record" row of confirmedOk).
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, and sqlite3_close accepts
        // nullptr, so closing here covers both outcomes.
        sqlite3_close(db);
        return {QStringLiteral("(unreadable)")};
    }
    sqlite3_stmt* st = nullptr;
    // ORDER BY rowid gives insertion order. The expected lists therefore follow the order of the
    // rows passed to useTable, with rows added by an OK appended at the end. If the prepare fails,
    // st stays null: the loop yields no rows, and sqlite3_finalize(nullptr) does nothing.
    sqlite3_prepare_v2(db,
                       "SELECT ChemName, MW, LKOW, TMH, H, WS, VP, FlagKaw FROM Chemicals "
                       "ORDER BY rowid",
                       -1, &st, nullptr);
    while (st && sqlite3_step(st) == SQLITE_ROW) {
        QStringList cells;
        for (int i = 0; i < 8; ++i) {
            // Each cell is printed by its storage type, so an expectation depends on how the
            // program stored the value. An integer 24 prints "24". A real typed as "1.50" prints
            // "1.5", and 80.0 prints "80".
            switch (sqlite3_column_type(st, i)) {
                case SQLITE_NULL:
                    cells << QStringLiteral("NULL");
                    break;
                case SQLITE_INTEGER:
                    cells << QString::number(sqlite3_column_int64(st, i));
                    break;
                case SQLITE_FLOAT:
                    // Fifteen significant digits make a stored 78.11 print as "78.11", without the
                    // trailing binary digits a longer format would show.
                    cells << QString::number(sqlite3_column_double(st, i), 'g', 15);
                    break;
                default:
                    // TEXT (and anything else) is read as UTF-8, which is how ChemName comes back.
                    cells << QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            }
        }
        rows << cells.join(QLatin1Char('|'));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

using TestSupport::runSql;

// The combo's items in list order, compared after an OK to see whether the window reloaded its
// name list from the table.
QStringList listOf(const QComboBox* c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// The Base role is the background a line edit paints. Tests compare it with
// Ui::vbColour(Ui::HighlightColour) to see whether a box is highlighted, and with the application
// palette to see that the highlight has gone.
QColor baseColour(QWidget* w) {
    return w->palette().color(QPalette::Base);
}

// Edits of the Chemical Properties window: "name=Xylene", "opt=1" (clicks that option),
// "Text1=2.5".
void prepare(frmChemProp* w, const QStringList& edits) {
    for (const QString& e : edits) {
        // Every edit in the tables has exactly one '='. "Text1=" gives an empty value and so
        // clears the box, which is how the field-check rows empty the molar mass.
        const int eq = e.indexOf(QLatin1Char('='));
        const QString key = e.left(eq), value = e.mid(eq + 1);
        if (key == QLatin1String("name")) {
            // setEditText changes only the typed name and selects no list item. The window can
            // then hold a name that is absent from the table or differs from it in case, while its
            // boxes still show the record loaded first.
            w->cboChemName->setEditText(value);
        } else if (key == QLatin1String("opt")) {
            // click() emits clicked as a user's click would, which setChecked does not, so the
            // window's reaction to an option change runs.
            w->OptKaw[value.toInt()]->click();
        } else {
            // Any other key is taken as the objectName of a QLineEdit child. Because QVERIFY2
            // returns only from this helper, a bad key records a failure and skips the rest of the
            // edits, while the calling test carries on.
            auto* box = w->findChild<QLineEdit*>(key);
            QVERIFY2(box, qPrintable(e));
            box->setText(value);
        }
    }
}

// The six boxes of the Chemical Properties window in the order Text1, Text5, Text2, Text6,
// Text4, Text3 (molar mass, log Kow, half-life, H, WS, VP).
QStringList boxesOf(const frmChemProp* w) {
    // This order lines the boxes up with the table's MW, LKOW, TMH, H, WS, VP columns, so expected
    // lists read like the stored row. A box that is switched off shows "-" instead of a number.
    return {w->Text1->text(), w->Text5->text(), w->Text2->text(),
            w->Text6->text(), w->Text4->text(), w->Text3->text()};
}

// The value rows of the confirmation: molar mass, log Kow, half-life, row 4's caption and
// value, and the vapour pressure ("(hidden)" when its row is not shown).
QStringList valuesOf(const frmDatabaseOp* op) {
    // The row 4 caption is included so that one comparison checks both which layout row 4 took
    // (HenryRow or SolubilityRow) and the value shown under it.
    return {op->Label8->text(),
            op->Label14->text(),
            op->Label9->text(),
            op->Label10->text(),
            op->Label13->text(),
            op->Label16->isHidden() ? QStringLiteral("(hidden)") : op->Label16->text()};
}

// The button that ends a window of the conversation without doing anything.
void cancel(QWidget* window) {
    // Window objectNames map to their own cancel buttons. Any other window, such as the help
    // viewer, gets "cmdClose". If the window has no button of that name nothing is clicked, the
    // window stays up, and press()'s final active-modal check fails.
    const QString name = window->objectName();
    const char* button = name == QLatin1String("frmDBMessage")    ? "cmdDBMessCanc"
                         : name == QLatin1String("frmDatabaseOp") ? "cmdDB_Canc"
                         : name == QLatin1String("frmNewChem")    ? "cdmCPCanc"
                                                                  : "cmdClose";
    if (auto* b = window->findChild<QPushButton*>(QString::fromLatin1(button)))
        b->click();
}

// Row 4 captions of the confirmation.
const QString HenryRow = QStringLiteral("Henry's Law Constant (Pa.m\u00B3/mol)");
// confirmation_data expects HenryRow under the entered-constant option (0) and SolubilityRow under
// the derived option (1), in which case the vapour-pressure row is shown as well.
const QString SolubilityRow = QStringLiteral("Water Solubility (g/m\u00B3)");

}  // namespace

// Each test builds its own Chemicals table in a fresh temporary folder, points the program at it,
// and drives the windows with press(). It then checks the table through tableRows, the windows'
// widgets, and the shared sim() state.
class TestChemDb : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    // Read once in initTestCase and reused by every useTable, so each test's table has the seed's
    // columns and constraints.
    QString createTable;  // the seed's CREATE TABLE of table Chemicals
    // Set by useTable; every later tableRows call in the test reads this file.
    QString dbPath;
    // For a one-button path this is the mode before the conversation starts (empty); for
    // {"cmdSave", "cmdDBMess1"} it is "SAVE".
    QString lastFrom;  // DbMode just before the last button of press()

    // A chemical table of these rows in this order, and the program pointed at it.
    bool useTable(const QStringList& rows) {
        // The file is removed first so that the CREATE TABLE runs on an empty file and no rows
        // from an earlier call survive.
        dbPath = dir->filePath(QStringLiteral("chem.sqlite"));
        QFile::remove(dbPath);
        // Each row text is appended to the INSERT prefix as it stands, so it must be a full
        // eight-value tuple like Benzene.
        QStringList sql{createTable};
        for (const QString& r : rows)
            sql << QStringLiteral(
                       "INSERT INTO Chemicals (ChemName, MW, LKOW, TMH, H, WS, VP, "
                       "FlagKaw) VALUES ") +
                       r;
        // The path is set before the SQL runs. Every test calls useTable before chemWindow(), so
        // the window is loaded over this file. Callers QVERIFY the result of runSql.
        sim().ChemDbPath = dbPath;
        return runSql(dbPath, sql);
    }

    // The Chemical Properties window loaded over the table and shown.
    frmChemProp* chemWindow() {
        // press() starts every path on this window, and at its end expects it to be the only modal
        // window left.
        frmChemProp* w = Forms::get<frmChemProp>();
        w->show();
        return w;
    }

    // Presses `path` one button after the other, each on the window that the one before
    // opened (the first on the Chemical Properties window); "cmdDBMess2:Benzene2" types the
    // new name first. Every step but the last opens a window; the last one opens
    // `lastOpens` (a window name, or nothing) and `atLast` runs on what it opened, or right
    // after it when it opened nothing, with the window it was pressed on. A window that is
    // still up at the end is cancelled.
    void press(const QStringList& path, bool lastOpensWindow,
               std::function<void(QWidget* opened, QWidget* pressedOn)> atLast) {
        // step is a std::function so the lambda can call itself for the next button. The handler
        // registered for the next modal window captures step, path and atLast by reference.
        // press() checks with modalActionsDone() before returning that every registered handler
        // has run.
        std::function<void(QWidget*, int)> step = [&](QWidget* window, int i) {
            QString button = path[i];
            QString typed;
            // "cmdDBMess2:Benzene2" splits into the button "cmdDBMess2" and the text "Benzene2".
            // "cmdDBMess2:" still counts as typing, with an empty text, which is how the
            // empty-name Rename is reached.
            const bool typing = button.contains(QLatin1Char(':'));
            if (typing) {
                typed = button.section(QLatin1Char(':'), 1);
                button = button.section(QLatin1Char(':'), 0, 0);
            }
            const bool last = i == path.size() - 1;
            // The handler must be registered before the click, because the next window opens
            // modally while the click is still running. When the last button is expected to open
            // nothing, no handler is registered.
            if (!last || lastOpensWindow) {
                // i, last and window are copied because they belong to this call of step, while
                // the handler runs inside the click further down.
                TestSupport::onNextModal([&, i, last, window](QWidget* next) {
                    if (!last) {
                        step(next, i + 1);
                    } else {
                        atLast(next, window);
                    }
                    // Whatever the handler or the deeper steps left up is cancelled. This unwinds
                    // the chain of modal windows back to the Chemical Properties window.
                    if (next->isVisible())
                        cancel(next);
                });
            }
            // Recorded after the earlier buttons have already moved the mode, just before the
            // button whose effect the test checks.
            if (last)
                lastFrom = sim().DbMode;
            // The new-name box is filled on the window being pressed on, before its button is
            // clicked, so Rename sees the typed name.
            if (typing)
                window->findChild<QLineEdit*>(QStringLiteral("txtNewChemNm"))->setText(typed);
            auto* b = window->findChild<QPushButton*>(button);
            QVERIFY2(b, qPrintable(button));
            b->click();
            // With nothing opened, atLast runs right after the click and gets nullptr. Afterwards
            // the pressed window is cancelled unless it is the Chemical Properties window, which
            // stays up for the test's own checks.
            if (last && !lastOpensWindow) {
                atLast(nullptr, window);
                if (window->isVisible() && window->objectName() != QLatin1String("frmChemProp"))
                    cancel(window);
            }
        };
        step(chemWindow(), 0);
        // This fails if a handler was registered but never ran, that is, if an expected window did
        // not open.
        QVERIFY(TestSupport::modalActionsDone());
        // Only the Chemical Properties window is left up.
        QCOMPARE(QApplication::activeModalWidget(), Forms::find<frmChemProp>());
    }

    // Checks that a conversation has ended: idle, no new name, the title strip dark.
    void ended() {
        // Most tests end with this call, so any path that leaves a mode, a pending new name, a
        // grey strip, a database window or the hourglass behind fails here.
        QCOMPARE(sim().DbMode, QString());
        QCOMPARE(sim().NewChemName, QString());
        QVERIFY(!Forms::find<frmChemProp>()->Label1->isGrey());
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmDBMessage")));
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmDatabaseOp")));
        QVERIFY(!Ui::isHourglass());
    }

private slots:
    void initTestCase() {
        // QFINDTESTDATA finds the seed relative to the test's sources. The pattern [^;]* stops at
        // the first semicolon after "CREATE TABLE Chemicals (", so the captured statement runs
        // through its closing ");" and the statement may contain no semicolon inside.
        QFile seed(QFINDTESTDATA("../DataFile/chemicals.sql"));
        QVERIFY(seed.open(QIODevice::ReadOnly));
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("CREATE TABLE Chemicals \\([^;]*\\);"))
                .match(QString::fromUtf8(seed.readAll()));
        QVERIFY(m.hasMatch());
        createTable = m.captured(0);
    }
    void init() {
        // The program is reset before each test, and each test gets a new QTemporaryDir. Replacing
        // the old one removes the previous folder and its chem.sqlite.
        TestSupport::freshProgram();
        dir = std::make_unique<QTemporaryDir>();
        // What the last OK of the Chemical Properties window accepted: no database step
        // changes it.
        sim().ChemName = QStringLiteral("Accepted");
        // confirmedOk and newChemicalHandOver compare MW with 1.0f, so any database step that
        // copied values into the simulation would show up as a different number.
        sim().MW = 1;
    }
    void cleanup() {
        // Program::setFolder(QString()) undoes the folder that missingIcons points at the
        // temporary directory. The final check fails any test that left a modal window open.
        TestSupport::freshProgram();
        Program::setFolder(QString());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // Each _data slot fills a table, and QtTest runs the slot of the same name once per row with
    // QFETCH reading that row.
    void transitions_data();
    void transitions();
    void messageLayouts_data();
    void messageLayouts();
    void renameRefused_data();
    void renameRefused();
    void renameAccepted_data();
    void renameAccepted();
    void confirmation_data();
    void confirmation();
    void confirmedOk_data();
    void confirmedOk();
    void refusedWrite_data();
    void refusedWrite();
    void help_data();
    void help();
    void keys_data();
    void keys();
    void missingIcons();
    void newChemicalOpens();
    void newChemicalOption();
    void newChemicalHandOver_data();
    void newChemicalHandOver();
    void newChemicalRefusedOrCancelled_data();
    void newChemicalRefusedOrCancelled();
};

// Each row of the mode machine, reached through the windows: the Chemical Properties window
// shows Benzene, or the edits of `setup`.
void TestChemDb::transitions_data() {
    // The table has six columns: setup, path, from, to, opens and stays.
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("opens");  // a window, "message: <title>", or "" for nothing
    QTest::addColumn<bool>("stays");     // the window pressed on is still up afterwards

    // With no edits the window keeps the first record, Benzene, exactly as stored. Text1=80
    // differs from the stored 78.11, so Benzene is still found but with values that differ.
    const QStringList none;
    const QStringList changed{"Text1=80"};
    // The emptied molar mass fails the field check. A message titled "Incomplete Field" is shown,
    // and the mode never leaves idle.
    QTest::newRow("idle | Save | field check fails -> idle, field message")
        << QStringList{"Text1="} << QStringList{"cmdSave"} << ""
        << ""
        << "message: Incomplete Field" << true;
    // Xylene is not in the table, so Save goes straight to the confirmation.
    QTest::newRow("idle | Save | not found -> ADD, confirmation")
        << QStringList{"name=Xylene"} << QStringList{"cmdSave"} << ""
        << "ADD"
        << "frmDatabaseOp" << true;
    // Every box equals the stored Benzene, so there is nothing to save and only a message appears.
    QTest::newRow("idle | Save | found, all equal -> idle, exists message")
        << none << QStringList{"cmdSave"} << ""
        << ""
        << "message: Cannot Save Current Chemical" << true;
    // BENZENE matches the stored Benzene when case is ignored, and the changed molar mass sends
    // Save to the message window.
    QTest::newRow("idle | Save | found in other case, some differ -> SAVE, message window")
        << QStringList{"name=BENZENE", "Text1=80"} << QStringList{"cmdSave"} << ""
        << "SAVE"
        << "frmDBMessage" << true;
    QTest::newRow("idle | Delete | not found -> DELETE_SIM, confirmation")
        << QStringList{"name=Xylene"} << QStringList{"cmdDelete"} << ""
        << "DELETE_SIM"
        << "frmDatabaseOp" << true;
    QTest::newRow("idle | Delete | found, all equal -> DELETE_DB, confirmation")
        << none << QStringList{"cmdDelete"} << ""
        << "DELETE_DB"
        << "frmDatabaseOp" << true;
    // A log Kow of 3 against the stored 2.13 is enough for Delete to ask, through the message
    // window, which deletion is meant.
    QTest::newRow("idle | Delete | found, some differ -> DELETE, message window")
        << QStringList{"Text5=3"} << QStringList{"cmdDelete"} << ""
        << "DELETE"
        << "frmDBMessage" << true;
    // From here on the paths pass through the message window, so "from" is the mode that window
    // was opened in. stays is false where the message window gives way to the confirmation or is
    // cancelled.
    QTest::newRow("SAVE | Change -> CHANGE, confirmation")
        << changed << QStringList{"cmdSave", "cmdDBMess1"} << "SAVE"
        << "CHANGE"
        << "frmDatabaseOp" << false;
    // The trailing colon types an empty new name. Rename refuses it with a message, and the
    // message window stays up in SAVE.
    QTest::newRow("SAVE | Rename | name empty -> SAVE, message, window stays")
        << changed << QStringList{"cmdSave", "cmdDBMess2:"} << "SAVE"
        << "SAVE"
        << "message: Chemical Name Incomplete" << true;
    // toluene matches the stored Toluene when case is ignored, so Rename refuses it as a
    // duplicate.
    QTest::newRow("SAVE | Rename | found in other case -> SAVE, message, window stays")
        << changed << QStringList{"cmdSave", "cmdDBMess2:toluene"} << "SAVE"
        << "SAVE"
        << "message: Duplicate Chemical Name" << true;
    QTest::newRow("SAVE | Rename | new name -> ADD_R, confirmation")
        << changed << QStringList{"cmdSave", "cmdDBMess2:Benzene2"} << "SAVE"
        << "ADD_R"
        << "frmDatabaseOp" << false;
    QTest::newRow("DELETE | Database -> DELETE_DB, confirmation")
        << changed << QStringList{"cmdDelete", "cmdDBMess1"} << "DELETE"
        << "DELETE_DB"
        << "frmDatabaseOp" << false;
    QTest::newRow("DELETE | Simulation -> DELETE_SIM, confirmation")
        << changed << QStringList{"cmdDelete", "cmdDBMess3"} << "DELETE"
        << "DELETE_SIM"
        << "frmDatabaseOp" << false;
    QTest::newRow("SAVE | Cancel -> idle")
        << changed << QStringList{"cmdSave", "cmdDBMessCanc"} << "SAVE"
        << ""
        << "" << false;
    QTest::newRow("DELETE | Cancel -> idle")
        << changed << QStringList{"cmdDelete", "cmdDBMessCanc"} << "DELETE"
        << ""
        << "" << false;

    // Each mode is paired with the setup and path that reach its confirmation window. Each is
    // crossed with OK and Cancel, ten rows in all. For example, "ADD | confirmation OK -> idle"
    // presses {"cmdSave", "cmdDB_OK"} from mode ADD and expects idle with nothing opened.
    const struct {
        const char* mode;
        QStringList setup, path;
    } confirmations[] = {
        {"ADD", {"name=Xylene"}, {"cmdSave"}},
        {"ADD_R", changed, {"cmdSave", "cmdDBMess2:Benzene2"}},
        {"CHANGE", changed, {"cmdSave", "cmdDBMess1"}},
        {"DELETE_DB", none, {"cmdDelete"}},
        {"DELETE_SIM", {"name=Xylene"}, {"cmdDelete"}},
    };
    for (const auto& c : confirmations) {
        for (const char* button : {"cmdDB_OK", "cmdDB_Canc"}) {
            // c is const, so the path is copied into a new list before the confirmation button is
            // appended.
            QTest::addRow("%s | confirmation %s -> idle", c.mode,
                          button == QLatin1String("cmdDB_OK") ? "OK" : "Cancel")
                << c.setup << (QStringList(c.path) << button) << c.mode << ""
                << "" << false;
        }
    }
}

void TestChemDb::transitions() {
    QFETCH(QStringList, setup);
    QFETCH(QStringList, path);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, opens);
    QFETCH(bool, stays);
    // Two records are needed so that Rename has a stored Toluene to collide with.
    QVERIFY(useTable({Benzene, Toluene}));
    frmChemProp* chem = chemWindow();
    prepare(chem, setup);

    // Only expectations starting with "frm" name a window. The "message: <title>" rows and the
    // empty rows expect nothing to open, and are checked against the messages the program asked
    // for.
    const bool opensWindow = opens.startsWith(QLatin1String("frm"));
    QString after, opened;
    bool greyAfter = false, stayed = false;
    // The callback records the state at the moment right after the last click, before press()
    // cancels anything left up.
    press(path, opensWindow, [&](QWidget* next, QWidget* pressedOn) {
        after = sim().DbMode;
        greyAfter = chem->Label1->isGrey();
        opened = next ? next->objectName() : QString();
        stayed = pressedOn->isVisible();
    });
    QCOMPARE(lastFrom, from);
    QCOMPARE(after, to);
    // The title strip must be grey exactly when a mode is set. For example, the SAVE row leaves it
    // grey, while the field-check row leaves it dark.
    QCOMPARE(greyAfter, !to.isEmpty());
    if (opensWindow) {
        QCOMPARE(opened, opens);
    } else {
        QCOMPARE(opened, QString());
        // TestSupport::messages() holds each message request the program made during the test.
        // Each expected message here has style 48.
        const QList<MsgRequest>& m = TestSupport::messages();
        if (opens.isEmpty()) {
            QCOMPARE(m.size(), 0);
        } else {
            QCOMPARE(m.size(), 1);
            QCOMPARE(QStringLiteral("message: ") + m.first().title, opens);
            QCOMPARE(m.first().style, 48);
        }
    }
    QCOMPARE(stayed, stays);
    // ended() runs after press(), so the state it checks is the state after the leftover windows
    // were cancelled.
    ended();
}

void TestChemDb::messageLayouts_data() {
    // The expected texts keep the "\n\r" and "\r\n" breaks the program uses, and they are compared
    // character for character.
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("situation");  // Label2
    QTest::addColumn<QString>("first");      // Label3
    QTest::addColumn<QString>("caption");    // cmdDBMess1
    QTest::newRow("save layout")
        << "cmdSave" << true
        << "The chemical you have selected to save is in the\n\rChemical Database, however one "
           "or more of the chemical\r\nproperties differ from those in the Database."
        << "If you wish to change (or overwrite), the original values\n\rwith the current "
           "values, select \"Change\"."
        << "Change";
    QTest::newRow("delete layout")
        << "cmdDelete" << false
        << "The chemical you have selected for deletion is in the\n\rChemical Database, however "
           "one or more of the chemical\r\nproperties differ from those in the Database."
        << "If you wish to remove this chemical and its original values\n\rfrom the Chemical "
           "Database, select \"Database\"."
        << "Database";
}

void TestChemDb::messageLayouts() {
    QFETCH(QString, button);
    QFETCH(bool, save);
    QFETCH(QString, situation);
    QFETCH(QString, first);
    QFETCH(QString, caption);
    // One record is enough, because Text1=80 makes Benzene differ and sends both Save and Delete
    // to the message window.
    QVERIFY(useTable({Benzene}));
    prepare(chemWindow(), {"Text1=80"});
    // A leftover new name is planted before the window opens. The callback then checks that
    // opening the message window cleared it.
    sim().NewChemName = QStringLiteral("left over");
    bool seen = false;
    press({button}, true, [&](QWidget* next, QWidget*) {
        auto* w = dynamic_cast<frmDBMessage*>(next);
        QVERIFY(w);
        seen = true;
        QCOMPARE(sim().NewChemName, QString());
        QCOMPARE(w->Label1->text(), QStringLiteral("Database Message"));
        QVERIFY(!w->Label1->isGrey());
        // With the normal program folder the picture is loaded; missingIcons checks the opposite
        // case.
        QVERIFY(!w->Image1->pixmap().isNull());
        QCOMPARE(w->Label2->text(), situation);
        QCOMPARE(w->Label3->text(), first);
        QCOMPARE(w->Label4->text(),
                 QStringLiteral("If neither action is desired, select \"Cancel\" to return\n\r "
                                "to the Chemical Properties form."));
        QCOMPARE(w->cmdDBMess1->text(), caption);
        QCOMPARE(w->Frame4->isVisible(), save);
        QCOMPARE(w->txtNewChemNm->isVisible(), save);
        QCOMPARE(w->cmdDBMess2->isVisible(), save);
        QCOMPARE(w->Frame2->isVisible(), !save);
        QCOMPARE(w->cmdDBMess3->isVisible(), !save);
        // The two layouts put Rename or Simulation in the same place, and only one of them is
        // visible.
        QCOMPARE(w->cmdDBMess2->geometry(), w->cmdDBMess3->geometry());
        // None of the always-visible buttons is a default button, which is why keys() expects
        // Enter in the new-name box to press nothing.
        for (QPushButton* b : {w->cmdDBMess1, w->cmdDBMessCanc, w->cmdDBOpHelp}) {
            QVERIFY(b->isVisible());
            QVERIFY(!b->isDefault());
        }
        if (save) {
            QCOMPARE(w->txtNewChemNm->text(), QString());
            QCOMPARE(w->Label6->text(),
                     QStringLiteral("If you wish to save these values without altering the\n\r"
                                    "original values, you must rename the chemical (ex. "
                                    "Benzene2)\n\rAfter entering a name, select \"Rename\"."));
            QCOMPARE(w->Label7->text(), QStringLiteral("New Chemical Name"));
            QCOMPARE(w->cmdDBMess2->text(), QStringLiteral("Rename"));
        } else {
            QCOMPARE(w->Label5->text(),
                     QStringLiteral("If you wish to remove the current chemical and its values "
                                    "from\n\rthis simulation only, select \"Simulation\"."));
            QCOMPARE(w->cmdDBMess3->text(), QStringLiteral("Simulation"));
        }
        QVERIFY(!Ui::isHourglass());
    });
    QVERIFY(seen);
    // Cancel left the Chemical Properties window as it was.
    frmChemProp* chem = Forms::find<frmChemProp>();
    QCOMPARE(chem->cboChemName->currentText(), QStringLiteral("Benzene"));
    QCOMPARE(chem->Text1->text(), QStringLiteral("80"));
    QCOMPARE(tableRows(dbPath), QStringList{"Benzene|78.11|2.13|24|557|0|0|0"});
    ended();
}

// The table has three rows: an empty name, a stored name typed in other case, and the window's own
// name. Each has the message title and text expected.
void TestChemDb::renameRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString incomplete =
        QStringLiteral("The New Chemical Name has not\r\nbeen completed.  Please enter.");
    const QString duplicate =
        QStringLiteral("This Chemical Name is already in use.\r\nPlease enter a different name.");
    QTest::newRow("empty") << ""
                           << "Chemical Name Incomplete" << incomplete;
    QTest::newRow("a stored name in other case") << "TOLUENE"
                                                 << "Duplicate Chemical Name" << duplicate;
    // The window's own name is refused too, since Benzene is itself stored in the table.
    QTest::newRow("the window's own name") << "Benzene"
                                           << "Duplicate Chemical Name" << duplicate;
}

void TestChemDb::renameRefused() {
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QVERIFY(useTable({Benzene, Toluene}));
    prepare(chemWindow(), {"Text1=80"});
    // The other side's Rename wrote its texts last.
    MessageTable& m = sim().Messages;
    m.TitleNameIncomplete = QStringLiteral("Environment Name Incomplete");
    m.TitleDupName = QStringLiteral("Duplicate Environment Name");
    m.MsgNameIncomplete = m.MsgDupName = QStringLiteral("environment");

    // A refused Rename opens no window, so the callback runs right after the click, with the
    // message window still up.
    press({"cmdSave", "cmdDBMess2:" + typed}, false, [&](QWidget*, QWidget* on) {
        auto* w = dynamic_cast<frmDBMessage*>(on);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(TestSupport::messages().size(), 1);
        const MsgRequest r = TestSupport::messages().first();
        QCOMPARE(r.title, title);
        QCOMPARE(r.text, text);
        QCOMPARE(r.style, 48);
        // The answer to the message is kept as text in sim().MsgAnswer.
        QCOMPARE(sim().MsgAnswer, QStringLiteral("1"));
        QCOMPARE(m.TitleNameIncomplete, QStringLiteral("Chemical Name Incomplete"));
        QCOMPARE(m.MsgNameIncomplete,
                 QStringLiteral("The New Chemical Name has not\r\nbeen completed.  Please enter."));
        QCOMPARE(m.TitleDupName, QStringLiteral("Duplicate Chemical Name"));
        QCOMPARE(m.MsgDupName, QStringLiteral("This Chemical Name is already in use.\r\n"
                                              "Please enter a different name."));
        QCOMPARE(w->txtNewChemNm->text(), typed);
        // The refused name is highlighted and focused, so the user can retype it without a mouse.
        QCOMPARE(baseColour(w->txtNewChemNm), Ui::vbColour(Ui::HighlightColour));
        QCOMPARE(w->focusWidget(), w->txtNewChemNm);
        QCOMPARE(sim().DbMode, QStringLiteral("SAVE"));
        QCOMPARE(sim().NewChemName, QString());
        // Typing takes the highlight away at once.
        QTest::keyClick(w->txtNewChemNm, Qt::Key_X);
        QCOMPARE(baseColour(w->txtNewChemNm),
                 QApplication::palette(w->txtNewChemNm).color(QPalette::Base));
    });
    // Neither refusal adds a row.
    QCOMPARE(tableRows(dbPath).size(), 2);
    ended();
}

// Each row gives a stored table and a typed name; Rename must accept every one of them.
void TestChemDb::renameAccepted_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("typed");
    // The duplicate check ignores case (renameRefused) but not blanks. A stored "Toluene " does
    // not block "Toluene", "Toluene " is new beside "Toluene", and a name of one blank is not
    // treated as empty.
    QTest::newRow("a stored name with a trailing blank is not the name without it")
        << QStringList{Benzene, "('Toluene ', 92.14, 2.73, 24, 0, 526, 3800, 1)"} << "Toluene";
    QTest::newRow("a trailing blank makes a new name")
        << QStringList{Benzene, Toluene} << "Toluene ";
    QTest::newRow("a name of blanks only") << QStringList{Benzene, Toluene} << " ";
}

void TestChemDb::renameAccepted() {
    QFETCH(QStringList, rows);
    QFETCH(QString, typed);
    QVERIFY(useTable(rows));
    prepare(chemWindow(), {"Text1=80"});
    const QStringList before = tableRows(dbPath);
    QString name, mode, newName;
    // By the time the confirmation is up, the message window is already unloaded. The callback
    // reads the confirmation's name and the shared state, then accepts.
    press({"cmdSave", "cmdDBMess2:" + typed}, true, [&](QWidget* next, QWidget*) {
        auto* op = dynamic_cast<frmDatabaseOp*>(next);
        QVERIFY(op);
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmDBMessage")));
        name = op->Label5->text();
        mode = sim().DbMode;
        newName = sim().NewChemName;
        op->cmdDB_OK->click();
    });
    QVERIFY(TestSupport::messages().isEmpty());
    QCOMPARE(mode, QStringLiteral("ADD_R"));
    QCOMPARE(newName, typed);
    QCOMPARE(name, typed);
    // The new row is appended after the existing ones. It has the typed name, the window's molar
    // mass 80 and Benzene's other values; for the second row of the table that is "Toluene
    // |80|2.13|24|557|0|0|0".
    QCOMPARE(tableRows(dbPath), QStringList(before) << typed + "|80|2.13|24|557|0|0|0");
    // After the addition, the window shows the new name.
    QCOMPARE(Forms::find<frmChemProp>()->cboChemName->currentText(), typed);
    ended();
}

void TestChemDb::confirmation_data() {
    // Each row gives the edits and path that reach one confirmation, the texts and button caption
    // the window must show, and the name and value rows it must display.
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("happens");  // Label1
    QTest::addColumn<QString>("todo");     // Label2
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("values");

    const QString addition =
        QStringLiteral("\n\rThe following addition will be made to the\n\rChemical Database.");
    const QString checkAdd = QStringLiteral(
        "Please check your entries,\n\rthen select \"Add\" to proceed, or \"Cancel\".");
    const QString checkDelete = QStringLiteral(
        "Please check your entries,\n\rthen select \"Delete\" to proceed, or \"Cancel\".");
    const QString change = QStringLiteral(
        "The following chemical is currently in the\n\rChemical Database.  Selection of the "
        "\"Change\" Button\n\rwill cause the existing values to be replaced.");
    const QString changeTodo = QStringLiteral(
        "You may select \"Cancel\" to go back and change\n\r the Chemical name, if desired, or "
        "select \"Change\" to proceed.");
    const QString dbDeletion =
        QStringLiteral("\n\rThe following chemical will be deleted from\n\rthe Chemical Database.");
    const QString simDeletion =
        QStringLiteral("\n\rThe following chemical will be deleted from\n\rthe current simulation");
    const QString hidden = QStringLiteral("(hidden)");

    // The confirmation repeats the boxes' texts without reformatting them, so " 3" keeps its blank
    // and "1e3" is not turned into 1000. Under option (0) the vapour-pressure row is hidden.
    QTest::newRow("ADD: the texts as typed, the Henry's-law row alone")
        << QStringList{"name=Xylene", "Text1=1.50", "Text5= 3", "Text2=1e3", "Text6=0.50"}
        << QStringList{"cmdSave"} << "Database Addition" << addition << checkAdd << "Add"
        << "Xylene" << QStringList{"1.50", " 3", "1e3", HenryRow, "0.50", hidden};
    // Under option (1) the molar mass, log Kow and half-life come from the Benzene loaded first.
    // Row 4 switches to solubility, and the vapour pressure becomes visible.
    QTest::newRow("ADD under the derived option: solubility and vapour pressure")
        << QStringList{"name=Xylene", "opt=1", "Text4=526.0", "Text3=3.8e3"}
        << QStringList{"cmdSave"} << "Database Addition" << addition << checkAdd << "Add"
        << "Xylene" << QStringList{"78.11", "2.13", "24", SolubilityRow, "526.0", "3.8e3"};
    QTest::newRow("ADD_R: the new name with the window's texts")
        << QStringList{"Text1=80.0"} << QStringList{"cmdSave", "cmdDBMess2:Benzene2"}
        << "Database Addition" << addition << checkAdd << "Add"
        << "Benzene2" << QStringList{"80.0", "2.13", "24", HenryRow, "557", hidden};
    // The confirmation uses the name as typed, not the stored "Benzene" it matched.
    QTest::newRow("CHANGE: the window's name as typed")
        << QStringList{"name=BENZENE", "Text1=80"} << QStringList{"cmdSave", "cmdDBMess1"}
        << "Database Change" << change << changeTodo << "Change"
        << "BENZENE" << QStringList{"80", "2.13", "24", HenryRow, "557", hidden};
    // 78.110, 24.0 and 5.57e2 equal the stored 78.11, 24 and 557 as numbers. The check therefore
    // finds no difference, Delete goes straight to DELETE_DB, and the window shows the stored
    // texts rather than the typed ones.
    QTest::newRow("DELETE_DB: the stored values, not the typed texts")
        << QStringList{"Text1=78.110", "Text2=24.0", "Text6=5.57e2"} << QStringList{"cmdDelete"}
        << "Database Deletion" << dbDeletion << checkDelete << "Delete"
        << "Benzene" << QStringList{"78.11", "2.13", "24", HenryRow, "557", hidden};
    // The typed values equal Toluene's and the name matches it when case is ignored. The
    // confirmation follows the stored record's layout (FlagKaw 1: solubility 526, vapour pressure
    // 3800), not option (0) shown in the window, but it keeps the typed name "toluene".
    QTest::newRow("DELETE_DB of a derived record while the window shows option (0)")
        << QStringList{"name=toluene", "Text1=92.14", "Text5=2.73", "opt=0",
                       "Text6=-",      "Text4=526",   "Text3=3800"}
        << QStringList{"cmdDelete"} << "Database Deletion" << dbDeletion << checkDelete << "Delete"
        << "toluene" << QStringList{"92.14", "2.73", "24", SolubilityRow, "526", "3800"};
    // Even though Text1 shows 80, choosing Database deletes the stored record, so the stored 78.11
    // is shown.
    QTest::newRow("Database choice: the stored values")
        << QStringList{"Text1=80"} << QStringList{"cmdDelete", "cmdDBMess1"} << "Database Deletion"
        << dbDeletion << checkDelete << "Delete"
        << "Benzene" << QStringList{"78.11", "2.13", "24", HenryRow, "557", hidden};
    // A simulation deletion checks no text. "abc" is shown as typed, and option (1) leaves "-" in
    // the solubility and vapour-pressure boxes, which is what appears.
    QTest::newRow("DELETE_SIM: any text, dashes included")
        << QStringList{"name=Xylene", "Text1=abc", "opt=1"} << QStringList{"cmdDelete"}
        << "Simulation Deletion" << simDeletion << checkDelete << "Delete"
        << "Xylene" << QStringList{"abc", "2.13", "24", SolubilityRow, "-", "-"};
    // An empty name is not found in the table, so Delete goes to DELETE_SIM with an empty name
    // label.
    QTest::newRow("DELETE_SIM with an empty name box")
        << QStringList{"name="} << QStringList{"cmdDelete"} << "Simulation Deletion" << simDeletion
        << checkDelete << "Delete"
        << "" << QStringList{"78.11", "2.13", "24", HenryRow, "557", hidden};
    // Choosing Simulation shows the window's own texts, here the edited 3.5 instead of the stored
    // 2.13.
    QTest::newRow("Simulation choice: the window's texts")
        << QStringList{"Text5=3.5"} << QStringList{"cmdDelete", "cmdDBMess3"}
        << "Simulation Deletion" << simDeletion << checkDelete << "Delete"
        << "Benzene" << QStringList{"78.11", "3.5", "24", HenryRow, "557", hidden};
}

void TestChemDb::confirmation() {
    QFETCH(QStringList, setup);
    QFETCH(QStringList, path);
    QFETCH(QString, title);
    QFETCH(QString, happens);
    QFETCH(QString, todo);
    QFETCH(QString, ok);
    QFETCH(QString, name);
    QFETCH(QStringList, values);
    QVERIFY(useTable({Benzene, Toluene}));
    frmChemProp* chem = chemWindow();
    prepare(chem, setup);
    // Boxes and table are snapshotted before the conversation, because the callback does not click
    // OK and press() cancels the confirmation.
    const QStringList boxes = boxesOf(chem);
    const QStringList rows = tableRows(dbPath);
    bool seen = false;
    press(path, true, [&](QWidget* next, QWidget*) {
        auto* op = dynamic_cast<frmDatabaseOp*>(next);
        QVERIFY(op);
        seen = true;
        QCOMPARE(op->Label3->text(), title);
        QVERIFY(!op->Label3->isGrey());
        // While the confirmation is up, the Chemical Properties strip is grey and the
        // confirmation's own strip is not.
        QVERIFY(chem->Label1->isGrey());
        QCOMPARE(op->Label1->text(), happens);
        QCOMPARE(op->Label2->text(), todo);
        QCOMPARE(op->cmdDB_OK->text(), ok);
        QCOMPARE(op->Label4->text(), QStringLiteral("Chemical Name"));
        QCOMPARE(op->Label5->text(), name);
        QCOMPARE(valuesOf(op), values);
        // Label12 and Label16 are shown or hidden together with the vapour-pressure value.
        QCOMPARE(op->Label12->isHidden(), op->Label16->isHidden());
        QCOMPARE(op->Label6->text(), QStringLiteral("Metabolism Half Life in Fish  (hours)"));
        QVERIFY(!op->Image1->pixmap().isNull());
        // No button in the confirmation is a default button, so Enter does not accept it.
        for (QPushButton* b : {op->cmdDB_OK, op->cmdDB_Canc, op->cmdDB_Help})
            QVERIFY(!b->isDefault());
        QVERIFY(!Ui::isHourglass());
    });
    QVERIFY(seen);
    // Cancel: neither the table nor the window changed.
    QCOMPARE(tableRows(dbPath), rows);
    QCOMPARE(boxesOf(chem), boxes);
    ended();
}

void TestChemDb::confirmedOk_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("setup");
    // The columns are: rows to seed, edits, path, expected table, name list, shown name, box
    // texts, and whether option (0) ends up checked.
    QTest::addColumn<QStringList>("path");  // up to the confirmation, whose OK is pressed
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<QStringList>("list");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("boxes");  // Text1, Text5, Text2, Text6, Text4, Text3
    QTest::addColumn<bool>("entered");

    const QString benzeneRow = QStringLiteral("Benzene|78.11|2.13|24|557|0|0|0");
    const QString tolueneRow = QStringLiteral("Toluene|92.14|2.73|24|0|526|3800|1");
    // After a reload, the boxes a record does not use show "-": H under FlagKaw 1, and WS and VP
    // under FlagKaw 0.
    const QStringList benzeneBoxes{"78.11", "2.13", "24", "557", "-", "-"};
    const QStringList tolueneBoxes{"92.14", "2.73", "24", "-", "526", "3800"};

    // The window reloads from the table after OK, so "1.50" and "0.70" come back as the stored 1.5
    // and 0.7.
    QTest::newRow("ADD: the new record, shown as stored")
        << QStringList{Benzene, Toluene}
        << QStringList{"name=Xylene", "Text1=1.50", "Text5=3.15", "Text2=48", "Text6=0.70"}
        << QStringList{"cmdSave"}
        << QStringList{benzeneRow, tolueneRow, "Xylene|1.5|3.15|48|0.7|0|0|0"}
        << QStringList{"Benzene", "Toluene", "Xylene"} << "Xylene"
        << QStringList{"1.5", "3.15", "48", "0.7", "-", "-"} << true;
    // The derived option stores 0 as H with FlagKaw 1, and the reloaded window shows "-" in the H
    // box. The molar mass, log Kow and half-life are those of the Benzene loaded first.
    QTest::newRow("ADD under the derived option: no Henry's law constant stored")
        << QStringList{Benzene} << QStringList{"name=Xylene", "opt=1", "Text4=5.5", "Text3=12"}
        << QStringList{"cmdSave"} << QStringList{benzeneRow, "Xylene|78.11|2.13|24|0|5.5|12|1"}
        << QStringList{"Benzene", "Xylene"} << "Xylene"
        << QStringList{"78.11", "2.13", "24", "-", "5.5", "12"} << false;
    QTest::newRow("ADD_R: the old record kept, the window on the new name")
        << QStringList{Benzene, Toluene} << QStringList{"Text1=80"}
        << QStringList{"cmdSave", "cmdDBMess2:Benzene2"}
        << QStringList{benzeneRow, tolueneRow, "Benzene2|80|2.13|24|557|0|0|0"}
        << QStringList{"Benzene", "Toluene", "Benzene2"} << "Benzene2"
        << QStringList{"80", "2.13", "24", "557", "-", "-"} << true;
    // The changed row stays first in table order. Its name takes the window's spelling "Benzene",
    // Text1 gives 80.5, and the values 3, 48 and 12 come from LowerBenzene, which the window
    // loaded first.
    QTest::newRow("CHANGE: the stored name takes the window's spelling")
        << QStringList{LowerBenzene, Toluene} << QStringList{"name=Benzene", "Text1=80.5"}
        << QStringList{"cmdSave", "cmdDBMess1"}
        << QStringList{"Benzene|80.5|3|48|12|0|0|0", tolueneRow}
        << QStringList{"Benzene", "Toluene"} << "Benzene"
        << QStringList{"80.5", "3", "48", "12", "-", "-"} << true;
    // Switching a record to option (1) writes 0 to H, the typed solubility and vapour pressure,
    // and FlagKaw 1.
    QTest::newRow("CHANGE to the derived option: 0 in the unused column")
        << QStringList{Benzene} << QStringList{"opt=1", "Text4=1700", "Text3=12700"}
        << QStringList{"cmdSave", "cmdDBMess1"}
        << QStringList{"Benzene|78.11|2.13|24|0|1700|12700|1"} << QStringList{"Benzene"}
        << "Benzene" << QStringList{"78.11", "2.13", "24", "-", "1700", "12700"} << false;
    QTest::newRow("DELETE_DB: the window on the first record that is left")
        << QStringList{Benzene, Toluene} << QStringList{} << QStringList{"cmdDelete"}
        << QStringList{tolueneRow} << QStringList{"Toluene"} << "Toluene" << tolueneBoxes << false;
    // The window first loaded Toluene, the first row. Typing "benzene" therefore pairs Benzene's
    // name with Toluene's values, so Delete finds differences and goes through the message window
    // before the Database choice removes Benzene.
    QTest::newRow("Database choice: the record found in any case goes")
        << QStringList{Toluene, Benzene} << QStringList{"name=benzene"}
        << QStringList{"cmdDelete", "cmdDBMess1"} << QStringList{tolueneRow}
        << QStringList{"Toluene"} << "Toluene" << tolueneBoxes << false;
    // BENZENE with the values of the first row loaded matches Benzene exactly, so only that row is
    // deleted. The lower-case row stays, and the window moves to it.
    QTest::newRow("DELETE_DB of two names in different case: only the first goes")
        << QStringList{Benzene, LowerBenzene, Toluene} << QStringList{"name=BENZENE"}
        << QStringList{"cmdDelete"} << QStringList{"benzene|80|3|48|12|0|0|0", tolueneRow}
        << QStringList{"benzene", "Toluene"} << "benzene"
        << QStringList{"80", "3", "48", "12", "-", "-"} << true;
    // A simulation deletion leaves the table as it was. The window still reloads and shows the
    // first record, Toluene.
    QTest::newRow("DELETE_SIM: the table as it was, the window on the first record")
        << QStringList{Toluene, Benzene} << QStringList{"name=Xylene", "Text1=5"}
        << QStringList{"cmdDelete"} << QStringList{tolueneRow, benzeneRow}
        << QStringList{"Toluene", "Benzene"} << "Toluene" << tolueneBoxes << false;
    // Nothing left to show: the boxes keep their texts, the option goes to (0).
    QTest::newRow("deleting the last record: empty list and name")
        << QStringList{Toluene} << QStringList{} << QStringList{"cmdDelete"} << QStringList{}
        << QStringList{} << "" << QStringList{"92.14", "2.73", "24", "-", "-", "-"} << true;
}

void TestChemDb::confirmedOk() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, setup);
    QFETCH(QStringList, path);
    QFETCH(QStringList, table);
    QFETCH(QStringList, list);
    QFETCH(QString, name);
    QFETCH(QStringList, boxes);
    QFETCH(bool, entered);
    QVERIFY(useTable(rows));
    frmChemProp* chem = chemWindow();
    // The name loaded before any edit; Module2::SavedProps must still hold it after the OK.
    const QString loaded = chem->cboChemName->currentText();
    prepare(chem, setup);
    press(path, true, [&](QWidget* next, QWidget*) {
        QCOMPARE(next->objectName(), QStringLiteral("frmDatabaseOp"));
        // OK is clicked inside the callback, so the write and the reload happen while press() is
        // still running.
        dynamic_cast<frmDatabaseOp*>(next)->cmdDB_OK->click();
    });
    QVERIFY(TestSupport::messages().isEmpty());
    QCOMPARE(tableRows(dbPath), table);
    QCOMPARE(listOf(chem->cboChemName), list);
    QCOMPARE(chem->cboChemName->currentText(), name);
    QCOMPARE(boxesOf(chem), boxes);
    // Option and switched-on boxes must agree: with option (0) Text6 and Label4 are enabled and
    // the four solubility and vapour-pressure controls are not, and the reverse with option (1).
    QCOMPARE(chem->OptKaw[0]->isChecked(), entered);
    QCOMPARE(chem->OptKaw[1]->isChecked(), !entered);
    QCOMPARE(chem->Text6->isEnabled(), entered);
    QCOMPARE(chem->Label4->isEnabled(), entered);
    for (QWidget* c : {static_cast<QWidget*>(chem->Text4), static_cast<QWidget*>(chem->Text3),
                       static_cast<QWidget*>(chem->Label8), static_cast<QWidget*>(chem->Label7)})
        QCOMPARE(c->isEnabled(), !entered);
    // Only the window's own OK changes the simulation; no snapshot was taken.
    QCOMPARE(sim().ChemName, QStringLiteral("Accepted"));
    QCOMPARE(sim().MW, 1.0f);
    QCOMPARE(Module2::SavedProps.ChemName, loaded);
    QVERIFY(chem->isVisible());
    ended();
}

void TestChemDb::refusedWrite_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QStringList>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("name");  // the name box as the user left it
    QTest::addColumn<QString>("molarMass");

    // Each row gives the path to one writing OK, the message title, a phrase the message must
    // contain, and the name and molar mass the window must keep.
    QTest::newRow("addition") << QStringList{"name=Xylene", "Text1=80"} << QStringList{"cmdSave"}
                              << "Database Addition"
                              << "\"Xylene\" could not be added to the Chemical Database."
                              << "Xylene"
                              << "80";
    QTest::newRow("change") << QStringList{"Text1=80"} << QStringList{"cmdSave", "cmdDBMess1"}
                            << "Database Change"
                            << "\"Benzene\" could not be changed in the Chemical Database."
                            << "Benzene"
                            << "80";
    QTest::newRow("deletion") << QStringList{} << QStringList{"cmdDelete"} << "Database Deletion"
                              << "\"Benzene\" could not be deleted from the Chemical Database."
                              << "Benzene"
                              << "78.11";
}

// A database file that cannot be written: the user is told, the table keeps its records and
// the conversation ends as after any other OK.
void TestChemDb::refusedWrite() {
    QFETCH(QStringList, setup);
    QFETCH(QStringList, path);
    QFETCH(QString, title);
    QFETCH(QString, what);
    QFETCH(QString, name);
    QFETCH(QString, molarMass);
    QVERIFY(useTable({Benzene, Toluene}));
    // Read permission only, for owner, group and others, so the OK's write to this file is refused
    // while tableRows can still read it.
    QVERIFY(QFile::setPermissions(dbPath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QStringList rows = tableRows(dbPath);
    frmChemProp* chem = chemWindow();
    prepare(chem, setup);
    // Every path here leads to a confirmation that writes to the table, and OK is clicked at once.
    press(path, true,
          [&](QWidget* next, QWidget*) { dynamic_cast<frmDatabaseOp*>(next)->cmdDB_OK->click(); });
    QCOMPARE(TestSupport::messages().size(), 1);
    const MsgRequest m = TestSupport::messages().first();
    QCOMPARE(m.title, title);
    QCOMPARE(m.style, 48);
    QVERIFY2(m.text.contains(what), qPrintable(m.text));
    // The message must contain "read", carrying the reason the write failed, and end with the
    // sentence saying nothing changed.
    QVERIFY2(m.text.contains(QStringLiteral("read")), qPrintable(m.text));  // the reason
    QVERIFY2(m.text.endsWith(QStringLiteral("The database has not been changed.")),
             qPrintable(m.text));
    QCOMPARE(tableRows(dbPath), rows);
    // Not reloaded: the window keeps what the user typed.
    QCOMPARE(listOf(chem->cboChemName), (QStringList{"Benzene", "Toluene"}));
    QCOMPARE(chem->cboChemName->currentText(), name);
    QCOMPARE(chem->Text1->text(), molarMass);
    // The window stays on option (0), as loaded from Benzene, with the solubility box switched
    // off.
    QVERIFY(chem->OptKaw[0]->isChecked());
    QCOMPARE(chem->Text4->text(), QStringLiteral("-"));
    QVERIFY(!chem->Text4->isEnabled());
    ended();
}

void TestChemDb::help_data() {
    // Each row names the window to open, its help button, its title strip, the topic and caption
    // expected, and a box whose text must survive.
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("helpButton");
    QTest::addColumn<QString>("strip");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("typedBox");  // a box whose typed text must survive

    // The rows with a typedBox check that opening and closing help does not clear text the user
    // typed in that window.
    QTest::newRow("message window, save layout") << QStringList{"Text1=80"} << "cmdSave"
                                                 << "cmdDBOpHelp"
                                                 << "Label1"
                                                 << "DBMessS"
                                                 << "Help  -  Database Message (Save)"
                                                 << "txtNewChemNm";
    QTest::newRow("message window, delete layout") << QStringList{"Text1=80"} << "cmdDelete"
                                                   << "cmdDBOpHelp"
                                                   << "Label1"
                                                   << "DBMessD"
                                                   << "Help  -  Database Message (Delete)"
                                                   << "";
    QTest::newRow("confirmation window") << QStringList{"name=Xylene"} << "cmdSave"
                                         << "cmdDB_Help"
                                         << "Label3"
                                         << "DB_OP"
                                         << "Help  -  Database Addition/Change/Deletion"
                                         << "";
    QTest::newRow("New Chemical window") << QStringList{} << "cmdNewChem"
                                         << "cmdCPHelp"
                                         << "Label1"
                                         << "NEWCHEM"
                                         << "Help  -  New Chemical"
                                         << "txtChemName";
}

void TestChemDb::help() {
    QFETCH(QStringList, setup);
    QFETCH(QString, opener);
    QFETCH(QString, helpButton);
    QFETCH(QString, strip);
    QFETCH(QString, topic);
    QFETCH(QString, caption);
    QFETCH(QString, typedBox);
    QVERIFY(useTable({Benzene}));
    frmChemProp* chem = chemWindow();
    prepare(chem, setup);
    // The mode the opener starts; only SAVE must leave the rename part of the message window
    // visible after help.
    const QString mode = opener == QLatin1String("cmdSave")     ? QStringLiteral("SAVE")
                         : opener == QLatin1String("cmdDelete") ? QStringLiteral("DELETE")
                                                                : QString();
    QString viewer, shownCaption, shownTopic;
    bool callerGrey = false, chemGrey = false, after = false;
    press({opener}, true, [&](QWidget* window, QWidget*) {
        // Save of the unknown Xylene opens the confirmation in ADD, which help must not change.
        if (window->objectName() == QLatin1String("frmDatabaseOp"))
            QCOMPARE(sim().DbMode, QStringLiteral("ADD"));
        auto* title = window->findChild<TitleStrip*>(strip);
        QVERIFY(title);
        QLineEdit* box = typedBox.isEmpty() ? nullptr : window->findChild<QLineEdit*>(typedBox);
        if (box)
            box->setText(QStringLiteral("typed"));
        const QString modeBefore = sim().DbMode;
        // A second handler is registered inside the callback for the help viewer. It records what
        // the viewer shows and the grey state of both strips while the viewer is up, then closes
        // the viewer.
        TestSupport::onNextModal([&](QWidget* v) {
            viewer = v->objectName();
            shownCaption = static_cast<frmHelpLarge*>(v)->Label1->text();
            shownTopic = sim().HelpTopic;
            callerGrey = title->isGrey();
            chemGrey = chem->Label1->isGrey();
            static_cast<frmHelpLarge*>(v)->cmdClose->click();
        });
        // After the viewer closes, the calling window is still up with its strip dark again, the
        // help topic is cleared, and the mode and any typed text are unchanged.
        window->findChild<QPushButton*>(helpButton)->click();
        QVERIFY(window->isVisible());
        QVERIFY(!title->isGrey());
        QCOMPARE(sim().HelpTopic, QString());
        QCOMPARE(sim().DbMode, modeBefore);
        if (box)
            QCOMPARE(box->text(), QStringLiteral("typed"));
        if (auto* msg = dynamic_cast<frmDBMessage*>(window))
            QCOMPARE(msg->Frame4->isVisible(), mode == QLatin1String("SAVE"));
        after = true;
    });
    QVERIFY(after);
    QCOMPARE(viewer, QStringLiteral("frmHelpLarge"));
    QCOMPARE(shownCaption, caption);
    QCOMPARE(shownTopic, topic);
    // While help was up, both the calling window's strip and the Chemical Properties strip were
    // grey.
    QVERIFY(callerGrey);
    QVERIFY(chemGrey);
    ended();
}

void TestChemDb::keys_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("opener");
    // A control's objectName; an empty value would send the key to the window itself.
    QTest::addColumn<QString>("focus");  // the control that gets the key
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    // The mode expected after the key, checked only while the window is still up.
    QTest::addColumn<QString>("modeAfter");  // while the window is still up

    QTest::newRow("Esc in the message window, save layout, presses Cancel")
        << QStringList{"Text1=80"} << "cmdSave"
        << "txtNewChemNm" << int(Qt::Key_Escape) << true << "";
    QTest::newRow("Esc in the message window, delete layout, presses Cancel")
        << QStringList{"Text1=80"} << "cmdDelete"
        << "cmdDBMess1" << int(Qt::Key_Escape) << true << "";
    // Without a default button in the message window, Return in the new-name box closes nothing,
    // and the mode stays SAVE.
    QTest::newRow("Enter in the new-name box presses no button")
        << QStringList{"Text1=80"} << "cmdSave"
        << "txtNewChemNm" << int(Qt::Key_Return) << false << "SAVE";
    QTest::newRow("Esc in the confirmation window presses Cancel")
        << QStringList{"name=Xylene"} << "cmdSave"
        << "cmdDB_Help" << int(Qt::Key_Escape) << true << "";
    QTest::newRow("Esc in New Chemical presses Cancel")
        << QStringList{} << "cmdNewChem"
        << "Text1" << int(Qt::Key_Escape) << true << "";
}

void TestChemDb::keys() {
    QFETCH(QStringList, setup);
    QFETCH(QString, opener);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, closes);
    QFETCH(QString, modeAfter);
    QVERIFY(useTable({Benzene, Toluene}));
    frmChemProp* chem = chemWindow();
    prepare(chem, setup);
    const QStringList rows = tableRows(dbPath);
    const QStringList boxes = boxesOf(chem);
    const QString name = chem->cboChemName->currentText();
    bool pressed = false;
    press({opener}, true, [&](QWidget* window, QWidget*) {
        QWidget* target = focus.isEmpty() ? window : window->findChild<QWidget*>(focus);
        QVERIFY(target);
        // The focus is set first so the key arrives as it would from the keyboard on that control.
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key));
        pressed = true;
        // Esc must close the window, as checked here; Return in the new-name box must leave it
        // open.
        QCOMPARE(window->isVisible(), !closes);
        if (!closes) {
            QCOMPARE(sim().DbMode, modeAfter);
            QVERIFY(chem->Label1->isGrey());
        }
    });
    QVERIFY(pressed);
    // Whatever the key did, it acted as a cancel: no message, and the table, boxes and name are as
    // they were before the window opened.
    QVERIFY(TestSupport::messages().isEmpty());
    QCOMPARE(tableRows(dbPath), rows);
    QCOMPARE(boxesOf(chem), boxes);
    QCOMPARE(chem->cboChemName->currentText(), name);
    ended();
}

// Without the icon files the windows open without their pictures.
void TestChemDb::missingIcons() {
    QVERIFY(useTable({Benzene}));
    // The program folder is pointed at the temporary directory, which holds only chem.sqlite, so
    // no icon file can be found.
    Program::setFolder(dir->path());
    prepare(chemWindow(), {"Text1=80"});
    QStringList opened;
    // The callback gets the confirmation as the opened window and the message window as the one
    // pressed on. Both pictures must be empty, and OK must still write the change.
    press({"cmdSave", "cmdDBMess1"}, true, [&](QWidget* op, QWidget* msg) {
        QVERIFY(static_cast<frmDBMessage*>(msg)->Image1->pixmap().isNull());
        QVERIFY(static_cast<frmDatabaseOp*>(op)->Image1->pixmap().isNull());
        opened << msg->objectName() << op->objectName();
        static_cast<frmDatabaseOp*>(op)->cmdDB_OK->click();
    });
    QCOMPARE(opened, (QStringList{"frmDBMessage", "frmDatabaseOp"}));
    // Benzene's molar mass becomes 80 even without the icons.
    QCOMPARE(tableRows(dbPath), QStringList{"Benzene|80|2.13|24|557|0|0|0"});
    ended();
}

void TestChemDb::newChemicalOpens() {
    // Opening New Chemical needs no particular record; a single Toluene row is enough.
    QVERIFY(useTable({Toluene}));
    frmChemProp* chem = chemWindow();
    bool seen = false;
    press({"cmdNewChem"}, true, [&](QWidget* window, QWidget*) {
        auto* w = dynamic_cast<frmNewChem*>(window);
        QVERIFY(w);
        seen = true;
        QVERIFY(chem->Label1->isGrey());
        QCOMPARE(w->Label1->text(), QStringLiteral("New Chemical"));
        QVERIFY(!w->Label1->isGrey());
        QCOMPARE(w->Label2->text(), QStringLiteral("Chemical Name"));
        QCOMPARE(w->Label6->text(), QStringLiteral("Molar Mass (g/mol)"));
        QCOMPARE(w->Label10->text(), QStringLiteral("Log Kow"));
        QCOMPARE(w->Label3->text(), QStringLiteral("Metabolism Half-Life in Fish  (hours)"));
        QCOMPARE(w->Frame3->title(), QStringLiteral("Henry's Law Constant"));
        QCOMPARE(w->Label4->text(), QStringLiteral("Henry 's Law Constant (Pa.m \u00B3/mol)"));
        QCOMPARE(w->Label8->text(), QStringLiteral("Water Solubility (g/m\u00B3)"));
        QCOMPARE(w->Label7->text(), QStringLiteral("Vapour Pressure (Pa)"));
        // The five boxes for typed values start empty and enabled. The two derived boxes start as
        // "-" and disabled under option (0).
        for (QLineEdit* b : {w->txtChemName, w->Text1, w->Text5, w->Text2, w->Text6}) {
            QCOMPARE(b->text(), QString());
            QVERIFY(b->isEnabled());
        }
        QVERIFY(w->OptKaw[0]->isChecked());
        QVERIFY(w->Label4->isEnabled());
        for (QLineEdit* b : {w->Text4, w->Text3}) {
            QCOMPARE(b->text(), QStringLiteral("-"));
            QVERIFY(!b->isEnabled());
        }
        QVERIFY(!w->Label8->isEnabled());
        QVERIFY(!w->Label7->isEnabled());
        // Unlike the database windows, New Chemical has OK as its default button.
        QVERIFY(w->cmdCPOK->isDefault());
        QVERIFY(!Ui::isHourglass());
    });
    QVERIFY(seen);
    // Once press() has cancelled New Chemical, the Chemical Properties strip is dark again.
    QVERIFY(!chem->Label1->isGrey());
    // Every opening starts afresh.
    press({"cmdNewChem"}, true, [&](QWidget* window, QWidget*) {
        auto* w = static_cast<frmNewChem*>(window);
        QCOMPARE(w->txtChemName->text(), QString());
        w->txtChemName->setText(QStringLiteral("Xylene"));
        w->OptKaw[1]->click();
        w->cdmCPCanc->click();
    });
    press({"cmdNewChem"}, true, [&](QWidget* window, QWidget*) {
        auto* w = static_cast<frmNewChem*>(window);
        QCOMPARE(w->txtChemName->text(), QString());
        QVERIFY(w->OptKaw[0]->isChecked());
    });
}

void TestChemDb::newChemicalOption() {
    QVERIFY(useTable({Benzene}));
    chemWindow();
    press({"cmdNewChem"}, true, [&](QWidget* window, QWidget*) {
        auto* w = static_cast<frmNewChem*>(window);
        // The "5" typed as a Henry's law constant is replaced by "-" when option (1) is chosen.
        // The solubility and vapour-pressure boxes become empty and editable.
        w->Text6->setText(QStringLiteral("5"));
        w->OptKaw[1]->click();
        QCOMPARE(w->Text6->text(), QStringLiteral("-"));
        QVERIFY(!w->Text6->isEnabled());
        QVERIFY(!w->Label4->isEnabled());
        for (QLineEdit* b : {w->Text4, w->Text3}) {
            QCOMPARE(b->text(), QString());
            QVERIFY(b->isEnabled());
        }
        QVERIFY(w->Label8->isEnabled());
        QVERIFY(w->Label7->isEnabled());

        // A water solubility typed, then the option switched away and back: it is gone.
        w->Text4->setText(QStringLiteral("526"));
        w->Text3->setText(QStringLiteral("3800"));
        // Switching back does not restore the "5": Text6 is empty, and the solubility box shows
        // "-" again.
        w->OptKaw[0]->click();
        QCOMPARE(w->Text6->text(), QString());
        QCOMPARE(w->Text4->text(), QStringLiteral("-"));
        // Switching to option (1) once more empties both boxes instead of bringing back 526 and
        // 3800.
        w->OptKaw[1]->click();
        QCOMPARE(w->Text4->text(), QString());
        QCOMPARE(w->Text3->text(), QString());

        // Clicking the option that is already set changes nothing.
        w->Text4->setText(QStringLiteral("7"));
        // Option (1) is already checked, so this click leaves the typed 7 in place.
        w->OptKaw[1]->click();
        QCOMPARE(w->Text4->text(), QStringLiteral("7"));

        // A highlight goes with any change of the text.
        Ui::setBackColour(w->Text4, Ui::HighlightColour);
        w->OptKaw[0]->click();
        // The switch to option (0) changes Text4 from "7" to "-", and that change clears the
        // highlight.
        QVERIFY(baseColour(w->Text4) != Ui::vbColour(Ui::HighlightColour));
    });
}

void TestChemDb::newChemicalHandOver_data() {
    // Rows under option (0) give five texts, and rows under option (1) give six.
    QTest::addColumn<QStringList>("typed");  // name, MW, LKOW, TMH, then H or WS and VP
    QTest::addColumn<bool>("entered");
    QTest::addColumn<QStringList>("boxes");  // the property window: Text1, 5, 2, 6, 4, 3

    // The texts reach the property window as typed, so " 1e3" and "0.50" are not reformatted.
    QTest::newRow("entered constant, texts as typed")
        << QStringList{"Xylene", "106.160", "3.15", " 1e3", "0.50"} << true
        << QStringList{"106.160", "3.15", " 1e3", "0.50", "-", "-"};
    QTest::newRow("derived constant")
        << QStringList{"Xylene", "106.16", "3.15", "48", "175", "1100"} << false
        << QStringList{"106.16", "3.15", "48", "-", "175", "1100"};
    // New Chemical does not look in the table, so the stored name toluene is accepted, and the
    // table stays unchanged.
    QTest::newRow("the name of a stored chemical is accepted")
        << QStringList{"toluene", "1", "-3", "2", "3"} << true
        << QStringList{"1", "-3", "2", "3", "-", "-"};
}

void TestChemDb::newChemicalHandOver() {
    QFETCH(QStringList, typed);
    QFETCH(bool, entered);
    QFETCH(QStringList, boxes);
    QVERIFY(useTable({Toluene, Benzene}));
    frmChemProp* chem = chemWindow();
    const QStringList rows = tableRows(dbPath);
    // The reminder comes after the window has gone and the property window shows the values.
    bool newChemGone = false;
    QString nameAtReminder;
    // The message handler is replaced by one that still appends each request to
    // TestSupport::messages(). It also records, at the moment the message is shown, whether New
    // Chemical is unloaded and what name the property window shows, and it answers 1.
    setMsgBoxHandler([&](const MsgRequest& r) {
        TestSupport::messages().append(r);
        newChemGone = !Forms::isLoaded(QStringLiteral("frmNewChem"));
        nameAtReminder = chem->cboChemName->currentText();
        return 1;
    });
    press({"cmdNewChem"}, true, [&](QWidget* window, QWidget*) {
        auto* w = static_cast<frmNewChem*>(window);
        w->txtChemName->setText(typed[0]);
        w->Text1->setText(typed[1]);
        w->Text5->setText(typed[2]);
        w->Text2->setText(typed[3]);
        if (entered) {
            w->Text6->setText(typed[4]);
        } else {
            w->OptKaw[1]->click();
            w->Text4->setText(typed[4]);
            w->Text3->setText(typed[5]);
        }
        // OK hands the values over and closes New Chemical within the click, so the window is
        // already hidden here.
        w->cmdCPOK->click();
        QVERIFY(!w->isVisible());
    });
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmNewChem")));
    QCOMPARE(TestSupport::messages().size(), 1);
    const MsgRequest m = TestSupport::messages().first();
    QCOMPARE(m.title, QStringLiteral("Save to Database"));
    QCOMPARE(m.text, QStringLiteral("If you wish to add this chemical permanently\r\nto the "
                                    "Chemical Database, you must click on\r\nthe \"Save\" key "
                                    "under \"Database Operations\"."));
    QCOMPARE(m.style, 48);
    QCOMPARE(sim().MsgAnswer, QStringLiteral("1"));
    QVERIFY(newChemGone);
    // The reminder is shown only after the typed name is already in the property window.
    QCOMPARE(nameAtReminder, typed[0]);

    QCOMPARE(chem->cboChemName->currentText(), typed[0]);
    // The new name is only the combo's edit text; the list still holds the two stored records in
    // table order.
    QCOMPARE(listOf(chem->cboChemName), (QStringList{"Toluene", "Benzene"}));
    QCOMPARE(boxesOf(chem), boxes);
    QCOMPARE(chem->OptKaw[0]->isChecked(), entered);
    QCOMPARE(chem->Text6->isEnabled(), entered);
    QCOMPARE(chem->Label4->isEnabled(), entered);
    for (QWidget* c : {static_cast<QWidget*>(chem->Text4), static_cast<QWidget*>(chem->Text3),
                       static_cast<QWidget*>(chem->Label8), static_cast<QWidget*>(chem->Label7)})
        QCOMPARE(c->isEnabled(), !entered);
    QVERIFY(!chem->Label1->isGrey());
    // Nothing stored, nothing accepted, the cursor and the snapshot where they were.
    QCOMPARE(tableRows(dbPath), rows);
    QCOMPARE(sim().ChemName, QStringLiteral("Accepted"));
    QCOMPARE(sim().MW, 1.0f);
    QCOMPARE(sim().DbMode, QString());
    // dbChemData is still on Toluene, the first record, and the saved snapshot still names
    // Toluene.
    QCOMPARE(chem->dbChemData.text(0).value_or(QString()), QStringLiteral("Toluene"));
    QCOMPARE(Module2::SavedProps.ChemName, QStringLiteral("Toluene"));
    QVERIFY(!Ui::isHourglass());

    // The property window's OK accepts the new chemical.
    chem->cmdCPOK->click();
    QCOMPARE(sim().ChemName, typed[0]);
    QCOMPARE(sim().MW, float(Loc::readNumber(typed[1]).value_or(0)));
}

void TestChemDb::newChemicalRefusedOrCancelled_data() {
    // Each row gives a name, a molar mass, the button to click, and the message title expected
    // (empty when none is expected).
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("molarMass");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");  // field check title; empty: none
    QTest::newRow("empty name") << ""
                                << "5"
                                << "cmdCPOK"
                                << "Incomplete Field";
    // A molar mass of 0 passes the empty-field check but is refused with its own title.
    QTest::newRow("zero molar mass") << "Xylene"
                                     << "0"
                                     << "cmdCPOK"
                                     << "Zero Not Permitted";
    QTest::newRow("cancel") << "Xylene"
                            << "5"
                            << "cdmCPCanc"
                            << "";
}

void TestChemDb::newChemicalRefusedOrCancelled() {
    QFETCH(QString, name);
    QFETCH(QString, molarMass);
    QFETCH(QString, button);
    QFETCH(QString, message);
    QVERIFY(useTable({Benzene}));
    frmChemProp* chem = chemWindow();
    const QStringList boxes = boxesOf(chem);
    bool stayed = false;
    press({"cmdNewChem"}, true, [&](QWidget* window, QWidget*) {
        auto* w = static_cast<frmNewChem*>(window);
        w->txtChemName->setText(name);
        w->Text1->setText(molarMass);
        w->Text5->setText(QStringLiteral("2"));
        w->Text2->setText(QStringLiteral("3"));
        w->Text6->setText(QStringLiteral("4"));
        // After a refused OK, New Chemical stays up with FieldError set and the Chemical
        // Properties strip grey. press() then cancels it.
        w->findChild<QPushButton*>(button)->click();
        stayed = w->isVisible();
        if (stayed) {
            QVERIFY(sim().FieldError);
            QVERIFY(chem->Label1->isGrey());
        }
    });
    // The window stays exactly when a field check refused the OK, and then exactly one message was
    // shown.
    QCOMPARE(stayed, !message.isEmpty());
    QCOMPARE(TestSupport::messages().size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(TestSupport::messages().first().title, message);
    // Nothing handed over.
    QCOMPARE(chem->cboChemName->currentText(), QStringLiteral("Benzene"));
    QCOMPARE(boxesOf(chem), boxes);
    QVERIFY(!chem->Label1->isGrey());
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmNewChem")));
}

// QTEST_MAIN creates the QApplication the windows need and runs the private slots in declaration
// order, each data-driven slot once per row.
QTEST_MAIN(TestChemDb)
#include "tst_chemdb.moc"
