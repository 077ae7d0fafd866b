// The environment side of the database conversation through its real windows: the fish
// window's Save and Delete, the Database Message window, the confirmation window with its
// record operations and reload, and the New Environment and Fish window, over small
// environment databases made with the seed's table.
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

#include "core/declarscalcs.h"
#include "core/snapshot.h"
#include "environment/envfields.h"
#include "environment/frmdbopenv.h"
#include "environment/frmenvdbmessage.h"
#include "environment/frmfishprop.h"
#include "environment/frmnewfish.h"
#include "platform/forms.h"
#include "platform/program.h"
#include "platform/recordtable.h"
#include "platform/ui.h"
#include "support/testsupport.h"

namespace {

// Name, then VF, LF, LA, TAUW, TAUO, GAW, DENP, GAO, DF, GR, FR, CPM, FOC.
const QVariantList Small = {
    "Small fish, clear water", 10, 0.05, 0.02, 1E-05, 1, 5E-07, 1500, 2, 3, 0.005, 3, 1, 0.2};
// The second record, bound by makeDb as its name text and then thirteen doubles in the order given
// above Small. Every test loads Small, Trout and Large in that order unless it asks for fewer
// rows.
const QVariantList Trout = {"Rainbow Trout", 250, 0.06, 0.04, 2E-05, 2, 8E-07, 1200, 2.5, 3.5,
                            0.003,           2,   5,    0.1};
// The third record. Its DENP, GAO and DF values equal Small's, so a match on those columns alone
// cannot tell the two records apart.
const QVariantList Large = {"Large fish", 1000, 0.08, 0.05,  4E-05, 4, 1E-06,
                            1500,         2,    3,    0.001, 1,     2, 0.2};

// Small comes first in the table, so the fish window opens on this name. That is why so many
// checks expect it as the combo box's current text.
const QString SmallName = QStringLiteral("Small fish, clear water");
// The three records as the program shows them, in record order.
const QStringList SmallTexts = {"10", "0.05", "0.02",  "1E-05", "1", "5E-07", "1500",
                                "2",  "3",    "0.005", "3",     "1", "0.2"};
// The texts expected for Trout's stored doubles: 250 reads back as "250" and 2.5 as "2.5". These
// are the forms that tableRecords and the fish window's boxes are compared against.
const QStringList TroutTexts = {"250", "0.06", "0.04",  "2E-05", "2", "8E-07", "1200",
                                "2.5", "3.5",  "0.003", "2",     "5", "0.1"};
// Large's texts in record order, the order used by boxTexts and tableRecords.
const QStringList LargeTexts = {"1000", "0.08", "0.05",  "4E-05", "4", "1E-06", "1500",
                                "2",    "3",    "0.001", "1",     "2", "0.2"};

// A table row as tableRecords() writes it.
QString rec(const QString& name, const QStringList& texts) {
    // Joins the name and the texts with '|'. For example, rec("Pike", {"1.5", "0.05"}) gives
    // "Pike|1.5|0.05". okResults takes the first '|' section back out as the name, so a name here
    // must hold no '|'.
    return name + QLatin1Char('|') + texts.join(QLatin1Char('|'));
}
// The expected rows of the untouched three-record table, in record order, as tableRecords reads
// them back.
const QString SmallRec = rec(SmallName, SmallTexts);
const QString TroutRec = rec("Rainbow Trout", TroutTexts);
const QString LargeRec = rec("Large fish", LargeTexts);

// The list is taken by value, so the shared constants stay as they are. For example,
// with(SmallTexts, VF, "1.50") gives "1.50","0.05","0.02",… and SmallTexts still starts with "10".
// The index must be within the list.
QStringList with(QStringList texts, int index, const QString& text) {
    texts[index] = text;
    return texts;
}
// Record-order positions of some boxes.
constexpr int VF = 0, LF = 1, DENP = 6, FOC = 12;

// The CREATE TABLE statement of the seed database.
QString seedCreateTable() {
    // The seed script is found from this source file's own location through __FILE__, not from the
    // working directory. The tests therefore find it wherever they are run from.
    QFile f(QFileInfo(QStringLiteral(__FILE__))
                .absoluteDir()
                .filePath(QStringLiteral("../DataFile/environment.sql")));
    // An unreadable seed yields an empty statement. makeDb then fails, load returns nullptr, and
    // the test stops at QVERIFY(w).
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString sql = QString::fromUtf8(f.readAll());
    // Only the first CREATE TABLE statement is kept, from its keyword up to and including the next
    // ';'. Any inserts in the seed are left out, so each test decides the rows itself.
    const qsizetype from = sql.indexOf(QLatin1String("CREATE TABLE"));
    const qsizetype to = sql.indexOf(QLatin1Char(';'), from);
    // If either search fails, the result is empty rather than a partial statement.
    return from < 0 || to < 0 ? QString() : sql.mid(from, to - from + 1);
}

// Builds a new database at path holding the seed's table and the given rows, and returns false at
// the first failing step. The CREATE fails if the table already exists, so this works only on a
// fresh file; init gives each test a new temporary directory.
bool makeDb(const QString& path, const QList<QVariantList>& rows) {
    const QString create = seedCreateTable();
    if (create.isEmpty())
        return false;
    sqlite3* db = nullptr;
    // sqlite3_open creates the file if it is missing. encodeName gives the path in the platform's
    // file-name encoding.
    if (sqlite3_open(QFile::encodeName(path).constData(), &db) != SQLITE_OK)
        return false;
    // ok is chained with &&, so the prepare is never tried after a failed CREATE, and the loop
    // stops after the first failed insert.
    bool ok = sqlite3_exec(db, create.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt* st = nullptr;
    // Fourteen placeholders, one for the name and thirteen for the values. This assumes the seed's
    // Env table has exactly fourteen columns in the row's order.
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO Env VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1,
                                  &st, nullptr) == SQLITE_OK;
    for (const QVariantList& row : rows) {
        if (!ok)
            break;
        // The statement is reset before each new set of bindings so it can be stepped again. On
        // the first row the reset does nothing.
        sqlite3_reset(st);
        // SQLITE_TRANSIENT makes SQLite copy the text. The QByteArray made by toUtf8() is a
        // temporary that is gone before sqlite3_step runs.
        sqlite3_bind_text(st, 1, row[0].toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
        // Every value after the name is bound as a double, including whole numbers such as 10 and
        // 1500. The program reads them back as numbers, not as the texts written here.
        for (int i = 1; i < row.size(); ++i)
            sqlite3_bind_double(st, i + 1, row[i].toDouble());
        // An insert that finished gives SQLITE_DONE. Anything else, such as a constraint failure,
        // ends the loop with ok false.
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    // Runs even when the prepare failed, since sqlite3_finalize accepts a null statement. The
    // connection is closed before the windows open the file.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

// The file's records in table order, read apart from the windows: the name, then the
// thirteen values as the program shows them.
QStringList tableRecords(const QString& path) {
    // Reads the file through RecordTable, apart from any window, so the checks see what was
    // actually stored and not what a window shows.
    RecordTable t;
    // A marker row rather than an empty list. An empty list would equal the expected result of the
    // "deleting the last record" case and hide an unreadable file.
    if (!t.open(path, QStringLiteral("Env")))
        return {QStringLiteral("<unreadable>")};
    QStringList out;
    for (; !t.eof(); t.moveNext()) {
        QStringList r{t.text(0).value_or(QStringLiteral("<none>"))};
        // Each value is looked up by field name in EnvFields::RecordOrder, so the result follows
        // record order whatever the table's column order is.
        for (const EnvFields::Box& b : EnvFields::RecordOrder)
            r << t.text(QString::fromLatin1(b.field)).value_or(QStringLiteral("<none>"));
        out << r.join(QLatin1Char('|'));
    }
    return out;
}

// Finds a line edit by object name. Callers dereference the result unchecked, so every name asked
// for must exist in the window.
QLineEdit* box(QWidget* w, const char* name) {
    return w->findChild<QLineEdit*>(QString::fromLatin1(name));
}

// The thirteen boxes of a fish window in record order.
QStringList boxTexts(QWidget* w) {
    QStringList texts;
    // Uses the same RecordOrder as tableRecords, so a window's boxes and a stored row can be
    // compared entry by entry.
    for (const EnvFields::Box& b : EnvFields::RecordOrder)
        texts << box(w, b.box)->text();
    return texts;
}

QStringList listItems(const QComboBox* c) {
    QStringList items;
    // Collects every entry of the combo box in list order, to compare with the names of the
    // table's rows.
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

// The thirteen value labels of the confirmation window in record order.
QStringList valueTexts(const frmDbOpEnv* w) {
    QStringList texts;
    // The thirteen labels are named explicitly in record order; Label31 is seventh, the DENP
    // position. The order must match SmallTexts and the other expected lists.
    for (const QLabel* l :
         {w->Label12, w->Label14, w->Label16, w->Label17, w->Label18, w->Label19, w->Label31,
          w->Label20, w->Label21, w->Label25, w->Label26, w->Label28, w->Label29})
        texts << l->text();
    return texts;
}

bool highlighted(QWidget* w) {
    // A box counts as highlighted when its Base palette colour is the program's highlight colour.
    return w->palette().color(QPalette::Base) == Ui::vbColour(Ui::HighlightColour);
}

// Edits of the fish window before a route: "cboEnvName=Pike", "Text9=0.25".
void applyEdits(frmFishProp* w, const QStringList& edits) {
    // Each edit is split at its first '='. For example, "cboEnvName=SMALL fish, clear water" gives
    // the control "cboEnvName" and everything after the '=' as text.
    for (const QString& e : edits) {
        const qsizetype at = e.indexOf(QLatin1Char('='));
        const QString control = e.left(at), text = e.mid(at + 1);
        // The name goes into the combo box's edit field, so its list of stored names stays as it
        // was. Any other control must be a line edit with that object name.
        if (control == QLatin1String("cboEnvName"))
            w->cboEnvName->setEditText(text);
        else
            w->findChild<QLineEdit*>(control)->setText(text);
    }
}

// What happened during a conversation, in order: each window as it opens ("open frmX
// [mode]"), each message box ("box Title [mode]"), and around the action under test
// ("before [mode]", "after [mode]").
QStringList trace;
// Each entry carries the mode at that moment. For example, "before [SAVE]" followed by "open
// frmDbOpEnv [CHANGE]" shows that the action opened the confirmation after switching the mode.
void note(const QString& what) {
    trace << what + QStringLiteral(" [") + sim().DbMode + ']';
}

// Run on a window by the action "inspect".
std::function<void(QWidget*)> inspector;
// Run at every message box, before it is answered.
std::function<void(const MsgRequest&)> atBox;
// Help topics asked for, each with the title strips that were grey while the viewer was up.
QStringList helpSeen;

// Names every grey title strip of every loaded form as "form.strip", for example
// "frmFishProp.Label1,frmEnvDBMessage.Label1" once joined. FakeHelp records this while it is up.
QStringList greyStrips() {
    QStringList grey;
    for (const QString& form : Forms::loadedNames()) {
        for (const TitleStrip* t : Forms::find(form)->findChildren<TitleStrip*>()) {
            if (t->isGrey())
                grey << form + QLatin1Char('.') + t->objectName();
        }
    }
    return grey;
}

// Stands in for the large help viewer: notes what it was asked and closes again.
class FakeHelp : public Form {
public:
    // Registered by init as the factory for "frmHelpLarge", so any help request the windows make
    // opens this form instead.
    FakeHelp() : Form("frmHelpLarge", 3000, 2000) {}

protected:
    // The base class handles the show first. The topic and the grey strips are then read while the
    // asking window is still waiting.
    void showEvent(QShowEvent* e) override {
        Form::showEvent(e);
        note(QStringLiteral("open frmHelpLarge"));
        helpSeen << sim().HelpTopic + QLatin1Char(' ') + greyStrips().join(QLatin1Char(','));
        // Clearing the topic and unloading are deferred to the event loop, so the form finishes
        // showing before it goes. newFishCancel checks afterwards that HelpTopic is empty.
        QTimer::singleShot(0, this, [] {
            sim().HelpTopic.clear();
            Forms::unload(QStringLiteral("frmHelpLarge"));
        });
    }
};

// Returns the first of the names that exists in the window. This lets one action word serve
// windows whose buttons are named differently; for example, OK is cmdDB_OK in the confirmation and
// cmdEP_OK in the New Fish window.
QPushButton* firstButton(QWidget* w, std::initializer_list<const char*> names) {
    for (const char* n : names) {
        if (auto* b = w->findChild<QPushButton*>(QString::fromLatin1(n)))
            return b;
    }
    return nullptr;
}

// One action in a window: "Save", "Delete", "Change", "Database", "Simulation",
// "Rename=<new name>", "OK", "Cancel", "Help", "Esc", "Enter", "EnterName" (Enter in the new
// name box) or "inspect"; a leading "*" marks the action under test.
void act(QWidget* w, QString action) {
    // The marked action is bracketed by "before" and "after" notes, so transitions can find what
    // happened between them in the trace.
    const bool underTest = action.startsWith(QLatin1Char('*'));
    if (underTest) {
        action.remove(0, 1);
        note(QStringLiteral("before"));
    }
    QPushButton* b = nullptr;
    // "inspect" only runs the current test's inspector on this window and never writes an "after"
    // note.
    if (action == QLatin1String("inspect")) {
        if (inspector)
            inspector(w);
        return;
    } else if (action == QLatin1String("Esc") || action == QLatin1String("Enter") ||
               action == QLatin1String("EnterName")) {
        // The window's first control takes the focus once the window is active.
        QTest::qWaitFor([w] { return w->focusWidget() != nullptr; }, 1000);
        // If nothing has taken the focus within the second, the key goes to the window itself.
        QWidget* target = w->focusWidget() ? w->focusWidget() : w;
        // "EnterName" puts the focus on the new name box before pressing Return. The test can then
        // check that Enter there presses no button.
        if (action == QLatin1String("EnterName")) {
            target = w->findChild<QLineEdit*>(QStringLiteral("Text1"));
            target->setFocus();
            action = QStringLiteral("Enter");
        }
        // Only Escape and Return are sent. Either goes to the focused control, so it reaches
        // whatever the window does with that key.
        QTest::keyClick(target, action == QLatin1String("Esc") ? Qt::Key_Escape : Qt::Key_Return);
    } else {
        if (action == QLatin1String("Save"))
            b = firstButton(w, {"cmdSave"});
        else if (action == QLatin1String("Delete"))
            b = firstButton(w, {"cmdDelete"});
        else if (action == QLatin1String("Change") || action == QLatin1String("Database"))
            b = firstButton(w, {"cmdDBMess1"});
        else if (action == QLatin1String("Simulation"))
            b = firstButton(w, {"cmdDBMess3"});
        else if (action.startsWith(QLatin1String("Rename="))) {
            // "Rename=" with nothing after it types an empty name. mid(7) skips the seven
            // characters of "Rename=".
            if (auto* t = w->findChild<QLineEdit*>(QStringLiteral("Text1")))
                t->setText(action.mid(7));
            b = firstButton(w, {"cmdDBMess2"});
        } else if (action == QLatin1String("OK"))
            b = firstButton(w, {"cmdDB_OK", "cmdEP_OK"});
        else if (action == QLatin1String("Cancel"))
            b = firstButton(w, {"cmdDBMessCanc", "cmdDB_Canc", "cmdEnvParmCanc"});
        else if (action == QLatin1String("Help"))
            b = firstButton(w, {"cmdDBOpHelp", "cmdDB_Help", "cmdEP_Help"});
        // A button that is missing or hidden is noted as "cannot …", which checkEnded rejects. A
        // window other than the fish window is unloaded so that its modal wait ends.
        if (!b || b->isHidden()) {
            // Never leave a window waiting for a click that cannot come.
            note(QStringLiteral("cannot ") + action + QStringLiteral(" in ") + w->objectName());
            if (w->objectName() != QLatin1String("frmFishProp"))
                Forms::unload(w->objectName());
            return;
        }
        // The click runs the handler at once. A window it opens is handled by the scheduled step
        // before the click returns, so "after" records the mode once that window has closed.
        b->click();
    }
    if (underTest)
        note(QStringLiteral("after"));
}

// Acts on the window that opens next with route[i] (actions joined by "|"), and so on down
// the route; each step schedules the next before its last action, which opens it.
void schedule(const QStringList& route, int i) {
    // Handles the next modal window that appears. If that turns out to be the fish window, the
    // step's window never opened; this is noted as "no window" and the actions are dropped.
    TestSupport::onNextModal([route, i](QWidget* w) {
        if (w->objectName() == QLatin1String("frmFishProp")) {
            note(QStringLiteral("no window"));
            return;
        }
        note(QStringLiteral("open ") + w->objectName());
        // One route entry is split into its actions. For example, "inspect|Help|inspect|Esc" runs
        // four actions on the same window.
        const QStringList actions = route[i].split(QLatin1Char('|'));
        for (int k = 0; k < actions.size(); ++k) {
            // The next step is registered just before the last action, the one meant to open the
            // next window, so that this action's window is the one the handler waits for. The
            // final entry registers nothing.
            if (k == actions.size() - 1 && i + 1 < route.size())
                schedule(route, i + 1);
            act(w, actions[k]);
        }
    });
}

// Runs a conversation from the fish window: route[0] is its button, each later entry the
// actions in the next window that opens.
void run(frmFishProp* w, const QStringList& route) {
    // route[0] is clicked on the fish window itself. Only later entries need a window to open
    // first.
    if (route.size() > 1)
        schedule(route, 1);
    act(w, route[0]);
}

// Each label's text, line by line, fits its place and its place fits its parent.
QStringList overflowing(QWidget* window) {
    // Collects the names of visible labels whose text does not fit. A label is counted when its
    // widest line or its total line height exceeds its contents rectangle, or when it reaches past
    // its parent's right or bottom edge.
    QStringList bad;
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (l->isHidden() || l->text().isEmpty() || !l->isVisibleTo(window))
            continue;
        const QStringList lines = l->text().split(QLatin1Char('\n'));
        int width = 0;
        // The windows break lines with "\n\r". After the split on '\n', each line begins with
        // '\r', which is measured as a blank.
        for (QString line : lines)
            width = std::max(width, l->fontMetrics().horizontalAdvance(
                                        line.replace(QLatin1Char('\r'), QLatin1Char(' '))));
        // Height is the line count times the line spacing. For example, three lines at a spacing
        // of 16 need 48 pixels.
        const int height = int(lines.size()) * l->fontMetrics().lineSpacing();
        const QRect room = l->contentsRect();
        if (width > room.width() || height > room.height() ||
            l->geometry().right() > l->parentWidget()->rect().right() ||
            l->geometry().bottom() > l->parentWidget()->rect().bottom())
            bad << l->objectName();
    }
    // No label runs into another one of its frame.
    const QList<QLabel*> labels = window->findChildren<QLabel*>();
    // Each unordered pair is checked once, through the pointer comparison a < b, and only between
    // labels with the same parent that both show text.
    for (QLabel* a : labels) {
        for (QLabel* b : labels) {
            if (a < b && a->parentWidget() == b->parentWidget() && a->isVisibleTo(window) &&
                b->isVisibleTo(window) && !a->text().isEmpty() && !b->text().isEmpty() &&
                a->geometry().intersects(b->geometry()))
                bad << a->objectName() + QLatin1Char('/') + b->objectName();
        }
    }
    // A visible button fails when its caption is at least as wide as the button, so the caption
    // must be strictly narrower.
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        if (!b->isHidden() && b->fontMetrics().horizontalAdvance(b->text()) >= b->width())
            bad << b->objectName();
    }
    return bad;
}

}  // namespace

class tst_EnvDb : public QObject {
    Q_OBJECT

private:
    // A new temporary directory for each test is made in init. Replacing it removes the previous
    // one and its database.
    std::unique_ptr<QTemporaryDir> dir;
    QString dbPath;
    // Created in init and deleted in cleanup, so it never outlives one test.
    QTimer* watchdog = nullptr;

    // Builds the database, by default all three records, then opens the fish window on it. It
    // returns nullptr if the file could not be made.
    frmFishProp* load(const QList<QVariantList>& rows = {Small, Trout, Large}) {
        return makeDb(dbPath, rows) ? openFishWindow() : nullptr;
    }
    // The fish window shown over the database file as it is.
    frmFishProp* openFishWindow() {
        // The path is set first, so it is in place when the fish window is fetched and shown.
        sim().EnvDbPath = dbPath;
        frmFishProp* w = Forms::get<frmFishProp>();
        w->show();
        return w;
    }

    // Every way out ends the conversation: mode idle, no new name, the fish window's title
    // strip dark, none of its child windows left, every scheduled action run.
    void checkEnded() {
        // A finished conversation leaves no mode and no pending new name.
        QCOMPARE(sim().DbMode, QString());
        QCOMPARE(sim().NewEnvName, QString());
        const frmFishProp* w = Forms::find<frmFishProp>();
        QVERIFY(w);
        QVERIFY(!w->Label1->isGrey());
        // None of the conversation's windows may still be loaded.
        for (const char* form : {"frmEnvDBMessage", "frmDbOpEnv", "frmNewFish"})
            QVERIFY2(!Forms::isLoaded(QString::fromLatin1(form)), form);
        // Every action scheduled down the route must have run, or a window expected along the way
        // never opened.
        QVERIFY(TestSupport::modalActionsDone());
        QVERIFY(!Ui::isHourglass());
        // A "cannot" note means an action found no button. A "stuck" note means the watchdog had
        // to close a window. Either fails the test, and the whole trace is shown.
        for (const QString& t : trace)
            QVERIFY2(
                !t.startsWith(QLatin1String("cannot")) && !t.startsWith(QLatin1String("stuck")),
                qPrintable(trace.join(QLatin1String("; "))));
    }

private slots:
    void init() {
        // Each test starts from a fresh program state, with the fake help viewer registered and
        // the shared trace and hooks cleared.
        TestSupport::freshProgram();
        Forms::registerFactory(QStringLiteral("frmHelpLarge"), [] { return new FakeHelp(); });
        trace.clear();
        helpSeen.clear();
        inspector = nullptr;
        atBox = nullptr;
        // Every message box is noted with its title and the mode, passed to atBox, recorded, and
        // answered with 1. The tests accordingly expect MsgAnswer to be "1".
        setMsgBoxHandler([](const MsgRequest& r) {
            note(QStringLiteral("box ") + r.title);
            if (atBox)
                atBox(r);
            TestSupport::messages().append(r);
            return 1;
        });
        dir = std::make_unique<QTemporaryDir>();
        // The database lives in this test's temporary directory, so tests never share a file.
        dbPath = dir->filePath(QStringLiteral("dbEnv_Ombrel.sqlite"));

        // A window that nothing will click is closed, so that a fault fails the test
        // instead of hanging it.
        watchdog = new QTimer(this);
        // The timestamp and the last window seen are held in shared pointers. The lambda keeps
        // them across timeouts and can change them through its copies.
        auto since = std::make_shared<QElapsedTimer>();
        auto last = std::make_shared<QPointer<QWidget>>();
        connect(watchdog, &QTimer::timeout, this, [since, last] {
            // Only a modal window other than the fish window is watched, and only once every
            // scheduled action has run. Otherwise the record is reset, so time spent on scheduled
            // work never counts.
            QWidget* top = QApplication::activeModalWidget();
            if (!top || top->objectName() == QLatin1String("frmFishProp") ||
                !TestSupport::modalActionsDone()) {
                *last = nullptr;
                return;
            }
            // A new top window restarts the clock. The same window still up after more than 2000
            // ms, checked every 100 ms, is noted as "stuck" and unloaded.
            if (top != *last) {
                *last = top;
                since->start();
            } else if (since->elapsed() > 2000) {
                note(QStringLiteral("stuck ") + top->objectName());
                Forms::unload(top->objectName());
            }
        });
        watchdog->start(100);
    }
    void cleanup() {
        // The watchdog goes first so it cannot fire while the windows are being torn down.
        delete watchdog;
        watchdog = nullptr;
        // Undoes the empty folder set by missingIcon, so later tests find the program's folder
        // again.
        Program::setFolder(QString());
        // Restores owner read and write on the file, undoing the read-only setting that
        // failedWrite applies.
        if (!dbPath.isEmpty())
            QFile::setPermissions(dbPath, QFile::ReadOwner | QFile::WriteOwner);
        Forms::unloadAll();
        TestSupport::flushDeletes();
        // An empty handler removes the test's message box handler, which refers to this test's
        // globals.
        setMsgBoxHandler({});
    }

    void transitions_data();
    void transitions();
    void messageLayouts_data();
    void messageLayouts();
    void renameRefusals_data();
    void renameRefusals();
    void confirmationTexts_data();
    void confirmationTexts();
    void okResults_data();
    void okResults();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void failedWrite_data();
    void failedWrite();
    void missingIcon_data();
    void missingIcon();
    void newFishHandsOver_data();
    void newFishHandsOver();
    void newFishCancel_data();
    void newFishCancel();
    void newFishRefusals_data();
    void newFishRefusals();
    void newFishStoredName();
    void textsFit_data();
    void textsFit();
};

// ---------------------------------------------------------------------------------------
// The mode machine, row by row, through the real windows.

void tst_EnvDb::transitions_data() {
    // Each row gives the fish window edits, the route with the action under test marked, the mode
    // before that action, the mode right after it, and what appears first.
    QTest::addColumn<QStringList>("edits");  // of the fish window first
    QTest::addColumn<QStringList>("route");  // the action under test marked with "*"
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("opens");  // a window, "box <title>" or "none"

    // Text9 is the FOC box. 0.25 differs from Small's stored 0.2, so Small is found with a value
    // that differs.
    const QStringList changed = {"Text9=0.25"};
    // Pike is not in the table, so the name lookup fails.
    const QStringList unknown = {"cboEnvName=Pike"};
    const QString msg = "frmEnvDBMessage", conf = "frmDbOpEnv";

    // The field check refuses before any lookup, so the mode stays empty and only the box appears.
    QTest::newRow("idle, Save, field check fails")
        << QStringList{"Text8=0"} << QStringList{"*Save"} << ""
        << ""
        << "box Zero Not Permitted";
    QTest::newRow("idle, Save, not found") << unknown << QStringList{"*Save", "Cancel"} << ""
                                           << "ADD" << conf;
    QTest::newRow("idle, Save, found with all values equal")
        << QStringList{} << QStringList{"*Save"} << ""
        << ""
        << "box Cannot Save Current Environment";
    QTest::newRow("idle, Save, found with a value that differs")
        << changed << QStringList{"*Save", "Cancel"} << ""
        << "SAVE" << msg;
    QTest::newRow("idle, Delete, not found") << unknown << QStringList{"*Delete", "Cancel"} << ""
                                             << "DELETE_SIM" << conf;
    QTest::newRow("idle, Delete, found with all values equal")
        << QStringList{} << QStringList{"*Delete", "Cancel"} << ""
        << "DELETE_DB" << conf;
    QTest::newRow("idle, Delete, found with a value that differs")
        << changed << QStringList{"*Delete", "Cancel"} << ""
        << "DELETE" << msg;

    // These rows begin in the Database Message window after Save or Delete has opened it with a
    // changed value.
    QTest::newRow("SAVE, Change") << changed << QStringList{"Save", "*Change", "Cancel"} << "SAVE"
                                  << "CHANGE" << conf;
    QTest::newRow("SAVE, Rename, empty name")
        << changed << QStringList{"Save", "*Rename=|Cancel"} << "SAVE"
        << "SAVE"
        << "box Environment Name Incomplete";
    // Names are compared without regard to case, so "RAINBOW TROUT" is refused as Trout's name and
    // the window stays in SAVE.
    QTest::newRow("SAVE, Rename, stored name in upper case")
        << changed << QStringList{"Save", "*Rename=RAINBOW TROUT|Cancel"} << "SAVE"
        << "SAVE"
        << "box Duplicate Environment Name";
    QTest::newRow("SAVE, Rename, the name being saved in other case")
        << changed << QStringList{"Save", "*Rename=small fish, clear water|Cancel"} << "SAVE"
        << "SAVE"
        << "box Duplicate Environment Name";
    QTest::newRow("SAVE, Rename, new name")
        << changed << QStringList{"Save", "*Rename=Pike", "Cancel"} << "SAVE"
        << "ADD_R" << conf;
    // "Rainbow Trout " with its trailing blank is not a stored name, so it is accepted as new.
    QTest::newRow("SAVE, Rename, stored name with a trailing blank")
        << changed << QStringList{"Save", "*Rename=Rainbow Trout ", "Cancel"} << "SAVE"
        << "ADD_R" << conf;
    QTest::newRow("DELETE, Database")
        << changed << QStringList{"Delete", "*Database", "Cancel"} << "DELETE"
        << "DELETE_DB" << conf;
    QTest::newRow("DELETE, Simulation")
        << changed << QStringList{"Delete", "*Simulation", "Cancel"} << "DELETE"
        << "DELETE_SIM" << conf;
    QTest::newRow("SAVE, Cancel") << changed << QStringList{"Save", "*Cancel"} << "SAVE"
                                  << ""
                                  << "none";
    QTest::newRow("SAVE, Esc") << changed << QStringList{"Save", "*Esc"} << "SAVE"
                               << ""
                               << "none";
    QTest::newRow("DELETE, Cancel") << changed << QStringList{"Delete", "*Cancel"} << "DELETE"
                                    << ""
                                    << "none";
    QTest::newRow("DELETE, Esc") << changed << QStringList{"Delete", "*Esc"} << "DELETE"
                                 << ""
                                 << "none";
    // No button is the default: Enter in the new name box presses nothing.
    QTest::newRow("SAVE, Enter in the new name box")
        << changed << QStringList{"Save", "*EnterName|Cancel"} << "SAVE"
        << "SAVE"
        << "none";
    // Help leaves the window up in its mode; the added Cancel then closes it.
    QTest::newRow("SAVE, Help") << changed << QStringList{"Save", "*Help|Cancel"} << "SAVE"
                                << "SAVE"
                                << "frmHelpLarge";
    QTest::newRow("DELETE, Help") << changed << QStringList{"Delete", "*Help|Cancel"} << "DELETE"
                                  << "DELETE"
                                  << "frmHelpLarge";

    // The confirmation window, reached in each of its modes.
    const struct {
        // Each entry reaches the confirmation in one mode. Any words after the mode name only tell
        // apart routes to the same mode.
        const char* mode;
        QStringList edits;
        QStringList route;  // up to the confirmation window
    } confirmations[] = {
        {"ADD", unknown, {"Save"}},
        {"ADD_R", changed, {"Save", "Rename=Pike"}},
        {"CHANGE", changed, {"Save", "Change"}},
        {"DELETE_DB", {}, {"Delete"}},
        {"DELETE_DB after Database", changed, {"Delete", "Database"}},
        {"DELETE_SIM", unknown, {"Delete"}},
        {"DELETE_SIM after Simulation", changed, {"Delete", "Simulation"}},
    };
    // Seven routes times five events gives thirty-five rows. The mode is the first word, so
    // "DELETE_DB after Database" checks against DELETE_DB.
    for (const auto& c : confirmations) {
        const QString mode = QString::fromLatin1(c.mode).section(QLatin1Char(' '), 0, 0);
        for (const char* event : {"OK", "Cancel", "Help", "Esc", "Enter"}) {
            const QString e = QString::fromLatin1(event);
            // Enter presses the focused button: OK, which has the focus as the window opens.
            const bool stays = e == QLatin1String("Help") || e == QLatin1String("Esc");
            QStringList route = c.route;
            route << QStringLiteral("*") + e + (stays ? QStringLiteral("|Cancel") : QString());
            // Row names read like "ADD_R, confirmation Esc".
            QTest::addRow("%s, confirmation %s", c.mode, event)
                << c.edits << route << mode << (stays ? mode : QString())
                << (e == QLatin1String("Help") ? QStringLiteral("frmHelpLarge")
                                               : QStringLiteral("none"));
        }
    }
}

// Runs the route on the three-record table, then checks the trace entry right after "before
// [from]". That entry is the first thing the action under test caused.
void tst_EnvDb::transitions() {
    QFETCH(QStringList, edits);
    QFETCH(QStringList, route);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, opens);
    frmFishProp* w = load();
    QVERIFY(w);
    applyEdits(w, edits);
    run(w, route);

    const QString all = trace.join(QLatin1String("; "));
    // The first matching entry is used, so a route whose mode label repeats is judged at its first
    // occurrence.
    const qsizetype at = trace.indexOf(QStringLiteral("before [") + from + ']');
    QVERIFY2(at >= 0 && at + 1 < trace.size(), qPrintable(all));
    const QString next = trace[at + 1];
    // For example, opens "frmDbOpEnv" with to "ADD" expects "open frmDbOpEnv [ADD]", "none" with
    // to "" expects "after []", and a box expects "box <title> [mode]".
    const QString expected =
        (opens == QLatin1String("none")           ? QStringLiteral("after")
         : opens.startsWith(QLatin1String("box")) ? opens
                                                  : QStringLiteral("open ") + opens) +
        QStringLiteral(" [") + to + ']';
    QVERIFY2(next == expected,
             qPrintable(QStringLiteral("%1 expected, got: %2").arg(expected, all)));
    // Help asks for the topic of the window and its layout, with that window's title strip
    // grey, and changes nothing: the window is still up afterwards.
    if (opens == QLatin1String("frmHelpLarge")) {
        // The topic depends on the window that asked: the message window in SAVE or DELETE, or the
        // confirmation in any other mode. In each case the asking window's strip is grey along
        // with the fish window's.
        const QString expectedHelp = from == QLatin1String("SAVE")
                                         ? "ENVDBMessS frmFishProp.Label1,frmEnvDBMessage.Label1"
                                     : from == QLatin1String("DELETE")
                                         ? "ENVDBMessD frmFishProp.Label1,frmEnvDBMessage.Label1"
                                         : "ENVDB_OP frmFishProp.Label1,frmDbOpEnv.Label23";
        QCOMPARE(helpSeen, QStringList{expectedHelp});
        QVERIFY2(trace.contains(QStringLiteral("after [") + to + ']'), qPrintable(all));
    }
    checkEnded();
}

// ---------------------------------------------------------------------------------------
// The Database Message window.

void tst_EnvDb::messageLayouts_data() {
    // Each layout row gives the fish window button, whether it is the save layout, the first
    // button's caption, the texts of Label2, Label3 and the chosen frame's label, and the help
    // topic.
    QTest::addColumn<QString>("button");  // of the fish window
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("first");  // caption of cmdDBMess1
    QTest::addColumn<QString>("label2");
    QTest::addColumn<QString>("label3");
    QTest::addColumn<QString>("choice");  // Label6 (save) or Label5 (delete)
    QTest::addColumn<QString>("topic");

    // Lines are broken with "\n\r" inside the texts, as the window shows them.
    QTest::newRow("save layout")
        << "Save" << true << "Change"
        << "The environment you have selected to save is in the\n\rEnvironment Database, however "
           "one or more of the environment\n\rproperties differ from those in the Database."
        << "If you wish to change (or overwrite) the original values\n\rwith the current values, "
           "select \"Change\"."
        << "If you wish to save these values without altering the\n\roriginal values, you must "
           "rename the environment.\n\rAfter entering a new name, select \"Rename\"."
        << "ENVDBMessS";
    QTest::newRow("delete layout")
        << "Delete" << false << "Database"
        << "The environment you have selected for deletion is in the\n\rEnvironment Database, "
           "however one or more of the environment\n\rproperties differ from those in the "
           "database."
        << "If you wish to remove this environment and its original values\n\rfrom the "
           "Environment Database, select \"Database\"."
        << "If you wish to remove the current environment and its values from\n\rthis "
           "simulation only, select \"Simulation\"."
        << "ENVDBMessD";
}

// Layout and texts, then Help keeps the window as it was, then Esc acts as Cancel and leaves
// the fish window as it was.
void tst_EnvDb::messageLayouts() {
    // Opens the message window through Save or Delete, reads its layout, asks for help, reads it
    // again, then leaves with Esc.
    QFETCH(QString, button);
    QFETCH(bool, save);
    QFETCH(QString, first);
    QFETCH(QString, label2);
    QFETCH(QString, label3);
    QFETCH(QString, choice);
    QFETCH(QString, topic);
    frmFishProp* w = load();
    QVERIFY(w);
    // 1600 differs from Small's stored DENP of 1500, so the record is found with a changed value
    // and the message window opens.
    w->Text13->setText(QStringLiteral("1600"));
    const QStringList before = boxTexts(w);
    // A leftover new name must be cleared by the time the message window is up; the first
    // inspection checks for that.
    sim().NewEnvName = QStringLiteral("left over");

    struct {
        bool seen = false;
        QString newName, label2, label3, label4, label5, label6, first, typedAfterHelp, mode;
        bool frame4 = false, frame2 = false, rename = false, simulation = false, icon = false;
        bool hourglass = true, stillOpen = false;
    } s;
    // The first inspection records the layout and types "typed" into the name box. The second,
    // after help, checks that the window, the typed text and the mode all survived.
    inspector = [&s](QWidget* win) {
        auto* m = static_cast<frmEnvDBMessage*>(win);
        if (s.seen) {  // after Help
            s.stillOpen = m->isVisible();
            s.typedAfterHelp = m->Text1->text();
            s.mode = sim().DbMode;
            return;
        }
        s.seen = true;
        s.newName = sim().NewEnvName;
        s.label2 = m->Label2->text();
        s.label3 = m->Label3->text();
        s.label4 = m->Label4->text();
        s.label5 = m->Label5->text();
        s.label6 = m->Label6->text();
        s.first = m->cmdDBMess1->text();
        s.frame4 = !m->Frame4->isHidden();
        s.frame2 = !m->Frame2->isHidden();
        s.rename = !m->cmdDBMess2->isHidden();
        s.simulation = !m->cmdDBMess3->isHidden();
        s.icon = !m->Image1->pixmap().isNull();
        s.hourglass = Ui::isHourglass();
        m->Text1->setText(QStringLiteral("typed"));
    };
    // Both inspections and Help happen in the same window, and Esc closes it.
    run(w, {button, "inspect|Help|inspect|Esc"});

    QVERIFY(s.seen);
    QCOMPARE(s.newName, QString());
    QCOMPARE(s.first, first);
    QCOMPARE(s.frame4, save);
    QCOMPARE(s.rename, save);
    QCOMPARE(s.frame2, !save);
    QCOMPARE(s.simulation, !save);
    QCOMPARE(s.label2, label2);
    QCOMPARE(s.label3, label3);
    QCOMPARE(save ? s.label6 : s.label5, choice);
    QCOMPARE(save ? s.label5 : s.label6, QString());  // only the visible frame's label is filled
    QCOMPARE(s.label4, QStringLiteral("If neither action is desired, select \"Cancel\" to "
                                      "return\n\rto the Environment Properties form."));
    QVERIFY(s.icon);
    QVERIFY(!s.hourglass);

    QCOMPARE(helpSeen, QStringList{topic + " frmFishProp.Label1,frmEnvDBMessage.Label1"});
    QVERIFY(s.stillOpen);
    QCOMPARE(s.typedAfterHelp, QStringLiteral("typed"));
    QCOMPARE(s.mode, save ? QStringLiteral("SAVE") : QStringLiteral("DELETE"));

    // After Esc the fish window keeps its name, its boxes including the 1600 edit, and the table
    // is untouched.
    checkEnded();
    QCOMPARE(w->cboEnvName->currentText(), SmallName);
    QCOMPARE(boxTexts(w), before);
    QCOMPARE(tableRecords(dbPath), QStringList({SmallRec, TroutRec, LargeRec}));
}

// Each row is a name typed into the rename box, with the box title and text it should raise.
void tst_EnvDb::renameRefusals_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // The texts use "\r\n" line breaks, unlike the windows' labels.
    const QString incomplete = "The new environment name has not\r\nbeen completed.  Please enter.";
    const QString duplicate =
        "This environment name is already in use.\r\nPlease enter a different name.";
    QTest::newRow("empty name") << ""
                                << "Environment Name Incomplete" << incomplete;
    QTest::newRow("stored name in upper case") << "RAINBOW TROUT"
                                               << "Duplicate Environment Name" << duplicate;
    QTest::newRow("stored name in lower case") << "large fish"
                                               << "Duplicate Environment Name" << duplicate;
}

