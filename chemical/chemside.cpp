/*
 * Describes the chemical side of the shared database conversation as one Side value: table
 * Chemicals, the simulation fields for its path and found flag, the texts and form names of its
 * messages, and the hooks into the Chemical Properties window. The records, names and
 * field-comparison hooks come from a PropertyWindow over that window's data control and name box.
 * showRecord fills the window's boxes from a record.
 */
#include "chemical/chemside.h"

#include <QLineEdit>
#include <QRadioButton>

#include "chemical/frmchemprop.h"
#include "core/declarscalcs.h"

namespace ChemSide {

namespace {

using Window =
    DbConv::PropertyWindow<frmChemProp, &frmChemProp::dbChemData, &frmChemProp::cboChemName>;

// Null when the Chemical Properties window is not loaded, in which case showRecord does nothing.
frmChemProp* window() {
    return Forms::find<frmChemProp>();
}

// What cannot be read leaves its box as it was; without a record the window goes to the
// entered constant.
void showRecord(const RecordTable& db) {
    frmChemProp* chem = window();
    if (!chem)
        return;
    const QString dash = QStringLiteral("-");
    auto show = [&db](QLineEdit* box, const char* field) {
        if (const std::optional<QString> t = db.text(QString::fromLatin1(field)))
            box->setText(*t);
    };
    show(chem->Text1, "MW");
    show(chem->Text2, "TMH");
    show(chem->Text5, "LKOW");
    // At end of file, or when FlagKaw is 0, the entered option is shown: Text6 takes H and the
    // derived boxes show a disabled dash.
    if (db.eof() || frmChemProp::flagEntered(db.field(QStringLiteral("FlagKaw")))) {
        chem->OptKaw[0]->click();
        show(chem->Text6, "H");
        chem->Text6->setEnabled(true);
        for (QLineEdit* box : {chem->Text3, chem->Text4}) {
            box->setText(dash);
            box->setEnabled(false);
        }
    } else {
        chem->OptKaw[1]->click();
        chem->Text6->setText(dash);
        chem->Text6->setEnabled(false);
        show(chem->Text3, "VP");
        show(chem->Text4, "WS");
        chem->Text3->setEnabled(true);
        chem->Text4->setEnabled(true);
    }
}

}  // namespace

const DbConv::Side Side{DbOp::Chemical,
                        "Chemicals",
                        &SimulationState::ChemDbPath,
                        &SimulationState::ChemFound,
                        "chemical",
                        "Chemical Database",
                        "DBMessS",
                        "DBMessD",
                        "DB_OP",
                        &MessageTable::MsgChemExists,
                        &MessageTable::TitleCannotSaveChem,
                        Window::records,
                        Window::names,
                        Window::compareFields,
                        showRecord,
                        {"ChemName", "MW", "LKOW", "TMH", "FlagKaw", "H", "WS", "VP"}};

}  // namespace ChemSide
