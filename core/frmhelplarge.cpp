/*
 * Shows one help topic in the large viewer. At load it asks HelpPage for the page under its own
 * window name, and HelpPage fills the caption strip and text. Close reports the closing through
 * HelpPage, unloads the window and clears the shared HelpTopic.
 */
#include "core/frmhelplarge.h"

#include <QPushButton>
#include <QTextBrowser>

#include "core/declarscalcs.h"
#include "core/helppage.h"
#include "platform/ui.h"

frmHelpLarge::frmHelpLarge() : Form(FormName, 8880, 6045)
{
    Label1 = new TitleStrip(this, QStringLiteral("Label1"));
    Ui::place(Label1, 0, 0, 8895, 255);

    RichTextBox1 = new QTextBrowser(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    Ui::place(RichTextBox1, 0, 240, 8895, 5055);

    cmdClose =
        Ui::pushButton(this, "cmdClose", "Close", 3840, 5520, 1095, 375, Ui::sansFont(9.75, true));
    cmdClose->setDefault(true);
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });

    // Load steps.
    Ui::hourglass();
    Ui::centre(this);
    SetFile();
    Ui::defaultPointer();
    cmdClose->setFocus();
}

void frmHelpLarge::SetFile() {
    HelpPage::show(QString::fromLatin1(FormName), Label1, RichTextBox1);
}

void frmHelpLarge::ResetColour() {
    HelpPage::closed(QString::fromLatin1(FormName));
}

void frmHelpLarge::cmdClose_Click()
{
    // The closing is reported before the unload, while the viewer still exists.
    ResetColour();
    Forms::unload(QString::fromLatin1(FormName));
    // Clearing the topic means the next Help button must set a new one before a viewer loads.
    sim().HelpTopic.clear();
}
