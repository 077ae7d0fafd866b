// A whole simulation through the windows, on the seed databases beside the program:
// Simulation ID, a seed chemical, a seed fish, the sample concentrations, Compute; and the
// same under the system's locale, where every number is typed and shown in its form.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <functional>
#include <limits>
#include <sqlite3.h>

#include "chemical/frmchemprop.h"
#include "chemical/frmdatabaseop.h"
#include "core/declarscalcs.h"
#include "core/frmconc.h"
#include "core/frmmain.h"
#include "core/frmsimid.h"
#include "core/module2.h"
#include "environment/frmdbopenv.h"
#include "environment/frmfishprop.h"
#include "output/frmchemparm.h"
#include "output/frmprint.h"
#include "platform/grid.h"
#include "platform/namelabel.h"
#include "platform/filedialog.h"
#include "platform/forms.h"
#include "platform/numbers.h"
#include "platform/printing.h"
#include "platform/program.h"
#include "platform/ui.h"
#include "support/csvreader.h"
#include "support/testsupport.h"

namespace {

quint32 bitsOf(float v)
{
    quint32 b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Picks a name from a property window's list as the user does (the list's activation).
void pick(QComboBox* list, const QString& name)
{
    const int index = list->findText(name, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(name));
    list->setCurrentIndex(index);
    emit list->activated(index);
}

QByteArray digest(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Clicks `opener` and runs `action` in the modal window it opens.
template <class Window>
void throughWindow(QWidget* opener, std::function<void(Window*)> action) {
    TestSupport::onNextModal([action](QWidget* w) {
        auto* window = dynamic_cast<Window*>(w);
        QVERIFY(window);
        action(window);
    });
    QTest::mouseClick(opener, Qt::LeftButton);
}

void enterSimId(frmMain* m, const QString& id) {
    throughWindow<frmSimID>(m->cmdUseID, [id](frmSimID* w) {
        w->txtUseNm->setText(id);
        w->cmdUseOK->click();
    });
}

void sampleConcentrations(frmMain* m) {
    throughWindow<frmConc>(m->cmdEmis, [](frmConc* w) {
        w->cmdSample->click();
        w->cmdEmOK->click();
    });
}

QStringList namesOf(const QComboBox* list) {
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->itemText(i);
    return names;
}

// A double of a stored record, read without the program; NaN when there is none.
double storedNumber(const QString& path, const char* sql, const QString& name) {
    sqlite3* db = nullptr;
    double v = std::numeric_limits<double>::quiet_NaN();
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const QByteArray key = name.toUtf8();
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_TRANSIENT) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            v = sqlite3_column_double(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return v;
}

// The seed databases copied aside, and the program pointed at the copies.
struct SeedCopies {
    QTemporaryDir dir;
    QString chem = dir.filePath(QStringLiteral("chem.sqlite"));
    QString env = dir.filePath(QStringLiteral("env.sqlite"));

    bool make() {
        if (!QFile::copy(sim().ChemDbPath, chem) || !QFile::copy(sim().EnvDbPath, env))
            return false;
        QFile::setPermissions(chem, QFile::ReadOwner | QFile::WriteOwner);
        QFile::setPermissions(env, QFile::ReadOwner | QFile::WriteOwner);
        sim().ChemDbPath = chem;
        sim().EnvDbPath = env;
        return true;
    }
};

// Every number of the simulation state, as bits.
QList<quint32> stateBits() {
    QList<quint32> bits;
    for (const TestSupport::ModelField& f : TestSupport::modelFields())
        bits << bitsOf(sim().*(f.member));
    return bits;
}

// ---- paths across windows: what the user accepted, and what happened since ----

// A window's controls as the user sees them: the name's edit text, every box, the option.
QStringList shownInputs(QWidget* w) {
    QStringList shown;
    for (const QComboBox* c : w->findChildren<QComboBox*>())
        shown << c->objectName() + QLatin1Char('=') + c->currentText();
    QList<QLineEdit*> boxes;
    for (QLineEdit* b : w->findChildren<QLineEdit*>()) {
        if (!qobject_cast<QComboBox*>(b->parentWidget()))
            boxes << b;
    }
    for (const QLineEdit* b : boxes)
        shown << b->objectName() + QLatin1Char('=') + b->text();
    for (const QRadioButton* o : w->findChildren<QRadioButton*>())
        shown << o->objectName() + QLatin1Char('=') + (o->isChecked() ? "on" : "off");
    shown.sort();
    return shown;
}

// Clicks the named buttons in turn, each but the first in the modal window that the one
// before it opened.
void clickChain(QWidget* on, QStringList buttons) {
    const QString first = buttons.takeFirst();
    if (!buttons.isEmpty())
        TestSupport::onNextModal([buttons](QWidget* next) { clickChain(next, buttons); });
    auto* b = on->findChild<QPushButton*>(first);
    if (!b)
        on->hide();  // a path gone wrong must not leave the test waiting
    QVERIFY2(b, qPrintable(on->objectName() + QLatin1Char('.') + first));
    b->click();
}

// One step of a path in an input window: "pick=Name" (from the list), "cboChemName=Name"
// (typed), "Text4=12" (a box), "OptKaw(1)" (an option), or buttons joined by ">"
// ("cmdDelete>cmdDBMess3>cmdDB_OK"), each clicked in the window that the one before opened.
void doStep(QWidget* w, const QString& step) {
    const qsizetype eq = step.indexOf(QLatin1Char('='));
    if (step.startsWith(QLatin1String("pick="))) {
        pick(w->findChild<QComboBox*>(), step.mid(5));
    } else if (auto* names = eq > 0 ? w->findChild<QComboBox*>(step.left(eq)) : nullptr) {
        names->setEditText(step.mid(eq + 1));
    } else if (eq > 0) {
        auto* box = w->findChild<QLineEdit*>(step.left(eq));
        QVERIFY2(box, qPrintable(step));
        box->setText(step.mid(eq + 1));
    } else if (auto* o = w->findChild<QRadioButton*>(step)) {
        o->click();
    } else {
        clickChain(w, step.split(QLatin1Char('>')));
    }
}

// Opens an input window from the main window and takes the steps in it; the last one
// closes it.
void inWindow(QWidget* opener, const QStringList& steps) {
    TestSupport::onNextModal([steps](QWidget* w) {
        for (const QString& step : steps)
            doStep(w, step);
        QVERIFY2(!w->isVisible(), qPrintable(steps.join(QLatin1Char(' '))));
    });
    QTest::mouseClick(opener, Qt::LeftButton);
    QVERIFY(TestSupport::modalActionsDone());
}

// What Compute made of a simulation and every output shows of it: the model's numbers, the
// Henry's-law choice, the names and grid of each output window, the saved file without its
// date, and the printed tables without theirs.
struct Outputs {
    QList<quint32> bits;
    bool henryEntered = false;
    QStringList names, chemGrid, savedFile, report;
};

QStringList gridTexts(const FlexGrid* g) {
    QStringList texts;
    for (int r = 0; r < g->rows(); ++r) {
        for (int c = 0; c < g->cols(); ++c)
            texts << g->textMatrix(r, c);
    }
    return texts;
}

QString nameOf(const char* form, const char* label) {
    const auto* l =
        Forms::control<NameLabel>(QString::fromLatin1(form), QString::fromLatin1(label));
    return l ? QStringLiteral("%1.%2=%3").arg(form, label, l->text()) : QString();
}

Outputs computeAndRead(frmMain* m, const QString& dir) {
    Outputs o;
    QTest::mouseClick(m->cmdRunSm, Qt::LeftButton);
    if (!TestSupport::messages().isEmpty() || !m->cmdResults->isEnabled()) {
        o.names << QStringLiteral("Compute refused: ") +
                       (TestSupport::messages().isEmpty() ? QString()
                                                          : TestSupport::messages().first().text);
        return o;
    }
    o.bits = stateBits();
    o.henryEntered = sim().Henry.entered;
    o.names << sim().ChemName << sim().FishName;
    for (const char* form : {"frmChemParm", "frmFishParm", "frmResults", "frmDiagram", "frmPrint"})
        Forms::get(QString::fromLatin1(form));
    o.names << nameOf("frmChemParm", "lblChemName") << nameOf("frmFishParm", "LblFish")
            << nameOf("frmResults", "lblChemName") << nameOf("frmResults", "lblEnvName")
            << nameOf("frmDiagram", "Label1") << nameOf("frmDiagram", "Label12")
            << nameOf("frmPrint", "Label3") << nameOf("frmPrint", "Label2");
    o.chemGrid = gridTexts(Forms::find<frmChemParm>()->Grid1);
    for (const char* form : {"frmChemParm", "frmFishParm", "frmResults", "frmDiagram", "frmPrint"})
        Forms::unload(QString::fromLatin1(form));
    TestSupport::flushDeletes();

    const QString csv = dir + QStringLiteral("/run.csv");
    FileDialog::setHandler([csv](const FileDialog::SaveRequest&) { return csv; });
    QTest::mouseClick(m->cmdFile, Qt::LeftButton);
    QFile file(csv);
    if (file.open(QIODevice::ReadOnly)) {
        for (const QString& line :
             QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"))) {
            if (!line.startsWith(QLatin1String("Date:")))
                o.savedFile << line;
        }
    }

    const QString pdf = dir + QStringLiteral("/report.pdf");
    TestSupport::printJobsToPdf(pdf);
    TestSupport::onNextModal([](QWidget* w) {
        auto* print = dynamic_cast<frmPrint*>(w);
        QVERIFY(print);
        print->chkDate->setChecked(false);
        print->optPrint[0]->setChecked(true);
        QTest::mouseClick(print->Command1, Qt::LeftButton);
        if (print->isVisible())
            print->Command2->click();
    });
    QTest::mouseClick(m->cmdPrint, Qt::LeftButton);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (p.waitForFinished(20000))
        o.report = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    return o;
}

// The accepted inputs of every path: an identifier, Toluene (not the first record) as
// stored or with its constant switched to entered, the third seed fish, the sample
// concentrations. What each window showed at its OK comes back in `shown`.
void acceptInputs(frmMain* m, bool henryEntered, QMap<QString, QStringList>& shown) {
    enterSimId(m, QStringLiteral("Accepted"));
    QStringList chem{QStringLiteral("pick=Toluene")};
    if (henryEntered)
        chem << QStringLiteral("OptKaw(0)") << QStringLiteral("Text6=100");
    TestSupport::onNextModal([chem, &shown](QWidget* w) {
        for (const QString& step : chem)
            doStep(w, step);
        shown[QStringLiteral("frmChemProp")] = shownInputs(w);
        doStep(w, QStringLiteral("cmdCPOK"));
    });
    QTest::mouseClick(m->cmdChemP, Qt::LeftButton);
    TestSupport::onNextModal([&shown](QWidget* w) {
        doStep(w, QStringLiteral("pick=Rainbow trout, lake"));
        shown[QStringLiteral("frmFishProp")] = shownInputs(w);
        doStep(w, QStringLiteral("cmdEP_OK"));
    });
    QTest::mouseClick(m->cmdEnvP, Qt::LeftButton);
    TestSupport::onNextModal([&shown](QWidget* w) {
        doStep(w, QStringLiteral("cmdSample"));
        shown[QStringLiteral("frmConc")] = shownInputs(w);
        doStep(w, QStringLiteral("cmdEmOK"));
    });
    QTest::mouseClick(m->cmdEmis, Qt::LeftButton);
    QVERIFY(TestSupport::modalActionsDone());
}

// Simulation ID, then every seed chemical in turn with a seed fish and the sample
// concentrations, each computed through the windows; the state after each Compute.
QList<QList<quint32>> everySeedChemical(QStringList& pairs) {
    QList<QList<quint32>> results;
    frmMain* m = TestSupport::shownMain();
    const QString point = QLocale().decimalPoint();
    enterSimId(m, QStringLiteral("Every seed chemical"));

    QStringList chemicals, fish;
    for (int i = 0; i == 0 || i < chemicals.size(); ++i) {
        throughWindow<frmChemProp>(m->cmdChemP, [&](frmChemProp* chem) {
            if (chemicals.isEmpty())
                chemicals = namesOf(chem->cboChemName);
            QVERIFY(!chemicals.isEmpty());
            pick(chem->cboChemName, chemicals[i]);
            // A stored number is shown in the locale's own form.
            QVERIFY2(!chem->Text5->text().contains(point == QLatin1String(".") ? u',' : u'.'),
                     qPrintable(chem->Text5->text()));
            chem->cmdCPOK->click();
        });
        throughWindow<frmFishProp>(m->cmdEnvP, [&](frmFishProp* env) {
            if (fish.isEmpty())
                fish = namesOf(env->cboEnvName);
            QVERIFY(!fish.isEmpty());
            pick(env->cboEnvName, fish[i % fish.size()]);
            env->cmdEP_OK->click();
        });
        sampleConcentrations(m);
        if (!TestSupport::modalActionsDone() || chemicals.isEmpty())
            return {};
        const QString pair = chemicals[i] + QStringLiteral(" in ") + fish[i % fish.size()];
        QTest::mouseClick(m->cmdRunSm, Qt::LeftButton);
        if (!TestSupport::messages().isEmpty() || !m->cmdResults->isEnabled()) {
            qWarning("%s does not compute", qPrintable(pair));
            return {};
        }
        pairs << pair;
        results << stateBits();
    }
    return results;
}

}  // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init() { TestSupport::freshProgram(); }
    void cleanup() { TestSupport::freshProgram(); }
    void wholeSimulation();
    void seedChemicalsInSystemLocale();
    void untouchedRecordsCannotBeSaved();
    void additionTypedInSystemLocale();
    void savedFileAndReportInSystemLocale();
    void acceptedInputsAcrossWindows_data();
    void acceptedInputsAcrossWindows();
};

