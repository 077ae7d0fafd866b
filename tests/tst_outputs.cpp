// The Results window and the two parameter windows: every cell of every grid for one
// computed simulation in a decimal-point and a decimal-comma locale, the Henry's-law rows,
// the molar mass, the grid and tab layout, and the way in from and back to the main window.
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QToolTip>

#include "core/declarscalcs.h"
#include "core/frmmain.h"
#include "output/frmchemparm.h"
#include "output/frmdiagram.h"
#include "output/frmfishparm.h"
#include "output/frmprint.h"
#include "output/frmresults.h"
#include "platform/forms.h"
#include "platform/grid.h"
#include "platform/namelabel.h"
#include "platform/numbers.h"
#include "platform/tabs.h"
#include "platform/ui.h"
#include "support/testsupport.h"

namespace {

// A light chemical in a mid-sized fish, with inputs that differ from one another so that a
// value in the wrong cell shows.
void setFixture(SimulationState& s)
{
    TestSupport::setFixtureInputs(s);
    s.ChemName = QStringLiteral("Naphthalene");
    s.FishName = QStringLiteral("Trout, Lake A");
}

// Computes the fixture as Compute does, with the accepted Henry's-law choice.
void compute()
{
    QVERIFY(DeclarsCalcs::CalcModel(sim(), sim().Henry).ok);
}

// Every QLocale() built afterwards, the one in inLocale included, takes this default until it is
// set again, so each test that depends on the decimal separator sets it before anything is
// computed or loaded.
void setLocale(const QString& name)
{
    QLocale::setDefault(QLocale(name));
}

// Number cells have their decimal point swapped for the locale's separator before comparing; Text
// cells are compared as written, so the dot in " Pa.m ³/mol" stays a dot in every locale.
enum Kind { Text, Number };
// One expected cell: grid is the FlexGrid's object name, which also decides its window through
// windowOf, and row and col count from 0 and must lie inside that grid.
struct Cell {
    const char* grid;
    int row, col;
    const char* text;  // as shown in a decimal-point locale
    Kind kind;
};

// Every written cell of every grid for the computed fixture (Henry's law constant derived).
const Cell expectedCells[] = {
    // Grid1
    {"Grid1", 0, 0, "Molar Mass", Text},
    {"Grid1", 0, 1, "128.17", Number},
    {"Grid1", 0, 2, " g/mol", Text},
    {"Grid1", 1, 0, "Water Solubility", Text},
    {"Grid1", 1, 1, "31.7", Number},
    {"Grid1", 1, 2, " g/m³", Text},
    {"Grid1", 1, 3, "0.247", Number},
    {"Grid1", 1, 4, " mol/m³", Text},
    {"Grid1", 2, 0, "Vapour Pressure", Text},
    {"Grid1", 2, 1, "10.4", Number},
    {"Grid1", 2, 2, " Pa", Text},
    {"Grid1", 3, 0, "Henry's Law Constant", Text},
    {"Grid1", 3, 1, "42.0", Number},
    {"Grid1", 3, 2, " Pa.m ³/mol", Text},
    {"Grid1", 5, 0, "Metabolism Half-life in Fish", Text},
    {"Grid1", 5, 1, "48.0", Number},
    {"Grid1", 5, 2, " hours", Text},
    {"Grid1", 5, 3, "2.00", Number},
    {"Grid1", 5, 4, " days", Text},
    {"Grid1", 6, 0, "Metabolism Rate Constant", Text},
    {"Grid1", 6, 1, "0.0144", Number},
    {"Grid1", 6, 2, " 1/hour", Text},
    {"Grid1", 6, 3, "0.347", Number},
    {"Grid1", 6, 4, " 1/day", Text},
    {"Grid1", 8, 0, "Partition Coefficients", Text},
    {"Grid1", 9, 0, "   Log Kow", Text},
    {"Grid1", 9, 1, "3.37", Number},
    {"Grid1", 10, 0, "   Octanol-Water, Kow", Text},
    {"Grid1", 10, 1, "2344", Number},
    {"Grid1", 11, 0, "   Lipid-Water", Text},
    {"Grid1", 11, 1, "2344", Number},
    {"Grid1", 12, 0, "   Organic Carbon-Water, Koc", Text},
    {"Grid1", 12, 1, "961", Number},
    {"Grid1", 12, 2, " L/kg", Text},
    // grdFishFood(0)
    {"grdFishFood(0)", 0, 0, "Fish Volume", Text},
    {"grdFishFood(0)", 0, 1, "850", Number},
    {"grdFishFood(0)", 0, 2, " cm ³", Text},
    {"grdFishFood(0)", 0, 3, "8.50E-04", Number},
    {"grdFishFood(0)", 0, 4, " m ³", Text},
    {"grdFishFood(0)", 1, 0, "Fish Lipid Volume Fraction", Text},
    {"grdFishFood(0)", 1, 1, "0.0800", Number},
    {"grdFishFood(0)", 2, 0, "Fish Lipid Volume", Text},
    {"grdFishFood(0)", 2, 1, "6.80E-05", Number},
    {"grdFishFood(0)", 2, 2, " m ³", Text},
    {"grdFishFood(0)", 3, 0, "Food Lipid Volume Fraction", Text},
    {"grdFishFood(0)", 3, 1, "0.0400", Number},
    {"grdFishFood(0)", 4, 0, "Feeding Rate as % of body volume/day", Text},
    {"grdFishFood(0)", 4, 1, "1.20", Number},
    {"grdFishFood(0)", 5, 0, "Growth Rate as fraction of body volume/day", Text},
    {"grdFishFood(0)", 5, 1, "4.00E-03", Number},
    // grdFishFood(1)
    {"grdFishFood(1)", 0, 1, "Water Phase", Text},
    {"grdFishFood(1)", 0, 3, "Organic Phase", Text},
    {"grdFishFood(1)", 1, 0, "Gill Uptake Resistance", Text},
    {"grdFishFood(1)", 1, 1, "3.00E-05", Number},
    {"grdFishFood(1)", 1, 2, " hours", Text},
    {"grdFishFood(1)", 1, 3, "2.20", Number},
    {"grdFishFood(1)", 1, 4, " hours", Text},
    {"grdFishFood(1)", 2, 0, "Gut Aborption Efficiency Parameters", Text},
    {"grdFishFood(1)", 2, 1, "1.00E-06", Number},
    {"grdFishFood(1)", 2, 3, "1.80", Number},
    // grdFishFood(2)
    {"grdFishFood(2)", 0, 0, "Gut Absorption Efficiency", Text},
    {"grdFishFood(2)", 0, 1, "0.555", Number},
    {"grdFishFood(2)", 1, 0, "Digestion Factor, Q", Text},
    {"grdFishFood(2)", 1, 1, "2.50", Number},
    // grdParticles
    {"grdParticles", 0, 0, "Concentration of Susp. Particles in Water", Text},
    {"grdParticles", 0, 1, "40.0", Number},
    {"grdParticles", 0, 2, " g/m ³", Text},
    {"grdParticles", 1, 0, "Suspended Particle Density", Text},
    {"grdParticles", 1, 1, "1500", Number},
    {"grdParticles", 1, 2, " kg/m ³", Text},
    {"grdParticles", 2, 0, "Organic Carbon Content of Susp. Particles", Text},
    {"grdParticles", 2, 1, "0.150", Number},
    {"grdParticles", 3, 0, "Suspended Particle Volume Fraction", Text},
    {"grdParticles", 3, 1, "2.67E-05", Number},
    // grdInputConc
    {"grdInputConc", 0, 0, "Chemical Concentration in Water", Text},
    {"grdInputConc", 0, 1, "3.00E-03", Number},
    {"grdInputConc", 0, 2, " g/m³", Text},
    // grdBCF
    {"grdBCF", 0, 0, "Fugacity Ratios", Text},
    {"grdBCF", 0, 3, "Concentration", Text},
    {"grdBCF", 0, 4, "Factors", Text},
    {"grdBCF", 1, 0, "   Fish/Water", Text},
    {"grdBCF", 1, 1, "0.968", Number},
    {"grdBCF", 1, 3, "   BCF", Text},
    {"grdBCF", 1, 4, "188", Number},
    {"grdBCF", 2, 0, "   Fish/Food", Text},
    {"grdBCF", 2, 1, "0.645", Number},
    {"grdBCF", 2, 3, "   BAF", Text},
    {"grdBCF", 2, 4, "181", Number},
    {"grdBCF", 3, 0, "   Food/Water", Text},
    {"grdBCF", 3, 1, "1.50", Number},
    {"grdBCF", 3, 3, "   BMF", Text},
    {"grdBCF", 3, 4, "0.645", Number},
    // grdMetabol
    {"grdMetabol", 0, 0, "Overall Residence Time", Text},
    {"grdMetabol", 0, 1, "2.20", Number},
    {"grdMetabol", 0, 2, "h", Text},
    {"grdMetabol", 0, 3, "0.0915", Number},
    {"grdMetabol", 0, 4, "days", Text},
    {"grdMetabol", 1, 0, "Overall Half-time", Text},
    {"grdMetabol", 1, 1, "1.52", Number},
    {"grdMetabol", 1, 2, "h", Text},
    {"grdMetabol", 1, 3, "0.0634", Number},
    {"grdMetabol", 1, 4, "days", Text},
    {"grdMetabol", 2, 0, "Overall Rate Constant", Text},
    {"grdMetabol", 2, 1, "0.455", Number},
    {"grdMetabol", 2, 2, "1/h", Text},
    {"grdMetabol", 2, 3, "10.9", Number},
    {"grdMetabol", 2, 4, "1/days", Text},
    // grdFug
    {"grdFug", 0, 0, "", Text},
    {"grdFug", 0, 1, "Concentration", Text},
    {"grdFug", 0, 2, "Concentration", Text},
    {"grdFug", 0, 3, "Fugacity", Text},
    {"grdFug", 0, 4, "Z values", Text},
    {"grdFug", 1, 0, "", Text},
    {"grdFug", 1, 1, "mol/m ³", Text},
    {"grdFug", 1, 2, "g/m ³", Text},
    {"grdFug", 1, 3, "Pa", Text},
    {"grdFug", 1, 4, "mol/m³.Pa", Text},
    {"grdFug", 2, 0, "Bulk Water", Text},
    {"grdFug", 2, 1, "2.34E-05", Number},
    {"grdFug", 2, 2, "3.00E-03", Number},
    {"grdFug", 2, 3, "9.79E-04", Number},
    {"grdFug", 2, 4, "0.0239", Number},
    {"grdFug", 3, 0, "   Water (Dissolved)", Text},
    {"grdFug", 3, 1, "2.33E-05", Number},
    {"grdFug", 3, 2, "2.98E-03", Number},
    {"grdFug", 3, 3, "9.79E-04", Number},
    {"grdFug", 3, 4, "0.0238", Number},
    {"grdFug", 4, 0, "   Suspended Particles", Text},
    {"grdFug", 4, 1, "5.03E-03", Number},
    {"grdFug", 4, 2, "0.645", Number},
    {"grdFug", 4, 3, "9.79E-04", Number},
    {"grdFug", 4, 4, "5.14", Number},
    {"grdFug", 5, 0, "Food (Whole)", Text},
    {"grdFug", 5, 1, "3.27E-03", Number},
    {"grdFug", 5, 2, "0.420", Number},
    {"grdFug", 5, 3, "1.47E-03", Number},
    {"grdFug", 5, 4, "2.23", Number},
    {"grdFug", 6, 0, "Food (Lipids)", Text},
    {"grdFug", 6, 1, "0.0818", Number},
    {"grdFug", 6, 2, "10.5", Number},
    {"grdFug", 6, 3, "1.47E-03", Number},
    {"grdFug", 6, 4, "55.7", Number},
    {"grdFug", 7, 0, "Fish (Whole Body)", Text},
    {"grdFug", 7, 1, "4.23E-03", Number},
    {"grdFug", 7, 2, "0.542", Number},
    {"grdFug", 7, 3, "9.48E-04", Number},
    {"grdFug", 7, 4, "4.46", Number},
    {"grdFug", 8, 0, "Fish (Lipids)", Text},
    {"grdFug", 8, 1, "0.0528", Number},
    {"grdFug", 8, 2, "6.77", Number},
    {"grdFug", 8, 3, "9.48E-04", Number},
    {"grdFug", 8, 4, "55.7", Number},
    {"grdFug", 9, 0, "Gut", Text},
    {"grdFug", 9, 1, "-", Text},
    {"grdFug", 9, 2, "-", Text},
    {"grdFug", 9, 3, "2.16E-03", Number},
    {"grdFug", 9, 4, "-", Text},
    // grdConcSusp
    {"grdConcSusp", 0, 0, "Concentration of Chemical in Suspended Particles:", Text},
    {"grdConcSusp", 1, 0, "          0.430 mg/kg  of particles", Number},
    {"grdConcSusp", 2, 0, "          1.72E-05 g/m³  of water", Number},
    // grdUptake
    {"grdUptake", 0, 1, "Rate Constant", Text},
    {"grdUptake", 0, 2, "D Value", Text},
    {"grdUptake", 0, 3, "Flux", Text},
    {"grdUptake", 0, 4, "Flux", Text},
    {"grdUptake", 1, 1, "1/h", Text},
    {"grdUptake", 1, 2, "mol/Pa.h", Text},
    {"grdUptake", 1, 3, "mol/h", Text},
    {"grdUptake", 1, 4, "ug/day", Text},
    {"grdUptake", 2, 0, "Through Gills (k1)", Text},
    {"grdUptake", 2, 1, "82.6", Number},
    {"grdUptake", 2, 2, "1.67E-03", Number},
    {"grdUptake", 2, 3, "1.63E-06", Number},
    {"grdUptake", 2, 4, "5026", Number},
    {"grdUptake", 3, 0, "From Food (gross)", Text},
    {"grdUptake", 3, 1, "5.00E-04", Number},
    {"grdUptake", 3, 2, "9.48E-07", Number},
    {"grdUptake", 3, 3, "1.39E-09", Number},
    {"grdUptake", 3, 4, "4.28", Number},
    {"grdUptake", 4, 0, "Total Uptake (gross)", Text},
    {"grdUptake", 4, 1, "-", Text},
    {"grdUptake", 4, 2, "-", Text},
    {"grdUptake", 4, 3, "1.64E-06", Number},
    {"grdUptake", 4, 4, "5031", Number},
    {"grdUptake", 5, 0, "Effective from Food (net)", Text},
    {"grdUptake", 5, 1, "2.77E-04", Number},
    {"grdUptake", 5, 2, "5.26E-07", Number},
    {"grdUptake", 5, 3, "7.72E-10", Number},
    {"grdUptake", 5, 4, "2.37", Number},
    {"grdUptake", 6, 0, "Effective Total Uptake (net)", Text},
    {"grdUptake", 6, 1, "-", Text},
    {"grdUptake", 6, 2, "-", Text},
    {"grdUptake", 6, 3, "1.63E-06", Number},
    {"grdUptake", 6, 4, "5029", Number},
    {"grdUptake", 8, 0, "Gut to Body Transfer", Text},
    {"grdUptake", 8, 1, "-", Text},
    {"grdUptake", 8, 2, "4.72E-07", Number},
    {"grdUptake", 8, 3, "1.02E-09", Number},
    {"grdUptake", 8, 4, "3.14", Number},
    {"grdUptake", 9, 0, "Body to Gut Transfer", Text},
    {"grdUptake", 9, 1, "-", Text},
    {"grdUptake", 9, 2, "4.72E-07", Number},
    {"grdUptake", 9, 3, "4.48E-10", Number},
    {"grdUptake", 9, 4, "1.38", Number},
    // grdLoss
    {"grdLoss", 0, 1, "Rate Constant", Text},
    {"grdLoss", 0, 2, "D Value", Text},
    {"grdLoss", 0, 3, "Flux", Text},
    {"grdLoss", 0, 4, "Flux", Text},
    {"grdLoss", 1, 1, "1/h", Text},
    {"grdLoss", 1, 2, "mol/h.Pa", Text},
    {"grdLoss", 1, 3, "mol/h", Text},
    {"grdLoss", 1, 4, "ug/day", Text},
    {"grdLoss", 2, 0, "Through Gills (k2)", Text},
    {"grdLoss", 2, 1, "0.440", Number},
    {"grdLoss", 2, 2, "1.67E-03", Number},
    {"grdLoss", 2, 3, "1.58E-06", Number},
    {"grdLoss", 2, 4, "4867", Number},
    {"grdLoss", 3, 0, "By Metabolism", Text},
    {"grdLoss", 3, 1, "0.0144", Number},
    {"grdLoss", 3, 2, "5.47E-05", Number},
    {"grdLoss", 3, 3, "5.19E-08", Number},
    {"grdLoss", 3, 4, "160", Number},
    {"grdLoss", 4, 0, "By Growth Dilution", Text},
    {"grdLoss", 4, 1, "1.67E-04", Number},
    {"grdLoss", 4, 2, "6.32E-07", Number},
    {"grdLoss", 4, 3, "5.99E-10", Number},
    {"grdLoss", 4, 4, "1.84", Number},
    {"grdLoss", 5, 0, "By Egestion (gross)", Text},
    {"grdLoss", 5, 1, "1.00E-04", Number},
    {"grdLoss", 5, 2, "3.79E-07", Number},
    {"grdLoss", 5, 3, "8.19E-10", Number},
    {"grdLoss", 5, 4, "2.52", Number},
    {"grdLoss", 6, 0, "Total Loss (gross)", Text},
    {"grdLoss", 6, 1, "0.455", Number},
    {"grdLoss", 6, 2, "1.73E-03", Number},
    {"grdLoss", 6, 3, "1.64E-06", Number},
    {"grdLoss", 6, 4, "5031", Number},
    {"grdLoss", 7, 0, "Effective by Egestion (net)", Text},
    {"grdLoss", 7, 1, "5.55E-05", Number},
    {"grdLoss", 7, 2, "2.10E-07", Number},
    {"grdLoss", 7, 3, "1.99E-10", Number},
    {"grdLoss", 7, 4, "0.613", Number},
    {"grdLoss", 8, 0, "Effective Total Loss (net)", Text},
    {"grdLoss", 8, 1, "0.455", Number},
    {"grdLoss", 8, 2, "1.73E-03", Number},
    {"grdLoss", 8, 3, "1.63E-06", Number},
    {"grdLoss", 8, 4, "5029", Number},
};

// Picks a grid's window by its object name: Grid1 is on frmChemParm, every grdFishFood(n) and
// grdParticles are on frmFishParm, and any other name, grdBCF or an unknown one alike, falls to
// frmResults.
const char* windowOf(const QString& grid)
{
    if (grid == QLatin1String("Grid1"))
        return "frmChemParm";
    if (grid.startsWith(QLatin1String("grdFishFood")) || grid == QLatin1String("grdParticles"))
        return "frmFishParm";
    return "frmResults";
}

// The shown text in the locale under test: numbers take its decimal separator.
QString inLocale(const Cell& c)
{
    // A Number cell has every dot replaced, so in de_DE "2.67E-05" becomes "2,67E-05" and "
    // 0.430 mg/kg  of particles" becomes "          0,430 mg/kg  of particles"; exponent letters
    // and padding stay as they are.
    QString t = QString::fromUtf8(c.text);
    if (c.kind == Number)
        t.replace(QLatin1Char('.'), QLocale().decimalPoint());
    return t;
}

FlexGrid* gridOf(QWidget* window, const QString& name)
{
    // findChild searches all descendants, so a grid inside a frame or on a tab page is found; a
    // null window gives a null grid rather than a call through null.
    return window ? window->findChild<FlexGrid*>(name) : nullptr;
}


// The main window after Compute on the fixture, its output buttons enabled.
frmMain* computedMain()
{
    frmMain* m = TestSupport::shownMain();
    setFixture(sim());
    // A disabled button ignores the synthetic click, so Compute is enabled first and the click
    // then runs it as a user's would.
    m->cmdRunSm->setEnabled(true);
    QTest::mouseClick(m->cmdRunSm, Qt::LeftButton);
    return m;
}

QPushButton* buttonOf(QWidget* w, const char* name)
{
    // Searches all descendants by object name; the result is null when no QPushButton carries that
    // name.
    return w->findChild<QPushButton*>(QString::fromLatin1(name));
}

// The dark pixels of a label's picture, in the label's own pixels; `within` limits them to
// a part of it.
struct Ink {
    // Bounding box in logical pixels, grown by one unit square per dark pixel; it stays null when
    // nothing is dark.
    QRect box;
    int pixels = 0;  // in the picture's own pixels
};

// Each device pixel is mapped to a logical one by dividing by the device pixel ratio and
// truncating: at ratio 2, device pixel (7, 5) lands on (3, 2). A pixel is ink when its grey level
// is under 128 and, if within is not null, it falls inside within in logical pixels. pixels
// therefore grows with the square of the ratio while box does not, so only inks grabbed at the
// same ratio can be compared.
Ink inkOf(const QImage& image, const QRect& within = QRect()) {
    const qreal dpr = image.devicePixelRatio();
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QPoint at(int(x / dpr), int(y / dpr));
            if (qGray(image.pixel(x, y)) >= 128 || (!within.isNull() && !within.contains(at)))
                continue;
            // Uniting with a null rect gives the other rect, so the first dark pixel starts the
            // box and each later one widens it.
            ink.box |= QRect(at, QSize(1, 1));
            ++ink.pixels;
        }
    }
    return ink;
}

