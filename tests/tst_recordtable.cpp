// The record table: table order, the two name comparisons, add / change / delete of the
// current record, absent values, the number texts, the failures that must leave a table as
// it was, and the two seed databases beside the program.
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "core/declarscalcs.h"
#include "platform/numbers.h"
#include "platform/program.h"
#include "platform/recordtable.h"
#include "support/testsupport.h"

namespace {

// Table name that most tests open; the failure texts checked further down, such as "The database
// has no table Chemicals.", name the table by this same text.
const QString Chem = QStringLiteral("Chemicals");

using TestSupport::runSql;

// The rows of a query as "a|b|c" texts, NULL written as <null>; read straight from the
// file, past the record table.
QStringList query(const QString& path, const QString& sql) {
    // Rows stay empty when the file cannot be opened, and a failing statement adds one "<error>
    // ..." row. A QCOMPARE against expected rows then shows the SQLite message instead of a silent
    // mismatch.
    QStringList rows;
    sqlite3* db = nullptr;
    // Opened read-only and past the record table, so a check reads what is really in the file and
    // can neither create a missing file nor change one.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        // A capture-less lambda converts to the plain function pointer sqlite3_exec takes. It
        // joins one row's columns with '|', e.g. values 3, Benzene and NULL become
        // "3|Benzene|<null>". Returning 0 lets the walk go on, and column names are ignored.
        auto collect = [](void* out, int n, char** values, char**) {
            QStringList row;
            for (int i = 0; i < n; ++i)
                row << (values[i] ? QString::fromUtf8(values[i]) : QStringLiteral("<null>"));
            static_cast<QStringList*>(out)->append(row.join(QLatin1Char('|')));
            return 0;
        };
        // sqlite3_exec runs every statement in the text and calls the lambda once per result row,
        // appending through the QStringList pointer passed as its context argument.
        if (sqlite3_exec(db, sql.toUtf8().constData(), collect, &rows, nullptr) != SQLITE_OK)
            rows << QStringLiteral("<error> ") + QString::fromUtf8(sqlite3_errmsg(db));
    }
    // Closed on both paths: sqlite3_open_v2 can hand back a handle even when opening fails, and
    // closing a null handle does nothing.
    sqlite3_close(db);
    return rows;
}

// Whole-table snapshot in rowid order. Taken before and after a write, equal snapshots mean the
// write left the file's contents as they were.
QStringList dump(const QString& path) {
    // quote() keeps the storage class visible: text comes back quoted, NULL as NULL and a real as
    // e.g. 10.0. A value rewritten with another type, or a row deleted and added again under a new
    // rowid, still shows as a difference.
    return query(path, QStringLiteral("SELECT rowid, quote(ChemName), quote(MW), quote(LKOW), "
                                      "quote(FlagKaw) FROM Chemicals ORDER BY rowid"));
}

// A small chemical table: the names given, in this order of insertion.
QString chemicalFile(const QTemporaryDir& dir, const QStringList& names) {
    // Fixed file name inside the temporary directory, so each test's QTemporaryDir holds one such
    // table.
    const QString path = dir.filePath(QStringLiteral("chem.sqlite"));
    QStringList sql{QStringLiteral(
        "CREATE TABLE Chemicals (ChemName TEXT, MW REAL, LKOW REAL, FlagKaw INTEGER)")};
    // Record i, counted from 1, gets MW i*10, LKOW i and FlagKaw 0: for {"Benzene", "Toluene"}
    // Toluene has MW 20 and LKOW 2. Later tests lean on these numbers, such as LKOW 3.0 at rowid 3
    // or MW 10 to 50 in readNamed.
    int i = 1;
    for (const QString& n : names) {
        // Each single quote is doubled, SQL's escape inside a literal, so a name holding an
        // apostrophe still gives a valid INSERT.
        QString quotedName = n;
        quotedName.replace(QLatin1Char('\''), QLatin1String("''"));
        sql << QStringLiteral("INSERT INTO Chemicals VALUES ('%1', %2, %3, 0)")
                   .arg(quotedName)
                   .arg(i * 10)
                   .arg(i);
        ++i;
    }
    // An empty path reports a failed build. search checks for it; the other callers then fail at
    // open.
    return runSql(path, sql) ? path : QString();
}

// The names as a walk of the table shows them.
QStringList names(RecordTable& t) {
    // Walks from moveFirst to the end, so the cursor is at eof afterwards. A NULL name shows as
    // "<absent>", so an absent name and an empty one are told apart.
    QStringList out;
    for (t.moveFirst(); !t.eof(); t.moveNext())
        out << t.text(0).value_or(QStringLiteral("<absent>"));
    return out;
}

// Position of the cursor as a record number from 0; -1 at the end.
int position(const RecordTable& t) {
    // -1 matches the "not found" code in the data tables, since a failed search leaves the cursor
    // at the end.
    if (t.eof())
        return -1;
    RecordTable rest = t;  // a copy walks on; the cursor of t stays
    int left = 0;
    // Counts the records from the cursor to the end and subtracts them from the total: 4 records
    // with the cursor on the third leave 2, giving 4 - 2 = 2.
    for (; !rest.eof(); rest.moveNext())
        ++left;
    return t.recordCount() - left;
}

// Seed tool path, relative to the test binary's directory; applicationDirPath needs the
// application object that QTEST_MAIN creates.
QString seedTool() {
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../DataFile/ombrel_seeddb"));
}

}  // namespace

// Most test functions build their own files in a QTemporaryDir. The seed-database ones read the
// paths in sim() instead.
class TestRecordTable : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and before each data row. Every case therefore begins from
    // the program state freshProgram sets, including the database paths the seed tests take from
    // sim().
    void init() { TestSupport::freshProgram(); }

    void walksInRowidOrderAndReadsAfresh();
    void search_data();
    void search();
    void searchOnEmptyOrUnreadableTable();
    void addRecord();
    void addStoresTextsVerbatimAndNoSql();
    void changeCurrentKeepsPlace();
    void deleteCurrentOnlyTheFirstMatch();
    void deleteToEmpty();
    void absentValues_data();
    void absentValues();
    void missingFileIsNeverCreated();
    void notADatabase();
    void failedWrite_data();
    void failedWrite();
    void typedTextStoredAndShown_data();
    void typedTextStoredAndShown();
    void numberText_data();
    void numberText();
    void seedDatabases_data();
    void seedDatabases();
    void everySeedChemicalInEverySeedFishComputes();
    void seedToolNeverReplacesADatabase();
    void guardedWrite_data();
    void guardedWrite();
    void damagedFile_data();
    void damagedFile();
    void writeThatCannotBeReadBack();
    void layout_data();
    void layout();
    void readNamed_data();
    void readNamed();
    void readNamedFailure_data();
    void readNamedFailure();
    void recordsReadWhenNeeded();
};

void TestRecordTable::walksInRowidOrderAndReadsAfresh() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("order.sqlite"));
    // Inserted out of rowid order and not alphabetical; a deleted row leaves its gap.
    QVERIFY(
        runSql(path, {QStringLiteral("CREATE TABLE Chemicals (ChemName TEXT, MW REAL)"),
                      QStringLiteral("INSERT INTO Chemicals (rowid, ChemName) VALUES (7, 'Zinc')"),
                      QStringLiteral("INSERT INTO Chemicals (rowid, ChemName) VALUES (3, 'Mango')"),
                      QStringLiteral("INSERT INTO Chemicals (rowid, ChemName) VALUES (5, 'Apple')"),
                      QStringLiteral("INSERT INTO Chemicals (rowid, ChemName) VALUES (9, 'Kiwi')"),
                      QStringLiteral("DELETE FROM Chemicals WHERE ChemName = 'Apple'")}));

    // open reads the column names and rows; on failure it fills error, which QVERIFY2 prints.
    RecordTable t;
    QString error;
    QVERIFY2(t.open(path, Chem, &error), qPrintable(error));
    QCOMPARE(t.databaseName(), path);
    QCOMPARE(t.recordSource(), Chem);
    QCOMPARE(t.fieldNames(), QStringList({"ChemName", "MW"}));
    // Opening leaves the cursor on the first record in rowid order: rowid 3, Mango. Zinc was
    // inserted first, and Apple (rowid 5) is gone.
    QVERIFY(!t.eof());
    QCOMPARE(t.text(0), std::optional<QString>(QStringLiteral("Mango")));
    QCOMPARE(names(t), QStringList({"Mango", "Zinc", "Kiwi"}));
    QCOMPARE(t.recordCount(), 3);
    // names() left the cursor at the end, and a further moveNext keeps it there instead of
    // wrapping or failing.
    QVERIFY(t.eof());
    t.moveNext();
    QVERIFY(t.eof());

    // Another program adds a record: the table shows it only once read afresh, at the end.
    QVERIFY(runSql(path, {QStringLiteral("INSERT INTO Chemicals (ChemName) VALUES ('Apple')")}));
    // Rows stay as read at open until refresh, so the record the other program added is not yet
    // walked.
    QCOMPARE(names(t), QStringList({"Mango", "Zinc", "Kiwi"}));
    // The cursor is put at the end first, to show that refresh returns it to the first record from
    // anywhere.
    t.moveNext();
    QVERIFY(t.refresh(&error));
    QCOMPARE(t.text(0), std::optional<QString>(QStringLiteral("Mango")));
    // Apple is added after the highest rowid 9, so it gets a larger rowid and comes last, not
    // where its earlier rowid 5 stood.
    QCOMPARE(names(t), QStringList({"Mango", "Zinc", "Kiwi", "Apple"}));
}

