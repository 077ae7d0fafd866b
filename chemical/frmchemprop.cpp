/*
 * The Chemical Properties window places its controls, wires its buttons and then runs load. load
 * fills the name list from dbChemData, shows the current record and takes the snapshot that Cancel
 * restores. OK runs the shared field check, copies the boxes into the simulation state and takes a
 * new snapshot. Picking a name, Save and Delete hand over to the DbConv conversation with
 * ChemSide::Side. SetFormValues and CompareFields both read whatever record dbChemData currently
 * holds.
 */
#include "chemical/frmchemprop.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <optional>

#include "chemical/chemfields.h"
#include "chemical/chemside.h"
#include "core/dbmode.h"
#include "core/declarscalcs.h"
#include "core/fieldchecks.h"
#include "core/frmmain.h"
#include "core/helptopics.h"
#include "core/snapshot.h"
#include "platform/msgbox.h"
#include "platform/numbers.h"
#include "platform/ui.h"

namespace {

const QString Dash = QStringLiteral("-");

// A box's text read as a number, as a Single; "-" and any other text that is not a number
// give 0.
float readSingle(const QLineEdit* box) {
    // An empty optional from Loc::readOrZero is also taken as 0.0, and the double is then narrowed
    // to float.
    return static_cast<float>(Loc::readOrZero(box->text()).value_or(0.0));
}

}  // namespace

bool frmChemProp::flagEntered(const QVariant& flagKaw) {
    // A null or invalid variant counts as derived; a text "0" converts and counts as entered,
    // while a text that does not convert counts as derived.
    if (!flagKaw.isValid() || flagKaw.isNull())
        return false;
    bool ok = false;
    const double v = flagKaw.toDouble(&ok);
    return ok && v == 0;
}

frmChemProp::frmChemProp() : Form(FormName, 8805, 4140) {
    Label1 = new TitleStrip(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Chemical Properties"));
    Ui::place(Label1, 0, 0, 8805, 255);

    Label2 = Ui::wrappedLabel(this, "Label2", QStringLiteral("Chemical Name"), 240, 570, 1335, 255);
    cboChemName = Ui::nameBox(this, "cboChemName", 1680, 540, 4815, 315);
    cmdNewChem = Ui::boldButton(this, "cmdNewChem", "New Chemical", 7080, 510, 1455);

    Frame1 = Ui::frame(this, "Frame1", QString(), 240, 1080, 3615, 1815);
    Label6 = Ui::wrappedLabel(Frame1, "Label6", QStringLiteral("Molar Mass (g/mol)"), 120, 285,
                              2295, 315);
    Text1 = Ui::valueBox(Frame1, "Text1", 2400, 300, 1095);
    Label10 = Ui::wrappedLabel(Frame1, "Label10", QStringLiteral("Log Kow"), 120, 765, 2295, 315);
    Text5 = Ui::valueBox(Frame1, "Text5", 2400, 780, 1095);
    Label3 =
        Ui::wrappedLabel(Frame1, "Label3", QStringLiteral("Metabolism Half-life in Fish (hours)"),
                         120, 1185, 2295, 435);
    Text2 = Ui::valueBox(Frame1, "Text2", 2400, 1260, 1095);
    // Frame1 starts hidden; SetFormValues shows it.
    Frame1->hide();

    Frame3 = Ui::frame(this, "Frame3", QStringLiteral("Kaw Options"), 3960, 1080, 4605, 1815);
    for (int i = 0; i < 2; ++i) {
        OptKaw[i] = new QRadioButton(Frame3);
        // ChemFields::checkList finds the options by these exact object names, so the check
        // depends on them.
        OptKaw[i]->setObjectName(QStringLiteral("OptKaw(%1)").arg(i));
    }
    Ui::place(OptKaw[0], 120, 315, 255, 255);
    Label4 = Ui::wrappedLabel(Frame3, "Label4", QString(), 420, 225, 2925, 435);
    Text6 = Ui::valueBox(Frame3, "Text6", 3390, 300, 1095);
    Ui::place(OptKaw[1], 120, 795, 255, 255);
    Label8 = Ui::wrappedLabel(Frame3, "Label8", QString(), 420, 765, 2925, 315);
    Text4 = Ui::valueBox(Frame3, "Text4", 3390, 780, 1095);
    Label7 = Ui::wrappedLabel(Frame3, "Label7", QStringLiteral("Vapour Pressure (Pa)"), 420, 1245,
                              2925, 315);
    Text3 = Ui::valueBox(Frame3, "Text3", 3390, 1260, 1095);
    // Called only after every box and label exists, since nameBoxes finds them by object name.
    ChemFields::nameBoxes(this, cboChemName);

    Frame2 = Ui::frame(this, "Frame2", QStringLiteral("Database Operations"), 240, 3060, 3615, 915);
    cmdSave = Ui::boldButton(Frame2, "cmdSave", "Save", 360, 360, 1335);
    cmdDelete = Ui::boldButton(Frame2, "cmdDelete", "Delete", 1920, 360, 1335);

    cmdCPOK = Ui::boldButton(this, "cmdCPOK", "OK", 5040, 3420, 1095);
    cdmCPCanc = Ui::boldButton(this, "cdmCPCanc", "Cancel", 6240, 3420, 1095);
    cmdCPHelp = Ui::boldButton(this, "cmdCPHelp", "Help", 7440, 3420, 1095);
    cmdCPOK->setDefault(true);
    setCancelButton(cdmCPCanc);
    // Down the name row, the general values, each option with its boxes, then the buttons.
    const QList<QWidget*> tabs{cboChemName, cmdNewChem, Text1,     Text5,     Text2,
                               OptKaw[0],   Text6,      OptKaw[1], Text4,     Text3,
                               cmdSave,     cmdDelete,  cmdCPOK,   cdmCPCanc, cmdCPHelp};
    for (int i = 1; i < tabs.size(); ++i)
        setTabOrder(tabs[i - 1], tabs[i]);

    connect(cboChemName, &NameBox::picked, this, [this] { cboChemName_Click(); });
    // Selecting an option by program runs the handler as a click does.
    for (QRadioButton* o : OptKaw) {
        connect(o, &QRadioButton::clicked, this, [this] { OptKaw_Click(); });
        // With click() both clicked and toggled fire, so OptKaw_Click can run twice; this does no
        // harm because it only sets enabled states.
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                OptKaw_Click();
        });
    }
    connect(cmdCPOK, &QPushButton::clicked, this, [this] { cmdCPOK_Click(); });
    connect(cdmCPCanc, &QPushButton::clicked, this, [this] { cdmCPCanc_Click(); });
    connect(cmdCPHelp, &QPushButton::clicked, this, [this] { cmdCPHelp_Click(); });
    connect(cmdNewChem, &QPushButton::clicked, this, [this] { cmdNewChem_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });

    load();
}

