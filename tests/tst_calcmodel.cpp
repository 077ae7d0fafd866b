// The model: the reference cases to the last bit, its failures, and its balances.
#include <QLocale>
#include <QTest>
#include <cmath>
#include <cstring>
#include <limits>

#include "core/declarscalcs.h"
#include "support/testsupport.h"

using DeclarsCalcs::CalcModel;
using DeclarsCalcs::HenryInput;

namespace {

using Field = TestSupport::ModelField;
// Table from TestSupport pairing each field's text name with a pointer to its float member of
// SimulationState. It lets rows name a result as text and lets one loop walk every listed member.
const std::vector<Field>& fields = TestSupport::modelFields();

// Linear search of that table. It returns a reference, so callers can both read results and assign
// inputs by name. An unknown name ends the run through qFatal, and the static below only gives the
// function a return path the compiler accepts.
float& field(SimulationState& s, const QString& name)
{
    for (const Field& f : fields) {
        if (name == QLatin1String(f.name))
            return s.*(f.member);
    }
    qFatal("no field %s", qPrintable(name));
    static float none;
    return none;
}

// memcpy copies the float's four bytes into an integer, which yields its exact bit pattern without
// breaking aliasing rules. Bit comparison is stricter than ==: 0.0f and -0.0f differ, and a NaN
// matches another NaN with the same bits.
quint32 bitsOf(float v)
{
    quint32 b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// A hydrophobic chemical, its Henry's law constant derived, in a small fish.
SimulationState derivedCase()
{
    // Sets inputs only; CalcModel fills in the results. Worked through: WSM = WS / MW = 0.1 / 300,
    // about 0.000333, and H = VP / WSM = 0.01 / 0.000333 = 30, as partitionCoefficients checks.
    // LKOW 6 gives KOW 1,000,000.
    SimulationState s;
    s.MW = 300; s.WS = 0.1f; s.VP = 0.01f; s.LKOW = 6; s.TMH = 1000; s.CWTGM = 1e-6f; s.FAW = 2;
    s.VF = 100; s.LF = 0.05f; s.LA = 0.02f; s.TAUW = 0.00002f; s.TAUO = 2; s.GAW = 0.0000005f;
    s.GAO = 2; s.DF = 3; s.GR = 0.001f; s.FR = 2; s.CPM = 10; s.FOC = 0.1f; s.DENP = 1500;
    return s;
}

// A lighter chemical, its constant entered, in a larger fish in turbid water.
SimulationState enteredCase()
{
    // WS and VP are not set here. This case only ever runs with the constant entered as text, so H
    // comes from that text.
    SimulationState s;
    s.MW = 128.17f; s.LKOW = 3.37f; s.TMH = 48; s.CWTGM = 0.003f; s.FAW = 1.5f;
    s.VF = 850; s.LF = 0.08f; s.LA = 0.04f; s.TAUW = 0.00003f; s.TAUO = 1.5f; s.GAW = 0.000001f;
    s.GAO = 1.8f; s.DF = 2.5f; s.GR = 0.004f; s.FR = 1.5f; s.CPM = 40; s.FOC = 0.15f;
    s.DENP = 1500;
    return s;
}

// The HenryInput used whenever H is computed from VP and WSM: the flag is false and there is no
// text.
const HenryInput derived{false, QString()};

}  // namespace

// Each slot builds a fresh SimulationState from one of the two cases. CalcModel writes results
// into that state in place and returns a result whose ok, step and quantity tell whether it
// failed, at which step and on which quantity.
class TestCalcModel : public QObject {
    Q_OBJECT

private slots:
    // Each row starts under US English, so entered texts such as 43.01 parse with a decimal point.
    // henryTextFollowsLocale changes the default within its row, and this resets it for the next
    // row.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Every result against a second evaluation written apart (tests/reference).
    void referenceBits_data();
    void referenceBits();
    void henryEnteredKeepsEarlierSolubility();
    void henryTextFollowsLocale_data();
    void henryTextFollowsLocale();
    void partitionCoefficients();
    void absorptionEfficiency();
    void zeroGrowthAndZeroCarbon();
    void efficiencyAboveOne();
    void failingInputs_data();
    void failingInputs();
    void stepsAfterFailureDoNotRun();
    void repeatedRunsAreBitIdentical();
    void steadyStateBalances_data();
    void steadyStateBalances();
};

// Each row names the case, a result field and its expected whole bit pattern. A result that moves
// by one unit in the last place, through a changed order of operations or a change in the
// precision of intermediates, fails its row. The entered rows start at H, because with an entered
// constant WSM keeps whatever it held before.
void TestCalcModel::referenceBits_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("derived WSM") << "derived" << "WSM" << 0x39aec33eu;  // 0.00033333333
    QTest::newRow("derived H") << "derived" << "H" << 0x41f00000u;  // 30
    QTest::newRow("derived KM") << "derived" << "KM" << 0x3a35aa71u;  // 0.00069299998
    QTest::newRow("derived KMD") << "derived" << "KMD" << 0x3c883fd5u;  // 0.016632
    QTest::newRow("derived KOW") << "derived" << "KOW" << 0x49742400u;  // 1000000
    QTest::newRow("derived KLW") << "derived" << "KLW" << 0x49742400u;  // 1000000
    QTest::newRow("derived KFW") << "derived" << "KFW" << 0x47435000u;  // 50000
    QTest::newRow("derived KOC") << "derived" << "KOC" << 0x48c83200u;  // 410000
    QTest::newRow("derived TMHD") << "derived" << "TMHD" << 0x4226aaabu;  // 41.6666679
    QTest::newRow("derived CWT") << "derived" << "CWT" << 0x3165109fu;  // 3.33333339e-09
    QTest::newRow("derived VFP") << "derived" << "VFP" << 0x36dfb23bu;  // 6.66666665e-06
    QTest::newRow("derived ZW") << "derived" << "ZW" << 0x3d088889u;  // 0.0333333351
    QTest::newRow("derived ZL") << "derived" << "ZL" << 0x47023556u;  // 33333.3359
    QTest::newRow("derived ZF") << "derived" << "ZF" << 0x44d05556u;  // 1666.66675
    QTest::newRow("derived ZA") << "derived" << "ZA" << 0x4426aaabu;  // 666.666687
    QTest::newRow("derived ZP") << "derived" << "ZP" << 0x45002001u;  // 2050.00024
    QTest::newRow("derived ZBW") << "derived" << "ZBW" << 0x3d408313u;  // 0.0470000021
    QTest::newRow("derived FW") << "derived" << "FW" << 0x33984dc6u;  // 7.09219847e-08
    QTest::newRow("derived FWU") << "derived" << "FWU" << 0x3d913f8cu;  // 0.0709219873
    QTest::newRow("derived FA") << "derived" << "FA" << 0x34184dc6u;  // 1.41843969e-07
    QTest::newRow("derived FAU") << "derived" << "FAU" << 0x3e113f8cu;  // 0.141843975
    QTest::newRow("derived CA") << "derived" << "CA" << 0x38c64ff0u;  // 9.45626525e-05
    QTest::newRow("derived CW") << "derived" << "CW" << 0x31227518u;  // 2.36406628e-09
    QTest::newRow("derived CP") << "derived" << "CP" << 0x391873dbu;  // 0.000145390091
    QTest::newRow("derived CPW") << "derived" << "CPW" << 0x3085370fu;  // 9.69267222e-10
    QTest::newRow("derived CAGM") << "derived" << "CAGM" << 0x3ce865adu;  // 0.0283687953
    QTest::newRow("derived CWGM") << "derived" << "CWGM" << 0x353e6138u;  // 7.09219876e-07
    QTest::newRow("derived CPGM") << "derived" << "CPGM" << 0x3d32a7c5u;  // 0.0436170287
    QTest::newRow("derived CPWGM") << "derived" << "CPWGM" << 0x349c1c86u;  // 2.90780179e-07
    QTest::newRow("derived VFM") << "derived" << "VFM" << 0x38d1b717u;  // 9.99999975e-05
    QTest::newRow("derived VL") << "derived" << "VL" << 0x36a7c5acu;  // 4.99999987e-06
    QTest::newRow("derived GA") << "derived" << "GA" << 0x33b2f4fcu;  // 8.33333331e-08
    QTest::newRow("derived K2") << "derived" << "K2" << 0x3d3a2e8cu;  // 0.0454545468
    QTest::newRow("derived K1") << "derived" << "K1" << 0x450e0ba3u;  // 2272.72729
    QTest::newRow("derived KG") << "derived" << "KG" << 0x382ec33fu;  // 4.16666699e-05
    QTest::newRow("derived ED") << "derived" << "ED" << 0x3ecccccdu;  // 0.400000006
    QTest::newRow("derived DV") << "derived" << "DV" << 0x3bf83e10u;  // 0.0075757578
    QTest::newRow("derived DM") << "derived" << "DM" << 0x38f23897u;  // 0.000115499999
    QTest::newRow("derived DG") << "derived" << "DG" << 0x36e90454u;  // 6.94444498e-06
    QTest::newRow("derived DAG") << "derived" << "DAG" << 0x38690453u;  // 5.55555562e-05
    QTest::newRow("derived DA") << "derived" << "DA" << 0x37ba69dcu;  // 2.22222225e-05
    QTest::newRow("derived DEG") << "derived" << "DEG" << 0x379b5837u;  // 1.85185181e-05
    QTest::newRow("derived DE") << "derived" << "DE" << 0x36f88d26u;  // 7.40740779e-06
    QTest::newRow("derived DGB") << "derived" << "DGB" << 0x374f204au;  // 1.23456794e-05
    QTest::newRow("derived KAG") << "derived" << "KAG" << 0x3a5a740du;  // 0.000833333295
    QTest::newRow("derived KA") << "derived" << "KA" << 0x39aec33eu;  // 0.00033333333
    QTest::newRow("derived KEG") << "derived" << "KEG" << 0x38e90452u;  // 0.000111111105
    QTest::newRow("derived KE") << "derived" << "KE" << 0x383a69dcu;  // 4.44444449e-05
    QTest::newRow("derived FF") << "derived" << "FF" << 0x33969d9eu;  // 7.01358971e-08
    QTest::newRow("derived FG") << "derived" << "FG" << 0x3498228fu;  // 2.8337351e-07
    QTest::newRow("derived FFU") << "derived" << "FFU" << 0x3d8fa369u;  // 0.0701358989
    QTest::newRow("derived FGU") << "derived" << "FGU" << 0x3e911655u;  // 0.283373505
    QTest::newRow("derived DT") << "derived" << "DT" << 0x3bfc7f57u;  // 0.00770560978
    QTest::newRow("derived DTG") << "derived" << "DTG" << 0x3bfcdc8cu;  // 0.00771672092
    QTest::newRow("derived CF") << "derived" << "CF" << 0x38f5248bu;  // 0.00011689317
    QTest::newRow("derived CFL") << "derived" << "CFL" << 0x3b1936d7u;  // 0.00233786344
    QTest::newRow("derived CAL") << "derived" << "CAL" << 0x3b9aee74u;  // 0.00472813286
    QTest::newRow("derived CFGM") << "derived" << "CFGM" << 0x3d0fa369u;  // 0.0350679494
    QTest::newRow("derived CFLGM") << "derived" << "CFLGM" << 0x3f338c44u;  // 0.701359034
    QTest::newRow("derived CALGM") << "derived" << "CALGM" << 0x3fb58f70u;  // 1.41843987
    QTest::newRow("derived BCF") << "derived" << "BCF" << 0x47435000u;  // 50000
    QTest::newRow("derived BAF") << "derived" << "BAF" << 0x4708fbf3u;  // 35067.9492
    QTest::newRow("derived BMF") << "derived" << "BMF" << 0x3efd299cu;  // 0.494458079
    QTest::newRow("derived FFW") << "derived" << "FFW" << 0x3f7d299cu;  // 0.988916159
    QTest::newRow("derived FFA") << "derived" << "FFA" << 0x3efd299cu;  // 0.494458079
    QTest::newRow("derived CPMK") << "derived" << "CPMK" << 0x3cee3506u;  // 0.0290780179
    QTest::newRow("derived NV1") << "derived" << "NV1" << 0x3013b044u;  // 5.3728777e-10
    QTest::newRow("derived NV2") << "derived" << "NV2" << 0x30120d35u;  // 5.31332589e-10
    QTest::newRow("derived NAG") << "derived" << "NAG" << 0x2d0aa15cu;  // 7.88022078e-12
    QTest::newRow("derived NA") << "derived" << "NA" << 0x2c5dcef9u;  // 3.15208818e-12
    QTest::newRow("derived NEG") << "derived" << "NEG" << 0x2cb8a2b2u;  // 5.24765734e-12
    QTest::newRow("derived NE") << "derived" << "NE" << 0x2b123bbcu;  // 5.19525178e-13
    QTest::newRow("derived NM") << "derived" << "NM" << 0x2d0e824bu;  // 8.10069633e-12
    QTest::newRow("derived NG") << "derived" << "NG" << 0x2b091801u;  // 4.87054895e-13
    QTest::newRow("derived NGB") << "derived" << "NGB" << 0x2c762e44u;  // 3.49843852e-12
    QTest::newRow("derived NBG") << "derived" << "NBG" << 0x2b73b8e4u;  // 8.65875297e-13
    QTest::newRow("derived NV1U") << "derived" << "NV1U" << 0x4077950bu;  // 3.86847186
    QTest::newRow("derived NV2U") << "derived" << "NV2U" << 0x4074d68bu;  // 3.82559466
    QTest::newRow("derived NAGU") << "derived" << "NAGU" << 0x3d6865adu;  // 0.0567375906
    QTest::newRow("derived NAU") << "derived" << "NAU" << 0x3cb9eaf0u;  // 0.0226950347
    QTest::newRow("derived NEGU") << "derived" << "NEGU" << 0x3d1ac27du;  // 0.0377831347
    QTest::newRow("derived NEU") << "derived" << "NEU" << 0x3b75248au;  // 0.00374058122
    QTest::newRow("derived NMU") << "derived" << "NMU" << 0x3d6ee636u;  // 0.058325015
    QTest::newRow("derived NGU") << "derived" << "NGU" << 0x3b65d243u;  // 0.00350679527
    QTest::newRow("derived NGBU") << "derived" << "NGBU" << 0x3cce58a7u;  // 0.0251887571
    QTest::newRow("derived NBGU") << "derived" << "NBGU" << 0x3bcc491eu;  // 0.00623430219
    QTest::newRow("derived NANU") << "derived" << "NANU" << 0x3d0b7035u;  // 0.0340425558
    QTest::newRow("derived NBGNU") << "derived" << "NBGNU" << 0x3b236db2u;  // 0.00249372097
    QTest::newRow("derived NUT") << "derived" << "NUT" << 0x30148e13u;  // 5.4043986e-10
    QTest::newRow("derived NLT") << "derived" << "NLT" << 0x30148e13u;  // 5.4043986e-10
    QTest::newRow("derived NUTG") << "derived" << "NUTG" << 0x3015dac9u;  // 5.45167966e-10
    QTest::newRow("derived NLTG") << "derived" << "NLTG" << 0x3015dacau;  // 5.45168022e-10
    QTest::newRow("derived NUTU") << "derived" << "NUTU" << 0x407908e1u;  // 3.89116693
    QTest::newRow("derived NLTU") << "derived" << "NLTU" << 0x407908e1u;  // 3.89116693
    QTest::newRow("derived NUTGU") << "derived" << "NUTGU" << 0x407b36a1u;  // 3.92520928
    QTest::newRow("derived NLTGU") << "derived" << "NLTGU" << 0x407b36a3u;  // 3.92520976
    QTest::newRow("derived KT") << "derived" << "KT" << 0x3d3d5f81u;  // 0.0462336577
    QTest::newRow("derived KTD") << "derived" << "KTD" << 0x3f8e07a1u;  // 1.10960782
    QTest::newRow("derived KTG") << "derived" << "KTG" << 0x3d3da569u;  // 0.0463003255
    QTest::newRow("derived TRES") << "derived" << "TRES" << 0x41ad08bcu;  // 21.6292648
    QTest::newRow("derived TRESD") << "derived" << "TRESD" << 0x3f66b650u;  // 0.901219368
    QTest::newRow("derived THALF") << "derived" << "THALF" << 0x416fd346u;  // 14.9890804
    QTest::newRow("derived THALFD") << "derived" << "THALFD" << 0x3f1fe22fu;  // 0.624545038
    QTest::newRow("entered H") << "entered" << "H" << 0x422c0a3du;  // 43.0099983
    QTest::newRow("entered KM") << "entered" << "KM" << 0x3c6c8b44u;  // 0.0144375004
    QTest::newRow("entered KMD") << "entered" << "KMD" << 0x3eb16873u;  // 0.346500009
    QTest::newRow("entered KOW") << "entered" << "KOW" << 0x451283a7u;  // 2344.22827
    QTest::newRow("entered KLW") << "entered" << "KLW" << 0x451283a7u;  // 2344.22827
    QTest::newRow("entered KFW") << "entered" << "KFW" << 0x433b89cbu;  // 187.538254
    QTest::newRow("entered KOC") << "entered" << "KOC" << 0x4470488du;  // 961.133606
    QTest::newRow("entered TMHD") << "entered" << "TMHD" << 0x40000000u;  // 2
    QTest::newRow("entered CWT") << "entered" << "CWT" << 0x37c458e4u;  // 2.34064137e-05
    QTest::newRow("entered VFP") << "entered" << "VFP" << 0x37dfb23bu;  // 2.66666666e-05
    QTest::newRow("entered ZW") << "entered" << "ZW" << 0x3cbe77a4u;  // 0.0232504085
    QTest::newRow("entered ZL") << "entered" << "ZL" << 0x425a045eu;  // 54.5042648
    QTest::newRow("entered ZF") << "entered" << "ZF" << 0x408b87eau;  // 4.36034107
    QTest::newRow("entered ZA") << "entered" << "ZA" << 0x400b87eau;  // 2.18017054
    QTest::newRow("entered ZP") << "entered" << "ZP" << 0x40a0e587u;  // 5.02801847
    QTest::newRow("entered ZBW") << "entered" << "ZBW" << 0x3cbf90d4u;  // 0.0233844891
    QTest::newRow("entered FW") << "entered" << "FW" << 0x3a8331e4u;  // 0.00100093754
    QTest::newRow("entered FWU") << "entered" << "FWU" << 0x447a3c01u;  // 1000.93756
    QTest::newRow("entered FA") << "entered" << "FA" << 0x3ac4cad6u;  // 0.00150140631
    QTest::newRow("entered FAU") << "entered" << "FAU" << 0x44bbad00u;  // 1501.40625
    QTest::newRow("entered CA") << "entered" << "CA" << 0x3b56853au;  // 0.00327332178
    QTest::newRow("entered CW") << "entered" << "CW" << 0x37c338afu;  // 2.32722068e-05
    QTest::newRow("entered CP") << "entered" << "CP" << 0x3ba4e99fu;  // 0.00503273262
    QTest::newRow("entered CPW") << "entered" << "CPW" << 0x34101a52u;  // 1.34206203e-07
    QTest::newRow("entered CAGM") << "entered" << "CAGM" << 0x3ed6ce2au;  // 0.419541657
    QTest::newRow("entered CWGM") << "entered" << "CWGM" << 0x3b437b0fu;  // 0.00298279873
    QTest::newRow("entered CPGM") << "entered" << "CPGM" << 0x3f2521b1u;  // 0.64504534
    QTest::newRow("entered CPWGM") << "entered" << "CPWGM" << 0x37904b51u;  // 1.72012096e-05
    QTest::newRow("entered VFM") << "entered" << "VFM" << 0x3a5ed289u;  // 0.000850000011
    QTest::newRow("entered VL") << "entered" << "VL" << 0x388e9b39u;  // 6.80000012e-05
    QTest::newRow("entered GA") << "entered" << "GA" << 0x350e9b39u;  // 5.31250009e-07
    QTest::newRow("entered K2") << "entered" << "K2" << 0x3f2305fdu;  // 0.636810124
    QTest::newRow("entered K1") << "entered" << "K1" << 0x42eeda3fu;  // 119.426262
    QTest::newRow("entered KG") << "entered" << "KG" << 0x392ec33fu;  // 0.000166666679
    QTest::newRow("entered ED") << "entered" << "ED" << 0x3f0e0989u;  // 0.554832995
    QTest::newRow("entered DV") << "entered" << "DV" << 0x3b1aada3u;  // 0.00236020307
    QTest::newRow("entered DM") << "entered" << "DM" << 0x38606f75u;  // 5.35095642e-05
    QTest::newRow("entered DG") << "entered" << "DG" << 0x3525d10eu;  // 6.17715045e-07
    QTest::newRow("entered DAG") << "entered" << "DAG" << 0x359b73fcu;  // 1.15821558e-06
    QTest::newRow("entered DA") << "entered" << "DA" << 0x352c8040u;  // 6.42616214e-07
    QTest::newRow("entered DEG") << "entered" << "DEG" << 0x34f8b993u;  // 4.63286227e-07
    QTest::newRow("entered DE") << "entered" << "DE" << 0x348a0033u;  // 2.5704648e-07
    QTest::newRow("entered DGB") << "entered" << "DGB" << 0x351affb7u;  // 5.77415847e-07
    QTest::newRow("entered KAG") << "entered" << "KAG" << 0x3a23d70au;  // 0.000624999986
    QTest::newRow("entered KA") << "entered" << "KA" << 0x39b5cec4u;  // 0.000346770626
    QTest::newRow("entered KEG") << "entered" << "KEG" << 0x3903126eu;  // 0.000124999991
    QTest::newRow("entered KE") << "entered" << "KE" << 0x38917236u;  // 6.93541224e-05
    QTest::newRow("entered FF") << "entered" << "FF" << 0x3a804ad6u;  // 0.000978792785
    QTest::newRow("entered FG") << "entered" << "FG" << 0x3b1118e4u;  // 0.00221400801
    QTest::newRow("entered FFU") << "entered" << "FFU" << 0x4474b2bdu;  // 978.792786
    QTest::newRow("entered FGU") << "entered" << "FGU" << 0x450a6021u;  // 2214.00806
    QTest::newRow("entered DT") << "entered" << "DT" << 0x3b1e3e0eu;  // 0.00241458742
    QTest::newRow("entered DTG") << "entered" << "DTG" << 0x3b1e4184u;  // 0.00241479371
    QTest::newRow("entered CF") << "entered" << "CF" << 0x3b8bd97eu;  // 0.00426787045
    QTest::newRow("entered CFL") << "entered" << "CFL" << 0x3d5a83d5u;  // 0.0533483811
    QTest::newRow("entered CAL") << "entered" << "CAL" << 0x3da79816u;  // 0.0818330497
    QTest::newRow("entered CFGM") << "entered" << "CFGM" << 0x3f0c090au;  // 0.547012925
    QTest::newRow("entered CFLGM") << "entered" << "CFLGM" << 0x40dace20u;  // 6.83766174
    QTest::newRow("entered CALGM") << "entered" << "CALGM" << 0x4127d111u;  // 10.4885416
    QTest::newRow("entered BCF") << "entered" << "BCF" << 0x433b89cbu;  // 187.538254
    QTest::newRow("entered BAF") << "entered" << "BAF" << 0x43365670u;  // 182.337646
    QTest::newRow("entered BMF") << "entered" << "BMF" << 0x3f26e40eu;  // 0.651917338
    QTest::newRow("entered FFW") << "entered" << "FFW" << 0x3f7a5615u;  // 0.977876008
    QTest::newRow("entered FFA") << "entered" << "FFA" << 0x3f26e40eu;  // 0.651917338
    QTest::newRow("entered CPMK") << "entered" << "CPMK" << 0x3edc2cecu;  // 0.430030227
    QTest::newRow("entered NV1") << "entered" << "NV1" << 0x361e89ffu;  // 2.3624159e-06
    QTest::newRow("entered NV2") << "entered" << "NV2" << 0x361b0812u;  // 2.31014974e-06
    QTest::newRow("entered NAG") << "entered" << "NAG" << 0x30eefff1u;  // 1.7389522e-09
    QTest::newRow("entered NA") << "entered" << "NA" << 0x30849adeu;  // 9.64827995e-10
    QTest::newRow("entered NEG") << "entered" << "NEG" << 0x308cf94bu;  // 1.0257194e-09
    QTest::newRow("entered NE") << "entered" << "NE" << 0x2f8a50e2u;  // 2.51595245e-10
    QTest::newRow("entered NM") << "entered" << "NM" << 0x3360f2adu;  // 5.23747765e-08
    QTest::newRow("entered NG") << "entered" << "NG" << 0x30263200u;  // 6.04615025e-10
    QTest::newRow("entered NGB") << "entered" << "NGB" << 0x30afb3d1u;  // 1.27840327e-09
    QTest::newRow("entered NBG") << "entered" << "NBG" << 0x301b5a56u;  // 5.65170466e-10
    QTest::newRow("entered NV1U") << "entered" << "NV1U" << 0x45e317d7u;  // 7266.97998
    QTest::newRow("entered NV2U") << "entered" << "NV2U" << 0x45de11a4u;  // 7106.20508
    QTest::newRow("entered NAGU") << "entered" << "NAGU" << 0x40ab2c49u;  // 5.3491559
    QTest::newRow("entered NAU") << "entered" << "NAU" << 0x403df1e1u;  // 2.96788812
    QTest::newRow("entered NEGU") << "entered" << "NEGU" << 0x4049eeb7u;  // 3.155195
    QTest::newRow("entered NEU") << "entered" << "NEU" << 0x3f462016u;  // 0.773927093
    QTest::newRow("entered NMU") << "entered" << "NMU" << 0x43211be7u;  // 161.108994
    QTest::newRow("entered NGU") << "entered" << "NGU" << 0x3fee0f60u;  // 1.85984421
    QTest::newRow("entered NGBU") << "entered" << "NGBU" << 0x407bad9au;  // 3.9324708
    QTest::newRow("entered NBGU") << "entered" << "NBGU" << 0x3fde877bu;  // 1.73850954
    QTest::newRow("entered NANU") << "entered" << "NANU" << 0x401866b1u;  // 2.38126779
    QTest::newRow("entered NBGNU") << "entered" << "NBGNU" << 0x3f76eee0u;  // 0.964582443
    QTest::newRow("entered NUT") << "entered" << "NUT" << 0x361e9a92u;  // 2.36338064e-06
    QTest::newRow("entered NLT") << "entered" << "NLT" << 0x361e9a92u;  // 2.36338064e-06
    QTest::newRow("entered NUTG") << "entered" << "NUTG" << 0x361ea7dfu;  // 2.36415485e-06
    QTest::newRow("entered NLTG") << "entered" << "NLTG" << 0x361ea7dfu;  // 2.36415485e-06
    QTest::newRow("entered NUTU") << "entered" << "NUTU" << 0x45e32f95u;  // 7269.94775
    QTest::newRow("entered NLTU") << "entered" << "NLTU" << 0x45e32f95u;  // 7269.94775
    QTest::newRow("entered NUTGU") << "entered" << "NUTGU" << 0x45e342a3u;  // 7272.32959
    QTest::newRow("entered NLTGU") << "entered" << "NLTGU" << 0x45e342a3u;  // 7272.32959
    QTest::newRow("entered KT") << "entered" << "KT" << 0x3f26c7a2u;  // 0.651483655
    QTest::newRow("entered KTD") << "entered" << "KTD" << 0x417a2b73u;  // 15.6356077
    QTest::newRow("entered KTG") << "entered" << "KTG" << 0x3f26cb47u;  // 0.651539266
    QTest::newRow("entered TRES") << "entered" << "TRES" << 0x3fc47980u;  // 1.53495789
    QTest::newRow("entered TRESD") << "entered" << "TRESD" << 0x3d82fbabu;  // 0.0639565811
    QTest::newRow("entered THALF") << "entered" << "THALF" << 0x3f88282bu;  // 1.06372583
    QTest::newRow("entered THALFD") << "entered" << "THALFD" << 0x3d358ae4u;  // 0.0443219095
}

