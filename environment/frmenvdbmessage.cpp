/*
 * Builds the window that asks how a Save or a Delete should go on when the environment is stored
 * with other values, then hands every control to a DbConv::Message that drives it. texts()
 * supplies the environment wording for both layouts. The constructor lays out the frames and
 * buttons, and the final load() starts the logic once every control exists. Search_envDB only
 * forwards to that logic, so the window holds no state of its own beyond its widgets.
 */
#include "environment/frmenvdbmessage.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "environment/envside.h"
#include "platform/lineslabel.h"
#include "platform/ui.h"

namespace {

// The lines of every label here are joined by a line feed followed by a carriage return.
QString labelLines(std::initializer_list<const char*> lines) {
    QStringList l;
    for (const char* s : lines)
        l << QString::fromLatin1(s);
    // Each argument becomes one line. Three lines give "a\n\rb\n\rc", with a separator only
    // between lines and none after the last.
    return l.join(QStringLiteral("\n\r"));
}

// One MessageTexts is filled for both situations: the save texts, the delete texts, the shared
// cancel text and the two box messages with their titles. The constructor hands all of them to the
// logic.
DbConv::MessageTexts texts() {
    DbConv::MessageTexts t;
    t.saveSituation = labelLines({"The environment you have selected to save is in the",
                                  "Environment Database, however one or more of the environment",
                                  "properties differ from those in the Database."});
    t.saveFirst = labelLines({"If you wish to change (or overwrite) the original values",
                              "with the current values, select \"Change\"."});
    t.saveRename = labelLines({"If you wish to save these values without altering the",
                               "original values, you must rename the environment.",
                               "After entering a new name, select \"Rename\"."});
    t.deleteSituation = labelLines({"The environment you have selected for deletion is in the",
                                    "Environment Database, however one or more of the environment",
                                    "properties differ from those in the database."});
    t.deleteFirst = labelLines({"If you wish to remove this environment and its original values",
                                "from the Environment Database, select \"Database\"."});
    t.deleteSimulation =
        labelLines({"If you wish to remove the current environment and its values from",
                    "this simulation only, select \"Simulation\"."});
    t.cancel = labelLines({"If neither action is desired, select \"Cancel\" to return",
                           "to the Environment Properties form."});
    // The box messages break with a carriage return followed by a line feed, the reverse of the
    // labels built by labelLines.
    t.incomplete = QStringLiteral(
        "The new environment name has not\r\n"
        "been completed.  Please enter.");
    t.incompleteTitle = QStringLiteral("Environment Name Incomplete");
    t.inUse = QStringLiteral(
        "This environment name is already in use.\r\n"
        "Please enter a different name.");
    t.inUseTitle = QStringLiteral("Duplicate Environment Name");
    return t;
}

}  // namespace

frmEnvDBMessage::frmEnvDBMessage() : Form(FormName, 7935, 6570) {
    Label1 = new TitleStrip(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Database Message"));
    Ui::place(Label1, 0, 0, 7935, 255);

    // Frame4 holds the save layout and Frame2 the delete layout. Their areas overlap, and both
    // start hidden.
    Frame5 = Ui::frame(this, "Frame5", QString(), 600, 480, 6615, 975);
    // A plain label: the picture is drawn, which a lines label would not do.
    Image1 = Ui::label(Frame5, "Image1", QString(), 120, 240, 480, 480);
    Image1->setAlignment(Qt::AlignCenter);
    Label2 = Ui::linesLabel(Frame5, "Label2", QString(), 720, 240, 5175, 615);

    Frame1 = Ui::frame(this, "Frame1", QString(), 600, 1680, 6615, 975);
    Label3 = Ui::linesLabel(Frame1, "Label3", QString(), 120, 240, 6375, 495);

    Frame4 = Ui::frame(this, "Frame4", QString(), 600, 2760, 6615, 1695);
    Label6 = Ui::linesLabel(Frame4, "Label6", QString(), 120, 240, 6375, 615);
    Label7 = Ui::linesLabel(Frame4, "Label7", QString(), 840, 1200, 1935, 255,
                            Qt::AlignLeft | Qt::AlignTop);
    Label7->setText(QStringLiteral("New Environment Name"));
    Text1 = Ui::textBox(Frame4, "Text1", 2880, 1080, 2895, 375);
    Text1->setFont(Ui::sansFont(9.75));
    Frame4->hide();

    Frame2 = Ui::frame(this, "Frame2", QString(), 600, 3120, 6615, 1095);
    Label5 = Ui::linesLabel(Frame2, "Label5", QString(), 240, 360, 5895, 495);
    Frame2->hide();

    Frame3 = Ui::frame(this, "Frame3", QString(), 600, 4560, 6615, 975);
    Label4 = Ui::linesLabel(Frame3, "Label4", QString(), 120, 240, 6375, 495);

    // The first button gets no caption here. Rename and Simulation are placed at the same spot.
    cmdDBMess1 = Ui::choiceButton(this, "cmdDBMess1", QString(), 2160, 5880);
    cmdDBMess2 = Ui::choiceButton(this, "cmdDBMess2", "Rename", 3480, 5880);
    cmdDBMess3 = Ui::choiceButton(this, "cmdDBMess3", "Simulation", 3480, 5880);
    cmdDBMessCanc = Ui::choiceButton(this, "cmdDBMessCanc", "Cancel", 4800, 5880);
    cmdDBOpHelp = Ui::choiceButton(this, "cmdDBOpHelp", "Help", 6120, 5880);
    setCancelButton(cmdDBMessCanc);

    // Typing in the new-name box resets its background, so a colour set on it earlier goes away at
    // the first keystroke.
    connect(Text1, &QLineEdit::textChanged, this, [this] { Ui::setNormalBackColour(Text1); });
    // The Controls list passes pointers to the widgets built above, so it must come after their
    // creation. load() runs last, when the logic holds all of them.
    logic = std::make_unique<DbConv::Message>(
        EnvSide::Side, texts(),
        DbConv::Message::Controls{this, Label1, Image1, Label2, Label3, Label6, Label5, Label4,
                                  Frame4, Frame2, Text1, cmdDBMess1, cmdDBMess2, cmdDBMess3,
                                  cmdDBMessCanc, cmdDBOpHelp});
    logic->load();
}

bool frmEnvDBMessage::Search_envDB() {
    return logic->searchNewName();
}
