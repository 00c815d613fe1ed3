#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

namespace zt_core {

// A voided line that another terminal announced. It names the local order
// line by (kotNumber, kotSubID, productID); the matched line supplies the
// rest when the void is stored.
struct SyncVoidItemDTO {
    QString orderID;
    qint64 kotNumber = 0;
    qint64 kotSubID = 0;
    qint64 productID = 0;
    double qty = 0;
    std::optional<qint64> voidBy;
    std::optional<QString> voidTimeLocal;
};

}  // namespace zt_core
