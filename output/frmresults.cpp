/*
 * Shows the outcome of the last Compute on four tabs. The constructor builds the two name frames,
 * the tab control and seven grids. It then calls the four LoadTab methods in turn; each sizes its
 * grids with OutputParts::setUpGrid and writes labels and values read from the shared simulation
 * state, and each filled grid then takes the window's background colour. Every number passes
 * through Module2::FormatValue, so the grids show the same text as the printed report for the same
 * state. OK unloads the window, so the next opening reads the state again.
 */
#include "output/frmresults.h"

#include <QGroupBox>
#include <QLabel>
#include <optional>

#include "core/declarscalcs.h"
#include "core/frmmain.h"
#include "core/module2.h"
#include "output/outputparts.h"
#include "platform/grid.h"
#include "platform/namelabel.h"
#include "platform/tabs.h"
#include "platform/ui.h"

namespace {

using Cell = std::optional<QString>;

// Writes one row, left to right, from column `first` on; a cell without text is left
// unwritten.
void writeRow(FlexGrid* g, int row, int first, std::initializer_list<Cell> texts)
{
    // For example, writeRow(g, 0, 1, {a, none, b}) writes cells (0,1) and (0,3) and leaves (0,2)
    // as it was. An empty optional still moves the column on, unlike an empty QString, which is
    // written and clears the cell.
    int col = first;
    for (const Cell& t : texts) {
        if (t)
            g->setTextMatrix(row, col, *t);
        ++col;
    }
}

QString F(const float& value)
{
    return Module2::FormatValue(value);
}

// Marks cells that have no value for their row, such as the gut's concentrations.
const QString Dash = QStringLiteral("-");

}  // namespace