// The record numbers count an unnamed record that search() inserts with rowid 0, so it comes first
// and Benzene is record 1. A case-blind search prefers an exact spelling, or the same name in
// another normal form, over a case twin: XYLENE gives 2, Xylene gives 3.
void TestRecordTable::search_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<int>("found");  // record number from 0, -1 when not found

    // Table: <absent>, Benzene, xylene, Xylene, "", Toluene, Äpfel, ÖL, Öl (O and a combining
    // diaeresis)
    QTest::newRow("lower case finds capitalised") << "benzene" << false << 1;
    QTest::newRow("upper case finds capitalised") << "BENZENE" << false << 1;
    QTest::newRow("trailing blank not trimmed") << "Benzene " << false << -1;
    QTest::newRow("leading blank not trimmed") << " Benzene" << false << -1;
    QTest::newRow("first of two case variants") << "XYLENE" << false << 2;
    // The empty key matches the empty name at 4 and not the absent name at 0; exact search behaves
    // the same.
    QTest::newRow("empty key finds the empty name only") << "" << false << 4;
    QTest::newRow("name not in table") << "Pyrene" << false << -1;
    QTest::newRow("exact finds exact spelling") << "Benzene" << true << 1;
    QTest::newRow("exact refuses other case") << "benzene" << true << -1;
    QTest::newRow("exact skips the first case variant") << "Xylene" << true << 3;
    QTest::newRow("exact refuses trailing blank") << "Toluene " << true << -1;
    QTest::newRow("exact empty key skips absent name") << "" << true << 4;
    QTest::newRow("lower case beyond ASCII") << "äPFEL" << false << 6;
    QTest::newRow("exact beyond ASCII refuses other case") << "ÄPFEL" << true << -1;
    QTest::newRow("exact spelling wins over an earlier case twin") << "Xylene" << false << 3;
    QTest::newRow("decomposed key finds the composed name") << "A\u0308pfel" << false << 6;
    QTest::newRow("decomposed key in other case") << "a\u0308PFEL" << false << 6;
    QTest::newRow("neither exact nor in another form: the first twin") << "öl" << false << 7;
    QTest::newRow("same name in another form wins over a case twin") << "Öl" << false << 8;
    QTest::newRow("exact refuses another normal form") << "A\u0308pfel" << true << -1;
}

void TestRecordTable::search() {
    QFETCH(QString, key);
    QFETCH(bool, exact);
    QFETCH(int, found);

    QTemporaryDir dir;
    const QString path =
        chemicalFile(dir, {"Benzene", "xylene", "Xylene", "", "Toluene", QStringLiteral("Äpfel"),
                           QStringLiteral("ÖL"), QStringLiteral("O\u0308l")});
    QVERIFY(!path.isEmpty());
    // An unnamed record with rowid 0 sorts before the rowids 1 to 8 from chemicalFile, putting an
    // absent name at record 0 that no key may match.
    QVERIFY(runSql(path, {QStringLiteral("INSERT INTO Chemicals (rowid, MW) VALUES (0, 1)")}));

    RecordTable t;
    QVERIFY(t.open(path, Chem));
    t.moveNext();
    t.moveNext();  // searches start from the first record wherever the cursor stands
    // The cursor is on record 2 here, so hits at record 1 show that the search begins from the
    // first record, not from the cursor.
    const bool result = exact ? t.findExact(key) : t.findNoCase(key);
    QCOMPARE(result, found >= 0);
    // A miss leaves the cursor at the end, which position() reports as -1.
    QCOMPARE(position(t), found);
}

void TestRecordTable::searchOnEmptyOrUnreadableTable() {
    QTemporaryDir dir;
    // chemicalFile with no names gives a table with its columns and no rows, so open succeeds on
    // an empty table.
    const QString path = chemicalFile(dir, {});
    RecordTable t;
    QVERIFY(t.open(path, Chem));
    QVERIFY(t.eof());
    QCOMPARE(t.recordCount(), 0);
    QVERIFY(!t.findNoCase(QString()));
    QVERIFY(!t.findExact(QString()));

    RecordTable missing;
    // A failed open leaves the object usable: eof is true, searches return false and isOpen
    // reports the failure.
    QVERIFY(!missing.open(dir.filePath(QStringLiteral("none.sqlite")), Chem));
    QVERIFY(missing.eof());
    QVERIFY(!missing.findNoCase(QStringLiteral("Benzene")));
    QVERIFY(!missing.isOpen());
}

void TestRecordTable::addRecord() {
    QTemporaryDir dir;
    const QString path = chemicalFile(dir, {"Zinc", "Apple"});
    RecordTable t;
    QVERIFY(t.open(path, Chem));

    QString error;
    // Values go in as texts keyed by field name, and the layer turns them into typed values per
    // column.
    QVERIFY2(t.addRecord({{"ChemName", "Mango"}, {"MW", "1.50"}, {"FlagKaw", "0"}}, &error),
             qPrintable(error));
    // At the end of the table order, not sorted in; the cursor on the new record.
    QCOMPARE(t.text(0), std::optional<QString>(QStringLiteral("Mango")));
    // "1.50" is stored as the real 1.5, so field() gives a double and text() shows the shortest
    // form "1.5". The name lookup ignores case, as "mw" shows.
    QCOMPARE(t.field(QStringLiteral("MW")), QVariant(1.5));
    QCOMPARE(t.text(QStringLiteral("mw")), std::optional<QString>(QStringLiteral("1.5")));
    // An INTEGER column gives a qlonglong QVariant. LKOW, not given, is stored as NULL, which
    // field() reports as an invalid QVariant.
    QCOMPARE(t.field(QStringLiteral("FlagKaw")), QVariant(qlonglong(0)));
    QVERIFY(!t.field(QStringLiteral("LKOW")).isValid());
    QCOMPARE(names(t), QStringList({"Zinc", "Apple", "Mango"}));
    // typeof() reads the storage classes straight from the file, so the check holds whatever
    // conversion the layer does on reading.
    QCOMPARE(query(path, QStringLiteral("SELECT typeof(MW), typeof(LKOW), typeof(FlagKaw) FROM "
                                        "Chemicals WHERE ChemName = 'Mango'")),
             QStringList({"real|null|integer"}));
}

void TestRecordTable::addStoresTextsVerbatimAndNoSql() {
    QTemporaryDir dir;
    const QString path = chemicalFile(dir, {"Benzene"});
    RecordTable t;
    QVERIFY(t.open(path, Chem));

    // Holds a quote, a statement separator, a comment marker and leading and trailing blanks.
    // Spliced into the SQL it would drop the table; instead it comes back character for character.
    const QString hostile = QStringLiteral(" x'); DROP TABLE Chemicals; -- \"y\" ");
    QString error;
    QVERIFY2(t.addRecord({{"ChemName", hostile}, {"MW", "2"}}, &error), qPrintable(error));
    QCOMPARE(names(t), QStringList({"Benzene", hostile}));
    // Still two rows: the text was stored as one value and no further statement ran.
    QCOMPARE(query(path, QStringLiteral("SELECT count(*) FROM Chemicals")), QStringList({"2"}));

    // Field names are the program's own: one that is not a column is refused, not quoted in.
    QVERIFY(!t.addRecord({{"ChemName", "A"}, {"MW\" = 1; --", "2"}}, &error));
    // The refusal comes with a message, and the count below shows that no partial row was written.
    QVERIFY(!error.isEmpty());
    QCOMPARE(query(path, QStringLiteral("SELECT count(*) FROM Chemicals")), QStringList({"2"}));
}

