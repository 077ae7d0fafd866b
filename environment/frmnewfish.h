// Entry of a fish with its environment that is not in the database. OK checks the entries
// and hands them to the fish window, which shows them as if picked there; nothing is stored
// until that window's Save.
#pragma once

#include "platform/forms.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class TitleStrip;
class VbButton;

class frmNewFish : public Form {
public:
    static constexpr const char* FormName = "frmNewFish";
    frmNewFish();

    // The field check, with txtNewEnv as the name; sets FieldError at the first refused field.
    void CheckFields();
    // Writes the name and the thirteen boxes, as typed, into the fish window.
    void UpdateEnvProp();

    TitleStrip* Label1;
    QLabel* Label22;
    QLineEdit* txtNewEnv;

    QGroupBox* Frame1;  // Fish and Food
    QLabel *Label15, *Label14, *Label13, *Label11, *Label4, *Label3, *Label16, *Label17;
    QLabel* Label7[2];
    QLabel* Label2;
    QGroupBox* Frame2;  // Susp. Particles
    QLabel *Label8, *Label12, *Label9;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10,
        *Text11, *Text12, *Text13;

    VbButton *cmdEP_OK, *cmdEnvParmCanc, *cmdEP_Help;

private:
    void Form_Load();

    void cmdEP_OK_Click();
    void cmdEnvParmCanc_Click();
    void cmdEP_Help_Click();
};