// A refused name: its message (written into the shared Rename entries at the click), the box
// highlighted and focused with the typed text, the mode kept; typing clears the highlight.
void tst_EnvDb::renameRefusals() {
    // Each refused name must raise exactly one box and leave the message window up in SAVE.
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QString, text);
    frmFishProp* w = load();
    QVERIFY(w);
    // A changed FOC makes Save open the message window.
    w->Text9->setText(QStringLiteral("0.25"));
    // As the chemical side's Rename leaves them.
    MessageTable& m = sim().Messages;
    // The shared message entries are preset to other text, so the test shows that Rename writes
    // its own titles and texts at the click.
    m.TitleNameIncomplete = m.TitleDupName = QStringLiteral("Chemical");
    m.MsgNameIncomplete = m.MsgDupName = QStringLiteral("chemical text");

    struct {
        QString kept, mode;
        bool open = false, lit = false, focused = false, litAfterTyping = true;
    } s;
    // Runs after the refusal box has been answered. It records the window's state, then types one
    // character to see whether the highlight goes.
    inspector = [&s](QWidget* win) {
        auto* d = static_cast<frmEnvDBMessage*>(win);
        s.kept = d->Text1->text();
        s.mode = sim().DbMode;
        s.open = Forms::isLoaded(QStringLiteral("frmEnvDBMessage")) && d->isVisible();
        s.lit = highlighted(d->Text1);
        s.focused = d->focusWidget() == d->Text1;
        QTest::keyClicks(d->Text1, QStringLiteral("x"));
        s.litAfterTyping = highlighted(d->Text1);
    };
    // The typed name, empty or not, is followed by an inspection and a Cancel in the same window.
    run(w, {"Save", "Rename=" + typed + "|inspect|Cancel"});

    QCOMPARE(TestSupport::messages().size(), 1);
    const MsgRequest& r = TestSupport::messages()[0];
    QCOMPARE(r.title, title);
    QCOMPARE(r.text, text);
    // The box's style is compared as the number the code passes.
    QCOMPARE(r.style, 48);
    QCOMPARE(sim().MsgAnswer, QStringLiteral("1"));
    QCOMPARE(m.TitleNameIncomplete, QStringLiteral("Environment Name Incomplete"));
    QCOMPARE(m.MsgNameIncomplete,
             QStringLiteral("The new environment name has not\r\nbeen completed.  Please enter."));
    QCOMPARE(m.TitleDupName, QStringLiteral("Duplicate Environment Name"));
    QCOMPARE(m.MsgDupName, QStringLiteral("This environment name is already in use.\r\nPlease "
                                          "enter a different name."));

    QVERIFY(s.open);
    QCOMPARE(s.kept, typed);
    QCOMPARE(s.mode, QStringLiteral("SAVE"));
    QVERIFY(s.lit);
    QVERIFY(s.focused);
    QVERIFY(!s.litAfterTyping);
    checkEnded();
    QCOMPARE(tableRecords(dbPath), QStringList({SmallRec, TroutRec, LargeRec}));
}

