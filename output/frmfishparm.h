// The Environmental and Fish Parameters window: the fish, food and particle inputs with
// the parameters the model derived from them, on two tabs, filled once when it loads.
#pragma once

#include "platform/forms.h"

class FlexGrid;
class QGroupBox;
class NameLabel;
class QLabel;
class TabControl;
class TitleStrip;
class VbButton;

class frmFishParm : public Form {
public:
    static constexpr const char* FormName = "frmFishParm";
    frmFishParm();

    void LoadTab1_EP();
    void LoadTab3_EP();

    TitleStrip* Label1;
    QGroupBox* Frame1;
    NameLabel* LblFish;
    TabControl* tabEnvParam;
    FlexGrid* grdFishFood[3];
    FlexGrid* grdParticles;
    VbButton* cmdEP_OK;
    VbButton* cmdEP_Help;

private:
    void cmdEP_OK_Click();
    void cmdEP_Help_Click();
};
