/*
 * Takes a fish and an environment that are not yet stored, with the same boxes and captions as the
 * fish window but no database buttons. OK runs the shared field check with txtNewEnv as the name,
 * copies the name and the thirteen boxes into the fish window, unloads itself, then shows the
 * MsgEnvAddPermanently message and keeps the answer. Cancel only unloads. Either way the fish
 * window's title, greyed when it opened this window, gets its normal colour back.
 */
#include "environment/frmnewfish.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "core/declarscalcs.h"
#include "core/helptopics.h"
#include "core/fieldchecks.h"
#include "platform/msgbox.h"
#include "platform/ui.h"
#include "environment/envfields.h"
#include "environment/frmfishprop.h"

// The places of the Environmental and Fish Properties window, without its database row.
frmNewFish::frmNewFish() : Form(FormName, 8955, 5295) {
    Label1 = new TitleStrip(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("New Environment and Fish"));
    Ui::place(Label1, 0, 0, 8955, 360);

    Label22 = Ui::label(this, "Label22", "Fish Name", 240, 585, 960);
    txtNewEnv = Ui::valueBox(this, "txtNewEnv", 1200, 540, 4680, 315);

    // Captions on the left, boxes in two columns on the right.
    constexpr int capL = 120, capW = 3240, colA = 3420, colB = 4500, colW = 1020;
    Frame1 = Ui::frame(this, "Frame1", "Fish and Food", 120, 1020, 5760, 3960);
    Label15 = Ui::label(Frame1, "Label15", "", capL, 360, capW);
    Text4 = Ui::valueBox(Frame1, "Text4", colA, 330, colW);
    Label13 = Ui::label(Frame1, "Label13", "Fish Lipid", colA, 720, 1080);
    Label11 = Ui::label(Frame1, "Label11", "Food Lipid", colB, 720, 1200);
    Label14 = Ui::label(Frame1, "Label14", "Lipid Volume Fraction", capL, 990, capW);
    Text5 = Ui::valueBox(Frame1, "Text5", colA, 960, colW);
    Text6 = Ui::valueBox(Frame1, "Text6", colB, 960, colW);
    Label4 = Ui::label(Frame1, "Label4", "Feeding Rate (% of body weight/d)", capL, 1440, capW);
    Text3 = Ui::valueBox(Frame1, "Text3", colA, 1410, colW);
    Label3 =
        Ui::label(Frame1, "Label3", "Growth Rate (fraction of body volume/d)", capL, 1890, capW);
    Text2 = Ui::valueBox(Frame1, "Text2", colA, 1860, colW);
    Label7[0] = Ui::label(Frame1, "Label7(0)", "Water Phase", colA, 2280, 1080);
    Label7[1] = Ui::label(Frame1, "Label7(1)", "Organic Phase", colB, 2280, 1200);
    Label16 = Ui::label(Frame1, "Label16", "Gill Uptake Resistance (h)", capL, 2550, capW);
    Text8 = Ui::valueBox(Frame1, "Text8", colA, 2520, colW);
    Text10 = Ui::valueBox(Frame1, "Text10", colB, 2520, colW);
    Label17 = Ui::label(Frame1, "Label17", "Gut Absorption Efficiency", capL, 3000, capW);
    Text11 = Ui::valueBox(Frame1, "Text11", colA, 2970, colW);
    Text12 = Ui::valueBox(Frame1, "Text12", colB, 2970, colW);
    Label2 = Ui::label(Frame1, "Label2", "Digestion Factor, Q", capL, 3450, capW);
    Text1 = Ui::valueBox(Frame1, "Text1", colA, 3420, colW);

    // Each caption above its box.
    Frame2 = Ui::frame(this, "Frame2", "Susp. Particles", 6000, 1020, 2880, 2340);
    Label8 = Ui::label(Frame2, "Label8", "", 120, 300, 2700);
    Text7 = Ui::valueBox(Frame2, "Text7", 120, 540, 1320);
    Label12 = Ui::label(Frame2, "Label12", "", 120, 990, 2700);
    Text13 = Ui::valueBox(Frame2, "Text13", 120, 1230, 1320);
    Label9 = Ui::label(Frame2, "Label9", "Organic Carbon Content", 120, 1680, 2700);
    Text9 = Ui::valueBox(Frame2, "Text9", 120, 1920, 1320);
    EnvFields::nameBoxes(this, txtNewEnv);

    cmdEP_OK = Ui::button(this, "cmdEP_OK", "OK", 6000, 4680, 900);
    cmdEnvParmCanc = Ui::button(this, "cmdEnvParmCanc", "Cancel", 6990, 4680, 900);
    cmdEP_Help = Ui::button(this, "cmdEP_Help", "Help", 7980, 4680, 900);
    cmdEP_OK->setDefault(true);
    setCancelButton(cmdEnvParmCanc);

    // Tab order: the name, then the boxes as they stand, then the buttons.
    QWidget* order[] = {txtNewEnv, Text4,  Text5,    Text6,          Text3,     Text2,
                        Text8,     Text10, Text11,   Text12,         Text1,     Text7,
                        Text13,    Text9,  cmdEP_OK, cmdEnvParmCanc, cmdEP_Help};
    // Each widget is linked to the next: seventeen widgets give sixteen calls.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
    // Focus starts in the name box, the first stop of the tab order.
    txtNewEnv->setFocus();

    connect(cmdEP_OK, &QPushButton::clicked, this, [this] { cmdEP_OK_Click(); });
    connect(cmdEnvParmCanc, &QPushButton::clicked, this, [this] { cmdEnvParmCanc_Click(); });
    connect(cmdEP_Help, &QPushButton::clicked, this, [this] { cmdEP_Help_Click(); });

    // Form_Load sets only the three unit captions; nothing is read from the table.
    Form_Load();
}

