// The printed report and the Print Simulation window: every print item of the report for one
// computed simulation in a decimal-point and a decimal-comma locale, the Henry's-law rows, the
// lines that come and go, the tab rule, the fit on real pages; and printing through the window
// onto a PDF printer for each choice, with the write-back, the diagram window's life, the focus,
// the missing printer, Cancel, Help and the keys.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <memory>

#include "core/declarscalcs.h"
#include "core/frmmain.h"
#include "core/module2.h"
#include "output/frmdiagram.h"
#include "output/frmprint.h"
#include "output/report.h"
#include "platform/forms.h"
#include "platform/namelabel.h"
#include "platform/printing.h"
#include "platform/ui.h"
#include "support/testsupport.h"

namespace {

// A light chemical in a mid-sized fish, with inputs that differ from one another so that a
// value in the wrong place shows.
void setFixture(SimulationState& s)
{
    TestSupport::setFixtureInputs(s);
    s.VersionText = QStringLiteral("Version 2.0");
    s.SimID = QStringLiteral("Lake A, June");
    s.SimComments = QStringLiteral("Second sampling");
    s.ChemName = QStringLiteral("Naphthalene");
    s.FishName = QStringLiteral("Trout, Lake A");
}

// Computes the fixture as Compute does, with the accepted Henry's-law choice.
void compute()
{
    // On failure QVERIFY records the failure and returns from compute alone, so callers carry on
    // and build their report from whatever state CalcModel left.
    QVERIFY(DeclarsCalcs::CalcModel(sim(), sim().Henry).ok);
}

void setLocale(const char* name)
{
    // Every later QLocale() takes this default: the report's number formatting, inLocale's decimal
    // point and the Henry text built in fixtureReport. de_DE turns "0.247" into "0,247".
    QLocale::setDefault(QLocale(QString::fromLatin1(name)));
}

// Font measures that make every place countable by hand: a tab column is 8 twips per point,
// a line 20 twips per point, a character 5 twips per point.
class CountingMetrics : public Report::Metrics {
public:
    // Tab n lies (n - 1) columns from the page's left edge, so at 10 points tab 50 is at 49 * 80 =
    // 3920 twips, and at 12 points tab 40 is at 39 * 96 = 3744.
    double columnWidth(double points) const override { return 8 * points; }
    double lineHeight(double points) const override { return 20 * points; }
    double textWidth(const QString& text, double points, bool) const override
    {
        // The italic flag is ignored, so italic and upright texts measure alike: "Molar Mass" at
        // 10 points is 10 * 50 = 500 twips wide.
        return text.size() * 5 * points;
    }
};

Report::Options fixedOptions(bool henryEntered = false)
{
    // Fixed date and time strings keep the expected items free of the clock; dateAndTime checks
    // the live texts separately.
    Report::Options o;
    o.printDate = true;
    o.date = QStringLiteral("3/7/24");
    o.time = QStringLiteral("3:04:05 PM");
    // Passed through so the report prints the Henry's-law rows for an entered constant; henryRows
    // sets it together with the entered text.
    o.henryEntered = henryEntered;
    return o;
}

// Number items have their '.' swapped for the locale's decimal separator before comparison; Text
// items, such as " Pa.m³/mol", are compared exactly as written.
enum Kind { Text, Number };
// Bit flags tested with &, so a style could combine italic and underline, though no row of the
// table does.
enum Style { Up = 0, It = 1, Ul = 2 };

// One expected print item: the page, the line of the page counted from 1 (empty lines
// included), the tab column it follows (0: the line's start or the previous item's end),
// the text as a decimal-point locale shows it, and its style.
struct Expected {
    int page, line, tab;
    const char* text;
    // Number marks a text that inLocale converts. "-" in the results tables is a Text, so it is
    // never converted.
    Kind kind;
    // A Style value, tested bit by bit against the item's italic and underline flags.
    int style;
};

// The line sizes: 14 points for the title, 12 for the names, the section headings and the
// empty lines among them, 10 for the rest.
double lineSize(int page, int line)
{
    if (page == 1)
        return line == 1 ? 14 : ((line >= 10 && line <= 15) || line == 31 || line == 32) ? 12 : 10;
    return line == 1 ? 12 : 10;
}

// The whole report of the computed fixture, the Henry's law constant derived, the comments
// and the date printed.
const Expected expectedReport[] = {
    {1, 1, 0, "Ombrel Model", Text, Up},
    {1, 2, 0, "Version 2.0", Text, Up},
    {1, 3, 0, "Input values are in italics.", Text, It},
    {1, 5, 0, "Simulation ID:  ", Text, Up},
    {1, 5, 0, "Lake A, June", Text, It},
    {1, 6, 0, "Addition Description/Comments:  ", Text, Up},
    {1, 6, 0, "Second sampling", Text, It},
    {1, 7, 0, "Date:  3/7/24", Text, Up},
    {1, 7, 45, "Time:  3:04:05 PM", Text, Up},
    {1, 10, 0, "CHEMICAL NAME:", Text, Up},
    {1, 10, 40, "Naphthalene", Text, It},
    {1, 11, 0, "FISH NAME:", Text, Up},
    {1, 11, 40, "Trout, Lake A", Text, It},
    {1, 14, 0, "CHEMICAL PARAMETERS", Text, Up},
    {1, 16, 0, "Molar Mass", Text, Up},
    {1, 16, 50, "128", Number, It},
    {1, 16, 0, " g/mol", Text, It},
    {1, 17, 0, "Water Solubility", Text, Up},
    {1, 17, 50, "31.7", Number, It},
    {1, 17, 0, " g/m³", Text, It},
    {1, 17, 70, "0.247", Number, Up},
    {1, 17, 0, " mol/m³", Text, Up},
    {1, 18, 0, "Vapour Pressure ", Text, Up},
    {1, 18, 50, "10.4", Number, It},
    {1, 18, 0, " Pa", Text, It},
    {1, 19, 0, "Henry's Law Constant      ", Text, Up},
    {1, 19, 50, "42.0", Number, Up},
    {1, 19, 0, " Pa.m³/mol", Text, Up},
    {1, 21, 0, "Metabolism Half-life in Fish", Text, Up},
    {1, 21, 50, "48.0", Number, It},
    {1, 21, 0, " h", Text, It},
    {1, 21, 70, "2.00", Number, Up},
    {1, 21, 0, " days", Text, Up},
    {1, 22, 0, "Metabolism Rate Constant", Text, Up},
    {1, 22, 50, "0.0144", Number, Up},
    {1, 22, 0, "  1/h", Text, Up},
    {1, 22, 70, "0.347", Number, Up},
    {1, 22, 0, "  1/day", Text, Up},
    {1, 24, 0, "Partition Coefficients (dimensionless except where noted)", Text, Up},
    {1, 25, 0, "   Log Kow", Text, Up},
    {1, 25, 50, "3.37", Number, It},
    {1, 26, 0, "   Octanol-Water, Kow", Text, Up},
    {1, 26, 50, "2344", Number, Up},
    {1, 27, 0, "   Lipid-Water", Text, Up},
    {1, 27, 50, "2344", Number, Up},
    {1, 28, 0, "   Organic Carbon-Water, Koc", Text, Up},
    {1, 28, 50, "961", Number, Up},
    {1, 28, 0, " L/kg", Text, Up},
    {1, 31, 0, "ENVIRONMENTAL AND FISH PROPERTIES", Text, Up},
    {1, 33, 0, "Fish & Food", Text, Ul},
    {1, 35, 0, "Fish Volume", Text, Up},
    {1, 35, 60, "850", Number, It},
    {1, 35, 0, " cm³", Text, It},
    {1, 35, 78, "8.50E-04", Number, Up},
    {1, 35, 0, " m³", Text, Up},
    {1, 36, 0, "Fish Lipid Volume Fraction", Text, Up},
    {1, 36, 60, "0.0800", Number, It},
    {1, 37, 0, "Fish Lipid Volume", Text, Up},
    {1, 37, 60, "6.80E-05", Number, Up},
    {1, 37, 0, " m³", Text, Up},
    {1, 38, 0, "Food Lipid Volume Fraction", Text, Up},
    {1, 38, 60, "0.0400", Number, It},
    {1, 39, 0, "Feeding Rate as % of body volume/day", Text, Up},
    {1, 39, 60, "1.20", Number, It},
    {1, 40, 0, "Growth Rate as fraction of volume/day", Text, Up},
    {1, 40, 60, "4.00E-03", Number, It},
    {1, 42, 50, "Water Phase", Text, Up},
    {1, 42, 70, "Organic Phase", Text, Up},
    {1, 43, 0, "Gill Uptake Resistance", Text, Up},
    {1, 43, 50, "3.00E-05", Number, It},
    {1, 43, 0, " h", Text, It},
    {1, 43, 70, "2.20", Number, It},
    {1, 43, 0, " h", Text, It},
    {1, 44, 0, "Gut Absorption Efficiency Parameters", Text, Up},
    {1, 44, 50, "1.00E-06", Number, It},
    {1, 44, 70, "1.80", Number, It},
    {1, 46, 0, "Gut Absorption Efficiency", Text, Up},
    {1, 46, 40, "0.555", Number, Up},
    {1, 47, 0, "Digestion Factor, Q", Text, Up},
    {1, 47, 40, "2.50", Number, It},
    {1, 49, 0, "Suspended Particles", Text, Ul},
    {1, 51, 0, "Concentration of Susp. Particles in Water", Text, Up},
    {1, 51, 60, "40.0", Number, It},
    {1, 51, 0, " g/m³", Text, It},
    {1, 52, 0, "Suspended Particle Density", Text, Up},
    {1, 52, 60, "1500", Number, It},
    {1, 52, 0, " kg/m³", Text, It},
    {1, 53, 0, "Organic Carbon Content of Susp. Particles", Text, Up},
    {1, 53, 60, "0.150", Number, It},
    {1, 54, 0, "Suspended Particle Volume Fraction", Text, Up},
    {1, 54, 60, "2.67E-05", Number, Up},

    {2, 1, 0, "RESULTS", Text, Up},
    {2, 3, 0, "Bioconcentration & Residence Time", Text, Ul},
    {2, 5, 0, "Chemical Concentration in Water", Text, Up},
    {2, 5, 55, "3.00E-03", Number, It},
    {2, 5, 0, " g/m³", Text, It},
    {2, 7, 0, "Fugacity Ratios", Text, Up},
    {2, 7, 60, "Concentration Factors", Text, Up},
    {2, 8, 0, "   Fish/Water", Text, Up},
    {2, 8, 40, "0.968", Number, Up},
    {2, 8, 60, "   BCF", Text, Up},
    {2, 8, 80, "188", Number, Up},
    {2, 9, 0, "   Fish/Food", Text, Up},
    {2, 9, 40, "0.645", Number, Up},
    {2, 9, 60, "   BAF", Text, Up},
    {2, 9, 80, "181", Number, Up},
    {2, 10, 0, "   Food/Water", Text, Up},
    {2, 10, 40, "1.50", Number, It},
    {2, 10, 60, "   BMF", Text, Up},
    {2, 10, 80, "0.645", Number, Up},
    {2, 12, 0, "Overall Residence Time", Text, Up},
    {2, 12, 40, "2.20", Number, Up},
    {2, 12, 0, " h", Text, Up},
    {2, 12, 60, "0.0915", Number, Up},
    {2, 12, 0, " days", Text, Up},
    {2, 13, 0, "Overall Half-time", Text, Up},
    {2, 13, 40, "1.52", Number, Up},
    {2, 13, 0, " h", Text, Up},
    {2, 13, 60, "0.0634", Number, Up},
    {2, 13, 0, " days", Text, Up},
    {2, 14, 0, "Overall Rate Constant", Text, Up},
    {2, 14, 40, "0.455", Number, Up},
    {2, 14, 0, "  1/h", Text, Up},
    {2, 14, 60, "10.9", Number, Up},
    {2, 14, 0, "  1/day", Text, Up},
    {2, 17, 0, "Concentration & Fugacity", Text, Ul},
    {2, 19, 40, "Concentration", Text, Up},
    {2, 19, 63, "Concentration", Text, Up},
    {2, 19, 86, "Fugacity", Text, Up},
    {2, 19, 105, "Z Values", Text, Up},
    {2, 20, 40, "mol/m³", Text, Up},
    {2, 20, 63, "g/m³", Text, Up},
    {2, 20, 86, "Pa", Text, Up},
    {2, 20, 105, "mol/m³.Pa", Text, Up},
    {2, 21, 0, "Bulk Water", Text, Up},
    {2, 21, 40, "2.34E-05", Number, Up},
    {2, 21, 63, "3.00E-03", Number, Up},
    {2, 21, 86, "9.79E-04", Number, Up},
    {2, 21, 105, "0.0239", Number, Up},
    {2, 22, 0, "   Water (Dissolved)", Text, Up},
    {2, 22, 40, "2.33E-05", Number, Up},
    {2, 22, 63, "2.98E-03", Number, Up},
    {2, 22, 86, "9.79E-04", Number, Up},
    {2, 22, 105, "0.0238", Number, Up},
    {2, 23, 0, "   Suspended Particles", Text, Up},
    {2, 23, 40, "5.03E-03", Number, Up},
    {2, 23, 63, "0.645", Number, Up},
    {2, 23, 86, "9.79E-04", Number, Up},
    {2, 23, 105, "5.14", Number, Up},
    {2, 24, 0, "Food (Whole)", Text, Up},
    {2, 24, 40, "3.27E-03", Number, Up},
    {2, 24, 63, "0.420", Number, Up},
    {2, 24, 86, "1.47E-03", Number, Up},
    {2, 24, 105, "2.23", Number, Up},
    {2, 25, 0, "Food (Lipids)", Text, Up},
    {2, 25, 40, "0.0818", Number, Up},
    {2, 25, 63, "10.5", Number, Up},
    {2, 25, 86, "1.47E-03", Number, Up},
    {2, 25, 105, "55.7", Number, Up},
    {2, 26, 0, "Fish (Whole Body)", Text, Up},
    {2, 26, 40, "4.23E-03", Number, Up},
    {2, 26, 63, "0.542", Number, Up},
    {2, 26, 86, "9.48E-04", Number, Up},
    {2, 26, 105, "4.46", Number, Up},
    {2, 27, 0, "Fish (Lipids)", Text, Up},
    {2, 27, 40, "0.0528", Number, Up},
    {2, 27, 63, "6.77", Number, Up},
    {2, 27, 86, "9.48E-04", Number, Up},
    {2, 27, 105, "55.7", Number, Up},
    {2, 28, 0, "Gut", Text, Up},
    {2, 28, 40, "-", Text, Up},
    {2, 28, 63, "-", Text, Up},
    {2, 28, 86, "2.16E-03", Number, Up},
    {2, 28, 105, "-", Text, Up},
    {2, 30, 0, "Concentration of Chemical in Suspended Particles:", Text, Up},
    {2, 31, 40, "0.430", Number, Up},
    {2, 31, 0, " mg/kg  of particles", Text, Up},
    {2, 32, 40, "1.72E-05", Number, Up},
    {2, 32, 0, " g/m³  of water", Text, Up},
    {2, 35, 0, "Uptake", Text, Ul},
    {2, 36, 40, "Rate Constant", Text, Up},
    {2, 36, 63, "D Value", Text, Up},
    {2, 36, 86, "Flux", Text, Up},
    {2, 36, 105, "Flux", Text, Up},
    {2, 37, 40, "1/h", Text, Up},
    {2, 37, 63, "mol/Pa.h", Text, Up},
    {2, 37, 86, "mol/h", Text, Up},
    {2, 37, 105, "µg/day", Text, Up},
    {2, 38, 0, "Through Gills (k1)", Text, Up},
    {2, 38, 40, "82.6", Number, Up},
    {2, 38, 63, "1.67E-03", Number, Up},
    {2, 38, 86, "1.63E-06", Number, Up},
    {2, 38, 105, "5026", Number, Up},
    {2, 39, 0, "From Food (gross)", Text, Up},
    {2, 39, 40, "5.00E-04", Number, Up},
    {2, 39, 63, "9.48E-07", Number, Up},
    {2, 39, 86, "1.39E-09", Number, Up},
    {2, 39, 105, "4.28", Number, Up},
    {2, 40, 0, "Total Uptake (gross)", Text, Up},
    {2, 40, 40, "-", Text, Up},
    {2, 40, 63, "-", Text, Up},
    {2, 40, 86, "1.64E-06", Number, Up},
    {2, 40, 105, "5031", Number, Up},
    {2, 41, 0, "Effective from Food (net)", Text, Up},
    {2, 41, 40, "2.77E-04", Number, Up},
    {2, 41, 63, "5.26E-07", Number, Up},
    {2, 41, 86, "7.72E-10", Number, Up},
    {2, 41, 105, "2.37", Number, Up},
    {2, 42, 0, "Effective Total Uptake (net)", Text, Up},
    {2, 42, 40, "-", Text, Up},
    {2, 42, 63, "-", Text, Up},
    {2, 42, 86, "1.63E-06", Number, Up},
    {2, 42, 105, "5029", Number, Up},
    {2, 44, 0, "Gut to Body Transfer", Text, Up},
    {2, 44, 40, "-", Text, Up},
    {2, 44, 63, "4.72E-07", Number, Up},
    {2, 44, 86, "1.02E-09", Number, Up},
    {2, 44, 105, "3.14", Number, Up},
    {2, 45, 0, "Body to Gut Transfer", Text, Up},
    {2, 45, 40, "-", Text, Up},
    {2, 45, 63, "4.72E-07", Number, Up},
    {2, 45, 86, "4.48E-10", Number, Up},
    {2, 45, 105, "1.38", Number, Up},
    {2, 48, 0, "Loss", Text, Ul},
    {2, 49, 40, "Rate Constant", Text, Up},
    {2, 49, 63, "D Value", Text, Up},
    {2, 49, 86, "Flux", Text, Up},
    {2, 49, 105, "Flux", Text, Up},
    {2, 50, 40, "1/h", Text, Up},
    {2, 50, 63, "mol/Pa.h", Text, Up},
    {2, 50, 86, "mol/h", Text, Up},
    {2, 50, 105, "µg/day", Text, Up},
    {2, 51, 0, "Through Gills (k2)", Text, Up},
    {2, 51, 40, "0.440", Number, Up},
    {2, 51, 63, "1.67E-03", Number, Up},
    {2, 51, 86, "1.58E-06", Number, Up},
    {2, 51, 105, "4867", Number, Up},
    {2, 52, 0, "By Metabolism", Text, Up},
    {2, 52, 40, "0.0144", Number, Up},
    {2, 52, 63, "5.47E-05", Number, Up},
    {2, 52, 86, "5.19E-08", Number, Up},
    {2, 52, 105, "160", Number, Up},
    {2, 53, 0, "By Growth Dilution", Text, Up},
    {2, 53, 40, "1.67E-04", Number, Up},
    {2, 53, 63, "6.32E-07", Number, Up},
    {2, 53, 86, "5.99E-10", Number, Up},
    {2, 53, 105, "1.84", Number, Up},
    {2, 54, 0, "By Egestion (gross)", Text, Up},
    {2, 54, 40, "1.00E-04", Number, Up},
    {2, 54, 63, "3.79E-07", Number, Up},
    {2, 54, 86, "8.19E-10", Number, Up},
    {2, 54, 105, "2.52", Number, Up},
    {2, 55, 0, "Total Loss (gross)", Text, Up},
    {2, 55, 40, "0.455", Number, Up},
    {2, 55, 63, "1.73E-03", Number, Up},
    {2, 55, 86, "1.64E-06", Number, Up},
    {2, 55, 105, "5031", Number, Up},
    {2, 56, 0, "Effective by Egestion (net)", Text, Up},
    {2, 56, 40, "5.55E-05", Number, Up},
    {2, 56, 63, "2.10E-07", Number, Up},
    {2, 56, 86, "1.99E-10", Number, Up},
    {2, 56, 105, "0.613", Number, Up},
    {2, 57, 0, "Effective Total Loss (net)", Text, Up},
    {2, 57, 40, "0.455", Number, Up},
    {2, 57, 63, "1.73E-03", Number, Up},
    {2, 57, 86, "1.63E-06", Number, Up},
    {2, 57, 105, "5029", Number, Up},
};

// Every number the report prints.
using S = SimulationState;
// Pointers to members let fitsPage overwrite each printed value in one loop. The order does not
// matter, and every entry must be a float member of SimulationState.
float S::*const printedValues[] = {
    &S::MW,    &S::VP,   &S::WS,   &S::H,     &S::LKOW,  &S::TMH,   &S::CWTGM, &S::FAW,   &S::VF,
    &S::LF,    &S::LA,   &S::TAUW, &S::TAUO,  &S::GAW,   &S::GAO,   &S::DF,    &S::GR,    &S::FR,
    &S::CPM,   &S::FOC,  &S::DENP, &S::WSM,   &S::KM,    &S::KMD,   &S::KOW,   &S::KLW,   &S::KOC,
    &S::TMHD,  &S::CWT,  &S::VFP,  &S::ZW,    &S::ZL,    &S::ZF,    &S::ZA,    &S::ZP,    &S::ZBW,
    &S::FW,    &S::FA,   &S::CA,   &S::CW,    &S::CP,    &S::CAGM,  &S::CWGM,  &S::CPGM,  &S::CPWGM,
    &S::VFM,   &S::VL,   &S::K2,   &S::K1,    &S::KG,    &S::ED,    &S::DV,    &S::DM,    &S::DG,
    &S::DAG,   &S::DA,   &S::DEG,  &S::DE,    &S::DGB,   &S::KAG,   &S::KA,    &S::KEG,   &S::KE,
    &S::FF,    &S::FG,   &S::DT,   &S::DTG,   &S::CF,    &S::CFL,   &S::CAL,   &S::CFGM,  &S::CFLGM,
    &S::CALGM, &S::BCF,  &S::BAF,  &S::BMF,   &S::FFW,   &S::FFA,   &S::CPMK,  &S::NV1,   &S::NV2,
    &S::NAG,   &S::NA,   &S::NEG,  &S::NE,    &S::NM,    &S::NG,    &S::NGB,   &S::NBG,   &S::NV1U,
    &S::NV2U,  &S::NAGU, &S::NAU,  &S::NEGU,  &S::NEU,   &S::NMU,   &S::NGU,   &S::NGBU,  &S::NBGU,
    &S::NUT,   &S::NLT,  &S::NUTG, &S::NLTG,  &S::NUTU,  &S::NLTU,  &S::NUTGU, &S::NLTGU, &S::KT,
    &S::KTD,   &S::KTG,  &S::TRES, &S::TRESD, &S::THALF, &S::THALFD};

QString inLocale(const char* text, Kind kind)
{
    // The table's texts hold UTF-8 characters such as "³" and "µ", so they are read as UTF-8, not
    // Latin-1.
    QString t = QString::fromUtf8(text);
    if (kind == Number)
        t.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return t;
}

// The top of a line under the counting measures: 750 plus the heights of the lines above it.
double lineTop(int page, int line)
{
    // Every page starts its first line at 750 twips.
    double y = 750;
    for (int l = 1; l < line; ++l)
        y += 20 * lineSize(page, l);
    return y;
}

QString describe(const Report::PrintItem& i)
{
    // Used in failure messages, for example: page 1 (500, 750) 14pt "Ombrel Model", with " italic"
    // or " underlined" added when the flag is set.
    return QStringLiteral("page %1 (%2, %3) %4pt%5%6 \"%7\"")
        .arg(i.page)
        .arg(i.x)
        .arg(i.y)
        .arg(i.size)
        .arg(i.italic ? QStringLiteral(" italic") : QString())
        .arg(i.underline ? QStringLiteral(" underlined") : QString())
        .arg(i.text);
}

// The computed fixture's report under the counting measures.
QList<Report::PrintItem> fixtureReport(bool henryEntered, const Report::Options& options)
{
    // Prepares the program's property data for the chosen Henry's-law case, before the fixture and
    // the computation that read it.
    TestSupport::makePropertyStandIns(!henryEntered);
    if (henryEntered)
        sim().Henry.text = (QStringLiteral("43") + QLocale().decimalPoint() + QStringLiteral("01"));
    setFixture(sim());
    compute();
    // The report is built only after compute, because it prints computed results as well as
    // inputs.
    return Report::items(sim(), options, CountingMetrics());
}

// The items on the line whose top is y, on that page.
QList<Report::PrintItem> lineAt(const QList<Report::PrintItem>& items, int page, double y)
{
    QList<Report::PrintItem> out;
    for (const Report::PrintItem& i : items) {
        // qFuzzyCompare cannot compare against zero, but every line top here is at least 750. The
        // items keep their report order, so a line's items come back left to right as they were
        // placed.
        if (i.page == page && qFuzzyCompare(i.y, y))
            out << i;
    }
    return out;
}

// ---- the PDF printer ----

struct PdfPrinter {
    // The PDF files live here and are deleted together with the PdfPrinter.
    QTemporaryDir dir;
    // Counts the jobs the handler has received. It also numbers the files: the first job writes
    // print1.pdf, because the count goes up before path() is read.
    int jobs = 0;
    // Records whether the hourglass was on while a job ran; printChoices requires it on during the
    // job and off afterwards.
    bool hourglassDuringJob = false;
    QString documentName;
    // Pages are A4 unless a test changes this before printing.
    QPageSize pageSize = QPageSize(QPageSize::A4);
    // Always names the newest job's file, so pages() reads the last document printed.
    QString path() const { return dir.filePath(QStringLiteral("print%1.pdf").arg(jobs)); }

