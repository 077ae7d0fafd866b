// The Database Message window: asks what a Save or a Delete of the Chemical Properties
// window means when the name is in the table with other values. In mode SAVE it offers
// Change (overwrite the stored record) and Rename (store the values under a new name); in
// every other mode (DELETE) Database (delete the stored record) and Simulation (drop the
// chemical from the simulation only). Each choice unloads this window and opens the
// confirmation window; Cancel ends the conversation.
#pragma once

#include <memory>

#include "core/dbconversation.h"
#include "platform/forms.h"

class LinesLabel;
class QGroupBox;
class QLabel;
class QLineEdit;
class TitleStrip;
class VbButton;

class frmDBMessage : public Form {
public:
    static constexpr const char* FormName = "frmDBMessage";
    frmDBMessage();

    // The case-insensitive search of table Chemicals for the new name typed for Rename; sets
    // ChemFound. False when the table could not be read: the conversation has ended.
    bool SearchDB();

    TitleStrip* Label1;
    QGroupBox* Frame5;
    QLabel* Image1;
    LinesLabel* Label2;  // the situation
    QGroupBox* Frame1;
    LinesLabel* Label3;  // the first choice
    QGroupBox* Frame4;   // save layout: Rename
    LinesLabel* Label6;
    QLabel* Label7;
    QLineEdit* txtNewChemNm;
    QGroupBox* Frame2;  // delete layout: Simulation
    LinesLabel* Label5;
    QGroupBox* Frame3;
    LinesLabel* Label4;    // Cancel
    VbButton* cmdDBMess1;  // "Change" or "Database"
    VbButton* cmdDBMess2;  // "Rename"
    VbButton* cmdDBMess3;  // "Simulation"
    VbButton* cmdDBMessCanc;
    VbButton* cmdDBOpHelp;

private:
    std::unique_ptr<DbConv::Message> logic;
};
