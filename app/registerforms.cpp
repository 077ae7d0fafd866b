/*
 * Makes each window creatable by name: for each window class, a factory that builds a new instance
 * is filed with Forms under the class's FormName. The add template pairs the name with the
 * factory, and registerForms calls it for each window and also calls Help::serveViewers once both
 * help windows are registered.
 */
#include "app/registerforms.h"

#include "chemical/frmchemprop.h"
#include "chemical/frmdatabaseop.h"
#include "chemical/frmdbmessage.h"
#include "chemical/frmnewchem.h"
#include "core/frmabout.h"
#include "core/frmcalcs.h"
#include "core/frmconc.h"
#include "core/frmhelplarge.h"
#include "core/frmhelpsmall.h"
#include "core/frmmain.h"
#include "core/frmsimid.h"
#include "core/frmsplash.h"
#include "core/helptopics.h"
#include "environment/frmdbopenv.h"
#include "environment/frmenvdbmessage.h"
#include "environment/frmfishprop.h"
#include "environment/frmnewfish.h"
#include "output/frmchemparm.h"
#include "output/frmdiagram.h"
#include "output/frmfishparm.h"
#include "output/frmprint.h"
#include "output/frmresults.h"
#include "platform/forms.h"

namespace Ombrel {

namespace {
// T must supply FormName as a Latin-1 character string; each call of the factory builds a new T
// with no parent.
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
    add<frmNewChem>();
    add<frmDBMessage>();
    add<frmDatabaseOp>();
    add<frmConc>();
    add<frmChemParm>();
    add<frmFishParm>();
    add<frmResults>();
    add<frmPrint>();
    add<frmDiagram>();
    add<frmFishProp>();
    add<frmNewFish>();
    add<frmEnvDBMessage>();
    add<frmDbOpEnv>();
    add<frmHelpSmall>();
    add<frmHelpLarge>();
    Help::serveViewers();
    add<frmAbout>();
    add<frmCalcs>();
}

}  // namespace Ombrel
