/*
 * Runs a Save or Delete conversation for either database side through its Side description. begin
 * searches the property window's table for the shown name, keeps the found record in started and
 * asks DbOp::next which window comes next. The Message and Confirmation classes drive the later
 * steps through the same machine. Confirmation::ok then writes, reloads the property window and
 * ends the mode. A table failure goes through fail or reportFailure, which end the conversation
 * before the user is told. started, pending and confirmationLoading are file-wide state; a
 * confirmation loaded through open has a failure during its load held in pending and reported once
 * the window is unloaded.
 */
#include "core/dbconversation.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <optional>

#include "core/declarscalcs.h"
#include "core/helptopics.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/namelabel.h"
#include "platform/numbers.h"
#include "platform/ui.h"

namespace DbConv {

namespace {

// The stored record of the name as the conversation's first search found it.
RecordTable::Record started;

// Phrases the operation for failureText's sentence, so Add reads "could not be added to the …".
// Delete leaves the switch and takes the final return.
const char* verb(Operation op) {
    switch (op) {
        case Operation::Save:
            return "saved to";
        case Operation::Add:
            return "added to";
        case Operation::Change:
            return "changed in";
        case Operation::Read:
            return "read from";
        case Operation::Delete:
            break;
    }
    return "deleted from";
}

// Side descriptions hold form names as C strings; this turns one into the QString the Forms calls
// take.
QString form(const char* name) {
    return QString::fromLatin1(name);
}

// A failure while the confirmation loads is told once the window is gone again.
struct Failure {
    Operation op;
    QString name, reason;
};
// True only while open loads the confirmation with Forms::get. A fail during that load cannot
// unload a window that is still loading, so the failure goes into pending instead.
bool confirmationLoading = false;
std::optional<Failure> pending;

// The conversation ends as after a Cancel, its windows gone, and the user is told why.
void fail(const Side& side, Operation op, const QString& name, const QString& reason) {
    // The mode, the new name and the title strip are reset before any window closes, so whatever
    // runs next sees no conversation.
    DbOp::end(side.op);
    Forms::unload(form(side.op.messageForm));
    // The confirmation is still inside Forms::get; open unloads it and reports from pending once
    // the load returns.
    if (confirmationLoading) {
        pending = Failure{op, name, reason};
        return;
    }
    Forms::unload(form(side.op.confirmForm));
    reportFailure(side, op, name, reason, QString::fromLatin1(side.database));
}

bool isAddition(const QString& mode) {
    return mode == DbOp::Add || mode == DbOp::AddRenamed;
}

}  // namespace

namespace {

// The file once, then the reason, as one sentence.
QString reasonLine(const Side& side, const QString& reason) {
    // Example: a path C:\data\chem.mdb and a reason " no such table " give "C:\data\chem.mdb: no
    // such table.". A reason that already names the path gets no prefix, and an empty path only
    // adds the full stop.
    const QString path = QDir::toNativeSeparators(sim().*(side.dbPath));
    QString why = reason.trimmed();
    if (!path.isEmpty() && !why.contains(path))
        why = path + QStringLiteral(": ") + why;
    if (!why.endsWith(QLatin1Char('.')))
        why += QLatin1Char('.');
    return why;
}

}  // namespace

QString failureText(const Side& side, Operation op, const QString& name, const QString& reason) {
    // The sentence and the reason line are joined by CR LF, and the closing sentence follows after
    // two spaces.
    return QStringLiteral("The %1 \"%2\" could not be %3 the %4.")
               .arg(QString::fromLatin1(side.noun), name, QString::fromLatin1(verb(op)),
                    QString::fromLatin1(side.database)) +
           QStringLiteral("\r\n") + reasonLine(side, reason) +
           QStringLiteral("  The database has not been changed.");
}

QString loadFailureText(const Side& side, const QString& reason) {
    return QStringLiteral("The %1 could not be opened.").arg(QString::fromLatin1(side.database)) +
           QStringLiteral("\r\n") + reasonLine(side, reason);
}

void reportLoadFailure(const Side& side, const QString& reason) {
    // Told with the normal pointer, whatever the caller shows.
    const bool busy = Ui::isHourglass();
    Ui::defaultPointer();
    sim().MsgAnswer = QString::number(
        MsgBox(loadFailureText(side, reason), 48, QString::fromLatin1(side.database)));
    // The hourglass comes back only if it was up before, so a caller in the middle of a long step
    // keeps its pointer.
    if (busy)
        Ui::hourglass();
}

namespace {

// Every name of the table in table order, in one pass; a record without a name is left
// out of the list.
QStringList tableNames(RecordTable& records) {
    QStringList names;
    names.reserve(records.recordCount());
    for (records.moveFirst(); !records.eof(); records.moveNext()) {
        // Field 0 is the name, the first of the side's fields; an empty optional means the record
        // has no name and is skipped.
        if (std::optional<QString> name = records.text(0))
            names.append(std::move(*name));
    }
    // The walk leaves the cursor past the end; moving back gives callers a first record as the
    // current one.
    records.moveFirst();
    return names;
}

}  // namespace

bool loadNames(const Side& side, RecordTable& records, NameBox* names) {
    // The fields are required before the open, so this open already refuses a table that lacks
    // them.
    records.requireFields(side.fields);
    QString reason;
    const bool read = records.open(sim().*(side.dbPath), QString::fromLatin1(side.table), &reason);
    // A failed open is reported, yet the list is still filled from a table with no records, so the
    // box is empty rather than stale; the false return tells the caller.
    if (!read)
        reportLoadFailure(side, reason);
    // The first name is read before tableNames walks the cursor; with no current record the box
    // gets an empty text.
    const QString first = records.text(0).value_or(QString());
    names->setNames(tableNames(records), first);
    return read;
}

bool pick(const Side& side, RecordTable& records, NameBox* names) {
    const QString name = names->currentText();
    if (name.isEmpty())
        return false;
    Ui::hourglass();
    QString reason;
    const bool read = records.readNamed(name, &reason);
    Ui::defaultPointer();
    if (read)
        return true;
    // After a failed read the list goes back to the name shown before. A failure without a reason
    // (the name is no longer stored) is silent; only one with a reason is reported as a Read.
    names->undoPick();
    if (!reason.isEmpty())
        reportFailure(side, Operation::Read, name, reason, QString::fromLatin1(side.database));
    return false;
}

bool shownDiffers(const QString& boxText, const QVariant& stored) {
    if (!stored.isValid() || stored.isNull())
        return false;
    bool isNumber = false;
    const double storedValue = stored.toDouble(&isNumber);
    const std::optional<double> typed = Loc::readOrZero(boxText);
    // A stored text that is not a number, or a typed text that Loc::readOrZero cannot read, counts
    // as a difference.
    if (!isNumber || !typed)
        return true;
    // Both values pass through RecordTable::numberText, so a typed 1.50 and a stored 1.5 differ
    // only if that text tells them apart.
    return RecordTable::numberText(*typed) != RecordTable::numberText(storedValue);
}

void reportFailure(const Side& side, Operation op, const QString& name, const QString& reason,
                   const QString& title) {
    // The answer is kept in MsgAnswer as its decimal text, like the other message boxes here.
    sim().MsgAnswer = QString::number(MsgBox(failureText(side, op, name, reason), 48, title));
}

bool search(const Side& side, const QString& name, Operation op) {
    SimulationState& s = sim();
    // The flag is cleared first, so a skipped or failed search never leaves an earlier search's
    // true.
    s.*(side.found) = false;
    RecordTable* records = side.records();
    // Without a loaded property window there is nothing to search: true with the flag false, as
    // for a name not stored.
    if (!records)
        return true;
    Ui::hourglass();
    QString reason;
    // The table is opened afresh on every search rather than read from the list loaded earlier.
    const bool read = records->open(s.*(side.dbPath), QString::fromLatin1(side.table), &reason);
    if (read)
        s.*(side.found) = records->findNoCase(name);
    Ui::defaultPointer();
    if (read)
        return true;
    // fail has ended the conversation and told the user; false tells the caller to stop.
    fail(side, op, name, reason);
    return false;
}

RecordTable::Record startedFrom() {
    return started;
}

namespace {

void begin(const Side& side, DbOp::Event event, Operation op) {
    SimulationState& s = sim();
    // Each conversation starts from an empty mode and no started record, so a rowid from an
    // earlier conversation cannot match in Confirmation::settings.
    s.DbMode.clear();
    started = {};
    const NameBox* names = side.names();
    // Without a name list nothing starts; a failed search has already ended the mode and reported.
    if (!names || !search(side, names->currentText(), op))
        return;
    const bool found = s.*(side.found);
    if (found) {
        // compareFields sets FieldsMatch, which is read below. started keeps the stored record as
        // found; the guarded Change and Delete writes compare against it later.
        side.compareFields();
        started = side.records()->currentRecord();
    }
    // Example: found with matching fields gives Idle and the exists message; found with other
    // values gives Save and the message window; not found gives Add and the confirmation.
    const DbOp::Step step = DbOp::next(s.DbMode, event, {found, s.FieldsMatch});
    if (step.opens == DbOp::Opens::ExistsMessage)
        s.MsgAnswer = QString::number(MsgBox(s.Messages.*(side.existsText), s.MsgStyle.toInt(),
                                             s.Messages.*(side.existsTitle)));
    // The mode is entered before open, so the window loads with DbMode set, and its load reads it.
    // An Idle step from the exists message ends the conversation here, and open shows nothing.
    DbOp::enter(side.op, step);
    open(side, step);
}

}  // namespace

void save(const Side& side) {
    begin(side, DbOp::Event::Save, Operation::Save);
}

void remove(const Side& side) {
    begin(side, DbOp::Event::Delete, Operation::Delete);
}

void open(const Side& side, const DbOp::Step& step) {
    if (step.opens == DbOp::Opens::MessageWindow) {
        Forms::showModal(form(side.op.messageForm));
    } else if (step.opens == DbOp::Opens::Confirmation) {
        // pending is cleared so that an earlier failure is not reported again.
        pending.reset();
        confirmationLoading = true;
        // Forms::get loads the window without showing it; its load runs Confirmation::settings,
        // whose search may fail.
        Forms::get(form(side.op.confirmForm));
        confirmationLoading = false;
        if (!pending) {
            Forms::showModal(form(side.op.confirmForm));
            return;
        }
        const Failure f = *pending;
        pending.reset();
        // A failed load leaves the window unloaded and never shown.
        Forms::unload(form(side.op.confirmForm));
        reportFailure(side, f.op, f.name, f.reason, QString::fromLatin1(side.database));
    }
}

bool reload(const Side& side, const QString& named, bool fresh, QString* error) {
    RecordTable* records = side.records();
    NameBox* names = side.names();
    // Without a loaded property window there is nothing to reload and no failure.
    if (!records || !names)
        return true;
    // fresh skips the open, because the write has just read the table; read then counts as true.
    const bool read =
        fresh || records->open(sim().*(side.dbPath), QString::fromLatin1(side.table), error);
    // An unreadable table has no records: the list and the name box stay empty.
    const QStringList list = tableNames(*records);
    // An empty name leaves the cursor where tableNames left it, on the first record.
    if (!named.isEmpty())
        records->findExact(named);
    // No current record (an empty table) leaves the name box empty.
    names->setNames(list, records->text(0).value_or(QString()));
    side.showRecord(*records);
    return read;
}

// ---------------------------------------------------------------------------------------

Message::Message(const Side& side, const MessageTexts& texts, const Controls& controls)
    : side_(side), texts_(texts), c_(controls) {
    // Each connection takes the form as its context, so Qt removes it once the form object is
    // destroyed.
    QObject::connect(c_.firstButton, &QPushButton::clicked, c_.form, [this] { firstChoice(); });
    QObject::connect(c_.renameButton, &QPushButton::clicked, c_.form, [this] { renameChoice(); });
    QObject::connect(c_.simulationButton, &QPushButton::clicked, c_.form,
                     [this] { simulationChoice(); });
    QObject::connect(c_.cancelButton, &QPushButton::clicked, c_.form, [this] { cancelChoice(); });
    QObject::connect(c_.helpButton, &QPushButton::clicked, c_.form, [this] { help(); });
}

void Message::load() {
    SimulationState& s = sim();
    Ui::hourglass();
    // Without the icon file the window opens all the same, with an empty image.
    Ui::showPicture(c_.image, QStringLiteral("W95Quest.ico"));
    // The new name is cleared on each load, so a name typed in an earlier opening is not carried
    // into this one.
    s.*(side_.op.newName) = QString();
    // Save shows the Rename frame and button; every other mode shows the Simulation ones.
    const bool saving = s.DbMode == DbOp::Save;
    c_.simulationFrame->setVisible(!saving);
    c_.renameFrame->setVisible(saving);
    c_.renameButton->setVisible(saving);
    c_.simulationButton->setVisible(!saving);
    c_.situation->setText(saving ? texts_.saveSituation : texts_.deleteSituation);
    c_.first->setText(saving ? texts_.saveFirst : texts_.deleteFirst);
    if (saving)
        c_.rename->setText(texts_.saveRename);
    else
        c_.simulation->setText(texts_.deleteSimulation);
    // firstChoice tests this caption, so it must be exactly Change or Database.
    c_.firstButton->setText(saving ? QStringLiteral("Change") : QStringLiteral("Database"));
    c_.cancel->setText(texts_.cancel);
    Ui::defaultPointer();
}

bool Message::searchNewName() {
    // The search is made as an Add, so a table failure is reported as the name not being added.
    return search(side_, c_.newName->text(), Operation::Add);
}

void Message::choose(DbOp::Event event, const DbOp::Found& found) {
    // Events the mode does not offer keep the mode and open nothing, so this window stays up.
    const DbOp::Step step = DbOp::next(sim().DbMode, event, found);
    DbOp::enter(side_.op, step);
    if (step.opens != DbOp::Opens::Confirmation)
        return;
    // The message window is unloaded before the confirmation opens.
    Forms::unload(form(side_.op.messageForm));
    open(side_, step);
}

void Message::firstChoice() {
    if (c_.firstButton->text() == QLatin1String("Change"))
        choose(DbOp::Event::Change);
    else if (c_.firstButton->text() == QLatin1String("Database"))
        choose(DbOp::Event::Database);
}

void Message::simulationChoice() {
    choose(DbOp::Event::Simulation);
}

void Message::renameChoice() {
    SimulationState& s = sim();
    // Both sides' Rename share these four entries: each click writes its own.
    MessageTable& m = s.Messages;
    m.MsgNameIncomplete = texts_.incomplete;
    m.TitleNameIncomplete = texts_.incompleteTitle;
    m.MsgDupName = texts_.inUse;
    m.TitleDupName = texts_.inUseTitle;

    const QString name = c_.newName->text();
    DbOp::Found found;
    // An empty name needs no search; DbOp::next refuses it as incomplete.
    found.nameEmpty = name.isEmpty();
    if (!found.nameEmpty) {
        // A failed search has already ended the conversation and reported.
        if (!searchNewName())
            return;
        found.found = s.*(side_.found);
    }
    const DbOp::Step step = DbOp::next(s.DbMode, DbOp::Event::Rename, found);
    // On a refusal the box is highlighted and the mode stays Save, so the window waits for another
    // name.
    if (step.opens == DbOp::Opens::RenameRefusal) {
        Ui::setBackColour(c_.newName, Ui::HighlightColour);
        const int answer =
            found.nameEmpty ? MsgBox(m.MsgNameIncomplete, s.MsgStyle.toInt(), m.TitleNameIncomplete)
                            : MsgBox(m.MsgDupName, s.MsgStyle.toInt(), m.TitleDupName);
        s.MsgAnswer = QString::number(answer);
        c_.newName->setFocus();
        DbOp::enter(side_.op, step);
        return;
    }
    // The new name is stored before choose, because the confirmation's settings show it for
    // AddRenamed.
    if (step.opens == DbOp::Opens::Confirmation)
        s.*(side_.op.newName) = name;
    // choose recomputes the same step from the same Found and opens the confirmation.
    choose(DbOp::Event::Rename, found);
}

void Message::cancelChoice() {
    // Cancel always leads to Idle, which ends the conversation before the window unloads.
    DbOp::enter(side_.op, DbOp::next(sim().DbMode, DbOp::Event::Cancel));
    Forms::unload(form(side_.op.messageForm));
}

void Message::help() {
    Help::open(form(sim().DbMode == DbOp::Save ? side_.messageHelpSave : side_.messageHelpDelete),
               c_.strip);
}

// ---------------------------------------------------------------------------------------

Confirmation::Confirmation(const Side& side, const ConfirmTexts& texts, const Controls& controls,
                           Values& values)
    : side_(side), texts_(texts), c_(controls), values_(values) {
    QObject::connect(c_.ok, &QPushButton::clicked, c_.form, [this] { ok(); });
    QObject::connect(c_.cancel, &QPushButton::clicked, c_.form, [this] { cancelChoice(); });
    QObject::connect(c_.help, &QPushButton::clicked, c_.form, [this] { help(); });
}

void Confirmation::load() {
    // Without the icon file the window opens all the same, with an empty image.
    Ui::showPicture(c_.image, QStringLiteral("W95Info.ico"));
    settings();
}

void Confirmation::settings() {
    const SimulationState& s = sim();
    const QString& mode = s.DbMode;
    Ui::hourglass();
    const NameBox* names = side_.names();
    // With the property window gone, the name shown is empty.
    const QString windowName = names ? names->currentText() : QString();
    if (isAddition(mode)) {
        c_.strip->setText(QStringLiteral("Database Addition"));
        c_.what->setText(texts_.addWhat);
        c_.todo->setText(texts_.addDo);
        c_.ok->setText(QStringLiteral("Add"));
        // A plain Add shows the window's name; AddRenamed shows the new name that Rename stored.
        c_.name->setName(mode == DbOp::Add ? windowName : s.*(side_.op.newName));
    } else if (mode == DbOp::Change) {
        c_.strip->setText(QStringLiteral("Database Change"));
        c_.what->setText(texts_.changeWhat);
        c_.todo->setText(texts_.changeDo);
        c_.ok->setText(QStringLiteral("Change"));
        c_.name->setName(windowName);
    } else {
        // Every mode other than the additions and Change ends up here, including DeleteDb and
        // DeleteSim.
        const bool database = mode == DbOp::DeleteDb;
        c_.strip->setText(database ? QStringLiteral("Database Deletion")
                                   : QStringLiteral("Simulation Deletion"));
        c_.what->setText(database ? texts_.deleteDbWhat : texts_.deleteSimWhat);
        c_.todo->setText(texts_.deleteDo);
        c_.ok->setText(QStringLiteral("Delete"));
        c_.name->setName(windowName);
    }
    values_.modeLayout(mode);
    const RecordTable* records = side_.records();
    // Every mode but DeleteDb shows the typed values; DeleteDb shows the stored record that will
    // be deleted.
    if (mode != DbOp::DeleteDb) {
        values_.showTyped();
    } else if (records && started.rowid != 0 && records->currentRecord().rowid == started.rowid) {
        // The record that the conversation's search found is still under the cursor: the
        // values are those of the stored record of that name, without a second search.
        values_.showStored(*records);
    } else if (searchShownName()) {
        // A failed search shows no values. During a load its failure waits in pending for open.
        values_.showStored(*side_.records());
    }
    Ui::defaultPointer();
}

bool Confirmation::searchShownName() {
    return search(side_, c_.name->text(), Operation::Delete);
}

void Confirmation::ok() {
    const QString mode = sim().DbMode;
    const QString name = c_.name->text();
    Ui::hourglass();
    RecordTable* records = side_.records();
    bool done = true;
    QString error;
    Operation op = Operation::Add;
    const bool add = isAddition(mode);
    // DeleteSim writes nothing: done stays true and only the reload follows.
    const bool writes = add || mode == DbOp::Change || mode == DbOp::DeleteDb;
    if (writes) {
        op = add ? Operation::Add : mode == DbOp::Change ? Operation::Change : Operation::Delete;
        if (!records) {
            done = false;
            error = QStringLiteral("The properties window is not loaded.");
        } else if (add) {
            // addRecordIfAbsent refuses a name stored in the meantime. The two IfUnchanged writes
            // compare against started, the record as the first search found it.
            done = records->addRecordIfAbsent(name, values_.record(), &error);
        } else if (mode == DbOp::Change) {
            // The name is written too: the stored name takes the spelling of the window.
            done = records->changeRecordIfUnchanged(started, values_.record(), &error);
        } else {
            done = records->deleteRecordIfUnchanged(started, &error);
        }
    }
    // The title is read while the window is still loaded, for the failure report.
    const QString title = c_.strip->text();
    // A refused write leaves the property window as the user left it. Otherwise it shows
    // what the table now holds; a write that went through has just read it.
    const bool named = add || mode == DbOp::Change;
    QString reloadError;
    // A refused write means no reload, and reloaded stays true, so only the write failure is
    // reported. DeleteSim has no write, so fresh is false and the table is reopened.
    const bool reloaded = !done || reload(side_, named ? name : QString(), writes, &reloadError);
    Ui::defaultPointer();
    const DbOp::Step step = DbOp::next(mode, DbOp::Event::ConfirmOk);
    // The window unloads and the mode ends before any report, so the user is told once the
    // conversation is over.
    Forms::unload(form(side_.op.confirmForm));
    DbOp::enter(side_.op, step);
    if (!done)
        reportFailure(side_, op, name, error, title);
    else if (!reloaded)
        reportLoadFailure(side_, reloadError);
}

void Confirmation::cancelChoice() {
    DbOp::enter(side_.op, DbOp::next(sim().DbMode, DbOp::Event::Cancel));
    Forms::unload(form(side_.op.confirmForm));
}

void Confirmation::help() {
    Help::open(form(side_.confirmHelp), c_.strip);
}

}  // namespace DbConv
