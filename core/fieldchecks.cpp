#include "core/fieldchecks.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <cmath>
#include <optional>

#include "platform/msgbox.h"
#include "platform/numbers.h"
#include "platform/ui.h"

namespace FieldChecks {

namespace {

using Entry = QString MessageTable::*;

struct Refusal {
    Entry title;
    Entry text;
    bool empty = false;  // refused as empty: the text is left alone
};

// The box that holds the text, and the widget that shows the highlight.
struct Target {
    QLineEdit* edit = nullptr;
    QWidget* colour = nullptr;
};

Target targetOf(QWidget* control) {
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return {combo->lineEdit(), combo};
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (edit) {
        if (auto* combo = qobject_cast<QComboBox*>(edit->parentWidget());
            combo && combo->lineEdit() == edit)
            return {edit, combo};
    }
    return {edit, edit};
}

std::optional<Refusal> ruleRefusal(double v, const Field& field) {
    switch (field.rule) {
        case Rule::Name:
            break;
        case Rule::Positive:
            if (v == 0)  // -0 included
                return Refusal{&MessageTable::TitleZero, field.zeroText};
            if (v < 0)
                return Refusal{&MessageTable::TitleNegative, &MessageTable::MsgNegative};
            break;
        case Rule::NonNegative:
            if (v < 0)
                return Refusal{&MessageTable::TitleNegative, &MessageTable::MsgNegative};
            break;
        case Rule::Fraction:
            if (!(v >= 0.0 && v <= 1.0))
                return Refusal{&MessageTable::TitleBounds, &MessageTable::MsgZeroToOne};
            break;
        case Rule::Percentage:
            if (!(v >= 0.0 && v <= 100.0))
                return Refusal{&MessageTable::TitleBounds, &MessageTable::MsgPercent};
            break;
        case Rule::LogKow:
            if (!(v >= -3.0 && v <= 12.0))
                return Refusal{&MessageTable::TitleBounds, &MessageTable::MsgLogKow};
            break;
    }
    return std::nullopt;
}

std::optional<Refusal> test(const QString& text, const Field& field) {
    if (text.isEmpty())
        return Refusal{&MessageTable::TitleIncomplete, &MessageTable::MsgIncomplete, true};
    if (field.rule == Rule::Name)
        return std::nullopt;
    const Loc::Reading read = Loc::read(text);
    if (read.kind == Loc::Reading::NotNumber)
        return Refusal{&MessageTable::TitleNonNumeric, &MessageTable::MsgNonNumeric};
    // A number beyond the double range, or a non-zero one that reads as 0 however small,
    // is a reading that failed: CheckValue stays as it was.
    if (read.kind == Loc::Reading::Overflow || read.underflow)
        return Refusal{&MessageTable::TitleBounds, &MessageTable::MsgExponent};
    sim().CheckValue = read.value;
    const double v = sim().CheckValue;
    const double mag = std::fabs(v);
    if (!(v == 0 || (mag >= MinMagnitude && mag <= MaxMagnitude)))
        return Refusal{&MessageTable::TitleBounds, &MessageTable::MsgExponent};
    return ruleRefusal(v, field);
}

void refuse(const Target& t, const Refusal& r) {
    // Emptying fires the box's change handler, which restores the normal colour: the
    // highlight has to come after it.
    if (!r.empty)
        t.edit->setText(QString());
    if (qobject_cast<QComboBox*>(t.colour)) {
        // A combo box's colour is that of its edit field and list; its drop-down button
        // keeps the system's look, and the change handler's restore undoes it fully.
        QPalette p = t.colour->palette();
        p.setColor(QPalette::Base, Ui::vbColour(Ui::HighlightColour));
        t.colour->setPalette(p);
    } else {
        Ui::setBackColour(t.colour, Ui::HighlightColour);
    }
    SimulationState& s = sim();
    const int answer = MsgBox(s.Messages.*r.text, s.MsgStyle.toInt(), s.Messages.*r.title);
    s.MsgAnswer = QString::number(answer);
    QWidget* focus = t.colour;
    if (focus->isEnabled() && focus->focusPolicy() != Qt::NoFocus &&
        focus->isVisibleTo(focus->window()))
        focus->setFocus(Qt::OtherFocusReason);
    s.FieldError = true;
}

}  // namespace

bool run(const QList<Field>& fields) {
    for (const Field& field : fields) {
        if (field.condition && !field.condition())
            continue;
        const Target t = targetOf(field.control);
        Q_ASSERT(t.edit);
        if (!t.edit)
            continue;
        if (const std::optional<Refusal> r = test(t.edit->text(), field)) {
            refuse(t, *r);
            return false;
        }
    }
    return true;
}

}  // namespace FieldChecks
