#pragma once

#include <optional>
#include <stdexcept>

#include <QString>

#include "zt_core/models/catalogue/industry.h"

namespace zt_sync {

// The signed-in session as the download reads it: the ids its requests name
// and the store's industry. The sign-in package, which owns the session,
// registers the implementation; this package sits below it.
class SyncSession {
public:
    virtual ~SyncSession() = default;
    virtual std::optional<qint64> chainID() const = 0;
    virtual std::optional<qint64> storeID() const = 0;
    virtual std::optional<QString> deviceId() const = 0;
    virtual std::optional<QString> serialNumber() const = 0;
    virtual std::optional<QString> userId() const = 0;
    virtual zt_core::Industry industry() const = 0;
};

// A session id that a step needs and the session lacks: the step fails
// before it sends anything.
class MissingSessionValueError : public std::runtime_error {
public:
    explicit MissingSessionValueError(const QString& what)
        : std::runtime_error(("Null check operator used on a null value: " + what).toStdString()) {}
};

}  // namespace zt_sync
