// A tab control with the program's captions and places.
//
// Captions are written as the program writes them: a doubled ampersand shows as one
// ampersand, and no ampersand marks an access key. Controls on a page are placed in twips
// measured from the tab control's own top-left corner, tab strip included, as the layouts
// give them.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QTabWidget>
#include <QVector>

class TabControl : public QTabWidget {
    Q_OBJECT

public:
    TabControl(QWidget* parent, const QString& name, const QStringList& captions);

    // The caption as the program wrote it ("Fish && Food") and as it is shown ("Fish & Food").
    QString caption(int tab) const;
    QString shownCaption(int tab) const;

    // The selected tab, counted from 0.
    void setTab(int tab) { setCurrentIndex(tab); }
    int tab() const { return currentIndex(); }

    QWidget* page(int tab) const { return widget(tab); }
    // Puts `child` on page `tab` with its top-left corner at (left, top) twips of the control.
    void placeOnTab(QWidget* child, int tab, int leftTwips, int topTwips);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Placed {
        QPointer<QWidget> child;
        int tab, left, top;
    };
    QPoint pageOffset() const;
    void relayout();

    QStringList captions_;
    QVector<Placed> placed_;
};
