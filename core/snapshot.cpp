#include "core/snapshot.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <cmath>

#include "core/declarscalcs.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "platform/ui.h"

namespace Module2 {

PropertySnapshot SavedProps;

float snapshotValue(const QString& text)
{
    const std::optional<double> v = Loc::readOrZero(text);
    if (!v)
        return 0;
    const float f = static_cast<float>(*v);
    return std::isfinite(f) ? f : 0.0f;
}

namespace {

struct Box {
    const char* name;
    float PropertySnapshot::*field;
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

const Box chemBoxes[] = {
    {"Text1", &PropertySnapshot::MW},   {"Text4", &PropertySnapshot::WS},
    {"Text3", &PropertySnapshot::VP},   {"Text5", &PropertySnapshot::LKOW},
    {"Text2", &PropertySnapshot::TMH},  {"Text6", &PropertySnapshot::H},
};

QLineEdit* box(QWidget* form, const char* name)
{
    return form->findChild<QLineEdit*>(QString::fromLatin1(name));
}

QString comboText(QWidget* form, const char* name)
{
    auto* c = form->findChild<QComboBox*>(QString::fromLatin1(name));
    return c ? c->currentText() : QString();
}

void setComboText(QWidget* form, const char* name, const QString& text)
{
    if (auto* c = form->findChild<QComboBox*>(QString::fromLatin1(name)))
        c->setEditText(text);
}

void setBox(QWidget* form, const char* name, const QString& text)
{
    if (QLineEdit* b = box(form, name))
        b->setText(text);
}

void take(QWidget* form, const Box* boxes, int count)
{
    for (int i = 0; i < count; ++i) {
        if (QLineEdit* b = box(form, boxes[i].name))
            SavedProps.*(boxes[i].field) = snapshotValue(b->text());
    }
}

}  // namespace

std::function<std::optional<int>(const QString&)> chemFlagLookup;

void SaveRestoreChem()
{
    SimulationState& s = sim();
    QWidget* form = Forms::find(QStringLiteral("frmChemProp"));
    if (s.SnapshotTake) {
        if (form) {
            SavedProps.ChemName = comboText(form, "cboChemName");
            take(form, chemBoxes, int(std::size(chemBoxes)));
        }
        s.SnapshotTake = false;
        return;
    }
    if (!s.SnapshotRestore)
        return;
    Ui::hourglass();
    if (form) {
        const std::optional<int> flag =
            chemFlagLookup ? chemFlagLookup(SavedProps.ChemName) : std::nullopt;
        // Not found, or unreadable, counts as a constant entered directly.
        const bool entered = !flag || *flag == 0;
        const char* option = entered ? "OptKaw(0)" : "OptKaw(1)";
        if (auto* opt = form->findChild<QAbstractButton*>(QString::fromLatin1(option)))
            opt->click();
        if (entered) {
            setBox(form, "Text6", Loc::plain(SavedProps.H));
            setBox(form, "Text4", QStringLiteral("-"));
            setBox(form, "Text3", QStringLiteral("-"));
        } else {
            setBox(form, "Text6", QStringLiteral("-"));
            setBox(form, "Text4", Loc::plain(SavedProps.WS));
            setBox(form, "Text3", Loc::plain(SavedProps.VP));
        }
        setComboText(form, "cboChemName", SavedProps.ChemName);
        setBox(form, "Text1", Loc::plain(SavedProps.MW));
        setBox(form, "Text2", Loc::plain(SavedProps.TMH));
        setBox(form, "Text5", Loc::plain(SavedProps.LKOW));
    }
    s.SnapshotRestore = false;
    Ui::defaultPointer();
}

void SaveRestoreEnv()
{
    SimulationState& s = sim();
    QWidget* form = Forms::find(QStringLiteral("frmFishProp"));
    if (s.SnapshotTake) {
        if (form) {
            SavedProps.FishName = comboText(form, "cboEnvName");
            take(form, fishBoxes, int(std::size(fishBoxes)));
        }
        s.SnapshotTake = false;
        return;
    }
    if (!s.SnapshotRestore)
        return;
    Ui::hourglass();
    if (form) {
        setComboText(form, "cboEnvName", SavedProps.FishName);
        for (const Box& b : fishBoxes)
            setBox(form, b.name, Loc::plain(SavedProps.*(b.field)));
    }
    s.SnapshotRestore = false;
    Ui::defaultPointer();
}

}  // namespace Module2
