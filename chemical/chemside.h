// The chemical side of the database conversation: table Chemicals through the Chemical
// Properties window.
#pragma once

#include "core/dbconversation.h"

namespace ChemSide {
extern const DbConv::Side Side;
}
