/*
 * Holds the two sides' form names and new-name fields, and the transition table that Save, Delete
 * and the window buttons drive DbMode through. begin and end grey the property window's title
 * strip while DbMode holds a mode and darken it again once it is empty.
 */
#include "core/dbmode.h"

#include "core/declarscalcs.h"
#include "platform/forms.h"
#include "platform/ui.h"

namespace DbOp {

const Side Chemical{"frmChemProp", "frmDBMessage", "frmDatabaseOp",
                    &SimulationState::NewChemName};
const Side Environment{"frmFishProp", "frmEnvDBMessage", "frmDbOpEnv",
                       &SimulationState::NewEnvName};

// Save and Delete are decided by the search alone, whatever the mode. For example, Delete on a
// name stored with the same fields goes straight to DeleteDb and the confirmation.
Step next(const QString& mode, Event event, const Found& f)
{
    switch (event) {
    case Event::Save:
        if (!f.found)
            return {Add, Opens::Confirmation};
        if (f.fieldsMatch)
            return {Idle, Opens::ExistsMessage};
        return {Save, Opens::MessageWindow};
    case Event::Delete:
        if (!f.found)
            return {DeleteSim, Opens::Confirmation};
        if (f.fieldsMatch)
            return {DeleteDb, Opens::Confirmation};
        return {Delete, Opens::MessageWindow};
    case Event::Change:
        if (mode == Save)
            return {Change, Opens::Confirmation};
        break;
    case Event::Rename:
        if (mode == Save) {
            if (f.nameEmpty || f.found)
                return {Save, Opens::RenameRefusal};
            return {AddRenamed, Opens::Confirmation};
        }
        break;
    case Event::Database:
        // Any mode but Save offers the delete layout's Database and Simulation choices.
        if (mode != Save)
            return {DeleteDb, Opens::Confirmation};
        break;
    case Event::Simulation:
        if (mode != Save)
            return {DeleteSim, Opens::Confirmation};
        break;
    case Event::Cancel:
    case Event::ConfirmOk:
        return {Idle, Opens::None};
    }
    // An event the mode does not offer keeps the mode and opens nothing.
    return {mode, Opens::None};
}

namespace {
void setStrip(const Side& side, quint32 colour)
{
    // If the property form is not loaded, the control lookup finds nothing and no colour is set.
    if (auto* strip = Forms::control<TitleStrip>(QString::fromLatin1(side.propertyForm),
                                                 QStringLiteral("Label1")))
        strip->setBackColour(colour);
}
}  // namespace

void enter(const Side& side, const Step& step)
{
    // Idle is the empty string, so an empty step mode ends the conversation.
    if (step.mode.isEmpty())
        end(side);
    else
        begin(side, step.mode);
}

void open(const Side& side, const Step& step)
{
    if (step.opens == Opens::MessageWindow)
        Forms::showModal(QString::fromLatin1(side.messageForm));
    else if (step.opens == Opens::Confirmation)
        Forms::showModal(QString::fromLatin1(side.confirmForm));
}

void begin(const Side& side, const QString& mode)
{
    sim().DbMode = mode;
    setStrip(side, Ui::TitleGrey);
}

void end(const Side& side)
{
    sim().DbMode.clear();
    sim().*(side.newName) = QString();
    setStrip(side, Ui::TitleColour);
}

}  // namespace DbOp
