#pragma once

#include <optional>

#include <QString>
#include <QtGlobal>

#include "zt_core/models/user/user_info.h"

namespace zt_core {

// The parts of the signed-in session's metadata that an order is built from.
struct OrderSessionMeta {
    qint64 chainId = -1;
    QString currencyCode;
    qint64 storeId = -1;
    QString storeTimezone;
    QString deviceId;  // of the registered device
    UserInfo user;  // the signed-in user
};

// What order creation reads of the session. The session itself lives with
// sign-in; order creation sees it only through this.
class OrderSessionSource {
public:
    virtual ~OrderSessionSource() = default;
    // None when the session's metadata cannot be read.
    virtual std::optional<OrderSessionMeta> meta() const = 0;
    // The stored user name ("user_name").
    virtual QString userName() const = 0;
    // The open batch ("batchId"); empty when none is set.
    virtual QString batchId() const = 0;
    // The business day as the session holds it, possibly with a time part.
    virtual QString posDate() const = 0;
};

// A session held in memory: what sign-in hands over, and what tests use.
class InMemoryOrderSession : public OrderSessionSource {
public:
    std::optional<OrderSessionMeta> sessionMeta;
    QString storedUserName;
    QString storedBatchId;
    QString storedPosDate;

    std::optional<OrderSessionMeta> meta() const override { return sessionMeta; }
    QString userName() const override { return storedUserName; }
    QString batchId() const override { return storedBatchId; }
    QString posDate() const override { return storedPosDate; }
};

}  // namespace zt_core
