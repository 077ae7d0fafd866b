#include "platform/recordtable.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <thread>

#include "platform/numbers.h"

namespace {

int busyTimeoutMs = RecordTable::DefaultBusyTimeoutMs;

struct Column {
    QString name;
    bool numeric = false;  // INTEGER, REAL or NUMERIC affinity: takes numbers
};

// A reason on one line: line breaks and runs of blanks become single blanks.
QString oneLine(const QString& text) {
    return text.simplified();
}

const QString Damaged = QStringLiteral("The database file is damaged.");

QString sqliteError(sqlite3* db) {
    const QString message = oneLine(QString::fromUtf8(sqlite3_errmsg(db)));
    if ((sqlite3_extended_errcode(db) & 0xff) == SQLITE_CORRUPT)
        return Damaged + QLatin1Char(' ') + message;
    return message;
}

// One connection, closed when it goes out of scope.
class Connection {
public:
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        if (db_)
            sqlite3_close_v2(db_);
    }

    // Opens an existing file; never creates one. A file that nobody may write is opened
    // read-only, also for a superuser, so that its records can still be read.
    bool open(const QString& path, QString* error) {
        const QFileInfo info(path);
        if (path.isEmpty() || !info.exists()) {
            *error = QStringLiteral("The database file does not exist.");
            return false;
        }
        if (!info.isFile()) {
            *error = QStringLiteral("The database path is not a file.");
            return false;
        }
        const auto writeBits =
            QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        const bool writeProtected = !(info.permissions() & writeBits);
        const int flags = writeProtected ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            *error = db_ ? sqliteError(db_) : oneLine(QString::fromUtf8(sqlite3_errstr(rc)));
            return false;
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, busyTimeoutMs);
        return true;
    }

    sqlite3* handle() const { return db_; }

    bool exec(const char* sql, QString* error) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        *error = sqliteError(db_);
        return false;
    }

private:
    sqlite3* db_ = nullptr;
};

// One prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql, QString* error) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt_, nullptr) != SQLITE_OK) {
            *error = sqliteError(db);
            stmt_ = nullptr;
        }
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    bool ok() const { return stmt_ != nullptr; }
    sqlite3_stmt* handle() const { return stmt_; }

    bool bind(int index, const QVariant& value, QString* error) {
        int rc;
        if (value.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(stmt_, index, value.toDouble());
        } else if (value.typeId() == QMetaType::LongLong) {
            rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
        } else {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text(stmt_, index, utf8.constData(), int(utf8.size()),
                                   SQLITE_TRANSIENT);
        }
        if (rc == SQLITE_OK)
            return true;
        *error = sqliteError(db_);
        return false;
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

QString quoted(const QString& identifier) {
    QString s = identifier;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// Column affinity by the rules of SQLite: only a TEXT or BLOB column keeps a typed text.
bool numericType(const QString& declared) {
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT")))
        return true;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) ||
        t.contains(QLatin1String("TEXT")) || t.contains(QLatin1String("BLOB")) || t.isEmpty())
        return false;
    return true;
}

// The columns of the table in their order; an error when there is no such table or the
// file is not a database.
bool readColumns(sqlite3* db, const QString& table, QList<Column>& columns, QString* error) {
    columns.clear();
    Statement st(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"), error);
    if (!st.ok() || !st.bind(1, table, error))
        return false;
    int rc;
    while ((rc = sqlite3_step(st.handle())) == SQLITE_ROW) {
        Column c;
        c.name =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.handle(), 0)));
        c.numeric = numericType(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.handle(), 1))));
        columns.append(c);
    }
    if (rc != SQLITE_DONE) {
        *error = sqliteError(db);
        return false;
    }
    if (columns.isEmpty()) {
        *error = QStringLiteral("The database has no table %1.").arg(table);
        return false;
    }
    return true;
}

QVariant columnValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(st, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(st, i));
        case SQLITE_TEXT: {
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(st, i)));
        }
        case SQLITE_BLOB: {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
            return QVariant(QByteArray(p, sqlite3_column_bytes(st, i)));
        }
        default:
            return QVariant();
    }
}

