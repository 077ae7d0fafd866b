#include "platform/printing.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

#include "platform/cupsprint.h"
#include "platform/forms.h"
#include "platform/ui.h"

namespace Printing {

namespace {

Handler handler;

using CupsPrint::Clock;

// How long one print may wait on the print system in all, from Print to its last answer.
constexpr auto WaitBound = std::chrono::seconds(10);

// While the print server is asked, the windows paint and answer the window system, but what
// a person does meanwhile acts on nothing: keys, clicks, and closes from a window's frame.
class InputSwallower : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        if (Forms::isInputEvent(event->type()))
            return true;
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return false;
    }
};

// Runs `work` on a thread of its own and waits for it under the hourglass, the windows
// painting. The work gives up by itself at `deadline`; the wait ends a moment after it in any
// case, and then leaves the work to end alone: false when it had not finished. Whatever the
// work writes must be owned by it (shared), for it may outlive the wait.
bool runAside(std::function<void()> work, Clock::time_point deadline) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread([work = std::move(work), done] {
        work();
        done->store(true);
    }).detach();

    const Forms::ModalLoop modal;
    InputSwallower swallower;
    qApp->installEventFilter(&swallower);
    Ui::hourglass();
    QEventLoop loop;
    QTimer poll;
    const Clock::time_point giveUp = deadline + std::chrono::seconds(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done->load() || Clock::now() >= giveUp)
            loop.quit();
    });
    poll.start(10);
    if (!done->load())
        loop.exec();
    qApp->removeEventFilter(&swallower);
    return done->load();
}

// The printer's paper with its printable margins as a page layout. A sheet wider than it is
// long lies on its side; its margins are given as it lies.
QPageLayout layoutOf(const CupsPrint::Paper& paper) {
    const bool landscape = paper.width > paper.length;
    const QSizeF portrait =
        landscape ? QSizeF(paper.length, paper.width) : QSizeF(paper.width, paper.length);
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(paper.left, paper.top, paper.right, paper.bottom),
                       QPageLayout::Millimeter);
}

bool printOnDefault(const QString& documentName, const Job& job) {
    const Clock::time_point deadline = Clock::now() + WaitBound;

    auto destination = std::make_shared<CupsPrint::Destination>();
    if (!runAside(
            [destination, deadline] { *destination = CupsPrint::defaultDestination(deadline); },
            deadline)) {
        qWarning("Printing: the print server did not answer");
        return false;
    }
    if (!destination->found) {
        qWarning("Printing: %s", destination->error.c_str());
        return false;
    }

    // The job draws a PDF document on the printer's paper, which goes to the printer whole.
    // The printer object is made without a system printer: Qt would ask the print server
    // for its default here, on this thread, with no bound on the wait.
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/ombrel-print-XXXXXX.pdf"));
    if (!file.open())
        return false;
    file.close();
    {
        QPrinter printer(QPrinterInfo(), QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file.fileName());
        printer.setDocName(documentName);
        if (!printer.setPageLayout(layoutOf(destination->paper)))
            return false;
        job(printer);
        if (printer.printerState() == QPrinter::Error)
            return false;
    }
    QFile written(file.fileName());
    if (!written.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pdf = written.readAll();
    if (pdf.isEmpty())  // the job could not start the printer: nothing was drawn
        return false;

    struct Outcome {
        bool sent = false;
        std::string error;
    };
    auto outcome = std::make_shared<Outcome>();
    // The worker owns what it sends, for it may outlive the wait.
    if (!runAside(
            [outcome, destination, title = documentName.toStdString(), data = pdf.toStdString(),
             deadline] {
                outcome->sent =
                    CupsPrint::submitPdf(*destination, title, data, deadline, &outcome->error);
            },
            deadline)) {
        qWarning("Printing: the print server did not answer");
        return false;
    }
    if (!outcome->sent)
        qWarning("Printing: %s", outcome->error.c_str());
    return outcome->sent;
}

}  // namespace

bool print(const QString& documentName, const Job& job) {
    if (handler)
        return handler(documentName, job);
    return printOnDefault(documentName, job);
}

void setHandler(Handler h) {
    handler = std::move(h);
}

}  // namespace Printing
