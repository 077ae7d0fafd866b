/*
 * Builds the New Chemical window and handles its three buttons. The two Henry's law options switch
 * which boxes can be filled: the constant box alone, or water solubility together with vapour
 * pressure. OK clears SimulationState::FieldError and runs the shared chemical field check. Only
 * when that check passes does it copy every entry into the open Chemical Properties window, unload
 * this window and show the add-permanently reminder, keeping the answer in MsgAnswer. OK and
 * Cancel both reset the Chemical Properties title strip to Ui::TitleColour before unloading.
 */
#include "chemical/frmnewchem.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "chemical/chemfields.h"
#include "chemical/frmchemprop.h"
#include "core/declarscalcs.h"
#include "core/fieldchecks.h"
#include "core/helptopics.h"
#include "platform/msgbox.h"
#include "platform/ui.h"

namespace {

const QString Dash = QStringLiteral("-");

}  // namespace

frmNewChem::frmNewChem() : Form(FormName, 5730, 5895) {
    Ui::hourglass();
    Label1 = new TitleStrip(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("New Chemical"));
    Ui::place(Label1, 0, 0, 5730, 255);

    Label2 = Ui::wrappedLabel(this, "Label2", QStringLiteral("Chemical Name"), 240, 540, 1335, 255);
    txtChemName = Ui::valueBox(this, "txtChemName", 1680, 525, 3795);

    Frame1 = Ui::frame(this, "Frame1", QString(), 240, 1020, 5250, 1695);
    Label6 = Ui::wrappedLabel(Frame1, "Label6", QStringLiteral("Molar Mass (g/mol)"), 120, 270,
                              3375, 315);
    Text1 = Ui::valueBox(Frame1, "Text1", 3960, 285, 1095);
    Label10 = Ui::wrappedLabel(Frame1, "Label10", QStringLiteral("Log Kow"), 120, 750, 3375, 315);
    Text5 = Ui::valueBox(Frame1, "Text5", 3960, 765, 1095);
    Label3 =
        Ui::wrappedLabel(Frame1, "Label3", QStringLiteral("Metabolism Half-Life in Fish  (hours)"),
                         120, 1230, 3375, 315);
    Text2 = Ui::valueBox(Frame1, "Text2", 3960, 1245, 1095);

    Frame3 = Ui::frame(this, "Frame3", "Henry's Law Constant", 240, 2880, 5250, 1935);
    // Both options are children of Frame3, so Qt's automatic exclusivity among sibling radio
    // buttons keeps only one of them checked.
    for (int i = 0; i < 2; ++i) {
        OptKaw[i] = new QRadioButton(Frame3);
        OptKaw[i]->setObjectName(QStringLiteral("OptKaw(%1)").arg(i));
    }
    Ui::place(OptKaw[0], 120, 405, 255, 255);
    Label4 = Ui::wrappedLabel(Frame3, "Label4", QString(), 420, 360, 3435, 315);
    Text6 = Ui::valueBox(Frame3, "Text6", 3960, 375, 1095);
    Ui::place(OptKaw[1], 120, 885, 255, 255);
    Label8 = Ui::wrappedLabel(Frame3, "Label8", QString(), 420, 840, 3435, 315);
    Text4 = Ui::valueBox(Frame3, "Text4", 3960, 855, 1095);
    Label7 = Ui::wrappedLabel(Frame3, "Label7", QStringLiteral("Vapour Pressure (Pa)"), 420, 1320,
                              3435, 315);
    Text3 = Ui::valueBox(Frame3, "Text3", 3960, 1335, 1095);
    ChemFields::nameBoxes(this, txtChemName);

    cmdCPOK = Ui::boldButton(this, "cmdCPOK", "OK", 1080, 5280, 1095);
    cdmCPCanc = Ui::boldButton(this, "cdmCPCanc", "Cancel", 2318, 5280, 1095);
    cmdCPHelp = Ui::boldButton(this, "cmdCPHelp", "Help", 3555, 5280, 1095);
    cmdCPOK->setDefault(true);
    setCancelButton(cdmCPCanc);
    const QList<QWidget*> tabs{txtChemName, Text1, Text5,   Text2,     Text6,
                               Text4,       Text3, cmdCPOK, cdmCPCanc, cmdCPHelp};
    // Chains the tab order pairwise, from the name box through the six value boxes to the three
    // buttons; starting at 1 links each widget to the one before it.
    for (int i = 1; i < tabs.size(); ++i)
        setTabOrder(tabs[i - 1], tabs[i]);

    // Only a switch of the option runs the handler, by the user or by the program.
    for (QRadioButton* o : OptKaw) {
        // Each switch emits toggled twice: false from the option turned off and true from the one
        // turned on. Reacting only to true gives one handler call per switch.
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                OptKaw_Click();
        });
    }
    connect(cmdCPOK, &QPushButton::clicked, this, [this] { cmdCPOK_Click(); });
    connect(cdmCPCanc, &QPushButton::clicked, this, [this] { cdmCPCanc_Click(); });
    connect(cmdCPHelp, &QPushButton::clicked, this,
            [this] { Help::open(QStringLiteral("NEWCHEM"), Label1); });

    // The load.
    Ui::centre(this);
    // The cube sign comes from the simulation state and is spliced into both unit captions.
    const QString& cubed = sim().Cubed;
    Label4->setText(QStringLiteral("Henry 's Law Constant (Pa.m ") + cubed +
                    QStringLiteral("/mol)"));
    Label8->setText(QStringLiteral("Water Solubility (g/m") + cubed + QStringLiteral(")"));
    // This is set after the handlers are connected, so checking OptKaw(0) runs OptKaw_Click. That
    // gives the start state: Text6 empty and usable, and Text4 and Text3 showing a dash and
    // disabled.
    OptKaw[0]->setChecked(true);
    Ui::defaultPointer();
}