    void install()
    {
        // The handler holds this, so the PdfPrinter must stay alive as long as anything can print;
        // each test keeps it on its stack until the test ends.
        Printing::setHandler([this](const QString& name, const Printing::Job& job) {
            ++jobs;
            documentName = name;
            hourglassDuringJob = Ui::isHourglass();
            // Each job gets a fresh high-resolution PDF printer whose output goes to a new
            // numbered file, so no document overwrites an earlier one.
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setPageSize(pageSize);
            printer.setOutputFileName(path());
            // The job draws the whole document onto this printer; the test reads the file only
            // after openPrint returns.
            job(printer);
            // True reports that a printer took the job, as the failing handler in noPrinter also
            // returns; the no-printer case of the test support answers otherwise.
            return true;
        });
    }

    // The text of each page of the last document, blanks run together.
    QStringList pages() const
    {
        QProcess p;
        // With -layout, pdftotext keeps each line's items in reading order, and "-" sends the text
        // to standard output.
        p.start(QStringLiteral("pdftotext"),
                {QStringLiteral("-layout"), path(), QStringLiteral("-")});
        // On a timeout or an error, a single marker page comes back, so the callers' page counts
        // fail with a readable value.
        if (!p.waitForFinished(20000) || p.exitCode() != 0)
            return {QStringLiteral("<pdftotext failed>")};
        QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
        // pdftotext ends each page with a form feed, so the split leaves one empty piece after the
        // last page, and it is dropped.
        out.removeLast();  // after the last page's form feed
        for (QString& page : out)
            page = page.simplified();
        return out;
    }
};

bool havePdfToText()
{
    // The tests that read PDF text skip without it; cancel, reopenKeepsChoices and keys print to
    // the PDF printer but read no text, so they still run.
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// The real diagram window, with its loads and showings counted.
struct DiagramCount : QObject {
    // Static so that countedDiagram, a plain function, can count; init sets both counts back to
    // zero before each test.
    static inline int loads = 0;
    static inline int showings = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The filter sits only on the diagram window itself, so a Show of it as a top-level window
        // counts, and its child widgets' showings never reach here.
        if (e->type() == QEvent::Show && o->isWidgetType() &&
            static_cast<QWidget*>(o)->isWindow())
            ++showings;
        // Returning false lets the event go on to the window unchanged.
        return false;
    }
};

QWidget* countedDiagram()
{
    // One filter object serves every diagram the factory creates, for the whole test run.
    static DiagramCount counter;
    ++DiagramCount::loads;
    // Every diagram the program asks the forms registry for passes through here, because
    // initTestCase registers this factory; a loads of 1 and showings of 0 mean it was made once
    // and drawn without being shown.
    auto* d = new frmDiagram;
    d->installEventFilter(&counter);
    return d;
}

// The main window after Compute on the fixture, with the property stand-ins.
frmMain* computedMain()
{
    // Prepares the same property data as most report tests, so the printed values match the
    // expected table.
    TestSupport::makePropertyStandIns(true);
    frmMain* m = TestSupport::shownMain();
    setFixture(sim());
    // A mouse click on a disabled button emits nothing, so Compute is enabled first to make the
    // click run the computation.
    m->cmdRunSm->setEnabled(true);
    QTest::mouseClick(m->cmdRunSm, Qt::LeftButton);
    return m;
}

frmPrint* printWindow(QWidget* w)
{
    // Returns null for any other window, which openPrint's QVERIFY then reports.
    return dynamic_cast<frmPrint*>(w);
}

// Opens Print Simulation from the main window and runs `action` in it.
void openPrint(frmMain* m, std::function<void(frmPrint*)> action)
{
    // The action runs once the next modal window is shown; that window must be Print Simulation,
    // which the click below opens.
    TestSupport::onNextModal([action](QWidget* w) {
        frmPrint* f = printWindow(w);
        // On failure QVERIFY returns from the lambda, skipping both the action and the closing.
        QVERIFY(f);
        action(f);
        // Whatever the action left open is closed, so that the test goes on.
        if (f->isVisible())
            f->Command2->click();
    });
    QTest::mouseClick(m->cmdPrint, Qt::LeftButton);
    // Fails the test if the window never opened and the action never ran.
    QVERIFY(TestSupport::modalActionsDone());
}

}  // namespace

