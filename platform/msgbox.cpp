#include "platform/msgbox.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <algorithm>

#include "platform/forms.h"
#include "platform/ui.h"

namespace {
MsgHandler handler;

// The width a window manager's frame needs to show `title` whole: the title in the larger of
// the program's font and the sans of the usual window-manager themes at their largest size,
// bold, with room for the window icon and three buttons and the padding around them.
int titleBarWidth(const QString& title)
{
    QFont program = QApplication::font();
    program.setBold(true);
    QFont theme(QStringLiteral("Sans"));
    theme.setStyleHint(QFont::SansSerif);
    theme.setPointSizeF(11);
    theme.setBold(true);
    int text = 0;
    int height = 0;
    for (const QFont& f : {program, theme}) {
        const QFontMetrics fm(f);
        text = std::max(text, fm.horizontalAdvance(title));
        height = std::max(height, fm.height());
    }
    return text + 4 * (height + 8) + 2 * height;
}

// Qt sizes the box to its contents and a narrow allowance for the title: the row of buttons
// is held at least that wide.
void fitTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* buttons = box.findChild<QDialogButtonBox*>();
    const int index = grid && buttons ? grid->indexOf(buttons) : -1;
    if (index < 0)
        return;
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    const QMargins m = grid->contentsMargins();
    const int width = titleBarWidth(box.windowTitle()) - m.left() - m.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), row, 0, 1,
                  grid->columnCount());
}

int showReal(const MsgRequest& r)
{
    // The box has no parent: the window that asks may be unloaded while the box is up (a
    // click it was given a moment before lands then), and would take the box with it. It is
    // modal over the whole program, and shown over the window that asks.
    QMessageBox box;
    box.setWindowModality(Qt::ApplicationModal);
    Forms::showOver(&box, Forms::dialogOwner());
    box.setWindowTitle(r.title);
    box.setText(QString(r.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    switch (r.style & 0xF0) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case 32: box.setIcon(QMessageBox::Question); break;
    case 48: box.setIcon(QMessageBox::Warning); break;
    case 64: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B {
        QMessageBox::StandardButton button;
        int answer;
    };
    QList<B> buttons;
    switch (r.style & 0x0F) {
    case 1: buttons = {{QMessageBox::Ok, 1}, {QMessageBox::Cancel, 2}}; break;
    case 3: buttons = {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}, {QMessageBox::Cancel, 2}}; break;
    case 4: buttons = {{QMessageBox::Yes, 6}, {QMessageBox::No, 7}}; break;
    case 5: buttons = {{QMessageBox::Retry, 4}, {QMessageBox::Cancel, 2}}; break;
    default: buttons = {{QMessageBox::Ok, 1}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const B& b : buttons)
        set |= b.button;
    box.setStandardButtons(set);
    box.setDefaultButton(buttons.first().button);
    fitTitle(box);
    // The pointer of the box is always the arrow, whatever the window behind it shows.
    const bool wasBusy = Ui::isHourglass();
    if (wasBusy)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    {
        Forms::ModalLoop loop;
        box.exec();
    }
    if (wasBusy)
        QApplication::restoreOverrideCursor();
    const QAbstractButton* clicked = box.clickedButton();
    for (const B& b : buttons) {
        if (clicked == box.button(b.button))
            return b.answer;
    }
    // Closed without a button: Cancel where there is one, else the only button.
    return buttons.size() > 1 ? 2 : 1;
}
}  // namespace

int MsgBox(const QString& text, int style, const QString& title)
{
    const MsgRequest r{text, style, title};
    return handler ? handler(r) : showReal(r);
}

void setMsgBoxHandler(MsgHandler h) { handler = std::move(h); }