// The tool tip on show, if any.
QLabel* shownTip() {
    // Qt's tip is a top-level widget of its private QTipLabel class, so it is found by class name
    // and cast to its QLabel base; the first visible one is taken.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return qobject_cast<QLabel*>(w);
    return nullptr;
}

}  // namespace

// QtTest runs the private slots in declaration order, each once per row of its _data slot, and
// calls init and cleanup around every row, so each row starts from a fresh program.
class TestOutputs : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { TestSupport::freshProgram(); }
    void cleanup() { TestSupport::freshProgram(); }

    void cells_data();
    void cells();
    void henryRows_data();
    void henryRows();
    void molarMass_data();
    void molarMass();
    void gridLayout_data();
    void gridLayout();
    void textsFit_data();
    void textsFit();
    void tabCaptions_data();
    void tabCaptions();
    void nameLabels();
    void noteOnItsRow();
    void longNamesCut_data();
    void longNamesCut();
    void openFromMain_data();
    void openFromMain();
    void reopenShowsNewCompute_data();
    void reopenShowsNewCompute();
    void help_data();
    void help();
};

void TestOutputs::initTestCase()
{
    TestSupport::freshProgram();
    // Help viewers that only show up, so that a test can see which one was opened and
    // close it.
    for (const char* viewer : {"frmHelpLarge", "frmHelpSmall"}) {
        // The lambda copies the literal's pointer, so each factory builds a Form named after its
        // own viewer; help() reads that name back from the modal window and unloads it by the same
        // name.
        Forms::registerFactory(QString::fromLatin1(viewer),
                               [viewer] { return new Form(viewer, 2000, 2000); });
    }
}

