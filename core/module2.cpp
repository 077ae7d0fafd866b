#include "core/module2.h"

#include <QGuiApplication>
#include <QScreen>

#include "platform/numbers.h"

namespace Module2 {

QString FormatValue(const float& value)
{
    const double x = value;  // exact
    // -0.01, 0.01 and 0.1 are the double values of those decimals, not the Single ones.
    if (x < -100000)
        return Loc::scientific(x, 2);
    if (x >= -100000 && x <= -100)
        return Loc::fixed(x, 0);
    if (x > -100 && x < -0.01)
        return Loc::fixed(x, 2);
    if (x > -0.01 && x < 0)
        return Loc::scientific(x, 2);
    if (x == 0)
        return QStringLiteral("0");
    if (x > 0 && x < 0.01)
        return Loc::scientific(x, 2);
    if (x >= 0.01 && x < 0.1)
        return Loc::fixed(x, 4);
    if (x >= 0.1 && x < 1)
        return Loc::fixed(x, 3);
    if (x >= 1 && x < 10)
        return Loc::fixed(x, 2);
    if (x >= 10 && x < 100)
        return Loc::fixed(x, 1);
    if (x >= 100 && x < 100000)
        return Loc::fixed(x, 0);
    if (x >= 100000)
        return Loc::scientific(x, 2);
    return QString();  // not a number, or exactly -0.01 as a double (no Single is)
}

QString ScreenRes()
{
    // In the logical pixels that the twips of the layouts turn into (Ui::px), so that a
    // layout chosen for this size fits the screen at any display scale factor.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QStringLiteral("0x0");
    const QSize size = screen->geometry().size();
    return QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
}

}  // namespace Module2
