// The calculation notes: the model's equations from HelpFile/Calcs.rtf, with a Print button.
#pragma once

#include "platform/forms.h"

class QPushButton;
class QTextEdit;
class TitleStrip;

class frmCalcs : public Form {
public:
    static constexpr const char* FormName = "frmCalcs";
    frmCalcs();

    // Prints the selected part of the notes, or all of them when nothing is selected, on the
    // default printer; false when there was no printer to print on.
    bool PrintCalcs();

    TitleStrip* Label1;
    QTextEdit* RichTextBox1;
    QPushButton* cmdClose;
    QPushButton* cmdPrint;

private:
    void cmdPrint_Click();
    void cmdClose_Click();
};
