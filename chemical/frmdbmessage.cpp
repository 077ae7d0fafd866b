#include "chemical/frmdbmessage.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "core/dbmode.h"
#include "chemical/frmchemprop.h"
#include "platform/lineslabel.h"
#include "core/declarscalcs.h"
#include "core/fieldchecks.h"
#include "core/helptopics.h"
#include "platform/msgbox.h"
#include "platform/ui.h"

namespace {

// Line breaks as the texts have them: LF+CR and CR+LF.
const QString LfCr = QStringLiteral("\n\r");
const QString CrLf = QStringLiteral("\r\n");

QGroupBox* frame(QWidget* parent, const char* name, int l, int t, int w, int h) {
    auto* f = new QGroupBox(parent);
    f->setObjectName(QString::fromLatin1(name));
    Ui::place(f, l, t, w, h);
    return f;
}

LinesLabel* text(QWidget* parent, const char* name, int l, int t, int w, int h) {
    auto* lb = new LinesLabel(parent, name, Qt::AlignHCenter);
    Ui::place(lb, l, t, w, h);
    return lb;
}

VbButton* button(QWidget* parent, const char* name, const char* caption, int l) {
    auto* b = new VbButton(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
    b->setFont(Ui::sansFont(8.25, true));
    Ui::place(b, l, 5640, 1095, 375);
    return b;
}

}  // namespace

frmDBMessage::frmDBMessage() : Form(FormName, 7665, 6435) {
    Label1 = new TitleStrip(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Database Message"));
    Ui::place(Label1, 0, 0, 7695, 255);

    Frame5 = frame(this, "Frame5", 600, 480, 6375, 975);
    Image1 = new QLabel(Frame5);
    Image1->setObjectName(QStringLiteral("Image1"));
    Ui::place(Image1, 240, 360, 480, 480);
    Label2 = text(Frame5, "Label2", 840, 240, 5295, 615);

    Frame1 = frame(this, "Frame1", 600, 1560, 6375, 975);
    Label3 = text(Frame1, "Label3", 120, 240, 6135, 495);

    Frame4 = frame(this, "Frame4", 600, 2640, 6375, 1695);
    Label6 = text(Frame4, "Label6", 120, 360, 6135, 615);
    Label7 = new QLabel(QStringLiteral("New Chemical Name"), Frame4);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Ui::place(Label7, 600, 1200, 1695, 255);
    txtNewChemNm = new QLineEdit(Frame4);
    txtNewChemNm->setObjectName(QStringLiteral("txtNewChemNm"));
    txtNewChemNm->setFont(Ui::sansFont(9.75));
    Ui::place(txtNewChemNm, 2640, 1080, 2895, 375);
    FieldChecks::restoreColourOnChange(txtNewChemNm);
    Frame4->hide();

    Frame2 = frame(this, "Frame2", 600, 2880, 6375, 1095);
    Label5 = text(Frame2, "Label5", 240, 360, 5895, 495);
    Frame2->hide();

    Frame3 = frame(this, "Frame3", 600, 4440, 6375, 975);
    Label4 = text(Frame3, "Label4", 120, 240, 5895, 495);

    cmdDBMess1 = button(this, "cmdDBMess1", "", 1920);
    cmdDBMess2 = button(this, "cmdDBMess2", "Rename", 3240);
    cmdDBMess3 = button(this, "cmdDBMess3", "Simulation", 3240);
    cmdDBMessCanc = button(this, "cmdDBMessCanc", "Cancel", 4560);
    cmdDBOpHelp = button(this, "cmdDBOpHelp", "Help", 5880);
    // No default button: Enter presses only a button that has the focus.
    for (VbButton* b : {cmdDBMess1, cmdDBMess2, cmdDBMess3, cmdDBMessCanc, cmdDBOpHelp})
        b->setAutoDefault(false);
    setCancelButton(cmdDBMessCanc);

    connect(cmdDBMess1, &QPushButton::clicked, this, [this] { cmdDBMess1_Click(); });
    connect(cmdDBMess2, &QPushButton::clicked, this, [this] { cmdDBMess2_Click(); });
    connect(cmdDBMess3, &QPushButton::clicked, this, [this] { choose(DbOp::Event::Simulation); });
    connect(cmdDBMessCanc, &QPushButton::clicked, this, [this] { cmdDBMessCanc_Click(); });
    connect(cmdDBOpHelp, &QPushButton::clicked, this, [this] { cmdDBOpHelp_Click(); });

    load();
}

void frmDBMessage::load() {
    SimulationState& s = sim();
    Ui::centre(this);
    Ui::hourglass();
    Ui::showPicture(Image1, QStringLiteral("W95Quest.ico"));
    s.NewChemName.clear();
    if (s.DbMode == DbOp::Save) {
        Frame2->hide();
        Frame4->show();
        cmdDBMess2->show();
        cmdDBMess3->hide();
        Label2->setText(QStringLiteral("The chemical you have selected to save is in the") + LfCr +
                        QStringLiteral("Chemical Database, however one or more of the chemical") +
                        CrLf + QStringLiteral("properties differ from those in the Database."));
        Label3->setText(
            QStringLiteral("If you wish to change (or overwrite), the original values") + LfCr +
            QStringLiteral("with the current values, select \"Change\"."));
        Label6->setText(
            QStringLiteral("If you wish to save these values without altering the") + LfCr +
            QStringLiteral("original values, you must rename the chemical (ex. Benzene2)") + LfCr +
            QStringLiteral("After entering a name, select \"Rename\"."));
        cmdDBMess1->setText(QStringLiteral("Change"));
    } else {
        Frame4->hide();
        Frame2->show();
        cmdDBMess3->show();
        cmdDBMess2->hide();
        Label2->setText(QStringLiteral("The chemical you have selected for deletion is in the") +
                        LfCr +
                        QStringLiteral("Chemical Database, however one or more of the chemical") +
                        CrLf + QStringLiteral("properties differ from those in the Database."));
        Label3->setText(
            QStringLiteral("If you wish to remove this chemical and its original values") + LfCr +
            QStringLiteral("from the Chemical Database, select \"Database\"."));
        Label5->setText(
            QStringLiteral("If you wish to remove the current chemical and its values from") +
            LfCr + QStringLiteral("this simulation only, select \"Simulation\"."));
        cmdDBMess1->setText(QStringLiteral("Database"));
    }
    Label4->setText(QStringLiteral("If neither action is desired, select \"Cancel\" to return") +
                    LfCr + QStringLiteral(" to the Chemical Properties form."));
    Ui::defaultPointer();
}

void frmDBMessage::choose(DbOp::Event event, const DbOp::Found& found) {
    const DbOp::Step step = DbOp::next(sim().DbMode, event, found);
    DbOp::enter(DbOp::Chemical, step);
    if (step.opens != DbOp::Opens::Confirmation)
        return;
    Forms::unload(QString::fromLatin1(FormName));
    DbOp::open(DbOp::Chemical, step);
}

void frmDBMessage::cmdDBMess1_Click() {
    if (cmdDBMess1->text() == QLatin1String("Change"))
        choose(DbOp::Event::Change);
    else if (cmdDBMess1->text() == QLatin1String("Database"))
        choose(DbOp::Event::Database);
}

void frmDBMessage::SearchDB() {
    SimulationState& s = sim();
    Ui::hourglass();
    s.ChemFound = false;
    if (frmChemProp* chem = Forms::find<frmChemProp>()) {
        chem->dbChemData.open(s.ChemDbPath, QStringLiteral("Chemicals"));
        s.ChemFound = chem->dbChemData.findNoCase(txtNewChemNm->text());
    }
    Ui::defaultPointer();
}

void frmDBMessage::cmdDBMess2_Click() {
    SimulationState& s = sim();
    // Both sides' Rename share these four entries: each click writes its own.
    MessageTable& m = s.Messages;
    m.MsgNameIncomplete = QStringLiteral("The New Chemical Name has not") + CrLf +
                          QStringLiteral("been completed.  Please enter.");
    m.TitleNameIncomplete = QStringLiteral("Chemical Name Incomplete");
    m.MsgDupName = QStringLiteral("This Chemical Name is already in use.") + CrLf +
                   QStringLiteral("Please enter a different name.");
    m.TitleDupName = QStringLiteral("Duplicate Chemical Name");

    const QString name = txtNewChemNm->text();
    DbOp::Found found;
    found.nameEmpty = name.isEmpty();
    if (!found.nameEmpty) {
        SearchDB();
        found.found = s.ChemFound;
    }
    const DbOp::Step step = DbOp::next(s.DbMode, DbOp::Event::Rename, found);
    if (step.opens == DbOp::Opens::RenameRefusal) {
        Ui::setBackColour(txtNewChemNm, Ui::HighlightColour);
        const int answer =
            found.nameEmpty ? MsgBox(m.MsgNameIncomplete, s.MsgStyle.toInt(), m.TitleNameIncomplete)
                            : MsgBox(m.MsgDupName, s.MsgStyle.toInt(), m.TitleDupName);
        s.MsgAnswer = QString::number(answer);
        txtNewChemNm->setFocus();
        DbOp::enter(DbOp::Chemical, step);
        return;
    }
    if (step.opens == DbOp::Opens::Confirmation)
        s.NewChemName = name;
    choose(DbOp::Event::Rename, found);
}

void frmDBMessage::cmdDBMessCanc_Click() {
    DbOp::enter(DbOp::Chemical, DbOp::next(sim().DbMode, DbOp::Event::Cancel));
    Forms::unload(QString::fromLatin1(FormName));
}

void frmDBMessage::cmdDBOpHelp_Click() {
    Help::open(sim().DbMode == DbOp::Save ? QStringLiteral("DBMessS") : QStringLiteral("DBMessD"),
               Label1);
}
