// The parts of the simulation state that are set once, at start-up.
#pragma once

#include <QString>

struct SimulationState;

namespace Startup {

inline const QChar CubedChar = QChar(0x00B3);
inline const QChar MicroChar = QChar(0x00B5);
inline const QChar CopyChar = QChar(0x00A9);

// The program's description, two lines joined by CR LF (splash and About windows).
QString description();
// The maker's line of the splash window.
QString maker();
// The notice line under the description.
QString notice();

// Special characters, flags, help topic, database mode, save counter, database paths,
// message style and the message table, in that order.
void initialize(SimulationState& s, const QString& programFolder);

}  // namespace Startup
