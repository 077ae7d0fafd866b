// Feeds arbitrary bytes to the number texts: as a typed text through the numeric test, the
// reading, the field check and the display format, and as a locale and a double through the
// writing into a box and the reading back.
#include <QApplication>
#include <QByteArray>
#include <QLocale>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "numberchecks.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    (void)argc;
    // The field check works on a real box; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    static QApplication app(qtArgc, qtArgv);
    // Font warnings of the box's shaping would drown the fuzzer's own output.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    NumberChecks::locales();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QLocale::setDefault(NumberChecks::localeOf(input));
    QString failed = NumberChecks::checkText(input);
    if (failed.isEmpty())
        if (const std::optional<double> v = NumberChecks::valueOf(input))
            failed = NumberChecks::checkRoundTrip(*v);
    if (!failed.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failed));
        std::abort();
    }
    return 0;
}
