// The property snapshot: what the two property windows showed when they were last opened
// from the main window (their first record at their load, and what their last OK accepted),
// written back by their Cancel.
#pragma once

#include <QString>

// Each value is the text its box showed, kept as it stood, so that Cancel shows the window
// again exactly as it was and a later OK accepts the same numbers to the bit.
struct PropertySnapshot {
    // chemical part
    QString ChemName;
    QString MW, WS, VP, LKOW, TMH, H;
    bool HenryEntered = true;  // OptKaw(0): the constant typed in, not derived
    // fish part
    QString FishName;
    QString VF, LF, LA, TAUW, TAUO, GAW, DENP, GAO, DF, GR, FR, CPM, FOC;
};

namespace Module2 {

// The one snapshot of the run; never cleared.
extern PropertySnapshot SavedProps;

// With SnapshotTake set: copies the window into its part, and clears the flag. Otherwise,
// with SnapshotRestore set: writes the part back into the window, and clears that flag.
void SaveRestoreChem();
void SaveRestoreEnv();

}  // namespace Module2
