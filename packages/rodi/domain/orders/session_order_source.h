#pragma once

#include "zt_core/order_creation/order_session.h"

namespace rodi {

// The signed-in session as order creation reads it: the metadata the session
// has loaded (the saves load it before they build), the user name, the open
// shift's batch and the business day.
class SessionOrderSource : public zt_core::OrderSessionSource {
public:
    std::optional<zt_core::OrderSessionMeta> meta() const override;
    QString userName() const override;
    QString batchId() const override;
    QString posDate() const override;
};

}  // namespace rodi
