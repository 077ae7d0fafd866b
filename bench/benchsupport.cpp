/*
 * Starts the program for the window benchmarks and runs deferred deletions between them.
 * startProgram comes first, because the forms are registered and the start-up values set only once
 * its application exists.
 */
#include "bench/benchsupport.h"

#include <QEvent>
#include <cstdio>

#include "app/registerforms.h"
#include "core/declarscalcs.h"
#include "core/startup.h"
#include "platform/program.h"

namespace BenchSupport {

std::unique_ptr<QApplication> startProgram(int& argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    auto app = std::make_unique<QApplication>(argc, argv);
    // Debug, info and warning messages are dropped, while critical and fatal ones go to standard
    // error.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type != QtDebugMsg && type != QtInfoMsg && type != QtWarningMsg)
            fprintf(stderr, "%s\n", qPrintable(text));
    });
    Ombrel::registerForms();
    Startup::initialize(sim(), Program::folder());
    return app;
}

void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace BenchSupport