void frmChemProp::load() {
    SimulationState& s = sim();
    // DbMode and FieldError are reset first, so each load starts idle and unflagged.
    s.DbMode.clear();
    s.FieldError = false;
    Ui::centre(this);
    Ui::hourglass();

    // A database that cannot be read leaves the list and the boxes empty; the user is told.
    DbConv::loadNames(ChemSide::Side, dbChemData, cboChemName);

    // Option (0) is clicked before SetFormValues so the window has an option even when the record
    // cannot be shown; SetFormValues then clicks the stored one.
    OptKaw[0]->click();
    SetFormValues();

    // SnapshotTake asks SaveRestoreChem for the snapshot that Cancel's SnapshotRestore later goes
    // back to.
    s.SnapshotTake = true;
    Module2::SaveRestoreChem();
    Ui::defaultPointer();
}

void frmChemProp::SetFormValues() {
    const QString& cubed = sim().Cubed;
    Frame1->show();
    // Cubed is spliced into both captions, so Label8 reads "Water Solubility (g/m", then Cubed,
    // then ")".
    Label4->setText(QStringLiteral("Henry 's Law Constant (Pa.m ") + cubed +
                    QStringLiteral("/mol)"));
    Label8->setText(QStringLiteral("Water Solubility (g/m") + cubed + QStringLiteral(")"));

    // A value that cannot be shown ends the showing: the boxes after it keep their texts.
    auto show = [this](QLineEdit* box, const char* fieldName) {
        const std::optional<QString> t = dbChemData.text(QString::fromLatin1(fieldName));
        if (t)
            box->setText(*t);
        return t.has_value();
    };
    // When MW cannot be shown, neither LKOW nor TMH is tried and the option stays as load or the
    // last pick left it.
    if (!show(Text1, "MW") || !show(Text5, "LKOW") || !show(Text2, "TMH"))
        return;
    // FlagKaw 0 chooses option (0) with H; any other value chooses option (1) with WS and then VP.
    if (flagEntered(dbChemData.field(QStringLiteral("FlagKaw")))) {
        OptKaw[0]->click();
        Text6->setEnabled(true);
        if (!show(Text6, "H"))
            return;
        Text4->setEnabled(false);
        Text4->setText(Dash);
        Text3->setEnabled(false);
        Text3->setText(Dash);
    } else {
        OptKaw[1]->click();
        Text6->setEnabled(false);
        Text6->setText(Dash);
        Text4->setEnabled(true);
        if (!show(Text4, "WS"))
            return;
        Text3->setEnabled(true);
        // VP is the last box, so whether it could be shown no longer matters.
        show(Text3, "VP");
    }
}