void TestCalcModel::referenceBits()
{
    QFETCH(QString, which);
    QFETCH(QString, name);
    QFETCH(quint32, expected);
    // Each row builds its case afresh, so no result carries from one row into the next.
    SimulationState s = which == QLatin1String("derived") ? derivedCase() : enteredCase();
    // The entered text 43.01 is read under the locale set in init. The entered H row pins the
    // single it becomes.
    const HenryInput henry = which == QLatin1String("derived") ? derived
                                                               : HenryInput{true, "43.01"};
    QVERIFY(CalcModel(s, henry).ok);
    const float got = field(s, name);
    // Both patterns are compared as hex text, so a failing row prints the two bit patterns side by
    // side. QString::number formats both sides the same way, lowercase without leading zeros, so
    // equal patterns give equal text.
    QCOMPARE(QString::number(bitsOf(got), 16), QString::number(expected, 16));
}

void TestCalcModel::henryEnteredKeepsEarlierSolubility()
{
    // WSM and H get marker values first. With the constant entered as 25, H is overwritten but WSM
    // keeps 7.5, so solubility is not recomputed in this mode.
    SimulationState s = derivedCase();
    s.WSM = 7.5f;
    s.H = 99;
    QVERIFY(CalcModel(s, {true, QStringLiteral("25")}).ok);
    QCOMPARE(s.H, 25.0f);
    QCOMPARE(s.WSM, 7.5f);
    // ZW follows the entered H as its inverse: 1.0 / 25.0 in double, rounded to single, gives
    // 0.04. In the derived case 1 / 30 gives the 0.0333 of its reference row.
    QCOMPARE(s.ZW, float(1.0 / 25.0));
}

