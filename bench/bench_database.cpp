// The database costs a user meets, through the real windows, each beside its floor of bare
// Qt and SQLite calls in the same run: a pick from the list, the load of Chemical
// Properties, the Save of a new chemical to the reloaded window, the list's first
// drop-down and the Diagram window's first open (beside a bare dialog, and beside the bare
// form of its content), at 1,000, 10,000 and 100,000 records of a copy of the chemical seed
// table. Each iteration times the window and then the floor; the reported time is the
// window's, and the counters give both means and their ratio.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>

#include "bench/benchsupport.h"
#include "chemical/frmchemprop.h"
#include "chemical/frmdatabaseop.h"
#include "core/declarscalcs.h"
#include "output/frmdiagram.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/program.h"
#include "platform/ui.h"

namespace {

const QString NewName = QStringLiteral("Xylene (new)");
int messagesSeen = 0;

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from) {
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The window's time and the floor's, summed over the iterations.
struct Pair {
    double window = 0, floor = 0;
    int n = 0;
    void report(benchmark::State& state) const {
        state.counters["window_ms"] = 1000 * window / n;
        state.counters["floor_ms"] = 1000 * floor / n;
        state.counters["ratio"] = floor > 0 ? window / floor : 0;
    }
};

// A copy of the seed table of `count` records, the seed's records over and over, each name
// made unique; made once per size.
QString chemicalsFile(int count) {
    static QTemporaryDir dir;
    static std::map<int, QString> made;
    if (auto it = made.find(count); it != made.end())
        return it->second;
    const QString seed = Program::folder() + QStringLiteral("/DataFile/dbChem_Ombrel.sqlite");
    const QString path = dir.filePath(QStringLiteral("chem%1.sqlite").arg(count));
    QFile::copy(seed, path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "BEGIN; CREATE TEMP TABLE seed AS SELECT * FROM Chemicals; DELETE FROM Chemicals;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Chemicals (ChemName, MW, LKOW, TMH, H, WS, VP, FlagKaw) "
                       "SELECT ChemName || ' ' || ?1, MW, LKOW, TMH, H, WS, VP, FlagKaw "
                       "FROM temp.seed WHERE rowid = ?2 % (SELECT count(*) FROM temp.seed) + 1",
                       -1, &st, nullptr);
    for (int i = 0; i < count; ++i) {
        sqlite3_bind_int(st, 1, i);
        sqlite3_bind_int(st, 2, i);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT; VACUUM;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    made[count] = path;
    return path;
}

// Runs `action` on the next modal window, as soon as the modal loop runs.
void onNextModal(std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    QPointer<QWidget> before = QApplication::activeModalWidget();
    QObject::connect(timer, &QTimer::timeout, [=] {
        QWidget* now = QApplication::activeModalWidget();
        if (now && now != before) {
            timer->stop();
            timer->deleteLater();
            action(now);
        }
    });
    timer->start(0);
}

using BenchSupport::flushDeletes;

frmChemProp* loadedChemProp(const QString& path) {
    Forms::unloadAll();
    flushDeletes();
    sim().ChemDbPath = path;
    frmChemProp* w = Forms::get<frmChemProp>();
    w->show();
    QCoreApplication::processEvents();
    return w;
}

void unloadAll() {
    Forms::unloadAll();
    flushDeletes();
}

QStringList bareNames(sqlite3* db) {
    QStringList names;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT ChemName FROM Chemicals", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        names.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                       sqlite3_column_bytes(st, 0)));
    }
    sqlite3_finalize(st);
    return names;
}

sqlite3* bareOpen(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    return db;
}

void removeNew(const QString& path) {
    sqlite3* db = bareOpen(path);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "DELETE FROM Chemicals WHERE ChemName = ?1", -1, &st, nullptr);
    const QByteArray name = NewName.toUtf8();
    sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    sqlite3_step(st);
    sqlite3_finalize(st);
    sqlite3_close(db);
}

