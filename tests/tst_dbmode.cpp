// The database-operation mode machine, row by row, and the end of every conversation.
#include <QTest>

#include "core/dbmode.h"
#include "core/declarscalcs.h"
#include "platform/forms.h"
#include "platform/ui.h"
#include "support/testsupport.h"

using DbOp::Event;
using DbOp::Opens;

// These declarations let QTest::addColumn and QFETCH carry DbOp::Event and DbOp::Opens values as
// columns of the data tables below.
Q_DECLARE_METATYPE(DbOp::Event)
Q_DECLARE_METATYPE(DbOp::Opens)

namespace {
// A property window with just its title strip.
class FakeProperty : public Form {
public:
    // The form is built under the name the test passes in, which is the side's property form name,
    // so the test can watch what DbOp::begin and DbOp::end do to its title strip.
    explicit FakeProperty(const char* name) : Form(name, 3000, 2000)
    {
        strip = new TitleStrip(this, QStringLiteral("Label1"));
    }
    // Kept so the test can read the strip's grey state and back colour after each call.
    TitleStrip* strip;
};
}  // namespace

class TestDbMode : public QObject {
    Q_OBJECT

private slots:
    // Runs before every data row of both tests, so each row starts from
    // TestSupport::freshProgram's state instead of whatever the previous row left in sim().DbMode.
    void init() { TestSupport::freshProgram(); }

    void transitions_data();
    void transitions();
    void conversationEndsIdleAndDark_data();
    void conversationEndsIdleAndDark();
};

// Each row gives a starting mode, an event and the three lookup flags handed to DbOp::next, then
// the expected mode and the window that opens; an empty mode is idle. For example, Save from idle
// with found and match both true stays idle and opens ExistsMessage.
void TestDbMode::transitions_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<Event>("event");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("match");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("to");
    QTest::addColumn<Opens>("opens");

    QTest::newRow("save, not found") << "" << Event::Save << false << false << false << "ADD"
                                     << Opens::Confirmation;
    QTest::newRow("save, found, all equal") << "" << Event::Save << true << true << false << ""
                                            << Opens::ExistsMessage;
    QTest::newRow("save, found, some differ") << "" << Event::Save << true << false << false
                                              << "SAVE" << Opens::MessageWindow;
    QTest::newRow("delete, not found") << "" << Event::Delete << false << false << false
                                       << "DELETE_SIM" << Opens::Confirmation;
    QTest::newRow("delete, found, all equal") << "" << Event::Delete << true << true << false
                                              << "DELETE_DB" << Opens::Confirmation;
    QTest::newRow("delete, found, some differ") << "" << Event::Delete << true << false << false
                                                << "DELETE" << Opens::MessageWindow;
    QTest::newRow("SAVE change") << "SAVE" << Event::Change << false << false << false << "CHANGE"
                                 << Opens::Confirmation;
    QTest::newRow("SAVE rename, empty name") << "SAVE" << Event::Rename << false << false << true
                                             << "SAVE" << Opens::RenameRefusal;
    QTest::newRow("SAVE rename, name taken") << "SAVE" << Event::Rename << true << false << false
                                             << "SAVE" << Opens::RenameRefusal;
    QTest::newRow("SAVE rename, new name") << "SAVE" << Event::Rename << false << false << false
                                           << "ADD_R" << Opens::Confirmation;
    QTest::newRow("DELETE database") << "DELETE" << Event::Database << false << false << false
                                     << "DELETE_DB" << Opens::Confirmation;
    QTest::newRow("DELETE simulation") << "DELETE" << Event::Simulation << false << false << false
                                       << "DELETE_SIM" << Opens::Confirmation;
    QTest::newRow("SAVE cancel") << "SAVE" << Event::Cancel << false << false << false << ""
                                 << Opens::None;
    QTest::newRow("DELETE cancel") << "DELETE" << Event::Cancel << false << false << false << ""
                                   << Opens::None;
    // Adds two rows for each of the five confirmation modes, ten rows in all, with names such as
    // "ADD confirmed"; confirming and cancelling both return to idle with nothing opened.
    for (const char* mode : {"ADD", "ADD_R", "CHANGE", "DELETE_DB", "DELETE_SIM"}) {
        QTest::addRow("%s confirmed", mode) << mode << Event::ConfirmOk << false << false << false
                                            << "" << Opens::None;
        QTest::addRow("%s cancelled", mode) << mode << Event::Cancel << false << false << false
                                            << "" << Opens::None;
    }
    // The save layout offers no Database or Simulation choice, the delete layout no Change.
    QTest::newRow("SAVE has no database choice") << "SAVE" << Event::Database << false << false
                                                 << false << "SAVE" << Opens::None;
    // A choice the current layout lacks keeps the mode as it was and opens nothing.
    QTest::newRow("DELETE has no change") << "DELETE" << Event::Change << false << false << false
                                          << "DELETE" << Opens::None;
}

void TestDbMode::transitions()
{
    QFETCH(QString, from);
    QFETCH(Event, event);
    QFETCH(bool, found);
    QFETCH(bool, match);
    QFETCH(bool, empty);
    QFETCH(QString, to);
    QFETCH(Opens, opens);
    // The flags are listed by position, so their order here must stay found, match, empty to match
    // the table's columns.
    const DbOp::Step step = DbOp::next(from, event, {found, match, empty});
    QCOMPARE(step.mode, to);
    QCOMPARE(step.opens, opens);
}

void TestDbMode::conversationEndsIdleAndDark_data()
{
    QTest::addColumn<bool>("chemical");
    QTest::newRow("chemical side") << true;
    QTest::newRow("environment side") << false;
}

void TestDbMode::conversationEndsIdleAndDark()
{
    QFETCH(bool, chemical);
    // side picks the property form name and, through the member pointer newName, which field of
    // sim() holds the pending new name.
    const DbOp::Side& side = chemical ? DbOp::Chemical : DbOp::Environment;
    auto* w = new FakeProperty(side.propertyForm);
    DbOp::begin(side, DbOp::Save);
    QCOMPARE(sim().DbMode, QStringLiteral("SAVE"));
    // After begin with Save, the property form's strip is grey while the conversation runs.
    QVERIFY(w->strip->isGrey());
    // A pending new name is set so the test can show that end clears it as well as the mode.
    sim().*(side.newName) = QStringLiteral("Benzene2");
    DbOp::end(side);
    QVERIFY(sim().DbMode.isEmpty());
    QVERIFY((sim().*(side.newName)).isEmpty());
    // end gives the strip back its normal Ui::TitleColour.
    QCOMPARE(w->strip->backColour(), Ui::TitleColour);
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(TestDbMode)
#include "tst_dbmode.moc"
