/*
 * Runs the Simulation ID window, the first input step, which takes a free-text name or identifier
 * and optional comments. OK does no checking. It hides the window, enables Chemical Properties on
 * the main window and swaps its pointer icon (Image1) for a check (Image6). It then stores both
 * texts as the shared SimID and SimComments. Help greys the title strip and opens the small help
 * viewer on the USERID topic.
 */
#include "core/frmsimid.h"

#include <QLabel>
#include <QLineEdit>

#include "core/declarscalcs.h"
#include "core/frmmain.h"
#include "platform/ui.h"

frmSimID::frmSimID() : Form(FormName, 5160, 3060) {
    lblUseID = new TitleStrip(this, QStringLiteral("lblUseID"));
    lblUseID->setText(QStringLiteral("Simulation ID"));
    Ui::place(lblUseID, 0, 0, 5175, 255);
    lbUseNm = Ui::wrappedLabel(this, "lbUseNm", QString(), 240, 480, 4575, 375,
                               Qt::AlignHCenter | Qt::AlignTop);
    txtUseNm = Ui::freeTextBox(this, "txtUseNm", 360, 960, 4335);
    lblAddCom = Ui::wrappedLabel(this, "lblAddCom", QString(), 240, 1560, 4575, 330,
                                 Qt::AlignHCenter | Qt::AlignTop);
    txtComments = Ui::freeTextBox(this, "txtComments", 360, 1920, 4335);
    cmdUseOK = Ui::boldButton(this, "cmdUseOK", "OK", 2280, 2520, 1095);
    cmdHelp = Ui::boldButton(this, "cmdHelp", "Help", 3600, 2520, 1095);
    Ui::nameBy(txtUseNm, lbUseNm);
    Ui::nameBy(txtComments, lblAddCom);

    // Enter in either box presses OK; there is no cancel button, so Esc does nothing.
    cmdUseOK->setDefault(true);
    setTabOrder(cmdUseOK, cmdHelp);
    setTabOrder(cmdHelp, txtUseNm);
    setTabOrder(txtUseNm, txtComments);
    // Focus starts on OK, and Tab moves on to Help and then the two boxes.
    cmdUseOK->setFocus();

    connect(cmdUseOK, &QPushButton::clicked, this, [this] { cmdUseOK_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });

    // Load steps.
    Ui::hourglass();
    Ui::centre(this);
    lbUseNm->setText(QStringLiteral("Enter Your Name and/or a Unique Simulation Identifier"));
    lblAddCom->setText(QStringLiteral("Additional Description/Comments  (Optional)"));
    Ui::defaultPointer();
}

void frmSimID::cmdUseOK_Click() {
    // The window is only hidden. The main window's Simulation ID button refills its boxes from the
    // shared values each time it opens it.
    hide();
    frmMain* main = Forms::find<frmMain>();
    if (main) {
        main->cmdChemP->setEnabled(true);
        main->Image1->hide();
        main->Image6->show();
    }
    // Both texts are stored as typed, even when empty.
    sim().SimID = txtUseNm->text();
    sim().SimComments = txtComments->text();
    // Focus moves to the next step only when the main window was found.
    if (main)
        main->cmdChemP->setFocus();
}

void frmSimID::cmdHelp_Click() {
    // The title strip is greyed before the modal help viewer opens.
    lblUseID->setBackColour(Ui::TitleGrey);
    sim().HelpTopic = QStringLiteral("USERID");
    Forms::showModal(QStringLiteral("frmHelpSmall"));
}