// The rows show how the entered text is read. Surrounding blanks and an exponent are accepted.
// Under de_DE the comma is the decimal sign and 2.500 reads as grouped thousands, 2500. Letters,
// empty text, a lone dash and values beyond single or double range are refused.
void TestCalcModel::henryTextFollowsLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<float>("h");
    QTest::newRow("point 2.5") << "en_US" << "2.5" << true << 2.5f;
    QTest::newRow("point with blanks") << "en_US" << " 2.5 " << true << 2.5f;
    QTest::newRow("point exponent") << "en_US" << "1.5E+3" << true << 1500.0f;
    QTest::newRow("comma 2,5") << "de_DE" << "2,5" << true << 2.5f;
    QTest::newRow("comma reads 2.5 as grouped") << "de_DE" << "2.500" << true << 2500.0f;
    QTest::newRow("letters") << "en_US" << "abc" << false << 0.0f;
    QTest::newRow("empty") << "en_US" << "" << false << 0.0f;
    QTest::newRow("dash of an unused box") << "en_US" << "-" << false << 0.0f;
    QTest::newRow("beyond single") << "en_US" << "1e39" << false << 0.0f;
    QTest::newRow("beyond double") << "en_US" << "1e400" << false << 0.0f;
}

void TestCalcModel::henryTextFollowsLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(float, h);
    // The default locale decides how CalcModel reads the text; init restores US English before the
    // next row.
    QLocale::setDefault(QLocale(locale));
    SimulationState s = derivedCase();
    const DeclarsCalcs::CalcResult r = CalcModel(s, {true, text});
    QCOMPARE(r.ok, ok);
    if (ok) {
        QCOMPARE(s.H, h);
    } else {
        // A refused constant must be reported as step 1 with quantity H, ahead of the WSM step,
        // which failingInputs shows as step 2.
        QCOMPARE(r.step, 1);
        QCOMPARE(r.quantity, QStringLiteral("H"));
    }
}