void TestOutputs::cells_data()
{
    // Six rows, one per window and locale, tagged like "frmResults de_DE".
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("window");
    for (const char* locale : {"en_US", "de_DE"}) {
        for (const char* window : {"frmChemParm", "frmFishParm", "frmResults"})
            QTest::addRow("%s %s", window, locale) << locale << window;
    }
}

void TestOutputs::cells()
{
    QFETCH(QString, locale);
    QFETCH(QString, window);
    setLocale(locale);
    // true gives the derived Henry's-law constant, the case the table of cells is written for.
    TestSupport::makePropertyStandIns(true);
    setFixture(sim());
    compute();
    QWidget* w = Forms::get(window);
    QVERIFY(w);

    QStringList grids;
    // Collects the window's grid names in table order, each once: for frmFishParm that is
    // grdFishFood(0), (1), (2) and grdParticles.
    for (const Cell& c : expectedCells) {
        if (window == QLatin1String(windowOf(QString::fromLatin1(c.grid))) &&
            !grids.contains(QString::fromLatin1(c.grid)))
            grids << QString::fromLatin1(c.grid);
    }
    // The window must hold exactly as many grids as the table names for it: 1 for frmChemParm, 4
    // for frmFishParm, 7 for frmResults. A grid without any expected cell makes the count differ.
    QCOMPARE(w->findChildren<FlexGrid*>().size(), grids.size());
    for (const QString& name : grids) {
        FlexGrid* g = gridOf(w, name);
        QVERIFY2(g, qPrintable(name));
        // Cells not in the table stay unwritten.
        QVector<QVector<const Cell*>> expected(g->rows(), QVector<const Cell*>(g->cols()));
        for (const Cell& c : expectedCells) {
            if (name == QLatin1String(c.grid)) {
                // A table cell outside the grid fails here, with its text as the message, before
                // it could index past the matrix.
                QVERIFY2(c.row < g->rows() && c.col < g->cols(), c.text);
                expected[c.row][c.col] = &c;
            }
        }
        // Every cell of the grid is visited, not only the table's, so an extra written cell fails
        // as surely as a wrong text.
        for (int r = 0; r < g->rows(); ++r) {
            for (int col = 0; col < g->cols(); ++col) {
                const QString where = QStringLiteral("%1 (%2, %3)").arg(name).arg(r).arg(col);
                if (const Cell* c = expected[r][col]) {
                    QVERIFY2(g->isWritten(r, col), qPrintable(where));
                    // Reached only after the written check, so an unwritten cell whose empty text
                    // happened to match still fails.
                    QCOMPARE(g->textMatrix(r, col), inLocale(*c));
                } else {
                    QVERIFY2(!g->isWritten(r, col), qPrintable(where));
                }
            }
        }
    }
    // The busy cursor must be off again once Compute has filled the windows.
    QVERIFY(!Ui::isHourglass());
}