void TestRecordTable::changeCurrentKeepsPlace() {
    QTemporaryDir dir;
    const QString path = chemicalFile(dir, {"toluene", "xylene", "benzene", "Xylene"});
    RecordTable t;
    QVERIFY(t.open(path, Chem));

    // Finds rowid 3, "benzene": no record is spelt Benzene, and it is the only case match.
    QVERIFY(t.findNoCase(QStringLiteral("Benzene")));
    QString error;
    QVERIFY2(t.changeCurrent({{"ChemName", "Benzene"}, {"MW", "78.11"}}, &error),
             qPrintable(error));
    // The spelling as typed, at the same place; fields not written keep their values.
    QCOMPARE(t.text(0), std::optional<QString>(QStringLiteral("Benzene")));
    // MW takes 78.11 and LKOW keeps 3.0, the value chemicalFile gave the third record, so the
    // write touches only the fields listed.
    QCOMPARE(query(path, QStringLiteral("SELECT rowid, ChemName, MW, LKOW FROM Chemicals "
                                        "WHERE rowid = 3")),
             QStringList({"3|Benzene|78.11|3.0"}));
    QCOMPARE(names(t), QStringList({"toluene", "xylene", "Benzene", "Xylene"}));

    // Of two case variants only the first in table order is changed.
    QVERIFY(t.findNoCase(QStringLiteral("XYLENE")));
    // Neither xylene (rowid 2) nor Xylene (rowid 4) is spelt XYLENE, so the first, rowid 2, is
    // current and is renamed. Rowid 4 keeps LKOW 4.0.
    QVERIFY(t.changeCurrent({{"ChemName", "XYLENE"}, {"LKOW", "3.15"}}, &error));
    QCOMPARE(names(t), QStringList({"toluene", "XYLENE", "Benzene", "Xylene"}));
    QCOMPARE(query(path, QStringLiteral("SELECT LKOW FROM Chemicals WHERE rowid = 4")),
             QStringList({"4.0"}));

    // At the end there is no current record to change.
    QVERIFY(!t.findNoCase(QStringLiteral("Pyrene")));
    // After the failed search the cursor is at the end. The snapshot shows that the refused change
    // writes nothing.
    const QStringList before = dump(path);
    QVERIFY(!t.changeCurrent({{"MW", "1"}}, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(dump(path), before);
}

void TestRecordTable::deleteCurrentOnlyTheFirstMatch() {
    QTemporaryDir dir;
    const QString path = chemicalFile(dir, {"Toluene", "Xylene", "Benzene", "xylene"});
    RecordTable t;
    QVERIFY(t.open(path, Chem));

    // Neither twin is spelt as the key: the first in table order is the one deleted.
    QVERIFY(t.findNoCase(QStringLiteral("XYLENE")));
    QString error;
    // Deletes rowid 2, Xylene, the first case match; lowercase xylene at rowid 4 stays.
    QVERIFY2(t.deleteCurrent(&error), qPrintable(error));
    QCOMPARE(names(t), QStringList({"Toluene", "Benzene", "xylene"}));
    QCOMPARE(query(path, QStringLiteral("SELECT group_concat(ChemName) FROM Chemicals")),
             QStringList({"Toluene,Benzene,xylene"}));

    // After a delete the cursor stands on the record that followed.
    QVERIFY(t.findExact(QStringLiteral("Benzene")));
    QVERIFY(t.deleteCurrent(&error));
    // xylene, Benzene's successor in table order, is the current record after the delete.
    QCOMPARE(t.text(0), std::optional<QString>(QStringLiteral("xylene")));

    QVERIFY(!t.findNoCase(QStringLiteral("Pyrene")));
    // With the cursor at the end there is nothing to delete, so the call fails and the table is
    // unchanged.
    QVERIFY(!t.deleteCurrent(&error));
    QCOMPARE(names(t), QStringList({"Toluene", "xylene"}));
}

void TestRecordTable::deleteToEmpty() {
    QTemporaryDir dir;
    const QString path = chemicalFile(dir, {"Benzene"});
    RecordTable t;
    QVERIFY(t.open(path, Chem));
    // Right after open the cursor stands on the only record, so deleteCurrent needs no search
    // first.
    QVERIFY(t.deleteCurrent());
    QVERIFY(t.eof());
    // An emptied table stays open. It is at eof with zero records, and field(0) gives an invalid
    // QVariant instead of failing.
    QVERIFY(t.isOpen());
    QCOMPARE(t.recordCount(), 0);
    QVERIFY(!t.field(0).isValid());
}

void TestRecordTable::absentValues_data() {
    // Table rows in rowid order are a NULL name, A, B and C. name picks the record by exact
    // search; an empty name skips the search and reads the first record, whose Name is NULL.
    // present says whether field() and text() yield a value, and shown is the expected text when
    // they do.
    QTest::addColumn<QString>("name");       // the record
    QTest::addColumn<QString>("fieldName");  // empty: use fieldIndex
    QTest::addColumn<int>("fieldIndex");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("shown");

    QTest::newRow("null number") << "A"
                                 << "MW" << 0 << false << "";
    QTest::newRow("zero number") << "B"
                                 << "MW" << 0 << true << "0";
    // An empty text is a present value, unlike NULL: has_value() is true and the text is empty.
    QTest::newRow("empty text") << "C"
                                << "Note" << 0 << true << "";
    QTest::newRow("null text") << "A"
                               << "Note" << 0 << false << "";
    QTest::newRow("null name by position") << ""
                                           << "" << 0 << false << "";
    QTest::newRow("whole number without grouping") << "B"
                                                   << "Count" << 0 << true << "1234567";
    QTest::newRow("negative whole number") << "C"
                                           << "Count" << 0 << true << "-5";
    // "n/a" cannot become a number under REAL affinity, so SQLite keeps it as text and it is shown
    // as stored.
    QTest::newRow("text in a number column") << "C"
                                             << "MW" << 0 << true << "n/a";
    QTest::newRow("no such field") << "B"
                                   << "Nope" << 0 << false << "";
    // Four columns give positions 0 to 3, so 4 is past the last. Like -1 and an unknown name, it
    // yields no value.
    QTest::newRow("position past the last field") << "B"
                                                  << "" << 4 << false << "";
    QTest::newRow("negative position") << "B"
                                       << "" << -1 << false << "";
}

void TestRecordTable::absentValues() {
    QFETCH(QString, name);
    QFETCH(QString, fieldName);
    QFETCH(int, fieldIndex);
    QFETCH(bool, present);
    QFETCH(QString, shown);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("absent.sqlite"));
    QVERIFY(runSql(path, {QStringLiteral("CREATE TABLE T (Name TEXT, MW REAL, Note TEXT, "
                                         "Count INTEGER)"),
                          QStringLiteral("INSERT INTO T VALUES (NULL, 1, 'x', 1)"),
                          QStringLiteral("INSERT INTO T VALUES ('A', NULL, NULL, NULL)"),
                          QStringLiteral("INSERT INTO T VALUES ('B', 0, 'b', 1234567)"),
                          QStringLiteral("INSERT INTO T VALUES ('C', 'n/a', '', -5)")}));
    RecordTable t;
    QVERIFY(t.open(path, QStringLiteral("T")));
    // Only a name moves the cursor; otherwise it stays on the first record, where Name is NULL.
    if (!name.isEmpty())
        QVERIFY(t.findExact(name));

    const QVariant v = fieldName.isEmpty() ? t.field(fieldIndex) : t.field(fieldName);
    const std::optional<QString> text =
        fieldName.isEmpty() ? t.text(fieldIndex) : t.text(fieldName);
    // field() and text() must agree: an invalid QVariant goes with an empty optional.
    QCOMPARE(v.isValid(), present);
    QCOMPARE(text.has_value(), present);
    if (present)
        QCOMPARE(*text, shown);
}

void TestRecordTable::missingFileIsNeverCreated() {
    QTemporaryDir dir;
    // The name matches the program's chemical database file, which the empty temporary directory
    // does not contain.
    const QString path = dir.filePath(QStringLiteral("dbChem_Ombrel.sqlite"));
    RecordTable t;
    QString error;
    // Open must fail instead of letting SQLite create an empty database at the path.
    QVERIFY(!t.open(path, Chem, &error));
    QVERIFY2(error.contains(QStringLiteral("does not exist")), qPrintable(error));
    QVERIFY(t.eof());
    QVERIFY(!t.addRecord({{"ChemName", "Benzene"}}, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!t.refresh());
    // After every failed call no file at all exists in the directory, neither the database nor any
    // file beside it.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestRecordTable::notADatabase() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("text.sqlite"));
    // A file of plain 'x' bytes, with no SQLite header.
    const QByteArray content(4096, 'x');
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    RecordTable t;
    QString error;
    // Fails with "not a database" and leaves the file byte for byte as written.
    QVERIFY(!t.open(path, Chem, &error));
    QVERIFY2(error.contains(QStringLiteral("not a database")), qPrintable(error));
    QVERIFY(!t.addRecord({{"ChemName", "Benzene"}}, &error));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);

    // A database without the table.
    const QString other = dir.filePath(QStringLiteral("other.sqlite"));
    QVERIFY(runSql(other, {QStringLiteral("CREATE TABLE Env (FishName TEXT)")}));
    // The same object opens again after a failure. A valid database without the table is refused
    // with exactly this message, and the cursor stays at the end.
    QVERIFY(!t.open(other, Chem, &error));
    QCOMPARE(error, QStringLiteral("The database has no table Chemicals."));
    QVERIFY(t.eof());
}

// Shared by failedWrite and readNamedFailure; Q_DECLARE_METATYPE lets both enums travel in QTest
// data columns.
enum class Condition { ReadOnly, Locked, Removed, NotANumber, UnknownField };
enum class Op { Add, Change, Delete };
Q_DECLARE_METATYPE(Condition)
Q_DECLARE_METATYPE(Op)

void TestRecordTable::failedWrite_data() {
    QTest::addColumn<Condition>("condition");
    QTest::addColumn<Op>("op");
    QTest::addColumn<QString>("reason");  // a piece of the error text

    // withDelete is false for the two conditions that concern field texts, since a delete writes
    // no field texts.
    const struct {
        const char* name;
        Condition c;
        const char* reason;
        bool withDelete;
    } conditions[] = {
        {"read-only file", Condition::ReadOnly, "readonly", true},
        {"locked by another program", Condition::Locked, "locked", true},
        {"file removed after reading", Condition::Removed, "does not exist", true},
        {"last text not a number", Condition::NotANumber, "not a number", false},
        {"unknown field", Condition::UnknownField, "no field", false},
    };
    const struct {
        const char* name;
        Op op;
    } ops[] = {{"add", Op::Add}, {"change", Op::Change}, {"delete", Op::Delete}};
    // Every condition is paired with every op, skipping delete where withDelete is false: 3 × 3 +
    // 2 × 2 = 13 rows, named like "locked by another program, change".
    for (const auto& c : conditions) {
        for (const auto& o : ops) {
            if (o.op == Op::Delete && !c.withDelete)
                continue;
            QTest::addRow("%s, %s", c.name, o.name) << c.c << o.op << QString::fromLatin1(c.reason);
        }
    }
}

void TestRecordTable::failedWrite() {
    QFETCH(Condition, condition);
    QFETCH(Op, op);
    QFETCH(QString, reason);

    QTemporaryDir dir;
    const QString path = chemicalFile(dir, {"Benzene", "Toluene"});
    const QStringList before = dump(path);
    RecordTable t;
    QVERIFY(t.open(path, Chem));
    // Toluene is made current so that change and delete have a record to act on.
    QVERIFY(t.findExact(QStringLiteral("Toluene")));

    sqlite3* other = nullptr;
    switch (condition) {
        case Condition::ReadOnly:
            // Read-only on disk while the table is open. Refresh and search still succeed, so only
            // the write fails.
            QVERIFY(QFile::setPermissions(path,
                                          QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
            // Reading still works.
            QVERIFY(t.refresh());
            QVERIFY(t.findExact(QStringLiteral("Toluene")));
            break;
        case Condition::Locked:
            // A second connection takes an exclusive transaction and keeps it until after the
            // write, so the table's access meets a locked file.
            QCOMPARE(
                sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                SQLITE_OK);
            QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
            break;
        case Condition::Removed:
            // Removed after the rows were read, so the table still holds Benzene and Toluene in
            // memory.
            QVERIFY(QFile::remove(path));
            break;
        default:
            break;
    }

    // These pairs are valid on their own. The two text conditions append one bad pair at the end,
    // so the valid pairs before it must not be written either.
    RecordTable::FieldTexts fields{{"ChemName", "Pyrene"}, {"MW", "202.25"}};
    if (condition == Condition::NotANumber)
        fields << qMakePair(QStringLiteral("LKOW"), QStringLiteral("5,18x"));
    if (condition == Condition::UnknownField)
        fields << qMakePair(QStringLiteral("Colour"), QStringLiteral("red"));

    QString error;
    bool ok = true;
    switch (op) {
        case Op::Add:
            ok = t.addRecord(fields, &error);
            break;
        case Op::Change:
            ok = t.changeCurrent(fields, &error);
            break;
        case Op::Delete:
            ok = t.deleteCurrent(&error);
            break;
    }
    // The lock is released and the connection closed before the checks, so dump can read the file.
    if (other) {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }

    QVERIFY(!ok);
    // The reason is matched case-insensitively as a piece of the message, e.g. "readonly" within
    // whatever text comes back.
    QVERIFY2(error.contains(reason, Qt::CaseInsensitive), qPrintable(error));
    // The table keeps what it had, in the file and on screen.
    QCOMPARE(names(t), QStringList({"Benzene", "Toluene"}));
    // A removed file must stay removed: the failed write may not create a new database at the
    // path.
    if (condition == Condition::Removed) {
        QVERIFY(!QFile::exists(path));
    } else {
        QCOMPARE(dump(path), before);
    }
}

void TestRecordTable::typedTextStoredAndShown_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");

    // Each row sets the default locale that parsing and display follow; the stored double and the
    // shown text are checked against the same row.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    QTest::newRow("1.50 comes back as 1.5") << us << "1.50" << 1.5 << "1.5";
    QTest::newRow("0.050 comes back as 0.05") << us << "0.050" << 0.05 << "0.05";
    QTest::newRow("blanks around") << us << " 2 " << 2.0 << "2";
    QTest::newRow("negative log Kow") << us << "-3" << -3.0 << "-3";
    QTest::newRow("half-life without degradation") << us << "1e+11" << 1e11 << "100000000000";
    QTest::newRow("small resistance") << us << "0.00002" << 2e-5 << "2E-05";
    QTest::newRow("largest magnitude") << us << "3E+38" << 3e38 << "3E+38";
    // In the US locale the comma groups thousands, so "1,500" is 1500, and the shown text drops
    // the grouping.
    QTest::newRow("grouped thousands") << us << "1,500" << 1500.0 << "1500";
    // Under German rules the comma is the decimal separator, both when typed and when shown.
    QTest::newRow("decimal comma") << de << "1,5" << 1.5 << "1,5";
    QTest::newRow("decimal comma small") << de << "0,000025" << 2.5e-5 << "2,5E-05";
}

void TestRecordTable::typedTextStoredAndShown() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    // Process-wide, so the text the layer parses and produces follows this row's locale.
    QLocale::setDefault(locale);

    QTemporaryDir dir;
    const QString path = chemicalFile(dir, {});
    RecordTable t;
    QVERIFY(t.open(path, Chem));
    QString error;
    QVERIFY2(t.addRecord({{"ChemName", "X"}, {"MW", typed}}, &error), qPrintable(error));
    QCOMPARE(t.field(QStringLiteral("MW")).toDouble(), stored);
    QCOMPARE(t.text(QStringLiteral("MW")), std::optional<QString>(shown));
    // Typed text lands in the file as a real, not as the text typed.
    QCOMPARE(query(path, QStringLiteral("SELECT typeof(MW) FROM Chemicals")),
             QStringList({"real"}));
    // What is shown reads back as the stored number.
    QCOMPARE(Loc::readNumber(shown), std::optional<double>(stored));
}

// The rows fix the display rules: up to 15 significant digits, and plain form from 0.0001 up to
// below 1E+15. Otherwise a mantissa and an E exponent with sign and at least two digits, never any
// grouping, and the locale's decimal separator.
void TestRecordTable::numberText_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    QTest::newRow("zero") << us << 0.0 << "0";
    // Negative zero shows as plain 0, without a minus sign.
    QTest::newRow("negative zero") << us << -0.0 << "0";
    QTest::newRow("one and a half") << us << 1.5 << "1.5";
    QTest::newRow("whole number") << us << 100000.0 << "100000";
    QTest::newRow("fifteen digits stay plain") << us << 999999999999999.0 << "999999999999999";
    QTest::newRow("1E+15 in E form") << us << 1e15 << "1E+15";
    // Rounding to 15 digits happens before the form is chosen: 999999999999999.9 rounds to 1E+15
    // and so takes the E form.
    QTest::newRow("rounding reaches 1E+15") << us << 999999999999999.9 << "1E+15";
    QTest::newRow("sixteen digits rounded") << us << 1234567890123456.0 << "1.23456789012346E+15";
    QTest::newRow("1E+11 plain") << us << 1e11 << "100000000000";
    // 0.1 + 0.2 is 0.30000000000000004 as a double; rounding to 15 digits shows 0.3.
    QTest::newRow("0.1 + 0.2") << us << (0.1 + 0.2) << "0.3";
    // A float 0.1 widened to double carries the float's error, which shows within 15 digits.
    QTest::newRow("widened single 0.1") << us << double(0.1f) << "0.100000001490116";
    QTest::newRow("0.0001 plain") << us << 0.0001 << "0.0001";
    QTest::newRow("0.00001 in E form") << us << 0.00001 << "1E-05";
    QTest::newRow("mantissa with decimals") << us << 2.5e-7 << "2.5E-07";
    QTest::newRow("negative fraction") << us << -0.05 << "-0.05";
    QTest::newRow("negative E form") << us << -1.5e20 << "-1.5E+20";
    // The exponent grows to three digits when needed, as in E-300.
    QTest::newRow("three-digit exponent") << us << 1e-300 << "1E-300";
    QTest::newRow("largest double") << us << 1.7976931348623157e308 << "1.79769313486232E+308";
    QTest::newRow("no grouping") << us << 1234567.25 << "1234567.25";
    QTest::newRow("decimal comma") << de << 1.5 << "1,5";
    QTest::newRow("decimal comma, no grouping") << de << 1234567.25 << "1234567,25";
    QTest::newRow("decimal comma in E form") << de << 2.5e-5 << "2,5E-05";
}

