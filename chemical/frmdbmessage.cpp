/*
 * Builds the Database Message window. It lays out the frames, labels, the new-name box and five
 * buttons, then hands them, with the message texts and ChemSide::Side, to a DbConv::Message, which
 * loads the window and carries out the choices. SearchDB only forwards to that object. Frame4
 * (rename layout) and Frame2 (simulation layout) overlap and both start hidden. cmdDBMess2 and
 * cmdDBMess3 share one position, so the two layouts take up the same area of the window.
 */
#include "chemical/frmdbmessage.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "chemical/chemside.h"
#include "core/fieldchecks.h"
#include "platform/lineslabel.h"
#include "platform/ui.h"

namespace {

// Line breaks as the texts have them: LF+CR and CR+LF.
const QString LfCr = QStringLiteral("\n\r");
const QString CrLf = QStringLiteral("\r\n");

// Every text the conversation shows. Multi-line texts are joined with LfCr or CrLf exactly as
// written: the middle break of saveSituation and deleteSituation is CR+LF, and all the other
// breaks are LF+CR.
DbConv::MessageTexts texts() {
    DbConv::MessageTexts t;
    t.saveSituation = QStringLiteral("The chemical you have selected to save is in the") + LfCr +
                      QStringLiteral("Chemical Database, however one or more of the chemical") +
                      CrLf + QStringLiteral("properties differ from those in the Database.");
    t.saveFirst = QStringLiteral("If you wish to change (or overwrite), the original values") +
                  LfCr + QStringLiteral("with the current values, select \"Change\".");
    t.saveRename = QStringLiteral("If you wish to save these values without altering the") + LfCr +
                   QStringLiteral("original values, you must rename the chemical (ex. Benzene2)") +
                   LfCr + QStringLiteral("After entering a name, select \"Rename\".");
    t.deleteSituation = QStringLiteral("The chemical you have selected for deletion is in the") +
                        LfCr +
                        QStringLiteral("Chemical Database, however one or more of the chemical") +
                        CrLf + QStringLiteral("properties differ from those in the Database.");
    t.deleteFirst = QStringLiteral("If you wish to remove this chemical and its original values") +
                    LfCr + QStringLiteral("from the Chemical Database, select \"Database\".");
    t.deleteSimulation =
        QStringLiteral("If you wish to remove the current chemical and its values from") + LfCr +
        QStringLiteral("this simulation only, select \"Simulation\".");
    t.cancel = QStringLiteral("If neither action is desired, select \"Cancel\" to return") + LfCr +
               QStringLiteral(" to the Chemical Properties form.");
    // The two name warnings with their titles: one for an empty new name, one for a new name that
    // is already taken.
    t.incomplete = QStringLiteral("The New Chemical Name has not") + CrLf +
                   QStringLiteral("been completed.  Please enter.");
    t.incompleteTitle = QStringLiteral("Chemical Name Incomplete");
    t.inUse = QStringLiteral("This Chemical Name is already in use.") + CrLf +
              QStringLiteral("Please enter a different name.");
    t.inUseTitle = QStringLiteral("Duplicate Chemical Name");
    return t;
}

}  // namespace

frmDBMessage::frmDBMessage() : Form(FormName, 7665, 6435) {
    Label1 = new TitleStrip(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Database Message"));
    Ui::place(Label1, 0, 0, 7695, 255);

    Frame5 = Ui::frame(this, "Frame5", QString(), 600, 480, 6375, 975);
    Image1 = Ui::label(Frame5, "Image1", QString(), 240, 360, 480, 480);
    Label2 = Ui::linesLabel(Frame5, "Label2", QString(), 840, 240, 5295, 615);

    Frame1 = Ui::frame(this, "Frame1", QString(), 600, 1560, 6375, 975);
    Label3 = Ui::linesLabel(Frame1, "Label3", QString(), 120, 240, 6135, 495);

    Frame4 = Ui::frame(this, "Frame4", QString(), 600, 2640, 6375, 1695);
    Label6 = Ui::linesLabel(Frame4, "Label6", QString(), 120, 360, 6135, 615);
    Label7 = Ui::label(Frame4, "Label7", QStringLiteral("New Chemical Name"), 600, 1200, 1695, 255);
    Label7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The box for the Rename name is a child of Frame4, so Qt shows it only while Frame4 itself is
    // shown.
    txtNewChemNm = Ui::textBox(Frame4, "txtNewChemNm", 2640, 1080, 2895, 375);
    txtNewChemNm->setFont(Ui::sansFont(9.75));
    Ui::restoreColourOnChange(txtNewChemNm);
    Frame4->hide();

    Frame2 = Ui::frame(this, "Frame2", QString(), 600, 2880, 6375, 1095);
    Label5 = Ui::linesLabel(Frame2, "Label5", QString(), 240, 360, 5895, 495);
    Frame2->hide();

    Frame3 = Ui::frame(this, "Frame3", QString(), 600, 4440, 6375, 975);
    Label4 = Ui::linesLabel(Frame3, "Label4", QString(), 120, 240, 5895, 495);

    // cmdDBMess1 gets no caption in this constructor, unlike the other four buttons.
    cmdDBMess1 = Ui::choiceButton(this, "cmdDBMess1", QString(), 1920, 5640);
    cmdDBMess2 = Ui::choiceButton(this, "cmdDBMess2", "Rename", 3240, 5640);
    cmdDBMess3 = Ui::choiceButton(this, "cmdDBMess3", "Simulation", 3240, 5640);
    cmdDBMessCanc = Ui::choiceButton(this, "cmdDBMessCanc", "Cancel", 4560, 5640);
    cmdDBOpHelp = Ui::choiceButton(this, "cmdDBOpHelp", "Help", 5880, 5640);
    setCancelButton(cmdDBMessCanc);

    // Created only after every widget exists, because Controls carries pointers to all of them;
    // the window owns the conversation object through logic.
    logic = std::make_unique<DbConv::Message>(
        ChemSide::Side, texts(),
        DbConv::Message::Controls{this, Label1, Image1, Label2, Label3, Label6, Label5, Label4,
                                  Frame4, Frame2, txtNewChemNm, cmdDBMess1, cmdDBMess2, cmdDBMess3,
                                  cmdDBMessCanc, cmdDBOpHelp});
    Ui::centre(this);
    // load() runs last, once the window is built, centred and tied to the conversation object.
    logic->load();
}

// Forwards to the conversation's search for the name typed in txtNewChemNm and returns its result
// unchanged.
bool frmDBMessage::SearchDB() {
    return logic->searchNewName();
}