// SQLite's quick check of the whole file: a file cut short or with damaged pages reads
// as a database with missing records otherwise. The reason keeps the first detail of the
// check, without its header line.
bool quickCheck(sqlite3* db, QString* error) {
    Statement st(db, QStringLiteral("PRAGMA quick_check(1)"), error);
    if (!st.ok())
        return false;
    const int rc = sqlite3_step(st.handle());
    if (rc != SQLITE_ROW) {
        *error = sqliteError(db);
        return false;
    }
    const QString result =
        QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.handle(), 0)));
    if (result == QLatin1String("ok"))
        return true;
    QString detail;
    for (const QString& line : result.split(QLatin1Char('\n'))) {
        const QString flat = oneLine(line);
        if (!flat.isEmpty() && !flat.startsWith(QLatin1String("*** in database"))) {
            detail = flat;
            break;
        }
    }
    *error = detail.isEmpty() ? Damaged : Damaged + QLatin1Char(' ') + detail;
    return false;
}

// Whether a name is of ASCII characters only: its lower case is then compared letter by
// letter, and it is in every normal form already.
bool isAscii(const QString& name) {
    for (const QChar c : name) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// The form in which the searches and the duplicate guard compare names: in lower case, as
// QString::toLower() makes it, and composed (NFC), so that a letter typed with a combining
// mark is the same name as its precomposed form. Nothing is trimmed.
QString folded(const QString& name) {
    return isAscii(name) ? name.toLower() : name.toLower().normalized(QString::NormalizationForm_C);
}

// The folded form kept for a stored name: a null text for an ASCII name, which
// equalsFolded() compares letter by letter instead.
QString foldedUnlessAscii(const QString& name) {
    return isAscii(name) ? QString() : folded(name);
}

// Whether a name, with `stored` from foldedUnlessAscii(), equals `key` (from folded()) in
// its folded form.
bool equalsFolded(const QString& name, const QString& stored, const QString& key) {
    if (!stored.isNull())
        return stored == key;
    if (name.size() != key.size())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        char16_t c = name[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + (u'a' - u'A'));
        if (c != key[i].unicode())
            return false;
    }
    return true;
}

// The quick check on a connection of its own, in a thread of its own, beside the reads or
// the write of the caller: the check reads the whole file, the caller mostly the table.
// result() waits for it; a write asks before it commits, while its lock keeps other writers
// out, so the check sees the file the write started from.
class BackgroundCheck {
public:
    explicit BackgroundCheck(const QString& path)
        : thread_([this, path] {
              Connection db;
              ok_ = db.open(path, &reason_) && quickCheck(db.handle(), &reason_);
          }) {}
    BackgroundCheck(const BackgroundCheck&) = delete;
    BackgroundCheck& operator=(const BackgroundCheck&) = delete;
    ~BackgroundCheck() { wait(); }

    bool result(QString* error) {
        wait();
        if (!ok_)
            *error = reason_;
        return ok_;
    }

private:
    void wait() {
        if (thread_.joinable())
            thread_.join();
    }
    bool ok_ = false;
    QString reason_;
    std::thread thread_;  // last, so that it starts once the members it sets exist
};

// The layout the caller requires: the name field first, the others anywhere after it.
bool checkLayout(const QList<Column>& columns, const QStringList& required, const QString& table,
                 QString* error) {
    if (required.isEmpty())
        return true;
    if (columns.first().name.compare(required.first(), Qt::CaseInsensitive) != 0) {
        *error = QStringLiteral("The first field of the table %1 is %2, not %3.")
                     .arg(table, columns.first().name, required.first());
        return false;
    }
    for (const QString& field : required) {
        const bool found = std::any_of(columns.begin(), columns.end(), [&](const Column& c) {
            return c.name.compare(field, Qt::CaseInsensitive) == 0;
        });
        if (!found) {
            *error = QStringLiteral("The table %1 has no field %2.").arg(table, field);
            return false;
        }
    }
    return true;
}

QStringList columnNames(const QList<Column>& columns) {
    QStringList names;
    for (const Column& c : columns)
        names << c.name;
    return names;
}

// The columns, quoted, for a SELECT.
QString columnList(const QList<Column>& columns) {
    QStringList list;
    for (const Column& c : columns)
        list << quoted(c.name);
    return list.join(QLatin1String(", "));
}