// Qt Test runs initTestCase once, then init, the test slot and cleanup for each slot, once per row
// of its _data function.
class TestPrint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    // Each test ends with a fresh program, so no window, answer or printer handler carries over
    // into the next one.
    void cleanup() { TestSupport::freshProgram(); }

    void reportItems_data();
    void reportItems();
    void henryRows_data();
    void henryRows();
    void optionalLines_data();
    void optionalLines();
    void tabPastColumn();
    void headingKeepsItsFirstLine_data();
    void headingKeepsItsFirstLine();
    void fitsPage_data();
    void fitsPage();
    void dateAndTime_data();
    void dateAndTime();

    void firstOpening();
    void controls_data();
    void controls();
    void printChoices_data();
    void printChoices();
    void editedTextsPrinted();
    void dateUnchecked();
    void diagramFollowsLatestCompute();
    void noPrinter_data();
    void noPrinter();
    void cancel();
    void reopenKeepsChoices();
    void help();
    void keys_data();
    void keys();
};

void TestPrint::initTestCase()
{
    // Starts from a fresh program before the factory is registered, which then stays in place for
    // every test.
    TestSupport::freshProgram();
    Forms::registerFactory(QStringLiteral("frmDiagram"), countedDiagram);
}

void TestPrint::init()
{
    TestSupport::freshProgram();
    // The counts are static and would otherwise add up across tests.
    DiagramCount::loads = 0;
    DiagramCount::showings = 0;
}

