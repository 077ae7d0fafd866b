#include "platform/printing.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace Printing {

namespace {
Handler handler;
}  // namespace

bool print(const QString& documentName, const Job& job) {
    if (handler)
        return handler(documentName, job);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return false;
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(documentName);
    if (!printer.isValid())
        return false;
    job(printer);
    return true;
}

void setHandler(Handler h) {
    handler = std::move(h);
}

}  // namespace Printing
