// The property snapshot: what the two property windows showed at their load (and, for the
// fish window, at the last opening of New Fish), written back by their Cancel.
#pragma once

#include <QString>
#include <functional>
#include <optional>

struct PropertySnapshot {
    // chemical part
    QString ChemName;
    float MW = 0, WS = 0, VP = 0, LKOW = 0, TMH = 0, H = 0;
    // fish part
    QString FishName;
    float VF = 0, LF = 0, LA = 0, TAUW = 0, TAUO = 0, GAW = 0, DENP = 0, GAO = 0, DF = 0;
    float GR = 0, FR = 0, CPM = 0, FOC = 0;
};

namespace Module2 {

// The one snapshot of the run; never cleared.
extern PropertySnapshot SavedProps;

// With SnapshotTake set: copies the window into its part, and clears the flag. Otherwise,
// with SnapshotRestore set: writes the part back into the window, and clears that flag.
void SaveRestoreChem();
void SaveRestoreEnv();

// The FlagKaw of the first record of table Chemicals named exactly so, walking the property
// window's current recordset; nothing when not found. Installed by the chemical window.
extern std::function<std::optional<int>(const QString&)> chemFlagLookup;

// A box's text as the snapshot keeps it: read as a number in the user's locale, as a
// Single; "-", a text that is not a number and a number beyond the Single range give 0.
float snapshotValue(const QString& text);

}  // namespace Module2
