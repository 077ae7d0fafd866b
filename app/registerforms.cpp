#include "app/registerforms.h"

#include "chemical/frmchemprop.h"
#include "core/forms.h"
#include "core/frmconc.h"
#include "core/frmmain.h"
#include "core/frmsimid.h"
#include "core/frmsplash.h"

namespace Ombrel {

namespace {
template <class T>
void add()
{
    Forms::registerFactory(QString::fromLatin1(T::FormName), [] { return new T(); });
}
}  // namespace

void registerForms()
{
    add<frmSplash>();
    add<frmMain>();
    add<frmSimID>();
    add<frmChemProp>();
    add<frmConc>();
}

}  // namespace Ombrel
