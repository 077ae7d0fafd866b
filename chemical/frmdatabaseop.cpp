/*
 * The confirmation window of the chemical database operations lays out its labels and buttons,
 * then hands control to a DbConv::Confirmation. That Confirmation is built with the chemical side,
 * the add, change and delete texts, and this window's controls. The window also serves as the
 * Confirmation's Values: SetFrames copies the property window's boxes as they stand, showStored
 * shows the stored record before a deletion, and record builds the fields to write from the
 * labels. Each of these reaches frmChemProp through Forms::find and does less or nothing when it
 * is not loaded.
 */
#include "chemical/frmdatabaseop.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "chemical/chemside.h"
#include "chemical/frmchemprop.h"
#include "core/declarscalcs.h"
#include "platform/lineslabel.h"
#include "platform/namelabel.h"
#include "platform/ui.h"

namespace {

// The line break of the window's texts: LF+CR.
const QString LfCr = QStringLiteral("\n\r");

frmChemProp* chemProp() {
    return Forms::find<frmChemProp>();
}

DbConv::ConfirmTexts texts() {
    // Ending in LfCr puts the action that follows on a new line.
    const QString checkEntries = QStringLiteral("Please check your entries,") + LfCr;
    DbConv::ConfirmTexts t;
    t.addWhat = LfCr + QStringLiteral("The following addition will be made to the") + LfCr +
                QStringLiteral("Chemical Database.");
    t.addDo = checkEntries + QStringLiteral("then select \"Add\" to proceed, or \"Cancel\".");
    t.changeWhat = QStringLiteral("The following chemical is currently in the") + LfCr +
                   QStringLiteral("Chemical Database.  Selection of the \"Change\" Button") + LfCr +
                   QStringLiteral("will cause the existing values to be replaced.");
    t.changeDo = QStringLiteral("You may select \"Cancel\" to go back and change") + LfCr +
                 QStringLiteral(
                     " the Chemical name, if desired, or select \"Change\" to "
                     "proceed.");
    t.deleteDbWhat = LfCr + QStringLiteral("The following chemical will be deleted from") + LfCr +
                     QStringLiteral("the Chemical Database.");
    t.deleteSimWhat = LfCr + QStringLiteral("The following chemical will be deleted from") + LfCr +
                      QStringLiteral("the current simulation");
    t.deleteDo = checkEntries + QStringLiteral("then select \"Delete\" to proceed, or \"Cancel\".");
    return t;
}

}  // namespace

frmDatabaseOp::frmDatabaseOp() : Form(FormName, 6420, 5265) {
    Label3 = new TitleStrip(this, QStringLiteral("Label3"));
    Ui::place(Label3, 0, 0, 6495, 255);
    Image1 = Ui::label(this, "Image1", QString(), 600, 480, 480, 480);
    // Wide enough for the longest line of the change text, up to the right edge of Label2.
    Label1 = new LinesLabel(this, "Label1", Qt::AlignHCenter);
    Ui::place(Label1, 1320, 360, 4575, 615);
    Label2 = new LinesLabel(this, "Label2", Qt::AlignHCenter);
    Ui::place(Label2, 600, 1080, 5295, 495);

    Frame1 = Ui::frame(this, "Frame1", QString(), 600, 1800, 5295, 615);
    Label4 = Ui::textLabel(Frame1, "Label4", QStringLiteral("Chemical Name"), 480, 240, 1575,
                           Ui::LabelHeight);
    Label5 = new NameLabel(Frame1, "Label5", Qt::AlignRight | Qt::AlignTop);
    Ui::place(Label5, 2640, 240, 2415, 255);

    Frame2 = Ui::frame(this, "Frame2", QString(), 600, 2400, 5295, 2055);
    Label7 = Ui::textLabel(Frame2, "Label7", QStringLiteral("Molar Mass (g/mol)"), 480, 240, 1935,
                           Ui::LabelHeight);
    Label8 = Ui::textLabel(Frame2, "Label8", QString(), 3480, 240, 1575, Ui::LabelHeight,
                           Qt::AlignRight);
    Label15 = Ui::textLabel(Frame2, "Label15", QStringLiteral("Log Kow"), 480, 600, 1935,
                            Ui::LabelHeight);
    Label14 = Ui::textLabel(Frame2, "Label14", QString(), 3480, 600, 1575, Ui::LabelHeight,
                            Qt::AlignRight);
    Label6 =
        Ui::textLabel(Frame2, "Label6", QStringLiteral("Metabolism Half Life in Fish  (hours)"),
                      480, 960, 2775, Ui::LabelHeight);
    Label9 = Ui::textLabel(Frame2, "Label9", QString(), 3240, 960, 1815, Ui::LabelHeight,
                           Qt::AlignRight);
    Label10 = Ui::textLabel(Frame2, "Label10", QString(), 480, 1320, 2535, Ui::LabelHeight);
    Label13 = Ui::textLabel(Frame2, "Label13", QString(), 3360, 1320, 1695, Ui::LabelHeight,
                            Qt::AlignRight);
    Label12 = Ui::textLabel(Frame2, "Label12", QStringLiteral("Vapour Pressure (Pa)"), 480, 1680,
                            1695, Ui::LabelHeight);
    Label16 = Ui::textLabel(Frame2, "Label16", QString(), 3360, 1680, 1695, Ui::LabelHeight,
                            Qt::AlignRight);

    cmdDB_OK = Ui::choiceButton(this, "cmdDB_OK", QString(), 2160, 4680);
    cmdDB_Canc = Ui::choiceButton(this, "cmdDB_Canc", "Cancel", 3480, 4680);
    cmdDB_Help = Ui::choiceButton(this, "cmdDB_Help", "Help", 4800, 4680);
    setCancelButton(cmdDB_Canc);

    // Built only after every control exists, since Controls holds pointers to them. The cast
    // passes this window as the Confirmation's Values base.
    logic = std::make_unique<DbConv::Confirmation>(
        ChemSide::Side, texts(),
        DbConv::Confirmation::Controls{this, Label3, Image1, Label1, Label2, Label5, cmdDB_OK,
                                       cmdDB_Canc, cmdDB_Help},
        static_cast<DbConv::Confirmation::Values&>(*this));
    Ui::centre(this);
    // load runs after centring, with logic in place for FormSettings and the Values calls.
    logic->load();
}