// ---------------------------------------------------------------------------------------
// The confirmation window.

void tst_EnvDb::confirmationTexts_data() {
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("route");  // up to the confirmation window; empty: loaded
                                             // directly in the mode of "direct"
    QTest::addColumn<QString>("direct");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("instruction");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("values");

    const QString addition = "The following addition will be made to the Environment Database.";
    const QString addNow =
        "Please check your entries then select \"Add\" to proceed, or \"Cancel\".";
    const QString deleteNow =
        "Please check your entries, then select \"Delete\" to proceed, or \"Cancel\".";
    const QString fromDb =
        "The following environment will be deleted from the Environment Database.";
    const QString fromSim = "The following environment will be deleted from the current simulation";
    // Additions and changes show the boxes' texts exactly as typed, so "1.50" and "0.250" keep
    // their trailing zeros.
    const QStringList typed = with(with(SmallTexts, VF, "1.50"), FOC, "0.250");

    QTest::newRow("addition: the typed name and texts")
        << QStringList{"cboEnvName=Pike", "Text4=1.50", "Text9=0.250"} << QStringList{"Save"} << ""
        << "Database Addition" << addition << addNow << "Add"
        << "Pike" << typed;
    QTest::newRow("addition under a new name: the new name")
        << QStringList{"Text4=1.50", "Text9=0.250"} << QStringList{"Save", "Rename=Trout 2"} << ""
        << "Database Addition" << addition << addNow << "Add"
        << "Trout 2" << typed;
    QTest::newRow("change: the typed name and texts")
        << QStringList{"cboEnvName=SMALL fish, clear water", "Text4=1.50", "Text9=0.250"}
        << QStringList{"Save", "Change"} << ""
        << "Database Change"
        << "The following environment is currently in the Environment Database.  Selection of "
           "the \"Change\" Button\n\rwill cause the existing values to be replaced."
        << "You may select \"Cancel\" to go back and change the environment name, if desired, or "
           "select \"Change\" to proceed."
        << "Change"
        << "SMALL fish, clear water" << typed;
    // A database deletion shows the name as typed but the values stored for Trout, found
    // regardless of case.
    QTest::newRow("database deletion: the typed name with the stored values")
        << QStringList{"cboEnvName=rainbow trout"} << QStringList{"Delete", "Database"} << ""
        << "Database Deletion" << fromDb << deleteNow << "Delete"
        << "rainbow trout" << TroutTexts;
    QTest::newRow("database deletion of an unchanged record")
        << QStringList{} << QStringList{"Delete"} << ""
        << "Database Deletion" << fromDb << deleteNow << "Delete" << SmallName << SmallTexts;
    // A simulation deletion copies the texts without checking them, so "abc" and an empty DENP
    // appear as they are.
    QTest::newRow("simulation deletion: texts as they stand, unchecked")
        << QStringList{"cboEnvName=Pike", "Text4=abc", "Text13="} << QStringList{"Delete"} << ""
        << "Simulation Deletion" << fromSim << deleteNow << "Delete"
        << "Pike" << with(with(SmallTexts, VF, "abc"), DENP, "");
    QTest::newRow("simulation deletion after Simulation")
        << QStringList{"Text4=1.50"} << QStringList{"Delete", "Simulation"} << ""
        << "Simulation Deletion" << fromSim << deleteNow << "Delete" << SmallName
        << with(SmallTexts, VF, "1.50");
    // Set directly, a mode with no case of its own (here "DELETE") gets the simulation deletion
    // texts.
    QTest::newRow("any other mode is a simulation deletion")
        << QStringList{"Text4=1.50"} << QStringList{} << "DELETE"
        << "Simulation Deletion" << fromSim << deleteNow << "Delete" << SmallName
        << with(SmallTexts, VF, "1.50");
}