void TestRecordTable::numberText() {
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    QCOMPARE(RecordTable::numberText(value), text);
    // valueText of a double QVariant gives the same text as numberText.
    QCOMPARE(RecordTable::valueText(QVariant(value)), std::optional<QString>(text));
}

void TestRecordTable::seedDatabases_data() {
    QTest::addColumn<bool>("chemical");
    // Run once for the chemical database and once for the environment database.
    QTest::newRow("chemical database") << true;
    QTest::newRow("environment database") << false;
}

void TestRecordTable::seedDatabases() {
    QFETCH(bool, chemical);
    // Paths from sim() as freshProgram set them, so these tests read the seed databases beside the
    // program, not temporary copies.
    const QString path = chemical ? sim().ChemDbPath : sim().EnvDbPath;
    const QString table = chemical ? QStringLiteral("Chemicals") : QStringLiteral("Env");
    // Fields in exactly this order; fieldNames() must list no more and no fewer.
    const QStringList columns =
        chemical ? QStringList{"ChemName", "MW", "LKOW", "TMH", "H", "WS", "VP", "FlagKaw"}
                 : QStringList{"FishName", "VF",  "LF", "LA", "TAUW", "TAUO", "GAW",
                               "DENP",     "GAO", "DF", "GR", "FR",   "CPM",  "FOC"};
    RecordTable t;
    QString error;
    QVERIFY2(t.open(path, table, &error), qPrintable(error));
    QCOMPARE(t.fieldNames(), columns);
    // Lower bounds only, so adding seed records keeps the test passing.
    QVERIFY(t.recordCount() >= (chemical ? 10 : 4));

    // The checks the property windows put on a value: 0 to 1, 0 to 100, positive, ...
    enum Rule { Positive, NonNegative, Fraction, Percent, LogKow, Flag };
    // Positive and NonNegative also bound the magnitude to between 3e-38 and 3e38. Fraction is 0
    // to 1, Percent 0 to 100 and LogKow -3 to 12, and Flag must be an integer 0 or 1.
    const QList<QPair<QString, Rule>> rules =
        chemical
            ? QList<QPair<QString, Rule>>{{"MW", Positive},    {"LKOW", LogKow},
                                          {"TMH", Positive},   {"H", NonNegative},
                                          {"WS", NonNegative}, {"VP", NonNegative},
                                          {"FlagKaw", Flag}}
            : QList<QPair<QString, Rule>>{
                  {"VF", Positive},    {"LF", Fraction},  {"LA", Fraction},   {"TAUW", Positive},
                  {"TAUO", Positive},  {"GAW", Positive}, {"DENP", Positive}, {"GAO", Positive},
                  {"DF", NonNegative}, {"GR", Fraction},  {"FR", Percent},    {"CPM", Positive},
                  {"FOC", Fraction}};
    QStringList seen;
    int flags[2] = {0, 0};
    for (t.moveFirst(); !t.eof(); t.moveNext()) {
        const std::optional<QString> name = t.text(0);
        // Every record needs a non-empty name, unique when lowered, so no two seed names are case
        // twins.
        QVERIFY(name && !name->isEmpty());
        QVERIFY2(!seen.contains(name->toLower()), qPrintable(*name));
        seen << name->toLower();
        for (const auto& [field, rule] : rules) {
            const QVariant v = t.field(field);
            const QString where = *name + QStringLiteral(": ") + field;
            // Every ruled field must hold a value; a NULL fails with the record and field named.
            QVERIFY2(v.isValid(), qPrintable(where));
            const double x = v.toDouble();
            bool ok = false;
            switch (rule) {
                case Positive:
                    ok = x > 0 && x <= 3e38 && x >= 3e-38;
                    break;
                case NonNegative:
                    ok = x == 0 || (x >= 3e-38 && x <= 3e38);
                    break;
                case Fraction:
                    ok = x >= 0 && x <= 1;
                    break;
                case Percent:
                    ok = x >= 0 && x <= 100;
                    break;
                case LogKow:
                    ok = x >= -3 && x <= 12;
                    break;
                case Flag:
                    // Only the storage class LongLong passes, so a flag stored as the real 1.0
                    // fails.
                    ok = v.typeId() == QMetaType::LongLong && (x == 0 || x == 1);
                    break;
            }
            QVERIFY2(ok, qPrintable(where + QStringLiteral(" = ") + v.toString()));
        }
        if (chemical) {
            // The column the flag leaves unused holds 0, the used ones a positive value.
            const bool derived = t.field(QStringLiteral("FlagKaw")).toLongLong() != 0;
            ++flags[derived ? 1 : 0];
            const double h = t.field(QStringLiteral("H")).toDouble();
            const double ws = t.field(QStringLiteral("WS")).toDouble();
            const double vp = t.field(QStringLiteral("VP")).toDouble();
            QVERIFY2(derived ? (h == 0 && ws > 0 && vp > 0) : (h > 0 && ws == 0 && vp == 0),
                     qPrintable(*name));
        }
    }
    // Both kinds of chemical must occur, so each branch of the check above is used.
    if (chemical) {
        QVERIFY(flags[0] > 0);
        QVERIFY(flags[1] > 0);
    }
}