void TestEndToEnd::wholeSimulation()
{
    const QByteArray chemBefore = digest(sim().ChemDbPath);
    const QByteArray envBefore = digest(sim().EnvDbPath);
    QVERIFY(!chemBefore.isEmpty());
    QVERIFY(!envBefore.isEmpty());
    frmMain* m = TestSupport::shownMain();

    enterSimId(m, QStringLiteral("Naphthalene in trout"));
    QVERIFY(TestSupport::modalActionsDone());
    QCOMPARE(sim().SimID, QStringLiteral("Naphthalene in trout"));
    QVERIFY(m->cmdChemP->isEnabled());

    throughWindow<frmChemProp>(m->cmdChemP, [](frmChemProp* chem) {
        pick(chem->cboChemName, QStringLiteral("Naphthalene"));
        QVERIFY(chem->OptKaw[1]->isChecked());  // a derived Henry's law constant
        QCOMPARE(chem->Text1->text(), QStringLiteral("128.17"));
        chem->cmdCPOK->click();
    });
    QVERIFY(TestSupport::modalActionsDone());
    QCOMPARE(sim().ChemName, QStringLiteral("Naphthalene"));
    QVERIFY(m->cmdEnvP->isEnabled());

    throughWindow<frmFishProp>(m->cmdEnvP, [](frmFishProp* fish) {
        pick(fish->cboEnvName, QStringLiteral("Rainbow trout, lake"));
        QCOMPARE(fish->Text4->text(), QStringLiteral("250"));
        fish->cmdEP_OK->click();
    });
    QVERIFY(TestSupport::modalActionsDone());
    QCOMPARE(sim().FishName, QStringLiteral("Rainbow trout, lake"));
    QVERIFY(m->cmdEmis->isEnabled());

    sampleConcentrations(m);
    QVERIFY(TestSupport::modalActionsDone());
    QVERIFY(m->cmdRunSm->isEnabled());
    QVERIFY(TestSupport::messages().isEmpty());

    QTest::mouseClick(m->cmdRunSm, Qt::LeftButton);
    QVERIFY(TestSupport::messages().isEmpty());
    for (QWidget* b : {static_cast<QWidget*>(m->cmdChemParm), static_cast<QWidget*>(m->cmdEnvParm),
                       static_cast<QWidget*>(m->cmdResults), static_cast<QWidget*>(m->cmdDiag),
                       static_cast<QWidget*>(m->cmdNewSm), static_cast<QWidget*>(m->cmdPrint),
                       static_cast<QWidget*>(m->cmdFile)})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));

    // The same case evaluated apart (tests/reference/model_reference.py).
    const SimulationState& s = sim();
    const struct {
        const char* name;
        float value;
        quint32 bits;
    } expected[] = {
        {"WSM", s.WSM, 0x3e77abcbu}, {"H", s.H, 0x422bfef1u},     {"KOW", s.KOW, 0x451283a7u},
        {"BCF", s.BCF, 0x430ca758u}, {"ED", s.ED, 0x3effc29bu},   {"FF", s.FF, 0x39aad4c0u},
        {"CF", s.CF, 0x3a8bb37du},   {"BAF", s.BAF, 0x43089baau}, {"NUT", s.NUT, 0x340ff85eu},
        {"NLT", s.NLT, 0x340ff85eu}, {"KT", s.KT, 0x3f00d1deu},   {"THALFD", s.THALFD, 0x3d6b09e5u},
        {"NV1U", s.NV1U, 0x43ce0c88u},
    };
    for (const auto& e : expected)
        QVERIFY2(bitsOf(e.value) == e.bits,
                 qPrintable(QStringLiteral("%1 = %2").arg(e.name).arg(double(e.value), 0, 'g', 9)));

    // Picking and computing wrote nothing to the databases.
    Forms::unloadAll();
    TestSupport::flushDeletes();
    QCOMPARE(digest(sim().ChemDbPath), chemBefore);
    QCOMPARE(digest(sim().EnvDbPath), envBefore);
}

