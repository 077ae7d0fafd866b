/*
 * Builds the Environmental and Fish Parameters window: a title strip, a framed fish name, a
 * two-tab control and OK and Help buttons. The first tab holds three grids of fish and food values
 * and the second one grid of suspended-particle values. The constructor creates and places every
 * control, then runs the load steps: it shows the fish name, fills the first tab's grids with
 * LoadTab1_EP, fills the particle grid with LoadTab3_EP, and opens on the first tab. Each value is
 * read once from sim() and written with Module2::FormatValue, with its unit in the next column.
 */
#include "output/frmfishparm.h"

#include <QGroupBox>
#include <QLabel>

#include "core/declarscalcs.h"
#include "core/frmmain.h"
#include "core/module2.h"
#include "output/outputparts.h"
#include "platform/grid.h"
#include "platform/namelabel.h"
#include "platform/tabs.h"
#include "platform/ui.h"

frmFishParm::frmFishParm() : Form(FormName, 7920, 6015)
{
    using namespace OutputParts;

    Label1 = new TitleStrip(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Environmental and Fish Parameters"));
    Ui::place(Label1, 0, 0, 8025, 255);

    Frame1 = Ui::frame(this, "Frame1", QString(), 3960, 360, 3735, 615);
    LblFish = Ui::centredName(Frame1, "LblFish", 120, 240, 3495, 255);

    tabEnvParam =
        new TabControl(this, QStringLiteral("tabEnvParam"),
                       {QStringLiteral("Fish && Food"), QStringLiteral("Suspended Particles")});
    Ui::place(tabEnvParam, 240, 1200, 7455, 4095);
    // Vertical offsets on tab 0 of the three stacked fish and food grids, top to bottom, in the
    // same units as the other placements.
    const int tops[3] = {600, 2280, 3240};
    for (int i = 0; i < 3; ++i) {
        // Each grid is created on the window and then moved onto tab 0 at the same left offset of
        // 600.
        grdFishFood[i] = new FlexGrid(this, QStringLiteral("grdFishFood(%1)").arg(i));
        tabEnvParam->placeOnTab(grdFishFood[i], 0, 600, tops[i]);
    }
    grdParticles = new FlexGrid(this, QStringLiteral("grdParticles"));
    tabEnvParam->placeOnTab(grdParticles, 1, 1320, 1320);

    cmdEP_OK = Ui::boldButton(this, "cmdEP_OK", "OK", 5280, 5520, 1095);
    cmdEP_OK->setDefault(true);
    cmdEP_Help = Ui::boldButton(this, "cmdEP_Help", "Help", 6600, 5520, 1095);

    connect(cmdEP_OK, &QPushButton::clicked, this, [this] { cmdEP_OK_Click(); });
    connect(cmdEP_Help, &QPushButton::clicked, this, [this] { cmdEP_Help_Click(); });

    // Load steps.
    Ui::hourglass();
    Ui::centre(this);
    LblFish->setName(sim().FishName);
    LoadTab1_EP();
    // The grids take the window background only after they are set up and filled.
    for (FlexGrid* g : grdFishFood)
        takeWindowBackground(g, this);
    LoadTab3_EP();
    takeWindowBackground(grdParticles, this);
    // Whatever tab placing the grids left selected, the window opens on the Fish and Food tab.
    tabEnvParam->setTab(0);
    Ui::defaultPointer();
}

void frmFishParm::LoadTab1_EP()
{
    using Module2::FormatValue;
    const SimulationState& s = sim();
    // Unit texts shared by this tab: cubic centimetres for the fish volume, cubic metres for its
    // converted value and for the lipid volume.
    const QString cm3 = QStringLiteral(" cm ") + s.Cubed;
    const QString m3 = QStringLiteral(" m ") + s.Cubed;

    FlexGrid* g = grdFishFood[0];
    // Column 0 is 3300 rather than 3250 wide so that the stand-in font's longest heading
    // keeps a pixel clear of the cell line.
    OutputParts::setUpGrid(g, 6, 5, {3300, 900, 650, 1000, 800}, {1, 3});
    // Row 0 has the value and unit in columns 1 and 2, with the same volume converted in columns 3
    // and 4; the rows below fill only column 1, with a unit in column 2 for the lipid volume
    // alone.
    g->setTextMatrix(0, 0, QStringLiteral("Fish Volume"));
    g->setTextMatrix(0, 1, FormatValue(s.VF));
    g->setTextMatrix(0, 2, cm3);
    g->setTextMatrix(0, 3, FormatValue(s.VFM));
    g->setTextMatrix(0, 4, m3);
    g->setTextMatrix(1, 0, QStringLiteral("Fish Lipid Volume Fraction"));
    g->setTextMatrix(1, 1, FormatValue(s.LF));
    g->setTextMatrix(2, 0, QStringLiteral("Fish Lipid Volume"));
    g->setTextMatrix(2, 1, FormatValue(s.VL));
    g->setTextMatrix(2, 2, m3);
    g->setTextMatrix(3, 0, QStringLiteral("Food Lipid Volume Fraction"));
    g->setTextMatrix(3, 1, FormatValue(s.LA));
    g->setTextMatrix(4, 0, QStringLiteral("Feeding Rate as % of body volume/day"));
    g->setTextMatrix(4, 1, FormatValue(s.FR));
    g->setTextMatrix(5, 0, QStringLiteral("Growth Rate as fraction of body volume/day"));
    g->setTextMatrix(5, 1, FormatValue(s.GR));

    // Row 0 has column titles over the two value columns 1 and 3, so each row below gives a water
    // phase and an organic phase value side by side; row 2's values have no units.
    g = grdFishFood[1];
    OutputParts::setUpGrid(g, 3, 5, {2900, 1100, 700, 1200, 800}, {1, 3});
    g->setTextMatrix(0, 1, QStringLiteral("Water Phase"));
    g->setTextMatrix(0, 3, QStringLiteral("Organic Phase"));
    g->setTextMatrix(1, 0, QStringLiteral("Gill Uptake Resistance"));
    g->setTextMatrix(1, 1, FormatValue(s.TAUW));
    g->setTextMatrix(1, 2, QStringLiteral(" hours"));
    g->setTextMatrix(1, 3, FormatValue(s.TAUO));
    g->setTextMatrix(1, 4, QStringLiteral(" hours"));
    g->setTextMatrix(2, 0, QStringLiteral("Gut Aborption Efficiency Parameters"));
    g->setTextMatrix(2, 1, FormatValue(s.GAW));
    g->setTextMatrix(2, 3, FormatValue(s.GAO));

    g = grdFishFood[2];
    // Two rows of one heading and one value each, with no unit column.
    OutputParts::setUpGrid(g, 2, 2, {2000, 1000}, {1});
    g->setTextMatrix(0, 0, QStringLiteral("Gut Absorption Efficiency"));
    g->setTextMatrix(0, 1, FormatValue(s.ED));
    g->setTextMatrix(1, 0, QStringLiteral("Digestion Factor, Q"));
    g->setTextMatrix(1, 1, FormatValue(s.DF));
}

void frmFishParm::LoadTab3_EP()
{
    using Module2::FormatValue;
    const SimulationState& s = sim();
    FlexGrid* g = grdParticles;
    // Columns 3 and 4 keep their default width and lie beyond the grid's width. Column 0 is
    // 3210 rather than 3100 wide, and the grid 5010 rather than 4900, so that the stand-in
    // font's longest heading keeps a pixel clear of the cell line.
    OutputParts::setUpGrid(g, 4, 5, {3210, 1100, 700}, {1, 3}, 5010);
    g->setTextMatrix(0, 0, QStringLiteral("Concentration of Susp. Particles in Water"));
    g->setTextMatrix(0, 1, FormatValue(s.CPM));
    g->setTextMatrix(0, 2, QStringLiteral(" g/m ") + s.Cubed);
    g->setTextMatrix(1, 0, QStringLiteral("Suspended Particle Density"));
    g->setTextMatrix(1, 1, FormatValue(s.DENP));
    g->setTextMatrix(1, 2, QStringLiteral(" kg/m ") + s.Cubed);
    g->setTextMatrix(2, 0, QStringLiteral("Organic Carbon Content of Susp. Particles"));
    g->setTextMatrix(2, 1, FormatValue(s.FOC));
    g->setTextMatrix(3, 0, QStringLiteral("Suspended Particle Volume Fraction"));
    g->setTextMatrix(3, 1, FormatValue(s.VFP));
}

void frmFishParm::cmdEP_OK_Click()
{
    // The window is unloaded by its FormName; focus then goes to the main window's Results button,
    // but only if the main window is still loaded.
    Forms::unload(QString::fromLatin1(FormName));
    if (frmMain* m = Forms::find<frmMain>())
        m->cmdResults->setFocus();
}

void frmFishParm::cmdEP_Help_Click()
{
    // The title strip is greyed and the help topic is stored in the shared state before the small
    // help window is shown modally.
    Label1->setBackColour(Ui::TitleGrey);
    sim().HelpTopic = QStringLiteral("ENVPARA");
    Forms::showModal(QStringLiteral("frmHelpSmall"));
}