void TestRecordTable::everySeedChemicalInEverySeedFishComputes() {
    RecordTable chems, fish;
    QString error;
    QVERIFY2(chems.open(sim().ChemDbPath, QStringLiteral("Chemicals"), &error), qPrintable(error));
    QVERIFY2(fish.open(sim().EnvDbPath, QStringLiteral("Env"), &error), qPrintable(error));
    QVERIFY(!chems.eof());
    QVERIFY(!fish.eof());

    // Each value is narrowed to float before it reaches the model.
    auto num = [](const RecordTable& t, const char* field) {
        return float(t.field(QString::fromLatin1(field)).toDouble());
    };
    int runs = 0;
    for (chems.moveFirst(); !chems.eof(); chems.moveNext()) {
        for (fish.moveFirst(); !fish.eof(); fish.moveNext()) {
            SimulationState s;
            // Fixed inputs, not taken from either database.
            s.CWTGM = 0.001f;
            s.FAW = 1;
            s.MW = num(chems, "MW");
            s.LKOW = num(chems, "LKOW");
            s.TMH = num(chems, "TMH");
            s.WS = num(chems, "WS");
            s.VP = num(chems, "VP");
            DeclarsCalcs::HenryInput henry;
            // FlagKaw 0 marks H as entered, and its shown text is passed on; an absent H passes an
            // empty text.
            henry.entered = chems.field(QStringLiteral("FlagKaw")).toLongLong() == 0;
            henry.text = chems.text(QStringLiteral("H")).value_or(QString());
            s.VF = num(fish, "VF");
            s.LF = num(fish, "LF");
            s.LA = num(fish, "LA");
            s.TAUW = num(fish, "TAUW");
            s.TAUO = num(fish, "TAUO");
            s.GAW = num(fish, "GAW");
            s.DENP = num(fish, "DENP");
            s.GAO = num(fish, "GAO");
            s.DF = num(fish, "DF");
            s.GR = num(fish, "GR");
            s.FR = num(fish, "FR");
            s.CPM = num(fish, "CPM");
            s.FOC = num(fish, "FOC");
            // The failure message names the chemical, the environment, and the step and quantity
            // that CalcModel reports.
            const DeclarsCalcs::CalcResult r = DeclarsCalcs::CalcModel(s, henry);
            QVERIFY2(r.ok, qPrintable(QStringLiteral("%1 in %2 fails at step %3 (%4)")
                                          .arg(*chems.text(0), *fish.text(0))
                                          .arg(r.step)
                                          .arg(r.quantity)));
            QVERIFY(s.BCF > 0);
            ++runs;
        }
    }
    // Equal to the product of the two counts, so no pair was skipped.
    QCOMPARE(runs, chems.recordCount() * fish.recordCount());
}