void TestOutputs::henryRows_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("derived");
    QTest::addColumn<QString>("henryText");
    // Rows 1 to 3, columns 1 to 4; an empty text is a cell that is never written.
    QTest::addColumn<QStringList>("row1");
    QTest::addColumn<QStringList>("row2");
    QTest::addColumn<QString>("constant");
    // U+00B3 is the superscript three, the same character as in the table's " mol/m³".
    const QString m3 = QStringLiteral(" mol/m") + QChar(0xB3);
    const QString g3 = QStringLiteral(" g/m") + QChar(0xB3);
    // With an entered constant, rows 1 and 2 show only "-" in column 1 and leave columns 2 to 4
    // unwritten, and "43.01" is shown rounded as "43.0".
    QTest::newRow("entered, decimal point")
        << "en_US" << false << "43.01" << QStringList{"-", "", "", ""}
        << QStringList{"-", "", "", ""} << "43.0";
    // The entered text is written in the locale's own form, "43,01", and the constant comes back
    // with a comma.
    QTest::newRow("entered, decimal comma")
        << "de_DE" << false << "43,01" << QStringList{"-", "", "", ""}
        << QStringList{"-", "", "", ""} << "43,0";
    // A derived constant shows solubility in g/m³ and mol/m³, vapour pressure in Pa only, and the
    // computed 42.0.
    QTest::newRow("derived, decimal point")
        << "en_US" << true << "" << QStringList{"31.7", g3, "0.247", m3}
        << QStringList{"10.4", " Pa", "", ""} << "42.0";
    QTest::newRow("derived, decimal comma")
        << "de_DE" << true << "" << QStringList{"31,7", g3, "0,247", m3}
        << QStringList{"10,4", " Pa", "", ""} << "42,0";
}

void TestOutputs::henryRows()
{
    QFETCH(QString, locale);
    QFETCH(bool, derived);
    QFETCH(QString, henryText);
    QFETCH(QStringList, row1);
    QFETCH(QStringList, row2);
    QFETCH(QString, constant);
    setLocale(locale);
    TestSupport::makePropertyStandIns(derived);
    sim().Henry.text = (henryText);
    setFixture(sim());
    compute();
    // Loaded only after Compute, so Grid1 reflects the Henry's-law case this row chose.
    FlexGrid* g = Forms::get<frmChemParm>()->Grid1;
    QCOMPARE(g->textMatrix(1, 0), QStringLiteral("Water Solubility"));
    QCOMPARE(g->textMatrix(2, 0), QStringLiteral("Vapour Pressure"));
    // Text and written flag are checked together: an empty expected string demands an unwritten
    // cell, so for an entered constant columns 2 to 4 must stay untouched, not merely blank.
    for (int col = 1; col <= 4; ++col) {
        QCOMPARE(g->textMatrix(1, col), row1[col - 1]);
        QCOMPARE(g->isWritten(1, col), !row1[col - 1].isEmpty());
        QCOMPARE(g->textMatrix(2, col), row2[col - 1]);
        QCOMPARE(g->isWritten(2, col), !row2[col - 1].isEmpty());
    }
    QCOMPARE(g->textMatrix(3, 1), constant);
}

void TestOutputs::molarMass_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("comma");
    // As the rows show: up to seven significant digits with trailing zeros dropped, and plain
    // notation from 0.0001 to 9999999; outside that range, as with 1e7 or 0.00001234, a mantissa
    // and a signed two-digit exponent are used.
    QTest::newRow("two decimals") << 128.17f << "128.17"
                                  << "128,17";
    QTest::newRow("whole number") << 300.0f << "300"
                                  << "300";
    QTest::newRow("one decimal, not the display format's 1.50") << 1.5f << "1.5"
                                                                << "1,5";
    QTest::newRow("seven digits") << 123.4567f << "123.4567"
                                  << "123,4567";
    // 123.45678 has eight significant digits, so the seventh rounds up: 123.4568.
    QTest::newRow("rounded to seven digits") << 123.45678f << "123.4568"
                                             << "123,4568";
    QTest::newRow("largest plain") << 9999999.0f << "9999999"
                                   << "9999999";
    QTest::newRow("1E+07") << 1e7f << "1E+07"
                           << "1E+07";
    // Eight digits do not fit in seven, so the value goes to exponent form rounded to seven
    // digits: 1.234568E+07.
    QTest::newRow("eight digits") << 12345678.0f << "1.234568E+07"
                                  << "1,234568E+07";
    QTest::newRow("smallest plain") << 0.0001f << "0.0001"
                                    << "0,0001";
    QTest::newRow("small") << 0.00001234f << "1.234E-05"
                           << "1,234E-05";
    QTest::newRow("negative") << -2.5f << "-2.5"
                              << "-2,5";
    QTest::newRow("zero") << 0.0f << "0"
                          << "0";
}

void TestOutputs::molarMass()
{
    QFETCH(float, value);
    QFETCH(QString, point);
    QFETCH(QString, comma);
    // Both locales run inside one row; each pair holds a locale name and the text expected under
    // it.
    for (const auto& [locale, text] : {std::pair{"en_US", point}, std::pair{"de_DE", comma}}) {
        setLocale(QString::fromLatin1(locale));
        // The formatter is checked on its own first, so a wrong grid cell can be told apart from a
        // wrong format.
        QCOMPARE(Loc::plain(value), text);
        // No Compute runs: the cell must show the stored molar mass as soon as the window loads.
        sim().MW = value;
        FlexGrid* g = Forms::get<frmChemParm>()->Grid1;
        QCOMPARE(g->textMatrix(0, 1), text);
        // Unloading and running the deferred deletes makes the second pass load a new window under
        // the new locale, instead of finding the first one still loaded.
        Forms::unload(QStringLiteral("frmChemParm"));
        TestSupport::flushDeletes();
    }
}

