// The Results window: the outcome of the last Compute on four tabs, filled once when the
// window loads.
#pragma once

#include "platform/forms.h"

class FlexGrid;
class QGroupBox;
class NameLabel;
class QLabel;
class TabControl;
class TitleStrip;
class VbButton;

class frmResults : public Form {
public:
    static constexpr const char* FormName = "frmResults";
    frmResults();

    void LoadTab1_R();
    void LoadTab2_R();
    void LoadTab3_R();
    void LoadTab4_R();

    TitleStrip* Label1;
    QGroupBox* Frame1;
    NameLabel* lblChemName;
    QGroupBox* Frame2;
    NameLabel* lblEnvName;
    TabControl* SSTab1;
    FlexGrid* grdInputConc;
    FlexGrid* grdBCF;
    FlexGrid* grdMetabol;
    FlexGrid* grdFug;
    FlexGrid* grdConcSusp;
    FlexGrid* grdUptake;
    FlexGrid* grdLoss;
    VbButton* cmdEP_OK;
    VbButton* cmdR_Help;

private:
    void cmdEP_OK_Click();
    void cmdR_Help_Click();
};
