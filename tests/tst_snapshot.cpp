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
    // Creates child controls under the object names the snapshot uses: an editable combo named by
    // combo, boxes line edits named Text1 to TextN, and radio buttons OptKaw(0) and OptKaw(1). The
    // values 6000, 6000 are passed straight to Form.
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
    // Looks the box up by name; i must lie between 1 and the boxes count given to the constructor.
    QString text(int i) { return findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i))->text(); }
    void setText(int i, const QString& t)
    {
        findChild<QLineEdit*>(QStringLiteral("Text%1").arg(i))->setText(t);
    }
    bool option(int i)
    {
        return findChild<QRadioButton*>(QStringLiteral("OptKaw(%1)").arg(i))->isChecked();
    }
    // Kept as a direct pointer because the tests set and read the combo's edit text.
    QComboBox* name_;
};

// Sets the take flag, runs the procedure, and requires that the procedure cleared the flag, so
// each flag covers exactly one call.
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
    void init() { TestSupport::freshProgram(); }

    void fishCancelBringsBackAllThirteen();
    void chemicalOptionTakenWithTheBoxes_data();
    void chemicalOptionTakenWithTheBoxes();
    void textsComeBackAsTheyStood_data();
    void textsComeBackAsTheyStood();
    void noFlagDoesNothing();
};

// Box i holds i times 1.5 formatted in the default locale (for example, box 2 holds "3"). Box 13
// is then overwritten with 1500, which is why the loop checks only boxes 1 to 12.
void TestSnapshot::fishCancelBringsBackAllThirteen()
{
    auto* w = new FakeProps("frmFishProp", "cboEnvName", 13);
    w->name_->setEditText(QStringLiteral("Trout, clear lake"));
    for (int i = 1; i <= 13; ++i)
        w->setText(i, QLocale().toString(i * 1.5));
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
}

// "-" marks a box that is out of use for the chosen option.
void TestSnapshot::chemicalOptionTakenWithTheBoxes_data()
{
    QTest::addColumn<int>("option");  // the option shown at the take
    QTest::addColumn<QString>("h");
    QTest::addColumn<QString>("ws");
    QTest::addColumn<QString>("vp");
    QTest::newRow("entered") << 0 << "557" << "-" << "-";
    QTest::newRow("derived") << 1 << "-" << "0.135" << "0.0006";
    // Switched to entered after a derived record: the boxes out of use keep their values.
    QTest::newRow("switched to entered") << 0 << "100" << "515" << "3800";
}

// Texts are compared as strings, so TMH with more than seven digits must come back unrounded. The
// option checked at the take must be checked again after the restore, even though the other one
// was checked in between.
void TestSnapshot::chemicalOptionTakenWithTheBoxes()
{
    QFETCH(int, option);
    QFETCH(QString, h);
    QFETCH(QString, ws);
    QFETCH(QString, vp);
    auto* w = new FakeProps("frmChemProp", "cboChemName", 6);
    w->findChild<QRadioButton*>(QStringLiteral("OptKaw(%1)").arg(option))->setChecked(true);
    w->name_->setEditText(QStringLiteral("Pyrene"));
    w->setText(1, QStringLiteral("202.25"));       // MW
    w->setText(2, QStringLiteral("123.4567891"));  // TMH, more than seven digits
    w->setText(3, vp);
    w->setText(4, ws);
    w->setText(5, QStringLiteral("5.18"));  // LKOW
    w->setText(6, h);
    take(Module2::SaveRestoreChem);

    // Whatever the window shows meanwhile, the other option among it.
    w->findChild<QRadioButton*>(QStringLiteral("OptKaw(%1)").arg(1 - option))->setChecked(true);
    for (int i = 1; i <= 6; ++i)
        w->setText(i, QStringLiteral("1"));
    w->name_->setEditText(QStringLiteral("other"));
    restore(Module2::SaveRestoreChem);

    QCOMPARE(w->option(option), true);
    QCOMPARE(w->option(1 - option), false);
    QCOMPARE(w->name_->currentText(), QStringLiteral("Pyrene"));
    QCOMPARE(w->text(1), QStringLiteral("202.25"));
    QCOMPARE(w->text(2), QStringLiteral("123.4567891"));
    QCOMPARE(w->text(5), QStringLiteral("5.18"));
    QCOMPARE(w->text(6), h);
    QCOMPARE(w->text(4), ws);
    QCOMPARE(w->text(3), vp);
}

// The texts are taken from box 4 and restored after it has been set to "7"; every text must return
// character for character.
void TestSnapshot::textsComeBackAsTheyStood_data()
{
    // Cancel shows what the window showed, so that an OK after it accepts the same numbers.
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::newRow("comma") << "de_DE" << "2,5";
    QTest::newRow("grouped") << "de_DE" << "1.234,5";
    // Includes texts that do not parse in their locale, a dash, a value beyond double range, and
    // an empty box, so restore cannot rely on parsing.
    QTest::newRow("nine digits of a Single") << "en_US" << "0.123456791";
    QTest::newRow("not a number") << "de_DE" << "2.5";
    QTest::newRow("dash") << "en_US" << "-";
    QTest::newRow("beyond double") << "en_US" << "1e400";
    QTest::newRow("empty") << "en_US" << "";
}

void TestSnapshot::textsComeBackAsTheyStood()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    auto* w = new FakeProps("frmFishProp", "cboEnvName", 13);
    w->setText(4, text);
    take(Module2::SaveRestoreEnv);
    w->setText(4, QStringLiteral("7"));
    restore(Module2::SaveRestoreEnv);
    QCOMPARE(w->text(4), text);
}

// With neither flag set, the call neither records box 4 nor writes to it: SavedProps.VF stays a
// null QString and the box keeps "5".
void TestSnapshot::noFlagDoesNothing()
{
    auto* w = new FakeProps("frmFishProp", "cboEnvName", 13);
    w->setText(4, QStringLiteral("5"));
    Module2::SaveRestoreEnv();
    QCOMPARE(Module2::SavedProps.VF, QString());
    QCOMPARE(w->text(4), QStringLiteral("5"));
}

QTEST_MAIN(TestSnapshot)
#include "tst_snapshot.moc"
