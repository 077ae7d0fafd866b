#include <QApplication>

#include "app/registerforms.h"
#include "platform/forms.h"
#include "core/frmsplash.h"

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ombrel"));
    // The main window ends the program itself; the splash closing must not.
    QApplication::setQuitOnLastWindowClosed(false);
    Ombrel::registerForms();
    Forms::get<frmSplash>()->show();
    return QApplication::exec();
}
