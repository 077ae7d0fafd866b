// One table of a database file with one cursor over its records: the data control of
// a property window. Every window of that side reaches its database through it.
//
// Opening never creates the file. open() (or refresh() afterwards) reads the table afresh,
// in rowid order, and puts the cursor on the first record, or at the end when the table is
// empty or cannot be read. That read takes the rowid and the name (field 0) of every
// record, and the values of the first one; the values of any other record are read by its
// rowid from the same file when the cursor stands on it and a value is asked for. A record
// gone since the refresh then reads as absent (no values), one changed since reads as it is
// now; one that cannot be read then (a lock outlasting the busy wait) reads as absent while
// the cursor stays on it, so that a guarded write taking it refuses. The names stay in
// memory until the next refresh; writes act on the file at once, each in one transaction,
// on the current record's rowid.
// A file without any write permission is opened read-only (also for a superuser), so its
// records still read; a read or a write waits up to busyTimeout() for another program's
// lock. open() and every write run SQLite's quick check (on a connection of their own,
// beside their reads; a write's before it commits), so a damaged file is reported as such;
// the reads that follow within the same operation do not run it again.
//
// Values enter as the texts the user typed: a number column takes the text read as a
// number in the user's locale, a text column takes it as it stands. Values leave as the
// texts of valueText(). Table and field names come from the program's own constants and
// are checked against the table's real columns; values are always bound, never put into
// SQL. Every reason given for a failure is one line.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class RecordTable {
public:
    // Field name and typed text, in the order the caller writes them.
    using FieldTexts = QList<QPair<QString, QString>>;

    // How long a read or a write waits for another program's lock before it gives up.
    static constexpr int DefaultBusyTimeoutMs = 2000;
    static void setBusyTimeout(int ms);
    static int busyTimeout();

    // The fields the table must have, the name field first. open()/refresh(), readNamed()
    // and every write then refuse a table laid out otherwise: no such table, the first
    // column is not fields[0], or a field is missing (names compare without case). Other
    // fields may stand in any place after the first; extra columns are allowed.
    void requireFields(const QStringList& fields);

    // Database name and record source, then the quick check of the file and refresh().
    bool open(const QString& path, const QString& table, QString* error = nullptr);
    // Reads the table afresh from the file. On failure the table shows no records (the
    // cursor is at the end) and the reason is given: missing file, not a database, no
    // such table, a table laid out otherwise...
    bool refresh(QString* error = nullptr);
    // A pick's read: the first record in table order whose name (field 0) is exactly
    // `name`, read afresh from the file; the cursor then stands on it (a record added since
    // the last refresh joins the names at its place in table order). On failure the records
    // and the cursor stay exactly as they were. True with an empty *error when the record is
    // read; false with an empty *error when the table
    // was read and holds no such name; false with the reason when it could not be read
    // (locked after the busy wait, missing, damaged, laid out otherwise).
    bool readNamed(const QString& name, QString* error = nullptr);
    // Whether the last refresh read the table.
    bool isOpen() const { return readOk_; }
    QString databaseName() const { return path_; }
    QString recordSource() const { return table_; }

    // The column names of the table, in their order (field 0 first).
    QStringList fieldNames() const;
    int recordCount() const { return int(names_.rowids.size()); }

    bool eof() const { return pos_ >= names_.rowids.size(); }
    void moveFirst() { pos_ = 0; }
    // At the end it stays there.
    void moveNext();

    // A value of the current record: text, whole number (qlonglong) or number (double).
    // An absent value (NULL, no such field, or no current record) is an invalid QVariant,
    // which is neither 0 nor an empty text.
    QVariant field(int index) const;
    QVariant field(const QString& name) const;  // field names compare without case
    // The same value as the text the program shows; nothing when the value is absent.
    std::optional<QString> text(int index) const;
    std::optional<QString> text(const QString& name) const;

    // A stored value as text: texts as they stand, whole numbers in plain digits, numbers
    // by numberText(); nothing for an absent value.
    static std::optional<QString> valueText(const QVariant& value);
    // The plain number-to-text conversion of the user's locale, as a classic BASIC writes a
    // Double: at most 15 significant digits with trailing zeros dropped, the locale's
    // decimal separator, no grouping; E notation with a signed exponent of at least two
    // digits when the decimal exponent is 15 or more or below -4.
    // 1.5 -> "1.5", 100000 -> "100000", 0.0001 -> "0.0001", 1E-05 -> "1E-05",
    // 1E+15 -> "1E+15", 0.1 + 0.2 -> "0.3", and "1,5" in a locale with the decimal comma.
    // An infinite value is written as the locale writes it.
    static QString numberText(double value);

    // One record as read: its rowid and its values in column order.
    struct Record {
        qint64 rowid = 0;
        QList<QVariant> values;
    };
    // The current record; a rowid of 0 and no values at the end.
    Record currentRecord() const;

    // The case-insensitive search, from the first record: the first whose name (field 0) is
    // exactly the key; where there is none, the first whose name is the key in another
    // normal form; where there is none, the first whose name equals the key in lower case
    // and composed (NFC). Nothing is trimmed. The cursor stays on the match, or at the end.
    // A record without a name never matches. Both searches walk the names of the last
    // refresh; the compared forms of the names are made once per refresh.
    bool findNoCase(const QString& key);
    // The exact scan: from the first record, the first whose name is exactly the key.
    bool findExact(const QString& key);

    // Adds one record with the given fields (the others stay absent). Afterwards the table
    // is read afresh and the cursor stands on the new record.
    bool addRecord(const FieldTexts& fields, QString* error = nullptr);
    // Overwrites the given fields of the current record in place. Afterwards the table is
    // read afresh and the cursor stays on that record.
    bool changeCurrent(const FieldTexts& fields, QString* error = nullptr);
    // Deletes the current record, no other. Afterwards the table is read afresh and the
    // cursor stands on the record that followed it, or at the end.
    bool deleteCurrent(QString* error = nullptr);

    // The same writes, guarded against another program's writes since the caller read the
    // table, checked inside the write's transaction. An addition is refused when, besides
    // the new record, the table holds a record whose name equals `name` in lower case and
    // composed, as findNoCase() compares them; a change or a deletion when the record read
    // before (`stored`, from currentRecord()) is gone or no longer holds the values read then.
    bool addRecordIfAbsent(const QString& name, const FieldTexts& fields, QString* error = nullptr);
    bool changeRecordIfUnchanged(const Record& stored, const FieldTexts& fields,
                                 QString* error = nullptr);
    bool deleteRecordIfUnchanged(const Record& stored, QString* error = nullptr);
    // A write that fails (a field that is not in the table, a text that is not a number,
    // a missing, read-only, locked or damaged file, a full disk...) changes nothing in the
    // file, returns false with the reason, and leaves the records read before as they are.
    // So does a write after which the table cannot be read back.