// Pick the record in the middle of the list, with the arrow key from the one above it.
void BM_Pick(benchmark::State& state) {
    const QString path = chemicalsFile(int(state.range(0)));
    frmChemProp* w = loadedChemProp(path);
    const int middle = w->cboChemName->count() / 2;
    const QByteArray name = w->cboChemName->itemText(middle).toUtf8();
    Pair p;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            sqlite3* db = nullptr;
            sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT * FROM Chemicals WHERE ChemName = ?1", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_STATIC);
            QStringList values;
            if (sqlite3_step(st) == SQLITE_ROW) {
                for (int i = 0; i < sqlite3_column_count(st); ++i)
                    values << QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(st, i)));
            }
            benchmark::DoNotOptimize(values);
            sqlite3_finalize(st);
            sqlite3_close(db);
        }
        p.floor += seconds(start);

        w->cboChemName->setCurrentIndex(middle - 1);
        start = Clock::now();
        QTest::keyClick(w->cboChemName, Qt::Key_Down);
        const double t = seconds(start);
        p.window += t;
        ++p.n;
        state.SetIterationTime(t);
        if (w->Text1->text().isEmpty() || w->cboChemName->currentText() != QString::fromUtf8(name))
            state.SkipWithError("the pick did not load the record");
    }
    p.report(state);
    unloadAll();
}

// Open Chemical Properties: its load over the table.
void BM_Load(benchmark::State& state) {
    const QString path = chemicalsFile(int(state.range(0)));
    unloadAll();
    sim().ChemDbPath = path;
    Pair p;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            sqlite3* db = nullptr;
            sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
            const QStringList names = bareNames(db);
            sqlite3_close(db);
            QComboBox box;
            box.setEditable(true);
            box.addItems(names);
            p.floor += seconds(start);
        }

        start = Clock::now();
        frmChemProp* w = Forms::get<frmChemProp>();
        const double t = seconds(start);
        p.window += t;
        ++p.n;
        state.SetIterationTime(t);
        if (w->cboChemName->count() != state.range(0))
            state.SkipWithError("the list is not the table");
        unloadAll();
    }
    p.report(state);
}

// Save of a new chemical: the search, the confirmation's OK, the write and the reloaded
// window on the new record. The record is taken out again between the iterations.
void BM_SaveNew(benchmark::State& state) {
    const QString path = chemicalsFile(int(state.range(0)));
    frmChemProp* w = loadedChemProp(path);
    QComboBox floorBox;
    floorBox.setEditable(true);
    {
        sqlite3* db = bareOpen(path);
        floorBox.addItems(bareNames(db));
        sqlite3_close(db);
    }
    Pair p;
    for (auto _ : state) {
        auto start = Clock::now();
        {
            sqlite3* db = bareOpen(path);
            const QStringList before = bareNames(db);
            benchmark::DoNotOptimize(before.indexOf(NewName));
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db,
                               "INSERT INTO Chemicals (ChemName, MW, LKOW, TMH, H, WS, VP, "
                               "FlagKaw) VALUES (?1, 78.11, 2.13, 24, 557, 0, 0, 0)",
                               -1, &st, nullptr);
            const QByteArray name = NewName.toUtf8();
            sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_STATIC);
            sqlite3_step(st);
            sqlite3_finalize(st);
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            const QStringList after = bareNames(db);
            sqlite3_close(db);
            floorBox.clear();
            floorBox.addItems(after);
            floorBox.setCurrentIndex(int(after.indexOf(NewName)));
        }
        p.floor += seconds(start);
        removeNew(path);

        w->cboChemName->setEditText(NewName);
        const int before = messagesSeen;
        bool confirmed = false;
        start = Clock::now();
        onNextModal([&](QWidget* next) {
            if (auto* op = dynamic_cast<frmDatabaseOp*>(next)) {
                confirmed = true;
                op->cmdDB_OK->click();
            } else {
                next->close();
            }
        });
        w->cmdSave->click();
        const double t = seconds(start);
        p.window += t;
        ++p.n;
        state.SetIterationTime(t);
        if (!confirmed || messagesSeen != before || w->cboChemName->currentText() != NewName)
            state.SkipWithError("the Save did not add the chemical");
        removeNew(path);
        flushDeletes();
    }
    p.report(state);
    unloadAll();
}

