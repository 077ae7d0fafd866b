#include "core/frmsimid.h"

#include <QLabel>
#include <QLineEdit>
#include <limits>

#include "core/declarscalcs.h"
#include "core/frmmain.h"
#include "platform/ui.h"

namespace {

QLabel* label(QWidget* parent, const char* name, int l, int t, int w, int h) {
    QLabel* lb = Ui::label(parent, name, QString(), l, t, w, h);
    lb->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lb->setWordWrap(true);
    return lb;
}

QLineEdit* textBox(QWidget* parent, const char* name, int l, int t, int w, int h) {
    QLineEdit* e = Ui::textBox(parent, name, l, t, w, h);
    e->setMaxLength(std::numeric_limits<int>::max());  // no limit of its own
    return e;
}

VbButton* button(QWidget* parent, const char* name, const char* caption, int l, int t) {
    VbButton* b = Ui::button(parent, name, QString::fromLatin1(caption), l, t, 1095, 375);
    b->setFont(Ui::sansFont(8.25, true));
    return b;
}

}  // namespace

frmSimID::frmSimID() : Form(FormName, 5160, 3060) {
    lblUseID = new TitleStrip(this, QStringLiteral("lblUseID"));
    lblUseID->setText(QStringLiteral("Simulation ID"));
    Ui::place(lblUseID, 0, 0, 5175, 255);
    lbUseNm = label(this, "lbUseNm", 240, 480, 4575, 375);
    txtUseNm = textBox(this, "txtUseNm", 360, 960, 4335, 285);
    lblAddCom = label(this, "lblAddCom", 240, 1560, 4575, 330);
    txtComments = textBox(this, "txtComments", 360, 1920, 4335, 285);
    cmdUseOK = button(this, "cmdUseOK", "OK", 2280, 2520);
    cmdHelp = button(this, "cmdHelp", "Help", 3600, 2520);

    // Enter in either box presses OK; there is no cancel button, so Esc does nothing.
    cmdUseOK->setDefault(true);
    setTabOrder(cmdUseOK, cmdHelp);
    setTabOrder(cmdHelp, txtUseNm);
    setTabOrder(txtUseNm, txtComments);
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
    hide();
    frmMain* main = Forms::find<frmMain>();
    if (main) {
        main->cmdChemP->setEnabled(true);
        main->Image1->hide();
        main->Image6->show();
    }
    sim().SimID = txtUseNm->text();
    sim().SimComments = txtComments->text();
    if (main)
        main->cmdChemP->setFocus();
}

void frmSimID::cmdHelp_Click() {
    lblUseID->setBackColour(Ui::TitleGrey);
    sim().HelpTopic = QStringLiteral("USERID");
    Forms::showModal(QStringLiteral("frmHelpSmall"));
}
