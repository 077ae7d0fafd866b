// The Chemical Parameters window: the chemical's inputs and the parameters the model
// derived from them, filled once when the window loads.
#pragma once

#include "platform/forms.h"

class FlexGrid;
class QFrame;
class QGroupBox;
class NameLabel;
class QLabel;
class TitleStrip;
class VbButton;

class frmChemParm : public Form {
public:
    static constexpr const char* FormName = "frmChemParm";
    frmChemParm();

    void LoadGrid1_CP();

    TitleStrip* Label1;
    QGroupBox* Frame1;
    NameLabel* lblChemName;
    QGroupBox* Frame3;
    FlexGrid* Grid1;
    QFrame* Frame2;
    QLabel* Label2;
    VbButton* cmdEP_OK;
    VbButton* cmdCP_Help;

private:
    void placeNoteOnRow();
    void cmdEP_OK_Click();
    void cmdCP_Help_Click();
};
