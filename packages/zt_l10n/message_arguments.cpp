#include "zt_l10n/message_arguments.h"

#include "zt_core/utils/number_text.h"

namespace zt_l10n {

QString argumentText(qint64 value) { return QString::number(value); }

QString argumentText(double value) { return zt_core::doubleToQString(value); }

QString argumentText(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return argumentText(value.toDouble());
    default:
        return value.toString();
    }
}

}  // namespace zt_l10n
