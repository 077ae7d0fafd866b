#include "platform/recordtable.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <cmath>

#include "platform/numbers.h"

namespace {

int busyTimeoutMs = RecordTable::DefaultBusyTimeoutMs;

struct Column {
    QString name;
    bool numeric = false;  // INTEGER, REAL or NUMERIC affinity: takes numbers
};

QString sqliteError(sqlite3* db) {
    return QString::fromUtf8(sqlite3_errmsg(db));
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
            *error = QStringLiteral("The database file does not exist: %1").arg(path);
            return false;
        }
        if (!info.isFile()) {
            *error = QStringLiteral("The database path is not a file: %1").arg(path);
            return false;
        }
        const auto writeBits =
            QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
        const bool writeProtected = !(info.permissions() & writeBits);
        const int flags = writeProtected ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db_, flags, nullptr);
        if (rc != SQLITE_OK) {
            *error = db_ ? sqliteError(db_) : QString::fromUtf8(sqlite3_errstr(rc));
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
        *error = QStringLiteral("no such table: %1").arg(table);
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
// as a database with missing records otherwise.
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
    *error = QStringLiteral("The database file is damaged: %1").arg(result);
    return false;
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

// Every record of the table, in rowid order.
bool readRecords(sqlite3* db, const QString& table, const QList<Column>& columns,
                 QList<RecordTable::Record>& records, QString* error) {
    records.clear();
    Statement st(db,
                 QStringLiteral("SELECT rowid, %1 FROM %2 ORDER BY rowid")
                     .arg(columnList(columns), quoted(table)),
                 error);
    if (!st.ok())
        return false;
    int rc;
    while ((rc = sqlite3_step(st.handle())) == SQLITE_ROW) {
        RecordTable::Record r;
        r.rowid = sqlite3_column_int64(st.handle(), 0);
        r.values.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            r.values.append(columnValue(st.handle(), i + 1));
        records.append(std::move(r));
    }
    if (rc != SQLITE_DONE) {
        *error = sqliteError(db);
        records.clear();
        return false;
    }
    return true;
}

}  // namespace

bool RecordTable::open(const QString& path, const QString& table, QString* error) {
    path_ = path;
    table_ = table;
    return refresh(error);
}

bool RecordTable::refresh(QString* error) {
    QString reason;
    readOk_ = false;
    columns_.clear();
    records_.clear();
    pos_ = 0;

    Connection db;
    QList<Column> columns;
    QList<Record> records;
    if (!db.open(path_, &reason) || !quickCheck(db.handle(), &reason) ||
        !readColumns(db.handle(), table_, columns, &reason) ||
        !readRecords(db.handle(), table_, columns, records, &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    keep(columnNames(columns), records);
    return true;
}

void RecordTable::keep(const QStringList& columns, const QList<Record>& records) {
    columns_ = columns;
    records_ = records;
    readOk_ = true;
    pos_ = 0;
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

QVariant RecordTable::field(int index) const {
    if (eof() || index < 0 || index >= records_[pos_].values.size())
        return QVariant();
    return records_[pos_].values[index];
}

QVariant RecordTable::field(const QString& name) const {
    return field(columnIndex(name));
}

std::optional<QString> RecordTable::text(int index) const {
    return valueText(field(index));
}

std::optional<QString> RecordTable::text(const QString& name) const {
    return valueText(field(name));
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

bool RecordTable::findNoCase(const QString& key) {
    const QString lower = key.toLower();
    for (moveFirst(); !eof(); moveNext()) {
        const std::optional<QString> name = text(0);
        if (name && name->toLower() == lower)
            return true;
    }
    return false;
}

bool RecordTable::findExact(const QString& key) {
    for (moveFirst(); !eof(); moveNext()) {
        const std::optional<QString> name = text(0);
        if (name && *name == key)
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
    return eof() ? Record() : records_[pos_];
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
            *error = why;
        return false;
    };
    if (!guard && kind != Write::Add && eof())
        return fail(QStringLiteral("There is no current record."));
    qint64 rowid = kind == Write::Add || guard ? 0 : records_[pos_].rowid;

    Connection db;
    QList<Column> columns;
    if (!db.open(path_, &reason) || !readColumns(db.handle(), table_, columns, &reason))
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
    auto rollBack = [&](const QString& why) {
        if (!sqlite3_get_autocommit(db.handle()))
            sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        return fail(why);
    };
    if (!quickCheck(db.handle(), &reason))
        return rollBack(reason);
    if (guard && guard->stored) {
        // The record read before, as it is now: the only read of a record before a change.
        rowid = guard->stored->rowid;
        Statement st(db.handle(),
                     QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                         .arg(columnList(columns), quoted(table_)),
                     &reason);
        if (!st.ok() || !st.bind(1, QVariant(qlonglong(rowid)), &reason))
            return rollBack(reason);
        const int rc = sqlite3_step(st.handle());
        if (rc == SQLITE_DONE)
            return rollBack(QStringLiteral("The record is no longer in the table."));
        if (rc != SQLITE_ROW)
            return rollBack(sqliteError(db.handle()));
        QList<QVariant> now;
        for (int i = 0; i < columns.size(); ++i)
            now.append(columnValue(st.handle(), i));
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
    // The table as the write left it; a write that cannot be read back is not kept.
    QList<Record> records;
    if (!readRecords(db.handle(), table_, columns, records, &reason))
        return rollBack(QStringLiteral("The table cannot be read after the write: %1").arg(reason));
    if (guard && !guard->stored) {
        const QString key = guard->name.toLower();
        for (const Record& r : records) {
            const std::optional<QString> n =
                r.values.isEmpty() ? std::nullopt : valueText(r.values[0]);
            if (r.rowid != newRowid && n && n->toLower() == key)
                return rollBack(QStringLiteral("A record of that name is already in the table."));
        }
    }
    if (!db.exec("COMMIT", &reason))
        return rollBack(reason);

    // Show the table as the write left it, the cursor on the record written, or after it.
    keep(columnNames(columns), records);
    const qint64 target = kind == Write::Add ? newRowid : rowid;
    while (!eof() && (kind == Write::Delete ? records_[pos_].rowid <= target
                                            : records_[pos_].rowid != target))
        ++pos_;
    return true;
}