// The list's first drop-down, in a window loaded afresh each time.
void BM_FirstDropDown(benchmark::State& state) {
    const QString path = chemicalsFile(int(state.range(0)));
    QStringList names;
    {
        sqlite3* db = bareOpen(path);
        names = bareNames(db);
        sqlite3_close(db);
    }
    Pair p;
    for (auto _ : state) {
        {
            QComboBox box;
            box.setEditable(true);
            box.addItems(names);
            if (auto* view = qobject_cast<QListView*>(box.view()))
                view->setUniformItemSizes(true);
            box.show();
            QCoreApplication::processEvents();
            const auto start = Clock::now();
            box.showPopup();
            p.floor += seconds(start);
            box.hidePopup();
        }

        frmChemProp* w = loadedChemProp(path);
        const auto start = Clock::now();
        w->cboChemName->showPopup();
        const double t = seconds(start);
        p.window += t;
        ++p.n;
        state.SetIterationTime(t);
        w->cboChemName->hidePopup();
        unloadAll();
    }
    p.report(state);
}

// The Diagram window's content in bare Qt: a dialog of its size with plain labels of its
// texts, fonts and places (the title at the size the window fits it to, the labels that take
// their size from their text measured as the window measures them) and the same picture,
// parsed on construction and drawn on paint. What this costs is the floor of any window that
// shows that content.
class BareDiagram : public QDialog {
public:
    BareDiagram() {
        const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
        auto px = [dpi](int twips) { return int(std::lround(twips * dpi / 1440.0)); };
        auto font = [](double points, bool bold = false, bool italic = false) {
            QFont f(QStringLiteral("Liberation Sans"));
            f.setStyleHint(QFont::SansSerif);
            f.setPointSizeF(points);
            f.setBold(bold);
            f.setItalic(italic);
            return f;
        };
        setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        setFixedSize(px(9000), px(7650));
        setFont(font(8.25));
        QPalette p = palette();
        p.setColor(QPalette::Window, QApplication::palette().color(QPalette::HighlightedText));
        setPalette(p);
        setAutoFillBackground(true);
        auto opaque = [](QLabel* lb) {
            QPalette white = lb->palette();
            white.setColor(QPalette::Window, Qt::white);
            lb->setPalette(white);
            lb->setAutoFillBackground(true);
        };
        auto fitted = [&](const char* text, int l, int t, const QFont& f, Qt::Alignment align) {
            auto* lb = new QLabel(QString::fromUtf8(text), this);
            lb->setTextFormat(Qt::PlainText);
            lb->setAlignment(align | Qt::AlignTop);
            lb->move(px(l), px(t));
            lb->setFont(f);
            lb->adjustSize();
            return lb;
        };
        auto placed = [&](const char* text, int l, int t, int w, int h, Qt::Alignment align) {
            auto* lb = new QLabel(QString::fromUtf8(text), this);
            lb->setTextFormat(Qt::PlainText);
            lb->setAlignment(align | Qt::AlignTop);
            lb->setGeometry(px(l), px(t), px(w), px(h));
            return lb;
        };
        opaque(fitted("Ombrel", 255, 0, font(16.5), Qt::AlignHCenter));
        placed("Version 2.00", 240, 600, 1095, 255, Qt::AlignHCenter);
        opaque(fitted("Chemical:", 1395, 120, font(13.5), Qt::AlignRight));
        placed("Naphthalene", 2760, 120, 3600, 375, Qt::AlignLeft)->setFont(font(12, true, true));
        opaque(fitted("Fish:", 2040, 480, font(13.5), Qt::AlignRight));
        placed("Trout, Lake A", 2760, 480, 3600, 375, Qt::AlignLeft)->setFont(font(12, true, true));
        const struct {
            const char* text;
            int l, t;
            double points;
        } media[] = {
            {"Food", 480, 6240, 12},          {"Water", 6840, 480, 12},
            {"Gill", 1680, 1320, 9.75},       {"Growth Dilution", 6120, 2280, 9.75},
            {"Metabolism", 4560, 5880, 9.75}, {"Egestion", 6840, 5400, 9.75},
            {"Gut/Body", 3515, 3600, 9.75},   {"Food", 1680, 3840, 9.75},
        };
        for (const auto& m : media)
            fitted(m.text, m.l, m.t, font(m.points), Qt::AlignLeft);
        const struct {
            const char* text;
            int l, t, w;
            Qt::Alignment align;
        } values[] = {
            {"5026 µg/day", 0, 1560, 1575, Qt::AlignRight},
            {"4867 µg/day", 2040, 1560, 1695, Qt::AlignLeft},
            {"160 µg/day", 4560, 6120, 1695, Qt::AlignLeft},
            {"1.84 µg/day", 6120, 2520, 1695, Qt::AlignLeft},
            {"4.28 µg/day", 240, 5640, 1695, Qt::AlignLeft},
            {"2.52 µg/day", 6840, 5640, 1695, Qt::AlignLeft},
            {"2.37 µg/day", 1560, 4080, 1695, Qt::AlignLeft},
            {"1.91 µg/day", 3360, 4560, 1695, Qt::AlignLeft},
            {"1.38 µg/day", 1670, 3240, 1695, Qt::AlignRight},
            {"0.764 µg/day", 4590, 3240, 1695, Qt::AlignLeft},
            {"0.613 µg/day", 4440, 3960, 1695, Qt::AlignLeft},
            {"Fugacity = 948 µPa", 2160, 2280, 1950, Qt::AlignLeft},
            {"Conc. (Whole Body) = 0.542 g/m³", 2160, 2520, 2775, Qt::AlignLeft},
            {"Conc. (Lipids)  = 6.77 g/m³", 2160, 2760, 2415, Qt::AlignLeft},
            {"Fugacity = 1468 µPa", 360, 6600, 2175, Qt::AlignLeft},
            {"Conc. (Whole) = 0.420 g/m³", 240, 6840, 2535, Qt::AlignLeft},
            {"Conc. (Lipid) = 10.5 g/m³", 240, 7080, 2295, Qt::AlignLeft},
            {"Fugacity = 979 µPa", 6360, 840, 2295, Qt::AlignLeft},
            {"Conc. (Total) = 3.00E-03 g/m³", 6360, 1080, 2295, Qt::AlignLeft},
            {"Conc. (Diss.) = 2.98E-03 g/m³", 6360, 1320, 2295, Qt::AlignLeft},
            {"Conc. (Sorbed) = 1.72E-05 g/m³", 6360, 1560, 2415, Qt::AlignLeft},
            {"Gut Fugacity = 2159 µPa", 2640, 5040, 2535, Qt::AlignLeft},
        };
        for (const auto& v : values)
            placed(v.text, v.l, v.t, v.w, 255, v.align);
        for (const auto& [text, l] : {std::pair{"OK", 6480}, std::pair{"Help", 7800}}) {
            auto* b = new QPushButton(QString::fromLatin1(text), this);
            b->setGeometry(px(l), px(7200), px(1095), px(375));
            b->setFont(font(8.25, true));
        }
        picture_.load(QCoreApplication::applicationDirPath() +
                      QStringLiteral("/Images/OMBREL_Diag.svg"));
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        move((screen.width() - width()) / 2, (screen.height() - height()) / 2);
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter p(this);
            const QRectF box = picture_.viewBoxF();
            const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
            picture_.render(&p, QRectF(0, 0, box.width() * dpi / 1440, box.height() * dpi / 1440));
        }
        QDialog::paintEvent(event);
    }

