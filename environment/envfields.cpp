#include "environment/envfields.h"

#include <QLineEdit>
#include <QWidget>

namespace EnvFields {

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
    fields.append({nameControl, Rule::Name});
    for (const auto& f : order)
        fields.append({window->findChild<QLineEdit*>(QString::fromLatin1(f.box)), f.rule});
    return fields;
}

}  // namespace EnvFields