private:
    enum class Write { Add, Change, Delete };
    struct Guard {
        QString name;                    // an addition: no other record of this name
        const Record* stored = nullptr;  // a change or deletion: this record as it was
    };
    // The rowids and names of a table, in rowid order, as one read found them.
    struct Names {
        QList<qint64> rowids;
        QStringList names;    // the name as text; empty where it is absent
        QList<bool> present;  // whether the record has a name
        QStringList folded;   // the names as the searches compare them, once made (null: ASCII)
    };
    bool write(Write kind, const FieldTexts& fields, QString* error, const Guard* guard = nullptr);
    bool read(bool check, QString* error);
    int columnIndex(const QString& name) const;
    // What a read or a write read back becomes the records shown, the cursor on the first,
    // with the values of the record of `rowid` (if any) as read.
    void keep(const QStringList& columns, Names&& names, std::optional<qint64> rowid,
              const QList<QVariant>& values);
    // The values of the current record, read from the file the first time they are asked.
    const QList<QVariant>& currentValues() const;
    const QStringList& folded();

    QString path_, table_;
    QStringList required_;
    bool readOk_ = false;
    QStringList columns_;
    Names names_;
    qsizetype pos_ = 0;
    // The one record whose values are held, by rowid.
    mutable bool held_ = false;
    mutable qint64 heldRowid_ = 0;
    mutable QList<QVariant> heldValues_;
};
