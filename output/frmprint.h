// The Print Simulation window: the identifier and comments for the printout, whether the
// date goes on it, and what to print: the report's tables, the flux diagram or both.
#pragma once

#include "platform/forms.h"

class QCheckBox;
class QGroupBox;
class NameLabel;
class QLabel;
class QLineEdit;
class QRadioButton;
class TitleStrip;
class VbButton;

namespace Report {
class Document;
}

class frmPrint : public Form {
public:
    static constexpr const char* FormName = "frmPrint";
    frmPrint();

    // The two-page report, from the document's current page on; leaves it open on page 2.
    void PrintSim(Report::Document& doc);
    // The flux diagram window's image at the document's print position. The window is
    // loaded unseen for it and unloaded afterwards, so that each print shows the latest
    // Compute; without a diagram window the page stays empty.
    void PrintDiag(Report::Document& doc);

    TitleStrip* Label1;
    NameLabel* Label3;
    NameLabel* Label2;
    QGroupBox* Frame3;
    QLineEdit* Text2;
    QGroupBox* Frame1;
    QLineEdit* Text1;
    QGroupBox* Frame4;
    QCheckBox* chkDate;
    QLineEdit* Text3;
    QGroupBox* Frame2;
    QRadioButton* optPrint[3];
    VbButton* Command1;
    VbButton* Command2;
    VbButton* cmdPS_Help;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Command1_Click();
    void Command2_Click();
    void cmdPS_Help_Click();
};