void TestOutputs::gridLayout_data()
{
    // place is the grid's top-left corner in twips, 1440 to the inch.
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QList<int>>("place");  // left, top in twips of the frame or tab control
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("widths");  // twips, from column 0; -1 keeps the default
    // Indexes of the right-aligned columns; every other column must be left-aligned.
    QTest::addColumn<QList<int>>("right");
    // The grid's width in twips, which for most rows is the sum of the widths: for Grid1, 2270 +
    // 1000 + 930 + 1000 + 700 = 5900.
    QTest::addColumn<int>("width");
    const int d = -1;
    // Shared by grdFug, grdUptake and grdLoss: 2200 + 1500 + 3 × 1200 = 7300, their width.
    const QList<int> wide{2200, 1500, 1200, 1200, 1200};
    // Where the stand-in font sets a heading or unit wider than drawn, its column takes room
    // from a neighbour or widens the grid, so that the text keeps a pixel clear of the line.
    QTest::newRow("Grid1") << "Grid1" << QList<int>{240, 240} << 13
                           << QList<int>{2270, 1000, 930, 1000, 700} << QList<int>{1, 3} << 5900;
    QTest::newRow("grdFishFood(0)")
        << "grdFishFood(0)" << QList<int>{600, 600} << 6 << QList<int>{3300, 900, 650, 1000, 800}
        << QList<int>{1, 3} << 6650;
    QTest::newRow("grdFishFood(1)")
        << "grdFishFood(1)" << QList<int>{600, 2280} << 3 << QList<int>{2900, 1100, 700, 1200, 800}
        << QList<int>{1, 3} << 6700;
    QTest::newRow("grdFishFood(2)") << "grdFishFood(2)" << QList<int>{600, 3240} << 2
                                    << QList<int>{2000, 1000} << QList<int>{1} << 3000;
    // Column 0 and the width are 110 twips wider than drawn, for the stand-in font.
    QTest::newRow("grdParticles") << "grdParticles" << QList<int>{1320, 1320} << 4
                                  << QList<int>{3210, 1100, 700, d, d} << QList<int>{1, 3} << 5010;
    // 4000 + 1000 + 500 = 5500, over two rows, although the computed table writes only row 0.
    QTest::newRow("grdInputConc") << "grdInputConc" << QList<int>{1320, 840} << 2
                                  << QList<int>{4000, 1000, 500} << QList<int>{1} << 5500;
    QTest::newRow("grdBCF") << "grdBCF" << QList<int>{1560, 1440} << 4
                            << QList<int>{1300, 900, 600, 1300, 900} << QList<int>{1} << 5000;
    QTest::newRow("grdMetabol") << "grdMetabol" << QList<int>{1560, 2880} << 3
                                << QList<int>{1830, 1100, 350, 1000, 570} << QList<int>{1} << 4850;
    QTest::newRow("grdFug") << "grdFug" << QList<int>{360, 840} << 10 << wide
                            << QList<int>{1, 2, 3, 4} << 7300;
    // The width stops at column 0's right edge, so column 1, at the default width, lies past it.
    // grdParticles' 5010 likewise stops after its column 2. Only columns inside the width are ever
    // written.
    QTest::newRow("grdConcSusp") << "grdConcSusp" << QList<int>{2160, 3480} << 3
                                 << QList<int>{4000, d} << QList<int>{} << 4000;
    QTest::newRow("grdUptake") << "grdUptake" << QList<int>{360, 840} << 10 << wide
                               << QList<int>{1, 2, 3, 4} << 7300;
    QTest::newRow("grdLoss") << "grdLoss" << QList<int>{360, 840} << 9 << wide
                             << QList<int>{1, 2, 3, 4} << 7300;
}

void TestOutputs::gridLayout()
{
    QFETCH(QString, grid);
    QFETCH(QList<int>, place);
    QFETCH(int, rows);
    QFETCH(QList<int>, widths);
    QFETCH(QList<int>, right);
    QFETCH(int, width);
    TestSupport::makePropertyStandIns(true);
    // windowOf picks the window from the grid's name; the static_cast takes every output window to
    // be a Form.
    auto* w = static_cast<Form*>(Forms::get(QString::fromLatin1(windowOf(grid))));
    w->show();
    // Waiting for exposure makes geometry and viewport positions the laid-out ones.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    FlexGrid* g = gridOf(w, grid);
    QVERIFY(g);

    QCOMPARE(g->rows(), rows);
    QCOMPARE(g->cols(), int(widths.size()));
    int left = 0;
    for (int c = 0; c < g->cols(); ++c) {
        const int expected = widths[c] < 0 ? FlexGrid::DefaultColWidth : widths[c];
        QCOMPARE(g->colWidth(c), expected);
        // Both edges are compared with the pixel value of a running twip total, so rounding cannot
        // pile up across columns. At 96 dpi, 15 twips a pixel, Grid1's column 1 must end at
        // px(3270), whatever px(2270) + px(1000) would give.
        QCOMPARE(g->columnViewportPosition(c), Ui::px(left));
        left += expected;
        QCOMPARE(g->columnViewportPosition(c) + g->columnWidth(c), Ui::px(left));
        QCOMPARE(g->colAlignment(c),
                 right.contains(c) ? FlexGrid::RightCenter : FlexGrid::LeftCenter);
    }
    QCOMPARE(g->width(), Ui::px(width));
    // As tall as its rows, the empty ones included.
    QCOMPARE(g->height(), g->rowHeight(0) * rows);
    // Converting the height back to twips must give rows times the row's twip height. With
    // 240-twip rows at 96 dpi, each row is 16 px, so 13 rows are 208 px, back to 3120 twips. A
    // twip height that is no whole pixel count would drift by its rounding times the rows.
    QCOMPARE(g->rowHeightTwips(0) * rows,
             int(std::lround(g->height() * 1440.0 / g->logicalDpiY())));
    // The grid's back colour and its viewport's Base colour both match the window's Window colour,
    // so cells without text show the window's own colour.
    QCOMPARE(g->backColor(), w->palette().color(QPalette::Window));
    QCOMPARE(g->viewport()->palette().color(QPalette::Base), w->palette().color(QPalette::Window));

    // Places are measured from the frame or from the tab control's own corner.
    QWidget* holder = w->findChild<TabControl*>();
    // Without a tab control, the place is measured from the grid's direct parent.
    if (!holder)
        holder = g->parentWidget();
    // mapTo adds up every offset between the grid and its holder, tab pages included, and Ui::px
    // turns the twip place into pixels.
    QCOMPARE(g->mapTo(holder, QPoint(0, 0)), QPoint(Ui::px(place[0]), Ui::px(place[1])));
}

void TestOutputs::textsFit_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("frmChemParm") << "frmChemParm";
    QTest::newRow("frmFishParm") << "frmFishParm";
    QTest::newRow("frmResults") << "frmResults";
}

void TestOutputs::textsFit()
{
    QFETCH(QString, window);
    // The widths in gridLayout_data were fitted to Liberation Sans at 8.25 points, so with another
    // family the row is skipped rather than measured.
    if (Ui::sansFont(8.25).family() != QLatin1String("Liberation Sans"))
        QSKIP("the widths are measured for Liberation Sans");
    TestSupport::makePropertyStandIns(true);
    setFixture(sim());
    compute();
    QWidget* w = Forms::get(window);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    for (FlexGrid* g : w->findChildren<FlexGrid*>()) {
        // Every grid lies inside the frame or tab page that holds it.
        QVERIFY2(g->parentWidget()->rect().contains(g->geometry()), qPrintable(g->objectName()));
        const QFontMetrics fm(g->font());
        // The inset before a cell's text: the style's horizontal focus-frame margin plus one
        // pixel.
        const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
        int shown = 0;
        for (int c = 0; c < g->cols(); ++c) {
            for (int r = 0; r < g->rows(); ++r) {
                // Only written cells have to fit; unwritten ones may lie past the grid's width, as
                // grdParticles' last two columns do.
                if (!g->isWritten(r, c))
                    continue;
                // Every written cell is shown whole: inside the grid, its text inside its column
                // with a pixel to spare before the cell line.
                QVERIFY2(g->columnViewportPosition(c) + g->columnWidth(c) <= g->width(),
                         qPrintable(g->objectName()));
                const int needed = margin + fm.horizontalAdvance(g->textMatrix(r, c));
                // needed + 1 < width asks for two pixels beyond text and inset: text needing 60 px
                // wants a column of at least 62 px.
                QVERIFY2(needed + 1 < g->columnWidth(c),
                         qPrintable(QStringLiteral("%1 (%2, %3) \"%4\" needs %5 px of %6")
                                        .arg(g->objectName())
                                        .arg(r)
                                        .arg(c)
                                        .arg(g->textMatrix(r, c))
                                        .arg(needed)
                                        .arg(g->columnWidth(c))));
                ++shown;
            }
        }
        // Each grid must show at least one written cell, so an empty grid cannot pass for lack of
        // anything to measure.
        QVERIFY(shown > 0);
    }
    for (QLabel* l : w->findChildren<QLabel*>()) {
        if (l->text().isEmpty())
            continue;
        const QFontMetrics fm(l->font());
        // Each label is measured in its own font, so a bold or larger label is judged by its own
        // face.
        QVERIFY2(fm.horizontalAdvance(l->text()) <= l->width(), qPrintable(l->objectName()));
        // The title strips run across the whole window; every other label lies in its frame.
        if (l->parentWidget() != w) {
            // Checked against the direct parent, from its left edge at 0 to its width.
            QVERIFY2(l->x() >= 0 && l->geometry().right() <= l->parentWidget()->width(),
                     qPrintable(l->objectName()));
        }
    }
}

