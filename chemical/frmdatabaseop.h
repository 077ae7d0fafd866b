// The confirmation window of every Save or Delete of a chemical: shows what is about to
// happen to which chemical, with its values, and on OK carries it out. What it shows and
// does follows DbMode alone: an addition (ADD, ADD_R), a change (CHANGE), a deletion from
// the database (DELETE_DB) or a removal from the simulation only (every other mode).
//
// The record operations work on the Chemical Properties window's data control; their input
// is this window's name and value labels (Label5, Label8, Label14, Label9, Label13, Label16)
// and the option of the Chemical Properties window.
#pragma once

#include <memory>

#include "core/dbconversation.h"
#include "platform/forms.h"
#include "platform/namelabel.h"

class LinesLabel;
class QGroupBox;
class QLabel;
class TitleStrip;
class VbButton;

class frmDatabaseOp : public Form, private DbConv::Confirmation::Values {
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
    // cursor on the first match. False when the table could not be read: the conversation
    // has ended.
    bool Search_DB();

    TitleStrip* Label3;
    QLabel* Image1;
    LinesLabel* Label1;  // what will happen
    LinesLabel* Label2;  // what to do
    QGroupBox* Frame1;
    QLabel* Label4;
    NameLabel* Label5;  // the chemical name of the operation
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
    void showTyped() override { SetFrames(); }
    void showStored(const RecordTable& records) override;
    RecordTable::FieldTexts record() const override;
    // The caption of row 4, and whether the vapour-pressure row is shown.
    void setHenryRow(bool entered);

    std::unique_ptr<DbConv::Confirmation> logic;
};
