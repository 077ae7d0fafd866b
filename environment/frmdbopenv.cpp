/*
 * Provides the confirmation window for adding, changing or deleting an environment record. It lays
 * out the fish name and the thirteen value labels in twips, and hands the behaviour that depends
 * on the mode to a DbConv::Confirmation built over EnvSide::Side. SetFrames fills the labels from
 * the fish window's boxes, and SetFrames_DEL fills them from the stored record. record() reads the
 * labels back for the write. The order of valueLabels must match EnvFields::RecordOrder, because
 * every copy pairs the two lists by index.
 */
#include "environment/frmdbopenv.h"

#include <algorithm>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "core/declarscalcs.h"
#include "environment/envfields.h"
#include "environment/envside.h"
#include "environment/frmfishprop.h"
#include "platform/lineslabel.h"
#include "platform/namelabel.h"
#include "platform/ui.h"

namespace {

// A caption or column heading keeps as wide as its text.
void setCaption(QLabel* lb, const QString& text) {
    // adjustSize after the text is set, so the label grows or shrinks to its new text.
    lb->setText(text);
    lb->adjustSize();
}

// A value label: right-aligned, "###" until it is filled.
QLabel* value(QWidget* parent, const char* name, int l, int t) {
    // Each value label is 975 by 255 twips and shows "###" until SetFrames or showStored writes a
    // value.
    return Ui::linesLabel(parent, name, QStringLiteral("###"), l, t, 975, 255,
                          Qt::AlignRight | Qt::AlignTop);
}

// The key of the name in the written record, placed before the thirteen values.
const QString FishNameField = QStringLiteral("FishName");

DbConv::ConfirmTexts texts() {
    DbConv::ConfirmTexts t;
    t.addWhat = QStringLiteral("The following addition will be made to the Environment Database.");
    t.addDo =
        QStringLiteral("Please check your entries then select \"Add\" to proceed, or \"Cancel\".");
    // The message that the change layout in modeLayout gives two lines of height.
    t.changeWhat = QStringLiteral(
        "The following environment is currently in the Environment Database.  "
        "Selection of the \"Change\" Button\n\r"
        "will cause the existing values to be replaced.");
    t.changeDo = QStringLiteral(
        "You may select \"Cancel\" to go back and change the environment name, "
        "if desired, or select \"Change\" to proceed.");
    t.deleteDbWhat =
        QStringLiteral("The following environment will be deleted from the Environment Database.");
    t.deleteSimWhat =
        QStringLiteral("The following environment will be deleted from the current simulation");
    t.deleteDo = QStringLiteral(
        "Please check your entries, then select \"Delete\" to proceed, or \"Cancel\".");
    return t;
}

}  // namespace

