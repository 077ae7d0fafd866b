#include "environment/frmenvdbmessage.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "core/dbmode.h"
#include "core/declarscalcs.h"
#include "platform/msgbox.h"
#include "platform/lineslabel.h"
#include "platform/ui.h"
#include "environment/frmfishprop.h"

namespace {

// The lines of every label here are joined by a line feed followed by a carriage return.
QString labelLines(std::initializer_list<const char*> lines) {
    QStringList l;
    for (const char* s : lines)
        l << QString::fromLatin1(s);
    return l.join(QStringLiteral("\n\r"));
}

QGroupBox* frame(QWidget* parent, const char* name, int l, int t, int w, int h) {
    return Ui::frame(parent, name, QString(), l, t, w, h);
}

QLabel* label(QWidget* parent, const char* name, int l, int t, int w, int h,
              Qt::Alignment align = Qt::AlignHCenter | Qt::AlignTop) {
    // The texts break their lines with LF CR: one break each on screen.
    auto* lb = new LinesLabel(parent, name, align);
    Ui::place(lb, l, t, w, h);
    return lb;
}

VbButton* button(QWidget* parent, const char* name, const char* caption, int l) {
    VbButton* b = Ui::button(parent, name, QString::fromLatin1(caption), l, 5880, 1095, 375);
    b->setFont(Ui::sansFont(8.25, true));
    b->setAutoDefault(false);
    return b;
}

}  // namespace

