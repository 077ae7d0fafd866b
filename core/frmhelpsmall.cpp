/*
 * Shows one help topic in the small viewer, the one the input windows open. At load it asks
 * HelpPage to fill its caption strip and text under its window name. Close reports the closing,
 * unloads the window and clears the shared HelpTopic.
 */
#include "core/frmhelpsmall.h"

#include <QPushButton>
#include <QTextBrowser>

#include "core/declarscalcs.h"
#include "core/helppage.h"
#include "platform/ui.h"

frmHelpSmall::frmHelpSmall() : Form(FormName, 6360, 4860)
{
    Label1 = new TitleStrip(this, QStringLiteral("Label1"));
    Ui::place(Label1, 0, 0, 6375, 255);

    RichTextBox1 = new QTextBrowser(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    Ui::place(RichTextBox1, 0, 240, 6375, 3855);

    Command1 =
        Ui::pushButton(this, "Command1", "Close", 2640, 4320, 1095, 375, Ui::sansFont(9.75, true));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });

    // Load steps.
    Ui::hourglass();
    Ui::centre(this);
    SetFile();
    Ui::defaultPointer();
    Command1->setFocus();
}

void frmHelpSmall::SetFile() {
    HelpPage::show(QString::fromLatin1(FormName), Label1, RichTextBox1);
}

void frmHelpSmall::ResetColour() {
    HelpPage::closed(QString::fromLatin1(FormName));
}

void frmHelpSmall::Command1_Click()
{
    // The closing is reported first, while the viewer and its caption strip still exist.
    ResetColour();
    Forms::unload(QString::fromLatin1(FormName));
    // Cleared last, so a topic left over from this viewer never reaches the next one.
    sim().HelpTopic.clear();
}
