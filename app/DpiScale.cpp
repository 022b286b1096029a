/*
 * Picks the image scale tier from the primary screen's resolution, falling back to 100 when no
 * screen is present.
 */
#include "app/DpiScale.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace pelmora {

int DpiScalePercentFor(int pixelsPerInch) {
    if (pixelsPerInch >= 192) return 200;
    if (pixelsPerInch >= 144) return 150;
    if (pixelsPerInch >= 120) return 125;
    return 100;
}

int CurrentDpiScalePercent() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 100;
    // Rounded to the nearest whole number, so 96 logical dots at ratio 1.25 give 120 and the 125
    // tier.
    return DpiScalePercentFor(
        static_cast<int>(std::lround(screen->logicalDotsPerInchX() * screen->devicePixelRatio())));
}

}  // namespace pelmora
