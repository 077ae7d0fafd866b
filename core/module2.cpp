#include "core/module2.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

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
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QStringLiteral("0x0");
    const QRect g = screen->geometry();
    const qreal ratio = screen->devicePixelRatio();
    const int w = int(std::lround(g.width() * ratio));
    const int h = int(std::lround(g.height() * ratio));
    return QString::number(w) + QLatin1Char('x') + QString::number(h);
}

}  // namespace Module2
