// The confirmation window of every Save or Delete of a chemical: shows what is about to
// happen to which chemical, with its values, and on OK carries it out. What it shows and
// does follows DbMode alone: an addition (ADD, ADD_R), a change (CHANGE), a deletion from
// the database (DELETE_DB) or a removal from the simulation only (every other mode).
//
// The record operations work on the Chemical Properties window's data control; their input
// is this window's name and value labels (Label5, Label8, Label14, Label9, Label13, Label16)
// and the option of the Chemical Properties window.
#pragma once

#include "platform/forms.h"

class LinesLabel;
class QGroupBox;
class QLabel;
class TitleStrip;
class VbButton;

class frmDatabaseOp : public Form {
public:
    static constexpr const char* FormName = "frmDatabaseOp";
    frmDatabaseOp();

    // Texts, name and values by mode.
    void FormSettings();
    // The values as typed in the Chemical Properties window.
    void SetFrames();
    // The values of the stored record of the name in Label5.
    void SetFrames_DEL();

    // The case-insensitive search for the name in Label5; sets ChemFound and leaves the
    // cursor on the first match.
    void Search_DB();
    // The record operations. A write that the database refuses changes nothing and returns
    // false with the reason; a change or deletion whose name is not found changes nothing.
    bool AddRecord(QString* error = nullptr);
    bool ChangeRecord(QString* error = nullptr);
    bool DeleteRecord(QString* error = nullptr);
    // Refills the Chemical Properties window's list from the table and shows the record of
    // the operation (ADD, ADD_R, CHANGE) or the first record of the table.
    void UpdateChemProp();

    TitleStrip* Label3;
    QLabel* Image1;
    LinesLabel* Label1;  // what will happen
    LinesLabel* Label2;  // what to do
    QGroupBox* Frame1;
    QLabel* Label4;
    QLabel* Label5;  // the chemical name of the operation
    QGroupBox* Frame2;
    QLabel* Label7;
    QLabel* Label8;  // molar mass
    QLabel* Label15;
    QLabel* Label14;  // log Kow
    QLabel* Label6;
    QLabel* Label9;  // metabolism half-life
    QLabel* Label10;
    QLabel* Label13;  // Henry's law constant or water solubility
    QLabel* Label12;
    QLabel* Label16;  // vapour pressure
    VbButton* cmdDB_OK;
    VbButton* cmdDB_Canc;
    VbButton* cmdDB_Help;

private:
    void cmdDB_OK_Click();
    void cmdDB_Canc_Click();
    // The caption of row 4, and whether the vapour-pressure row is shown.
    void setHenryRow(bool entered);
};
