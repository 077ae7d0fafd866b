// The New Chemical window: the user enters a chemical that is not in the database. OK checks
// the entries and hands them to the Chemical Properties window, which then shows them as if
// picked there; nothing is written to the database or to the simulation state. A reminder
// then says that only Save in the Chemical Properties window stores the chemical.
#pragma once

#include "platform/forms.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TitleStrip;
class VbButton;

class frmNewChem : public Form {
public:
    static constexpr const char* FormName = "frmNewChem";
    frmNewChem();

    // The field check of the chemical windows, with txtChemName as the name box.
    void CheckFields();
    // Writes this window's entries into the Chemical Properties window.
    void UpdateChemProp();

    TitleStrip* Label1;
    QLabel* Label2;
    QLineEdit* txtChemName;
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
    VbButton* cmdCPOK;
    VbButton* cdmCPCanc;
    VbButton* cmdCPHelp;

private:
    void OptKaw_Click();
    void cmdCPOK_Click();
    void cdmCPCanc_Click();
};
