// The third input step: a fish with its food and water, picked from the environment
// database or typed, checked and accepted into the simulation. Save and Delete start the
// database conversation with the message and confirmation windows, which reach the table
// through this window's data control.
#pragma once

#include "core/dbmode.h"
#include "platform/forms.h"
#include "platform/recordtable.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class NameBox;
class TitleStrip;
class VbButton;

class frmFishProp : public Form {
public:
    static constexpr const char* FormName = "frmFishProp";
    frmFishProp();

    // Shows the current record of dbEnvData in the thirteen boxes; stops at the first field
    // that has no value.
    void SetFormValues_EP();
    // FishName and the thirteen inputs of the simulation from the window.
    void AssignValues();
    // FieldsMatch: whether every box equals its field of the current record.
    void CompareFields();
    // The field check; sets FieldError at the first refused field.
    void CheckFields();
    // EnvFound: the case-insensitive search for the name; the cursor stays on the match.
    // False when the table could not be read: the user has been told.
    bool Search_envDB();

    TitleStrip* Label1;
    QLabel* Label22;
    NameBox* cboEnvName;
    VbButton* cmdNewEnv;

    QGroupBox* Frame1;  // Fish and Food
    QLabel *Label15, *Label14, *Label13, *Label11, *Label4, *Label3, *Label16, *Label17;
    QLabel* Label7[2];
    QLabel* Label2;
    QGroupBox* Frame2;  // Susp. Particles
    QLabel *Label8, *Label12, *Label9;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10,
        *Text11, *Text12, *Text13;

    QGroupBox* Frame3;  // Database Operations
    VbButton *cmdSave, *cmdDelete;
    VbButton *cmdEP_OK, *cmdEnvParmCanc, *cmdEP_Help;

    // The data control over table Env: never shown, one cursor shared by every window of
    // the environment side.
    RecordTable dbEnvData;

private:
    void Form_Load();
    void showModalChild(const char* form);

    void cboEnvName_Click();
    void cmdEP_OK_Click();
    void cmdEnvParmCanc_Click();
    void cmdEP_Help_Click();
    void cmdNewEnv_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
};
