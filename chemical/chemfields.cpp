#include "chemical/chemfields.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

namespace ChemFields {

QList<FieldChecks::Field> checkList(QWidget* window, QWidget* nameControl) {
    using FieldChecks::Rule;
    auto box = [window](const char* name) {
        return window->findChild<QLineEdit*>(QString::fromLatin1(name));
    };
    const QRadioButton* entered = window->findChild<QRadioButton*>(QStringLiteral("OptKaw(0)"));
    const QRadioButton* derived = window->findChild<QRadioButton*>(QStringLiteral("OptKaw(1)"));
    auto isEntered = [entered] { return entered->isChecked(); };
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

}  // namespace ChemFields