// A name as the program shows it, without a QVariant: texts as they stand, numbers as
// valueText() writes them.
std::optional<QString> nameText(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
            return QString::number(sqlite3_column_int64(st, i));
        case SQLITE_FLOAT:
            return RecordTable::numberText(sqlite3_column_double(st, i));
        default: {
            // Text, or a blob read as UTF-8.
            const auto* p = static_cast<const char*>(sqlite3_column_blob(st, i));
            return QString::fromUtf8(p, sqlite3_column_bytes(st, i));
        }
    }
}

// The values of one record by its rowid; no values when it is not in the table.
bool readValues(sqlite3* db, const QString& table, const QList<Column>& columns, qint64 rowid,
                QList<QVariant>& values, QString* error) {
    values.clear();
    Statement st(db,
                 QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?1")
                     .arg(columnList(columns), quoted(table)),
                 error);
    if (!st.ok() || !st.bind(1, QVariant(qlonglong(rowid)), error))
        return false;
    const int rc = sqlite3_step(st.handle());
    if (rc == SQLITE_ROW) {
        values.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            values.append(columnValue(st.handle(), i));
        return true;
    }
    if (rc == SQLITE_DONE)
        return true;
    *error = sqliteError(db);
    return false;
}

// The rowid and the name of every record, in rowid order, in one pass.
bool readNames(sqlite3* db, const QString& table, const QString& nameColumn, QList<qint64>& rowids,
               QStringList& names, QList<bool>& present, QString* error) {
    Statement st(db,
                 QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
                     .arg(quoted(nameColumn), quoted(table)),
                 error);
    if (!st.ok())
        return false;
    int rc;
    while ((rc = sqlite3_step(st.handle())) == SQLITE_ROW) {
        rowids.append(sqlite3_column_int64(st.handle(), 0));
        std::optional<QString> name = nameText(st.handle(), 1);
        present.append(name.has_value());
        names.append(name ? std::move(*name) : QString());
    }
    if (rc != SQLITE_DONE) {
        *error = sqliteError(db);
        return false;
    }
    return true;
}

}  // namespace

bool RecordTable::open(const QString& path, const QString& table, QString* error) {
    path_ = path;
    table_ = table;
    return read(true, error);
}

bool RecordTable::refresh(QString* error) {
    return read(false, error);
}

void RecordTable::requireFields(const QStringList& fields) {
    required_ = fields;
}

bool RecordTable::read(bool check, QString* error) {
    QString reason;
    readOk_ = false;
    columns_.clear();
    names_ = Names();
    held_ = false;
    heldValues_.clear();
    pos_ = 0;

    // The names and the first record from one snapshot of the file, while the check runs.
    std::optional<BackgroundCheck> checking;
    if (check)
        checking.emplace(path_);
    Connection db;
    QList<Column> columns;
    Names names;
    QList<QVariant> first;
    const bool opened = db.open(path_, &reason);
    const bool ok = opened && readColumns(db.handle(), table_, columns, &reason) &&
                    checkLayout(columns, required_, table_, &reason) && db.exec("BEGIN", &reason) &&
                    readNames(db.handle(), table_, columns.first().name, names.rowids, names.names,
                              names.present, &reason) &&
                    (names.rowids.isEmpty() || readValues(db.handle(), table_, columns,
                                                          names.rowids.first(), first, &reason)) &&
                    db.exec("COMMIT", &reason);
    // A damaged file is reported as such, whatever else its reading met.
    QString damage;
    const bool sound = !checking || checking->result(&damage);
    if (!ok || !sound) {
        if (error)
            *error = opened && !sound ? damage : reason;
        return false;
    }
    const std::optional<qint64> firstRowid =
        names.rowids.isEmpty() ? std::nullopt : std::optional<qint64>(names.rowids.first());
    keep(columnNames(columns), std::move(names), firstRowid, first);
    return true;
}

void RecordTable::keep(const QStringList& columns, Names&& names, std::optional<qint64> rowid,
                       const QList<QVariant>& values) {
    columns_ = columns;
    names_ = std::move(names);
    held_ = rowid.has_value();
    heldRowid_ = rowid.value_or(0);
    heldValues_ = values;
    readOk_ = true;
    pos_ = 0;
}

