/*
 * Lets the user pick or type a fish with its food and water, checks the thirteen values and
 * accepts them into the simulation state. Loading fills the name list from the table through the
 * window's data control, shows the current record and takes a snapshot. OK checks the values,
 * copies the boxes into the simulation and takes a new snapshot, while Cancel restores the last
 * one. EnvFields::RecordOrder ties each box name to a field and a simulation member, and the
 * display, the compare and the copy all walk it in that order. New Fish, Save and Delete pass
 * control to other windows.
 */
#include "environment/frmfishprop.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "core/declarscalcs.h"
#include "core/fieldchecks.h"
#include "core/frmmain.h"
#include "core/helptopics.h"
#include "core/snapshot.h"
#include "environment/envfields.h"
#include "environment/envside.h"
#include "platform/msgbox.h"
#include "platform/numbers.h"
#include "platform/ui.h"

namespace {

// The box read as a number, kept as a Single; a text that is not one gives 0.
float single(const QLineEdit* b) {
    // An empty result from readOrZero becomes 0. The cast to float keeps about seven significant
    // digits, so "0.123456789" is stored as roughly 0.1234568.
    return static_cast<float>(Loc::readOrZero(b->text()).value_or(0));
}

}  // namespace

frmFishProp::frmFishProp() : Form(FormName, 9000, 5220) {
    Label1 = new TitleStrip(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Environmental and Fish Properties"));
    Ui::place(Label1, 0, 0, 9000, 360);

    Label22 = Ui::label(this, "Label22", "Fish Name", 240, 585, 960);
    cboEnvName = Ui::nameBox(this, "cboEnvName", 1200, 540, 4680, 315);
    cmdNewEnv = Ui::button(this, "cmdNewEnv", "New Fish", 7545, 510, 1335);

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
    Label4 = Ui::label(Frame1, "Label4", "Feeding Rate as % of body volume/day", capL, 1440, capW);
    Text3 = Ui::valueBox(Frame1, "Text3", colA, 1410, colW);
    Label3 =
        Ui::label(Frame1, "Label3", "Growth Rate as fraction of body volume/day", capL, 1890, capW);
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
    EnvFields::nameBoxes(this, cboEnvName);

    Frame3 = Ui::frame(this, "Frame3", "Database Operations", 6000, 3480, 2880, 855);
    cmdSave = Ui::button(Frame3, "cmdSave", "Save", 240, 330, 1080);
    cmdDelete = Ui::button(Frame3, "cmdDelete", "Delete", 1560, 330, 1080);

    cmdEP_OK = Ui::button(this, "cmdEP_OK", "OK", 6000, 4605, 900);
    cmdEnvParmCanc = Ui::button(this, "cmdEnvParmCanc", "Cancel", 6990, 4605, 900);
    cmdEP_Help = Ui::button(this, "cmdEP_Help", "Help", 7980, 4605, 900);
    cmdEP_OK->setDefault(true);
    setCancelButton(cmdEnvParmCanc);

    // Tab order: the name, then the boxes as they stand, then the buttons.
    QWidget* order[] = {cboEnvName, cmdNewEnv, Text4,    Text5,          Text6,
                        Text3,      Text2,     Text8,    Text10,         Text11,
                        Text12,     Text1,     Text7,    Text13,         Text9,
                        cmdSave,    cmdDelete, cmdEP_OK, cmdEnvParmCanc, cmdEP_Help};
    // Links each widget to the next: twenty widgets give nineteen setTabOrder calls, from the name
    // box to Help.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(cboEnvName, &NameBox::picked, this, [this] { cboEnvName_Click(); });
    connect(cmdEP_OK, &QPushButton::clicked, this, [this] { cmdEP_OK_Click(); });
    connect(cmdEnvParmCanc, &QPushButton::clicked, this, [this] { cmdEnvParmCanc_Click(); });
    connect(cmdEP_Help, &QPushButton::clicked, this, [this] { cmdEP_Help_Click(); });
    connect(cmdNewEnv, &QPushButton::clicked, this, [this] { cmdNewEnv_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });

    // Load runs last, when every box it fills and every label it captions exists.
    Form_Load();
}

void frmFishProp::Form_Load() {
    SimulationState& s = sim();
    Ui::hourglass();
    // The unit captions get whatever the simulation holds in Cubed appended before the closing
    // bracket.
    Label15->setText(QStringLiteral("Fish Volume (cm ") + s.Cubed + QStringLiteral(")"));
    Label12->setText(QStringLiteral("Density (kg/m") + s.Cubed + QStringLiteral(")"));
    Label8->setText(QStringLiteral("Concentration of Particles (g/m ") + s.Cubed +
                    QStringLiteral(")"));
    Ui::centre(this);
    // A mode or a refusal left from an earlier opening is cleared before anything here can read
    // it.
    s.DbMode.clear();
    s.FieldError = false;

    // The window still opens, empty, when the table cannot be read; the user is told.
    DbConv::loadNames(EnvSide::Side, dbEnvData, cboEnvName);
    SetFormValues_EP();

    // Cancel calls the same SaveRestoreEnv with SnapshotRestore set, so the snapshot of the values
    // just loaded is what it goes back to.
    s.SnapshotTake = true;
    Module2::SaveRestoreEnv();
    Ui::defaultPointer();
}

void frmFishProp::SetFormValues_EP() {
    // Each box is found by its object name, so the names given at creation must match those in
    // RecordOrder. When a field has no value the loop returns, and that box and every later one
    // keep what they held before.
    for (const EnvFields::Box& b : EnvFields::RecordOrder) {
        const std::optional<QString> value = dbEnvData.text(QString::fromLatin1(b.field));
        if (!value)
            return;
        findChild<QLineEdit*>(QString::fromLatin1(b.box))->setText(*value);
    }
}

void frmFishProp::AssignValues() {
    SimulationState& s = sim();
    s.FishName = cboEnvName->currentText();
    // Each box is read through single and stored into its SimulationState member through the
    // pointer to member in RecordOrder. A box that cannot be read stores 0.
    for (const EnvFields::Box& b : EnvFields::RecordOrder)
        s.*(b.var) = single(findChild<QLineEdit*>(QString::fromLatin1(b.box)));
}

void frmFishProp::CompareFields() {
    SimulationState& s = sim();
    // FieldsMatch starts true. The first box that differs from its field clears it and ends the
    // loop, and when every box is equal it stays true.
    s.FieldsMatch = true;
    Ui::hourglass();
    for (const EnvFields::Box& b : EnvFields::RecordOrder) {
        const QLineEdit* box = findChild<QLineEdit*>(QString::fromLatin1(b.box));
        if (DbConv::shownDiffers(box->text(), dbEnvData.field(QString::fromLatin1(b.field)))) {
            s.FieldsMatch = false;
            break;
        }
    }
    Ui::defaultPointer();
}

void frmFishProp::CheckFields() {
    FieldChecks::run(EnvFields::checkList(this, cboEnvName));
}

bool frmFishProp::Search_envDB() {
    return DbConv::search(EnvSide::Side, cboEnvName->currentText(), DbConv::Operation::Save);
}

void frmFishProp::cboEnvName_Click() {
    Ui::setNormalBackColour(cboEnvName);
    // The boxes are refilled only when pick returns true. Otherwise they keep their contents.
    if (DbConv::pick(EnvSide::Side, dbEnvData, cboEnvName))
        SetFormValues_EP();
}

void frmFishProp::cmdEP_OK_Click() {
    SimulationState& s = sim();
    Ui::hourglass();
    // FieldError is cleared first, so a refusal from an earlier check does not block this one.
    // CheckFields sets it again at the first refused field, and the window then stays open.
    s.FieldError = false;
    CheckFields();
    if (!s.FieldError) {
        // The main window may not be loaded. Each use of it is guarded, and the rest of OK runs
        // either way.
        frmMain* main = Forms::find<frmMain>();
        if (main)
            main->cmdEmis->setEnabled(true);
        hide();
        if (main)
            main->Image3->show();
        AssignValues();
        // What was accepted is what the next Cancel goes back to.
        s.SnapshotTake = true;
        Module2::SaveRestoreEnv();
        if (main)
            main->cmdEmis->setFocus();
    }
    Ui::defaultPointer();
}

void frmFishProp::cmdEnvParmCanc_Click() {
    SimulationState& s = sim();
    // Asks SaveRestoreEnv for the snapshot taken at load or at the last accepted OK.
    s.SnapshotRestore = true;
    Module2::SaveRestoreEnv();
    s.DbMode.clear();
    hide();
    frmMain* main = Forms::find<frmMain>();
    // Image3 is shown by an accepted OK here. While it is hidden, the focus is left alone.
    if (main && !main->Image3->isHidden())
        main->cmdEmis->setFocus();
}

void frmFishProp::showModalChild(const char* form) {
    // The title is greyed while the child is open. frmNewFish sets it back to TitleColour on its
    // OK and on its Cancel.
    Label1->setBackColour(Ui::TitleGrey);
    Forms::showModal(QString::fromLatin1(form));
}

void frmFishProp::cmdEP_Help_Click() {
    Help::open(QStringLiteral("ENVPROP"), Label1);
}

void frmFishProp::cmdNewEnv_Click() {
    showModalChild("frmNewFish");
}

void frmFishProp::cmdSave_Click() {
    SimulationState& s = sim();
    s.FieldError = false;
    Ui::hourglass();
    CheckFields();
    // The save conversation starts only after the field check passes. Delete below starts without
    // any check.
    if (!s.FieldError)
        DbConv::save(EnvSide::Side);
    Ui::defaultPointer();
}

void frmFishProp::cmdDelete_Click() {
    DbConv::remove(EnvSide::Side);
}
