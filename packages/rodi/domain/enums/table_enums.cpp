/*
 * Gives each order mode its chip label and its picture name through two parallel switches. A new
 * mode needs a case in both of them; a value that matches no case comes back as a null QString,
 * which leaves the chip without text or picture name.
 */
#include "rodi/domain/enums/table_enums.h"

namespace rodi {

QString restaurantModeLabel(RestaurantMode mode) {
    switch (mode) {
        case RestaurantMode::dineIn:
            return QStringLiteral("Dine In");
        case RestaurantMode::takeAway:
            return QStringLiteral("Take Away");
        case RestaurantMode::orders:
            return QStringLiteral("Orders");
        case RestaurantMode::onlineOrders:
            return QStringLiteral("Online Orders");
    }
    return {};
}

QString restaurantModeIcon(RestaurantMode mode) {
    switch (mode) {
        case RestaurantMode::dineIn:
            return QStringLiteral("ic_fd_zeza_rovu.svg");
        case RestaurantMode::takeAway:
            return QStringLiteral("ic_fd_take_away.svg");
        case RestaurantMode::orders:
            return QStringLiteral("ic_fd_receipt.svg");
        case RestaurantMode::onlineOrders:
            return QStringLiteral("ic_fd_group.svg");
    }
    return {};
}

}  // namespace rodi
