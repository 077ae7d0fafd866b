// The database conversation of both sides when the table fails it or changes under it: a
// lock held during each search and at OK, another copy of the program changing, deleting or
// adding between the decision and OK, a damaged file at load and at write. One table of
// cases, run on the chemical and on the environment side; after each, the file byte for
// byte as expected, the message, and the conversation ended. The property windows of both
// sides from the same table: a typed name over edits, picks that cannot be read, searches
// after a failed load, tables laid out otherwise, reloads under a lock, values shown with
// fewer digits than typed, case twins and names in another Unicode form. Also
// the icons and the long names that the four windows paint.
#include <sqlite3.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "chemical/frmchemprop.h"
#include "core/declarscalcs.h"
#include "environment/frmfishprop.h"
#include "platform/forms.h"
#include "platform/namelabel.h"
#include "platform/program.h"
#include "platform/ui.h"
#include "support/testsupport.h"

namespace {

struct SideCase {
    const char* key;  // row prefix
    const char* seed;
    const char* table;
    const char* nameColumn;
    const char* valueColumn;  // a number column that the edits change
    const char* valueBox;     // its box in the property window
    const char* editedValue;
    const char* stored;  // the first stored name
    const char* noun;
    const char* database;
    const char* propertyForm;
    const char* messageForm;
    const char* confirmForm;
    const char* newNameBox;   // in the message window
    const char* confirmName;  // the name label of the confirmation
    QString SimulationState::*dbPath;
    QString SimulationState::*newName;
    const char* second;    // the second stored name, whose value differs from the edit
    const char* okButton;  // of the property window
    QString SimulationState::*acceptedName;
    float SimulationState::*acceptedValue;  // what OK takes from the value box
    const char* cannotSave;                 // the title of the message of an unchanged Save
};

const SideCase Sides[] = {
    {"chemical",
     "dbChem_Ombrel.sqlite",
     "Chemicals",
     "ChemName",
     "MW",
     "Text1",
     "80",
     "Benzene",
     "chemical",
     "Chemical Database",
     "frmChemProp",
     "frmDBMessage",
     "frmDatabaseOp",
     "txtNewChemNm",
     "Label5",
     &SimulationState::ChemDbPath,
     &SimulationState::NewChemName,
     "Toluene",
     "cmdCPOK",
     &SimulationState::ChemName,
     &SimulationState::MW,
     "Cannot Save Current Chemical"},
    {"environment",
     "dbEnv_Ombrel.sqlite",
     "Env",
     "FishName",
     "VF",
     "Text4",
     "11",
     "Small fish, clear water",
     "environment",
     "Environment Database",
     "frmFishProp",
     "frmEnvDBMessage",
     "frmDbOpEnv",
     "Text1",
     "Label27",
     &SimulationState::EnvDbPath,
     &SimulationState::NewEnvName,
     "Small fish, turbid water",
     "cmdEP_OK",
     &SimulationState::FishName,
     &SimulationState::VF,
     "Cannot Save Current Environment"},
};

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// The columns of a table in their order.
QStringList columnsOf(const QString& path, const char* table) {
    QStringList out;
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info(?1)", -1, &st, nullptr) ==
            SQLITE_OK) {
        sqlite3_bind_text(st, 1, table, -1, SQLITE_STATIC);
        while (sqlite3_step(st) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// A stored number of the record of that name.
double storedValue(const QString& path, const SideCase& side, const QString& name) {
    double v = -1;
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1")
                               .arg(QLatin1String(side.valueColumn), QLatin1String(side.table),
                                    QLatin1String(side.nameColumn))
                               .toUtf8();
    if (sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK &&
        sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK) {
        const QByteArray key = name.toUtf8();
        sqlite3_bind_text(st, 1, key.constData(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_double(st, 0);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return v;
}

QComboBox* nameList(QWidget* w) {
    if (auto* chem = dynamic_cast<frmChemProp*>(w))
        return chem->cboChemName;
    return static_cast<frmFishProp*>(w)->cboEnvName;
}

TitleStrip* strip(QWidget* w) {
    if (auto* chem = dynamic_cast<frmChemProp*>(w))
        return chem->Label1;
    return static_cast<frmFishProp*>(w)->Label1;
}

// What the user sees of a property window: the list, the name and every box.
QStringList windowState(QWidget* w) {
    QStringList out;
    QComboBox* names = nameList(w);
    for (int i = 0; i < names->count(); ++i)
        out << names->itemText(i);
    out << QStringLiteral("name=") + names->currentText();
    for (const QLineEdit* box : w->findChildren<QLineEdit*>()) {
        if (!box->objectName().isEmpty())
            out << box->objectName() + QLatin1Char('=') + box->text();
    }
    return out;
}

// Whether the picture is drawn: enough pixels of the grabbed window inside the label's
// rectangle differ from the background.
int inkPixels(const QImage& image, QColor background) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() != background.rgb())
                ++n;
    return n;
}

}  // namespace

class tst_DbConversation : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir;
    QString dbPath;
    sqlite3* lockHolder = nullptr;
    const SideCase* side = nullptr;
    QWidget* window = nullptr;
    QByteArray expectedFile;
    QStringList expectedWindow;
    QList<QPair<QString, QString>> soundBoxes;  // the boxes as the sound file fills them

    void releaseLock() {
        if (lockHolder) {
            sqlite3_exec(lockHolder, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(lockHolder);
            lockHolder = nullptr;
        }
    }

    QString sql(const char* pattern) const {
        return QString::fromLatin1(pattern)
            .replace(QLatin1String("$T"), QLatin1String(side->table))
            .replace(QLatin1String("$N"), QLatin1String(side->nameColumn))
            .replace(QLatin1String("$V"), QLatin1String(side->valueColumn))
            .replace(QLatin1String("$S"), QString::fromUtf8(side->stored));
    }

    void damage(const QString& how) {
        QByteArray bytes = fileBytes(dbPath);
        if (how == QLatin1String("cut")) {
            bytes.truncate(6000);  // in the middle of the table's page
        } else {
            // The cell count of the table's page header.
            bytes[4096 + 3] = char(bytes[4096 + 3] ^ 0xFF);
            bytes[4096 + 4] = char(bytes[4096 + 4] ^ 0xFF);
        }
        QFile f(dbPath);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // What happens outside the conversation: the file and the window as they are after it
    // are what the failing step must leave.
    void event(const QString& e) {
        if (e == QLatin1String("lock")) {
            QCOMPARE(sqlite3_open(dbPath.toUtf8().constData(), &lockHolder), SQLITE_OK);
            QCOMPARE(sqlite3_exec(lockHolder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
                     SQLITE_OK);
        } else if (e == QLatin1String("edit")) {
            window->findChild<QLineEdit*>(QLatin1String(side->valueBox))
                ->setText(QLatin1String(side->editedValue));
        } else if (e == QLatin1String("fill")) {
            for (const auto& [box, text] : soundBoxes)
                window->findChild<QLineEdit*>(box)->setText(text);
        } else if (e == QLatin1String("newName")) {
            nameList(window)->setEditText(QStringLiteral("Xylene"));
        } else if (e == QLatin1String("othersChange")) {
            QVERIFY(
                TestSupport::runSql(dbPath, {sql("UPDATE $T SET $V = $V + 1 WHERE $N = '$S'")}));
        } else if (e == QLatin1String("othersDelete")) {
            QVERIFY(TestSupport::runSql(dbPath, {sql("DELETE FROM $T WHERE $N = '$S'")}));
        } else if (e.startsWith(QLatin1String("othersDelete="))) {
            QVERIFY(TestSupport::runSql(dbPath,
                                        {sql("DELETE FROM $T WHERE $N = '%1'").arg(e.mid(13))}));
        } else if (e.startsWith(QLatin1String("othersAdd="))) {
            QVERIFY(TestSupport::runSql(dbPath,
                                        {sql("INSERT INTO $T ($N) VALUES ('%1')").arg(e.mid(10))}));
        } else {
            damage(e);
        }
        expectedFile = fileBytes(dbPath);
        expectedWindow = window ? windowState(window) : QStringList();
    }

    void click(QWidget* on, const QString& step) {
        QString button = step;
        if (step == QLatin1String("Save") || step == QLatin1String("Delete")) {
            button = QStringLiteral("cmd") + step;
        } else if (step == QLatin1String("Change") || step == QLatin1String("Database")) {
            button = QStringLiteral("cmdDBMess1");
        } else if (step.startsWith(QLatin1String("Rename="))) {
            on->findChild<QLineEdit*>(QLatin1String(side->newNameBox))->setText(step.mid(7));
            button = QStringLiteral("cmdDBMess2");
        } else if (step == QLatin1String("OK")) {
            button = QStringLiteral("cmdDB_OK");
        }
        auto* b = on->findChild<QPushButton*>(button);
        QVERIFY2(b, qPrintable(step));
        b->click();
    }

    // "!event" happens at once; "Button>" is clicked on the present window and opens the
    // window of the next steps; a last "Button" opens nothing.
    void run(const QStringList& route, int from, QWidget* on) {
        for (int i = from; i < route.size(); ++i) {
            QString step = route[i];
            if (step.startsWith(QLatin1Char('!'))) {
                event(step.mid(1));
                continue;
            }
            const bool opens = step.endsWith(QLatin1Char('>'));
            if (opens) {
                step.chop(1);
                TestSupport::onNextModal([this, route, i](QWidget* next) {
                    run(route, i + 1, next);
                    // A window that the route leaves up is cancelled.
                    if (Forms::isLoaded(next->objectName()))
                        Forms::unload(next->objectName());
                });
            }
            click(on, step);
            return;
        }
    }

    // A copy of the side's seed database, writable.
    void useSeed(int sideIndex) {
        side = &Sides[sideIndex];
        dbPath = dir->filePath(QLatin1String(side->seed));
        QVERIFY(QFile::copy(
            Program::folder() + QStringLiteral("/DataFile/") + QLatin1String(side->seed), dbPath));
        QVERIFY(QFile::setPermissions(dbPath, QFile::ReadOwner | QFile::WriteOwner));
    }

    QWidget* openWindow() {
        sim().*(side->dbPath) = dbPath;
        QWidget* w = Forms::get(QLatin1String(side->propertyForm));
        w->show();
        return w;
    }

    // Opens the window once on the sound file to note what its boxes show, then closes it.
    void noteSoundBoxes() {
        window = openWindow();
        soundBoxes.clear();
        for (const QLineEdit* box : window->findChildren<QLineEdit*>()) {
            if (!box->objectName().isEmpty())
                soundBoxes.append({box->objectName(), box->text()});
        }
        Forms::unloadAll();
        TestSupport::flushDeletes();
        window = nullptr;
    }

    // Shown and active, so that the focus moves as it does for the user.
    bool activate(QWidget* w) {
        QApplication::setActiveWindow(w);
        return QTest::qWaitForWindowActive(w);
    }

    QPushButton* button(const char* name) const {
        return window->findChild<QPushButton*>(QLatin1String(name));
    }

    // The one message since `before`: its title, its style and its two lines.
    QStringList reported(int before) {
        const QList<MsgRequest>& all = TestSupport::messages();
        if (all.size() != before + 1) {
            qWarning("%d messages, not %d", int(all.size()), before + 1);
            return {};
        }
        const MsgRequest& m = all.last();
        QStringList out{m.title, QString::number(m.style)};
        out << m.text.split(QStringLiteral("\r\n"));
        // Each line is one line: no break of the reason's own.
        for (const QString& line : out) {
            if (line.contains(QLatin1Char('\n')) || line.contains(QLatin1Char('\r'))) {
                qWarning("a line break inside: %s", qPrintable(line));
                return {};
            }
        }
        return out;
    }

private slots:
    void init() {
        TestSupport::freshProgram();
        dir = std::make_unique<QTemporaryDir>();
        side = nullptr;
        window = nullptr;
    }
    void cleanup() {
        releaseLock();
        Forms::unloadAll();
        TestSupport::flushDeletes();
    }

    void failures_data() {
        QTest::addColumn<int>("sideIndex");
        QTest::addColumn<QString>("atLoad");  // damage before the window loads
        QTest::addColumn<QStringList>("route");
        QTest::addColumn<QString>("title");  // empty: the side's database
        QTest::addColumn<QString>("verb");
        QTest::addColumn<QString>("name");    // empty: the stored name
        QTest::addColumn<QString>("reason");  // a pattern of the reason line

        const QString locked = QStringLiteral("locked");
        const QString gone = QStringLiteral("no longer in the table");
        const QString changed = QStringLiteral("changed since it was read");
        const QString taken = QStringLiteral("already in the table");
        const QString damaged = QStringLiteral("damaged|malformed");
        for (int s = 0; s < 2; ++s) {
            auto row = [&](const char* what) {
                return &QTest::addRow("%s: %s", Sides[s].key, what);
            };
            *row("lock during Save's search") << s << "" << QStringList{"!lock", "Save"} << ""
                                              << "saved to"
                                              << "" << locked;
            *row("lock during Delete's search") << s << "" << QStringList{"!lock", "Delete"} << ""
                                                << "deleted from"
                                                << "" << locked;
            *row("lock during Rename's search")
                << s << "" << QStringList{"!edit", "Save>", "!lock", "Rename=Renamed"} << ""
                << "added to"
                << "Renamed" << locked;
            // The confirmation shows the record that Delete's search found, without a
            // second read: the lock meets OK.
            *row("lock after the choice of a database deletion")
                << s << "" << QStringList{"!edit", "Delete>", "!lock", "Database>", "OK"}
                << "Database Deletion"
                << "deleted from"
                << "" << locked;
            *row("lock at OK of a change")
                << s << "" << QStringList{"!edit", "Save>", "Change>", "!lock", "OK"}
                << "Database Change"
                << "changed in"
                << "" << locked;
            *row("another copy changed the record before a change")
                << s << "" << QStringList{"!edit", "Save>", "Change>", "!othersChange", "OK"}
                << "Database Change"
                << "changed in"
                << "" << changed;
            *row("another copy deleted the record before a change")
                << s << "" << QStringList{"!edit", "Save>", "Change>", "!othersDelete", "OK"}
                << "Database Change"
                << "changed in"
                << "" << gone;
            *row("another copy changed the record before a deletion")
                << s << "" << QStringList{"Delete>", "!othersChange", "OK"} << "Database Deletion"
                << "deleted from"
                << "" << changed;
            *row("another copy deleted the record before a deletion")
                << s << "" << QStringList{"Delete>", "!othersDelete", "OK"} << "Database Deletion"
                << "deleted from"
                << "" << gone;
            *row("another copy added the name in other case before an addition")
                << s << "" << QStringList{"!newName", "Save>", "!othersAdd=XYLENE", "OK"}
                << "Database Addition"
                << "added to"
                << "Xylene" << taken;
            *row("another copy added the new name before a rename")
                << s << ""
                << QStringList{"!edit", "Save>", "Rename=Renamed>", "!othersAdd=renamed", "OK"}
                << "Database Addition"
                << "added to"
                << "Renamed" << taken;
            *row("file cut mid-page before OK")
                << s << "" << QStringList{"!newName", "Save>", "!cut", "OK"} << "Database Addition"
                << "added to"
                << "Xylene" << damaged;
            *row("bytes flipped before OK")
                << s << "" << QStringList{"!newName", "Save>", "!flip", "OK"} << "Database Addition"
                << "added to"
                << "Xylene" << damaged;
            // Told at the load, and again at the search, which ends the conversation.
            *row("file cut mid-page at load")
                << s << "cut" << QStringList{"!fill", "!newName", "Save"} << ""
                << "saved to"
                << "Xylene" << damaged;
            *row("bytes flipped at load")
                << s << "flip" << QStringList{"!fill", "!newName", "Delete"} << ""
                << "deleted from"
                << "Xylene" << damaged;
        }
    }

    void failures() {
        QFETCH(int, sideIndex);
        QFETCH(QString, atLoad);
        QFETCH(QStringList, route);
        QFETCH(QString, title);
        QFETCH(QString, verb);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        useSeed(sideIndex);
        if (QTest::currentTestFailed())
            return;
        if (!atLoad.isEmpty()) {
            noteSoundBoxes();
            damage(atLoad);
        }

        window = openWindow();
        if (!atLoad.isEmpty()) {
            // Told at the window's load, with the reason.
            QCOMPARE(TestSupport::messages().size(), 1);
            QVERIFY2(TestSupport::messages()[0].text.contains(QRegularExpression(reason)),
                     qPrintable(TestSupport::messages()[0].text));
            QCOMPARE(nameList(window)->count(), 0);
        }
        expectedFile = fileBytes(dbPath);
        expectedWindow = windowState(window);
        const int before = int(TestSupport::messages().size());

        run(route, 0, window);
        QTRY_VERIFY(TestSupport::modalActionsDone());
        releaseLock();

        QCOMPARE(fileBytes(dbPath), expectedFile);
        QVERIFY(!QFile::exists(dbPath + QStringLiteral("-journal")));
        QCOMPARE(TestSupport::messages().size(), before + 1);
        const MsgRequest m = TestSupport::messages().last();
        QCOMPARE(m.title, title.isEmpty() ? QString::fromLatin1(side->database) : title);
        QCOMPARE(m.style, 48);
        const QStringList lines = m.text.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QStringLiteral("The %1 \"%2\" could not be %3 the %4.")
                               .arg(QLatin1String(side->noun),
                                    name.isEmpty() ? QString::fromUtf8(side->stored) : name, verb,
                                    QLatin1String(side->database)));
        QVERIFY2(lines[1].contains(QRegularExpression(reason)), qPrintable(lines[1]));
        QVERIFY2(!lines[1].contains(QLatin1Char('\n')), qPrintable(lines[1]));
        QVERIFY2(lines[1].endsWith(QStringLiteral(".  The database has not been changed.")),
                 qPrintable(lines[1]));

        QCOMPARE(sim().DbMode, QString());
        QCOMPARE(sim().*(side->newName), QString());
        QVERIFY(!strip(window)->isGrey());
        QVERIFY(!Forms::isLoaded(QLatin1String(side->messageForm)));
        QVERIFY(!Forms::isLoaded(QLatin1String(side->confirmForm)));
        QVERIFY(!Ui::isHourglass());
        // Nothing read again: the window as the user left it.
        QCOMPARE(windowState(window), expectedWindow);
    }

    // The same steps without anyone else at the table go through: the guards refuse only
    // what changed.
    void singleUserPathsUnchanged_data() {
        QTest::addColumn<int>("sideIndex");
        QTest::addColumn<QStringList>("route");
        QTest::addColumn<int>("records");  // the count after
        for (int s = 0; s < 2; ++s) {
            QTest::addRow("%s: change", Sides[s].key)
                << s << QStringList{"!edit", "Save>", "Change>", "OK"} << 0;
            QTest::addRow("%s: deletion", Sides[s].key) << s << QStringList{"Delete>", "OK"} << -1;
            QTest::addRow("%s: addition", Sides[s].key)
                << s << QStringList{"!newName", "Save>", "OK"} << 1;
            QTest::addRow("%s: rename", Sides[s].key)
                << s << QStringList{"!edit", "Save>", "Rename=Renamed>", "OK"} << 1;
        }
    }
    void singleUserPathsUnchanged() {
        QFETCH(int, sideIndex);
        QFETCH(QStringList, route);
        QFETCH(int, records);
        useSeed(sideIndex);
        if (QTest::currentTestFailed())
            return;
        window = openWindow();
        const int count = nameList(window)->count();
        run(route, 0, window);
        QTRY_VERIFY(TestSupport::modalActionsDone());
        QVERIFY2(TestSupport::messages().isEmpty(),
                 qPrintable(TestSupport::messages().value(0).text));
        QCOMPARE(nameList(window)->count(), count + records);
        QCOMPARE(sim().DbMode, QString());
        QVERIFY(!strip(window)->isGrey());
    }

    // A stored name typed over edited values travels with them, however the editing ends:
    // nothing is read into the boxes and nothing is written.
    void typedNameOverEdits_data() {
        QTest::addColumn<int>("sideIndex");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("opens");  // the window shown (its mode), empty for none
        for (int s = 0; s < 2; ++s) {
            const SideCase& c = Sides[s];
            QTest::addRow("%s: Save", c.key)
                << s << "Save" << QStringLiteral("%1 SAVE").arg(c.messageForm);
            QTest::addRow("%s: Delete", c.key)
                << s << "Delete" << QStringLiteral("%1 DELETE").arg(c.messageForm);
            QTest::addRow("%s: OK", c.key) << s << "OK"
                                           << "";
            QTest::addRow("%s: Enter", c.key) << s << "Enter"
                                              << "";
            QTest::addRow("%s: Tab", c.key) << s << "Tab"
                                            << "";
        }
    }
    void typedNameOverEdits() {
        QFETCH(int, sideIndex);
        QFETCH(QString, action);
        QFETCH(QString, opens);
        useSeed(sideIndex);
        if (QTest::currentTestFailed())
            return;
        window = openWindow();
        QVERIFY(activate(window));
        QComboBox* names = nameList(window);
        QLineEdit* typed = names->lineEdit();
        typed->setFocus();
        QTRY_VERIFY(names->hasFocus());
        event(QStringLiteral("edit"));
        typed->selectAll();
        QTest::keyClicks(typed, QString::fromUtf8(side->second));
        expectedWindow = windowState(window);

        QString shown;
        if (!opens.isEmpty()) {
            TestSupport::onNextModal([&](QWidget* w) {
                shown = w->objectName() + QLatin1Char(' ') + sim().DbMode;
                Forms::unload(w->objectName());
            });
        }
        // The focus leaves the box before the button acts, as the mouse moves it.
        if (action == QLatin1String("Save") || action == QLatin1String("Delete"))
            QTest::mouseClick(button(qPrintable(QStringLiteral("cmd") + action)), Qt::LeftButton);
        else if (action == QLatin1String("OK"))
            QTest::mouseClick(button(side->okButton), Qt::LeftButton);
        else
            QTest::keyClick(typed, action == QLatin1String("Tab") ? Qt::Key_Tab : Qt::Key_Return);
        QTRY_VERIFY(TestSupport::modalActionsDone());

        QVERIFY(!names->hasFocus());
        QCOMPARE(shown, opens);
        QCOMPARE(windowState(window), expectedWindow);
        QCOMPARE(fileBytes(dbPath), expectedFile);
        QVERIFY2(TestSupport::messages().isEmpty(),
                 qPrintable(TestSupport::messages().value(0).text));
        const bool accepted = action == QLatin1String("OK") || action == QLatin1String("Enter");
        QCOMPARE(window->isHidden(), accepted);
        if (accepted) {
            QCOMPARE(sim().*(side->acceptedName), QString::fromUtf8(side->second));
            QCOMPARE(sim().*(side->acceptedValue), QByteArray(side->editedValue).toFloat());
        }
    }

    // A pick whose record cannot be read leaves the window as it was before: the name shown
    // with its own values. A read that failed is told; a name gone from the table is not
    // shown over the values of another.
    void pickKeepsWindow_data() {
        QTest::addColumn<int>("sideIndex");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("happens");
        for (int s = 0; s < 2; ++s) {
            QTest::addRow("%s: arrow key under a lock", Sides[s].key) << s << "arrow"
                                                                      << "lock";
            QTest::addRow("%s: open list under a lock", Sides[s].key) << s << "list"
                                                                      << "lock";
            QTest::addRow("%s: name gone from the table", Sides[s].key) << s << "arrow"
                                                                        << "gone";
        }
    }
    void pickKeepsWindow() {
        QFETCH(int, sideIndex);
        QFETCH(QString, how);
        QFETCH(QString, happens);
        useSeed(sideIndex);
        if (QTest::currentTestFailed())
            return;
        window = openWindow();
        event(happens == QLatin1String("gone")
                  ? QStringLiteral("othersDelete=") + QString::fromUtf8(side->second)
                  : happens);
        QComboBox* names = nameList(window);
        if (how == QLatin1String("arrow")) {
            QTest::keyClick(names, Qt::Key_Down);
        } else {
            names->showPopup();
            QAbstractItemView* list = names->view();
            list->setCurrentIndex(list->model()->index(1, 0));
            QTest::keyClick(list, Qt::Key_Return);
        }
        releaseLock();

        QCOMPARE(windowState(window), expectedWindow);
        QCOMPARE(names->currentIndex(), 0);
        QCOMPARE(fileBytes(dbPath), expectedFile);
        QVERIFY(!Ui::isHourglass());
        if (happens == QLatin1String("lock")) {
            const QStringList m = reported(0);
            QCOMPARE(m.size(), 4);
            QCOMPARE(m[0], QString::fromLatin1(side->database));
            QCOMPARE(m[1], QStringLiteral("48"));
            QCOMPARE(m[2], QStringLiteral("The %1 \"%2\" could not be read from the %3.")
                               .arg(QLatin1String(side->noun), QString::fromUtf8(side->second),
                                    QLatin1String(side->database)));
            QVERIFY2(m[3].contains(QLatin1String("locked")), qPrintable(m[3]));
        } else {
            QVERIFY(TestSupport::messages().isEmpty());
        }
        // The values still belong to the name: an unchanged Save has nothing to store.
        button("cmdSave")->click();
        QCOMPARE(TestSupport::messages().last().title, QString::fromLatin1(side->cannotSave));
        QCOMPARE(sim().DbMode, QString());
    }

    // A table must have its name field first and every field by its name: one laid out
    // otherwise is refused at the load like a damaged file, and nothing is written to it.
    // Columns added after the last field are kept.
    void tableLaidOutOtherwise_data() {
        QTest::addColumn<int>("sideIndex");
        QTest::addColumn<QString>("layout");
        QTest::addColumn<QString>("reason");  // a pattern of the reason; empty: it loads
        for (int s = 0; s < 2; ++s) {
            QTest::addRow("%s: name column moved", Sides[s].key)
                << s << "moved" << QStringLiteral("first field.*%1").arg(Sides[s].nameColumn);
            QTest::addRow("%s: a field missing", Sides[s].key) << s << "missing"
                                                               << "no field";
            QTest::addRow("%s: a column added at the end", Sides[s].key) << s << "extra"
                                                                         << "";
        }
    }
    void tableLaidOutOtherwise() {
        QFETCH(int, sideIndex);
        QFETCH(QString, layout);
        QFETCH(QString, reason);
        useSeed(sideIndex);
        if (QTest::currentTestFailed())
            return;
        QStringList columns = columnsOf(dbPath, side->table);
        QVERIFY(columns.size() > 3);
        if (layout == QLatin1String("extra")) {
            QVERIFY(TestSupport::runSql(dbPath, {sql("ALTER TABLE $T ADD COLUMN Notes TEXT")}));
        } else {
            if (layout == QLatin1String("moved"))
                columns.swapItemsAt(0, 1);
            else
                columns.removeLast();
            QVERIFY(TestSupport::runSql(
                dbPath, {sql("CREATE TABLE relaid AS SELECT %1 FROM $T").arg(columns.join(", ")),
                         sql("DROP TABLE $T"), sql("ALTER TABLE relaid RENAME TO $T")}));
        }
        expectedFile = fileBytes(dbPath);
        window = openWindow();
        QComboBox* names = nameList(window);
        if (reason.isEmpty()) {
            QVERIFY(TestSupport::messages().isEmpty());
            QCOMPARE(names->currentText(), QString::fromUtf8(side->stored));
            button("cmdSave")->click();
            QCOMPARE(TestSupport::messages().last().title, QString::fromLatin1(side->cannotSave));
            return;
        }
        const QString path = QDir::toNativeSeparators(dbPath);
        QStringList m = reported(0);
        QCOMPARE(m.size(), 4);
        QCOMPARE(m[0], QString::fromLatin1(side->database));
        QCOMPARE(m[2],
                 QStringLiteral("The %1 could not be opened.").arg(QLatin1String(side->database)));
        QVERIFY2(m[3].contains(QRegularExpression(reason)), qPrintable(m[3]));
        QCOMPARE(m[3].count(path), 1);
        QCOMPARE(names->count(), 0);

        // Nothing can be written to it.
        names->setEditText(QString::fromUtf8(side->stored));
        button("cmdDelete")->click();
        m = reported(1);
        QCOMPARE(m.size(), 4);
        QVERIFY2(m[2].contains(QLatin1String("could not be deleted from")), qPrintable(m[2]));
        QVERIFY2(m[3].contains(QRegularExpression(reason)), qPrintable(m[3]));
        QCOMPARE(sim().DbMode, QString());
        QVERIFY(!Forms::isLoaded(QLatin1String(side->messageForm)));
        QVERIFY(!Forms::isLoaded(QLatin1String(side->confirmForm)));
        QCOMPARE(fileBytes(dbPath), expectedFile);
    }

    // After a load that could not read the table, a search that cannot read it either ends
    // the conversation with the report; once the table reads, the search finds the record.
    void searchAfterFailedLoad_data() {
        QTest::addColumn<int>("sideIndex");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("verb");
        for (int s = 0; s < 2; ++s) {
            QTest::addRow("%s: Save", Sides[s].key) << s << "Save"
                                                    << "saved to";
            QTest::addRow("%s: Delete", Sides[s].key) << s << "Delete"
                                                      << "deleted from";
        }
    }
    void searchAfterFailedLoad() {
        QFETCH(int, sideIndex);
        QFETCH(QString, action);
        QFETCH(QString, verb);
        useSeed(sideIndex);
        if (QTest::currentTestFailed())
            return;
        noteSoundBoxes();

        event(QStringLiteral("lock"));
        window = openWindow();
        QStringList m = reported(0);
        QCOMPARE(m.size(), 4);
        QCOMPARE(m[2],
                 QStringLiteral("The %1 could not be opened.").arg(QLatin1String(side->database)));
        QVERIFY2(m[3].contains(QLatin1String("locked")), qPrintable(m[3]));
        QCOMPARE(nameList(window)->count(), 0);
        releaseLock();
        event(QStringLiteral("fill"));
        nameList(window)->setEditText(QString::fromUtf8(side->stored));
        event(QStringLiteral("lock"));

        button(qPrintable(QStringLiteral("cmd") + action))->click();
        releaseLock();
        m = reported(1);
        QCOMPARE(m.size(), 4);
        QCOMPARE(m[2], QStringLiteral("The %1 \"%2\" could not be %3 the %4.")
                           .arg(QLatin1String(side->noun), QString::fromUtf8(side->stored), verb,
                                QLatin1String(side->database)));
        QVERIFY2(m[3].contains(QLatin1String("locked")), qPrintable(m[3]));
        QCOMPARE(sim().DbMode, QString());
        QVERIFY(!Forms::isLoaded(QLatin1String(side->messageForm)));
        QVERIFY(!Forms::isLoaded(QLatin1String(side->confirmForm)));
        QCOMPARE(fileBytes(dbPath), expectedFile);
        QCOMPARE(windowState(window), expectedWindow);

        // The table reads again: the stored record is found, with its own values.
        button("cmdSave")->click();
        QCOMPARE(TestSupport::messages().last().title, QString::fromLatin1(side->cannotSave));
    }

    // A reload after OK that cannot read the table is told once, with the side's load
    // failure, and leaves the list and the name box empty.
    void reloadUnderLock_data() {
        QTest::addColumn<int>("sideIndex");
        for (int s = 0; s < 2; ++s)
            QTest::addRow("%s: simulation deletion", Sides[s].key) << s;
    }
    void reloadUnderLock() {
        QFETCH(int, sideIndex);
        useSeed(sideIndex);
        if (QTest::currentTestFailed())
            return;
        window = openWindow();
        run({"!newName", "Delete>", "!lock", "OK"}, 0, window);
        QTRY_VERIFY(TestSupport::modalActionsDone());
        releaseLock();
        const QStringList m = reported(0);
        QCOMPARE(m.size(), 4);
        QCOMPARE(m[0], QString::fromLatin1(side->database));
        QCOMPARE(m[2],
                 QStringLiteral("The %1 could not be opened.").arg(QLatin1String(side->database)));
        QVERIFY2(m[3].contains(QLatin1String("locked")), qPrintable(m[3]));
        QComboBox* names = nameList(window);
        QCOMPARE(names->count(), 0);
        QCOMPARE(names->currentText(), QString());
        QCOMPARE(sim().DbMode, QString());
        QVERIFY(!strip(window)->isGrey());
        QVERIFY(!Forms::isLoaded(QLatin1String(side->confirmForm)));
        QCOMPARE(fileBytes(dbPath), expectedFile);
    }

    // A value typed with more digits than the window shows is stored as typed; the reloaded
    // record, untouched, is what the table holds: Save has nothing to store.
    void untouchedReloadCannotSave_data() {
        QTest::addColumn<int>("sideIndex");
        for (int s = 0; s < 2; ++s)
            QTest::addRow("%s: 16 significant digits", Sides[s].key) << s;
    }
    void untouchedReloadCannotSave() {
        QFETCH(int, sideIndex);
        useSeed(sideIndex);
        if (QTest::currentTestFailed())
            return;
        window = openWindow();
        QLineEdit* box = window->findChild<QLineEdit*>(QLatin1String(side->valueBox));
        const QString typed =
            QStringLiteral("1") + QLocale().decimalPoint() + QStringLiteral("2345678901234565");
        nameList(window)->setEditText(QStringLiteral("Xylene"));
        box->setText(typed);
        run({"Save>", "OK"}, 0, window);
        QTRY_VERIFY(TestSupport::modalActionsDone());
        QVERIFY2(TestSupport::messages().isEmpty(),
                 qPrintable(TestSupport::messages().value(0).text));
        QCOMPARE(storedValue(dbPath, *side, QStringLiteral("Xylene")), 1.2345678901234565);
        QCOMPARE(nameList(window)->currentText(), QStringLiteral("Xylene"));
        QVERIFY(box->text() != typed);

        button("cmdSave")->click();
        QCOMPARE(TestSupport::messages().size(), 1);
        QCOMPARE(TestSupport::messages().last().title, QString::fromLatin1(side->cannotSave));
        QCOMPARE(sim().DbMode, QString());
    }

    // Case twins that another program stored (the program itself refuses such a pair), and
    // a name typed in another Unicode form: Save and Delete act on the record of exactly the
    // name shown; a name that is one to the eye is one to the search.
    void caseTwins_data() {
        QTest::addColumn<int>("sideIndex");
        QTest::addColumn<QString>("picked");  // picked from the list, or typed (">...")
        QTest::addColumn<QStringList>("route");
        QTest::addColumn<QStringList>("after");  // name=value of the twins, value -1: gone
        for (int s = 0; s < 2; ++s) {
            const QString edited = QString::fromLatin1(Sides[s].editedValue);
            const QStringList change{"!edit", "Save>", "Change>", "OK"};
            // A picked record shows its own values: its deletion asks no question.
            const QStringList remove{"Delete>", "OK"};
            QTest::addRow("%s: change of the later twin", Sides[s].key)
                << s << "ZETA" << change << QStringList{"Zeta=1", "ZETA=" + edited};
            QTest::addRow("%s: change of the earlier twin", Sides[s].key)
                << s << "Zeta" << change << QStringList{"Zeta=" + edited, "ZETA=2"};
            QTest::addRow("%s: deletion of the later twin", Sides[s].key)
                << s << "ZETA" << remove << QStringList{"Zeta=1", "ZETA=-1"};
            QTest::addRow("%s: deletion of the earlier twin", Sides[s].key)
                << s << "Zeta" << remove << QStringList{"Zeta=-1", "ZETA=2"};
            // Typed with a combining diaeresis over the stored precomposed letter: the stored
            // record is changed and takes the spelling typed, nothing is added.
            QTest::addRow("%s: change through a decomposed name", Sides[s].key)
                << s << QStringLiteral(">A\u0308pfel") << change
                << QStringList{QStringLiteral("\u00C4pfel=-1"),
                               QStringLiteral("A\u0308pfel=") + edited, "Zeta=1", "ZETA=2"};
            // Other case and form at once: still the one record.
            QTest::addRow("%s: deletion through a decomposed name in other case", Sides[s].key)
                << s << QStringLiteral(">a\u0308PFEL") << QStringList{"Delete>", "Database>", "OK"}
                << QStringList{QStringLiteral("\u00C4pfel=-1"), "Zeta=1", "ZETA=2"};
        }
    }
    void caseTwins() {
        QFETCH(int, sideIndex);
        QFETCH(QString, picked);
        QFETCH(QStringList, route);
        QFETCH(QStringList, after);
        useSeed(sideIndex);
        if (QTest::currentTestFailed())
            return;
        // Copies of the first stored record under the three names, by a second connection.
        for (const auto& [name, value] : {std::pair{QStringLiteral("Zeta"), 1},
                                          {QStringLiteral("ZETA"), 2},
                                          {QStringLiteral("\u00C4pfel"), 3}}) {
            QVERIFY(TestSupport::runSql(
                dbPath, {sql("INSERT INTO $T SELECT * FROM $T WHERE $N = '$S'"),
                         sql("UPDATE $T SET $N = '%1', $V = %2 WHERE rowid = last_insert_rowid()")
                             .arg(name)
                             .arg(value)}));
        }
        window = openWindow();
        QComboBox* names = nameList(window);
        const int count = names->count();
        if (picked.startsWith(QLatin1Char('>'))) {
            names->setEditText(picked.mid(1));
        } else {
            names->showPopup();
            QAbstractItemView* list = names->view();
            const int row = names->findText(picked, Qt::MatchExactly | Qt::MatchCaseSensitive);
            QVERIFY(row > 0);
            list->setCurrentIndex(list->model()->index(row, 0));
            QTest::keyClick(list, Qt::Key_Return);
            QCOMPARE(names->currentText(), picked);
        }
        run(route, 0, window);
        QTRY_VERIFY(TestSupport::modalActionsDone());
        QVERIFY2(TestSupport::messages().isEmpty(),
                 qPrintable(TestSupport::messages().value(0).text));
        QCOMPARE(sim().DbMode, QString());

        int gone = 0;
        for (const QString& expected : after) {
            const QString name = expected.section(QLatin1Char('='), 0, 0);
            const double value = expected.section(QLatin1Char('='), 1).toDouble();
            QCOMPARE(storedValue(dbPath, *side, name), value);
            gone += value < 0 && route.contains(QLatin1String("Delete>"));
        }
        QCOMPARE(names->count(), count - gone);
    }

    void iconsDrawn_data() {
        QTest::addColumn<int>("sideIndex");
        QTest::addColumn<QStringList>("route");  // the last window is photographed
        for (int s = 0; s < 2; ++s) {
            QTest::addRow("%s: message window", Sides[s].key) << s << QStringList{"!edit", "Save>"};
            QTest::addRow("%s: confirmation", Sides[s].key) << s << QStringList{"Delete>"};
        }
    }
    void iconsDrawn() {
        QFETCH(int, sideIndex);
        QFETCH(QStringList, route);
        useSeed(sideIndex);
        if (QTest::currentTestFailed())
            return;
        window = openWindow();
        int ink = -1;
        QString shown;
        TestSupport::onNextModal([&](QWidget* w) {
            shown = w->objectName();
            auto* image = w->findChild<QLabel*>(QStringLiteral("Image1"));
            QVERIFY(image);
            // The grab is in device pixels: the label's place is scaled to them.
            const QImage all = w->grab().toImage();
            const qreal dpr = all.devicePixelRatio();
            const QRect r(image->mapTo(w, QPoint(0, 0)) * dpr, image->size() * dpr);
            const QColor background = image->palette().color(image->backgroundRole());
            ink = inkPixels(all.copy(r), background);
            Forms::unload(shown);
        });
        for (const QString& step : route) {
            if (step.startsWith(QLatin1Char('!')))
                event(step.mid(1));
            else
                click(window, step.chopped(1));
        }
        QTRY_VERIFY(TestSupport::modalActionsDone());
        QVERIFY(!shown.isEmpty());
        // A 32x32 icon in a 32x32 label: most of its pixels are drawn.
        QVERIFY2(ink > 200, qPrintable(QString::number(ink)));
    }

    // A name longer than the confirmation's name label: whole lines only, ending in "…",
    // the full name as the tool tip; the record still takes the full name.
    void longNames_data() {
        QTest::addColumn<int>("sideIndex");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("cut");
        for (int s = 0; s < 2; ++s) {
            QTest::addRow("%s: long", Sides[s].key)
                << s << "Polychlorinated biphenyl congener 153 in lake water" << true;
            QTest::addRow("%s: long without blanks", Sides[s].key)
                << s << "Hexachlorocyclohexanehexachlorocyclohexanehexachloro" << true;
            QTest::addRow("%s: short", Sides[s].key) << s << "Xylene" << false;
        }
    }
    void longNames() {
        QFETCH(int, sideIndex);
        QFETCH(QString, name);
        QFETCH(bool, cut);
        useSeed(sideIndex);
        if (QTest::currentTestFailed())
            return;
        window = openWindow();
        nameList(window)->setEditText(name);
        QStringList lines;
        QString tip, text;
        QRect ink;
        int height = 0, lineSpacing = 0;
        TestSupport::onNextModal([&](QWidget* w) {
            auto* label = w->findChild<NameLabel*>(QLatin1String(side->confirmName));
            QVERIFY(label);
            lines = label->shownLines();
            tip = label->toolTip();
            text = label->text();
            height = label->height();
            lineSpacing = label->fontMetrics().lineSpacing();
            // The grab is in device pixels; the ink is measured in the label's own.
            const QImage image = label->grab().toImage();
            const qreal dpr = image.devicePixelRatio();
            const QColor background = label->palette().color(label->backgroundRole());
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y).rgb() != background.rgb())
                        ink |= QRect(int(x / dpr), int(y / dpr), 1, 1);
            Forms::unload(w->objectName());
        });
        window->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
        QTRY_VERIFY(TestSupport::modalActionsDone());
        QCOMPARE(text, name);
        QCOMPARE(tip, name);
        QVERIFY(!lines.isEmpty());
        QCOMPARE(lines.last().endsWith(QChar(0x2026)), cut);
        if (!cut)
            QCOMPARE(lines, QStringList{name});
        // Only whole lines are painted: the ink stays inside the lines shown, which fit.
        QVERIFY(int(lines.size()) * lineSpacing <= height);
        QVERIFY(!ink.isNull());
        QVERIFY2(ink.bottom() < int(lines.size()) * lineSpacing,
                 qPrintable(QStringLiteral("%1 %2").arg(ink.bottom()).arg(lineSpacing)));
        QVERIFY(ink.bottom() < height - 1);
    }
};

QTEST_MAIN(tst_DbConversation)
#include "tst_dbconversation.moc"