// Reaches the confirmation, records everything it shows, and cancels. The table must come through
// unchanged.
void tst_EnvDb::confirmationTexts() {
    QFETCH(QStringList, edits);
    QFETCH(QStringList, route);
    QFETCH(QString, direct);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, instruction);
    QFETCH(QString, ok);
    QFETCH(QString, name);
    QFETCH(QStringList, values);
    frmFishProp* w = load();
    QVERIFY(w);
    applyEdits(w, edits);

    struct {
        bool seen = false, icon = false, hourglass = true;
        QString title, message, instruction, ok, name, vf, cpm, denp;
        QStringList values;
    } s;
    inspector = [&s](QWidget* win) {
        auto* c = static_cast<frmDbOpEnv*>(win);
        s.seen = true;
        s.title = c->Label23->text();
        s.message = c->Label1->text();
        s.instruction = c->Label24->text();
        s.ok = c->cmdDB_OK->text();
        s.name = c->Label27->text();
        s.values = valueTexts(c);
        s.vf = c->Label15->text();
        s.cpm = c->Label8->text();
        s.denp = c->Label30->text();
        s.icon = !c->Image1->pixmap().isNull();
        s.hourglass = Ui::isHourglass();
    };
    // With no route, the mode is set and the confirmation is fetched and inspected directly. Its
    // Cancel is clicked without any modal wait.
    if (route.isEmpty()) {
        sim().DbMode = direct;
        auto* c = Forms::get<frmDbOpEnv>();
        inspector(c);
        c->cmdDB_Canc->click();
    } else {
        // The inspection and Cancel are added as the last step of the route.
        run(w, route << "inspect|Cancel");
    }

    QVERIFY(s.seen);
    QCOMPARE(s.title, title);
    QCOMPARE(s.message, message);
    QCOMPARE(s.instruction, instruction);
    QCOMPARE(s.ok, ok);
    QCOMPARE(s.name, name);
    QCOMPARE(s.values, values);
    // The unit labels carry a superscript three, with a space before it in the volume and particle
    // labels but not in the density label.
    QCOMPARE(s.vf, QString::fromUtf8("Fish Volume (cm \u00B3)"));
    QCOMPARE(s.cpm, QString::fromUtf8("Concentration of Particles (g/m \u00B3)"));
    QCOMPARE(s.denp, QString::fromUtf8("Density (kg/m\u00B3)"));
    QVERIFY(s.icon);
    QVERIFY(!s.hourglass);
    // Cancel changes nothing.
    checkEnded();
    QCOMPARE(tableRecords(dbPath), QStringList({SmallRec, TroutRec, LargeRec}));
}