void TestRecordTable::seedToolNeverReplacesADatabase() {
    const QString tool = seedTool();
    QVERIFY2(QFile::exists(tool), qPrintable(tool));
    QTemporaryDir dir;
    const QString sql = dir.filePath(QStringLiteral("seed.sql"));
    const QString bad = dir.filePath(QStringLiteral("bad.sql"));
    {
        QFile f(sql);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(
            "CREATE TABLE Chemicals (ChemName TEXT, MW REAL, LKOW REAL, FlagKaw INTEGER);\n"
            "INSERT INTO Chemicals VALUES ('Benzene', 78.11, 2.13, 0);\n");
        QFile g(bad);
        QVERIFY(g.open(QIODevice::WriteOnly));
        g.write("CREATE TABLE Chemicals (ChemName TEXT);\nINSERT INTO Nowhere VALUES (1);\n");
    }
    const QString target = dir.filePath(QStringLiteral("dbChem_Ombrel.sqlite"));
    // Runs the tool with the script and the target. -1 stands for a run that does not finish
    // within 30 seconds or does not exit normally, so neither passes as success.
    auto run = [&](const QString& script, const QString& file) {
        QProcess p;
        p.start(tool, {script, file});
        if (!p.waitForFinished(30000))
            return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    };

    // A seed that fails leaves no file, nor a half-made one.
    QVERIFY(run(bad, target) != 0);
    // Only the two scripts remain: the failed seed left no database and no partial file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"bad.sql", "seed.sql"}));

    QCOMPARE(run(sql, target), 0);
    RecordTable t;
    QVERIFY(t.open(target, Chem));
    QCOMPARE(names(t), QStringList({"Benzene"}));

    // The user's change survives the next build.
    t.moveFirst();
    QString error;
    // The user's edit, which a rerun of the seed must not undo.
    QVERIFY2(t.changeCurrent({{"MW", "80"}}, &error), qPrintable(error));
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Bytes of the edited file, compared after both reruns.
    const QByteArray changed = f.readAll();
    f.close();
    QCOMPARE(run(sql, target), 0);
    // With the file present even the failing script exits 0, and the equal bytes below show the
    // existing database was left untouched.
    QCOMPARE(run(bad, target), 0);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), changed);
    QVERIFY(t.refresh());
    // The table read afresh still shows the user's MW.
    QCOMPARE(t.text(QStringLiteral("MW")), std::optional<QString>(QStringLiteral("80")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files),
             QStringList({"bad.sql", "dbChem_Ombrel.sqlite", "seed.sql"}));
}

void TestRecordTable::guardedWrite_data() {
    QTest::addColumn<QString>("write");      // add, change or delete, on Benzene (or Xylene)
    QTest::addColumn<QString>("between");    // another program's SQL after the reading
    QTest::addColumn<QString>("refused");    // the reason, or empty when it goes through
    QTest::addColumn<QStringList>("names");  // the names after
    // Names after a refused write where no other program added or removed anything.
    const QStringList both{"Benzene", "Toluene"};
    // "add" adds Xylene and "add <name>" adds that name; the statements in between are separated
    // by "; ".
    QTest::newRow("add, alone") << "add"
                                << ""
                                << "" << QStringList{"Benzene", "Toluene", "Xylene"};
    QTest::newRow("add, the name added meanwhile in other case")
        << "add"
        << "INSERT INTO Chemicals (ChemName) VALUES ('XYLENE')"
        << "already in the table" << QStringList{"Benzene", "Toluene", "XYLENE"};
    QTest::newRow("add, a name beyond ASCII added meanwhile in other case")
        << "add ÄPFEL"
        << "INSERT INTO Chemicals (ChemName) VALUES ('äpfel')"
        << "already in the table" << QStringList{"Benzene", "Toluene", "äpfel"};
    QTest::newRow("add, the name added meanwhile decomposed")
        << "add Äpfel"
        << "INSERT INTO Chemicals (ChemName) VALUES ('A' || char(776) || 'PFEL')"
        << "already in the table"
        << QStringList{"Benzene", "Toluene", QStringLiteral("A\u0308PFEL")};
    // Refused with no other program involved: benzene differs from the stored Benzene only in
    // case.
    QTest::newRow("add, a name stored already") << "add benzene"
                                                << ""
                                                << "already in the table" << both;
    QTest::newRow("change, alone") << "change"
                                   << ""
                                   << "" << QStringList{"BENZENE", "Toluene"};
    QTest::newRow("change, the record changed meanwhile")
        << "change"
        << "UPDATE Chemicals SET LKOW = 9 WHERE ChemName = 'Benzene'"
        << "changed since it was read" << both;
    // The refusal keeps the other program's delete, so only Toluene remains.
    QTest::newRow("change, the record deleted meanwhile")
        << "change"
        << "DELETE FROM Chemicals WHERE ChemName = 'Benzene'"
        << "no longer in the table" << QStringList{"Toluene"};
    QTest::newRow("delete, alone") << "delete"
                                   << ""
                                   << "" << QStringList{"Toluene"};
    QTest::newRow("delete, the record changed meanwhile")
        << "delete"
        << "UPDATE Chemicals SET MW = 11 WHERE ChemName = 'Benzene'"
        << "changed since it was read" << both;
    // The Benzene added again gets a new rowid, so the record read earlier counts as gone although
    // a record of that name exists.
    QTest::newRow("delete, the record deleted and added again meanwhile")
        << "delete"
        << "DELETE FROM Chemicals WHERE ChemName = 'Benzene'; INSERT INTO Chemicals VALUES "
           "('Benzene', 10, 1, 0)"
        << "no longer in the table" << QStringList{"Toluene", "Benzene"};
}

// The guarded writes look again inside their transaction: what another program did since
// the reading refuses the write, and nothing of it is written.
void TestRecordTable::guardedWrite() {
    QFETCH(QString, write);
    QFETCH(QString, between);
    QFETCH(QString, refused);
    QFETCH(QStringList, names);
    QTemporaryDir dir;
    const QString path = chemicalFile(dir, {"Benzene", "Toluene"});
    RecordTable t;
    QVERIFY(t.open(path, Chem));
    // Benzene, rowid 1, is read here; stored keeps its rowid and values as the guard to compare
    // against.
    QVERIFY(t.findNoCase(QStringLiteral("benzene")));
    const RecordTable::Record stored = t.currentRecord();
    // The other program acts after the reading and before the guarded write.
    if (!between.isEmpty())
        QVERIFY(runSql(path, between.split(QStringLiteral("; "))));
    // Taken after the other program's change, so equality below shows that the refused write
    // itself changed nothing.
    const QStringList before = dump(path);
    QString error;
    bool ok;
    if (write.startsWith(QLatin1String("add"))) {
        const QString name =
            write == QLatin1String("add") ? QStringLiteral("Xylene") : write.mid(4);
        ok = t.addRecordIfAbsent(name, {{QStringLiteral("ChemName"), name}}, &error);
    } else if (write == QLatin1String("change")) {
        ok = t.changeRecordIfUnchanged(
            stored, {{QStringLiteral("ChemName"), QStringLiteral("BENZENE")}}, &error);
    } else {
        ok = t.deleteRecordIfUnchanged(stored, &error);
    }
    QCOMPARE(ok, refused.isEmpty());
    // A write that goes through must leave error empty; a refused one must carry the reason.
    QVERIFY2(refused.isEmpty() ? error.isEmpty() : error.contains(refused), qPrintable(error));
    if (!ok)
        QCOMPARE(dump(path), before);
    // Names read straight from the file in rowid order, checked for accepted and refused writes
    // alike.
    QCOMPARE(query(path, QStringLiteral("SELECT ChemName FROM Chemicals ORDER BY rowid")), names);
}