private:
    QSvgRenderer picture_;
};

// The Diagram window's first open, as the main window opens it (modal), painted once and
// closed with its OK, beside a bare dialog of its size. A first open builds what later ones
// find ready (fonts, the picture), so each is timed in a program of its own, started for
// it, with Chemical Properties loaded over the table before.
// A window shown on the offscreen platform is never exposed, so repaint() paints nothing:
// it is painted into a picture instead, labels, fonts and the diagram's picture included.
void paintOnce(QWidget* w) {
    const QPixmap painted = w->grab();
    benchmark::DoNotOptimize(painted.cacheKey());
}

double firstOpen(const QString& what, const QString& path) {
    sim().ChemDbPath = path;
    Forms::get<frmChemProp>()->show();
    QCoreApplication::processEvents();
    const auto start = Clock::now();
    if (what == QLatin1String("dialog")) {
        QDialog dialog;
        dialog.resize(Ui::px(9000), Ui::px(7650));
        onNextModal([](QWidget* next) {
            paintOnce(next);
            static_cast<QDialog*>(next)->accept();
        });
        dialog.exec();
    } else if (what == QLatin1String("content")) {
        BareDiagram dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        onNextModal([](QWidget* next) {
            paintOnce(next);
            static_cast<QDialog*>(next)->accept();
        });
        dialog.exec();
    } else {
        bool opened = false;
        onNextModal([&](QWidget* next) {
            paintOnce(next);
            if (auto* d = dynamic_cast<frmDiagram*>(next)) {
                opened = true;
                d->cmdDiag_OK->click();
            } else {
                next->close();
            }
        });
        Forms::showModal(QStringLiteral("frmDiagram"));
        flushDeletes();
        if (!opened)
            return -1;
    }
    return seconds(start);
}

