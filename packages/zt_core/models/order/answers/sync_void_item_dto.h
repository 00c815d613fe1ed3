#pragma once

#include <optional>
#include <vector>

#include <QString>
#include <QtGlobal>

namespace zt_core {

struct OrderItemDTO;
struct VoidKotItemDTO;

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

    // Each announced void matched to the local line with the same ticket
    // number, ticket position and product, as a void to store: the line's
    // name, prices, units and tax flag with this void's ticket, position,
    // quantity, user and time. A void that matches no line is logged and
    // skipped.
    static std::vector<VoidKotItemDTO> matchToLines(const std::vector<SyncVoidItemDTO>& voids,
                                                    const std::vector<OrderItemDTO>& lines);
};

}  // namespace zt_core
