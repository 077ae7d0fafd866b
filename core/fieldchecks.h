// The one field check of every input window: a window lists its fields in checking order
// and runs the list at OK (or Save). The first field that fails is refused and the check
// ends; a passing check leaves FieldError as the caller set it.
//
//     sim().FieldError = false;
//     FieldChecks::run({{cboChemName, FieldChecks::Rule::Name},
//                       {Text1, FieldChecks::Rule::Positive},
//                       {Text2, FieldChecks::Rule::Positive, &MessageTable::MsgHalfLife},
//                       {Text6, FieldChecks::Rule::Positive, &MessageTable::MsgZero,
//                        [this] { return OptKaw[0]->isChecked(); }}});
//     if (sim().FieldError)
//         return;
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <utility>

#include "core/declarscalcs.h"
#include "platform/ui.h"

class QComboBox;
class QLineEdit;
class QWidget;

namespace FieldChecks {

// A name field is only tested for being empty; every other rule is a number's, after the
// empty, numeric, reading and magnitude tests.
enum class Rule {
    Name,
    Positive,     // zero refused with the field's zero text, then negatives
    NonNegative,  // negatives refused
    Fraction,     // 0 to 1
    Percentage,   // 0 to 100
    LogKow,       // -3 to 12
};

struct Field {
    Field(QWidget* control, Rule rule, QString MessageTable::*zeroText = &MessageTable::MsgZero,
          std::function<bool()> condition = {})
        : control(control), rule(rule), zeroText(zeroText), condition(std::move(condition)) {}

    // A QLineEdit, an editable QComboBox or the line edit of one; a combo box is
    // highlighted as a whole.
    QWidget* control;
    Rule rule;
    // The text shown when a positive field holds zero.
    QString MessageTable::*zeroText;
    // When set, the field is checked only if this holds at the moment the check reaches it.
    std::function<bool()> condition;
};

// Both ends of the magnitude test are inclusive; zero passes it.
constexpr double MinMagnitude = 3E-38;
constexpr double MaxMagnitude = 3E+38;

// Checks the fields in order. The first refused field is emptied (unless it was refused
// as empty), highlighted, reported in a message box of style MsgStyle whose answer goes to
// MsgAnswer, given the focus when it can take it, and FieldError is set; later fields are
// not looked at. Returns whether every field passed. Never clears FieldError and never
// removes a highlight: the field's change handler does that.
bool run(const QList<Field>& fields);

}  // namespace FieldChecks