frmResults::frmResults() : Form(FormName, 8715, 6360)
{
    using namespace OutputParts;

    Label1 = new TitleStrip(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Results"));
    Ui::place(Label1, 0, 0, 8775, 255);

    Frame1 = Ui::frame(this, "Frame1", QString(), 240, 360, 3735, 615);
    lblChemName = Ui::centredName(Frame1, "lblChemName", 120, 240, 3495, 255);
    Frame2 = Ui::frame(this, "Frame2", QString(), 4680, 360, 3735, 615);
    lblEnvName = Ui::centredName(Frame2, "lblEnvName", 120, 240, 3495, 255);

    SSTab1 =
        new TabControl(this, QStringLiteral("SSTab1"),
                       {QStringLiteral("Bioconcn && Res.Time"), QStringLiteral("Conc &&  Fugacity"),
                        QStringLiteral("Uptake"), QStringLiteral("Loss")});
    Ui::place(SSTab1, 240, 1080, 8175, 4455);
    // Each grid is a child of the window and placed on tab `tab` at (l, t) within it; the tab
    // indexes follow the caption order above.
    auto grid = [this](const char* name, int tab, int l, int t) {
        auto* g = new FlexGrid(this, QString::fromLatin1(name));
        SSTab1->placeOnTab(g, tab, l, t);
        return g;
    };
    grdInputConc = grid("grdInputConc", 0, 1320, 840);
    grdBCF = grid("grdBCF", 0, 1560, 1440);
    grdMetabol = grid("grdMetabol", 0, 1560, 2880);
    grdFug = grid("grdFug", 1, 360, 840);
    grdConcSusp = grid("grdConcSusp", 1, 2160, 3480);
    grdUptake = grid("grdUptake", 2, 360, 840);
    grdLoss = grid("grdLoss", 3, 360, 840);

    cmdEP_OK = Ui::boldButton(this, "cmdEP_OK", "OK", 6000, 5760, 1095);
    cmdEP_OK->setDefault(true);
    cmdR_Help = Ui::boldButton(this, "cmdR_Help", "Help", 7320, 5760, 1095);

    connect(cmdEP_OK, &QPushButton::clicked, this, [this] { cmdEP_OK_Click(); });
    connect(cmdR_Help, &QPushButton::clicked, this, [this] { cmdR_Help_Click(); });

    // Load steps: the names come from the state as the property windows' OK stored them.
    Ui::hourglass();
    // The names are read once here; the window has no show handler, so they change only when it is
    // loaded again.
    lblChemName->setName(sim().ChemName);
    lblEnvName->setName(sim().FishName);
    Ui::centre(this);
    // Each group of grids takes the window colour once its tab has been filled, in the same order
    // as the tabs.
    LoadTab1_R();
    for (FlexGrid* g : {grdInputConc, grdBCF, grdMetabol})
        takeWindowBackground(g, this);
    LoadTab2_R();
    for (FlexGrid* g : {grdFug, grdConcSusp})
        takeWindowBackground(g, this);
    LoadTab3_R();
    takeWindowBackground(grdUptake, this);
    LoadTab4_R();
    takeWindowBackground(grdLoss, this);
    // The window always opens on the first tab, whatever tab was last shown.
    SSTab1->setTab(0);
    Ui::defaultPointer();
}

void frmResults::LoadTab1_R()
{
    const SimulationState& s = sim();
    // An empty optional: writeRow skips these cells, which keeps a blank gap column between the
    // ratios and the factors.
    const Cell none;

    // Two rows and three columns with column 1 right-aligned; 4000 + 1000 + 500 gives the 5500
    // width. Only row 0 is written, and row 1 stays empty below it.
    OutputParts::setUpGrid(grdInputConc, 2, 3, {4000, 1000, 500}, {1}, 5500);
    writeRow(grdInputConc, 0, 0,
             {QStringLiteral("Chemical Concentration in Water"), F(s.CWTGM),
              QStringLiteral(" g/m") + s.Cubed});

    // The widths 1300 + 900 + 600 + 1300 + 900 add up to the 5000 given. Only column 1 is
    // right-aligned, so the factor values in column 4 keep the grid's default alignment.
    OutputParts::setUpGrid(grdBCF, 4, 5, {1300, 900, 600, 1300, 900}, {1}, 5000);
    writeRow(grdBCF, 0, 0,
             {QStringLiteral("Fugacity Ratios"), none, none, QStringLiteral("Concentration"),
              QStringLiteral("Factors")});
    writeRow(grdBCF, 1, 0,
             {QStringLiteral("   Fish/Water"), F(s.FFW), none, QStringLiteral("   BCF"), F(s.BCF)});
    writeRow(grdBCF, 2, 0,
             {QStringLiteral("   Fish/Food"), F(s.FFA), none, QStringLiteral("   BAF"), F(s.BAF)});
    writeRow(grdBCF, 3, 0,
             {QStringLiteral("   Food/Water"), F(s.FAW), none, QStringLiteral("   BMF"), F(s.BMF)});

    // Column 0 takes 30 twips of the last one, whose "days" needs less, so that the stand-in
    // font's "Overall Residence Time" keeps a pixel clear of the cell line.
    OutputParts::setUpGrid(grdMetabol, 3, 5, {1830, 1100, 350, 1000, 570}, {1}, 4850);
    // Each row shows the hourly value and its unit in columns 1 and 2 and the daily value and unit
    // in columns 3 and 4; the widths add up to the 4850 given.
    writeRow(grdMetabol, 0, 0,
             {QStringLiteral("Overall Residence Time"), F(s.TRES), QStringLiteral("h"), F(s.TRESD),
              QStringLiteral("days")});
    writeRow(grdMetabol, 1, 0,
             {QStringLiteral("Overall Half-time"), F(s.THALF), QStringLiteral("h"), F(s.THALFD),
              QStringLiteral("days")});
    writeRow(grdMetabol, 2, 0,
             {QStringLiteral("Overall Rate Constant"), F(s.KT), QStringLiteral("1/h"), F(s.KTD),
              QStringLiteral("1/days")});
}

void frmResults::LoadTab2_R()
{
    const SimulationState& s = sim();
    // Unlike `none`, this text is written, so the corner cells of both header rows are set to
    // empty text.
    const QString empty;  // written, with no text

    // Two header rows and eight body rows; 2200 plus four columns of 1200 gives 7300, and each
    // value column is right-aligned.
    OutputParts::setUpGrid(grdFug, 10, 5, {2200, 1500, 1200, 1200, 1200}, {1, 2, 3, 4}, 7300);
    writeRow(grdFug, 0, 0,
             {empty, QStringLiteral("Concentration"), QStringLiteral("Concentration"),
              QStringLiteral("Fugacity"), QStringLiteral("Z values")});
    writeRow(grdFug, 1, 0,
             {empty, QStringLiteral("mol/m ") + s.Cubed, QStringLiteral("g/m ") + s.Cubed,
              QStringLiteral("Pa"), QStringLiteral("mol/m") + s.Cubed + QStringLiteral(".Pa")});
    // The three water rows share fugacity FW, the two food rows FA and the two fish rows FF, while
    // both lipid rows use Z value ZL.
    writeRow(grdFug, 2, 0, {QStringLiteral("Bulk Water"), F(s.CWT), F(s.CWTGM), F(s.FW), F(s.ZBW)});
    writeRow(grdFug, 3, 0,
             {QStringLiteral("   Water (Dissolved)"), F(s.CW), F(s.CWGM), F(s.FW), F(s.ZW)});
    writeRow(grdFug, 4, 0,
             {QStringLiteral("   Suspended Particles"), F(s.CP), F(s.CPGM), F(s.FW), F(s.ZP)});
    writeRow(grdFug, 5, 0, {QStringLiteral("Food (Whole)"), F(s.CA), F(s.CAGM), F(s.FA), F(s.ZA)});
    writeRow(grdFug, 6, 0,
             {QStringLiteral("Food (Lipids)"), F(s.CAL), F(s.CALGM), F(s.FA), F(s.ZL)});
    writeRow(grdFug, 7, 0,
             {QStringLiteral("Fish (Whole Body)"), F(s.CF), F(s.CFGM), F(s.FF), F(s.ZF)});
    writeRow(grdFug, 8, 0,
             {QStringLiteral("Fish (Lipids)"), F(s.CFL), F(s.CFLGM), F(s.FF), F(s.ZL)});
    // The gut has only a fugacity; its other cells show Dash.
    writeRow(grdFug, 9, 0, {QStringLiteral("Gut"), Dash, Dash, F(s.FG), Dash});

    // Column 1 keeps its default width, beyond the grid's width, and is never written.
    OutputParts::setUpGrid(grdConcSusp, 3, 2, {4000}, {}, 4000);
    // Ten blanks indent both value lines under the heading text in the single written column.
    const QString indent = QStringLiteral("          ");
    grdConcSusp->setTextMatrix(0, 0,
                               QStringLiteral("Concentration of Chemical in Suspended Particles:"));
    grdConcSusp->setTextMatrix(1, 0, indent + F(s.CPMK) + QStringLiteral(" mg/kg  of particles"));
    grdConcSusp->setTextMatrix(
        2, 0,
        indent + F(s.CPWGM) + QStringLiteral(" g/m") + s.Cubed + QStringLiteral("  of water"));
}

void frmResults::LoadTab3_R()
{
    const SimulationState& s = sim();
    // Row 7 is never written and stays as an empty gap before the two gut transfer rows. The two
    // header rows start at column 1, so column 0 of rows 0 and 1 is never written.
    FlexGrid* g = grdUptake;
    OutputParts::setUpGrid(g, 10, 5, {2200, 1500, 1200, 1200, 1200}, {1, 2, 3, 4}, 7300);
    writeRow(g, 0, 1,
             {QStringLiteral("Rate Constant"), QStringLiteral("D Value"), QStringLiteral("Flux"),
              QStringLiteral("Flux")});
    writeRow(g, 1, 1,
             {QStringLiteral("1/h"), QStringLiteral("mol/Pa.h"), QStringLiteral("mol/h"),
              QStringLiteral("ug/day")});
    writeRow(g, 2, 0,
             {QStringLiteral("Through Gills (k1)"), F(s.K1), F(s.DV), F(s.NV1), F(s.NV1U)});
    writeRow(g, 3, 0,
             {QStringLiteral("From Food (gross)"), F(s.KAG), F(s.DAG), F(s.NAG), F(s.NAGU)});
    writeRow(g, 4, 0, {QStringLiteral("Total Uptake (gross)"), Dash, Dash, F(s.NUTG), F(s.NUTGU)});
    writeRow(g, 5, 0,
             {QStringLiteral("Effective from Food (net)"), F(s.KA), F(s.DA), F(s.NA), F(s.NAU)});
    writeRow(g, 6, 0,
             {QStringLiteral("Effective Total Uptake (net)"), Dash, Dash, F(s.NUT), F(s.NUTU)});
    // Both transfer directions print the same D value, DGB, with different fluxes.
    writeRow(g, 8, 0,
             {QStringLiteral("Gut to Body Transfer"), Dash, F(s.DGB), F(s.NGB), F(s.NGBU)});
    writeRow(g, 9, 0,
             {QStringLiteral("Body to Gut Transfer"), Dash, F(s.DGB), F(s.NBG), F(s.NBGU)});
}

void frmResults::LoadTab4_R()
{
    const SimulationState& s = sim();
    FlexGrid* g = grdLoss;
    // Nine rows and no gap row; the widths and alignment are the same as on the uptake tab.
    OutputParts::setUpGrid(g, 9, 5, {2200, 1500, 1200, 1200, 1200}, {1, 2, 3, 4}, 7300);
    writeRow(g, 0, 1,
             {QStringLiteral("Rate Constant"), QStringLiteral("D Value"), QStringLiteral("Flux"),
              QStringLiteral("Flux")});
    writeRow(g, 1, 1,
             {QStringLiteral("1/h"), QStringLiteral("mol/h.Pa"), QStringLiteral("mol/h"),
              QStringLiteral("ug/day")});
    writeRow(g, 2, 0,
             {QStringLiteral("Through Gills (k2)"), F(s.K2), F(s.DV), F(s.NV2), F(s.NV2U)});
    writeRow(g, 3, 0, {QStringLiteral("By Metabolism"), F(s.KM), F(s.DM), F(s.NM), F(s.NMU)});
    writeRow(g, 4, 0, {QStringLiteral("By Growth Dilution"), F(s.KG), F(s.DG), F(s.NG), F(s.NGU)});
    writeRow(g, 5, 0,
             {QStringLiteral("By Egestion (gross)"), F(s.KEG), F(s.DEG), F(s.NEG), F(s.NEGU)});
    writeRow(g, 6, 0,
             {QStringLiteral("Total Loss (gross)"), F(s.KTG), F(s.DTG), F(s.NLTG), F(s.NLTGU)});
    writeRow(g, 7, 0,
             {QStringLiteral("Effective by Egestion (net)"), F(s.KE), F(s.DE), F(s.NE), F(s.NEU)});
    // KT is the same value as the Overall Rate Constant on the first tab.
    writeRow(g, 8, 0,
             {QStringLiteral("Effective Total Loss (net)"), F(s.KT), F(s.DT), F(s.NLT), F(s.NLTU)});
}

void frmResults::cmdEP_OK_Click()
{
    // Unloading rather than hiding means the constructor, and so every LoadTab, runs again at the
    // next opening.
    Forms::unload(QString::fromLatin1(FormName));
    if (frmMain* m = Forms::find<frmMain>())
        m->cmdDiag->setFocus();
}

void frmResults::cmdR_Help_Click()
{
    // The title strip is turned grey and the topic stored in the shared state before the large
    // help window is shown modally.
    Label1->setBackColour(Ui::TitleGrey);
    sim().HelpTopic = QStringLiteral("RESULTS");
    Forms::showModal(QStringLiteral("frmHelpLarge"));
}
