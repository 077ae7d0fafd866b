// The field check shared by the two chemical windows (Chemical Properties and New Chemical):
// the same fields in the same order, the name control first.
#pragma once

#include <QList>

#include "core/fieldchecks.h"

class QWidget;

namespace ChemFields {

// The check list of a chemical window: its name control, then the boxes found by their object
// names (Text1 molar mass, Text5 log Kow, Text2 half-life, then Text6 under option (0) or
// Text4 and Text3 under option (1)). The option boxes are looked at as the check reaches them.
QList<FieldChecks::Field> checkList(QWidget* window, QWidget* nameControl);

// Names the name control and every box of a chemical window for assistive technology by the
// caption beside it (Label2 the name, then each box by its label).
void nameBoxes(QWidget* window, QWidget* nameControl);

}  // namespace ChemFields
