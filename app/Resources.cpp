#include "app/Resources.h"

#include <QtCore/qglobal.h>

// Outside any namespace, as the resource initialiser requires.
static void InitPelmoraResources() { Q_INIT_RESOURCE(pelmora); }

namespace pelmora {
void InitAppResources() { InitPelmoraResources(); }
}  // namespace pelmora
