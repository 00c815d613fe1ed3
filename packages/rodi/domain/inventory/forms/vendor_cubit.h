#pragma once

#include <functional>
#include <optional>
#include <variant>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/inventory/source_vendor_records.h"
#include "zt_core/models/inventory/vendor.h"
#include "zt_core/network/resource.h"

namespace rodi {

struct VendorInitial {};
struct VendorLoading {};
struct VendorResult {
    std::vector<zt_core::Vendor> vendors;
};
struct VendorEmpty {};
struct VendorError {
    QString message;
};
using VendorState = std::variant<VendorInitial, VendorLoading, VendorResult, VendorEmpty, VendorError>;

// The vendor picker's list: the chain's vendors from the local table (id and
// name only), or the vendors the back office links to one store or
// warehouse (with their account id and name there).
class VendorCubit : public zt_core::Cubit<VendorState> {
    Q_OBJECT
public:
    using LocalSource = std::function<QCoro::Task<zt_core::Resource<std::vector<zt_core::Vendor>>>()>;
    using SourceSource =
        std::function<QCoro::Task<zt_core::Resource<zt_core::SourceVendorResponse>>(zt_core::SourceVendorRequest)>;
    // Without sources: the registered `GetVendors`.
    explicit VendorCubit(LocalSource local = {}, SourceSource bySource = {}, QObject* parent = nullptr);

    // Loading, then the local vendors (also an empty list: the local table
    // may simply be empty) or the error's message; the list is kept.
    QCoro::Task<void> getVendors();
    // Loading, then the vendors of the place; an empty answer is Empty and
    // keeps the earlier list.
    QCoro::Task<void> getSourceVendors(zt_core::SourceVendorRequest request);

    // The last list loaded (empty at first).
    const std::vector<zt_core::Vendor>& vendors() const { return vendors_; }

    // The type-ahead: the vendors whose name holds the text, case ignored
    // ("RAM" finds "ram traders"); a blank text keeps them all.
    static std::vector<zt_core::Vendor> filter(const std::vector<zt_core::Vendor>& vendors, const QString& text);

private:
    LocalSource local_;
    SourceSource bySource_;
    std::vector<zt_core::Vendor> vendors_;
};

}  // namespace rodi
