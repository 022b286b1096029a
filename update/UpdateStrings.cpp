#include "update/UpdateStrings.h"

namespace pelmora::update {

QString Text(const UiString& text) {
    // qtTrId gives the id back when no loaded catalog has it.
    const QString translated = qtTrId(text.id);
    return translated == QLatin1String(text.id) ? QString::fromUtf8(text.english) : translated;
}

}  // namespace pelmora::update
