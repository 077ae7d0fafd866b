// The fields of the two fish-and-environment windows: the thirteen number boxes in the
// order of the record, and the field check's list in checking order.
#pragma once

#include <QList>

#include "core/declarscalcs.h"
#include "core/fieldchecks.h"

class QWidget;

namespace EnvFields {

// One number box, the field of table Env that it shows and the simulation variable that
// OK fills from it.
struct Box {
    const char* box;    // object name of the box, "Text4"
    const char* field;  // field of table Env, "VF"
    float SimulationState::*var;
};

// The thirteen boxes in the order of the fields of table Env after the name (VF, LF, LA,
// TAUW, TAUO, GAW, DENP, GAO, DF, GR, FR, CPM, FOC): the order in which the windows show,
// copy, compare and store them.
constexpr int BoxCount = 13;
extern const Box RecordOrder[BoxCount];

// The field check of a fish window: its name control first, then its boxes found by their
// object names, in the order in which they stand in the window (the fish-and-food group row
// by row, then the suspended particles).
QList<FieldChecks::Field> checkList(QWidget* window, QWidget* nameControl);

// Names the name control and every box of a fish window for assistive technology by the
// captions that name it on screen: a box of the grid by its row's and its column's.
void nameBoxes(QWidget* window, QWidget* nameControl);

}  // namespace EnvFields