// Every seed chemical with a seed fish computes under the system's locale, to the bit as
// under English (United States).
void TestEndToEnd::seedChemicalsInSystemLocale()
{
    QVERIFY(TestSupport::useSystemLocale());
    QStringList pairs;
    const QList<QList<quint32>> here = everySeedChemical(pairs);
    QVERIFY(!here.isEmpty());
    QVERIFY(pairs.size() >= 12);

    TestSupport::freshProgram();
    QStringList usPairs;
    const QList<QList<quint32>> us = everySeedChemical(usPairs);
    QCOMPARE(usPairs, pairs);
    const auto& fields = TestSupport::modelFields();
    for (int i = 0; i < pairs.size(); ++i) {
        for (int k = 0; k < int(fields.size()); ++k)
            QVERIFY2(here[i][k] == us[i][k],
                     qPrintable(pairs[i] + QStringLiteral(": ") + QLatin1String(fields[k].name)));
    }
}

// What the windows show of a stored record reads back as stored: Save finds nothing new.
void TestEndToEnd::untouchedRecordsCannotBeSaved()
{
    QVERIFY(TestSupport::useSystemLocale());
    SeedCopies seed;
    QVERIFY(seed.make());

    frmChemProp* chem = Forms::get<frmChemProp>();
    chem->show();
    const QStringList chemicals = namesOf(chem->cboChemName);
    QVERIFY(chemicals.size() >= 12);
    for (const QString& name : chemicals) {
        pick(chem->cboChemName, name);
        TestSupport::messages().clear();
        chem->cmdSave->click();
        QCOMPARE(TestSupport::messages().size(), 1);
        QVERIFY2(
            TestSupport::messages().first().title == QLatin1String("Cannot Save Current Chemical"),
            qPrintable(name));
    }
    chem->hide();

    frmFishProp* env = Forms::get<frmFishProp>();
    env->show();
    const QStringList fish = namesOf(env->cboEnvName);
    QVERIFY(!fish.isEmpty());
    for (const QString& name : fish) {
        pick(env->cboEnvName, name);
        TestSupport::messages().clear();
        env->cmdSave->click();
        QCOMPARE(TestSupport::messages().size(), 1);
        QVERIFY2(TestSupport::messages().first().title ==
                     QLatin1String("Cannot Save Current Environment"),
                 qPrintable(name));
    }
    QCOMPARE(digest(seed.chem), digest(Program::folder() + "/DataFile/dbChem_Ombrel.sqlite"));
    QCOMPARE(digest(seed.env), digest(Program::folder() + "/DataFile/dbEnv_Ombrel.sqlite"));
}

