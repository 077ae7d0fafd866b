// The last window of every environment Save or Delete: shows which environment and which
// values an addition, a change or a deletion concerns, carries it out on OK and reloads the
// fish window from the table. Loaded afresh at every opening; Esc does nothing here.
#pragma once

#include <memory>

#include "core/dbconversation.h"
#include "platform/forms.h"
#include "platform/namelabel.h"

class QGroupBox;
class QLabel;
class TitleStrip;
class VbButton;

class frmDbOpEnv : public Form, private DbConv::Confirmation::Values {
public:
    static constexpr const char* FormName = "frmDbOpEnv";
    frmDbOpEnv();

    // Title, texts, name and values by DbMode.
    void FormSettings();
    // The value labels from the fish window's boxes, as typed.
    void SetFrames();
    // The value labels from the stored record named in Label27.
    void SetFrames_DEL();

    // EnvFound: the case-insensitive search for the name in Label27; the cursor of the fish
    // window's data control stays on the match. False when the table could not be read: the
    // conversation has ended.
    bool Search_envDB();

    TitleStrip* Label23;
    QLabel* Image1;
    QLabel* Label1;   // the message
    QLabel* Label24;  // the instruction
    QGroupBox* Frame5;
    QLabel* Label22;     // "Fish Name"
    NameLabel* Label27;  // the name of the operation
    QGroupBox* Frame4;
    QLabel *Label32, *Label33;  // the two group headings
    // Row captions and column headings.
    QLabel *Label15, *Label34, *Label13, *Label11, *Label4, *Label3, *Label10, *Label6, *Label2;
    QLabel* Label7[3];  // (1) and (2) are used
    QLabel *Label8, *Label30, *Label9;
    // The thirteen value labels.
    QLabel *Label12, *Label14, *Label16, *Label26, *Label25, *Label17, *Label18, *Label19, *Label20,
        *Label21, *Label28, *Label31, *Label29;
    VbButton *cmdDB_OK, *cmdDB_Canc, *cmdDB_Help;

private:
    void showTyped() override { SetFrames(); }
    void showStored(const RecordTable& records) override;
    RecordTable::FieldTexts record() const override;
    void modeLayout(const QString& mode) override;
    void Form_Load();

    std::unique_ptr<DbConv::Confirmation> logic;
};
