// The Concentrations window: the last input step, the chemical's concentration in water
// and the food-to-water fugacity ratio.
#pragma once

#include <QString>

#include "platform/forms.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class TitleStrip;
class VbButton;

class frmConc : public Form {
public:
    static constexpr const char* FormName = "frmConc";
    frmConc();

    // The field check of the two boxes; the outcome is FieldError.
    void CheckFields();
    // Copies the two boxes, read as numbers in the user's locale, into CWTGM and FAW.
    void AssignValues();

    TitleStrip* Label1;
    QGroupBox* Frame1;
    QLabel* Label2;
    QLineEdit* Text1;
    QLabel* Label3;
    QLineEdit* Text2;
    VbButton* cmdSample;
    VbButton* cmdEmOK;
    VbButton* cmdCanc;
    VbButton* cmdHelp;

private:
    void cmdEmOK_Click();
    void cmdCanc_Click();
    void cmdSample_Click();
    void cmdHelp_Click();
    // What the two boxes showed when the window was last opened from the main window: empty
    // at its load, then what each OK accepted. Cancel puts them back.
    void keepOpenedTexts();
    QString opened_[2];
};
