// The large help viewer: the caption and formatted text of one help topic.
#pragma once

#include "platform/forms.h"

class QPushButton;
class QTextBrowser;
class TitleStrip;

class frmHelpLarge : public Form {
public:
    static constexpr const char* FormName = "frmHelpLarge";
    frmHelpLarge();

    void SetFile();
    void ResetColour();

    TitleStrip* Label1;
    QTextBrowser* RichTextBox1;
    QPushButton* cmdClose;

private:
    void cmdClose_Click();
};