void TestOutputs::tabCaptions_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("shown");
    // captions is what the window stores, with "&&" for a literal ampersand; shown is what the
    // user reads, with a single one.
    QTest::newRow("frmFishParm") << "frmFishParm"
                                 << QStringList{"Fish && Food", "Suspended Particles"}
                                 << QStringList{"Fish & Food", "Suspended Particles"};
    // The double blank in "Conc &&  Fugacity" must survive into every form of the caption.
    QTest::newRow("frmResults") << "frmResults"
                                << QStringList{"Bioconcn && Res.Time", "Conc &&  Fugacity",
                                               "Uptake", "Loss"}
                                << QStringList{"Bioconcn & Res.Time", "Conc &  Fugacity", "Uptake",
                                               "Loss"};
}

void TestOutputs::tabCaptions()
{
    QFETCH(QString, window);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, shown);
    TestSupport::makePropertyStandIns(true);
    auto* tabs = Forms::get(window)->findChild<TabControl*>();
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), int(captions.size()));
    // A freshly loaded window starts on its first tab.
    QCOMPARE(tabs->tab(), 0);
    for (int i = 0; i < tabs->count(); ++i) {
        QCOMPARE(tabs->caption(i), captions[i]);
        QCOMPARE(tabs->shownCaption(i), shown[i]);
        // The tab bar draws "&&" as one ampersand and takes no access key from it.
        QCOMPARE(tabs->tabBar()->tabText(i), QString(shown[i]).replace("&", "&&"));
        // An empty mnemonic means no Alt+letter shortcut selects the tab.
        QVERIFY(QKeySequence::mnemonic(tabs->tabBar()->tabText(i)).isEmpty());
    }
}

void TestOutputs::nameLabels()
{
    // Every output window shows the names the property windows' OK stored, whatever their
    // lists show now.
    TestSupport::makePropertyStandIns(true);
    // setFixture stores its own names; the next two lines replace them, so the labels must show
    // the later ones.
    setFixture(sim());
    sim().ChemName = QStringLiteral("Pyrene");
    sim().FishName = QStringLiteral("Carp, Pond B");
    // No Compute runs: loading each window is enough for its labels to show the stored names.
    QCOMPARE(Forms::get<frmResults>()->lblChemName->text(), QStringLiteral("Pyrene"));
    QCOMPARE(Forms::get<frmResults>()->lblEnvName->text(), QStringLiteral("Carp, Pond B"));
    QCOMPARE(Forms::get<frmChemParm>()->lblChemName->text(), QStringLiteral("Pyrene"));
    QCOMPARE(Forms::get<frmFishParm>()->LblFish->text(), QStringLiteral("Carp, Pond B"));
}

void TestOutputs::noteOnItsRow() {
    // "(dimensionless except where noted)" covers row 8 of Chemical Parameters right of its
    // heading: on the row's middle, and clear of the grid line below it.
    TestSupport::makePropertyStandIns(true);
    setFixture(sim());
    compute();
    auto* w = Forms::get<frmChemParm>();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    FlexGrid* g = w->Grid1;
    // Row 8 is Grid1's "Partition Coefficients" heading, which has no value cells of its own.
    const int row = 8;
    // rowViewportPosition is in viewport coordinates, so the point is mapped from the viewport,
    // not from the grid, to land in window pixels.
    const int top = g->viewport()->mapTo(w, QPoint(0, g->rowViewportPosition(row))).y();
    const int line = top + g->rowHeight(row) - 1;  // the grid line under the row
    const QRect frame = w->Frame2->geometry();
    const QRect label(w->Label2->mapTo(w, QPoint(0, 0)), w->Label2->size());
    // The frame must start exactly at the row's top.
    QCOMPARE(frame.top(), top);
    QVERIFY2(frame.bottom() < line,
             qPrintable(QStringLiteral("%1 %2").arg(frame.bottom()).arg(line)));
    QVERIFY(w->Label2->alignment() & Qt::AlignVCenter);
    // Equal sums mean equal midpoints: with the row at 100 and the line at 116, the row spans 100
    // to 115, and a centred label from 102 to 113 also sums to 215.
    QCOMPARE(label.top() + label.bottom(), top + line - 1);
    // The line stays drawn under the note, as it is under the heading.
    const QImage image = w->grab().toImage();
    const qreal dpr = image.devicePixelRatio();
    const QPoint heading = g->viewport()->mapTo(w, QPoint(5, 0));
    // The line's colour is read under the heading, 5 px into the viewport, where nothing covers
    // it.
    const QRgb gridLine = image.pixel(int(heading.x() * dpr), int(line * dpr));
    // The same line row, 5 px inside the frame, must show that colour, which holds only if the
    // frame stops above the line.
    QCOMPARE(image.pixel(int((frame.left() + 5) * dpr), int(line * dpr)), gridLine);
    // Two pixels higher must differ, so the colour read is a drawn line rather than the plain
    // background.
    QVERIFY(gridLine != image.pixel(int((frame.left() + 5) * dpr), int((line - 2) * dpr)));
}

void TestOutputs::longNamesCut_data() {
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("name");
    // cut says whether the label must end its last shown line with an ellipsis.
    QTest::addColumn<bool>("cut");
    const QString chemical = QStringLiteral("Perfluorooctanesulfonic acid, potassium salt");
    const QString fish =
        QStringLiteral("Rainbow trout, juvenile, hatchery-reared, Lake Ontario west basin");
    // 34 characters, the trailing blank included, repeated four times: 136 in all.
    const QString longest = QStringLiteral("2,2',4,4',5,5'-Hexachlorobiphenyl ").repeated(4);
    struct Label {
        const char* window;
        const char* label;
    };
    // Eight name labels over five windows, each tried with all nine names below: 72 rows.
    const Label labels[] = {
        {"frmChemParm", "lblChemName"}, {"frmFishParm", "LblFish"}, {"frmResults", "lblChemName"},
        {"frmResults", "lblEnvName"},   {"frmPrint", "Label3"},     {"frmPrint", "Label2"},
        {"frmDiagram", "Label1"},       {"frmDiagram", "Label12"},
    };
    // No italic face here has Arabic letters or U+066B, the Arabic decimal separator.
    const QString arabic = QString::fromUtf8("بنزين");
    const QString arabicNumber = QString::fromUtf8("بنزين 78\u066b11");
    const QString arabicFish = QString::fromUtf8(
        "سمك السلمون المرقط، صغير، من المفرخة، بحيرة أونتاريو، الحوض الغربي، المياه العميقة");
    for (const Label& l : labels) {
        QTest::addRow("%s %s: short", l.window, l.label)
            << l.window << l.label << "Pyrene" << false;
        QTest::addRow("%s %s: some 45 characters", l.window, l.label)
            << l.window << l.label << chemical << true;
        QTest::addRow("%s %s: 64 characters", l.window, l.label)
            << l.window << l.label << fish << true;
        QTest::addRow("%s %s: some 140 characters", l.window, l.label)
            << l.window << l.label << longest << true;
        // Without a blank, the label has to break inside a word.
        QTest::addRow("%s %s: 120 letters without a blank", l.window, l.label)
            << l.window << l.label << QStringLiteral("Methyl").repeated(20) << true;
        QTest::addRow("%s %s: 300 letters without a blank", l.window, l.label)
            << l.window << l.label << QStringLiteral("Chloro").repeated(50) << true;
        // A short right-to-left word fits uncut.
        QTest::addRow("%s %s: Arabic word", l.window, l.label)
            << l.window << l.label << arabic << false;
        QTest::addRow("%s %s: Arabic word and a number", l.window, l.label)
            << l.window << l.label << arabicNumber << false;
        QTest::addRow("%s %s: some 80 Arabic characters", l.window, l.label)
            << l.window << l.label << arabicFish << true;
    }
}