// Each row gives the table size, the edits, a route ending in OK, the expected stored rows, and
// the fish window's name and boxes afterwards.
void tst_EnvDb::okResults_data() {
    QTest::addColumn<bool>("onlyFirst");  // a table of one record
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("route");  // ends in the confirmation's OK
    QTest::addColumn<QStringList>("table");
    QTest::addColumn<QString>("name");  // shown by the fish window
    QTest::addColumn<QStringList>("boxes");

    const QStringList edits = {"Text4=1.50", "Text5=0.050", "Text9=0.250"};
    // The stored numbers read back in the program's form. "1.50" becomes "1.5", "0.050" becomes
    // "0.05" and "0.250" becomes "0.25".
    const QStringList shown = with(with(with(SmallTexts, VF, "1.5"), LF, "0.05"), FOC, "0.25");

    // A new record goes at the end of the table, and the window shows it as read back.
    QTest::newRow("addition: new record last, its numbers read back")
        << false << (QStringList{"cboEnvName=Pike"} + edits) << QStringList{"Save", "OK"}
        << QStringList{SmallRec, TroutRec, LargeRec, rec("Pike", shown)} << "Pike" << shown;
    QTest::newRow("addition under a new name keeps the stored record")
        << false << edits << QStringList{"Save", "Rename=Pike", "OK"}
        << QStringList{SmallRec, TroutRec, LargeRec, rec("Pike", shown)} << "Pike" << shown;
    // The trailing blank is kept in the stored name.
    QTest::newRow("addition under a stored name with a trailing blank")
        << false << edits << QStringList{"Save", "Rename=Rainbow Trout ", "OK"}
        << QStringList{SmallRec, TroutRec, LargeRec, rec("Rainbow Trout ", shown)}
        << "Rainbow Trout " << shown;
    // A change replaces Small's row where it stands, storing the name as typed.
    QTest::newRow("change stores the spelling typed")
        << false << (QStringList{"cboEnvName=SMALL fish, clear water"} + edits)
        << QStringList{"Save", "Change", "OK"}
        << QStringList{rec("SMALL fish, clear water", shown), TroutRec, LargeRec}
        << "SMALL fish, clear water" << shown;
    // After Small is deleted, the window shows the new first record, Trout.
    QTest::newRow("database deletion of an unchanged record shows the next first")
        << false << QStringList{} << QStringList{"Delete", "OK"} << QStringList{TroutRec, LargeRec}
        << "Rainbow Trout" << TroutTexts;
    // Deleting Trout through a differently cased name leaves Small and Large. The window returns
    // to the first record.
    QTest::newRow("database deletion of another record in other case")
        << false << QStringList{"cboEnvName=RAINBOW trout"}
        << QStringList{"Delete", "Database", "OK"} << QStringList{SmallRec, LargeRec} << SmallName
        << SmallTexts;
    // A simulation deletion leaves the table alone and puts the first record back in the boxes,
    // dropping the typed 77.
    QTest::newRow("simulation deletion shows the first record again")
        << false << QStringList{"cboEnvName=Pike", "Text4=77"} << QStringList{"Delete", "OK"}
        << QStringList{SmallRec, TroutRec, LargeRec} << SmallName << SmallTexts;
    QTest::newRow("simulation deletion after Simulation")
        << false << QStringList{"Text4=77"} << QStringList{"Delete", "Simulation", "OK"}
        << QStringList{SmallRec, TroutRec, LargeRec} << SmallName << SmallTexts;
    // With only Small stored, deleting it leaves an empty table, an empty list and an empty name,
    // while the boxes keep the typed texts.
    QTest::newRow("deleting the last record empties list and name, the boxes stay")
        << true << QStringList{"Text4=77"} << QStringList{"Delete", "Database", "OK"}
        << QStringList{} << "" << with(SmallTexts, VF, "77");
}