void TestRecordTable::damagedFile_data() {
    // cutAt truncates the file to that many bytes and flipAt inverts every bit of one byte. reason
    // is a regular expression for the error, empty for a file that must open.
    QTest::addColumn<int>("cutAt");       // bytes kept, or 0
    QTest::addColumn<int>("flipAt");      // a byte flipped, or 0
    QTest::addColumn<QString>("reason");  // empty: sound
    QTest::newRow("sound") << 0 << 0 << "";
    QTest::newRow("cut mid-page") << 6000 << 0 << "damaged|malformed";
    QTest::newRow("the table page's cell count flipped") << 0 << 4096 + 4 << "damaged|malformed";
    QTest::newRow("the table page's type flipped") << 0 << 4096 << "damaged|malformed";
}

// A damaged file is found out at its opening and takes no write.
void TestRecordTable::damagedFile() {
    QFETCH(int, cutAt);
    QFETCH(int, flipAt);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    // Starts from a copy of the chemical database in the program folder.
    const QString seed = Program::folder() + QStringLiteral("/DataFile/dbChem_Ombrel.sqlite");
    const QString path = dir.filePath(QStringLiteral("chem.sqlite"));
    QVERIFY(QFile::copy(seed, path));
    // Made writable whatever permissions the copy brought with it, so the damage can be written.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
    RecordTable sound;
    // Opened while the file is sound, to try writes through a table whose rows were read before
    // the damage.
    QVERIFY(sound.open(path, Chem));  // read before the damage
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        if (cutAt)
            bytes.truncate(cutAt);
        if (flipAt)
            bytes[flipAt] = char(bytes[flipAt] ^ 0xFF);
        // The file is emptied and rewritten from the start, since a cut makes the new content
        // shorter than the old.
        f.resize(0);
        f.seek(0);
        f.write(bytes);
    }
    // Snapshot of the damaged bytes; the end checks that no failed write changed them.
    const QByteArray damaged = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    RecordTable t;
    QString error;
    // Opening must succeed exactly for the sound row, which then ends here.
    QCOMPARE(t.open(path, Chem, &error), reason.isEmpty());
    if (reason.isEmpty())
        return;
    QVERIFY2(error.contains(QRegularExpression(reason)), qPrintable(error));
    // One line, without the check's header.
    QVERIFY2(error.startsWith(QLatin1String("The database file is damaged.")), qPrintable(error));
    // No newline and no "***" may appear in the message.
    QVERIFY2(!error.contains(QLatin1Char('\n')) && !error.contains(QLatin1String("***")),
             qPrintable(error));
    // A refused open leaves no records.
    QCOMPARE(t.recordCount(), 0);
    // A write through a table read before the damage is refused too.
    error.clear();
    // The table read before the damage is refused too, with the same reason, by addRecord and by
    // addRecordIfAbsent.
    QVERIFY(!sound.addRecord({{QStringLiteral("ChemName"), QStringLiteral("Xylene")}}, &error));
    QVERIFY2(error.contains(QRegularExpression(reason)), qPrintable(error));
    QVERIFY(!sound.addRecordIfAbsent(QStringLiteral("Xylene"),
                                     {{QStringLiteral("ChemName"), QStringLiteral("Xylene")}}));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), damaged);
}

// A table that another program made one without rowids takes the addition, which the layer
// then cannot read back: the write is undone and reported.
void TestRecordTable::writeThatCannotBeReadBack() {
    QTemporaryDir dir;
    const QString path = chemicalFile(dir, {"Benzene"});
    RecordTable t;
    QVERIFY(t.open(path, Chem));
    // After t has read the rowid table, another program replaces it with a WITHOUT ROWID table of
    // the same name and columns.
    QVERIFY(runSql(path, {QStringLiteral("DROP TABLE Chemicals"),
                          QStringLiteral("CREATE TABLE Chemicals (ChemName TEXT PRIMARY KEY, MW "
                                         "REAL, LKOW REAL, FlagKaw INTEGER) WITHOUT ROWID"),
                          QStringLiteral("INSERT INTO Chemicals VALUES ('Benzene', 10, 1, 0)")}));
    QString error;
    QVERIFY(!t.addRecord({{QStringLiteral("ChemName"), QStringLiteral("Xylene")}}, &error));
    // The error names the read-back step.
    QVERIFY2(error.contains(QLatin1String("cannot be read after the write")), qPrintable(error));
    // The added Xylene is undone, so only Benzene is in the file.
    QCOMPARE(query(path, QStringLiteral("SELECT ChemName FROM Chemicals")), QStringList{"Benzene"});
    // t's own rows are as they were.
    QCOMPARE(names(t), QStringList{"Benzene"});
}

// Fields that requireFields demands in the layout tests.
const QStringList ChemFields{"ChemName", "MW", "LKOW", "FlagKaw"};

void TestRecordTable::layout_data() {
    // Column names match whatever their case or order, and extra columns are allowed, as long as
    // the name field comes first; each refusal has one exact text.
    QTest::addColumn<QString>("create");
    QTest::addColumn<QString>("refused");  // the reason, or empty when the table is taken
    QTest::newRow("as the seed makes it")
        << "CREATE TABLE Chemicals (ChemName TEXT, MW REAL, LKOW REAL, FlagKaw INTEGER)"
        << "";
    QTest::newRow("other fields in another order, names in another case")
        << "CREATE TABLE Chemicals (chemname TEXT, FLAGKAW INTEGER, LKOW REAL, mw REAL)"
        << "";
    QTest::newRow("extra columns")
        << "CREATE TABLE Chemicals (ChemName TEXT, Notes TEXT, MW REAL, LKOW REAL, "
           "FlagKaw INTEGER, Colour TEXT)"
        << "";
    QTest::newRow("name column moved")
        << "CREATE TABLE Chemicals (MW REAL, ChemName TEXT, LKOW REAL, FlagKaw INTEGER)"
        << "The first field of the table Chemicals is MW, not ChemName.";
    QTest::newRow("a field missing")
        << "CREATE TABLE Chemicals (ChemName TEXT, MW REAL, FlagKaw INTEGER)"
        << "The table Chemicals has no field LKOW.";
    QTest::newRow("no such table") << "CREATE TABLE Env (FishName TEXT)"
                                   << "The database has no table Chemicals.";
}