frmEnvDBMessage::frmEnvDBMessage() : Form(FormName, 7935, 6570) {
    Label1 = new TitleStrip(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Database Message"));
    Ui::place(Label1, 0, 0, 7935, 255);

    Frame5 = frame(this, "Frame5", 600, 480, 6615, 975);
    Image1 = label(Frame5, "Image1", 120, 240, 480, 480, Qt::AlignCenter);
    Label2 = label(Frame5, "Label2", 720, 240, 5175, 615);

    Frame1 = frame(this, "Frame1", 600, 1680, 6615, 975);
    Label3 = label(Frame1, "Label3", 120, 240, 6375, 495);

    Frame4 = frame(this, "Frame4", 600, 2760, 6615, 1695);
    Label6 = label(Frame4, "Label6", 120, 240, 6375, 615);
    Label7 = label(Frame4, "Label7", 840, 1200, 1935, 255, Qt::AlignLeft | Qt::AlignTop);
    Label7->setText(QStringLiteral("New Environment Name"));
    Text1 = new QLineEdit(Frame4);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setFont(Ui::sansFont(9.75));
    Ui::place(Text1, 2880, 1080, 2895, 375);
    Frame4->hide();

    Frame2 = frame(this, "Frame2", 600, 3120, 6615, 1095);
    Label5 = label(Frame2, "Label5", 240, 360, 5895, 495);
    Frame2->hide();

    Frame3 = frame(this, "Frame3", 600, 4560, 6615, 975);
    Label4 = label(Frame3, "Label4", 120, 240, 6375, 495);

    cmdDBMess1 = button(this, "cmdDBMess1", "", 2160);
    cmdDBMess2 = button(this, "cmdDBMess2", "Rename", 3480);
    cmdDBMess3 = button(this, "cmdDBMess3", "Simulation", 3480);
    cmdDBMessCanc = button(this, "cmdDBMessCanc", "Cancel", 4800);
    cmdDBOpHelp = button(this, "cmdDBOpHelp", "Help", 6120);
    setCancelButton(cmdDBMessCanc);

    connect(Text1, &QLineEdit::textChanged, this, [this] { Ui::setNormalBackColour(Text1); });
    connect(cmdDBMess1, &QPushButton::clicked, this, [this] { cmdDBMess1_Click(); });
    connect(cmdDBMess2, &QPushButton::clicked, this, [this] { cmdDBMess2_Click(); });
    connect(cmdDBMess3, &QPushButton::clicked, this, [this] { cmdDBMess3_Click(); });
    connect(cmdDBMessCanc, &QPushButton::clicked, this, [this] { cmdDBMessCanc_Click(); });
    connect(cmdDBOpHelp, &QPushButton::clicked, this, [this] { cmdDBOpHelp_Click(); });

    Form_Load();
}

void frmEnvDBMessage::Form_Load() {
    SimulationState& s = sim();
    Ui::hourglass();
    // Without the icon file the window opens all the same, with an empty image.
    Ui::showPicture(Image1, QStringLiteral("W95Quest.ico"));
    s.NewEnvName.clear();

    if (s.DbMode == DbOp::Save) {
        Frame2->hide();
        Frame4->show();
        cmdDBMess2->show();
        cmdDBMess3->hide();
        Label2->setText(labelLines({"The environment you have selected to save is in the",
                                    "Environment Database, however one or more of the environment",
                                    "properties differ from those in the Database."}));
        Label3->setText(labelLines({"If you wish to change (or overwrite) the original values",
                                    "with the current values, select \"Change\"."}));
        Label6->setText(labelLines({"If you wish to save these values without altering the",
                                    "original values, you must rename the environment.",
                                    "After entering a new name, select \"Rename\"."}));
        cmdDBMess1->setText(QStringLiteral("Change"));
    } else {
        Frame4->hide();
        Frame2->show();
        cmdDBMess3->show();
        cmdDBMess2->hide();
        Label2->setText(labelLines({"The environment you have selected for deletion is in the",
                                    "Environment Database, however one or more of the environment",
                                    "properties differ from those in the database."}));
        Label3->setText(
            labelLines({"If you wish to remove this environment and its original values",
                        "from the Environment Database, select \"Database\"."}));
        Label5->setText(
            labelLines({"If you wish to remove the current environment and its values from",
                        "this simulation only, select \"Simulation\"."}));
        cmdDBMess1->setText(QStringLiteral("Database"));
    }
    Label4->setText(labelLines({"If neither action is desired, select \"Cancel\" to return",
                                "to the Environment Properties form."}));
    Ui::defaultPointer();
}

void frmEnvDBMessage::Search_envDB() {
    SimulationState& s = sim();
    Ui::hourglass();
    s.EnvFound = false;
    if (frmFishProp* w = Forms::find<frmFishProp>()) {
        w->dbEnvData.open(s.EnvDbPath, QStringLiteral("Env"));
        s.EnvFound = w->dbEnvData.findNoCase(Text1->text());
    }
    Ui::defaultPointer();
}

void frmEnvDBMessage::confirm(const QString& mode) {
    sim().DbMode = mode;
    Forms::unload(QString::fromLatin1(FormName));
    Forms::showModal(QString::fromLatin1(DbOp::Environment.confirmForm));
}

void frmEnvDBMessage::cmdDBMess1_Click() {
    const DbOp::Event event =
        cmdDBMess1->text() == QLatin1String("Change") ? DbOp::Event::Change : DbOp::Event::Database;
    confirm(DbOp::next(sim().DbMode, event).mode);
}

void frmEnvDBMessage::cmdDBMess3_Click() {
    confirm(DbOp::next(sim().DbMode, DbOp::Event::Simulation).mode);
}

void frmEnvDBMessage::cmdDBMess2_Click() {
    SimulationState& s = sim();
    // The Rename entries are shared with the chemical side, which writes its own texts.
    MessageTable& m = s.Messages;
    m.MsgNameIncomplete = QStringLiteral(
        "The new environment name has not\r\n"
        "been completed.  Please enter.");
    m.TitleNameIncomplete = QStringLiteral("Environment Name Incomplete");
    m.MsgDupName = QStringLiteral(
        "This environment name is already in use.\r\n"
        "Please enter a different name.");
    m.TitleDupName = QStringLiteral("Duplicate Environment Name");

    DbOp::Found found;
    found.nameEmpty = Text1->text().isEmpty();
    if (!found.nameEmpty) {
        Search_envDB();
        found.found = s.EnvFound;
    }
    const DbOp::Step step = DbOp::next(s.DbMode, DbOp::Event::Rename, found);
    if (step.opens == DbOp::Opens::Confirmation) {
        s.NewEnvName = Text1->text();
        confirm(step.mode);
        return;
    }
    if (step.opens != DbOp::Opens::RenameRefusal)
        return;
    Ui::setBackColour(Text1, Ui::HighlightColour);
    const QString& text = found.nameEmpty ? m.MsgNameIncomplete : m.MsgDupName;
    const QString& title = found.nameEmpty ? m.TitleNameIncomplete : m.TitleDupName;
    s.MsgAnswer = QString::number(MsgBox(text, 48, title));
    Text1->setFocus();
}

void frmEnvDBMessage::cmdDBMessCanc_Click() {
    DbOp::end(DbOp::Environment);
    Forms::unload(QString::fromLatin1(FormName));
}

void frmEnvDBMessage::cmdDBOpHelp_Click() {
    Label1->setBackColour(Ui::TitleGrey);
    sim().HelpTopic =
        sim().DbMode == DbOp::Save ? QStringLiteral("ENVDBMessS") : QStringLiteral("ENVDBMessD");
    Forms::showModal(QStringLiteral("frmHelpLarge"));
}
