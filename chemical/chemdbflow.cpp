/*
 * Acts on one step of the chemical database conversation: enter moves DbMode and open shows the
 * step's chemical window modally.
 */
#include "chemical/chemdbflow.h"

#include "core/forms.h"

namespace ChemDbFlow {

void enter(const DbOp::Step& step) {
    // An empty mode means idle, so the conversation ends instead of a mode beginning.
    if (step.mode.isEmpty())
        DbOp::end(DbOp::Chemical);
    else
        DbOp::begin(DbOp::Chemical, step.mode);
}

void open(const DbOp::Step& step) {
    switch (step.opens) {
        case DbOp::Opens::MessageWindow:
            Forms::showModal(QString::fromLatin1(DbOp::Chemical.messageForm));
            break;
        case DbOp::Opens::Confirmation:
            Forms::showModal(QString::fromLatin1(DbOp::Chemical.confirmForm));
            break;
        case DbOp::Opens::None:
        case DbOp::Opens::ExistsMessage:
        case DbOp::Opens::RenameRefusal:
            break;
    }
}

}  // namespace ChemDbFlow