// A table laid out otherwise is refused by every read and every write, and nothing is
// written to it.
void TestRecordTable::layout() {
    QFETCH(QString, create);
    QFETCH(QString, refused);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chem.sqlite"));
    QStringList sql{create};
    // A Benzene row is added only when a Chemicals table exists, so even the refused layouts hold
    // a record.
    if (create.contains(QLatin1String("TABLE Chemicals")))
        sql << QStringLiteral("INSERT INTO Chemicals (ChemName, MW) VALUES ('Benzene', 78.11)");
    QVERIFY(runSql(path, sql));
    // The file's bytes, compared at the end to show that no read or write changed it.
    const QByteArray before = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    // One read the table before the rule, so that its writes have a current record.
    RecordTable loose;
    // Opened without requireFields, so it can have a current record on a table the rule refuses;
    // where even this open fails, the writes through it are skipped.
    const bool looseOpen = loose.open(path, Chem);
    RecordTable t;
    // The rule is set before open, so open itself checks it.
    t.requireFields(ChemFields);
    QString error;
    QCOMPARE(t.open(path, Chem, &error), refused.isEmpty());
    QCOMPARE(error, refused);
    if (refused.isEmpty()) {
        QCOMPARE(t.text(0), std::optional<QString>(QStringLiteral("Benzene")));
        // MW shows as Loc::plain renders 78.11 under the current locale.
        QCOMPARE(t.text(QStringLiteral("MW")), std::optional<QString>(Loc::plain(78.11)));
        QVERIFY(t.readNamed(QStringLiteral("Benzene"), &error));
        QVERIFY(t.addRecord({{QStringLiteral("ChemName"), QStringLiteral("Xylene")}}, &error));
        return;
    }
    // After a refused open, refresh, readNamed and addRecord each fail with exactly the text open
    // gave.
    QCOMPARE(t.recordCount(), 0);
    QVERIFY(!t.refresh(&error));
    QCOMPARE(error, refused);
    error.clear();
    QVERIFY(!t.readNamed(QStringLiteral("Benzene"), &error));
    QCOMPARE(error, refused);
    error.clear();
    QVERIFY(!t.addRecord({{QStringLiteral("ChemName"), QStringLiteral("Xylene")}}, &error));
    QCOMPARE(error, refused);
    if (looseOpen) {
        // The rule is set after loose was opened, so these writes are refused by it with the same
        // text.
        loose.requireFields(ChemFields);
        error.clear();
        QVERIFY(!loose.changeCurrent({{QStringLiteral("MW"), QStringLiteral("1")}}, &error));
        QCOMPARE(error, refused);
        error.clear();
        // The guarded delete with loose's own record is refused as well.
        QVERIFY(!loose.deleteRecordIfUnchanged(loose.currentRecord(), &error));
        QCOMPARE(error, refused);
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

void TestRecordTable::readNamed_data() {
    // Records in rowid order 1 to 5 have MW 10 to 50 from chemicalFile. found is the record number
    // after the pick, and the other program's SQL runs after open and before the pick.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("between");  // another program's SQL after the refresh
    QTest::addColumn<int>("found");        // record number from 0, -1 when not found
    QTest::addColumn<QString>("mw");       // the value read, as text
    // Table: Benzene 10, Toluene 20, benzene 30, Toluene 40, "" 50
    QTest::newRow("the first record") << "Benzene"
                                      << "" << 0 << "10";
    // The empty name is a name like any other and picks the last record.
    QTest::newRow("the last record") << ""
                                     << "" << 4 << "50";
    QTest::newRow("the first of two of that name") << "Toluene"
                                                   << "" << 1 << "20";
    // readNamed matches only the exact spelling, so benzene is record 2 although Benzene is record
    // 0.
    QTest::newRow("exact spelling only") << "benzene"
                                         << "" << 2 << "30";
    QTest::newRow("other case is no match") << "BENZENE"
                                            << "" << -1 << "";
    QTest::newRow("trailing blank is no match") << "Toluene "
                                                << "" << -1 << "";
    // The value comes from the file at the pick, 21, not from what open read, 20.
    QTest::newRow("a value changed since the refresh reads as now")
        << "Toluene"
        << "UPDATE Chemicals SET MW = 21 WHERE rowid = 2" << 1 << "21";
    // Rowid 2 is gone, so the pick lands on the other Toluene, rowid 4, with MW 40, expected at
    // record number 3.
    QTest::newRow("the first gone since: the next of that name")
        << "Toluene"
        << "DELETE FROM Chemicals WHERE rowid = 2" << 3 << "40";
    // The new record gets rowid 6 and record number 5, after the five read at open.
    QTest::newRow("a record added since joins the names")
        << "Xylene"
        << "INSERT INTO Chemicals (ChemName, MW) VALUES ('Xylene', 60)" << 5 << "60";
    // Rowid 3 now carries the name Xylene, so the pick lands there, at record 2, with its MW 30.
    QTest::newRow("a record renamed since")
        << "Xylene"
        << "UPDATE Chemicals SET ChemName = 'Xylene' WHERE rowid = 3" << 2 << "30";
}

// A pick reads its record afresh; a name that is not there is no failure and moves nothing.
void TestRecordTable::readNamed() {
    QFETCH(QString, name);
    QFETCH(QString, between);
    QFETCH(int, found);
    QFETCH(QString, mw);
    QTemporaryDir dir;
    const QString path = chemicalFile(dir, {"Benzene", "Toluene", "benzene", "Toluene", ""});
    RecordTable t;
    t.requireFields({"ChemName", "MW"});
    QVERIFY(t.open(path, Chem));
    // The cursor is moved to record 2, so a miss can be told from a reset to the first record.
    t.moveNext();
    t.moveNext();  // on "benzene"
    if (!between.isEmpty())
        QVERIFY(runSql(path, {between}));
    // Names walked before the pick; a miss must leave them as they are.
    const QStringList namesBefore = names(t);
    // names() left the cursor at the end, so it is walked back to record 2 before the pick.
    t.moveFirst();
    t.moveNext();
    t.moveNext();
    const RecordTable::Record before = t.currentRecord();

    // Preset to show that readNamed clears the error on a hit and on a miss, since neither is a
    // failure.
    QString error = QStringLiteral("not cleared");
    QCOMPARE(t.readNamed(name, &error), found >= 0);
    QCOMPARE(error, QString());
    // A miss keeps the cursor on record 2 with the same values and the same names.
    if (found < 0) {
        QCOMPARE(position(t), 2);
        QCOMPARE(t.currentRecord().values, before.values);
        QCOMPARE(names(t), namesBefore);
        return;
    }
    QCOMPARE(position(t), found);
    QCOMPARE(t.text(0), std::optional<QString>(name));
    QCOMPARE(t.text(QStringLiteral("MW")), std::optional<QString>(mw));
    // The current record's first value is the name itself.
    QCOMPARE(t.currentRecord().values.value(0).toString(), name);
    // The cursor walks on from there in table order.
    QStringList rest;
    for (; !t.eof(); t.moveNext())
        rest << t.text(0).value_or(QStringLiteral("<absent>"));
    QCOMPARE(rest.first(), name);
    // Walking on from the pick visits every record from there to the end.
    QCOMPARE(rest.size(), t.recordCount() - found);
}

void TestRecordTable::readNamedFailure_data() {
    QTest::addColumn<Condition>("condition");
    QTest::addColumn<QString>("reason");
    QTest::newRow("locked by another program") << Condition::Locked << "locked";
    QTest::newRow("file removed") << Condition::Removed << "does not exist";
}

// A pick that cannot read leaves the records and the cursor as they were.
void TestRecordTable::readNamedFailure() {
    QFETCH(Condition, condition);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = chemicalFile(dir, {"Benzene", "Toluene"});
    RecordTable t;
    QVERIFY(t.open(path, Chem));
    // Record read at open, compared with the current one after the failed pick.
    const RecordTable::Record before = t.currentRecord();
    sqlite3* other = nullptr;
    if (condition == Condition::Locked) {
        // An exclusive transaction in a second connection holds the file locked against the table
        // until the rollback below.
        QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    } else {
        QVERIFY(QFile::remove(path));
    }
    QString error;
    const bool ok = t.readNamed(QStringLiteral("Toluene"), &error);
    // The lock is released and the connection closed once the pick has been tried.
    if (other) {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    QVERIFY(!ok);
    // The reason is matched case-insensitively, and the message must be one line.
    QVERIFY2(error.contains(reason, Qt::CaseInsensitive), qPrintable(error));
    QVERIFY(!error.contains(QLatin1Char('\n')));
    // The failed pick leaves the cursor on record 0, with the same rowid and values.
    QCOMPARE(position(t), 0);
    QCOMPARE(t.currentRecord().rowid, before.rowid);
    QCOMPARE(t.currentRecord().values, before.values);
    QCOMPARE(names(t), QStringList({"Benzene", "Toluene"}));
}

// The refresh reads the names; another record's values are read from the file when the
// cursor reaches it: as they are then, or absent when the record is gone.
void TestRecordTable::recordsReadWhenNeeded() {
    QTemporaryDir dir;
    const QString path = chemicalFile(dir, {"Benzene", "Toluene", "Xylene"});
    RecordTable t;
    QVERIFY(t.open(path, Chem));
    // Changes made after open: records 1 and 2 get new MW values and record 3 is deleted.
    QVERIFY(runSql(path, {QStringLiteral("UPDATE Chemicals SET MW = 11 WHERE rowid = 1"),
                          QStringLiteral("UPDATE Chemicals SET MW = 21 WHERE rowid = 2"),
                          QStringLiteral("DELETE FROM Chemicals WHERE rowid = 3")}));
    // The first record was read with the names.
    QCOMPARE(t.field(QStringLiteral("MW")), QVariant(10.0));
    t.moveNext();
    // Record 2's values are read when the cursor reaches it, so MW is the new 21.
    QCOMPARE(t.field(QStringLiteral("MW")), QVariant(21.0));
    t.moveNext();
    // The name comes from the list read at open, so Xylene is still shown.
    QCOMPARE(t.text(0), std::optional<QString>(QStringLiteral("Xylene")));
    // Its values cannot be read now: MW is invalid, the rowid stays 3 and the values are empty.
    QCOMPARE(t.field(QStringLiteral("MW")), QVariant());
    QCOMPARE(t.currentRecord().rowid, 3);
    QVERIFY(t.currentRecord().values.isEmpty());
    // A change guarded by what was read there is refused.
    QString error;
    // A guard made from an empty record is refused, and the names stay as read.
    QVERIFY(!t.changeRecordIfUnchanged(t.currentRecord(), {{"MW", "1"}}, &error));
    QCOMPARE(names(t), QStringList({"Benzene", "Toluene", "Xylene"}));
}

// QTEST_MAIN supplies main() and the application object; the moc include compiles the Q_OBJECT
// class declared in this file.
QTEST_MAIN(TestRecordTable)
#include "tst_recordtable.moc"
