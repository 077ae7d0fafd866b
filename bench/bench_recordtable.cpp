#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "platform/recordtable.h"

// A table Chemicals of `count` records in a file of its own, made once per size.
static QString chemicalsFile(int count) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chem%1.sqlite").arg(count));
    if (QFile::exists(path))
        return path;
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE Chemicals (ChemName TEXT, MW REAL, LKOW REAL, TMH REAL, H REAL, "
                 "WS REAL, VP REAL, FlagKaw INTEGER); BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Chemicals VALUES (?1, 78.11, 2.13, 24, 557, 0, 0, 0)", -1,
                       &st, nullptr);
    for (int i = 0; i < count; ++i) {
        const QByteArray name = QStringLiteral("Chemical %1").arg(i).toUtf8();
        sqlite3_bind_text(st, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

static RecordTable::FieldTexts xylene() {
    return {{QStringLiteral("ChemName"), QStringLiteral("Xylene")},
            {QStringLiteral("MW"), QStringLiteral("106.16")}};
}

// SQLite's quick check alone, on a file in the page cache of the system.
static void BM_QuickCheck(benchmark::State& state) {
    const QString path = chemicalsFile(int(state.range(0)));
    for (auto _ : state) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_exec(db, "PRAGMA quick_check(1)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
}
BENCHMARK(BM_QuickCheck)->Arg(12)->Arg(100000)->Unit(benchmark::kMillisecond);

// Opening a table: the quick check and the reading of every record.
static void BM_Open(benchmark::State& state) {
    const QString path = chemicalsFile(int(state.range(0)));
    RecordTable t;
    for (auto _ : state)
        benchmark::DoNotOptimize(t.open(path, QStringLiteral("Chemicals")));
}
BENCHMARK(BM_Open)->Arg(12)->Arg(100000)->Unit(benchmark::kMillisecond);

// The Save of a new chemical as far as the table goes: the search, the guarded addition
// (which reads the table back inside its transaction) and nothing more; the record is
// deleted again outside the timing.
static void BM_SaveNewChemical(benchmark::State& state) {
    const QString path = chemicalsFile(int(state.range(0)));
    RecordTable t;
    for (auto _ : state) {
        t.open(path, QStringLiteral("Chemicals"));
        t.findNoCase(QStringLiteral("Xylene"));
        t.addRecordIfAbsent(QStringLiteral("Xylene"), xylene());
        state.PauseTiming();
        t.deleteCurrent();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveNewChemical)->Arg(100000)->Unit(benchmark::kMillisecond);

// The same Save as it was: the table opened for the search, again for the addition, read
// back after it and once more for the reload.
static void BM_SaveNewChemicalReadingFourTimes(benchmark::State& state) {
    const QString path = chemicalsFile(int(state.range(0)));
    RecordTable t;
    for (auto _ : state) {
        t.open(path, QStringLiteral("Chemicals"));
        t.findNoCase(QStringLiteral("Xylene"));
        t.open(path, QStringLiteral("Chemicals"));
        t.addRecord(xylene());
        t.open(path, QStringLiteral("Chemicals"));
        state.PauseTiming();
        t.findExact(QStringLiteral("Xylene"));
        t.deleteCurrent();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveNewChemicalReadingFourTimes)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