// A number typed in the locale's form is stored as that number and shown so after the reload.
void TestEndToEnd::additionTypedInSystemLocale()
{
    QVERIFY(TestSupport::useSystemLocale());
    SeedCopies seed;
    QVERIFY(seed.make());
    const QString point = QLocale().decimalPoint();
    const QString typed = QStringLiteral("0") + point + QStringLiteral("05");

    frmChemProp* chem = Forms::get<frmChemProp>();
    chem->show();
    chem->cboChemName->setEditText(QStringLiteral("Xylene"));
    chem->OptKaw[0]->click();
    chem->Text6->setText(typed);
    chem->Text1->setText(QStringLiteral("106") + point + QStringLiteral("17"));
    bool confirmed = false;
    TestSupport::onNextModal([&](QWidget* w) {
        auto* op = dynamic_cast<frmDatabaseOp*>(w);
        QVERIFY(op);
        QCOMPARE(op->Label13->text(), typed);  // as typed
        op->cmdDB_OK->click();
        confirmed = true;
    });
    chem->cmdSave->click();
    QVERIFY(TestSupport::modalActionsDone());
    QVERIFY(confirmed);
    QVERIFY(TestSupport::messages().isEmpty());

    const char* sqlH = "SELECT H FROM Chemicals WHERE ChemName = ?";
    const char* sqlMW = "SELECT MW FROM Chemicals WHERE ChemName = ?";
    QCOMPARE(storedNumber(seed.chem, sqlH, QStringLiteral("Xylene")), 0.05);
    QCOMPARE(storedNumber(seed.chem, sqlMW, QStringLiteral("Xylene")), 106.17);
    QCOMPARE(chem->cboChemName->currentText(), QStringLiteral("Xylene"));
    QCOMPARE(chem->Text6->text(), typed);
    QCOMPARE(chem->Text1->text(), QStringLiteral("106") + point + QStringLiteral("17"));
    // And it is the same record again.
    TestSupport::messages().clear();
    chem->cmdSave->click();
    QCOMPARE(TestSupport::messages().size(), 1);
    QCOMPARE(TestSupport::messages().first().title, QStringLiteral("Cannot Save Current Chemical"));
    chem->hide();
    TestSupport::messages().clear();

    // The same for a fish: a lipid fraction, which must lie between 0 and 1.
    frmFishProp* env = Forms::get<frmFishProp>();
    env->show();
    env->cboEnvName->setEditText(QStringLiteral("Perch, typed"));
    env->Text5->setText(typed);
    bool added = false;
    TestSupport::onNextModal([&](QWidget* w) {
        auto* op = dynamic_cast<frmDbOpEnv*>(w);
        QVERIFY(op);
        QCOMPARE(op->Label14->text(), typed);
        op->cmdDB_OK->click();
        added = true;
    });
    env->cmdSave->click();
    QVERIFY(TestSupport::modalActionsDone());
    QVERIFY(added);
    QVERIFY(TestSupport::messages().isEmpty());
    QCOMPARE(storedNumber(seed.env, "SELECT LF FROM Env WHERE FishName = ?",
                          QStringLiteral("Perch, typed")),
             0.05);
    QCOMPARE(env->cboEnvName->currentText(), QStringLiteral("Perch, typed"));
    QCOMPARE(env->Text5->text(), typed);
}

