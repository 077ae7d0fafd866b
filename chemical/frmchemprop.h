// The Chemical Properties window: the second input step. The user picks a chemical from the
// chemical database (or types one), edits its values for the simulation, chooses how the
// Henry's law constant is given, and starts the database operations on table Chemicals.
//
// The window's data control `dbChemData` is the one way into the chemical database for every
// window of this side: the message and confirmation windows reach it through
// `Forms::find<frmChemProp>()->dbChemData` while this window is loaded (it stays loaded
// until New Simulation unloads it).
#pragma once

#include <QVariant>

#include "platform/forms.h"
#include "platform/recordtable.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class NameBox;
class QRadioButton;
class TitleStrip;
class VbButton;

class frmChemProp : public Form {
public:
    static constexpr const char* FormName = "frmChemProp";
    frmChemProp();

    // Shows the current record of dbChemData in the boxes and the option; stops at the first
    // value that cannot be shown.
    void SetFormValues();
    // Copies the window into the simulation state, each box read as a number in the user's
    // locale ("-" reads as 0).
    void AssignVar();
    // Compares the six boxes with the current record; sets FieldsMatch.
    void CompareFields();
    // The field check of the window; sets FieldError at the first refused field.
    void CheckFields();
    // The case-insensitive search of table Chemicals for the name box's text; sets ChemFound
    // and leaves the cursor on the first match. False when the table could not be read: the
    // user has been told and the conversation has ended.
    bool Search_DB();

    // Whether a stored FlagKaw means a constant entered directly: only a value equal to 0
    // does; an absent or other value means one derived from solubility and vapour pressure.
    static bool flagEntered(const QVariant& flagKaw);

    TitleStrip* Label1;
    QLabel* Label2;
    NameBox* cboChemName;
    VbButton* cmdNewChem;

    QGroupBox* Frame1;
    QLabel* Label6;
    QLineEdit* Text1;  // MW
    QLabel* Label10;
    QLineEdit* Text5;  // LKOW
    QLabel* Label3;
    QLineEdit* Text2;  // TMH

    QGroupBox* Frame3;
    QRadioButton* OptKaw[2];  // (0) constant entered, (1) derived
    QLabel* Label4;
    QLineEdit* Text6;  // H
    QLabel* Label8;
    QLineEdit* Text4;  // WS
    QLabel* Label7;
    QLineEdit* Text3;  // VP

    QGroupBox* Frame2;
    VbButton* cmdSave;
    VbButton* cmdDelete;

    VbButton* cmdCPOK;
    VbButton* cdmCPCanc;
    VbButton* cmdCPHelp;

    // The hidden data control over table Chemicals.
    RecordTable dbChemData;

private:
    void load();
    void cboChemName_Click();
    void OptKaw_Click();
    void cmdCPOK_Click();
    void cdmCPCanc_Click();
    void cmdCPHelp_Click();
    void cmdNewChem_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
};
