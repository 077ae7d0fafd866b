// The help topics: which viewer shows a topic code, under which caption, from which file, and
// which title label of the calling window gets its colour back when the viewer closes.
#pragma once

#include <QString>

class TitleStrip;

namespace Help {

enum class Viewer { Small, Large };

struct Topic {
    const char* code;
    Viewer viewer;
    const char* caption;
    const char* file;        // in the HelpFile folder of the program folder
    const char* titleForm;   // the caller whose title label is set back; null for none
    const char* titleLabel;
};

// The HelpTopicTable, in its order.
const Topic* topics();
int topicCount();

// The first topic of that viewer whose code is exactly `code`; null when the viewer has none:
// a viewer knows only its own codes.
const Topic* find(Viewer viewer, const QString& code);

// The full path of the topic's file.
QString filePath(const Topic& topic);

// The window name of a viewer: "frmHelpSmall" or "frmHelpLarge".
QString viewerName(Viewer viewer);

// What every Help button does: greys the caller's title strip (when it has one), sets
// `HelpTopic` to the code and shows the code's viewer modally, returning once it has closed.
// A code of no topic opens the large viewer, which then shows nothing.
void open(const QString& code, TitleStrip* strip = nullptr);

// Makes the table the viewers' page source. A loading viewer shows the caption and the file
// of its topic for `HelpTopic` (nothing when none matches; a note naming the file when it
// cannot be read); a closing one gives the topic's title label, if any, its normal colour
// back.
void serveViewers();

}  // namespace Help
