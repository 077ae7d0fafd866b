// The chemical side of the database-operation conversations: the windows move on by the
// steps of the one mode machine (DbOp::next) and call these two to act on a step.
#pragma once

#include "core/dbmode.h"

namespace ChemDbFlow {

// Puts DbMode at the step's mode. A mode of its own keeps the Chemical Properties window's
// title strip grey; idle ends the conversation (new name emptied, title strip dark again).
void enter(const DbOp::Step& step);

// Shows modally the chemical window that the step opens (the Database Message or the
// confirmation window); returns once it has closed. Steps that open a message box, or
// nothing, show nothing here.
void open(const DbOp::Step& step);

}  // namespace ChemDbFlow