// Pins the derived relations. WSM is 0.1f / 300 worked in double and rounded once. H divides VP by
// the stored single WSM, also in double, and comes out exactly 30. KOW is 10 to the LKOW of 6, and
// KOC is 0.41 times KOW, 410000.
void TestCalcModel::partitionCoefficients()
{
    SimulationState s = derivedCase();
    QVERIFY(CalcModel(s, derived).ok);
    QCOMPARE(s.WSM, float(0.1f / 300.0));
    QCOMPARE(s.H, float(double(0.01f) / double(s.WSM)));
    QCOMPARE(s.H, 30.0f);
    QCOMPARE(s.KOW, 1000000.0f);
    QCOMPARE(s.KFW, 50000.0f);
    QCOMPARE(s.BCF, 50000.0f);
    QCOMPARE(s.KOC, float(1000000.0 * 0.41));
    // KLW and FFA must carry the same bits as KOW and BMF, not just compare equal.
    QCOMPARE(bitsOf(s.KLW), bitsOf(s.KOW));
    QCOMPARE(bitsOf(s.FFA), bitsOf(s.BMF));
}

void TestCalcModel::absorptionEfficiency()
{
    SimulationState s = derivedCase();
    QVERIFY(CalcModel(s, derived).ok);
    // The numbers fit ED as the inverse of GAW × KOW + GAO. Here 0.0000005 × 1,000,000 + 2 = 2.5
    // and 1 / 2.5 = 0.4. The entered case gives 1 / 1.8023, about 0.5548, the same way.
    QCOMPARE(s.ED, 0.4f);
}