void frmDatabaseOp::FormSettings() {
    logic->settings();
}

void frmDatabaseOp::setHenryRow(bool entered) {
    const QString& cubed = sim().Cubed;
    // When entered, Label10 captions the Henry constant and the vapour pressure row is hidden;
    // otherwise Label10 captions water solubility and that row shows. Label13 thus holds H or WS.
    if (entered) {
        Label10->setText(QStringLiteral("Henry's Law Constant (Pa.m") + cubed +
                         QStringLiteral("/mol)"));
        Label12->hide();
        Label16->hide();
    } else {
        Label10->setText(QStringLiteral("Water Solubility (g/m") + cubed + QStringLiteral(")"));
        Label12->show();
        Label16->show();
    }
}

void frmDatabaseOp::SetFrames() {
    const frmChemProp* chem = chemProp();
    if (!chem)
        return;
    // The texts as they stand in the boxes, without any conversion.
    Label8->setText(chem->Text1->text());
    Label14->setText(chem->Text5->text());
    Label9->setText(chem->Text2->text());
    // The option currently checked in the property window decides which rows are filled.
    const bool entered = chem->OptKaw[0]->isChecked();
    setHenryRow(entered);
    if (entered) {
        Label13->setText(chem->Text6->text());
    } else {
        // Under option (0) Label16 keeps its old text but stays hidden.
        Label13->setText(chem->Text4->text());
        Label16->setText(chem->Text3->text());
    }
}

void frmDatabaseOp::SetFrames_DEL() {
    // Search_DB is true only when frmChemProp is also loaded, so the dereference that follows has
    // a window.
    if (Search_DB())
        showStored(chemProp()->dbChemData);
}

void frmDatabaseOp::showStored(const RecordTable& db) {
    // A value that is absent leaves its label empty.
    auto stored = [&db](const char* field) {
        return db.text(QString::fromLatin1(field)).value_or(QString());
    };
    Label8->setText(stored("MW"));
    Label14->setText(stored("LKOW"));
    Label9->setText(stored("TMH"));
    // The columns that the record uses, whatever option the property window shows.
    const bool entered = db.eof() || frmChemProp::flagEntered(db.field(QStringLiteral("FlagKaw")));
    setHenryRow(entered);
    if (entered) {
        Label13->setText(stored("H"));
    } else {
        Label13->setText(stored("WS"));
        Label16->setText(stored("VP"));
    }
}

bool frmDatabaseOp::Search_DB() {
    // The search runs first; the window check after it makes a true result also guarantee a loaded
    // property window.
    return logic->searchShownName() && chemProp();
}

// The fields of a record as the confirmation holds them, in the order the program writes
// them; the column out of use under the option holds 0.
RecordTable::FieldTexts frmDatabaseOp::record() const {
    RecordTable::FieldTexts f{{QStringLiteral("ChemName"), Label5->text()},
                              {QStringLiteral("MW"), Label8->text()},
                              {QStringLiteral("LKOW"), Label14->text()},
                              {QStringLiteral("TMH"), Label9->text()}};
    const frmChemProp* chem = chemProp();
    // Without the property window only the name and the three general values are returned.
    if (!chem)
        return f;
    const QString zero = QStringLiteral("0");
    // FlagKaw, H, WS and VP follow the property window's option, not the labels. For example,
    // option (1) with Label13 "557" and Label16 "12" gives FlagKaw 1, H 0, WS 557 and VP 12. With
    // neither option checked, only the first four fields are returned.
    if (chem->OptKaw[0]->isChecked()) {
        f.append({QStringLiteral("FlagKaw"), zero});
        f.append({QStringLiteral("H"), Label13->text()});
        f.append({QStringLiteral("WS"), zero});
        f.append({QStringLiteral("VP"), zero});
    } else if (chem->OptKaw[1]->isChecked()) {
        f.append({QStringLiteral("FlagKaw"), QStringLiteral("1")});
        f.append({QStringLiteral("H"), zero});
        f.append({QStringLiteral("WS"), Label13->text()});
        f.append({QStringLiteral("VP"), Label16->text()});
    }
    return f;
}