// ---- the report's items ----

void TestPrint::reportItems_data()
{
    QTest::addColumn<QString>("locale");
    QTest::newRow("decimal point") << "en_US";
    QTest::newRow("decimal comma") << "de_DE";
}

void TestPrint::reportItems()
{
    QFETCH(QString, locale);
    setLocale(qPrintable(locale));
    const QList<Report::PrintItem> items = fixtureReport(false, fixedOptions());

    const int count = int(std::size(expectedReport));
    // Compares up to the shorter list first, so a missing or extra item shows up as the first item
    // that differs, and the count is checked afterwards.
    for (int n = 0; n < std::min<int>(count, items.size()); ++n) {
        const Expected& e = expectedReport[n];
        const Report::PrintItem& got = items[n];
        const QString where = QStringLiteral("item %1: %2").arg(n).arg(describe(got));
        // The text is compared first so that a failure prints both texts in full; the other checks
        // print the item's description.
        QCOMPARE(got.text, inLocale(e.text, e.kind));
        QVERIFY2(got.page == e.page, qPrintable(where));
        QVERIFY2(got.font == QLatin1String("Arial"), qPrintable(where));
        // An item's size is its line's size, and equal comparison of doubles holds because every
        // size is a whole number of points.
        QVERIFY2(got.size == lineSize(e.page, e.line), qPrintable(where));
        QVERIFY2(got.italic == bool(e.style & It), qPrintable(where));
        QVERIFY2(got.underline == bool(e.style & Ul), qPrintable(where));
        QVERIFY2(qFuzzyCompare(got.y, lineTop(e.page, e.line)), qPrintable(where));
        // A line starts at 500; a tab goes to its column, counted from the page's left edge;
        // any other item follows the one before it.
        double x = 500;
        if (e.tab > 0)
            x = (e.tab - 1) * 8 * got.size;
        else if (n > 0 && expectedReport[n - 1].line == e.line &&
                 expectedReport[n - 1].page == e.page)
            x = items[n - 1].x + items[n - 1].text.size() * 5 * got.size;
        // Both sides are shifted by 1 because qFuzzyCompare cannot handle an x of 0, which a tab-1
        // item would have.
        QVERIFY2(qFuzzyCompare(got.x + 1, x + 1), qPrintable(where));
    }
    // The item count is checked last, after the texts, so a short or long report still shows its
    // first difference.
    QCOMPARE(items.size(), count);
}

void TestPrint::henryRows_data()
{
    QTest::addColumn<QString>("locale");
    // Entered means the constant was typed: solubility and vapour pressure then print "-" at tab
    // 50, and the constant is printed as an italic input.
    QTest::addColumn<bool>("entered");
    // Lines 17 to 19: each item as tab, text, italic ("|" between the fields).
    QTest::addColumn<QStringList>("line17");
    QTest::addColumn<QStringList>("line18");
    QTest::addColumn<QStringList>("line19");
    QTest::newRow("entered, decimal point")
        << "en_US" << true << QStringList{"0|Water Solubility|up", "50|-|up"}
        << QStringList{"0|Vapour Pressure |up", "50|-|up"}
        << QStringList{"0|Henry's Law Constant      |up", "50|43.0|it", "0| Pa.m³/mol|it"};
    QTest::newRow("entered, decimal comma")
        << "de_DE" << true << QStringList{"0|Water Solubility|up", "50|-|up"}
        << QStringList{"0|Vapour Pressure |up", "50|-|up"}
        << QStringList{"0|Henry's Law Constant      |up", "50|43,0|it", "0| Pa.m³/mol|it"};
    // Derived means solubility and vapour pressure print as italic inputs with their units, and
    // the constant is printed upright as a result.
    QTest::newRow("derived, decimal point")
        << "en_US" << false
        << QStringList{"0|Water Solubility|up", "50|31.7|it", "0| g/m³|it", "70|0.247|up",
                       "0| mol/m³|up"}
        << QStringList{"0|Vapour Pressure |up", "50|10.4|it", "0| Pa|it"}
        << QStringList{"0|Henry's Law Constant      |up", "50|42.0|up", "0| Pa.m³/mol|up"};
    QTest::newRow("derived, decimal comma")
        << "de_DE" << false
        << QStringList{"0|Water Solubility|up", "50|31,7|it", "0| g/m³|it", "70|0,247|up",
                       "0| mol/m³|up"}
        << QStringList{"0|Vapour Pressure |up", "50|10,4|it", "0| Pa|it"}
        << QStringList{"0|Henry's Law Constant      |up", "50|42,0|up", "0| Pa.m³/mol|up"};
}

