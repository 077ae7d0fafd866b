// Asks what a Save or a Delete of the fish window means when the environment is stored with
// other values: overwrite it, store the values under a new name, remove the stored record or
// drop the set from the simulation only. Loaded afresh at every opening; each button but
// Help unloads it.
#pragma once

#include <memory>

#include "core/dbconversation.h"
#include "platform/forms.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class TitleStrip;
class VbButton;

class frmEnvDBMessage : public Form {
public:
    static constexpr const char* FormName = "frmEnvDBMessage";
    frmEnvDBMessage();

    // EnvFound: the case-insensitive search of table Env for the new name in Text1. False
    // when the table could not be read: the conversation has ended.
    bool Search_envDB();

    TitleStrip* Label1;
    QGroupBox* Frame5;
    QLabel* Image1;
    QLabel* Label2;  // the situation
    QGroupBox* Frame1;
    QLabel* Label3;     // what the first button does
    QGroupBox* Frame4;  // save layout: the new name
    QLabel* Label6;
    QLabel* Label7;
    QLineEdit* Text1;
    QGroupBox* Frame2;  // delete layout
    QLabel* Label5;
    QGroupBox* Frame3;
    QLabel* Label4;  // how to leave
    VbButton *cmdDBMess1, *cmdDBMess2, *cmdDBMess3, *cmdDBMessCanc, *cmdDBOpHelp;

private:
    std::unique_ptr<DbConv::Message> logic;
};