void frmNewFish::Form_Load() {
    SimulationState& s = sim();
    Ui::hourglass();
    Label12->setText(QStringLiteral("Density (kg/m") + s.Cubed + QStringLiteral(")"));
    Label15->setText(QStringLiteral("Fish Volume (cm ") + s.Cubed + QStringLiteral(")"));
    Label8->setText(QStringLiteral("Concentration of Particles (g/m ") + s.Cubed +
                    QStringLiteral(")"));
    Ui::defaultPointer();
}

void frmNewFish::CheckFields() {
    // It uses the same check list as the fish window, built around txtNewEnv, so a new name is
    // checked as a typed name would be there.
    FieldChecks::run(EnvFields::checkList(this, txtNewEnv));
}

void frmNewFish::UpdateEnvProp() {
    frmFishProp* w = Forms::find<frmFishProp>();
    // Without a loaded fish window there is nowhere to write, and nothing is copied.
    if (!w)
        return;
    // Only the edit field: the list, the current record and the table stay as they are.
    w->cboEnvName->setEditText(txtNewEnv->text());
    // Boxes are matched by object name, so both windows must keep the same thirteen names for each
    // box to find its counterpart.
    for (const char* name : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8",
                             "Text9", "Text10", "Text11", "Text12", "Text13"}) {
        const QString n = QString::fromLatin1(name);
        w->findChild<QLineEdit*>(n)->setText(findChild<QLineEdit*>(n)->text());
    }
}

void frmNewFish::cmdEP_OK_Click() {
    SimulationState& s = sim();
    Ui::hourglass();
    s.FieldError = false;
    // FieldError is cleared before the check, so only this check decides. A refusal keeps the
    // window open with nothing copied.
    CheckFields();
    if (!s.FieldError) {
        if (frmFishProp* w = Forms::find<frmFishProp>())
            w->Label1->setBackColour(Ui::TitleColour);
        // UpdateEnvProp reads this window's boxes, so it runs before the unload.
        UpdateEnvProp();
        Forms::unload(QString::fromLatin1(FormName));
        // The message box's return is kept as text: a return of 6, for example, is stored as "6".
        s.MsgAnswer = QString::number(MsgBox(s.Messages.MsgEnvAddPermanently, s.MsgStyle.toInt(),
                                             s.Messages.TitleSaveEnvToDB));
    }
    Ui::defaultPointer();
}

void frmNewFish::cmdEnvParmCanc_Click() {
    // Cancel copies nothing. The fish window keeps its boxes, and only its title colour is
    // restored.
    if (frmFishProp* w = Forms::find<frmFishProp>())
        w->Label1->setBackColour(Ui::TitleColour);
    Forms::unload(QString::fromLatin1(FormName));
    Ui::defaultPointer();
}

void frmNewFish::cmdEP_Help_Click() {
    Help::open(QStringLiteral("NEWENV"), Label1);
}