// The window is 8940 by 6585 twips; every child below is placed in twips relative to its parent.
frmDbOpEnv::frmDbOpEnv() : Form(FormName, 8940, 6585) {
    // Its name "Label23" is the title label of the ENVDB_OP help topic, which resetColour
    // recolours when help closes.
    Label23 = new TitleStrip(this, QStringLiteral("Label23"));
    Ui::place(Label23, 0, 0, 8940, 255);

    // A plain label: the picture is drawn, which a lines label would not do.
    Image1 = Ui::label(this, "Image1", QString(), 240, 360, 480, 480);
    Image1->setAlignment(Qt::AlignCenter);
    Label1 = Ui::linesLabel(this, "Label1", QString(), 840, 360, 7935, 255,
                            Qt::AlignHCenter | Qt::AlignTop);
    Label24 = Ui::linesLabel(this, "Label24", QString(), 840, 720, 7935, 255,
                             Qt::AlignHCenter | Qt::AlignTop);

    Frame5 = Ui::frame(this, "Frame5", QString(), 240, 1080, 4215, 615);
    Label22 = Ui::linesLabel(Frame5, "Label22", QStringLiteral("Fish Name"), 240, 240, 900, 195,
                             Qt::AlignLeft | Qt::AlignTop);
    Label27 = new NameLabel(Frame5, "Label27", Qt::AlignRight | Qt::AlignTop);
    Label27->setText(QStringLiteral("#####################"));
    Ui::place(Label27, 1200, 240, 2775, 255);

    Frame4 = Ui::frame(this, "Frame4", QString(), 240, 1680, 8415, 4095);
    Label32 = Ui::fittedLabel(Frame4, "Label32", QStringLiteral("Fish and Food"), 240, 240);
    Label33 = Ui::fittedLabel(Frame4, "Label33", QStringLiteral("Susp. Particles"), 4920, 240);
    // The bold font is set after fitting, so each heading is sized again to its bold text.
    for (QLabel* heading : {Label32, Label33}) {
        heading->setFont(Ui::sansFont(8.25, true));
        heading->adjustSize();
    }

    Label15 = Ui::fittedLabel(Frame4, "Label15", QStringLiteral("Volume (cm3)"), 240, 600);
    Label12 = value(Frame4, "Label12", 3360, 600);
    Label13 = Ui::fittedLabel(Frame4, "Label13", QStringLiteral("Fish Lipid"), 2280, 960);
    Label11 = Ui::fittedLabel(Frame4, "Label11", QStringLiteral("Food Lipid"), 3480, 960);
    Label34 =
        Ui::fittedLabel(Frame4, "Label34", QStringLiteral("Lipid Volume Fraction"), 240, 1200);
    Label14 = value(Frame4, "Label14", 2040, 1200);
    Label16 = value(Frame4, "Label16", 3360, 1200);
    Label4 = Ui::fittedLabel(Frame4, "Label4", QStringLiteral("Feeding Rate (% of body weight/d)"),
                             240, 1680);
    Label26 = value(Frame4, "Label26", 3360, 1680);
    Label3 = Ui::fittedLabel(Frame4, "Label3",
                             QStringLiteral("Growth Rate (fraction of body volume/d)"), 240, 2040);
    Label25 = value(Frame4, "Label25", 3360, 2040);
    // Index 0 stays null; only the two column headings at indexes 2 (water) and 1 (organic) are
    // created.
    Label7[0] = nullptr;
    Label7[2] = Ui::fittedLabel(Frame4, "Label7(2)", QStringLiteral("Water Phase"), 2160, 2520);
    Label7[1] = Ui::fittedLabel(Frame4, "Label7(1)", QStringLiteral("Organic Phase"), 3360, 2520);
    Label10 =
        Ui::fittedLabel(Frame4, "Label10", QStringLiteral("Gill Uptake Resistance (h)"), 240, 2760);
    Label17 = value(Frame4, "Label17", 2160, 2760);
    Label18 = value(Frame4, "Label18", 3360, 2760);
    Label6 =
        Ui::fittedLabel(Frame4, "Label6", QStringLiteral("Gut Absorption Efficiency"), 240, 3120);
    Label19 = value(Frame4, "Label19", 2160, 3120);
    Label20 = value(Frame4, "Label20", 3360, 3120);
    Label2 = Ui::fittedLabel(Frame4, "Label2", QStringLiteral("Digestion Factor, Q"), 240, 3600);
    Label21 = value(Frame4, "Label21", 3360, 3600);

    Label8 = Ui::fittedLabel(Frame4, "Label8", QStringLiteral("Concentration of Particles (g/m3)"),
                             4920, 600);
    Label28 = value(Frame4, "Label28", 7200, 600);
    Label30 = Ui::fittedLabel(Frame4, "Label30", QStringLiteral("Density (kg/m3)"), 4920, 960);
    Label31 = value(Frame4, "Label31", 7200, 960);
    Label9 =
        Ui::fittedLabel(Frame4, "Label9", QStringLiteral("Organic Carbon Content"), 4920, 1320);
    Label29 = value(Frame4, "Label29", 7200, 1320);

    cmdDB_OK = Ui::choiceButton(this, "cmdDB_OK", QString(), 4920, 6000);
    cmdDB_Canc = Ui::choiceButton(this, "cmdDB_Canc", "Cancel", 6240, 6000);
    cmdDB_Help = Ui::choiceButton(this, "cmdDB_Help", "Help", 7560, 6000);
    // No cancel button: Esc does nothing here, Cancel must be clicked.

    logic = std::make_unique<DbConv::Confirmation>(
        EnvSide::Side, texts(),
        DbConv::Confirmation::Controls{this, Label23, Image1, Label1, Label24, Label27, cmdDB_OK,
                                       cmdDB_Canc, cmdDB_Help},
        static_cast<DbConv::Confirmation::Values&>(*this));
    // Called last, because Form_Load uses logic and the value labels created above.
    Form_Load();
}