void TestPrint::henryRows()
{
    QFETCH(QString, locale);
    QFETCH(bool, entered);
    QFETCH(QStringList, line17);
    QFETCH(QStringList, line18);
    QFETCH(QStringList, line19);
    setLocale(qPrintable(locale));
    // The entered rows pass henryEntered both to the data and to the report options, so both sides
    // agree on the case.
    const QList<Report::PrintItem> items = fixtureReport(entered, fixedOptions(entered));
    const QList<QStringList> lines{line17, line18, line19};
    for (int l = 0; l < 3; ++l) {
        const QList<Report::PrintItem> got = lineAt(items, 1, lineTop(1, 17 + l));
        // Checks the item count first, so an entered case cannot keep the derived values or units
        // on its lines.
        QCOMPARE(got.size(), lines[l].size());
        for (int n = 0; n < got.size(); ++n) {
            const QStringList want = lines[l][n].split(QLatin1Char('|'));
            QCOMPARE(got[n].text, want[1]);
            QCOMPARE(got[n].italic, want[2] == QLatin1String("it"));
            const int tab = want[0].toInt();
            // Only tab items have fixed places: tab 50 at 10 points is 3920, tab 70 is 5520; items
            // that follow another are checked by reportItems.
            if (tab > 0)
                QCOMPARE(got[n].x, (tab - 1) * 8.0 * 10);
        }
    }
    // The rows below stay in their places either way.
    QCOMPARE(lineAt(items, 1, lineTop(1, 21)).value(0).text,
             QStringLiteral("Metabolism Half-life in Fish"));
}

void TestPrint::optionalLines_data()
{
    QTest::addColumn<QString>("simID");
    QTest::addColumn<QString>("comments");
    QTest::addColumn<bool>("date");
    // The comments line and the date-and-time line are the only lines that can be dropped; an
    // empty identifier keeps its line.
    QTest::addColumn<int>("linesDropped");
    QTest::newRow("everything") << "Lake A"
                                << "Second" << true << 0;
    QTest::newRow("no comments") << "Lake A"
                                 << "" << true << 1;
    QTest::newRow("no date") << "Lake A"
                             << "Second" << false << 1;
    QTest::newRow("neither") << "Lake A"
                             << "" << false << 2;
    QTest::newRow("empty identifier, neither") << ""
                                               << "" << false << 2;
}

void TestPrint::optionalLines()
{
    QFETCH(QString, simID);
    QFETCH(QString, comments);
    QFETCH(bool, date);
    QFETCH(int, linesDropped);
    Report::Options o = fixedOptions();
    o.printDate = date;
    // The same property data and fixture as the report tests, so every line below the optional
    // ones matches the expected table.
    TestSupport::makePropertyStandIns(true);
    setFixture(sim());
    compute();
    // Set after the computation, so the results are unchanged and only the printed texts differ.
    sim().SimID = simID;
    sim().SimComments = comments;
    const QList<Report::PrintItem> items = Report::items(sim(), o, CountingMetrics());

    // startsWith, because the date and time items carry their values after the literal.
    auto has = [&](const QString& start) {
        return std::any_of(items.begin(), items.end(),
                           [&](const Report::PrintItem& i) { return i.text.startsWith(start); });
    };
    QCOMPARE(has(QStringLiteral("Addition Description/Comments:  ")), !comments.isEmpty());
    QCOMPARE(has(QStringLiteral("Date:  ")), date);
    QCOMPARE(has(QStringLiteral("Time:  ")), date);

    // The identifier line: the literal, then the identifier when there is one.
    const QList<Report::PrintItem> idLine = lineAt(items, 1, lineTop(1, 5));
    QCOMPARE(idLine.value(0).text, QStringLiteral("Simulation ID:  "));
    // An empty identifier prints no empty item after the literal.
    QCOMPARE(idLine.size(), simID.isEmpty() ? 1 : 2);
    // Nothing takes the place of a dropped line: the two empty lines follow at once and
    // every later line moves up by one 10-point line.
    const double shift = linesDropped * 200.0;
    QCOMPARE(lineAt(items, 1, lineTop(1, 10) - shift).value(0).text,
             QStringLiteral("CHEMICAL NAME:"));
    // Searched from the end, so this is the last item of page 1, which the report must still end
    // with whatever lines were dropped.
    const Report::PrintItem& lastOfPage1 = *std::find_if(
        items.rbegin(), items.rend(), [](const Report::PrintItem& i) { return i.page == 1; });
    QCOMPARE(lastOfPage1.text, QStringLiteral("2.67E-05"));
    QCOMPARE(lastOfPage1.y, lineTop(1, 54) - shift);
    // Page 2 starts with RESULTS at 750 whatever page 1 held.
    const Report::PrintItem& firstOfPage2 = *std::find_if(
        items.begin(), items.end(), [](const Report::PrintItem& i) { return i.page == 2; });
    QCOMPARE(firstOfPage2.text, QStringLiteral("RESULTS"));
    // A new page starts at 750 with the 12-point RESULTS at the line start of 500.
    QCOMPARE(firstOfPage2.y, 750.0);
    QCOMPARE(firstOfPage2.x, 500.0);
    QCOMPARE(firstOfPage2.size, 12.0);
    // Page 2 is laid out afresh, so its last line keeps the same top in every row.
    QCOMPARE(items.last().y, lineTop(2, 57));
}

void TestPrint::tabPastColumn()
{
    // A date text that runs past tab 45 sends the time to column 45 of the next line, and
    // the rest of the page down by that line.
    Report::Options o = fixedOptions();
    // "Date:  " plus 80 nines is 87 characters, 87 * 50 = 4350 twips at 10 points, so from 500 it
    // ends at 4850, beyond tab 45 at 44 * 80 = 3520.
    o.date = QString(80, QLatin1Char('9'));
    TestSupport::makePropertyStandIns(true);
    setFixture(sim());
    compute();
    const QList<Report::PrintItem> items = Report::items(sim(), o, CountingMetrics());
    // The time goes to the next 10-point line, 200 twips lower, and is the only item there.
    const QList<Report::PrintItem> time = lineAt(items, 1, lineTop(1, 7) + 200);
    QCOMPARE(time.size(), 1);
    QCOMPARE(time[0].text, QStringLiteral("Time:  3:04:05 PM"));
    QCOMPARE(time[0].x, 44 * 8.0 * 10);
    // The inserted line pushes every later line of page 1 down by the same 200 twips.
    QCOMPARE(lineAt(items, 1, lineTop(1, 10) + 200).value(0).text,
             QStringLiteral("CHEMICAL NAME:"));
    // A 12-point tab column is wider than a 10-point one.
    QCOMPARE(lineAt(items, 1, lineTop(1, 10) + 200).value(1).x, 39 * 8.0 * 12);
}

void TestPrint::headingKeepsItsFirstLine_data() {
    QTest::addColumn<QString>("heading");
    // The ENVIRONMENTAL row checks that the heading stays with its section's first data line, two
    // lines below it, past the underlined subheading.
    QTest::addColumn<QString>("first");  // the first line of its section
    QTest::newRow("chemical parameters") << "CHEMICAL PARAMETERS"
                                         << "Molar Mass";
    QTest::newRow("partition coefficients")
        << "Partition Coefficients (dimensionless except where noted)"
        << "   Log Kow";
    QTest::newRow("environment and fish, over a subheading") << "ENVIRONMENTAL AND FISH PROPERTIES"
                                                             << "Fish Volume";
    QTest::newRow("suspended particles") << "Suspended Particles"
                                         << "Concentration of Susp. Particles in Water";
}

