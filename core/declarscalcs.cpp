/*
 * Holds the one shared simulation state and evaluates the steady-state model over it. CalcModel
 * runs numbered steps in a fixed order. Each step computes one float field from the inputs and
 * from fields written by earlier steps, so steps cannot be reordered without breaking the ones
 * that read them. Every value passes through Steps::put, which records the first result that is
 * not finite in the CalcResult and makes the STEP macro return at once. quantityDescription turns
 * the variable name held in a failing result into text for a message.
 */
#include "core/declarscalcs.h"

#include <cmath>
#include <limits>

#include "platform/numbers.h"

namespace DeclarsCalcs {

// The definition behind the extern in the header; sim() returns a reference to it.
SimulationState State;

// Assigns a default-constructed SimulationState, so every field goes back to its in-class
// initializer. This includes Henry and the Messages table, whose start-up texts are emptied as
// well.
void resetState() { State = SimulationState(); }

namespace {

// Stores one step's double result as a Single. The step fails when its rounding to Single
// is not finite (a result that is not finite rounds to one that is not); a result that
// underflows is stored as it rounds. The check runs some ninety times per evaluation, so it
// is always inlined and only the rare failure pays for a call.
class Steps {
public:
    // Keeps a reference to the result. In CalcModel the result is declared before the Steps
    // object, so it outlives it.
    explicit Steps(CalcResult& r) : r_(r) {}
    Q_ALWAYS_INLINE bool put(int step, const char* name, float& target, double value)
    {
        // Example: 1e-50 rounds to 0 and is stored, so a later division by it (such as step 13's
        // 1/H) gives infinity and fails at that later step instead.
        const float rounded = static_cast<float>(value);
        // The target is written only on success. A failing step therefore leaves its own field,
        // and every later field, holding the values of the previous evaluation, or 0 after
        // resetState.
        if (Q_LIKELY(std::isfinite(rounded))) {
            target = rounded;
            return true;
        }
        fail(step, name);
        return false;
    }

private:
    // Called at most once per evaluation, because a false return from put makes STEP return
    // immediately.
    Q_NEVER_INLINE Q_DECL_COLD_FUNCTION void fail(int step, const char* name)
    {
        r_.ok = false;
        r_.step = step;
        // The name comes from the macro's #var, such as "KAG", which is plain ASCII text.
        r_.quantity = QString::fromLatin1(name);
    }