// GR 0 must give zero KG, DG, NG and NGU, and FOC 0 must give zero ZP, CP and CPMK, with ZBW then
// bit-equal to ZW. The run still succeeds, so neither zero counts as a failing input.
void TestCalcModel::zeroGrowthAndZeroCarbon()
{
    SimulationState s = derivedCase();
    s.GR = 0;
    s.FOC = 0;
    QVERIFY(CalcModel(s, derived).ok);
    QCOMPARE(s.KG, 0.0f);
    QCOMPARE(s.DG, 0.0f);
    QCOMPARE(s.NG, 0.0f);
    QCOMPARE(s.NGU, 0.0f);
    QCOMPARE(s.ZP, 0.0f);
    QCOMPARE(bitsOf(s.ZBW), bitsOf(s.ZW));
    QCOMPARE(s.CP, 0.0f);
    QCOMPARE(s.CPMK, 0.0f);
}

void TestCalcModel::efficiencyAboveOne()
{
    SimulationState s = derivedCase();
    s.GAO = 0.5f;  // GAW * KOW + GAO = 1.0 - well below 1 gives ED above 1
    s.GAW = 0.0000001f;
    // With KOW 1,000,000 the sum is 0.0000001 × 1,000,000 + 0.5 = 0.6, so ED is about 1.67. The
    // run still succeeds and DGB turns negative. By contrast, ED of exactly 1 fails at step 45 in
    // failingInputs.
    QVERIFY(CalcModel(s, derived).ok);
    QVERIFY2(s.ED > 1, qPrintable(QString::number(s.ED)));
    QVERIFY(s.DGB < 0);
}

