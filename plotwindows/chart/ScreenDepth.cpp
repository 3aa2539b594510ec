// ScreenDepth: the primary screen's depth with an override for tests.
#include "plotwindows/chart/ScreenDepth.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
int overrideBits = 0; // 0: none
}

int ScreenDepth::BitsPerPixel()
{
    if (overrideBits > 0)
        return overrideBits;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 32;
}

ScreenDepth::Override::Override(int bits) : previous_(overrideBits)
{
    overrideBits = bits;
}

ScreenDepth::Override::~Override()
{
    overrideBits = previous_;
}