void frmNewChem::OptKaw_Click() {
    // Every switch empties the boxes that come into use: what was typed there is lost.
    const bool entered = OptKaw[0]->isChecked();
    // Example: with OptKaw(1) picked, Text6 becomes "-" and disabled, while Text4 and Text3 become
    // empty and usable and their captions are enabled.
    Text6->setText(entered ? QString() : Dash);
    Text6->setEnabled(entered);
    Label4->setEnabled(entered);
    for (QLineEdit* box : {Text4, Text3}) {
        box->setText(entered ? Dash : QString());
        box->setEnabled(!entered);
    }
    Label8->setEnabled(!entered);
    Label7->setEnabled(!entered);
}

void frmNewChem::CheckFields() {
    FieldChecks::run(ChemFields::checkList(this, txtChemName));
}

// Does nothing when the Chemical Properties window is not loaded.
void frmNewChem::UpdateChemProp() {
    frmChemProp* chem = Forms::find<frmChemProp>();
    if (!chem)
        return;
    // The name goes into the edit field only: the list stays as the table gave it.
    chem->cboChemName->setEditText(txtChemName->text());
    chem->Text1->setText(Text1->text());
    chem->Text5->setText(Text5->text());
    chem->Text2->setText(Text2->text());
    if (OptKaw[0]->isChecked()) {
        // The option is clicked first and the box texts and states are written after it. They are
        // therefore what the Chemical Properties window keeps, whatever its own option handler did
        // to those boxes; the boxes not in use get a dash.
        chem->OptKaw[0]->click();
        chem->Text6->setEnabled(true);
        chem->Text6->setText(Text6->text());
        chem->Text4->setEnabled(false);
        chem->Text4->setText(Dash);
        chem->Text3->setEnabled(false);
        chem->Text3->setText(Dash);
    } else {
        chem->OptKaw[1]->click();
        chem->Text4->setEnabled(true);
        chem->Text4->setText(Text4->text());
        chem->Text3->setEnabled(true);
        chem->Text3->setText(Text3->text());
        chem->Text6->setEnabled(false);
        chem->Text6->setText(Dash);
    }
}

void frmNewChem::cmdCPOK_Click() {
    SimulationState& s = sim();
    Ui::hourglass();
    // Cleared before the check, so a flag left from an earlier check cannot block this OK. If the
    // check sets it, nothing is copied and the window stays open with its entries.
    s.FieldError = false;
    CheckFields();
    if (!s.FieldError) {
        if (frmChemProp* chem = Forms::find<frmChemProp>())
            chem->Label1->setBackColour(Ui::TitleColour);
        UpdateChemProp();
        Forms::unload(QString::fromLatin1(FormName));
        // The reminder comes once this window has gone.
        s.MsgAnswer = QString::number(MsgBox(s.Messages.MsgChemAddPermanently, s.MsgStyle.toInt(),
                                             s.Messages.TitleSaveChemToDB));
    }
    Ui::defaultPointer();
}

void frmNewChem::cdmCPCanc_Click() {
    if (frmChemProp* chem = Forms::find<frmChemProp>())
        chem->Label1->setBackColour(Ui::TitleColour);
    Forms::unload(QString::fromLatin1(FormName));
}
