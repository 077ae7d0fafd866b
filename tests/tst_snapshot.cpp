// The property snapshot over stand-ins of the two property windows.
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTest>

#include "core/declarscalcs.h"
#include "platform/forms.h"
#include "core/snapshot.h"
#include "support/testsupport.h"

namespace {

// Just the controls that the snapshot reads and writes.
class FakeProps : public Form {
public:
    FakeProps(const char* name, const char* combo, int boxes) : Form(name, 6000, 6000)
    {
        name_ = new QComboBox(this);
        name_->setObjectName(QString::fromLatin1(combo));
        name_->setEditable(true);
        for (int i = 1; i <= boxes; ++i) {
            auto* b = new QLineEdit(this);
            b->setObjectName(QStringLiteral("Text%1").arg(i));
        }
        for (int i = 0; i < 2; ++i) {
            auto* o = new QRadioButton(this);
            o->setObjectName(QStringLiteral("OptKaw(%1)").arg(i));
        }
    }
    QString text(int i) { return findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i))->text(); }
    void setText(int i, const QString& t)
    {
        findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i))->setText(t);
    }
    bool option(int i)
    {
        return findChild<QRadioButton*>(QStringLiteral("OptKaw(%1)").arg(i))->isChecked();
    }
    QComboBox* name_;
};

void take(void (*proc)())
{
    sim().SnapshotTake = true;
    proc();
    QVERIFY(!sim().SnapshotTake);
}

void restore(void (*proc)())
{
    sim().SnapshotRestore = true;
    proc();
    QVERIFY(!sim().SnapshotRestore);
}

}  // namespace

class TestSnapshot : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        TestSupport::freshProgram();
        Module2::chemFlagLookup = nullptr;
    }
    void cleanup() { Module2::chemFlagLookup = nullptr; }

    void fishCancelBringsBackAllThirteen();
    void chemicalOptionFromTheTable_data();
    void chemicalOptionFromTheTable();
    void takeReadsNumbers_data();
    void takeReadsNumbers();
    void noFlagDoesNothing();
};

void TestSnapshot::fishCancelBringsBackAllThirteen()
{
    auto* w = new FakeProps("frmFishProp", "cboEnvName", 13);
    w->name_->setEditText(QStringLiteral("Trout, clear lake"));
    for (int i = 1; i <= 13; ++i)
        w->setText(i, QString::number(i * 1.5));
    w->setText(13, QStringLiteral("1500"));  // the particle density
    take(Module2::SaveRestoreEnv);

    w->name_->setEditText(QStringLiteral("edited"));
    for (int i = 1; i <= 13; ++i)
        w->setText(i, QStringLiteral("9"));
    restore(Module2::SaveRestoreEnv);
    QCOMPARE(w->name_->currentText(), QStringLiteral("Trout, clear lake"));
    for (int i = 1; i <= 12; ++i)
        QCOMPARE(w->text(i), QLocale().toString(i * 1.5));
    QCOMPARE(w->text(13), QStringLiteral("1500"));
    QCOMPARE(Module2::SavedProps.DENP, 1500.0f);
}

void TestSnapshot::chemicalOptionFromTheTable_data()
{
    QTest::addColumn<QVariant>("flag");  // null: not in the table
    QTest::addColumn<bool>("entered");
    QTest::newRow("entered constant") << QVariant(0) << true;
    QTest::newRow("derived constant") << QVariant(1) << false;
    QTest::newRow("any other flag is derived") << QVariant(7) << false;
    QTest::newRow("name not found") << QVariant() << true;
}

