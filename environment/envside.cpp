/*
 * Builds the environment side of the database conversation. It supplies table Env, the state
 * members that hold the database path and the found flag, help codes, messages, and the functions
 * that list, compare and show fish records. The field list and showRecord both follow
 * EnvFields::RecordOrder, so stored fields and window boxes stay in one order.
 */
#include "environment/envside.h"

#include <QLineEdit>

#include "core/declarscalcs.h"
#include "environment/envfields.h"
#include "environment/frmfishprop.h"

namespace EnvSide {

namespace {

using Window =
    DbConv::PropertyWindow<frmFishProp, &frmFishProp::dbEnvData, &frmFishProp::cboEnvName>;

// Null when the fish window is not loaded.
frmFishProp* window() {
    return Forms::find<frmFishProp>();
}

// An absent value (or no current record) keeps its box's text.
void showRecord(const RecordTable& db) {
    // Without the fish window there is nothing to fill.
    frmFishProp* w = window();
    if (!w)
        return;
    for (const EnvFields::Box& b : EnvFields::RecordOrder) {
        // Only a field that has a value overwrites its box, so an absent value leaves the box's
        // text in place.
        if (const auto text = db.text(QString::fromLatin1(b.field)))
            w->findChild<QLineEdit*>(QString::fromLatin1(b.box))->setText(*text);
    }
}

// The name, then the thirteen fields in the order of the record.
QStringList fields() {
    // "FishName" comes first, giving fourteen entries in all.
    QStringList out{QStringLiteral("FishName")};
    for (const EnvFields::Box& b : EnvFields::RecordOrder)
        out << QString::fromLatin1(b.field);
    return out;
}

}  // namespace

// The three help codes are rows of the help topic table, so the message and operation windows open
// the Large viewer with these topics.
const DbConv::Side Side{DbOp::Environment,
                        "Env",
                        &SimulationState::EnvDbPath,
                        &SimulationState::EnvFound,
                        "environment",
                        "Environment Database",
                        "ENVDBMessS",
                        "ENVDBMessD",
                        "ENVDB_OP",
                        &MessageTable::MsgEnvExists,
                        &MessageTable::TitleCannotSaveEnv,
                        Window::records,
                        Window::names,
                        Window::compareFields,
                        showRecord,
                        fields()};

}  // namespace EnvSide