// What OK leaves in the table and in the fish window; the simulation and the snapshot are
// not touched.
void tst_EnvDb::okResults() {
    // Runs the route to OK and checks the table, the fish window's list, name and boxes, and that
    // the simulation values and snapshot still hold what they had.
    QFETCH(bool, onlyFirst);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, route);
    QFETCH(QStringList, table);
    QFETCH(QString, name);
    QFETCH(QStringList, boxes);
    frmFishProp* w = onlyFirst ? load({Small}) : load();
    QVERIFY(w);
    applyEdits(w, edits);
    run(w, route);

    // None of these routes raises a message box.
    QVERIFY2(TestSupport::messages().isEmpty(), qPrintable(trace.join(QLatin1String("; "))));
    checkEnded();
    QCOMPARE(tableRecords(dbPath), table);
    QStringList names;
    // The expected list is the name part of each expected row, in table order.
    for (const QString& r : table)
        names << r.section(QLatin1Char('|'), 0, 0);
    QCOMPARE(listItems(w->cboEnvName), names);
    QCOMPARE(w->cboEnvName->currentText(), name);
    QCOMPARE(boxTexts(w), boxes);
    // The database operation never copies into the simulation's fish values.
    QCOMPARE(sim().FishName, QString());
    QCOMPARE(sim().VF, 0.0f);
    // The snapshot still holds Small as it was when the fish window opened.
    QCOMPARE(Module2::SavedProps.FishName, SmallName);
    QCOMPARE(Module2::SavedProps.VF, QStringLiteral("10"));
}

// Each row gives the edits and a route that ends in Cancel in the confirmation or in the message
// window.
void tst_EnvDb::cancelChangesNothing_data() {
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("route");
    QTest::newRow("addition") << QStringList{"cboEnvName=Pike", "Text4=1.50"}
                              << QStringList{"Save", "Cancel"};
    QTest::newRow("change") << QStringList{"Text4=1.50"} << QStringList{"Save", "Change", "Cancel"};
    QTest::newRow("database deletion") << QStringList{} << QStringList{"Delete", "Cancel"};
    // A changed value makes Delete open the message window, and Cancel is pressed there.
    QTest::newRow("message window") << QStringList{"Text4=1.50"} << QStringList{"Delete", "Cancel"};
}

// Cancel in either window leaves the table and the fish window's name, list and boxes.
void tst_EnvDb::cancelChangesNothing() {
    // Records the name and boxes after the edits, runs the route, and expects all of them, the
    // list and the table to be as before, with no box raised.
    QFETCH(QStringList, edits);
    QFETCH(QStringList, route);
    frmFishProp* w = load();
    QVERIFY(w);
    applyEdits(w, edits);
    const QString name = w->cboEnvName->currentText();
    const QStringList boxes = boxTexts(w);
    run(w, route);
    checkEnded();
    QCOMPARE(tableRecords(dbPath), QStringList({SmallRec, TroutRec, LargeRec}));
    QCOMPARE(w->cboEnvName->currentText(), name);
    QCOMPARE(listItems(w->cboEnvName), QStringList({SmallName, "Rainbow Trout", "Large fish"}));
    QCOMPARE(boxTexts(w), boxes);
    QVERIFY(TestSupport::messages().isEmpty());
}

// ---------------------------------------------------------------------------------------
// A write that the database refuses.

