// A whole simulation through the windows, on the seed databases beside the program:
// Simulation ID, a seed chemical, a seed fish, the sample concentrations, Compute.
#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstring>

#include "chemical/frmchemprop.h"
#include "core/declarscalcs.h"
#include "platform/forms.h"
#include "core/frmconc.h"
#include "core/frmmain.h"
#include "core/frmsimid.h"
#include "platform/ui.h"
#include "environment/frmfishprop.h"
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

}  // namespace

class TestEndToEnd : public QObject {
    Q_OBJECT

private slots:
    void init() { TestSupport::freshProgram(); }
    void cleanup() { TestSupport::freshProgram(); }
    void wholeSimulation();
};

void TestEndToEnd::wholeSimulation()
{
    const QByteArray chemBefore = digest(sim().ChemDbPath);
    const QByteArray envBefore = digest(sim().EnvDbPath);
    QVERIFY(!chemBefore.isEmpty());
    QVERIFY(!envBefore.isEmpty());
    frmMain* m = TestSupport::shownMain();

    TestSupport::onNextModal([](QWidget* w) {
        auto* id = dynamic_cast<frmSimID*>(w);
        QVERIFY(id);
        id->txtUseNm->setText(QStringLiteral("Naphthalene in trout"));
        id->cmdUseOK->click();
    });
    QTest::mouseClick(m->cmdUseID, Qt::LeftButton);
    QVERIFY(TestSupport::modalActionsDone());
    QCOMPARE(sim().SimID, QStringLiteral("Naphthalene in trout"));
    QVERIFY(m->cmdChemP->isEnabled());

    TestSupport::onNextModal([](QWidget* w) {
        auto* chem = dynamic_cast<frmChemProp*>(w);
        QVERIFY(chem);
        pick(chem->cboChemName, QStringLiteral("Naphthalene"));
        QVERIFY(chem->OptKaw[1]->isChecked());  // a derived Henry's law constant
        QCOMPARE(chem->Text1->text(), QStringLiteral("128.17"));
        chem->cmdCPOK->click();
    });
    QTest::mouseClick(m->cmdChemP, Qt::LeftButton);
    QVERIFY(TestSupport::modalActionsDone());
    QCOMPARE(sim().ChemName, QStringLiteral("Naphthalene"));
    QVERIFY(m->cmdEnvP->isEnabled());

    TestSupport::onNextModal([](QWidget* w) {
        auto* fish = dynamic_cast<frmFishProp*>(w);
        QVERIFY(fish);
        pick(fish->cboEnvName, QStringLiteral("Rainbow trout, lake"));
        QCOMPARE(fish->Text4->text(), QStringLiteral("250"));
        fish->cmdEP_OK->click();
    });
    QTest::mouseClick(m->cmdEnvP, Qt::LeftButton);
    QVERIFY(TestSupport::modalActionsDone());
    QCOMPARE(sim().FishName, QStringLiteral("Rainbow trout, lake"));
    QVERIFY(m->cmdEmis->isEnabled());

    TestSupport::onNextModal([](QWidget* w) {
        auto* conc = dynamic_cast<frmConc*>(w);
        QVERIFY(conc);
        conc->cmdSample->click();
        conc->cmdEmOK->click();
    });
    QTest::mouseClick(m->cmdEmis, Qt::LeftButton);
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

QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
