#include "chemical/frmdatabaseop.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/dbmode.h"
#include "chemical/frmchemprop.h"
#include "platform/lineslabel.h"
#include "core/dbmode.h"
#include "core/declarscalcs.h"
#include "core/helptopics.h"
#include "platform/msgbox.h"
#include "platform/ui.h"

namespace {

const QString ChemTable = QStringLiteral("Chemicals");
const QString Dash = QStringLiteral("-");
// The line break of the window's texts: LF+CR.
const QString LfCr = QStringLiteral("\n\r");

QLabel* label(QWidget* parent, const char* name, const QString& caption, int l, int t, int w,
              Qt::Alignment alignment = Qt::AlignLeft) {
    auto* lb = new QLabel(caption, parent);
    lb->setObjectName(QString::fromLatin1(name));
    lb->setAlignment(alignment | Qt::AlignTop);
    lb->setTextFormat(Qt::PlainText);
    Ui::place(lb, l, t, w, 255);
    return lb;
}

VbButton* button(QWidget* parent, const char* name, const char* caption, int l) {
    auto* b = new VbButton(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
    b->setFont(Ui::sansFont(8.25, true));
    b->setAutoDefault(false);
    Ui::place(b, l, 4680, 1095, 375);
    return b;
}

frmChemProp* chemProp() {
    return Forms::find<frmChemProp>();
}

}  // namespace

frmDatabaseOp::frmDatabaseOp() : Form(FormName, 6420, 5265) {
    Label3 = new TitleStrip(this, QStringLiteral("Label3"));
    Ui::place(Label3, 0, 0, 6495, 255);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Ui::place(Image1, 600, 480, 480, 480);
    // Wide enough for the longest line of the change text, up to the right edge of Label2.
    Label1 = new LinesLabel(this, "Label1", Qt::AlignHCenter);
    Ui::place(Label1, 1320, 360, 4575, 615);
    Label2 = new LinesLabel(this, "Label2", Qt::AlignHCenter);
    Ui::place(Label2, 600, 1080, 5295, 495);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Ui::place(Frame1, 600, 1800, 5295, 615);
    Label4 = label(Frame1, "Label4", QStringLiteral("Chemical Name"), 480, 240, 1575);
    Label5 = label(Frame1, "Label5", QString(), 2640, 240, 2415, Qt::AlignRight);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Ui::place(Frame2, 600, 2400, 5295, 2055);
    Label7 = label(Frame2, "Label7", QStringLiteral("Molar Mass (g/mol)"), 480, 240, 1935);
    Label8 = label(Frame2, "Label8", QString(), 3480, 240, 1575, Qt::AlignRight);
    Label15 = label(Frame2, "Label15", QStringLiteral("Log Kow"), 480, 600, 1935);
    Label14 = label(Frame2, "Label14", QString(), 3480, 600, 1575, Qt::AlignRight);
    Label6 = label(Frame2, "Label6", QStringLiteral("Metabolism Half Life in Fish  (hours)"), 480,
                   960, 2775);
    Label9 = label(Frame2, "Label9", QString(), 3240, 960, 1815, Qt::AlignRight);
    Label10 = label(Frame2, "Label10", QString(), 480, 1320, 2535);
    Label13 = label(Frame2, "Label13", QString(), 3360, 1320, 1695, Qt::AlignRight);
    Label12 = label(Frame2, "Label12", QStringLiteral("Vapour Pressure (Pa)"), 480, 1680, 1695);
    Label16 = label(Frame2, "Label16", QString(), 3360, 1680, 1695, Qt::AlignRight);

    cmdDB_OK = button(this, "cmdDB_OK", "", 2160);
    cmdDB_Canc = button(this, "cmdDB_Canc", "Cancel", 3480);
    cmdDB_Help = button(this, "cmdDB_Help", "Help", 4800);
    setCancelButton(cmdDB_Canc);
    connect(cmdDB_OK, &QPushButton::clicked, this, [this] { cmdDB_OK_Click(); });
    connect(cmdDB_Canc, &QPushButton::clicked, this, [this] { cmdDB_Canc_Click(); });
    connect(cmdDB_Help, &QPushButton::clicked, this,
            [this] { Help::open(QStringLiteral("DB_OP"), Label3); });

    Ui::showPicture(Image1, QStringLiteral("W95Info.ico"));
    Ui::centre(this);
    FormSettings();
}

void frmDatabaseOp::FormSettings() {
    Ui::hourglass();
    const SimulationState& s = sim();
    const frmChemProp* chem = chemProp();
    const QString windowName = chem ? chem->cboChemName->currentText() : QString();
    const QString checkEntries = QStringLiteral("Please check your entries,") + LfCr;
    if (s.DbMode == DbOp::Add || s.DbMode == DbOp::AddRenamed) {
        Label3->setText(QStringLiteral("Database Addition"));
        Label1->setText(LfCr + QStringLiteral("The following addition will be made to the") + LfCr +
                        QStringLiteral("Chemical Database."));
        Label2->setText(checkEntries +
                        QStringLiteral("then select \"Add\" to proceed, or \"Cancel\"."));
        cmdDB_OK->setText(QStringLiteral("Add"));
        Label5->setText(s.DbMode == DbOp::Add ? windowName : s.NewChemName);
        SetFrames();
    } else if (s.DbMode == DbOp::Change) {
        Label3->setText(QStringLiteral("Database Change"));
        Label1->setText(QStringLiteral("The following chemical is currently in the") + LfCr +
                        QStringLiteral("Chemical Database.  Selection of the \"Change\" Button") +
                        LfCr + QStringLiteral("will cause the existing values to be replaced."));
        Label2->setText(QStringLiteral("You may select \"Cancel\" to go back and change") + LfCr +
                        QStringLiteral(" the Chemical name, if desired, or select \"Change\" to "
                                       "proceed."));
        cmdDB_OK->setText(QStringLiteral("Change"));
        Label5->setText(windowName);
        SetFrames();
    } else if (s.DbMode == DbOp::DeleteDb) {
        Label3->setText(QStringLiteral("Database Deletion"));
        Label1->setText(LfCr + QStringLiteral("The following chemical will be deleted from") +
                        LfCr + QStringLiteral("the Chemical Database."));
        Label2->setText(checkEntries +
                        QStringLiteral("then select \"Delete\" to proceed, or \"Cancel\"."));
        cmdDB_OK->setText(QStringLiteral("Delete"));
        // The name first: the values are those of the stored record of that name.
        Label5->setText(windowName);
        SetFrames_DEL();
    } else {
        Label3->setText(QStringLiteral("Simulation Deletion"));
        Label1->setText(LfCr + QStringLiteral("The following chemical will be deleted from") +
                        LfCr + QStringLiteral("the current simulation"));
        Label2->setText(checkEntries +
                        QStringLiteral("then select \"Delete\" to proceed, or \"Cancel\"."));
        cmdDB_OK->setText(QStringLiteral("Delete"));
        Label5->setText(windowName);
        SetFrames();
    }
    Ui::defaultPointer();
}

void frmDatabaseOp::setHenryRow(bool entered) {
    const QString& cubed = sim().Cubed;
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
    const bool entered = chem->OptKaw[0]->isChecked();
    setHenryRow(entered);
    if (entered) {
        Label13->setText(chem->Text6->text());
    } else {
        Label13->setText(chem->Text4->text());
        Label16->setText(chem->Text3->text());
    }
}

void frmDatabaseOp::SetFrames_DEL() {
    Search_DB();
    frmChemProp* chem = chemProp();
    if (!chem)
        return;
    const RecordTable& db = chem->dbChemData;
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

void frmDatabaseOp::Search_DB() {
    SimulationState& s = sim();
    s.ChemFound = false;
    if (frmChemProp* chem = chemProp()) {
        chem->dbChemData.open(s.ChemDbPath, ChemTable);
        s.ChemFound = chem->dbChemData.findNoCase(Label5->text());
    }
}

namespace {

// The fields of a record as the confirmation holds them, in the order the program writes
// them; the column out of use under the option holds 0.
RecordTable::FieldTexts recordTexts(const frmDatabaseOp* op, const frmChemProp* chem) {
    RecordTable::FieldTexts f{{QStringLiteral("ChemName"), op->Label5->text()},
                              {QStringLiteral("MW"), op->Label8->text()},
                              {QStringLiteral("LKOW"), op->Label14->text()},
                              {QStringLiteral("TMH"), op->Label9->text()}};
    const QString zero = QStringLiteral("0");
    if (chem->OptKaw[0]->isChecked()) {
        f.append({QStringLiteral("FlagKaw"), zero});
        f.append({QStringLiteral("H"), op->Label13->text()});
        f.append({QStringLiteral("WS"), zero});
        f.append({QStringLiteral("VP"), zero});
    } else if (chem->OptKaw[1]->isChecked()) {
        f.append({QStringLiteral("FlagKaw"), QStringLiteral("1")});
        f.append({QStringLiteral("H"), zero});
        f.append({QStringLiteral("WS"), op->Label13->text()});
        f.append({QStringLiteral("VP"), op->Label16->text()});
    }
    return f;
}

}  // namespace

bool frmDatabaseOp::AddRecord(QString* error) {
    frmChemProp* chem = chemProp();
    if (!chem)
        return false;
    if (!chem->dbChemData.open(sim().ChemDbPath, ChemTable, error))
        return false;
    return chem->dbChemData.addRecord(recordTexts(this, chem), error);
}

bool frmDatabaseOp::ChangeRecord(QString* error) {
    frmChemProp* chem = chemProp();
    if (!chem)
        return false;
    if (!chem->dbChemData.open(sim().ChemDbPath, ChemTable, error))
        return false;
    Search_DB();
    if (!sim().ChemFound)
        return true;
    // The name is written too: the stored name takes the spelling of the window.
    return chem->dbChemData.changeCurrent(recordTexts(this, chem), error);
}

bool frmDatabaseOp::DeleteRecord(QString* error) {
    frmChemProp* chem = chemProp();
    if (!chem)
        return false;
    if (!chem->dbChemData.open(sim().ChemDbPath, ChemTable, error))
        return false;
    Search_DB();
    if (!sim().ChemFound)
        return true;
    return chem->dbChemData.deleteCurrent(error);
}

void frmDatabaseOp::UpdateChemProp() {
    frmChemProp* chem = chemProp();
    if (!chem)
        return;
    const SimulationState& s = sim();
    RecordTable& db = chem->dbChemData;
    chem->cboChemName->clear();
    chem->cboChemName->clearEditText();

    db.open(s.ChemDbPath, ChemTable);
    for (db.moveFirst(); !db.eof(); db.moveNext()) {
        if (const std::optional<QString> name = db.text(0))
            chem->cboChemName->addItem(*name);
    }
    db.moveFirst();
    if (s.DbMode == DbOp::Add || s.DbMode == DbOp::AddRenamed || s.DbMode == DbOp::Change)
        db.findExact(Label5->text());

    // What cannot be read leaves its box as it was: no record leaves the name box empty.
    auto show = [&db](QLineEdit* box, const char* field) {
        if (const std::optional<QString> t = db.text(QString::fromLatin1(field)))
            box->setText(*t);
    };
    chem->cboChemName->setEditText(db.text(0).value_or(QString()));
    show(chem->Text1, "MW");
    show(chem->Text2, "TMH");
    show(chem->Text5, "LKOW");
    // Without a record the window goes to the entered constant.
    if (db.eof() || frmChemProp::flagEntered(db.field(QStringLiteral("FlagKaw")))) {
        chem->OptKaw[0]->click();
        show(chem->Text6, "H");
        chem->Text6->setEnabled(true);
        for (QLineEdit* box : {chem->Text3, chem->Text4}) {
            box->setText(Dash);
            box->setEnabled(false);
        }
    } else {
        chem->OptKaw[1]->click();
        chem->Text6->setText(Dash);
        chem->Text6->setEnabled(false);
        show(chem->Text3, "VP");
        show(chem->Text4, "WS");
        chem->Text3->setEnabled(true);
        chem->Text4->setEnabled(true);
    }
}

void frmDatabaseOp::cmdDB_OK_Click() {
    SimulationState& s = sim();
    Ui::hourglass();
    bool done = true;
    QString error;
    const char* failed = nullptr;
    if (s.DbMode == DbOp::AddRenamed || s.DbMode == DbOp::Add) {
        done = AddRecord(&error);
        failed = "added to";
    } else if (s.DbMode == DbOp::Change) {
        done = ChangeRecord(&error);
        failed = "changed in";
    } else if (s.DbMode == DbOp::DeleteDb) {
        done = DeleteRecord(&error);
        failed = "deleted from";
    }
    // A refused write is told; the conversation still ends as after any other OK.
    if (!done) {
        const QString text = QStringLiteral(
                                 "The chemical \"%1\" could not be %2 the Chemical "
                                 "Database.\r\n\r\n%3\r\n\r\nThe database has not "
                                 "been changed.")
                                 .arg(Label5->text(), QString::fromLatin1(failed), error);
        s.MsgAnswer = QString::number(MsgBox(text, 48, Label3->text()));
    }
    UpdateChemProp();
    Ui::defaultPointer();
    const DbOp::Step step = DbOp::next(s.DbMode, DbOp::Event::ConfirmOk);
    Forms::unload(QString::fromLatin1(FormName));
    DbOp::enter(DbOp::Chemical, step);
}

void frmDatabaseOp::cmdDB_Canc_Click() {
    DbOp::enter(DbOp::Chemical, DbOp::next(sim().DbMode, DbOp::Event::Cancel));
    Forms::unload(QString::fromLatin1(FormName));
}
