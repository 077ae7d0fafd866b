/*
 * Shows the calculation notes read from HelpFile/Calcs.rtf under the program folder in a read-only
 * box, with Print and Close buttons. Print sends the current selection, or the whole document when
 * nothing is selected, to the printing helper and reports a failure in a message box. Close
 * unloads the window by its form name.
 */
#include "core/frmcalcs.h"

#include <QDir>
#include <QPrinter>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <memory>

#include "core/declarscalcs.h"
#include "platform/msgbox.h"
#include "platform/printing.h"
#include "platform/program.h"
#include "platform/rtfreader.h"
#include "platform/ui.h"

frmCalcs::frmCalcs() : Form(FormName, 9000, 5745)
{
    Label1 = new TitleStrip(this, QStringLiteral("Label1"));
    Label1->setText(QStringLiteral("Ombrel Model Calculations"));
    Ui::place(Label1, 0, 0, 9045, 255);

    // Read-only: the notes are shown, never edited; selecting is what Print needs.
    RichTextBox1 = new QTextEdit(this);
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Ui::place(RichTextBox1, 0, 240, 8990, 4935);

    cmdClose =
        Ui::pushButton(this, "cmdClose", "&Close", 3360, 5280, 1095, 375, Ui::sansFont(8.25, true));
    cmdPrint =
        Ui::pushButton(this, "cmdPrint", "&Print", 4680, 5280, 1095, 375, Ui::sansFont(8.25, true));
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });

    // Load steps.
    Ui::hourglass();
    Ui::centre(this);
    const QString path = Program::folder() + QStringLiteral("/HelpFile/Calcs.rtf");
    QString error;
    // When reading fails, the box shows the file's path with native separators and the reader's
    // error text instead of the notes.
    if (!Rtf::readFile(path, RichTextBox1->document(), &error)) {
        RichTextBox1->setPlainText(QStringLiteral("The calculation notes could not be shown.\n\n"
                                                  "The file %1 could not be read: %2")
                                       .arg(QDir::toNativeSeparators(path), error));
    }
    // Starting at the top with no selection means that a Print pressed straight away prints the
    // whole document.
    RichTextBox1->moveCursor(QTextCursor::Start);
    Ui::setNormalBackColour(RichTextBox1);
    Ui::defaultPointer();
}

bool frmCalcs::PrintCalcs()
{
    Ui::hourglass();
    const QTextDocument* source = RichTextBox1->document();
    const QTextCursor cursor = RichTextBox1->textCursor();
    std::unique_ptr<QTextDocument> part;
    // Only the selected text is copied into a new document. The source's default font is carried
    // over so that text without its own font prints as it appears on screen.
    if (cursor.hasSelection()) {
        part = std::make_unique<QTextDocument>();
        part->setDefaultFont(source->defaultFont());
        QTextCursor(part.get()).insertFragment(cursor.selection());
        source = part.get();
    }
    // The document ends the page and the job when it has drawn itself.
    // The indents are laid out in the printer's pixels, not the screen's.
    const bool printed =
        Printing::print(QStringLiteral("Ombrel Model Calculations"), [source](QPrinter& printer) {
            // Printing works on a clone, so the resolution set for the printer never changes the
            // document shown in the box.
            const std::unique_ptr<QTextDocument> paper(source->clone());
            Rtf::setResolution(paper.get(), printer.logicalDpiY());
            paper->print(&printer);
        });
    Ui::defaultPointer();
    return printed;
}

void frmCalcs::cmdPrint_Click()
{
    Ui::hourglass();
    const bool printed = PrintCalcs();
    Ui::defaultPointer();
    // The message box's answer is stored as text in MsgAnswer, as the field checks do.
    if (!printed) {
        sim().MsgAnswer =
            QString::number(MsgBox(QStringLiteral("The calculation notes could not be printed:\r\n"
                                                  "no printer is available, or the print "
                                                  "system did not take the job."),
                                   48, QStringLiteral("Print")));
    }
}

void frmCalcs::cmdClose_Click() { Forms::unload(QString::fromLatin1(FormName)); }