bool RecordTable::readNamed(const QString& name, QString* error) {
    QString reason;
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    Connection db;
    QList<Column> columns;
    if (!db.open(path_, &reason) || !readColumns(db.handle(), table_, columns, &reason) ||
        !checkLayout(columns, required_, table_, &reason))
        return fail(reason);
    // The table order is the rowid order: the first match of a scan in that order.
    Statement st(db.handle(),
                 QStringLiteral("SELECT rowid, %1 FROM %2 WHERE %3 = ?1 COLLATE BINARY "
                                "ORDER BY rowid LIMIT 1")
                     .arg(columnList(columns), quoted(table_), quoted(columns.first().name)),
                 &reason);
    if (!st.ok() || !st.bind(1, name, &reason))
        return fail(reason);
    const int rc = sqlite3_step(st.handle());
    if (rc == SQLITE_DONE)
        return fail(QString());
    if (rc != SQLITE_ROW)
        return fail(sqliteError(db.handle()));
    const qint64 rowid = sqlite3_column_int64(st.handle(), 0);
    QList<QVariant> values;
    values.reserve(columns.size());
    for (int i = 0; i < columns.size(); ++i)
        values.append(columnValue(st.handle(), i + 1));

    // The cursor on that record; a record added or renamed since the refresh takes its place
    // among the names.
    auto& rowids = names_.rowids;
    const auto at = std::lower_bound(rowids.begin(), rowids.end(), rowid);
    const qsizetype index = at - rowids.begin();
    if (at == rowids.end() || *at != rowid) {
        rowids.insert(index, rowid);
        names_.names.insert(index, name);
        names_.present.insert(index, true);
        if (!names_.folded.isEmpty())
            names_.folded.insert(index, foldedUnlessAscii(name));
    } else if (!names_.present[index] || names_.names[index] != name) {
        names_.names[index] = name;
        names_.present[index] = true;
        if (!names_.folded.isEmpty())
            names_.folded[index] = foldedUnlessAscii(name);
    }
    columns_ = columnNames(columns);
    pos_ = index;
    if (error)
        error->clear();
    held_ = true;
    heldRowid_ = rowid;
    heldValues_ = values;
    return true;
}

QStringList RecordTable::fieldNames() const {
    return columns_;
}

void RecordTable::moveNext() {
    if (!eof())
        ++pos_;
}

int RecordTable::columnIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const QList<QVariant>& RecordTable::currentValues() const {
    static const QList<QVariant> none;
    if (eof())
        return none;
    const qint64 rowid = names_.rowids[pos_];
    if (held_ && heldRowid_ == rowid)
        return heldValues_;
    // Read by rowid from the file of the last refresh; one that cannot be read is absent.
    QList<Column> columns;
    for (const QString& c : columns_)
        columns.append(Column{c, false});
    QString reason;
    Connection db;
    if (!db.open(path_, &reason) ||
        !readValues(db.handle(), table_, columns, rowid, heldValues_, &reason))
        heldValues_.clear();
    held_ = true;
    heldRowid_ = rowid;
    return heldValues_;
}

QVariant RecordTable::field(int index) const {
    if (eof() || index < 0 || index >= columns_.size())
        return QVariant();
    const QList<QVariant>& values = currentValues();
    return index < values.size() ? values[index] : QVariant();
}

QVariant RecordTable::field(const QString& name) const {
    return field(columnIndex(name));
}

std::optional<QString> RecordTable::text(int index) const {
    // The name as the refresh read it, so that a walk of the names reads no record.
    if (index == 0 && !eof())
        return names_.present[pos_] ? std::optional<QString>(names_.names[pos_]) : std::nullopt;
    return valueText(field(index));
}

std::optional<QString> RecordTable::text(const QString& name) const {
    return text(columnIndex(name));
}

std::optional<QString> RecordTable::valueText(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::UnknownType:
            return std::nullopt;
        case QMetaType::Double:
            return numberText(value.toDouble());
        case QMetaType::LongLong:
            return QString::number(value.toLongLong());
        case QMetaType::QByteArray:
            return QString::fromUtf8(value.toByteArray());
        default:
            return value.toString();
    }
}

QString RecordTable::numberText(double value) {
    return Loc::plain(value);
}

const QStringList& RecordTable::folded() {
    if (names_.folded.size() != names_.names.size()) {
        names_.folded.clear();
        names_.folded.reserve(names_.names.size());
        for (const QString& n : names_.names)
            names_.folded.append(foldedUnlessAscii(n));
    }
    return names_.folded;
}

