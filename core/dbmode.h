// The database-operation mode shared by the chemical and the environment side: a Save or a
// Delete in a property window is a conversation of up to three windows steered by DbMode.
// Every path ends with DbMode empty and the property window's title strip dark again.
#pragma once

#include <QString>

struct SimulationState;

namespace DbOp {

// The values of DbMode.
inline const QString Idle;
inline const QString Add = QStringLiteral("ADD");
inline const QString AddRenamed = QStringLiteral("ADD_R");
inline const QString Save = QStringLiteral("SAVE");
inline const QString Change = QStringLiteral("CHANGE");
inline const QString Delete = QStringLiteral("DELETE");
inline const QString DeleteDb = QStringLiteral("DELETE_DB");
inline const QString DeleteSim = QStringLiteral("DELETE_SIM");

enum class Event {
    Save,          // a property window's Save, after its field check passed
    Delete,        // a property window's Delete
    Change,        // message window, save layout
    Rename,        // message window, save layout
    Database,      // message window, delete layout
    Simulation,    // message window, delete layout
    Cancel,        // message or confirmation window
    ConfirmOk,     // confirmation window
};

// What the search and the comparison found, where the event depends on them.
struct Found {
    bool found = false;        // ChemFound / EnvFound; for Rename: the new name is taken
    bool fieldsMatch = false;  // FieldsMatch
    bool nameEmpty = false;    // Rename: the new name box is empty
};

enum class Opens { None, ExistsMessage, MessageWindow, Confirmation, RenameRefusal };

struct Step {
    QString mode;  // the DbMode after the event
    Opens opens = Opens::None;
};

// The transition of the mode machine for an event in a mode. Events that a mode does not
// offer leave it as it is and open nothing.
Step next(const QString& mode, Event event, const Found& found = {});

// One side of the conversations.
struct Side {
    const char* propertyForm;  // "frmChemProp" or "frmFishProp"
    const char* messageForm;   // "frmDBMessage" or "frmEnvDBMessage"
    const char* confirmForm;   // "frmDatabaseOp" or "frmDbOpEnv"
    QString SimulationState::*newName;  // NewChemName or NewEnvName
};
extern const Side Chemical;
extern const Side Environment;

// Puts DbMode at the step's mode: a mode of its own keeps the property window's title strip
// grey, idle ends the conversation.
void enter(const Side& side, const Step& step);
// Shows modally the side's window that the step opens (message or confirmation window) and
// returns once it has closed; other steps show nothing here.
void open(const Side& side, const Step& step);

// Sets the mode and greys the property window's title strip (a conversation is under way).
void begin(const Side& side, const QString& mode);
// Ends a conversation: DbMode and the side's new name emptied, the property window's title
// strip dark again.
void end(const Side& side);

}  // namespace DbOp
