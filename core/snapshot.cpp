#include "core/snapshot.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

#include "core/declarscalcs.h"
#include "platform/forms.h"
#include "platform/ui.h"

namespace Module2 {

PropertySnapshot SavedProps;

namespace {

struct Box {
    const char* name;
    QString PropertySnapshot::*field;
};

// The fish window's boxes in the order the restore writes them.
const Box fishBoxes[] = {
    {"Text4", &PropertySnapshot::VF},    {"Text5", &PropertySnapshot::LF},
    {"Text6", &PropertySnapshot::LA},    {"Text8", &PropertySnapshot::TAUW},
    {"Text10", &PropertySnapshot::TAUO}, {"Text11", &PropertySnapshot::GAW},
    {"Text13", &PropertySnapshot::DENP}, {"Text12", &PropertySnapshot::GAO},
    {"Text1", &PropertySnapshot::DF},    {"Text2", &PropertySnapshot::GR},
    {"Text3", &PropertySnapshot::FR},    {"Text7", &PropertySnapshot::CPM},
    {"Text9", &PropertySnapshot::FOC},
};

// The chemical window's boxes, the option's three first, in the order the restore writes them.
const Box chemBoxes[] = {
    {"Text6", &PropertySnapshot::H},   {"Text4", &PropertySnapshot::WS},
    {"Text3", &PropertySnapshot::VP},  {"Text1", &PropertySnapshot::MW},
    {"Text2", &PropertySnapshot::TMH}, {"Text5", &PropertySnapshot::LKOW},
};

const QString EnteredOption = QStringLiteral("OptKaw(0)");
const QString DerivedOption = QStringLiteral("OptKaw(1)");

QComboBox* list(QWidget* form, const char* name) {
    return form->findChild<QComboBox*>(QString::fromLatin1(name));
}

template <std::size_t N>
void take(QWidget* form, const Box (&boxes)[N]) {
    for (const Box& b : boxes) {
        if (auto* box = form->findChild<QLineEdit*>(QString::fromLatin1(b.name)))
            SavedProps.*(b.field) = box->text();
    }
}

template <std::size_t N>
void restore(QWidget* form, const Box (&boxes)[N]) {
    for (const Box& b : boxes) {
        if (auto* box = form->findChild<QLineEdit*>(QString::fromLatin1(b.name)))
            box->setText(SavedProps.*(b.field));
    }
}

// The one request that SaveRestoreChem or SaveRestoreEnv serves: take or restore, then the
// flag served is cleared. A window that is not loaded is neither read nor written.
template <class Take, class Restore>
void serve(const char* formName, Take takePart, Restore restorePart) {
    SimulationState& s = sim();
    QWidget* form = Forms::find(QString::fromLatin1(formName));
    if (s.SnapshotTake) {
        if (form)
            takePart(form);
        s.SnapshotTake = false;
        return;
    }
    if (!s.SnapshotRestore)
        return;
    Ui::hourglass();
    if (form)
        restorePart(form);
    s.SnapshotRestore = false;
    Ui::defaultPointer();
}

}  // namespace

void SaveRestoreChem() {
    serve(
        "frmChemProp",
        [](QWidget* form) {
            if (QComboBox* names = list(form, "cboChemName"))
                SavedProps.ChemName = names->currentText();
            const auto* entered = form->findChild<QAbstractButton*>(EnteredOption);
            SavedProps.HenryEntered = !entered || entered->isChecked();
            take(form, chemBoxes);
        },
        [](QWidget* form) {
            // The option first: its handler sets which boxes are in use, not their texts.
            const QString& option = SavedProps.HenryEntered ? EnteredOption : DerivedOption;
            if (auto* opt = form->findChild<QAbstractButton*>(option))
                opt->click();
            restore(form, chemBoxes);
            // Only the edit field: neither the list nor the current record moves.
            if (QComboBox* names = list(form, "cboChemName"))
                names->setEditText(SavedProps.ChemName);
        });
}

void SaveRestoreEnv() {
    serve(
        "frmFishProp",
        [](QWidget* form) {
            if (QComboBox* names = list(form, "cboEnvName"))
                SavedProps.FishName = names->currentText();
            take(form, fishBoxes);
        },
        [](QWidget* form) {
            if (QComboBox* names = list(form, "cboEnvName"))
                names->setEditText(SavedProps.FishName);
            restore(form, fishBoxes);
        });
}

}  // namespace Module2
