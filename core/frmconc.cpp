/*
 * Runs the Concentrations input step, which asks for the chemical's concentration in water and how
 * many times the fugacity in food is that in water. OK clears FieldError and runs the field check.
 * Only if the check passes does it hide the window, show the check mark (Image4) on the main
 * window, enable Compute, copy both boxes into the shared simulation state and remember the
 * accepted texts. Cancel puts back the texts remembered at the last OK, or at load, so edits that
 * were never accepted are dropped. FieldError, CWTGM, FAW, Cubed and HelpTopic are the shared
 * fields this window uses.
 */
#include "core/frmconc.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "core/declarscalcs.h"
#include "core/fieldchecks.h"
#include "core/frmmain.h"
#include "platform/numbers.h"
#include "platform/ui.h"

namespace {

// A result with no value counts as 0. The double is then narrowed to float, the type of CWTGM and
// FAW.
float readSingle(const QLineEdit* box) {
    return float(Loc::readOrZero(box->text()).value_or(0.0));
}

}  // namespace

frmConc::frmConc() : Form(FormName, 5895, 2580) {
    Label1 = new TitleStrip(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Concentrations"));
    Ui::place(Label1, 0, 0, 5895, 255);

    Frame1 = Ui::frame(this, "Frame1", QString(), 240, 360, 5415, 1575);
    Label2 = Ui::wrappedLabel(Frame1, "Label2", QString(), 120, 360, 3375, 255,
                              Qt::AlignLeft | Qt::AlignTop);
    Text1 = Ui::valueBox(Frame1, "Text1", 3960, 360, 1095);
    Label3 = Ui::wrappedLabel(Frame1, "Label3", QString(), 120, 960, 3735, 375,
                              Qt::AlignLeft | Qt::AlignTop);
    Label3->setText(QStringLiteral("Fugacity in Food as a Multiple of Fugacity in Water"));
    Text2 = Ui::valueBox(Frame1, "Text2", 3960, 960, 1095);
    Ui::nameBy(Text1, Label2);
    Ui::nameBy(Text2, Label3);

    cmdSample = Ui::boldButton(this, "cmdSample", "Sample Values", 240, 2040, 1455);
    cmdEmOK = Ui::boldButton(this, "cmdEmOK", "OK", 1920, 2040, 1095);
    cmdCanc = Ui::boldButton(this, "cmdCanc", "Cancel", 3240, 2040, 1095);
    cmdHelp = Ui::boldButton(this, "cmdHelp", "Help", 4560, 2040, 1095);

    // Enter in a box presses Sample Values; Enter on a focused button presses that button.
    cmdSample->setDefault(true);
    setCancelButton(cmdCanc);
    // Tab goes from OK to Cancel, Help, the two boxes and Sample Values, and then back to OK.
    setTabOrder(cmdEmOK, cmdCanc);
    setTabOrder(cmdCanc, cmdHelp);
    setTabOrder(cmdHelp, Text1);
    setTabOrder(Text1, Text2);
    setTabOrder(Text2, cmdSample);
    cmdEmOK->setFocus();

    connect(cmdEmOK, &QPushButton::clicked, this, [this] { cmdEmOK_Click(); });
    connect(cmdCanc, &QPushButton::clicked, this, [this] { cmdCanc_Click(); });
    connect(cmdSample, &QPushButton::clicked, this, [this] { cmdSample_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });

    // Load steps.
    Ui::hourglass();
    Ui::centre(this);
    // The unit text is built at load from the shared Cubed text, so the label shows whatever that
    // text held when the window was created.
    Label2->setText(QStringLiteral("Chemical Concentration in Water (g/m") + sim().Cubed +
                    QStringLiteral(")"));
    // At load this captures both boxes while they are still empty, so a Cancel before any OK
    // empties them again.
    keepOpenedTexts();
    Ui::defaultPointer();
}

void frmConc::keepOpenedTexts() {
    opened_[0] = Text1->text();
    opened_[1] = Text2->text();
}

void frmConc::CheckFields() {
    using FieldChecks::Rule;
    // The concentration must be above zero, but the fugacity multiple may be zero.
    FieldChecks::run({{Text1, Rule::Positive}, {Text2, Rule::NonNegative}});
}

void frmConc::AssignValues() {
    sim().CWTGM = readSingle(Text1);
    sim().FAW = readSingle(Text2);
}

void frmConc::cmdEmOK_Click() {
    // FieldError is cleared before the check, so the test below reads the result of this check.
    sim().FieldError = false;
    CheckFields();
    if (sim().FieldError)
        return;
    // The window is hidden, not unloaded, so its texts and remembered values survive until it is
    // opened again.
    hide();
    // If there is no main window, the values are still assigned and remembered below.
    if (frmMain* main = Forms::find<frmMain>()) {
        main->Image4->show();
        main->cmdRunSm->setEnabled(true);
        main->cmdRunSm->setFocus();
    }
    AssignValues();
    // After this, the texts just accepted are what Cancel restores.
    keepOpenedTexts();
}

void frmConc::cmdCanc_Click() {
    // Nothing typed since the opening stays for the next one: it was never accepted.
    Text1->setText(opened_[0]);
    Text2->setText(opened_[1]);
    hide();
    frmMain* main = Forms::find<frmMain>();
    // Image4 is shown only by an OK here, and that OK also enabled Compute. So focus moves to
    // Compute only when the button can take it.
    if (main && !main->Image4->isHidden())
        main->cmdRunSm->setFocus();
}

void frmConc::cmdSample_Click() {
    // Only the boxes change. Nothing reaches the simulation until OK passes the field check.
    Text1->setText(Loc::plain(0.001));
    Text2->setText(Loc::plain(1.5));
}

void frmConc::cmdHelp_Click() {
    // The title strip is greyed before the modal help opens. HelpTopic tells the help source which
    // page to show.
    Label1->setBackColour(Ui::TitleGrey);
    sim().HelpTopic = QStringLiteral("CONCENTRATION");
    Forms::showModal(QStringLiteral("frmHelpSmall"));
}