void TestOutputs::longNamesCut() {
    QFETCH(QString, window);
    QFETCH(QString, label);
    QFETCH(QString, name);
    QFETCH(bool, cut);
    // Every name label takes the name from wherever its window does.
    TestSupport::makePropertyStandIns(true);
    setFixture(sim());
    compute();
    sim().ChemName = (name);
    sim().FishName = (name);
    sim().ChemName = name;
    sim().FishName = name;
    // The window is loaded only now, after the names are stored.
    QWidget* w = Forms::get(window);
    auto* lb = w->findChild<NameLabel*>(label);
    QVERIFY(lb);
    // The label keeps the full name as both text and tool tip, however little of it is painted.
    QCOMPARE(lb->text(), name);
    QCOMPARE(lb->toolTip(), name);
    const QStringList lines = lb->shownLines();
    QVERIFY(!lines.isEmpty());
    // The last shown line ends with U+2026, the ellipsis, exactly when the row says the name is
    // cut.
    QCOMPARE(lines.last().endsWith(QChar(0x2026)), cut);
    if (!cut)
        QCOMPARE(lines, QStringList{name});
    // Whole lines only, each the name's next words; a name without a blank is broken between
    // letters.
    const int spacing = lb->fontMetrics().lineSpacing();
    // With a 15 px line spacing, for instance, a 40 px high label may show at most two lines.
    QVERIFY(int(lines.size()) * spacing <= lb->height());
    // A name with blanks is split at blanks, so its lines are joined with one; a name without
    // blanks is joined with nothing.
    const QString blank = name.contains(QLatin1Char(' ')) ? QStringLiteral(" ") : QString();
    // A letter cut from the rest of its word keeps its joined form, through a zero-width
    // joiner before the "…".
    const QString shownText = lines.join(blank).remove(QChar(0x200d));
    // chopped(cut) drops one character, the ellipsis, only when cut is true, and simplified folds
    // runs of blanks on both sides. For example, "Methyl" twenty times shown as "MethylMethylMe"
    // and "thylMeth…" joins to "MethylMethylMethylMeth", which starts the name.
    QVERIFY2(name.simplified().startsWith(shownText.simplified().chopped(cut)),
             qPrintable(lines.join(QLatin1Char('|'))));

    // What is painted stands inside the label with a pixel to spare (a name set at the left
    // starts at its edge): nothing of it is cut off.
    const QImage image = lb->grab().toImage();
    // The box is in logical pixels, as are the label's width and height it is compared with.
    const QRect ink = inkOf(image).box;
    QVERIFY(!ink.isNull());
    // A left-aligned name may start at x 0; a centred one must clear that edge like the other
    // three.
    const bool centred = lb->alignment() & Qt::AlignHCenter;
    QVERIFY2((ink.left() > 0 || !centred) && ink.right() < lb->width() - 1 && ink.top() > 0 &&
                 ink.bottom() < lb->height() - 1,
             qPrintable(QStringLiteral("ink %1,%2 to %3,%4 in %5 x %6")
                            .arg(ink.left())
                            .arg(ink.top())
                            .arg(ink.right())
                            .arg(ink.bottom())
                            .arg(lb->width())
                            .arg(lb->height())));

    // Every character is painted whatever the label's style: in the Diagram's bold italic as
    // much ink as the same label upright, about as wide and on as many lines.
    const QFont own = lb->font();
    // The same label is grabbed again upright and then given its own font back; for a label that
    // is not italic, both inks match and the bounds hold at once.
    QFont upright = own;
    upright.setItalic(false);
    lb->setFont(upright);
    const Ink plain = inkOf(lb->grab().toImage());
    lb->setFont(own);
    // The first grab, taken before the font was touched.
    const Ink painted = inkOf(image);
    const QString inks = QStringLiteral("%1 px over %2 x %3 against %4 px over %5 x %6 upright")
                             .arg(painted.pixels)
                             .arg(painted.box.width())
                             .arg(painted.box.height())
                             .arg(plain.pixels)
                             .arg(plain.box.width())
                             .arg(plain.box.height());
    // Ink must stay within 0.8 to 1.25 times the upright amount: 1000 upright pixels allow 801 to
    // 1249.
    QVERIFY2(painted.pixels > plain.pixels * 0.8 && painted.pixels < plain.pixels * 1.25,
             qPrintable(inks));
    QVERIFY2(painted.box.width() > plain.box.width() * 0.8, qPrintable(inks));
    // Heights may differ by at most half a line spacing, so one line more or less fails.
    QVERIFY2(qAbs(painted.box.height() - plain.box.height()) <= spacing / 2, qPrintable(inks));

    // A cut name in a right-to-left script ends where its reading stops: its last line's left
    // end is the "…", dots on the baseline, with no letter among them.
    if (cut && name.isRightToLeft()) {
        // A band one line high that ends a quarter line below the ink's bottom, so it holds the
        // last line.
        const QRect lastLine(0, ink.bottom() - spacing * 3 / 4, lb->width(), spacing);
        // The leftmost ink in that band, where a right-to-left line ends.
        const int left = inkOf(image, lastLine).box.left();
        // Half the ellipsis' advance, so the box covers only the dots at the line's end.
        const int dots = int(lb->fontMetrics().horizontalAdvance(QChar(0x2026)) / 2);
        const QRect end = inkOf(image, QRect(left, lastLine.top(), dots, spacing)).box;
        // Dots sit on the baseline and are short, while any letter reaches higher: with an ascent
        // of 12 px the ink may be at most 3 px high.
        QVERIFY2(end.height() <= lb->fontMetrics().ascent() / 4,
                 qPrintable(QStringLiteral("ink %1 px high at the left end").arg(end.height())));
    }

    // The tip holds the whole name, broken into lines that fit the screen: none runs off it.
    QHelpEvent help(QEvent::ToolTip, QPoint(1, 1), lb->mapToGlobal(QPoint(1, 1)));
    // Sent straight to the label, the ToolTip event shows the tip at once, without the hover
    // delay.
    QApplication::sendEvent(lb, &help);
    QLabel* tip = shownTip();
    QVERIFY(tip);
    const QRect screen = lb->screen()->availableGeometry();
    // frameGeometry includes the tip's frame, so the whole visible box must lie on the available
    // screen.
    const QRect shown = tip->frameGeometry();
    QString letters = tip->text();
    // Text and geometry are read first; the tip is then deleted, so none stays up for the next
    // row.
    delete tip;
    // Line breaks may replace blanks, so both newlines and blanks are dropped before the letters
    // are compared.
    QCOMPARE(letters.remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
             QString(name).remove(QLatin1Char(' ')));
    QVERIFY2(screen.contains(shown),
             qPrintable(QStringLiteral("tip %1,%2 to %3,%4 on a screen %5,%6 to %7,%8")
                            .arg(shown.left())
                            .arg(shown.top())
                            .arg(shown.right())
                            .arg(shown.bottom())
                            .arg(screen.left())
                            .arg(screen.top())
                            .arg(screen.right())
                            .arg(screen.bottom())));
}

