// Feeds arbitrary bytes to the rich-text reader, then lays the document out as the help
// viewer would, so that formatting values which only hurt at layout are caught too.
#include <QAbstractTextDocumentLayout>
#include <QByteArray>
#include <QGuiApplication>
#include <QTextDocument>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/rtfreader.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    (void)argc;
    // Fonts and the layout need a GUI application; no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int qtArgc = 1;
    static char* qtArgv[] = {(*argv)[0], nullptr};
    static QGuiApplication app(qtArgc, qtArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTextDocument doc;
    Rtf::read(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &doc);
    // Every character and paragraph of the document costs at least one byte of input.
    if (size_t(doc.characterCount()) > size + 1)
        abort();
    doc.setTextWidth(600);
    (void)doc.documentLayout()->documentSize();
    (void)doc.toPlainText();
    return 0;
}
