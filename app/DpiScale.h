#pragma once
// The screen scale in per cent the form picks its image sizes by: 100, 125, 150 or 200.

namespace pelmora {

// From horizontal pixels per logical inch: 96-119 100, 120-143 125, 144-191 150, 192 and more
// 200; below 96 (or unknown) 100.
int DpiScalePercentFor(int pixelsPerInch);
// The scale of the primary screen (its logical resolution times its pixel ratio).
int CurrentDpiScalePercent();

}  // namespace pelmora