void TestPrint::headingKeepsItsFirstLine() {
    QFETCH(QString, heading);
    QFETCH(QString, first);
    TestSupport::makePropertyStandIns(true);
    setFixture(sim());
    compute();
    // Matches the whole text, so the subheading "Suspended Particles" on page 1 is not confused
    // with "   Suspended Particles" on page 2, which starts with spaces.
    auto itemOf = [](const QList<Report::PrintItem>& items, const QString& text) {
        return *std::find_if(items.begin(), items.end(),
                             [&](const Report::PrintItem& i) { return i.text == text; });
    };
    // Built with the page height of the base metrics, to find where each heading falls on an uncut
    // page.
    const QList<Report::PrintItem> unbounded =
        Report::items(sim(), fixedOptions(), CountingMetrics());
    const Report::PrintItem h = itemOf(unbounded, heading);

    // A page whose last line is the heading's.
    class ShortPage : public CountingMetrics {
    public:
        explicit ShortPage(double height) : height_(height) {}
        // Worked: CHEMICAL PARAMETERS sits at lineTop(1, 14) = 3590 at 12 points, so the page is
        // 3590 + 240 = 3830 high; the heading fits, but its first line does not.
        double pageHeight() const override { return height_; }

    private:
        double height_;
    };
    const ShortPage metrics(h.y + 20 * h.size);
    const QList<Report::PrintItem> items = Report::items(sim(), fixedOptions(), metrics);
    const Report::PrintItem moved = itemOf(items, heading);
    const Report::PrintItem line = itemOf(items, first);
    // The heading leaves page 1 instead of standing alone at its foot, and begins page 2 at the
    // top.
    QCOMPARE(moved.page, 2);
    QCOMPARE(moved.y, 750.0);
    QCOMPARE(line.page, 2);
    // The section keeps its spacing below the heading.
    QCOMPARE(line.y - moved.y, itemOf(unbounded, first).y - h.y);
    // Nothing of the page before goes past its foot.
    for (const Report::PrintItem& i : items)
        QVERIFY2(i.y + 20 * i.size <= metrics.pageHeight(), qPrintable(i.text));
}

void TestPrint::fitsPage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("widest");
    for (const char* locale : {"en_US", "de_DE"}) {
        for (auto [name, size] :
             {std::pair{"A4", int(QPageSize::A4)}, std::pair{"Letter", int(QPageSize::Letter)}}) {
            // Eight rows in all: two locales, two page sizes, each with and without the widest
            // numbers.
            QTest::addRow("%s %s", name, locale) << locale << size << false;
            QTest::addRow("%s %s, widest numbers", name, locale) << locale << size << true;
        }
    }
}

void TestPrint::fitsPage()
{
    QFETCH(QString, locale);
    QFETCH(int, page);
    QFETCH(bool, widest);
    setLocale(qPrintable(locale));
    TestSupport::makePropertyStandIns(true);
    setFixture(sim());
    compute();
    // The widest row overwrites only the printed values, after the computation, so nothing
    // computes from them.
    if (widest) {
        // Every number in the longest form the display format gives.
        for (float SimulationState::*v : printedValues)
            sim().*v = -1.25e-30f;
    }
    // The printer needs an output file for its metrics, even though nothing is printed.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("fit.pdf")));
    printer.setPageSize(QPageSize(QPageSize::PageSizeId(page)));
    const Report::PrinterMetrics metrics(printer);
    Report::Options o = fixedOptions();
    // The live date and time texts are used, so their real widths count toward the fit.
    o.date = Report::dateText();
    o.time = Report::timeText();
    const QList<Report::PrintItem> items = Report::items(sim(), o, metrics);

    const QRectF area = printer.pageRect(QPrinter::Inch);
    // pageRect is in inches; 1440 twips per inch puts it in the same unit as the items.
    const double width = area.width() * 1440, height = area.height() * 1440;
    for (int n = 0; n < items.size(); ++n) {
        const Report::PrintItem& i = items[n];
        const double right = i.x + metrics.textWidth(i.text, i.size, i.italic);
        QVERIFY2(right <= width, qPrintable(describe(i)));
        QVERIFY2(i.y + metrics.lineHeight(i.size) <= height, qPrintable(describe(i)));
        // Items of one line never run into each other.
        if (n > 0 && items[n - 1].page == i.page && items[n - 1].y == i.y) {
            const Report::PrintItem& prev = items[n - 1];
            // A tolerance of 0.01 twips allows an item that starts exactly where the previous one
            // ends.
            QVERIFY2(prev.x + metrics.textWidth(prev.text, prev.size, prev.italic) <= i.x + 0.01,
                     qPrintable(describe(i)));
        }
    }
    // The columns are those of the printing system's average character, not Qt's wider
    // mean over every glyph: tab 105 of a 10-point line lies near 6.4 inches.
    const double tab105 = 104 * metrics.columnWidth(10);
    // 104 columns at 10 points must fall between about 5.9 and 6.8 inches, 8500 to 9800 twips.
    QVERIFY2(tab105 > 8500 && tab105 < 9800, qPrintable(QString::number(tab105)));
}

void TestPrint::dateAndTime_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("time");  // the pattern of the time of day alone
    QTest::newRow("en_US") << "en_US"
                           << "^\\d{1,2}:\\d{2}:\\d{2} (AM|PM)$";
    QTest::newRow("de_DE") << "de_DE"
                           << "^\\d{2}:\\d{2}:\\d{2}$";
}

void TestPrint::dateAndTime()
{
    QFETCH(QString, locale);
    QFETCH(QString, time);
    setLocale(qPrintable(locale));
    // Dates read before and after are both accepted, so a run that crosses midnight does not fail.
    const QDate before = QDate::currentDate();
    const QString date = Report::dateText();
    QVERIFY(date == QLocale().toString(before, QLocale::ShortFormat) ||
            date == QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    const QString t = Report::timeText();
    QVERIFY2(QRegularExpression(time).match(t).hasMatch(), qPrintable(t));
}

// ---- the window ----

void TestPrint::firstOpening()
{
    TestSupport::makePropertyStandIns(true);
    sim().ChemName = QStringLiteral("Naphthalene");
    sim().FishName = QStringLiteral("Trout, Lake A");
    sim().SimID = QStringLiteral("ID 7");
    sim().SimComments = QStringLiteral("note");
    // The hourglass is set before the window loads, so the check below shows that loading it turns
    // the hourglass off.
    Ui::hourglass();
    // Loads the window without opening it modally, so the controls can be read at once.
    auto* f = Forms::get<frmPrint>();
    QVERIFY(!Ui::isHourglass());
    // The names are the accepted ones; the load writes none of them.
    QCOMPARE(sim().FishName, QStringLiteral("Trout, Lake A"));
    QCOMPARE(f->Label2->text(), QStringLiteral("Trout, Lake A"));
    QCOMPARE(f->Label3->text(), QStringLiteral("Naphthalene"));
    QCOMPARE(f->Text2->text(), QStringLiteral("ID 7"));
    QCOMPARE(f->Text1->text(), QStringLiteral("note"));
    QVERIFY(f->optPrint[0]->isChecked());
    QVERIFY(f->chkDate->isChecked());
    // Six spaces separate the date from the time in the window's Date box.
    const QRegularExpression text3(QStringLiteral("^Date: (.+)      Time: (.+)$"));
    const QRegularExpressionMatch m = text3.match(f->Text3->text());
    QVERIFY2(m.hasMatch(), qPrintable(f->Text3->text()));
    QCOMPARE(m.captured(1), Report::dateText());
    QVERIFY(!m.captured(2).isEmpty());

    // Each showing takes the names again.
    sim().ChemName = QStringLiteral("Toluene");
    sim().FishName = QStringLiteral("Carp");
    // Cancel closes the modal showing, so showModal returns and the test goes on.
    TestSupport::onNextModal([f](QWidget*) { f->Command2->click(); });
    f->showModal();
    QCOMPARE(f->Label3->text(), QStringLiteral("Toluene"));
    QCOMPARE(f->Label2->text(), QStringLiteral("Carp"));
    // The fish name is read on showing and left as it is, as at the first load.
    QCOMPARE(sim().FishName, QStringLiteral("Carp"));
}

void TestPrint::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // Each control's place is in twips and relative to its frame where it has one; Text2, Text1,
    // chkDate, Text3 and the three options lie inside frames.
    QTest::addColumn<QRect>("place");  // twips, inside its frame where it has one
    QTest::addColumn<bool>("bold");
    QTest::newRow("Label1") << "Label1"
                            << "Print Simulation" << QRect(0, 0, 6975, 255) << true;
    QTest::newRow("Label3") << "Label3"
                            << "" << QRect(1440, 600, 4095, 255) << true;
    QTest::newRow("Label2") << "Label2"
                            << "" << QRect(1440, 1200, 4095, 255) << true;
    QTest::newRow("Frame3") << "Frame3"
                            << "Simulation ID" << QRect(600, 1680, 5655, 855) << true;
    QTest::newRow("Text2") << "Text2"
                           << "" << QRect(360, 360, 5055, 285) << false;
    QTest::newRow("Frame1") << "Frame1"
                            << "Additional Description/Comments (Optional)"
                            << QRect(600, 2760, 5655, 975) << true;
    QTest::newRow("Text1") << "Text1"
                           << "" << QRect(360, 360, 5055, 285) << false;
    QTest::newRow("Frame4") << "Frame4"
                            << "Date" << QRect(600, 3960, 5655, 1215) << true;
    QTest::newRow("chkDate") << "chkDate"
                             << "Print  Date and Time " << QRect(360, 360, 4935, 255) << false;
    QTest::newRow("Text3") << "Text3"
                           << "" << QRect(360, 720, 4935, 285) << false;
    QTest::newRow("Frame2") << "Frame2"
                            << "Print" << QRect(600, 5400, 5655, 855) << true;
    QTest::newRow("optPrint(0)") << "optPrint(0)"
                                 << "Tables" << QRect(720, 360, 855, 255) << false;
    QTest::newRow("optPrint(1)") << "optPrint(1)"
                                 << "Diagram" << QRect(2040, 360, 1215, 255) << false;
    QTest::newRow("optPrint(2)") << "optPrint(2)"
                                 << "Tables and Diagram" << QRect(3360, 360, 1815, 255) << false;
    QTest::newRow("Command1") << "Command1"
                              << "Print" << QRect(2520, 6480, 1095, 375) << true;
    QTest::newRow("Command2") << "Command2"
                              << "Cancel" << QRect(3840, 6480, 1095, 375) << true;
    QTest::newRow("cmdPS_Help") << "cmdPS_Help"
                                << "Help" << QRect(5160, 6480, 1095, 375) << true;
}

