/*
 * Picks the text of a table tile from its status, using the session's currency unless the caller
 * passes one.
 */
#include "rodi/domain/models/dining_models.h"

#include "zt_auth/session/session_manager.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_formatter.h"

namespace rodi {

QString TablesData::displayInfo() const { return displayInfo(zt_auth::SessionManager::instance().currencyCode()); }

QString TablesData::displayInfo(const QString& currencyCode) const {
    switch (status) {
        case zt_core::TableStatus::orderRunning:
            // Guards the dereference below; the break leads to the seat count.
            if (!orderStartTime) break;
            return zt_core::DateTimeUtils::differenceReadableFromString(*orderStartTime);
        case zt_core::TableStatus::billPrinted:
            return zt_core::NumberFormatter::price(runningAmount, currencyCode);
        case zt_core::TableStatus::empty:
        case zt_core::TableStatus::occupied:
            break;
    }
    // Reached by each status that broke out of the switch.
    return QString::number(capacity);
}

}  // namespace rodi
