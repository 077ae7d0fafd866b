// What a help viewer shows. A viewer asks for its page when it loads and says when it closes,
// giving its window name; whoever owns the help topics answers, so the viewers know nothing
// of them.
#pragma once

#include <QString>
#include <functional>

class QTextEdit;
class TitleStrip;

namespace HelpPage {

struct Source {
    // Fills the viewer's caption strip and text box.
    std::function<void(const QString& viewer, TitleStrip* caption, QTextEdit* text)> show;
    // Runs as the viewer closes, before it unloads.
    std::function<void(const QString& viewer)> closed;
};

void setSource(Source source);

// Without a source the viewer stays empty and its closing does nothing more.
void show(const QString& viewer, TitleStrip* caption, QTextEdit* text);
void closed(const QString& viewer);

}  // namespace HelpPage