// The saved file and the printed report write numbers with the locale's decimal separator.
void TestEndToEnd::savedFileAndReportInSystemLocale()
{
    QVERIFY(TestSupport::useSystemLocale());
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext is missing (scripts/setup installs it)");
    const QString point = QLocale().decimalPoint();
    QStringList pairs;
    QVERIFY(!everySeedChemical(pairs).isEmpty());
    // The last seed chemical is on view; its log Kow has decimals.
    frmMain* m = Forms::find<frmMain>();
    QVERIFY(m);
    QVERIFY(sim().LKOW != float(int(sim().LKOW)));

    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("run.csv"));
    FileDialog::setHandler([&](const FileDialog::SaveRequest&) { return csv; });
    QTest::mouseClick(m->cmdFile, Qt::LeftButton);
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const TestSupport::CsvRead saved =
        TestSupport::readCsv(bytes.startsWith("\xef\xbb\xbf") ? QString::fromUtf8(bytes.mid(3))
                                                              : QString::fromLatin1(bytes));
    QVERIFY2(saved.error.isEmpty(), qPrintable(saved.error));
    // The names and the number are one cell each, whatever commas they hold.
    auto recordOf = [&](const QString& label) {
        for (const QStringList& r : saved.records) {
            if (r.value(0) == label)
                return r;
        }
        return QStringList();
    };
    QCOMPARE(recordOf(QStringLiteral("CHEMICAL NAME:")),
             QStringList({QStringLiteral("CHEMICAL NAME:"), sim().ChemName}));
    QCOMPARE(recordOf(QStringLiteral("ENVIRONMENT NAME:")),
             QStringList({QStringLiteral("ENVIRONMENT NAME:"), sim().FishName}));
    const QString logKow = Loc::plain(sim().LKOW);
    QVERIFY2(logKow.contains(point), qPrintable(logKow));
    const QStringList logKowRecord = recordOf(QStringLiteral("Log Kow"));
    QCOMPARE(logKowRecord.size(), 2);
    QCOMPARE(logKowRecord[1].trimmed(), logKow);

    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    TestSupport::printJobsToPdf(pdf);
    throughWindow<frmPrint>(m->cmdPrint, [](frmPrint* print) {
        print->optPrint[0]->setChecked(true);
        QTest::mouseClick(print->Command1, Qt::LeftButton);
        if (print->isVisible())
            print->Command2->click();
    });
    QVERIFY(TestSupport::modalActionsDone());
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(p.waitForFinished(20000));
    const QString printed = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    const QString shown = Module2::FormatValue(sim().LKOW);
    QVERIFY2(shown.contains(point), qPrintable(shown));
    QVERIFY2(printed.contains(QStringLiteral("Log Kow ") + shown), qPrintable(printed.left(800)));
}

