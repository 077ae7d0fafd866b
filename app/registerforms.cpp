#include "app/registerforms.h"

#include "chemical/frmchemprop.h"
#include "core/forms.h"
#include "core/frmconc.h"
#include "core/frmhelplarge.h"
#include "core/frmhelpsmall.h"
#include "core/frmmain.h"
#include "core/frmsimid.h"
#include "core/frmsplash.h"
#include "output/frmchemparm.h"
#include "output/frmdiagram.h"
#include "output/frmfishparm.h"
#include "output/frmresults.h"
#include "environment/frmfishprop.h"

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
    add<frmChemParm>();
    add<frmFishParm>();
    add<frmResults>();
    add<frmDiagram>();
    add<frmFishProp>();
    add<frmHelpSmall>();
    add<frmHelpLarge>();
}

}  // namespace Ombrel