bool RecordTable::findNoCase(const QString& key) {
    const QString foldedKey = ::folded(key);
    const QStringList& stored = folded();
    // A record of exactly the key wins over its case twins: a Change or Delete must land on
    // the record the user picked, not on a twin that another program stored before it.
    std::optional<qsizetype> composed, caseless;
    QString composedKey;
    for (qsizetype i = 0; i < names_.names.size(); ++i) {
        if (!names_.present[i])
            continue;
        const QString& name = names_.names[i];
        if (name == key) {
            pos_ = i;
            return true;
        }
        if (!equalsFolded(name, stored[i], foldedKey))
            continue;
        if (!caseless)
            caseless = i;
        if (!composed) {
            if (composedKey.isNull())
                composedKey = key.normalized(QString::NormalizationForm_C);
            if (name.normalized(QString::NormalizationForm_C) == composedKey)
                composed = i;
        }
    }
    // Then the same name in another normal form, then the first twin in table order.
    pos_ = composed ? *composed : caseless ? *caseless : names_.names.size();
    return composed || caseless;
}

bool RecordTable::findExact(const QString& key) {
    for (pos_ = 0; pos_ < names_.names.size(); ++pos_) {
        if (names_.present[pos_] && names_.names[pos_] == key)
            return true;
    }
    return false;
}

void RecordTable::setBusyTimeout(int ms) {
    busyTimeoutMs = ms;
}

int RecordTable::busyTimeout() {
    return busyTimeoutMs;
}

RecordTable::Record RecordTable::currentRecord() const {
    if (eof())
        return Record();
    return Record{names_.rowids[pos_], currentValues()};
}

bool RecordTable::addRecord(const FieldTexts& fields, QString* error) {
    return write(Write::Add, fields, error);
}

bool RecordTable::changeCurrent(const FieldTexts& fields, QString* error) {
    return write(Write::Change, fields, error);
}

bool RecordTable::deleteCurrent(QString* error) {
    return write(Write::Delete, {}, error);
}

bool RecordTable::addRecordIfAbsent(const QString& name, const FieldTexts& fields, QString* error) {
    const Guard guard{name, nullptr};
    return write(Write::Add, fields, error, &guard);
}

bool RecordTable::changeRecordIfUnchanged(const Record& stored, const FieldTexts& fields,
                                          QString* error) {
    const Guard guard{QString(), &stored};
    return write(Write::Change, fields, error, &guard);
}

bool RecordTable::deleteRecordIfUnchanged(const Record& stored, QString* error) {
    const Guard guard{QString(), &stored};
    return write(Write::Delete, {}, error, &guard);
}