double firstOpenInOwnProgram(const QString& what, const QString& path) {
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--first-open=") + what, path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed().toDouble();
}

// The window's first open beside the first open of `floorKind`, each in a program of its own.
void diagramOpenBeside(benchmark::State& state, const QString& floorKind) {
    const QString path = chemicalsFile(int(state.range(0)));
    Pair p;
    for (auto _ : state) {
        const double floor = firstOpenInOwnProgram(floorKind, path);
        const double t = firstOpenInOwnProgram(QStringLiteral("diagram"), path);
        if (floor < 0 || t < 0) {
            state.SkipWithError("the Diagram window did not open");
            break;
        }
        p.floor += floor;
        p.window += t;
        ++p.n;
        state.SetIterationTime(t);
    }
    p.report(state);
}

void BM_DiagramOpen(benchmark::State& state) {
    diagramOpenBeside(state, QStringLiteral("dialog"));
}

void BM_DiagramOpenVsContent(benchmark::State& state) {
    diagramOpenBeside(state, QStringLiteral("content"));
}

}  // namespace

int main(int argc, char** argv) {
    const auto app = BenchSupport::startProgram(argc, argv);
    setMsgBoxHandler([](const MsgRequest&) {
        ++messagesSeen;
        return 1;
    });
    if (argc == 3 && QByteArray(argv[1]).startsWith("--first-open=")) {
        const double t =
            firstOpen(QString::fromLatin1(argv[1] + 13), QString::fromLocal8Bit(argv[2]));
        printf("%.9f\n", t);
        unloadAll();
        return t < 0 ? 1 : 0;
    }

    const struct {
        const char* name;
        void (*run)(benchmark::State&);
    } rows[] = {{"Pick", BM_Pick},
                {"Load", BM_Load},
                {"SaveNew", BM_SaveNew},
                {"FirstDropDown", BM_FirstDropDown},
                {"DiagramOpen", BM_DiagramOpen},
                {"DiagramOpenVsContent", BM_DiagramOpenVsContent}};
    // Fewer rounds where one round of the slow form takes seconds.
    const struct { int records, iterations; } sizes[] = {{1000, 40}, {10000, 15}, {100000, 5}};
    for (const auto& row : rows) {
        for (const auto& size : sizes) {
            // A program started for each first open: a few are enough.
            const bool own = row.run == BM_DiagramOpen || row.run == BM_DiagramOpenVsContent;
            benchmark::RegisterBenchmark(row.name, row.run)
                ->Arg(size.records)
                ->Iterations(own ? 8 : size.iterations)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    unloadAll();
    return 0;
}
