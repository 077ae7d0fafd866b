#include "output/frmchemparm.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>

#include "core/declarscalcs.h"
#include "core/frmmain.h"
#include "core/module2.h"
#include "output/outputparts.h"
#include "platform/grid.h"
#include "platform/namelabel.h"
#include "platform/numbers.h"
#include "platform/ui.h"

namespace {

// Whether the accepted Henry's law constant is derived from water solubility and vapour
// pressure.
bool henryDerived() { return !sim().Henry.entered; }

}  // namespace

frmChemParm::frmChemParm() : Form(FormName, 6750, 5445)
{
    using namespace OutputParts;

    Label1 = new TitleStrip(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Chemical Parameters"));
    Ui::place(Label1, 0, 0, 6735, 255);

    Frame1 = Ui::frame(this, "Frame1", QString(), 240, 360, 3495, 615);
    lblChemName = Ui::centredName(Frame1, "lblChemName", 120, 240, 3255, 255);

    Frame3 = Ui::frame(this, "Frame3", QString(), 240, 1080, 6255, 3615);
    Grid1 = new FlexGrid(Frame3, QStringLiteral("Grid1"));
    Ui::moveTo(Grid1, 240, 240);

    // Lies over row 8 of the grid, right of that row's heading; placed on the row once the
    // grid is laid out.
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::NoFrame);
    Frame2->setAutoFillBackground(true);
    Ui::place(Frame2, 2160, 3120, 2655, 255);
    // 2640 rather than 2535 wide: the stand-in font sets the text 105 twips wider.
    Label2 = Ui::label(Frame2, "Label2", "(dimensionless except where noted)", 0, 10, 2640);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    cmdEP_OK = Ui::boldButton(this, "cmdEP_OK", "OK", 4080, 4920, 1095);
    cmdEP_OK->setDefault(true);
    cmdCP_Help = Ui::boldButton(this, "cmdCP_Help", "Help", 5400, 4920, 1095);

    connect(cmdEP_OK, &QPushButton::clicked, this, [this] { cmdEP_OK_Click(); });
    connect(cmdCP_Help, &QPushButton::clicked, this, [this] { cmdCP_Help_Click(); });

    // Load steps.
    Ui::hourglass();
    Ui::centre(this);
    lblChemName->setName(sim().ChemName);
    LoadGrid1_CP();
    takeWindowBackground(Grid1, this);
    placeNoteOnRow();
    Ui::defaultPointer();
}

void frmChemParm::LoadGrid1_CP()
{
    using Module2::FormatValue;
    const SimulationState& s = sim();
    FlexGrid* g = Grid1;
    // The unit column takes 30 twips of the headings' so that the stand-in font's
    // " Pa.m ³/mol" keeps a pixel clear of the cell line.
    OutputParts::setUpGrid(g, 13, 5, {2270, 1000, 930, 1000, 700}, {1, 3}, 5900);

    g->setTextMatrix(0, 0, QStringLiteral("Molar Mass"));
    g->setTextMatrix(0, 1, Loc::plain(s.MW));
    g->setTextMatrix(0, 2, QStringLiteral(" g/mol"));

    g->setTextMatrix(1, 0, QStringLiteral("Water Solubility"));
    if (henryDerived()) {
        g->setTextMatrix(1, 1, FormatValue(s.WS));
        g->setTextMatrix(1, 2, QStringLiteral(" g/m") + s.Cubed);
        g->setTextMatrix(1, 3, FormatValue(s.WSM));
        g->setTextMatrix(1, 4, QStringLiteral(" mol/m") + s.Cubed);
    } else {
        g->setTextMatrix(1, 1, QStringLiteral("-"));
    }

    g->setTextMatrix(2, 0, QStringLiteral("Vapour Pressure"));
    if (henryDerived()) {
        g->setTextMatrix(2, 1, FormatValue(s.VP));
        g->setTextMatrix(2, 2, QStringLiteral(" Pa"));
    } else {
        g->setTextMatrix(2, 1, QStringLiteral("-"));
    }

    g->setTextMatrix(3, 0, QStringLiteral("Henry's Law Constant"));
    g->setTextMatrix(3, 1, FormatValue(s.H));
    g->setTextMatrix(3, 2, QStringLiteral(" Pa.m ") + s.Cubed + QStringLiteral("/mol"));

    g->setTextMatrix(5, 0, QStringLiteral("Metabolism Half-life in Fish"));
    g->setTextMatrix(5, 1, FormatValue(s.TMH));
    g->setTextMatrix(5, 2, QStringLiteral(" hours"));
    g->setTextMatrix(5, 3, FormatValue(s.TMHD));
    g->setTextMatrix(5, 4, QStringLiteral(" days"));

    g->setTextMatrix(6, 0, QStringLiteral("Metabolism Rate Constant"));
    g->setTextMatrix(6, 1, FormatValue(s.KM));
    g->setTextMatrix(6, 2, QStringLiteral(" 1/hour"));
    g->setTextMatrix(6, 3, FormatValue(s.KMD));
    g->setTextMatrix(6, 4, QStringLiteral(" 1/day"));

    g->setTextMatrix(8, 0, QStringLiteral("Partition Coefficients"));
    g->setTextMatrix(9, 0, QStringLiteral("   Log Kow"));
    g->setTextMatrix(9, 1, FormatValue(s.LKOW));
    g->setTextMatrix(10, 0, QStringLiteral("   Octanol-Water, Kow"));
    g->setTextMatrix(10, 1, FormatValue(s.KOW));
    g->setTextMatrix(11, 0, QStringLiteral("   Lipid-Water"));
    g->setTextMatrix(11, 1, FormatValue(s.KLW));
    g->setTextMatrix(12, 0, QStringLiteral("   Organic Carbon-Water, Koc"));
    g->setTextMatrix(12, 1, FormatValue(s.KOC));
    g->setTextMatrix(12, 2, QStringLiteral(" L/kg"));
}

void frmChemParm::placeNoteOnRow() {
    // The note covers row 8 down to its grid line and no further, and its text stands on the
    // row's middle as the row's heading does, whatever height the cell font gives the rows.
    const int row = 8;
    const QPoint top = Grid1->viewport()->mapTo(this, QPoint(0, Grid1->rowViewportPosition(row)));
    const int height = Grid1->rowHeight(row) - (Grid1->showGrid() ? 1 : 0);
    Frame2->setGeometry(Frame2->x(), top.y(), Frame2->width(), height);
    Label2->setGeometry(0, 0, Label2->width(), height);
}

void frmChemParm::cmdEP_OK_Click()
{
    Forms::unload(QString::fromLatin1(FormName));
    if (frmMain* m = Forms::find<frmMain>())
        m->cmdEnvParm->setFocus();
}

void frmChemParm::cmdCP_Help_Click()
{
    Label1->setBackColour(Ui::TitleGrey);
    sim().HelpTopic = QStringLiteral("CHEMPARA");
    Forms::showModal(QStringLiteral("frmHelpLarge"));
}
