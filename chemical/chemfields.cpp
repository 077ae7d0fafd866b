/*
 * Builds the field check and the accessible names shared by the two chemical windows, finding each
 * box and label by object name under the given window. Every named child must exist under that
 * window, since the found pointers are used directly.
 */
#include "chemical/chemfields.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

#include "platform/ui.h"

namespace ChemFields {

QList<FieldChecks::Field> checkList(QWidget* window, QWidget* nameControl) {
    using FieldChecks::Rule;
    auto box = [window](const char* name) {
        return window->findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    const QRadioButton* entered = window->findChild<QRadioButton*>(QStringLiteral("OptKaw(0)"));
    const QRadioButton* derived = window->findChild<QRadioButton*>(QStringLiteral("OptKaw(1)"));
    auto isEntered = [entered] { return entered->isChecked(); };
    // The derived condition also asks that option (0) be off, so with neither option checked no
    // Henry box is checked at all.
    auto isDerived = [entered, derived] { return !entered->isChecked() && derived->isChecked(); };
    return {
        {nameControl, Rule::Name},
        {box("Text1"), Rule::Positive},
        {box("Text5"), Rule::LogKow},
        {box("Text2"), Rule::Positive, &MessageTable::MsgHalfLife},
        {box("Text6"), Rule::Positive, &MessageTable::MsgZero, isEntered},
        {box("Text4"), Rule::Positive, &MessageTable::MsgZero, isDerived},
        {box("Text3"), Rule::Positive, &MessageTable::MsgZero, isDerived},
    };
}

void nameBoxes(QWidget* window, QWidget* nameControl) {
    auto label = [window](const char* name) {
        return window->findChild<QLabel*>(QString::fromLatin1(name));
    };
    auto box = [window](const char* name) {
        return window->findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    Ui::nameBy(nameControl, label("Label2"));
    // Each pair is a box's object name and the label that names it. Label4 and Label8 have their
    // captions filled with the unit by the window itself, after naming.
    const char* const pairs[][2] = {{"Text1", "Label6"}, {"Text5", "Label10"}, {"Text2", "Label3"},
                                    {"Text6", "Label4"}, {"Text4", "Label8"},  {"Text3", "Label7"}};
    for (const auto& pair : pairs)
        Ui::nameBy(box(pair[0]), label(pair[1]));
}

}  // namespace ChemFields
