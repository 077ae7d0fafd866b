// The memory a long session holds: the whole simulation cycle through the real windows, run
// 300 times in one program (Simulation ID, a chemical and a fish picked from the seed lists,
// the sample concentrations, Compute, every output window on every tab, the Diagram, Print
// Simulation with no printer, Save To File, New Simulation). Every window is painted as it
// would be on the screen. The message boxes are the real ones, answered by their default
// button as soon as they are up; so is the save dialog, answered as a user who types a folder
// of their own before the proposed name and presses Save, so that the dialog is made and set
// up for each Save as in a session and the file is written, into a temporary folder rather
// than the program's.
//
// Reported, from the memory in use (malloc's, small blocks and mapped ones): what the first
// cycle took and what was in use after it, and the growth per cycle from cycle 150 to 300,
// when Qt's picture cache (10 MB) would long be full had it kept filling; a session whose
// memory stays flat shows at most a few hundred bytes there.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <functional>
#include <vector>

#include "bench/benchsupport.h"
#include "chemical/frmchemprop.h"
#include "core/declarscalcs.h"
#include "core/frmconc.h"
#include "core/frmmain.h"
#include "core/frmsimid.h"
#include "environment/frmfishprop.h"
#include "output/frmchemparm.h"
#include "output/frmdiagram.h"
#include "output/frmfishparm.h"
#include "output/frmprint.h"
#include "output/frmresults.h"
#include "platform/forms.h"
#include "platform/printing.h"
#include "platform/tabs.h"
#include "platform/ui.h"

namespace {

constexpr int Cycles = 300;
constexpr int WarmCycle = 150;

// The first step of the cycle that went wrong, empty while all is well.
QString failure;

void fail(const QString& what) {
    if (failure.isEmpty())
        failure = what;
}

using BenchSupport::flushDeletes;

// Bytes handed out by malloc and not yet freed, small blocks and mapped ones.
double inUse() {
    flushDeletes();
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}

// A window is painted into a picture: on the offscreen platform a shown window is never
// exposed, so it would not paint by itself; what it draws, and the style's pictures that
// come with it, are the same.
void paint(QWidget* w) {
    const QPixmap painted = w->grab();
    benchmark::DoNotOptimize(painted.cacheKey());
}

// Clicks `opener` and runs `action` on the modal window that it opens, as soon as its
// loop runs; a window of another kind, or none, fails the cycle.
template <class Window>
void through(QAbstractButton* opener, const std::function<void(Window*)>& action) {
    bool ran = false;
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [&, timer, before] {
        QWidget* now = QApplication::activeModalWidget();
        if (!now || now == before)
            return;
        timer->stop();
        ran = true;
        if (auto* w = dynamic_cast<Window*>(now)) {
            action(w);
        } else {
            fail(opener->objectName() + QStringLiteral(": another window opened"));
            now->close();
        }
    });
    timer->start(0);
    opener->click();
    delete timer;
    if (!ran)
        fail(opener->objectName() + QStringLiteral(": no window opened"));
}

// The message box that `opener` brings up, painted and answered with its default button.
void answeredBox(QAbstractButton* opener) {
    through<QMessageBox>(opener, [](QMessageBox* box) {
        paint(box);
        box->defaultButton()->click();
    });
}

void pick(QComboBox* list, int index) {
    list->setCurrentIndex(index % list->count());
    emit list->activated(list->currentIndex());
}

void eachTab(TabControl* tabs) {
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setTab(i);
        paint(tabs->window());
    }
}

// One simulation from the start, through every window, to New Simulation. `n` varies the
// chemical and the fish as a user would.
void cycle(frmMain* m, int n, const QTemporaryDir& saved) {
    through<frmSimID>(m->cmdUseID, [n](frmSimID* w) {
        paint(w);
        w->txtUseNm->setText(QStringLiteral("Session cycle %1").arg(n));
        w->cmdUseOK->click();
    });
    through<frmChemProp>(m->cmdChemP, [n](frmChemProp* w) {
        paint(w);
        pick(w->cboChemName, n);
        paint(w);
        w->cmdCPOK->click();
    });
    through<frmFishProp>(m->cmdEnvP, [n](frmFishProp* w) {
        paint(w);
        pick(w->cboEnvName, n);
        paint(w);
        w->cmdEP_OK->click();
    });
    through<frmConc>(m->cmdEmis, [](frmConc* w) {
        w->cmdSample->click();
        paint(w);
        w->cmdEmOK->click();
    });
    m->cmdRunSm->click();
    if (!m->cmdResults->isEnabled())
        fail(QStringLiteral("Compute"));
    paint(m);

    through<frmChemParm>(m->cmdChemParm, [](frmChemParm* w) {
        paint(w);
        w->cmdEP_OK->click();
    });
    through<frmFishParm>(m->cmdEnvParm, [](frmFishParm* w) {
        eachTab(w->tabEnvParam);
        w->cmdEP_OK->click();
    });
    through<frmResults>(m->cmdResults, [](frmResults* w) {
        eachTab(w->SSTab1);
        w->cmdEP_OK->click();
    });
    through<frmDiagram>(m->cmdDiag, [](frmDiagram* w) {
        paint(w);
        w->cmdDiag_OK->click();
    });
    through<frmPrint>(m->cmdPrint, [](frmPrint* w) {
        paint(w);
        w->optPrint[2]->setChecked(true);
        answeredBox(w->Command1);  // nothing was printed
        w->Command2->click();
    });

    // The real save dialog, answered as a user who types a folder of their own before the
    // proposed name; the file is written there.
    const int count = sim().SaveCount;
    const QString proposed = QStringLiteral("Sim%1.csv").arg(count);
    through<QFileDialog>(m->cmdFile, [&](QFileDialog* d) {
        paint(d);
        auto* name = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (!name || name->text() != proposed) {
            fail(QStringLiteral("Save To File: the proposed name is not ") + proposed);
            d->reject();
            return;
        }
        name->setText(saved.filePath(proposed));
        auto* buttons = d->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (QPushButton* save = buttons ? buttons->button(QDialogButtonBox::Save) : nullptr)
            save->click();
        else
            d->reject();
    });
    if (sim().SaveCount != count + 1 || !QFile::exists(saved.filePath(proposed)))
        fail(QStringLiteral("Save To File: nothing was saved"));

    answeredBox(m->cmdNewSm);
    if (m->cmdChemP->isEnabled())
        fail(QStringLiteral("New Simulation"));
    flushDeletes();
}

void BM_SessionCycle(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    frmMain* m = Forms::get<frmMain>();
    m->show();
    QApplication::setActiveWindow(m);
    flushDeletes();
    QTemporaryDir saved;
    for (auto _ : state) {
        std::vector<double> used{inUse()};
        const auto start = Clock::now();
        for (int n = 1; n <= Cycles && failure.isEmpty(); ++n) {
            cycle(m, n, saved);
            used.push_back(inUse());
        }
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count() /
                               Cycles);
        state.counters["first_cycle_MB"] = (used[1] - used[0]) / 1e6;
        state.counters["in_use_MB"] = used[1] / 1e6;
        state.counters["growth_B_per_cycle"] =
            (used[Cycles] - used[WarmCycle]) / (Cycles - WarmCycle);
        state.counters["in_use_last_MB"] = used[Cycles] / 1e6;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto app = BenchSupport::startProgram(argc, argv);
    // A machine without a printer, as Print Simulation meets it.
    Printing::setHandler([](const QString&, const Printing::Job&) { return false; });

    benchmark::RegisterBenchmark("SessionCycle", BM_SessionCycle)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    Forms::unloadAll();
    flushDeletes();
    return 0;
}
