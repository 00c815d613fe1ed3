/*
 * Copies a store with new session text and words the store-not-found failure.
 */
#include "zt_core/models/store/store_detail.h"

namespace zt_core {

StoreDetail StoreDetail::copyWith(const QString& newSessionText) const {
    // Copying the whole object carries later-added fields along.
    StoreDetail next = *this;
    next.sessionText = newSessionText;
    return next;
}

QString StoreDetail::notFoundMessage(qint64 storeId) {
    return QStringLiteral("Store not found with store id : ") + QString::number(storeId);
}

}  // namespace zt_core