void frmChemProp::OptKaw_Click() {
    // Only the enabled states follow the option; the texts stay as they are.
    const bool entered = OptKaw[0]->isChecked();
    // The captions follow their boxes, so the unused rows grey out as a whole.
    Text6->setEnabled(entered);
    Label4->setEnabled(entered);
    for (QWidget* w : {static_cast<QWidget*>(Text4), static_cast<QWidget*>(Label8),
                       static_cast<QWidget*>(Text3), static_cast<QWidget*>(Label7)})
        w->setEnabled(!entered);
}

void frmChemProp::cboChemName_Click() {
    Ui::setNormalBackColour(cboChemName);
    // SetFormValues runs only when DbConv::pick reports true, so otherwise the boxes keep their
    // texts.
    if (DbConv::pick(ChemSide::Side, dbChemData, cboChemName))
        SetFormValues();
}

void frmChemProp::CheckFields() {
    FieldChecks::run(ChemFields::checkList(this, cboChemName));
}

void frmChemProp::AssignVar() {
    SimulationState& s = sim();
    s.ChemName = cboChemName->currentText();
    s.MW = readSingle(Text1);
    s.TMH = readSingle(Text2);
    s.LKOW = readSingle(Text5);
    // Under option (1) Text6 holds "-", so H becomes 0; likewise VP and WS become 0 under option
    // (0).
    s.H = readSingle(Text6);
    s.VP = readSingle(Text3);
    s.WS = readSingle(Text4);
    s.Henry.entered = OptKaw[0]->isChecked();
    // The raw text of Text6 is kept beside the number.
    s.Henry.text = Text6->text();
}

void frmChemProp::cmdCPOK_Click() {
    SimulationState& s = sim();
    // FieldError is cleared first, because the check only ever sets it.
    s.FieldError = false;
    Ui::hourglass();
    CheckFields();
    if (!s.FieldError) {
        // The main window's environment button and Image2 are touched only when that window is
        // found; the rest of OK runs either way.
        hide();
        frmMain* main = Forms::find<frmMain>();
        if (main) {
            main->cmdEnvP->setEnabled(true);
            main->Image2->show();
        }
        AssignVar();
        // What was accepted is what the next Cancel goes back to.
        s.SnapshotTake = true;
        Module2::SaveRestoreChem();
        // No database conversation stays open once the values are accepted.
        s.DbMode.clear();
        if (main)
            main->cmdEnvP->setFocus();
    }
    Ui::defaultPointer();
}

void frmChemProp::cdmCPCanc_Click() {
    // The snapshot restored is the one from load or from the last OK.
    sim().SnapshotRestore = true;
    Module2::SaveRestoreChem();
    sim().DbMode.clear();
    hide();
    frmMain* main = Forms::find<frmMain>();
    // Focus moves to cmdEnvP only once Image2 is showing, which OK brings about.
    if (main && !main->Image2->isHidden())
        main->cmdEnvP->setFocus();
}

void frmChemProp::cmdCPHelp_Click() {
    Help::open(QStringLiteral("CHEMPROP"), Label1);
}

void frmChemProp::cmdNewChem_Click() {
    // The title strip turns grey before the modal New Chemical window opens; showModal returns
    // when it closes.
    Label1->setBackColour(Ui::TitleGrey);
    Forms::showModal(QStringLiteral("frmNewChem"));
}

void frmChemProp::CompareFields() {
    SimulationState& s = sim();
    // FieldsMatch starts true; the first of the six boxes that DbConv::shownDiffers finds unlike
    // its column sets it false and ends the loop. All six boxes are compared whatever the option,
    // so the dash boxes are compared too.
    s.FieldsMatch = true;
    Ui::hourglass();
    const struct {
        QLineEdit* box;
        const char* field;
    } pairs[] = {{Text1, "MW"}, {Text5, "LKOW"}, {Text2, "TMH"},
                 {Text6, "H"},  {Text4, "WS"},   {Text3, "VP"}};
    for (const auto& p : pairs) {
        if (DbConv::shownDiffers(p.box->text(), dbChemData.field(QString::fromLatin1(p.field)))) {
            s.FieldsMatch = false;
            break;
        }
    }
    Ui::defaultPointer();
}

bool frmChemProp::Search_DB() {
    // The name is searched as typed, for the Save operation.
    return DbConv::search(ChemSide::Side, cboChemName->currentText(), DbConv::Operation::Save);
}

void frmChemProp::cmdSave_Click() {
    SimulationState& s = sim();
    s.FieldError = false;
    Ui::hourglass();
    CheckFields();
    // The conversation is reached only when every field passed the check.
    if (!s.FieldError)
        DbConv::save(ChemSide::Side);
    Ui::defaultPointer();
}

void frmChemProp::cmdDelete_Click() {
    // Delete goes to the conversation without any field check.
    DbConv::remove(ChemSide::Side);
}
