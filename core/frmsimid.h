// The Simulation ID window: the first input step, a free-text identifier and comments.
#pragma once

#include "platform/forms.h"

class QLabel;
class QLineEdit;
class TitleStrip;
class VbButton;

class frmSimID : public Form {
public:
    static constexpr const char* FormName = "frmSimID";
    frmSimID();

    TitleStrip* lblUseID;
    QLabel* lbUseNm;
    QLineEdit* txtUseNm;
    QLabel* lblAddCom;
    QLineEdit* txtComments;
    VbButton* cmdUseOK;
    VbButton* cmdHelp;

private:
    void cmdUseOK_Click();
    void cmdHelp_Click();
};
