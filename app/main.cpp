#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/registerforms.h"
#include "platform/forms.h"
#include "core/frmsplash.h"

namespace {

QtMessageHandler qtMessages = nullptr;

// Qt aborts when it finds no window system to show windows on (no display, say); after its
// own explanation the program says what it needs and ends with a plain failure instead.
void startMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (qtMessages)
        qtMessages(type, context, text);
    else
        std::fputs(qPrintable(text + QLatin1Char('\n')), stderr);
    if (type == QtFatalMsg) {
        std::fputs(
            "Ombrel could not open its windows: it needs a desktop session with a display.\n",
            stderr);
        std::_Exit(EXIT_FAILURE);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    qtMessages = qInstallMessageHandler(startMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtMessages);
    QApplication::setApplicationName(QStringLiteral("Ombrel"));
    // The main window ends the program itself; the splash closing must not.
    QApplication::setQuitOnLastWindowClosed(false);
    Ombrel::registerForms();
    Forms::get<frmSplash>()->show();
    return QApplication::exec();
}