namespace {

// The value labels in the order of the fields of table Env (EnvFields::RecordOrder).
QList<QLabel*> valueLabels(const frmDbOpEnv* w) {
    // By index: Label12 VF, Label14 LF, Label16 LA, Label17 TAUW, Label18 TAUO, Label19 GAW,
    // Label31 DENP, Label20 GAO, Label21 DF, Label25 GR, Label26 FR, Label28 CPM, Label29 FOC.
    return {w->Label12, w->Label14, w->Label16, w->Label17, w->Label18, w->Label19, w->Label31,
            w->Label20, w->Label21, w->Label25, w->Label26, w->Label28, w->Label29};
}

// The record to write: the name, then the thirteen values in the order of the fields.
RecordTable::FieldTexts recordTexts(const frmDbOpEnv* w) {
    // Fourteen entries in all: the name under "FishName", then the thirteen fields.
    RecordTable::FieldTexts fields{{FishNameField, w->Label27->text()}};
    const QList<QLabel*> labels = valueLabels(w);
    // Values are taken as the labels' texts, without parsing, so they are written exactly as
    // shown.
    for (int i = 0; i < EnvFields::BoxCount; ++i)
        fields.append({QString::fromLatin1(EnvFields::RecordOrder[i].field), labels[i]->text()});
    return fields;
}

}  // namespace

void frmDbOpEnv::Form_Load() {
    const QString& cubed = sim().Cubed;
    // With Cubed set at start-up, this reads "Fish Volume (cm ³)".
    setCaption(Label15, QStringLiteral("Fish Volume (cm ") + cubed + QStringLiteral(")"));
    setCaption(Label8,
               QStringLiteral("Concentration of Particles (g/m ") + cubed + QStringLiteral(")"));
    setCaption(Label30, QStringLiteral("Density (kg/m") + cubed + QStringLiteral(")"));
    // The value starts a pixel clear of its caption, which the stand-in font sets wider than
    // drawn; its right edge stays in the column of values.
    const QRect value = Label28->geometry();
    // The right edge is kept fixed while the left edge moves. For example, with the value at left
    // 470 and right 534 and the caption's right edge at 480, left becomes 482 and the width 53, so
    // the right edge stays at 534.
    const int left = std::max(value.left(), Label8->geometry().right() + 2);
    Label28->setGeometry(left, value.top(), value.right() - left + 1, value.height());
    // Runs only after the captions and the value label are laid out.
    logic->load();
}

void frmDbOpEnv::FormSettings() {
    logic->settings();
}

void frmDbOpEnv::modeLayout(const QString& mode) {
    // Only Change mode moves anything; every other mode keeps the constructor's positions.
    if (mode != DbOp::Change)
        return;
    // The one two-line message, and an instruction wider than the space beside the icon: the
    // message takes the height of two lines and the instruction the window's width below
    // the icon.
    Ui::place(Label1, 840, 360, 7935, 480);
    Ui::place(Label24, 240, 840, 8460, 240);
}

void frmDbOpEnv::SetFrames() {
    // Without the fish window the labels keep "###".
    const frmFishProp* w = Forms::find<frmFishProp>();
    if (!w)
        return;
    const QList<QLabel*> labels = valueLabels(this);
    for (int i = 0; i < EnvFields::BoxCount; ++i) {
        const auto* box =
            w->findChild<QLineEdit*>(QString::fromLatin1(EnvFields::RecordOrder[i].box));
        // The box is found by its object name in RecordOrder, and label i takes its text.
        labels[i]->setText(box->text());
    }
}

void frmDbOpEnv::SetFrames_DEL() {
    // Shows the stored values only when the shown name was found and the fish window exists.
    if (Search_envDB())
        showStored(Forms::find<frmFishProp>()->dbEnvData);
}

void frmDbOpEnv::showStored(const RecordTable& records) {
    // When no record was found, the labels keep whatever they showed before.
    if (!sim().EnvFound)
        return;
    const QList<QLabel*> labels = valueLabels(this);
    for (int i = 0; i < EnvFields::BoxCount; ++i) {
        // An absent value leaves the label as it was.
        if (const auto text = records.text(QString::fromLatin1(EnvFields::RecordOrder[i].field)))
            labels[i]->setText(*text);
    }
}

bool frmDbOpEnv::Search_envDB() {
    // The fish window is looked up only after the search succeeds; a failure of either gives
    // false.
    return logic->searchShownName() && Forms::find<frmFishProp>();
}

RecordTable::FieldTexts frmDbOpEnv::record() const {
    // The same label texts the user confirmed, in record order.
    return recordTexts(this);
}