void tst_EnvDb::failedWrite_data() {
    // Each row gives the edits, a route ending in OK, the expected box title and first message
    // line, and the fish window's name and boxes afterwards.
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("route");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("first");  // the first line of the message
    QTest::addColumn<QString>("name");   // the fish window as the user left it
    QTest::addColumn<QStringList>("boxes");

    // The fish window keeps the typed FOC of 0.25 after the write fails.
    const QStringList typed = with(SmallTexts, FOC, "0.25");
    QTest::newRow("addition")
        << QStringList{"cboEnvName=Pike", "Text9=0.25"} << QStringList{"Save", "OK"}
        << "Database Addition"
        << "The environment \"Pike\" could not be added to the Environment Database."
        << "Pike" << typed;
    QTest::newRow("addition under a new name")
        << QStringList{"Text9=0.25"} << QStringList{"Save", "Rename=Pike", "OK"}
        << "Database Addition"
        << "The environment \"Pike\" could not be added to the Environment Database." << SmallName
        << typed;
    QTest::newRow("change") << QStringList{"Text9=0.25"} << QStringList{"Save", "Change", "OK"}
                            << "Database Change"
                            << "The environment \"" + SmallName +
                                   "\" could not be changed in the Environment Database."
                            << SmallName << typed;
    // Only the name was edited, so the boxes still show Small's texts.
    QTest::newRow("database deletion")
        << QStringList{"cboEnvName=rainbow trout"} << QStringList{"Delete", "Database", "OK"}
        << "Database Deletion"
        << "The environment \"rainbow trout\" could not be deleted from the Environment Database."
        << "rainbow trout" << SmallTexts;
}

// The user is told which operation failed and why, after the conversation has ended: the
// table keeps what it had and the fish window what the user left in it.
void tst_EnvDb::failedWrite() {
    // Makes the file read-only before the window opens, so every write in the route fails.
    QFETCH(QStringList, edits);
    QFETCH(QStringList, route);
    QFETCH(QString, title);
    QFETCH(QString, first);
    QFETCH(QString, name);
    QFETCH(QStringList, boxes);
    QVERIFY(makeDb(dbPath, {Small, Trout, Large}));
    // Read permission stays, so the window still loads all three records, as the count check
    // confirms.
    QVERIFY(QFile::setPermissions(dbPath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    frmFishProp* w = openFishWindow();
    QVERIFY(w);
    QCOMPARE(w->cboEnvName->count(), 3);
    applyEdits(w, edits);

    struct {
        QString mode;
        bool grey = true, confirmationLoaded = true;
        QStringList table;
    } atMessage;
    // Records the state at the moment the error box appears: the mode, the fish window strip,
    // whether the confirmation is loaded, and the table.
    atBox = [&](const MsgRequest&) {
        atMessage.mode = sim().DbMode;
        atMessage.grey = w->Label1->isGrey();
        atMessage.confirmationLoaded = Forms::isLoaded(QStringLiteral("frmDbOpEnv"));
        atMessage.table = tableRecords(dbPath);
    };
    run(w, route);

    QCOMPARE(TestSupport::messages().size(), 1);
    const MsgRequest& r = TestSupport::messages()[0];
    QCOMPARE(r.style, 48);
    QCOMPARE(r.title, title);
    // The message is two "\r\n"-separated lines: which operation failed, then the database's own
    // reason, which names the read-only state.
    const QStringList lines = r.text.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], first);
    QVERIFY2(lines[1].contains(QLatin1String("readonly")), qPrintable(lines[1]));
    QCOMPARE(sim().MsgAnswer, QStringLiteral("1"));

    // By the time the box appears, the conversation has already ended and the confirmation is
    // gone.
    QCOMPARE(atMessage.mode, QString());
    QVERIFY(!atMessage.grey);
    QVERIFY(!atMessage.confirmationLoaded);
    QCOMPARE(atMessage.table, QStringList({SmallRec, TroutRec, LargeRec}));
    checkEnded();
    QCOMPARE(tableRecords(dbPath), QStringList({SmallRec, TroutRec, LargeRec}));
    QCOMPARE(listItems(w->cboEnvName), QStringList({SmallName, "Rainbow Trout", "Large fish"}));
    QCOMPARE(w->cboEnvName->currentText(), name);
    QCOMPARE(boxTexts(w), boxes);
}

// Each row gives a route with an inspection in the window under test.
void tst_EnvDb::missingIcon_data() {
    QTest::addColumn<QStringList>("route");
    // Inspects the message window, then Simulation leads to the confirmation, where Cancel ends.
    QTest::newRow("message window") << QStringList{"Delete", "inspect|Simulation", "Cancel"};
    QTest::newRow("confirmation window") << QStringList{"Delete", "Database", "inspect|Cancel"};
}

// Without the Images folder the windows open all the same, with an empty image.
void tst_EnvDb::missingIcon() {
    // Opens each window with the program's folder pointed at an empty directory, and expects an
    // empty image and a normal end.
    QFETCH(QStringList, route);
    frmFishProp* w = load();
    QVERIFY(w);
    // 11 differs from Small's stored VF of 10, so Delete reaches the message window.
    w->Text4->setText(QStringLiteral("11"));
    QTemporaryDir empty;
    // The empty directory stays alive to the end of the test, and cleanup resets the folder.
    Program::setFolder(empty.path());
    QString image = QStringLiteral("not seen");
    inspector = [&image](QWidget* win) {
        auto* i = win->findChild<QLabel*>(QStringLiteral("Image1"));
        image = i->pixmap().isNull() ? QStringLiteral("empty") : QStringLiteral("picture");
    };
    run(w, route);
    QCOMPARE(image, QStringLiteral("empty"));
    checkEnded();
}

// ---------------------------------------------------------------------------------------
// The New Environment and Fish window.

namespace {
// A valid set for the New Fish window, in record order. Its FOC of 0.3 is below one, and its VF of
// 12.50 is not zero.
const QStringList NewTexts = {"12.50", "0.1", "0.2",  "3E-05", "1.5", "6E-07", "1234.5",
                              "2",     "0",   "0.01", "4",     "7",   "0.3"};

// Types the name and the thirteen texts into their boxes. texts must have EnvFields::BoxCount
// entries.
void fillNewFish(frmNewFish* n, const QString& name, const QStringList& texts) {
    n->txtNewEnv->setText(name);
    for (int i = 0; i < EnvFields::BoxCount; ++i)
        box(n, EnvFields::RecordOrder[i].box)->setText(texts[i]);
}
}  // namespace

// Each row gives the way the New Fish window is accepted, by the OK button or by the Enter key.
void tst_EnvDb::newFishHandsOver_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("OK button") << "OK";
    QTest::newRow("Enter key") << "Enter";
}

// OK hands the typed set to the fish window (edit field and boxes only), then reminds; the
// fish window's Cancel goes back to what it showed when it was opened, not to the edit made
// before New Fish.
void tst_EnvDb::newFishHandsOver() {
    // Opens New Fish over a fish window holding an unaccepted edit, checks the new window, fills
    // it, accepts it, and checks the reminder and the hand-over.
    QFETCH(QString, how);
    frmFishProp* w = load();
    QVERIFY(w);
    // This edit was never accepted. The snapshot still says 1500, and the fish window's Cancel
    // later drops it.
    w->Text13->setText(QStringLiteral("1600"));

    struct {
        bool grey = false, empty = false, hourglass = true;
        QString snapName, snapDenp, vf, cpm, denp, feeding, growth, title;
    } s;
    // Checks that the fish window strip is grey, that the new window starts empty, and that the
    // snapshot is still from when the fish window opened. It then fills the window.
    inspector = [&s](QWidget* win) {
        auto* n = static_cast<frmNewFish*>(win);
        s.grey = Forms::find<frmFishProp>()->Label1->isGrey();
        s.empty = n->txtNewEnv->text().isEmpty() &&
                  boxTexts(n) == QStringList(EnvFields::BoxCount, QString());
        s.snapName = Module2::SavedProps.FishName;
        s.snapDenp = Module2::SavedProps.DENP;
        s.vf = n->Label15->text();
        s.cpm = n->Label8->text();
        s.denp = n->Label12->text();
        s.feeding = n->Label4->text();
        s.growth = n->Label3->text();
        s.title = n->Label1->text();
        s.hourglass = Ui::isHourglass();
        fillNewFish(n, QStringLiteral("Pike, river"), NewTexts);
        // The focus is moved to a box, so the Enter row sends its key from there and not from a
        // button.
        n->Text9->setFocus();
    };
    struct {
        bool newFishLoaded = true, grey = true;
        QString name;
    } atReminder;
    atBox = [&](const MsgRequest&) {
        atReminder.newFishLoaded = Forms::isLoaded(QStringLiteral("frmNewFish"));
        atReminder.grey = w->Label1->isGrey();
        atReminder.name = w->cboEnvName->currentText();
    };
    // Step 0 is empty because the fish window's New Fish button is clicked directly below. The
    // schedule starts at the New Fish window.
    schedule({QString(), "inspect|" + how}, 1);
    w->cmdNewEnv->click();

    QVERIFY(TestSupport::modalActionsDone());
    QVERIFY(s.grey);
    QVERIFY(s.empty);
    QCOMPARE(s.snapName, SmallName);
    QCOMPARE(s.snapDenp, QStringLiteral("1500"));
    QCOMPARE(s.title, QStringLiteral("New Environment and Fish"));
    QCOMPARE(s.vf, QString::fromUtf8("Fish Volume (cm \u00B3)"));
    QCOMPARE(s.cpm, QString::fromUtf8("Concentration of Particles (g/m \u00B3)"));
    QCOMPARE(s.denp, QString::fromUtf8("Density (kg/m\u00B3)"));
    QCOMPARE(s.feeding, QStringLiteral("Feeding Rate (% of body weight/d)"));
    QCOMPARE(s.growth, QStringLiteral("Growth Rate (fraction of body volume/d)"));
    QVERIFY(!s.hourglass);

    // The reminder, after the window has closed and the fish window shows the new set.
    QCOMPARE(TestSupport::messages().size(), 1);
    const MsgRequest& r = TestSupport::messages()[0];
    QCOMPARE(r.title, QStringLiteral("Save to Database"));
    QCOMPARE(r.text, QStringLiteral("If you wish to add this environment permanently\r\n to the "
                                    "Environment Database, you must click on\r\nthe \"Save\" key "
                                    "under \"Database Operation\"."));
    QCOMPARE(r.style, 48);
    QCOMPARE(sim().MsgAnswer, QStringLiteral("1"));
    QVERIFY(!atReminder.newFishLoaded);
    QVERIFY(!atReminder.grey);
    QCOMPARE(atReminder.name, QStringLiteral("Pike, river"));

    QCOMPARE(w->cboEnvName->currentText(), QStringLiteral("Pike, river"));
    QCOMPARE(boxTexts(w), NewTexts);
    QCOMPARE(listItems(w->cboEnvName), QStringList({SmallName, "Rainbow Trout", "Large fish"}));
    // The record behind the window is still the first one; only the edit field and the boxes took
    // the new set.
    QCOMPARE(w->dbEnvData.text(0), std::optional<QString>(SmallName));
    QCOMPARE(tableRecords(dbPath), QStringList({SmallRec, TroutRec, LargeRec}));
    QCOMPARE(sim().FishName, QString());
    QCOMPARE(sim().VF, 0.0f);
    QCOMPARE(sim().DbMode, QString());
    QVERIFY(!Ui::isHourglass());

    // The fish window's OK would take the new set; its Cancel drops it again, and the edit
    // before it, which was never accepted.
    w->cmdEnvParmCanc->click();
    // Cancel goes back to Small as shown at opening, dropping both the new set and the 1600 edit.
    QCOMPARE(w->cboEnvName->currentText(), SmallName);
    QCOMPARE(boxTexts(w), SmallTexts);
}

