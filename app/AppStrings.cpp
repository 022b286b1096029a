#include "app/AppStrings.h"

#include <QtGlobal>

namespace pelmora {

QByteArray StringKey(int id) { return "IDS_" + QByteArray::number(id); }

QString AppString(int id) {
    const QByteArray key = StringKey(id);
    const QString translated = qtTrId(key.constData());
    // qtTrId answers the key itself when no catalog has the id; an empty translation is as
    // good as none.
    if (!translated.isEmpty() && translated != QString::fromLatin1(key)) return translated;
    const std::string_view english = EnglishText(id);
    return QString::fromUtf8(english.data(), qsizetype(english.size()));
}

QString TooltipOf(int id) { return AppString(id).section(QLatin1Char('\n'), 1); }
QString DescriptionOf(int id) { return AppString(id).section(QLatin1Char('\n'), 0, 0); }

}  // namespace pelmora
