#include "zt_core/models/restaurant/table_pax_info.h"

namespace zt_core {

Json TablePaxInfo::toJson() const {
    Json j = Json::object();
    j["selectedPaxSize"] = selectedPaxSize;
    j["tableServer"] = tableServer ? tableServer->toJson() : Json(nullptr);
    return j;
}

QString TablePaxInfo::toString() const {
    const QString server = tableServer ? QStringLiteral("UserInfo(userId: %1, userName: %2)")
                                             .arg(tableServer->userId)
                                             .arg(tableServer->userName)
                                       : QStringLiteral("null");
    return QStringLiteral("TablePaxInfoModel(selectedPaxSize: ") + selectedPaxSize.value_or(QStringLiteral("null")) +
           QStringLiteral(", tableServer: ") + server + QLatin1Char(')');
}

}  // namespace zt_core
