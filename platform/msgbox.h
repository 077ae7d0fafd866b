// The one way the program shows a message box. Styles and answers are the program's own
// numbers: style = icon (16 stop, 32 question, 48 exclamation, 64 information) + buttons
// (0 OK, 1 OK and Cancel, 3 Yes No Cancel, 4 Yes and No, 5 Retry and Cancel); the answer is
// 1 OK, 2 Cancel, 4 Retry, 6 Yes, 7 No. Tests install a handler that records and answers.
#pragma once

#include <QString>
#include <functional>

struct MsgRequest {
    QString text;
    int style = 0;
    QString title;
};

using MsgHandler = std::function<int(const MsgRequest&)>;

int MsgBox(const QString& text, int style, const QString& title);
// Replaces the real box; an empty handler brings it back.
void setMsgBoxHandler(MsgHandler handler);
