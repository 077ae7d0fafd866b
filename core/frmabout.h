// The About window: the program's name, icon, description, notice and version, the
// publications the model rests on, the maker, and the way to the New Features page.
#pragma once

#include "platform/forms.h"

class QGroupBox;
class QLabel;
class QPushButton;

class frmAbout : public Form {
public:
    static constexpr const char* FormName = "frmAbout";
    frmAbout();

    QGroupBox* Frame1;
    QLabel* Image1;
    QLabel *Label1, *Label3, *Label7, *Label4, *Label5;
    QPushButton* cmdNewFeat;
    QPushButton* Command1;

private:
    void cmdNewFeat_Click();
    void Command1_Click();
};