void TestOutputs::openFromMain_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("next");  // the main window's button that has the focus after OK
    // Each output window and the main-window button that takes over after it: frmChemParm hands on
    // to cmdEnvParm, frmFishParm to cmdResults, frmResults to cmdDiag.
    QTest::newRow("Chemical Parameters") << "frmChemParm"
                                         << "cmdEnvParm";
    QTest::newRow("Environmental and Fish Parameters") << "frmFishParm"
                                                       << "cmdResults";
    QTest::newRow("Results") << "frmResults"
                             << "cmdDiag";
}

void TestOutputs::openFromMain()
{
    QFETCH(QString, window);
    QFETCH(QString, next);
    TestSupport::makePropertyStandIns(true);
    frmMain* m = computedMain();
    // A Compute that succeeded leaves cmdChemParm enabled.
    QVERIFY(m->cmdChemParm->isEnabled());
    QPushButton* open = m->findChild<QPushButton*>(window == "frmChemParm"   ? "cmdChemParm"
                                                   : window == "frmFishParm" ? "cmdEnvParm"
                                                                             : "cmdResults");
    QWidget* nextButton = m->findChild<QWidget*>(next);

    // Twice: each opening loads afresh, on the first tab, whatever tab was shown last.
    for (int opening = 0; opening < 2; ++opening) {
        QString seen;
        int tabAtOpen = -1;
        // The callback runs while the modal window is up: it records the window's name and opening
        // tab, turns to the last tab and clicks OK.
        TestSupport::onNextModal([&](QWidget* w) {
            seen = w->objectName();
            if (auto* tabs = w->findChild<TabControl*>()) {
                tabAtOpen = tabs->tab();
                // Leaving it on the last tab makes the second opening show whether the tab resets.
                tabs->setTab(tabs->count() - 1);
            }
            QVERIFY(!Ui::isHourglass());
            QTest::mouseClick(buttonOf(w, "cmdEP_OK"), Qt::LeftButton);
        });
        // The click opens the window modally, and the queued callback closes it through OK.
        QTest::mouseClick(open, Qt::LeftButton);
        QVERIFY(TestSupport::modalActionsDone());
        QCOMPARE(seen, window);
        // tabAtOpen is checked only for the two windows that tabCaptions_data lists with tabs.
        if (window != QLatin1String("frmChemParm"))
            QCOMPARE(tabAtOpen, 0);
        // OK unloads the window rather than only hiding it.
        QVERIFY(!Forms::isLoaded(window));
        // The main window's focusWidget names its focus child even while the window is not active.
        QCOMPARE(m->focusWidget(), nextButton);
        // It has the focus once the main window is active again.
        QApplication::setActiveWindow(m);
        // QTRY_COMPARE polls until the application's focus follows, up to its default timeout.
        QTRY_COMPARE(QApplication::focusWidget(), nextButton);
        QVERIFY(!Ui::isHourglass());
        // The deferred deletes run, so the next opening finds nothing left of the unloaded window.
        TestSupport::flushDeletes();
        // Away from the next button, so that the second OK has to move the focus again.
        m->cmdChemParm->setFocus();
    }
}

void TestOutputs::reopenShowsNewCompute_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("before");  // columns 0 and 1 of the row
    QTest::addColumn<QStringList>("after");
    // The row's name calls this a new water concentration; doubling it doubles the Bulk Water
    // molar concentration from 2.34E-05 to 4.68E-05.
    QTest::newRow("Results after a new water concentration")
        << "frmResults"
        << "grdFug" << 2 << QStringList{"Bulk Water", "2.34E-05"}
        << QStringList{"Bulk Water", "4.68E-05"};
    // After the same change the gill rate constant must stay at 82.6.
    QTest::newRow("Results' uptake after a new water concentration")
        << "frmResults"
        << "grdUptake" << 2 << QStringList{"Through Gills (k1)", "82.6"}
        << QStringList{"Through Gills (k1)", "82.6"};
    // The entered "25" replaces the derived 42.0 and shows as "25.0".
    QTest::newRow("Chemical Parameters after the constant was entered")
        << "frmChemParm"
        << "Grid1" << 3 << QStringList{"Henry's Law Constant", "42.0"}
        << QStringList{"Henry's Law Constant", "25.0"};
}

void TestOutputs::reopenShowsNewCompute()
{
    QFETCH(QString, window);
    QFETCH(QString, grid);
    QFETCH(int, row);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    TestSupport::makePropertyStandIns(true);
    frmMain* m = computedMain();
    // Only frmResults and frmChemParm rows exist, so any other window opens through cmdChemParm.
    QPushButton* open = window == "frmResults" ? m->cmdResults : m->cmdChemParm;

    // Opens the window modally and reads columns 0 and 1 of the row from inside the callback. It
    // then closes the window by OK and runs the deferred deletes, so the next call opens a fresh
    // window.
    auto openAndRead = [&](QStringList& texts) {
        TestSupport::onNextModal([&](QWidget* w) {
            FlexGrid* g = gridOf(w, grid);
            // Read while the window is up, since OK unloads it.
            texts = QStringList{g->textMatrix(row, 0), g->textMatrix(row, 1)};
            QTest::mouseClick(buttonOf(w, "cmdEP_OK"), Qt::LeftButton);
        });
        QTest::mouseClick(open, Qt::LeftButton);
        QVERIFY(TestSupport::modalActionsDone());
        TestSupport::flushDeletes();
    };
    QStringList first, second;
    openAndRead(first);
    QCOMPARE(first, before);

    // A new input, as its window's OK would store it, and Compute again.
    if (window == "frmResults") {
        // 0.006 is twice the fixture's 3.00E-03 g/m³ shown in grdInputConc.
        sim().CWTGM = 0.006f;
    } else {
        // The flag and the text are both set, as an OK would store an entered constant.
        sim().Henry.entered = true;
        sim().Henry.text = (QStringLiteral("25"));
    }
    // cmdRunSm is still enabled from computedMain, so this click reruns Compute on the new inputs.
    QTest::mouseClick(m->cmdRunSm, Qt::LeftButton);
    QVERIFY(m->cmdResults->isEnabled());
    openAndRead(second);
    QCOMPARE(second, after);
}

void TestOutputs::help_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<QString>("topic");
    // frmFishParm uses the small viewer and the other two the large one; topic is what
    // sim().HelpTopic must hold while the viewer is up.
    QTest::newRow("Chemical Parameters") << "frmChemParm"
                                         << "cmdCP_Help"
                                         << "frmHelpLarge"
                                         << "CHEMPARA";
    QTest::newRow("Environmental and Fish Parameters") << "frmFishParm"
                                                       << "cmdEP_Help"
                                                       << "frmHelpSmall"
                                                       << "ENVPARA";
    QTest::newRow("Results") << "frmResults"
                             << "cmdR_Help"
                             << "frmHelpLarge"
                             << "RESULTS";
}

void TestOutputs::help()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(QString, viewer);
    QFETCH(QString, topic);
    TestSupport::makePropertyStandIns(true);
    QWidget* w = Forms::get(window);
    w->show();
    auto* title = w->findChild<TitleStrip*>(QStringLiteral("Label1"));
    QVERIFY(title);
    // The title strip must not be grey before help opens.
    QVERIFY(!title->isGrey());

    QString opened, topicWhileUp;
    bool greyWhileUp = false;
    // While the viewer is up, its name, the help topic and the strip's grey state are recorded;
    // the viewer is then unloaded, which ends the modal.
    TestSupport::onNextModal([&](QWidget* v) {
        opened = v->objectName();
        topicWhileUp = sim().HelpTopic;
        greyWhileUp = title->isGrey();
        Forms::unload(v->objectName());
    });
    QTest::mouseClick(w->findChild<QPushButton*>(button), Qt::LeftButton);
    QVERIFY(TestSupport::modalActionsDone());
    QCOMPARE(opened, viewer);
    QCOMPARE(topicWhileUp, topic);
    QVERIFY(greyWhileUp);
    // Closing the viewer leaves the window that asked for help still loaded.
    QVERIFY(Forms::isLoaded(window));
}

// Builds the test's main function, which runs every private slot in order under an application
// object that the widgets, grabs and tool tips need.
QTEST_MAIN(TestOutputs)
#include "tst_outputs.moc"
