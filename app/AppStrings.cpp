#include "app/AppStrings.h"

#include <QLocale>
#include <QtGlobal>

#include "platform/ByteSize.h"
#include "state/SystemErrors.h"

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

QString ShownByteSize(int64_t bytes) {
    // A language switch makes the language's locale the default one.
    return QString::fromStdString(FormatByteSize(bytes, QLocale().decimalPoint().toStdString()));
}

QString ShownSystemError(int error) {
    const int id = SystemErrorStringId(error);
    return id == sid::SystemErrorNumbered ? AppString(id).arg(error) : AppString(id);
}

}  // namespace pelmora
