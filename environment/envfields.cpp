/*
 * Describes the fish window's thirteen number boxes in two orders. RecordOrder follows the fields
 * of table Env and ties each box to its simulation variable. checkList follows the window's layout
 * and gives each box its validation rule. nameBoxes gives each box an accessible name taken from
 * the captions around it. All three find boxes by object name, so renaming a box in a window needs
 * the same change here.
 */
#include "environment/envfields.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "platform/ui.h"

namespace EnvFields {

// Position matters: other code pairs entry i with the i-th value label or field, and Text13 (DENP)
// deliberately comes before Text12 (GAO).
const Box RecordOrder[BoxCount] = {
    {"Text4", "VF", &SimulationState::VF},      {"Text5", "LF", &SimulationState::LF},
    {"Text6", "LA", &SimulationState::LA},      {"Text8", "TAUW", &SimulationState::TAUW},
    {"Text10", "TAUO", &SimulationState::TAUO}, {"Text11", "GAW", &SimulationState::GAW},
    {"Text13", "DENP", &SimulationState::DENP}, {"Text12", "GAO", &SimulationState::GAO},
    {"Text1", "DF", &SimulationState::DF},      {"Text2", "GR", &SimulationState::GR},
    {"Text3", "FR", &SimulationState::FR},      {"Text7", "CPM", &SimulationState::CPM},
    {"Text9", "FOC", &SimulationState::FOC},
};

QList<FieldChecks::Field> checkList(QWidget* window, QWidget* nameControl) {
    using FieldChecks::Rule;
    // Built once. The order is the on-screen order, which differs from RecordOrder.
    static const struct {
        const char* box;
        Rule rule;
    } order[BoxCount] = {
        {"Text4", Rule::Positive},     // fish volume
        {"Text5", Rule::Fraction},     // lipid fraction of the fish
        {"Text6", Rule::Fraction},     // lipid fraction of the food
        {"Text3", Rule::Percentage},   // feeding rate
        {"Text2", Rule::Fraction},     // growth rate
        {"Text8", Rule::Positive},     // gill resistance, water phase
        {"Text10", Rule::Positive},    // gill resistance, organic phase
        {"Text11", Rule::Positive},    // gut absorption, water phase
        {"Text12", Rule::Positive},    // gut absorption, organic phase
        {"Text1", Rule::NonNegative},  // digestion factor
        {"Text7", Rule::Positive},     // particle concentration
        {"Text13", Rule::Positive},    // particle density
        {"Text9", Rule::Fraction},     // organic carbon content
    };
    QList<FieldChecks::Field> fields;
    // The name control is checked first, under the Name rule.
    fields.append({nameControl, Rule::Name});
    for (const auto& f : order)
        fields.append({window->findChild<QLineEdit*>(QString::fromLatin1(f.box)), f.rule});
    return fields;
}

void nameBoxes(QWidget* window, QWidget* nameControl) {
    auto label = [window](const char* name) {
        return window->findChild<QLabel*>(QString::fromLatin1(name));
    };
    auto box = [window](const char* name) {
        return window->findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    Ui::nameBy(nameControl, label("Label22"));
    // Boxes named by one caption only.
    const char* const single[][2] = {
        {"Text4", "Label15"}, {"Text3", "Label4"},   {"Text2", "Label3"}, {"Text1", "Label2"},
        {"Text7", "Label8"},  {"Text13", "Label12"}, {"Text9", "Label9"}};
    for (const auto& pair : single)
        Ui::nameBy(box(pair[0]), label(pair[1]));
    // Grid boxes are named by their row caption and their column caption. For example, Text8 gets
    // Label16 and Label7(0).
    const char* const grid[][3] = {
        {"Text5", "Label14", "Label13"},    {"Text6", "Label14", "Label11"},
        {"Text8", "Label16", "Label7(0)"},  {"Text10", "Label16", "Label7(1)"},
        {"Text11", "Label17", "Label7(0)"}, {"Text12", "Label17", "Label7(1)"}};
    for (const auto& cell : grid)
        Ui::nameBy(box(cell[0]), label(cell[1]), label(cell[2]));
}

}  // namespace EnvFields