void TestCalcModel::failingInputs_data()
{
    // Inputs as "NAME=value;NAME=value" over the derived case.
    QTest::addColumn<QString>("inputs");
    // The remaining columns are the entered Henry text (empty means the constant is derived), the
    // step number CalcModel must stop at, and the quantity it must report.
    QTest::addColumn<QString>("henry");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("quantity");
    // Zero inputs stop at different steps: FAW and LA both at step 46 on KAG, FR at 51, LF at 48
    // and DF at 43. MW and TMH stop as early as steps 2 and 4.
    QTest::newRow("food fugacity ratio 0") << "FAW=0" << "" << 46 << "KAG";
    QTest::newRow("food lipids 0") << "LA=0" << "" << 46 << "KAG";
    QTest::newRow("feeding rate 0") << "FR=0" << "" << 51 << "FG";
    QTest::newRow("fish lipids 0") << "LF=0" << "" << 48 << "KEG";
    QTest::newRow("digestion factor 0") << "DF=0" << "" << 43 << "DEG";
    // GAW * KOW + GAO so close to 1 that ED rounds to exactly 1.
    QTest::newRow("efficiency exactly 1") << "GAO=1;GAW=1e-20" << "" << 45 << "DGB";
    // An entered constant of 1E-37 stops at step 14 on ZL. Inputs large enough to push FWU or NV1U
    // past the single range stop at steps 20 and 78.
    QTest::newRow("tiny Henry constant") << "LKOW=2" << "1E-37" << 14 << "ZL";
    QTest::newRow("water fugacity beyond single") << "CWTGM=3e38" << "" << 20 << "FWU";
    QTest::newRow("flux beyond single") << "CWTGM=1e27;VF=1e8;FR=100" << "" << 78 << "NV1U";
    QTest::newRow("molar mass 0") << "MW=0" << "" << 2 << "WSM";
    QTest::newRow("half-life 0") << "TMH=0" << "" << 4 << "KM";
}

