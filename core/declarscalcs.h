// The simulation state shared by every window, and the steady-state model over it.
#pragma once

#include <QString>
#include <cstdint>

// Titles and texts of the shared message boxes; filled once at start-up.
struct MessageTable {
    QString TitleIncomplete, TitleZero, TitleNonNumeric, TitleBounds, TitleNegative;
    QString TitleCannotSaveChem, TitleCannotSaveEnv, TitleSaveChemToDB, TitleSaveEnvToDB;
    QString TitleNameIncomplete, TitleDupName;  // written by each Rename click
    QString MsgIncomplete, MsgZero, MsgNonNumeric, MsgNegative, MsgExponent, MsgZeroToOne;
    QString MsgLogKow, MsgHalfLife, MsgPercent, MsgChemExists, MsgEnvExists;
    QString MsgChemAddPermanently, MsgEnvAddPermanently;
    QString MsgNameIncomplete, MsgDupName;  // written by each Rename click
};

namespace DeclarsCalcs {

// How the Henry's law constant reaches the model: the Chemical Properties window's first
// option button and the text of its Henry's-law box, as its OK accepted them.
struct HenryInput {
    bool entered = false;  // OptKaw(0) selected: the constant is typed in Text6
    QString text;          // Text6, read only when entered
};

}  // namespace DeclarsCalcs

struct SimulationState {
    // Identity strings
    QString VersionText, NoticeText, SimID, SimComments, ChemName, FishName;
    // Special characters
    QString Cubed, Micro, CopySign;

    // Model inputs
    float MW = 0, VP = 0, WS = 0, H = 0, LKOW = 0, TMH = 0, CWTGM = 0, FAW = 0;
    float VF = 0, LF = 0, LA = 0, TAUW = 0, TAUO = 0, GAW = 0, GAO = 0, DF = 0, GR = 0, FR = 0;
    float CPM = 0, FOC = 0, DENP = 0;
    // The Henry's-law choice accepted with the chemical; Compute reads it, and every output
    // shows the constant as entered or derived by it.
    DeclarsCalcs::HenryInput Henry;

    // Derived quantities and results
    float WSM = 0, KM = 0, KMD = 0, KOW = 0, KLW = 0, KFW = 0, KOC = 0, TMHD = 0, CWT = 0;
    float VFP = 0, ZW = 0, ZL = 0, ZF = 0, ZA = 0, ZP = 0, ZBW = 0, FW = 0, FWU = 0, FA = 0;
    float FAU = 0, CA = 0, CW = 0, CP = 0, CPW = 0, CAGM = 0, CWGM = 0, CPGM = 0, CPWGM = 0;
    float VFM = 0, VL = 0, GA = 0, K2 = 0, K1 = 0, KG = 0, ED = 0, DV = 0, DM = 0, DG = 0;
    float DAG = 0, DA = 0, DEG = 0, DE = 0, DGB = 0, KAG = 0, KA = 0, KEG = 0, KE = 0;
    float FF = 0, FG = 0, FFU = 0, FGU = 0, DT = 0, DTG = 0, CF = 0, CFL = 0, CAL = 0;
    float CFGM = 0, CFLGM = 0, CALGM = 0, BCF = 0, BAF = 0, BMF = 0, FFW = 0, FFA = 0;
    float CPMK = 0, NV1 = 0, NV2 = 0, NAG = 0, NA = 0, NEG = 0, NE = 0, NM = 0, NG = 0;
    float NGB = 0, NBG = 0, NV1U = 0, NV2U = 0, NAGU = 0, NAU = 0, NEGU = 0, NEU = 0;
    float NMU = 0, NGU = 0, NGBU = 0, NBGU = 0, NANU = 0, NBGNU = 0, NUT = 0, NLT = 0;
    float NUTG = 0, NLTG = 0, NUTU = 0, NLTU = 0, NUTGU = 0, NLTGU = 0, KT = 0, KTD = 0;
    float KTG = 0, TRES = 0, TRESD = 0, THALF = 0, THALFD = 0;

    // Validation and message state
    double CheckValue = 0;
    bool FieldError = false;
    MessageTable Messages;
    QString MsgStyle, MsgAnswer;

    // Flags, counters and paths
    bool SnapshotTake = false, SnapshotRestore = false;
    bool ChemFound = false, EnvFound = false, FieldsMatch = false;
    QString HelpTopic, DbMode, NewChemName, NewEnvName;
    std::int16_t SaveCount = 0;
    QString ChemDbPath, EnvDbPath;
};

namespace DeclarsCalcs {

// The one simulation of the running program.
extern SimulationState State;

// Back to the program's start: every number 0, every text empty, every flag false.
void resetState();

struct CalcResult {
    bool ok = true;
    int step = 0;      // the failing step, 1 to 104
    QString quantity;  // the variable that step computes, e.g. "KAG"
};

// Evaluates the model over `s`, one step after another; stops at the first step whose
// result is not a finite Single.
CalcResult CalcModel(SimulationState& s, const HenryInput& henry);

// A reader's name of a model quantity, e.g. "the gross food uptake rate constant".
QString quantityDescription(const QString& quantity);

}  // namespace DeclarsCalcs

inline SimulationState& sim() { return DeclarsCalcs::State; }
