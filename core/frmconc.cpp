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

QLabel* label(QWidget* parent, const char* name, int l, int t, int w, int h) {
    QLabel* lb = Ui::label(parent, name, QString(), l, t, w, h);
    lb->setWordWrap(true);
    lb->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return lb;
}

QLineEdit* textBox(QWidget* parent, const char* name, int l, int t) {
    return FieldChecks::valueBox(parent, name, l, t, 1095, 285);
}

VbButton* button(QWidget* parent, const char* name, const char* caption, int l, int w) {
    VbButton* b = Ui::button(parent, name, QString::fromLatin1(caption), l, 2040, w, 375);
    b->setFont(Ui::sansFont(8.25, true));
    return b;
}

float readSingle(const QLineEdit* box) {
    return float(Loc::readOrZero(box->text()).value_or(0.0));
}

}  // namespace

frmConc::frmConc() : Form(FormName, 5895, 2580) {
    Label1 = new TitleStrip(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Concentrations"));
    Ui::place(Label1, 0, 0, 5895, 255);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Ui::place(Frame1, 240, 360, 5415, 1575);
    Label2 = label(Frame1, "Label2", 120, 360, 3375, 255);
    Text1 = textBox(Frame1, "Text1", 3960, 360);
    Label3 = label(Frame1, "Label3", 120, 960, 3735, 375);
    Label3->setText(QStringLiteral("Fugacity in Food as a Multiple of Fugacity in Water"));
    Text2 = textBox(Frame1, "Text2", 3960, 960);

    cmdSample = button(this, "cmdSample", "Sample Values", 240, 1455);
    cmdEmOK = button(this, "cmdEmOK", "OK", 1920, 1095);
    cmdCanc = button(this, "cmdCanc", "Cancel", 3240, 1095);
    cmdHelp = button(this, "cmdHelp", "Help", 4560, 1095);

    // Enter in a box presses Sample Values; Enter on a focused button presses that button.
    cmdSample->setDefault(true);
    setCancelButton(cmdCanc);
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
    Label2->setText(QStringLiteral("Chemical Concentration in Water (g/m") + sim().Cubed +
                    QStringLiteral(")"));
    Ui::defaultPointer();
}

void frmConc::CheckFields() {
    using FieldChecks::Rule;
    FieldChecks::run({{Text1, Rule::Positive}, {Text2, Rule::NonNegative}});
}

void frmConc::AssignValues() {
    sim().CWTGM = readSingle(Text1);
    sim().FAW = readSingle(Text2);
}

void frmConc::cmdEmOK_Click() {
    sim().FieldError = false;
    CheckFields();
    if (sim().FieldError)
        return;
    hide();
    if (frmMain* main = Forms::find<frmMain>()) {
        main->Image4->show();
        main->cmdRunSm->setEnabled(true);
        main->cmdRunSm->setFocus();
    }
    AssignValues();
}

void frmConc::cmdCanc_Click() {
    hide();
    frmMain* main = Forms::find<frmMain>();
    if (main && !main->Image4->isHidden())
        main->cmdRunSm->setFocus();
}

void frmConc::cmdSample_Click() {
    Text1->setText(Loc::plain(0.001));
    Text2->setText(Loc::plain(1.5));
}

void frmConc::cmdHelp_Click() {
    Label1->setBackColour(Ui::TitleGrey);
    sim().HelpTopic = QStringLiteral("CONCENTRATION");
    Forms::showModal(QStringLiteral("frmHelpSmall"));
}
