// The environment side of the database conversation: table Env through the Environmental
// and Fish Properties window.
#pragma once

#include "core/dbconversation.h"

namespace EnvSide {
extern const DbConv::Side Side;
}
