#include "platform/tabs.h"

#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

#include "platform/ui.h"

namespace {

// What the user sees: a doubled ampersand is one ampersand.
QString shown(const QString& caption)
{
    QString s = caption;
    s.replace(QStringLiteral("&&"), QStringLiteral("&"));
    return s;
}

}  // namespace

TabControl::TabControl(QWidget* parent, const QString& name, const QStringList& captions)
    : QTabWidget(parent), captions_(captions)
{
    setObjectName(name);
    for (int i = 0; i < captions.size(); ++i) {
        auto* page = new QWidget;
        page->setObjectName(name + QStringLiteral("Page") + QString::number(i));
        // A page has the window's own colour, as the controls on it do.
        page->setAutoFillBackground(true);
        // The tab bar reads an ampersand as an access key unless it is doubled.
        QString text = shown(captions[i]);
        text.replace(QStringLiteral("&"), QStringLiteral("&&"));
        addTab(page, text);
    }
}

QString TabControl::caption(int tab) const
{
    return captions_.value(tab);
}

QString TabControl::shownCaption(int tab) const
{
    return shown(captions_.value(tab));
}

void TabControl::placeOnTab(QWidget* child, int tab, int leftTwips, int topTwips)
{
    QWidget* p = page(tab);
    if (!p)
        return;
    child->setParent(p);
    placed_.append({child, tab, leftTwips, topTwips});
    const QPoint off = pageOffset();
    child->move(Ui::px(leftTwips) - off.x(), Ui::px(topTwips) - off.y());
}

QPoint TabControl::pageOffset() const
{
    // The pages fill the contents rectangle under the tab strip.
    QStyleOptionTabWidgetFrame opt;
    initStyleOption(&opt);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &opt, this).topLeft();
}

void TabControl::relayout()
{
    const QPoint off = pageOffset();
    for (const Placed& p : placed_) {
        if (p.child)
            p.child->move(Ui::px(p.left) - off.x(), Ui::px(p.top) - off.y());
    }
}

void TabControl::resizeEvent(QResizeEvent* event)
{
    QTabWidget::resizeEvent(event);
    relayout();
}

void TabControl::showEvent(QShowEvent* event)
{
    QTabWidget::showEvent(event);
    relayout();
}