void TestEndToEnd::acceptedInputsAcrossWindows_data() {
    QTest::addColumn<bool>("henryEntered");  // Toluene accepted with an entered constant
    QTest::addColumn<QString>("window");     // the input window the path goes back to
    QTest::addColumn<QStringList>("steps");  // what the user does there; the last leaves it
    const QString chem = QStringLiteral("frmChemProp");
    const QString fish = QStringLiteral("frmFishProp");
    const QString conc = QStringLiteral("frmConc");
    auto steps = [](std::initializer_list<const char*> list) {
        QStringList l;
        for (const char* s : list)
            l << QString::fromLatin1(s);
        return l;
    };
    QTest::newRow("chemical: reopened and cancelled") << false << chem << steps({"cdmCPCanc"});
    QTest::newRow("chemical: edits cancelled")
        << false << chem << steps({"Text1=1", "Text5=7", "OptKaw(0)", "cdmCPCanc"});
    QTest::newRow("chemical: a pick cancelled")
        << false << chem << steps({"pick=Benzene", "cdmCPCanc"});
    QTest::newRow("chemical: entered constant accepted, reopened and cancelled")
        << true << chem << steps({"cdmCPCanc"});
    QTest::newRow("chemical: entered constant accepted, a pick cancelled")
        << true << chem << steps({"pick=Naphthalene", "cdmCPCanc"});
    // Delete with changed values asks Database or Simulation; with the stored values it
    // confirms the deletion from the database; with a name not stored, from the simulation.
    QTest::newRow("chemical: Simulation Deletion, then Cancel")
        << false << chem << steps({"Text1=1", "cmdDelete>cmdDBMess3>cmdDB_OK", "cdmCPCanc"});
    QTest::newRow("chemical: entered constant, Simulation Deletion, then Cancel")
        << true << chem << steps({"Text1=1", "cmdDelete>cmdDBMess3>cmdDB_OK", "cdmCPCanc"});
    QTest::newRow("chemical: a name not stored, Simulation Deletion, then Cancel")
        << true << chem << steps({"cboChemName=Xylene", "cmdDelete>cmdDB_OK", "cdmCPCanc"});
    QTest::newRow("chemical: the accepted record deleted, then Cancel")
        << false << chem << steps({"cmdDelete>cmdDB_OK", "cdmCPCanc"});
    QTest::newRow("chemical: New Chemical cancelled, then Cancel")
        << false << chem << steps({"Text1=1", "cmdNewChem>cdmCPCanc", "cdmCPCanc"});
    QTest::newRow("chemical: the stored record changed to entered, then Cancel")
        << false << chem
        << steps({"OptKaw(0)", "Text6=5", "cmdSave>cmdDBMess1>cmdDB_OK", "cdmCPCanc"});
    QTest::newRow("chemical: the stored record changed, entered constant, then Cancel")
        << true << chem << steps({"Text5=3", "cmdSave>cmdDBMess1>cmdDB_OK", "cdmCPCanc"});
    QTest::newRow("fish: edits cancelled")
        << false << fish << steps({"Text4=1", "Text13=900", "cmdEnvParmCanc"});
    QTest::newRow("fish: a pick cancelled")
        << false << fish << steps({"pick=Large fish, clear water", "cmdEnvParmCanc"});
    QTest::newRow("fish: Simulation Deletion, then Cancel")
        << false << fish << steps({"Text4=1", "cmdDelete>cmdDBMess3>cmdDB_OK", "cmdEnvParmCanc"});
    QTest::newRow("fish: the accepted record deleted, then Cancel")
        << false << fish << steps({"cmdDelete>cmdDB_OK", "cmdEnvParmCanc"});
    QTest::newRow("fish: an edit, New Fish cancelled, then Cancel")
        << false << fish << steps({"Text4=1", "cmdNewEnv>cmdEnvParmCanc", "cmdEnvParmCanc"});
    QTest::newRow("fish: the stored record changed, then Cancel")
        << false << fish << steps({"Text4=300", "cmdSave>cmdDBMess1>cmdDB_OK", "cmdEnvParmCanc"});
    QTest::newRow("concentrations: new values cancelled")
        << false << conc << steps({"Text1=5", "Text2=0", "cmdCanc"});
}