// Each row gives the actions that leave New Fish without OK and what the help viewer saw, if it
// was asked.
void tst_EnvDb::newFishCancel_data() {
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("help");  // what the help viewer saw, if asked
    QTest::newRow("Cancel button") << "Cancel"
                                   << "";
    QTest::newRow("Esc key") << "Esc"
                             << "";
    QTest::newRow("Help, then Cancel") << "Help|Cancel"
                                       << "NEWENV frmFishProp.Label1,frmNewFish.Label1";
}

// Leaving without OK hands nothing over; the fish window's Cancel then goes back to what it
// showed when it was opened, without the edit made before New Fish.
void tst_EnvDb::newFishCancel() {
    // Fills New Fish, leaves it without OK, and expects the fish window as it was, including the
    // VF edit made before.
    QFETCH(QString, actions);
    QFETCH(QString, help);
    frmFishProp* w = load();
    QVERIFY(w);
    // 77 is typed before New Fish. It survives the New Fish window, but the fish window's Cancel
    // drops it.
    w->Text4->setText(QStringLiteral("77"));
    inspector = [](QWidget* win) {
        fillNewFish(static_cast<frmNewFish*>(win), QStringLiteral("Pike"), NewTexts);
    };
    schedule({QString(), "inspect|" + actions}, 1);
    w->cmdNewEnv->click();

    QVERIFY(TestSupport::modalActionsDone());
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmNewFish")));
    QVERIFY(!w->Label1->isGrey());
    QVERIFY(TestSupport::messages().isEmpty());
    QCOMPARE(helpSeen, help.isEmpty() ? QStringList() : QStringList{help});
    QCOMPARE(sim().HelpTopic, QString());
    QCOMPARE(w->cboEnvName->currentText(), SmallName);
    // Only the edit made before New Fish is in the boxes; nothing from NewTexts came over.
    QCOMPARE(boxTexts(w), with(SmallTexts, VF, "77"));
    QVERIFY(!Ui::isHourglass());

    w->cmdEnvParmCanc->click();
    QCOMPARE(boxTexts(w), SmallTexts);
}

// Each row gives the name, the box given a wrong text, that text, the control expected to be
// highlighted, and the box title.
void tst_EnvDb::newFishRefusals_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("control");  // the box given a wrong text, empty for none
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("title");
    // The name is checked before the values. Here Text4 is also 0, yet the empty name is refused,
    // with txtNewEnv highlighted.
    QTest::newRow("empty name") << ""
                                << "Text4"
                                << "0"
                                << "txtNewEnv"
                                << "Incomplete Field";
    QTest::newRow("zero fish volume") << "Pike"
                                      << "Text4"
                                      << "0"
                                      << "Text4"
                                      << "Zero Not Permitted";
    QTest::newRow("organic carbon above one") << "Pike"
                                              << "Text9"
                                              << "1.01"
                                              << "Text9"
                                              << "Outside Reasonable Bounds";
}

// A refused entry keeps the window open and hands nothing over.
void tst_EnvDb::newFishRefusals() {
    // Clicks OK with one bad entry, then checks that New Fish is still up, the refused control is
    // highlighted and the fish window strip is still grey, before leaving with Cancel.
    QFETCH(QString, name);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, refused);
    QFETCH(QString, title);
    frmFishProp* w = load();
    QVERIFY(w);
    struct {
        bool open = false, lit = false, grey = false;
    } s;
    inspector = [&](QWidget* win) {
        auto* n = static_cast<frmNewFish*>(win);
        fillNewFish(n, name, NewTexts);
        n->findChild<QLineEdit*>(control)->setText(text);
        // The click raises the refusal box, which the handler answers, and the window remains.
        n->cmdEP_OK->click();
        s.open = Forms::isLoaded(QStringLiteral("frmNewFish")) && n->isVisible();
        s.lit = highlighted(n->findChild<QLineEdit*>(refused));
        s.grey = w->Label1->isGrey();
    };
    schedule({QString(), "inspect|Cancel"}, 1);
    w->cmdNewEnv->click();

    // Exactly one box, the refusal, appears; the fish window keeps Small.
    QCOMPARE(TestSupport::messages().size(), 1);
    QCOMPARE(TestSupport::messages()[0].title, title);
    QVERIFY(s.open);
    QVERIFY(s.lit);
    QVERIFY(s.grey);
    QCOMPARE(w->cboEnvName->currentText(), SmallName);
    QCOMPARE(boxTexts(w), SmallTexts);
}

// A stored name is accepted; the fish window's Save then finds that record and compares.
void tst_EnvDb::newFishStoredName() {
    // A lower-case stored name with Trout's exact values is accepted by New Fish. Save then finds
    // Trout regardless of case with every field equal, and refuses with "Cannot Save".
    frmFishProp* w = load();
    QVERIFY(w);
    inspector = [](QWidget* win) {
        fillNewFish(static_cast<frmNewFish*>(win), QStringLiteral("rainbow trout"), TroutTexts);
    };
    schedule({QString(), "inspect|OK"}, 1);
    w->cmdNewEnv->click();
    QCOMPARE(w->cboEnvName->currentText(), QStringLiteral("rainbow trout"));
    // The only box so far is the reminder raised after OK.
    QCOMPARE(TestSupport::messages().size(), 1);  // the reminder

    w->cmdSave->click();
    QCOMPARE(TestSupport::messages().size(), 2);
    QCOMPARE(TestSupport::messages()[1].title, QStringLiteral("Cannot Save Current Environment"));
    QVERIFY(sim().EnvFound);
    QVERIFY(sim().FieldsMatch);
    checkEnded();
}

// ---------------------------------------------------------------------------------------
// Every text fits its place, in every layout.

void tst_EnvDb::textsFit_data() {
    // Each row gives the edits and a route with "inspect" in the window whose texts are checked.
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("route");  // "inspect" in the window to look at
    const QStringList changed = {"Text9=0.25"};
    QTest::newRow("message window, save layout")
        << changed << QStringList{"Save", "inspect|Cancel"};
    QTest::newRow("message window, delete layout")
        << changed << QStringList{"Delete", "inspect|Cancel"};
    QTest::newRow("confirmation, addition")
        << QStringList{"cboEnvName=Pike"} << QStringList{"Save", "inspect|Cancel"};
    QTest::newRow("confirmation, change")
        << changed << QStringList{"Save", "Change", "inspect|Cancel"};
    QTest::newRow("confirmation, database deletion")
        << QStringList{} << QStringList{"Delete", "inspect|Cancel"};
    QTest::newRow("confirmation, simulation deletion")
        << QStringList{"cboEnvName=Pike"} << QStringList{"Delete", "inspect|Cancel"};
}

// Checks every label and button in the inspected window for fit. It then checks the New Fish
// window fetched directly, without a conversation.
void tst_EnvDb::textsFit() {
    QFETCH(QStringList, edits);
    QFETCH(QStringList, route);
    frmFishProp* w = load();
    QVERIFY(w);
    applyEdits(w, edits);
    // Starts with a non-empty list, so the test fails if the inspection never ran.
    QStringList bad = {"not seen"};
    inspector = [&bad](QWidget* win) { bad = overflowing(win); };
    run(w, route);
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1String(", "))));

    // The New Fish window is fetched but not shown, so its layout is checked as built.
    auto* n = Forms::get<frmNewFish>();
    bad = overflowing(n);
    QVERIFY2(bad.isEmpty(), qPrintable(bad.join(QLatin1String(", "))));
}

// Supplies main(), which creates the application object and runs every slot above with init and
// cleanup around each.
QTEST_MAIN(tst_EnvDb)
#include "tst_envdb.moc"