    CalcResult& r_;
};

// Widening float to double is exact. Wrapping every operand makes the whole expression run in
// double, and the single rounding to float happens only in put.
inline double d(float v) { return static_cast<double>(v); }

}  // namespace

// Each right-hand side is evaluated in double from the stored Single operands, left to
// right as written, and rounded once when stored.
#define STEP(n, var, expr)                   \
    if (!steps.put(n, #var, s.var, (expr))) \
        return result;

// Returns a result with ok still true only when all steps pass. The Henry choice comes from the
// henry argument, not from s.Henry. Example: MW 200, WS 2 and VP 0.01 give WSM 0.01 and H 1, so
// step 13 gives ZW 1.
CalcResult CalcModel(SimulationState& s, const HenryInput& henry)
{
    CalcResult result;
    // Shares result with put, so a failure written by fail is what the early return hands back.
    Steps steps(result);
    // Computed once, on the first call. Dividing by 1e-6 multiplies by a million: FW 2e-9 gives
    // FWU 0.002.
    static const double tenToMinus6 = std::pow(10.0, -6.0);

    if (henry.entered) {
        const std::optional<double> typed = Loc::readNumber(henry.text);
        // When the text does not read as a number, NaN is stored as a non-finite float, so step 1
        // fails and reports "H".
        STEP(1, H, typed ? *typed : std::numeric_limits<double>::quiet_NaN())
    } else {
        // These two steps run only when H is derived; otherwise WSM keeps its old value. After
        // resetState, WS and MW are both 0, so step 2 computes 0/0 (NaN) and fails. A zero WS with
        // a non-zero MW gives WSM 0 and fails at step 3, where dividing VP by 0 gives a result
        // that is not finite.
        STEP(2, WSM, d(s.WS) / d(s.MW))
        STEP(3, H, d(s.VP) / d(s.WSM))
    }
    // 0.693 approximates ln 2 and turns the half-life into a rate constant: TMH 24 gives KM
    // 0.028875 and KMD 0.693. Several later steps divide by inputs or earlier results, for example
    // DENP at 12, H at 13, ZBW at 19, DF at 43, 1 − ED at 45, the sum of D values at 50 and KT at
    // 101. A zero there gives a result that is not finite, and evaluation stops at that step.
    STEP(4, KM, 0.693 / d(s.TMH))
    STEP(5, KMD, d(s.KM) * 24)
    STEP(6, KOW, std::pow(10.0, d(s.LKOW)))
    STEP(7, KLW, d(s.KOW))
    STEP(8, KFW, d(s.LF) * d(s.KOW))
    STEP(9, KOC, d(s.KOW) * 0.41)
    STEP(10, TMHD, d(s.TMH) / 24)
    STEP(11, CWT, d(s.CWTGM) / d(s.MW))
    STEP(12, VFP, d(s.CPM) / d(s.DENP) / 1000)
    STEP(13, ZW, 1 / d(s.H))
    STEP(14, ZL, d(s.ZW) * d(s.KOW))
    STEP(15, ZF, d(s.ZW) * d(s.KFW))
    STEP(16, ZA, d(s.LA) * d(s.ZL))
    STEP(17, ZP, d(s.FOC) * d(s.ZW) * d(s.KOC) * d(s.DENP) / 1000)
    STEP(18, ZBW, d(s.ZP) * d(s.VFP) + d(s.ZW))
    STEP(19, FW, d(s.CWT) / d(s.ZBW))
    STEP(20, FWU, d(s.FW) / tenToMinus6)
    STEP(21, FA, d(s.FAW) * d(s.FW))
    STEP(22, FAU, d(s.FA) / tenToMinus6)
    STEP(23, CA, d(s.FA) * d(s.ZA))
    STEP(24, CW, d(s.FW) * d(s.ZW))
    STEP(25, CP, d(s.FW) * d(s.ZP))
    STEP(26, CPW, d(s.CP) * d(s.VFP))
    STEP(27, CAGM, d(s.CA) * d(s.MW))
    STEP(28, CWGM, d(s.CW) * d(s.MW))
    STEP(29, CPGM, d(s.CP) * d(s.MW))
    STEP(30, CPWGM, d(s.CPW) * d(s.MW))
    STEP(31, VFM, d(s.VF) / 1000000)
    STEP(32, VL, d(s.VFM) * d(s.LF))
    STEP(33, GA, d(s.FR) * d(s.VFM) / 100 / 24)
    STEP(34, K2, 1 / (d(s.TAUW) * d(s.KOW) + d(s.TAUO)))
    STEP(35, K1, d(s.K2) * d(s.KFW))
    STEP(36, KG, d(s.GR) / 24)
    STEP(37, ED, 1 / (d(s.GAW) * d(s.KOW) + d(s.GAO)))
    STEP(38, DV, d(s.VFM) * d(s.ZF) * d(s.K2))
    STEP(39, DM, d(s.VFM) * d(s.ZF) * d(s.KM))
    STEP(40, DG, d(s.VFM) * d(s.ZF) * d(s.KG))
    STEP(41, DAG, d(s.GA) * d(s.ZA))
    STEP(42, DA, d(s.DAG) * d(s.ED))
    STEP(43, DEG, d(s.DAG) / d(s.DF))
    STEP(44, DE, d(s.DAG) * d(s.ED) / d(s.DF))
    STEP(45, DGB, (d(s.DAG) * d(s.ED) / d(s.DF)) / (1 - d(s.ED)))
    STEP(46, KAG, (d(s.DAG) * d(s.FA)) / (d(s.VFM) * d(s.CA)))
    STEP(47, KA, d(s.KAG) * d(s.ED))
    STEP(48, KEG, d(s.DEG) / d(s.VFM) / d(s.ZF))
    STEP(49, KE, d(s.DE) / d(s.VFM) / d(s.ZF))
    STEP(50, FF, (d(s.DA) * d(s.FA) + d(s.DV) * d(s.FW)) / (d(s.DM) + d(s.DV) + d(s.DG) + d(s.DE)))
    STEP(51, FG, (d(s.FF) * d(s.DGB) + d(s.DAG) * d(s.FA)) / (d(s.DGB) + d(s.DEG)))
    STEP(52, FFU, d(s.FF) / tenToMinus6)
    STEP(53, FGU, d(s.FG) / tenToMinus6)
    STEP(54, DT, d(s.DM) + d(s.DV) + d(s.DG) + d(s.DE))
    STEP(55, DTG, d(s.DM) + d(s.DV) + d(s.DG) + d(s.DEG))
    STEP(56, CF, d(s.FF) * d(s.ZF))
    STEP(57, CFL, d(s.FF) * d(s.ZL))
    STEP(58, CAL, d(s.FA) * d(s.ZL))
    STEP(59, CFGM, d(s.CF) * d(s.MW))
    STEP(60, CFLGM, d(s.CFL) * d(s.MW))
    STEP(61, CALGM, d(s.CAL) * d(s.MW))
    STEP(62, BCF, d(s.ZF) / d(s.ZW))
    STEP(63, BAF, d(s.CF) / d(s.CWT))
    STEP(64, BMF, d(s.FF) / d(s.FA))
    STEP(65, FFW, d(s.FF) / d(s.FW))
    STEP(66, FFA, d(s.FF) / d(s.FA))
    STEP(67, CPMK, d(s.CP) * d(s.MW) * 1000 / d(s.DENP))
    STEP(68, NV1, d(s.DV) * d(s.FW))
    STEP(69, NV2, d(s.FF) * d(s.DV))
    STEP(70, NAG, d(s.DAG) * d(s.FA))
    STEP(71, NA, d(s.DA) * d(s.FA))
    STEP(72, NEG, d(s.FG) * d(s.DEG))
    STEP(73, NE, d(s.FF) * d(s.DE))
    STEP(74, NM, d(s.FF) * d(s.DM))
    STEP(75, NG, d(s.FF) * d(s.DG))
    STEP(76, NGB, d(s.FG) * d(s.DGB))
    STEP(77, NBG, d(s.FF) * d(s.DGB))
    STEP(78, NV1U, d(s.NV1) * 24 * d(s.MW) * 1000000)
    STEP(79, NV2U, d(s.NV2) * 24 * d(s.MW) * 1000000)
    STEP(80, NAGU, d(s.NAG) * 24 * d(s.MW) * 1000000)
    STEP(81, NAU, d(s.NA) * 24 * d(s.MW) * 1000000)
    STEP(82, NEGU, d(s.NEG) * 24 * d(s.MW) * 1000000)
    STEP(83, NEU, d(s.NE) * 24 * d(s.MW) * 1000000)
    STEP(84, NMU, d(s.NM) * 24 * d(s.MW) * 1000000)
    STEP(85, NGU, d(s.NG) * 24 * d(s.MW) * 1000000)
    STEP(86, NGBU, d(s.NGB) * 24 * d(s.MW) * 1000000)
    STEP(87, NBGU, d(s.NBG) * 24 * d(s.MW) * 1000000)
    STEP(88, NANU, d(s.NAGU) - d(s.NAU))
    STEP(89, NBGNU, d(s.NBGU) - d(s.NEU))
    STEP(90, NUT, d(s.NA) + d(s.NV1))
    STEP(91, NLT, d(s.NE) + d(s.NV2) + d(s.NM) + d(s.NG))
    STEP(92, NUTG, d(s.NAG) + d(s.NV1))
    STEP(93, NLTG, d(s.NEG) + d(s.NV2) + d(s.NM) + d(s.NG))
    STEP(94, NUTU, d(s.NUT) * 24 * d(s.MW) * 1000000)
    STEP(95, NLTU, d(s.NLT) * 24 * d(s.MW) * 1000000)
    STEP(96, NUTGU, d(s.NUTG) * 24 * d(s.MW) * 1000000)
    STEP(97, NLTGU, d(s.NLTG) * 24 * d(s.MW) * 1000000)
    STEP(98, KT, d(s.KG) + d(s.K2) + d(s.KM) + d(s.KE))
    STEP(99, KTD, d(s.KT) * 24)
    STEP(100, KTG, d(s.KG) + d(s.K2) + d(s.KM) + d(s.KEG))
    STEP(101, TRES, 1 / d(s.KT))
    STEP(102, TRESD, d(s.TRES) / 24)
    STEP(103, THALF, 0.693 / d(s.KT))
    STEP(104, THALFD, d(s.THALF) / 24)
    return result;
}

#undef STEP

// Searches the table in order for an exact, case-sensitive match. A name that is not in the table
// is returned unchanged.
QString quantityDescription(const QString& q)
{
    struct Name {
        const char* var;
        const char* text;
    };
    // Built once, on first use. Steps 1 and 3 both report "H", so both map to the same text.
    static const Name names[] = {
        {"H", "the Henry's law constant"},
        {"WSM", "the water solubility in mol/m3"},
        {"KM", "the metabolism rate constant"},
        {"KMD", "the metabolism rate constant per day"},
        {"KOW", "the octanol-water partition coefficient"},
        {"KLW", "the lipid-water partition coefficient"},
        {"KFW", "the fish-water partition coefficient"},
        {"KOC", "the organic carbon-water partition coefficient"},
        {"TMHD", "the metabolism half-life in days"},
        {"CWT", "the total concentration in water"},
        {"VFP", "the volume fraction of suspended particles"},
        {"ZW", "the fugacity capacity of water"},
        {"ZL", "the fugacity capacity of lipids"},
        {"ZF", "the fugacity capacity of the fish"},
        {"ZA", "the fugacity capacity of the food"},
        {"ZP", "the fugacity capacity of suspended particles"},
        {"ZBW", "the fugacity capacity of bulk water"},
        {"FW", "the fugacity of the water"},
        {"FWU", "the fugacity of the water in micropascals"},
        {"FA", "the fugacity of the food"},
        {"FAU", "the fugacity of the food in micropascals"},
        {"CA", "the concentration in the food"},
        {"CW", "the dissolved concentration in water"},
        {"CP", "the concentration in suspended particles"},
        {"CPW", "the particle-bound concentration in water"},
        {"CAGM", "the concentration in the food in g/m3"},
        {"CWGM", "the dissolved concentration in water in g/m3"},
        {"CPGM", "the concentration in suspended particles in g/m3"},
        {"CPWGM", "the particle-bound concentration in water in g/m3"},
        {"VFM", "the fish volume in m3"},
        {"VL", "the lipid volume of the fish"},
        {"GA", "the food ingestion rate"},
        {"K2", "the gill elimination rate constant"},
        {"K1", "the gill uptake rate constant"},
        {"KG", "the growth dilution rate constant"},
        {"ED", "the gut absorption efficiency"},
        {"DV", "the D value of gill exchange"},
        {"DM", "the D value of metabolism"},
        {"DG", "the D value of growth dilution"},
        {"DAG", "the gross D value of food uptake"},
        {"DA", "the net D value of food uptake"},
        {"DEG", "the gross D value of egestion"},
        {"DE", "the net D value of egestion"},
        {"DGB", "the D value of gut-to-body transfer"},
        {"KAG", "the gross food uptake rate constant"},
        {"KA", "the net food uptake rate constant"},
        {"KEG", "the gross egestion rate constant"},
        {"KE", "the net egestion rate constant"},
        {"FF", "the fugacity of the fish"},
        {"FG", "the fugacity of the gut contents"},
        {"FFU", "the fugacity of the fish in micropascals"},
        {"FGU", "the fugacity of the gut contents in micropascals"},
        {"DT", "the net total loss D value"},
        {"DTG", "the gross total loss D value"},
        {"CF", "the concentration in the fish"},
        {"CFL", "the concentration in the fish lipids"},
        {"CAL", "the concentration in the food lipids"},
        {"CFGM", "the concentration in the fish in g/m3"},
        {"CFLGM", "the concentration in the fish lipids in g/m3"},
        {"CALGM", "the concentration in the food lipids in g/m3"},
        {"BCF", "the bioconcentration factor"},
        {"BAF", "the bioaccumulation factor"},
        {"BMF", "the biomagnification factor"},
        {"FFW", "the fish/water fugacity ratio"},
        {"FFA", "the fish/food fugacity ratio"},
        {"CPMK", "the concentration in suspended particles in mg/kg"},
        {"NV1", "the gill uptake flux"},
        {"NV2", "the gill loss flux"},
        {"NAG", "the gross food uptake flux"},
        {"NA", "the net food uptake flux"},
        {"NEG", "the gross egestion flux"},
        {"NE", "the net egestion flux"},
        {"NM", "the metabolism flux"},
        {"NG", "the growth dilution flux"},
        {"NGB", "the gut-to-body flux"},
        {"NBG", "the body-to-gut flux"},
        {"NV1U", "the gill uptake flux in ug/day"},
        {"NV2U", "the gill loss flux in ug/day"},
        {"NAGU", "the gross food uptake flux in ug/day"},
        {"NAU", "the net food uptake flux in ug/day"},
        {"NEGU", "the gross egestion flux in ug/day"},
        {"NEU", "the net egestion flux in ug/day"},
        {"NMU", "the metabolism flux in ug/day"},
        {"NGU", "the growth dilution flux in ug/day"},
        {"NGBU", "the gut-to-body flux in ug/day"},
        {"NBGU", "the body-to-gut flux in ug/day"},
        {"NANU", "the ingested but not absorbed flux"},
        {"NBGNU", "the body-to-gut flux less net egestion"},
        {"NUT", "the net total uptake"},
        {"NLT", "the net total loss"},
        {"NUTG", "the gross total uptake"},
        {"NLTG", "the gross total loss"},
        {"NUTU", "the net total uptake in ug/day"},
        {"NLTU", "the net total loss in ug/day"},
        {"NUTGU", "the gross total uptake in ug/day"},
        {"NLTGU", "the gross total loss in ug/day"},
        {"KT", "the overall rate constant"},
        {"KTD", "the overall rate constant per day"},
        {"KTG", "the gross total loss rate constant"},
        {"TRES", "the overall residence time"},
        {"TRESD", "the overall residence time in days"},
        {"THALF", "the overall half-time"},
        {"THALFD", "the overall half-time in days"},
    };
    for (const Name& n : names) {
        if (q == QLatin1String(n.var))
            return QString::fromLatin1(n.text);
    }
    // An unmatched name, including an empty one, falls through to here and is shown as given.
    return q;
}

}  // namespace DeclarsCalcs
