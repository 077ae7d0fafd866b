// The small help viewer: the caption and formatted text of one help topic.
#pragma once

#include "platform/forms.h"

class QPushButton;
class QTextBrowser;
class TitleStrip;

class frmHelpSmall : public Form {
public:
    static constexpr const char* FormName = "frmHelpSmall";
    frmHelpSmall();

    void SetFile();
    void ResetColour();

    TitleStrip* Label1;
    QTextBrowser* RichTextBox1;
    QPushButton* Command1;

private:
    void Command1_Click();
};