// Whatever the user does in an input window after its OK and leaves without OK, Compute and
// every output give what a run of the accepted inputs alone gives, and the window shows the
// accepted values when it opens again.
void TestEndToEnd::acceptedInputsAcrossWindows() {
    QFETCH(bool, henryEntered);
    QFETCH(QString, window);
    QFETCH(QStringList, steps);
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
             "pdftotext is missing (scripts/setup installs it)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QHash<QString, VbButton * frmMain::*> openers{
        {QStringLiteral("frmChemProp"), &frmMain::cmdChemP},
        {QStringLiteral("frmFishProp"), &frmMain::cmdEnvP},
        {QStringLiteral("frmConc"), &frmMain::cmdEmis}};

    // The accepted inputs alone.
    Outputs alone;
    QMap<QString, QStringList> shownAlone;
    {
        frmMain* m = TestSupport::shownMain();
        SeedCopies seeds;
        QVERIFY(seeds.make());
        acceptInputs(m, henryEntered, shownAlone);
        alone = computeAndRead(m, dir.path());
    }
    QVERIFY(!alone.bits.isEmpty());
    QCOMPARE(alone.henryEntered, henryEntered);
    QCOMPARE(alone.names.first(), QStringLiteral("Toluene"));
    TestSupport::freshProgram();

    // The same inputs, a computed run, then the path and Compute again.
    frmMain* m = TestSupport::shownMain();
    SeedCopies seeds;
    QVERIFY(seeds.make());
    QMap<QString, QStringList> shown;
    acceptInputs(m, henryEntered, shown);
    QCOMPARE(shown, shownAlone);
    QTest::mouseClick(m->cmdRunSm, Qt::LeftButton);
    QVERIFY(m->cmdResults->isEnabled());
    inWindow(m->*openers.value(window), steps);
    TestSupport::messages().clear();
    QVERIFY(m->cmdRunSm->isEnabled());
    const Outputs after = computeAndRead(m, dir.path());
    QCOMPARE(after.names, alone.names);
    QCOMPARE(after.henryEntered, alone.henryEntered);
    QCOMPARE(after.bits, alone.bits);
    QCOMPARE(after.chemGrid, alone.chemGrid);
    QCOMPARE(after.savedFile, alone.savedFile);
    QCOMPARE(after.report, alone.report);

    // Each input window opens again on what was accepted.
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        QStringList again;
        TestSupport::onNextModal([&again](QWidget* w) {
            again = shownInputs(w);
            w->hide();
        });
        QTest::mouseClick(m->*openers.value(it.key()), Qt::LeftButton);
        QVERIFY(TestSupport::modalActionsDone());
        QCOMPARE(again, it.value());
    }
}

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