void TestSnapshot::chemicalOptionFromTheTable()
{
    QFETCH(QVariant, flag);
    QFETCH(bool, entered);
    auto* w = new FakeProps("frmChemProp", "cboChemName", 6);
    w->name_->setEditText(QStringLiteral("Pyrene"));
    w->setText(1, QStringLiteral("202.25"));   // MW
    w->setText(2, QStringLiteral("123.4567891"));  // TMH, more than seven digits
    w->setText(3, QStringLiteral("0.0006"));   // VP
    w->setText(4, QStringLiteral("0.135"));    // WS
    w->setText(5, QStringLiteral("5.18"));     // LKOW
    w->setText(6, QStringLiteral("-"));        // H out of use
    take(Module2::SaveRestoreChem);
    QCOMPARE(Module2::SavedProps.H, 0.0f);

    QString asked;
    Module2::chemFlagLookup = [&](const QString& name) -> std::optional<int> {
        asked = name;
        if (flag.isNull())
            return std::nullopt;
        return flag.toInt();
    };
    for (int i = 1; i <= 6; ++i)
        w->setText(i, QStringLiteral("1"));
    w->name_->setEditText(QStringLiteral("other"));
    restore(Module2::SaveRestoreChem);

    QCOMPARE(asked, QStringLiteral("Pyrene"));
    QCOMPARE(w->option(0), entered);
    QCOMPARE(w->option(1), !entered);
    QCOMPARE(w->name_->currentText(), QStringLiteral("Pyrene"));
    QCOMPARE(w->text(1), QStringLiteral("202.25"));
    QCOMPARE(w->text(2), QStringLiteral("123.4568"));
    QCOMPARE(w->text(5), QStringLiteral("5.18"));
    if (entered) {
        QCOMPARE(w->text(6), QStringLiteral("0"));
        QCOMPARE(w->text(4), QStringLiteral("-"));
        QCOMPARE(w->text(3), QStringLiteral("-"));
    } else {
        QCOMPARE(w->text(6), QStringLiteral("-"));
        QCOMPARE(w->text(4), QStringLiteral("0.135"));
        QCOMPARE(w->text(3), QStringLiteral("0.0006"));
    }
}

void TestSnapshot::takeReadsNumbers_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("kept");
    QTest::addColumn<QString>("restored");
    QTest::newRow("point") << "en_US" << "2.5" << 2.5f << "2.5";
    QTest::newRow("comma") << "de_DE" << "2,5" << 2.5f << "2,5";
    QTest::newRow("point where the comma is decimal") << "de_DE" << "2.5" << 0.0f << "0";
    QTest::newRow("comma where the point is decimal") << "en_US" << "2,5" << 0.0f << "0";
    QTest::newRow("grouped") << "de_DE" << "1.234,5" << 1234.5f << "1234,5";
    QTest::newRow("letters after the digits") << "en_US" << "2abc" << 0.0f << "0";
    QTest::newRow("dash") << "en_US" << "-" << 0.0f << "0";
    QTest::newRow("no digits") << "en_US" << "abc" << 0.0f << "0";
    QTest::newRow("beyond single") << "en_US" << "1e39" << 0.0f << "0";
    QTest::newRow("beyond double") << "en_US" << "1e400" << 0.0f << "0";
}

void TestSnapshot::takeReadsNumbers()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(float, kept);
    QFETCH(QString, restored);
    QLocale::setDefault(QLocale(locale));
    auto* w = new FakeProps("frmFishProp", "cboEnvName", 13);
    w->setText(4, text);
    take(Module2::SaveRestoreEnv);
    QCOMPARE(Module2::SavedProps.VF, kept);
    restore(Module2::SaveRestoreEnv);
    QCOMPARE(w->text(4), restored);
}

void TestSnapshot::noFlagDoesNothing()
{
    auto* w = new FakeProps("frmFishProp", "cboEnvName", 13);
    w->setText(4, QStringLiteral("5"));
    Module2::SaveRestoreEnv();
    QCOMPARE(Module2::SavedProps.VF, 0.0f);
    QCOMPARE(w->text(4), QStringLiteral("5"));
}

QTEST_MAIN(TestSnapshot)
#include "tst_snapshot.moc"