void TestCalcModel::failingInputs()
{
    QFETCH(QString, inputs);
    QFETCH(QString, henry);
    QFETCH(int, step);
    QFETCH(QString, quantity);
    SimulationState s = derivedCase();
    // Each NAME=value pair overrides one derived-case input. QString::toFloat reads with the C
    // locale, so 1e-20 and 3e38 parse the same whatever the default locale is, and an unknown name
    // ends the run through field.
    for (const QString& assignment : inputs.split(u';')) {
        const QStringList nv = assignment.split(u'=');
        field(s, nv[0]) = nv[1].toFloat();
    }
    const DeclarsCalcs::CalcResult r =
        CalcModel(s, henry.isEmpty() ? derived : HenryInput{true, henry});
    QVERIFY(!r.ok);
    QCOMPARE(r.step, step);
    QCOMPARE(r.quantity, quantity);
    // quantityDescription must return non-empty text for every quantity these rows report.
    QVERIFY(!DeclarsCalcs::quantityDescription(quantity).isEmpty());
}

void TestCalcModel::stepsAfterFailureDoNotRun()
{
    // FAW 0 stops the run at step 46. KA, computed at step 47, and THALFD get marker values and
    // must come back unchanged, so nothing after the failing step writes. FAU, preset to -1,
    // belongs to step 22 before the failure and must be rewritten, here to 0.
    SimulationState s = derivedCase();
    s.FAW = 0;
    s.KA = 123;  // step 47
    s.THALFD = 456;
    s.FAU = -1;  // step 22, before the failure
    QVERIFY(!CalcModel(s, derived).ok);
    QCOMPARE(s.KA, 123.0f);
    QCOMPARE(s.THALFD, 456.0f);
    QCOMPARE(s.FAU, 0.0f);
}

