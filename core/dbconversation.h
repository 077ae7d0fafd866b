// The database conversation of a Save or a Delete, written once for both sides: the search
// of the property window, the Database Message window's choices and Rename, the
// confirmation window's texts, OK's write and reload, and the one failure report. Each side
// gives a small description of itself (table, texts, help codes, its property window); the
// four windows keep their own controls and places and hand them to the logic here.
#pragma once

#include <QString>
#include <QStringList>

#include "core/dbmode.h"
#include "platform/forms.h"
#include "platform/recordtable.h"

class Form;
class NameBox;
class NameLabel;
class QGroupBox;
class QLabel;
class QLineEdit;
class TitleStrip;
class VbButton;
struct MessageTable;

namespace DbConv {

// The texts of the Database Message window, as its side writes them.
struct MessageTexts {
    QString saveSituation, saveFirst, saveRename;
    QString deleteSituation, deleteFirst, deleteSimulation;
    QString cancel;
    // The Rename refusals: "name incomplete" and "name in use", text and title.
    QString incomplete, incompleteTitle, inUse, inUseTitle;
};

// The texts of the confirmation window by mode: what will happen, and what to do.
struct ConfirmTexts {
    QString addWhat, addDo, changeWhat, changeDo, deleteDbWhat, deleteSimWhat, deleteDo;
};

struct Side {
    const DbOp::Side& op;
    const char* table;                 // "Chemicals" or "Env"
    QString SimulationState::*dbPath;  // ChemDbPath or EnvDbPath
    bool SimulationState::*found;      // ChemFound or EnvFound
    const char* noun;                  // "chemical" or "environment"
    const char* database;              // "Chemical Database" or "Environment Database"
    const char* messageHelpSave;       // the help codes
    const char* messageHelpDelete;
    const char* confirmHelp;
    QString MessageTable::*existsText;  // "already stored with these values"
    QString MessageTable::*existsTitle;
    // The property window: its data control and name list (null when it is not loaded),
    // its field comparison (sets FieldsMatch), and the showing of the current record in
    // its boxes after a write.
    RecordTable* (*records)();
    NameBox* (*names)();
    void (*compareFields)();
    void (*showRecord)(const RecordTable& records);
    // The fields the table must have, the name first, in the order the program writes them.
    QStringList fields;
};

// The property window parts of a side's description, for a window class with a data
// control, a name list and CompareFields().
template <class W, RecordTable W::*Records, NameBox* W::*Names>
struct PropertyWindow {
    static RecordTable* records() {
        W* w = Forms::find<W>();
        return w ? &(w->*Records) : nullptr;
    }
    static NameBox* names() {
        W* w = Forms::find<W>();
        return w ? w->*Names : nullptr;
    }
    static void compareFields() {
        if (W* w = Forms::find<W>())
            w->CompareFields();
    }
};

// What the conversation was doing when the table failed it; Read is a pick from the list.
enum class Operation { Save, Add, Change, Delete, Read };

// The one failure report: operation, side, name, reason, and that nothing was changed.
QString failureText(const Side& side, Operation op, const QString& name, const QString& reason);
void reportFailure(const Side& side, Operation op, const QString& name, const QString& reason,
                   const QString& title);
// The same form for a table that could not be opened to fill the list: the database, the
// file once and the reason.
QString loadFailureText(const Side& side, const QString& reason);
void reportLoadFailure(const Side& side, const QString& reason);

// The load of the property window's list: the table opened afresh on its data control,
// which from then on refuses a table without the side's fields (the name first); every
// name in table order into the list at once, the first name in the box and the cursor on
// the first record. A table that cannot be read leaves the list empty and is reported;
// false then.
bool loadNames(const Side& side, RecordTable& records, NameBox* names);

// A pick from the list: the record of the name picked, read afresh, under the cursor; true
// when the window is to show it. A read that fails is reported, and a name that is no
// longer in the table is not shown: the list goes back to the name shown before and the
// cursor stays on its record, so no name stands over another record's values.
bool pick(const Side& side, RecordTable& records, NameBox* names);

// Whether a box differs from its stored field, both as the window shows them: the typed
// number and the stored one each written as the window writes a stored number. A field
// without a value never differs; a stored text or a typed number beyond the range does.
bool shownDiffers(const QString& boxText, const QVariant& stored);

// The case-insensitive search of the side's table for a name through the property
// window's data control; sets the side's found flag. False when the table could not be
// read: the user has been told and the conversation has ended as after a Cancel.
bool search(const Side& side, const QString& name, Operation op);

// The property window's Save (after its field check passed) and Delete.
void save(const Side& side);
void remove(const Side& side);

// The record the conversation started from: the stored record of the name as the first
// search found it.
RecordTable::Record startedFrom();

// The reload after a write that went through (or a simulation deletion): the property
// window's list from the table and the record of the operation (or the first) in its
// boxes. `fresh`: the data control has just read the table. A table that cannot be read
// empties the list and the name box, as the reload of an unreadable table does; false then,
// with the reason.
bool reload(const Side& side, const QString& named, bool fresh, QString* error);

// The logic of a Database Message window over its controls.
class Message {
public:
    struct Controls {
        Form* form;
        TitleStrip* strip;
        QLabel* image;
        QLabel *situation, *first, *rename, *simulation, *cancel;
        QGroupBox *renameFrame, *simulationFrame;
        QLineEdit* newName;
        VbButton *firstButton, *renameButton, *simulationButton, *cancelButton, *helpButton;
    };
    Message(const Side& side, const MessageTexts& texts, const Controls& controls);

    // Picture, layout and texts by mode; connects the buttons.
    void load();
    // The case-insensitive search for the new name; false when the table could not be read.
    bool searchNewName();

    void firstChoice();
    void renameChoice();
    void simulationChoice();
    void cancelChoice();
    void help();

private:
    // A choice that opens the confirmation: the mode moves on, this window unloads.
    void choose(DbOp::Event event, const DbOp::Found& found = {});

    const Side& side_;
    MessageTexts texts_;
    Controls c_;
};

// The logic of a confirmation window over its controls. The window shows the values
// itself: typed (from the property window's boxes), stored (from the record read), and
// gives back the record to write.
class Confirmation {
public:
    struct Controls {
        Form* form;
        TitleStrip* strip;
        QLabel* image;
        QLabel *what, *todo;
        NameLabel* name;
        VbButton *ok, *cancel, *help;
    };
    struct Values {
        virtual ~Values() = default;
        virtual void showTyped() = 0;
        virtual void showStored(const RecordTable& records) = 0;
        virtual RecordTable::FieldTexts record() const = 0;
        virtual void modeLayout(const QString& mode) { (void)mode; }
    };
    Confirmation(const Side& side, const ConfirmTexts& texts, const Controls& controls,
                 Values& values);

    // Picture, connections and the settings by mode.
    void load();
    // Title, texts, name and values by mode.
    void settings();
    // The stored record of the name shown, read afresh; false when the table could not be
    // read (the user has been told and the conversation has ended).
    bool searchShownName();
    // OK: the write of the mode, guarded against other programs' writes since the
    // conversation began, then the reload, the end and, on failure, the report.
    void ok();
    void cancelChoice();
    void help();

private:
    const Side& side_;
    ConfirmTexts texts_;
    Controls c_;
    Values& values_;
};

// Opens the window that the step opens. A confirmation whose own search failed while it
// loaded has ended the conversation: it is unloaded unshown, and the user is told.
void open(const Side& side, const DbOp::Step& step);

}  // namespace DbConv