void TestPrint::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    QFETCH(bool, bold);
    auto* f = Forms::get<frmPrint>();
    // The window is 6990 by 7140 twips, converted with the same Ui::px the controls use.
    QCOMPARE(f->size(), QSize(Ui::px(6990), Ui::px(7140)));
    QWidget* c = f->findChild<QWidget*>(name);
    QVERIFY(c);
    const QRect want = Ui::twipsRect(place.x(), place.y(), place.width(), place.height());
    // Position and height must match exactly; only option buttons may be wider.
    QCOMPARE(c->pos(), want.topLeft());
    QCOMPARE(c->height(), want.height());
    // A caption beside an option mark may widen its button to fit, never narrow it.
    if (qobject_cast<QRadioButton*>(c))
        QVERIFY(c->width() >= want.width());
    else
        QCOMPARE(c->width(), want.width());
    QString text;
    if (auto* l = qobject_cast<QLabel*>(c))
        text = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(c))
        text = b->text();
    else if (auto* g = qobject_cast<QGroupBox*>(c))
        text = g->title();
    // Line edits have no caption, so the caption column is empty for them and is not compared.
    if (!qobject_cast<QLineEdit*>(c))
        QCOMPARE(text, caption);
    QCOMPARE(c->font().bold(), bold);
    // The option and check box captions fit their places.
    if (qobject_cast<QCheckBox*>(c) || qobject_cast<QRadioButton*>(c))
        QVERIFY2(c->sizeHint().width() <= c->width(), qPrintable(name));
}

void TestPrint::printChoices_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("firstPage");  // a text that begins the first page
    // Tables print two pages, the diagram one, and both three, with the tables first.
    QTest::newRow("Tables") << 0 << 2 << "Ombrel Model";
    QTest::newRow("Diagram") << 1 << 1 << "Ombrel Chemical:";
    QTest::newRow("Tables and Diagram") << 2 << 3 << "Ombrel Model";
}

void TestPrint::printChoices()
{
    if (!havePdfToText())
        QSKIP("pdftotext is not installed");
    QFETCH(int, choice);
    QFETCH(int, pages);
    QFETCH(QString, firstPage);
    PdfPrinter pdf;
    pdf.install();
    frmMain* m = computedMain();
    QVERIFY(m->cmdPrint->isEnabled());
    // Formatted before printing, so it can be compared with the "Fugacity = " text on the diagram
    // page.
    const QString ffu = Module2::FormatValue(sim().FFU);
    // Starts true, so the check after openPrint fails if the action never ran.
    bool hourglassAfter = true;
    openPrint(m, [&](frmPrint* f) {
        f->optPrint[choice]->setChecked(true);
        QTest::mouseClick(f->Command1, Qt::LeftButton);
        // Print closes the window itself; openPrint then finds it hidden and does not click
        // Cancel.
        QVERIFY(!f->isVisible());
        hourglassAfter = Ui::isHourglass();
    });
    QVERIFY(!hourglassAfter);
    QCOMPARE(pdf.jobs, 1);
    QVERIFY(pdf.hourglassDuringJob);
    // A successful print shows no message.
    QVERIFY(TestSupport::messages().isEmpty());
    const QStringList text = pdf.pages();
    QCOMPARE(text.size(), pages);
    QVERIFY2(text[0].startsWith(firstPage), qPrintable(text[0].left(80)));
    if (choice != 1) {
        // The PDF text has its runs of spaces collapsed, so the two spaces after "Simulation ID:"
        // read as one.
        QVERIFY(text[0].contains(QStringLiteral("Simulation ID: Lake A, June")));
        QVERIFY(text[0].contains(QStringLiteral("Addition Description/Comments: Second sampling")));
        QVERIFY(text[0].contains(QStringLiteral("CHEMICAL NAME: Naphthalene")));
        QVERIFY(text[0].contains(QStringLiteral("Molar Mass 128 g/mol")));
        QVERIFY(text[0].endsWith(QStringLiteral("Suspended Particle Volume Fraction 2.67E-05")));
        QVERIFY2(text[1].startsWith(QStringLiteral("RESULTS Bioconcentration & Residence Time")),
                 qPrintable(text[1].left(80)));
        QVERIFY(text[1].contains(QStringLiteral("Through Gills (k1) 82.6 1.67E-03 1.63E-06 5026")));
        QVERIFY(text[1].endsWith(
            QStringLiteral("Effective Total Loss (net) 0.455 1.73E-03 1.63E-06 5029")));
    }
    if (choice != 0) {
        const QString& diagram = text.last();
        // The diagram is always the last page, whether printed alone or after the tables.
        QVERIFY2(diagram.contains(QStringLiteral("Fugacity = ") + ffu), qPrintable(diagram));
        QVERIFY(diagram.contains(QStringLiteral("Simulation ID: Lake A, June")));
        QVERIFY(diagram.contains(QStringLiteral("Additional Comments: Second sampling")));
        QVERIFY(diagram.contains(QStringLiteral("Date: ") + Report::dateText() +
                                 QStringLiteral(" Time: ")));
        // The buttons and the design captions of the print labels stay off the page.
        QVERIFY(!diagram.contains(QStringLiteral("Close")));
        QVERIFY(!diagram.contains(QStringLiteral("Assist")));
        QVERIFY(!diagram.contains(QStringLiteral("for printing only")));
        // The diagram window is made once for the print and never shown on screen.
        QCOMPARE(DiagramCount::loads, 1);
        QCOMPARE(DiagramCount::showings, 0);
    } else {
        QCOMPARE(DiagramCount::loads, 0);
    }
    // The diagram window is unloaded after printing, while the print window stays loaded, hidden.
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmDiagram")));
    QVERIFY(Forms::isLoaded(QStringLiteral("frmPrint")));
    // Focus returns to the main window's cmdFile after printing.
    QCOMPARE(m->focusWidget(), m->cmdFile);
}

void TestPrint::editedTextsPrinted()
{
    if (!havePdfToText())
        QSKIP("pdftotext is not installed");
    PdfPrinter pdf;
    pdf.install();
    frmMain* m = computedMain();
    openPrint(m, [](frmPrint* f) {
        QCOMPARE(f->Text2->text(), QStringLiteral("Lake A, June"));
        // Edits made in the window go into the simulation only when Print is pressed; cancel
        // checks that they are dropped otherwise.
        f->Text2->setText(QStringLiteral("Edited ID"));
        f->Text1->setText(QString());
        f->optPrint[2]->setChecked(true);
        QTest::mouseClick(f->Command1, Qt::LeftButton);
    });
    QCOMPARE(sim().SimID, QStringLiteral("Edited ID"));
    QCOMPARE(sim().SimComments, QString());
    const QStringList text = pdf.pages();
    QCOMPARE(text.size(), 3);
    // With the comments cleared, that line is dropped, so the date line follows the identifier in
    // the page text.
    QVERIFY(text[0].contains(QStringLiteral("Simulation ID: Edited ID Date:")));
    QVERIFY(!text[0].contains(QStringLiteral("Addition Description")));
    // The diagram's second line stands alone when there are no comments.
    QVERIFY2(text[2].contains(QStringLiteral("Simulation ID: Edited ID")), qPrintable(text[2]));
    QVERIFY(text[2].contains(QStringLiteral("Additional Comments:")));
    QVERIFY(!text[2].contains(QStringLiteral("Second sampling")));
    // The next opening shows what Print stored.
    openPrint(m, [](frmPrint* f) {
        QCOMPARE(f->Text2->text(), QStringLiteral("Edited ID"));
        QCOMPARE(f->Text1->text(), QString());
    });
}