void TestCalcModel::repeatedRunsAreBitIdentical()
{
    // Covers both the derived constant and the entered 43.01, both on the derived-case inputs.
    for (const HenryInput& henry : {derived, HenryInput{true, "43.01"}}) {
        SimulationState a = derivedCase(), b = derivedCase();
        QVERIFY(CalcModel(a, henry).ok);
        QVERIFY(CalcModel(b, henry).ok);
        // b runs a second time on its own results. Any step that reads an earlier output instead
        // of its inputs would make b drift from a, and every listed field is compared by its bits.
        QVERIFY(CalcModel(b, henry).ok);  // a second Compute on its own results
        for (const Field& f : fields)
            QCOMPARE(bitsOf(b.*(f.member)), bitsOf(a.*(f.member)));
    }
}

// Five variations of the derived case over LKOW, TMH, VF, GR and FAW. They reach a negative log
// Kow of -2, GR of 0 and TMH as large as 1e11.
void TestCalcModel::steadyStateBalances_data()
{
    QTest::addColumn<float>("lkow");
    QTest::addColumn<float>("tmh");
    QTest::addColumn<float>("vf");
    QTest::addColumn<float>("gr");
    QTest::addColumn<float>("faw");
    QTest::newRow("hydrophilic, fast metabolism") << 1.0f << 5.0f << 10.0f << 0.005f << 1.0f;
    QTest::newRow("moderate, small fish") << 3.5f << 100.0f << 5.0f << 0.002f << 1.0f;
    QTest::newRow("hydrophobic, no metabolism") << 6.5f << 1e11f << 500.0f << 0.001f << 3.0f;
    QTest::newRow("superhydrophobic, large fish") << 8.0f << 2000.0f << 5000.0f << 0.0f << 5.0f;
    QTest::newRow("negative log Kow") << -2.0f << 24.0f << 100.0f << 0.003f << 0.5f;
}

void TestCalcModel::steadyStateBalances()
{
    QFETCH(float, lkow);
    QFETCH(float, tmh);
    QFETCH(float, vf);
    QFETCH(float, gr);
    QFETCH(float, faw);
    // Each row overrides five inputs and leaves the rest as derivedCase sets them.
    SimulationState s = derivedCase();
    s.LKOW = lkow;
    s.TMH = tmh;
    s.VF = vf;
    s.GR = gr;
    s.FAW = faw;
    QVERIFY(CalcModel(s, derived).ok);
    // Each side is a few rounded Singles: agreement to a few units in the last place.
    auto close = [](double a, double b) {
        // Relative tolerance of four single epsilons of b, about 4.8e-7 of b. For b = 5.4e-10 the
        // two sides may differ by about 2.6e-16. When b is zero, only an exact zero passes.
        return std::fabs(a - b) <= 4 * std::numeric_limits<float>::epsilon() * std::fabs(b);
    };
    QVERIFY2(close(s.NUT, s.NLT), qPrintable(QString("%1 vs %2").arg(s.NUT).arg(s.NLT)));
    // Two balances must hold: NUT against NLT, and in = NAG + NBG against out = NEG + NGB. The
    // sums are taken in double, so the check adds no single rounding of its own.
    const double in = double(s.NAG) + double(s.NBG), out = double(s.NEG) + double(s.NGB);
    QVERIFY2(close(in, out), qPrintable(QString("%1 vs %2").arg(in).arg(out)));
}

// QTEST_MAIN builds the application object and runs every private slot. The moc include supplies
// meta-object code for the Q_OBJECT class declared in this file.
QTEST_MAIN(TestCalcModel)
#include "tst_calcmodel.moc"