bool RecordTable::write(Write kind, const FieldTexts& fields, QString* error, const Guard* guard) {
    QString reason;
    auto fail = [&](const QString& why) {
        if (error)
            *error = oneLine(why);
        return false;
    };
    if (!guard && kind != Write::Add && eof())
        return fail(QStringLiteral("There is no current record."));
    qint64 rowid = kind == Write::Add || guard ? 0 : names_.rowids[pos_];

    Connection db;
    QList<Column> columns;
    if (!db.open(path_, &reason) || !readColumns(db.handle(), table_, columns, &reason) ||
        !checkLayout(columns, required_, table_, &reason))
        return fail(reason);

    // Every field must be a column of the table and every number text must read as a
    // number, before anything is written. A field given twice keeps its last text.
    QStringList names;
    QList<QVariant> values;
    for (const auto& [name, typed] : fields) {
        const Column* column = nullptr;
        for (const Column& c : columns) {
            if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                column = &c;
        }
        if (!column)
            return fail(QStringLiteral("There is no field %1 in table %2.").arg(name, table_));
        QVariant value = typed;
        if (column->numeric) {
            const std::optional<double> number = Loc::readNumber(typed);
            if (!number)
                return fail(
                    QStringLiteral("\"%1\" is not a number (field %2).").arg(typed, column->name));
            value = *number;
        }
        const qsizetype at = names.indexOf(column->name);
        if (at >= 0) {
            values[at] = value;
        } else {
            names << column->name;
            values << value;
        }
    }

    QString sql;
    QStringList parts;
    if (kind == Write::Add) {
        QStringList marks;
        for (const QString& n : names) {
            parts << quoted(n);
            marks << QStringLiteral("?");
        }
        sql = names.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table_))
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(quoted(table_), parts.join(QLatin1String(", ")),
                                         marks.join(QLatin1String(", ")));
    } else if (kind == Write::Change) {
        for (const QString& n : names)
            parts << quoted(n) + QStringLiteral(" = ?");
        if (parts.isEmpty())
            parts << QStringLiteral("rowid = rowid");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                  .arg(quoted(table_), parts.join(QLatin1String(", ")));
    } else {
        sql = QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(table_));
    }

    // The whole write, or nothing of it: the checks, the statement and the reading back all
    // take place inside one transaction that holds the write lock throughout.
    if (!db.exec("BEGIN IMMEDIATE", &reason))
        return fail(reason);
    BackgroundCheck checking(path_);
    auto rollBack = [&](const QString& why) {
        QString damage;
        const bool sound = checking.result(&damage);
        if (!sqlite3_get_autocommit(db.handle()))
            sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        return fail(sound ? why : damage);
    };
    if (guard && guard->stored) {
        // The record read before, as it is now: the only read of a record before a change.
        rowid = guard->stored->rowid;
        QList<QVariant> now;
        if (!readValues(db.handle(), table_, columns, rowid, now, &reason))
            return rollBack(reason);
        if (now.isEmpty())
            return rollBack(QStringLiteral("The record is no longer in the table."));
        if (now != guard->stored->values)
            return rollBack(QStringLiteral("The record has been changed since it was read."));
    }
    qint64 newRowid = 0;
    {
        Statement st(db.handle(), sql, &reason);
        bool ok = st.ok();
        for (int i = 0; ok && i < values.size(); ++i)
            ok = st.bind(i + 1, values[i], &reason);
        if (ok && kind != Write::Add)
            ok = st.bind(int(values.size()) + 1, QVariant(qlonglong(rowid)), &reason);
        if (ok && sqlite3_step(st.handle()) != SQLITE_DONE) {
            reason = sqliteError(db.handle());
            ok = false;
        }
        if (ok && kind != Write::Add && sqlite3_changes(db.handle()) != 1) {
            reason = QStringLiteral("The current record is no longer in the table.");
            ok = false;
        }
        if (!ok)
            return rollBack(reason);
        newRowid = sqlite3_last_insert_rowid(db.handle());
    }
    // The names as the write left them; a write that cannot be read back is not kept.
    Names after;
    const QString cannotReadBack = QStringLiteral("The table cannot be read after the write: %1");
    if (!readNames(db.handle(), table_, columns.first().name, after.rowids, after.names,
                   after.present, &reason))
        return rollBack(cannotReadBack.arg(reason));
    if (guard && !guard->stored) {
        // The folded names serve the searches after the write as well.
        const QString key = ::folded(guard->name);
        after.folded.reserve(after.names.size());
        bool taken = false;
        for (qsizetype i = 0; i < after.names.size(); ++i) {
            after.folded.append(foldedUnlessAscii(after.names[i]));
            if (after.present[i] && after.rowids[i] != newRowid &&
                equalsFolded(after.names[i], after.folded[i], key))
                taken = true;
        }
        if (taken)
            return rollBack(QStringLiteral("A record of that name is already in the table."));
    }
    // The cursor on the record written, or on the one after the deleted record.
    const qint64 target = kind == Write::Add ? newRowid : rowid;
    const auto at = kind == Write::Delete
                        ? std::upper_bound(after.rowids.cbegin(), after.rowids.cend(), target)
                        : std::lower_bound(after.rowids.cbegin(), after.rowids.cend(), target);
    const qsizetype position = at - after.rowids.cbegin();
    QList<QVariant> current;
    const std::optional<qint64> currentRowid =
        at == after.rowids.cend() ? std::nullopt : std::optional<qint64>(*at);
    if (currentRowid && !readValues(db.handle(), table_, columns, *currentRowid, current, &reason))
        return rollBack(cannotReadBack.arg(reason));
    if (!checking.result(&reason) || !db.exec("COMMIT", &reason))
        return rollBack(reason);

    keep(columnNames(columns), std::move(after), currentRowid, current);
    pos_ = position;
    return true;
}