void TestPrint::dateUnchecked()
{
    if (!havePdfToText())
        QSKIP("pdftotext is not installed");
    PdfPrinter pdf;
    pdf.install();
    frmMain* m = computedMain();
    openPrint(m, [](frmPrint* f) {
        f->chkDate->setChecked(false);
        f->optPrint[2]->setChecked(true);
        QTest::mouseClick(f->Command1, Qt::LeftButton);
    });
    const QStringList text = pdf.pages();
    QCOMPARE(text.size(), 3);
    for (const QString& page : text) {
        // No page carries the date or the time, the diagram's included.
        QVERIFY2(!page.contains(QStringLiteral("Date:")), qPrintable(page.left(200)));
        QVERIFY(!page.contains(QStringLiteral("Time:")));
    }
}

void TestPrint::diagramFollowsLatestCompute()
{
    if (!havePdfToText())
        QSKIP("pdftotext is not installed");
    PdfPrinter pdf;
    pdf.install();
    frmMain* m = computedMain();
    QStringList printed;
    // Two values of CWTGM a hundredfold apart, each followed by Compute, give two fugacities, and
    // each print must show the newest one.
    for (float cw : {0.003f, 0.3f}) {
        sim().CWTGM = cw;
        QTest::mouseClick(m->cmdRunSm, Qt::LeftButton);
        const QString ffu = Module2::FormatValue(sim().FFU);
        openPrint(m, [](frmPrint* f) {
            f->optPrint[1]->setChecked(true);
            QTest::mouseClick(f->Command1, Qt::LeftButton);
        });
        // Runs the deferred deletions, so the diagram window from this print is really gone before
        // the check below.
        TestSupport::flushDeletes();
        const QStringList text = pdf.pages();
        QCOMPARE(text.size(), 1);
        QVERIFY2(text[0].contains(QStringLiteral("Fugacity = ") + ffu), qPrintable(text[0]));
        printed << ffu;
        QVERIFY(!Forms::isLoaded(QStringLiteral("frmDiagram")));
    }
    QVERIFY(printed[0] != printed[1]);
    // A new diagram window is made for each print, never one kept from before.
    QCOMPARE(DiagramCount::loads, 2);
    QCOMPARE(DiagramCount::showings, 0);
}

void TestPrint::noPrinter_data()
{
    QTest::addColumn<bool>("printerFails");
    QTest::newRow("no printer") << false;
    QTest::newRow("printer that cannot start") << true;
}

void TestPrint::noPrinter()
{
    QFETCH(bool, printerFails);
    // The test support's printer handler answers "no printer"; a printer whose output cannot
    // be opened takes the job and cannot start it.
    if (printerFails) {
        // Writing to a folder that does not exist makes the painter fail to start, although the
        // handler took the job.
        Printing::setHandler([](const QString&, const Printing::Job& job) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QStringLiteral("/nonexistent-folder/print.pdf"));
            job(printer);
            return true;
        });
        // The painter's warning is expected; QTest fails the row if it does not appear.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    }
    frmMain* m = computedMain();
    bool stillShown = false;
    bool hourglass = true;
    QList<MsgRequest> seen;
    openPrint(m, [&](frmPrint* f) {
        f->optPrint[2]->setChecked(true);
        QTest::mouseClick(f->Command1, Qt::LeftButton);
        // After a failed print the window stays open, so the user can try again or cancel.
        stillShown = f->isVisible();
        hourglass = Ui::isHourglass();
        seen = TestSupport::messages();
    });
    QVERIFY(stillShown);
    QVERIFY(!hourglass);
    // Exactly one message is shown, with the window's title and a text that begins as checked
    // below.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].style, 48);
    QCOMPARE(seen[0].title, QStringLiteral("Print Simulation"));
    QVERIFY2(seen[0].text.startsWith(QStringLiteral("Nothing was printed")),
             qPrintable(seen[0].text));
    QCOMPARE(sim().MsgAnswer, QStringLiteral("1"));
    // No diagram window is made when nothing prints, in either row.
    QCOMPARE(DiagramCount::loads, 0);
}

void TestPrint::cancel()
{
    PdfPrinter pdf;
    pdf.install();
    frmMain* m = computedMain();
    openPrint(m, [](frmPrint* f) {
        f->Text2->setText(QStringLiteral("Edited ID"));
        f->Text1->setText(QStringLiteral("Edited note"));
        f->optPrint[2]->setChecked(true);
        // Cancel discards the edited texts and makes no print job.
        QTest::mouseClick(f->Command2, Qt::LeftButton);
        QVERIFY(!f->isVisible());
    });
    QCOMPARE(pdf.jobs, 0);
    QCOMPARE(sim().SimID, QStringLiteral("Lake A, June"));
    QCOMPARE(sim().SimComments, QStringLiteral("Second sampling"));
    // Cancel hides the window but keeps it loaded, and no diagram is made.
    QVERIFY(Forms::isLoaded(QStringLiteral("frmPrint")));
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmDiagram")));
    QCOMPARE(m->focusWidget(), m->cmdFile);
    QVERIFY(TestSupport::messages().isEmpty());
    // The next opening shows the stored texts, not the discarded edits.
    openPrint(m, [](frmPrint* f) {
        QCOMPARE(f->Text2->text(), QStringLiteral("Lake A, June"));
        QCOMPARE(f->Text1->text(), QStringLiteral("Second sampling"));
    });
}

void TestPrint::reopenKeepsChoices()
{
    PdfPrinter pdf;
    pdf.install();
    frmMain* m = computedMain();
    QString text3;
    openPrint(m, [&](frmPrint* f) {
        // Kept, to check that reopening leaves the date text as it was.
        text3 = f->Text3->text();
        f->chkDate->setChecked(false);
        f->optPrint[1]->setChecked(true);
        QTest::mouseClick(f->Command1, Qt::LeftButton);
    });
    openPrint(m, [&](frmPrint* f) {
        QVERIFY(f->optPrint[1]->isChecked());
        QVERIFY(!f->chkDate->isChecked());
        QCOMPARE(f->Text3->text(), text3);
    });
    // New Simulation unloads the window; the next opening starts afresh.
    TestSupport::answerNext(1);
    QTest::mouseClick(m->cmdNewSm, Qt::LeftButton);
    // The window is unloaded through deferred deletion, so it is run before the check.
    TestSupport::flushDeletes();
    QVERIFY(!Forms::isLoaded(QStringLiteral("frmPrint")));
    // A new load starts with the first option and the date checked.
    auto* f = Forms::get<frmPrint>();
    QVERIFY(f->optPrint[0]->isChecked());
    QVERIFY(f->chkDate->isChecked());
}

void TestPrint::help()
{
    auto* f = Forms::get<frmPrint>();
    bool grey = false;
    QString topic, caption;
    TestSupport::onNextModal([&](QWidget* viewer) {
        // Read while the help viewer is open: the title is greyed and the help topic is set.
        grey = f->Label1->isGrey();
        topic = sim().HelpTopic;
        if (auto* l = viewer->findChild<QLabel*>(QStringLiteral("Label1")))
            caption = l->text();
        // Closing the viewer ends its modal loop, so the click on Help returns.
        viewer->findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
    });
    QTest::mouseClick(f->cmdPS_Help, Qt::LeftButton);
    QVERIFY(TestSupport::modalActionsDone());
    QVERIFY(grey);
    QCOMPARE(topic, QStringLiteral("PRINT"));
    QCOMPARE(caption, QStringLiteral("Help  -  Print Simulation"));
    // When help closes, the title turns back from grey, regains the title colour and the help
    // topic is cleared.
    QVERIFY(!f->Label1->isGrey());
    QCOMPARE(f->Label1->backColour(), Ui::TitleColour);
    QCOMPARE(sim().HelpTopic, QString());
}

void TestPrint::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("prints");
    // Return in a text box prints as the default button; Escape cancels.
    QTest::newRow("Enter prints") << int(Qt::Key_Return) << true;
    QTest::newRow("Esc cancels") << int(Qt::Key_Escape) << false;
}

void TestPrint::keys()
{
    QFETCH(int, key);
    QFETCH(bool, prints);
    PdfPrinter pdf;
    pdf.install();
    frmMain* m = computedMain();
    openPrint(m, [&](frmPrint* f) {
        f->Text1->setFocus();
        // The typed text reaches the simulation only if the key prints.
        f->Text1->setText(QStringLiteral("typed"));
        // Either key closes the window, and the action then finds it hidden.
        QTest::keyClick(f->Text1, Qt::Key(key));
        QVERIFY(!f->isVisible());
    });
    QCOMPARE(pdf.jobs, prints ? 1 : 0);
    QCOMPARE(sim().SimComments,
             prints ? QStringLiteral("typed") : QStringLiteral("Second sampling"));
    // Focus returns to cmdFile whether the key printed or cancelled.
    QCOMPARE(m->focusWidget(), m->cmdFile);
}

// Creates the application object, which the widget tests need, and runs the slots; the moc include
// builds the Q_OBJECT class defined in this file.
QTEST_MAIN(TestPrint)
#include "tst_print.moc"
