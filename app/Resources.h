#pragma once

namespace pelmora {
// Registers the icons compiled into this library; call once before the first window.
void InitAppResources();
}  // namespace pelmora
