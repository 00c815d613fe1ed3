/*
 * Loads vendor lists and reports each load as a run of states: loading first, then a result, an
 * empty answer or an error. Both loads call a source function held by the cubit, either the one
 * handed to the constructor or a fallback that looks up the registered use case. A result replaces
 * the kept list before its state goes out, so a listener that reads the list then finds the same
 * vendors. Filtering works only on the list it is handed.
 */
#include "rodi/domain/inventory/forms/vendor_cubit.h"

#include <QPointer>

#include "rodi/domain/usecases/inventory/inventory_use_cases.h"
#include "zt_core/service_locator/core_dependency_injection.h"

namespace rodi {

namespace {

// Asks whether the use case is registered before getting it; a missing one comes back as null,
// which both fallbacks turn into an error answer.
std::shared_ptr<GetVendors> registeredVendors() {
    auto& locator = zt_core::CoreDependencyInjection::locator();
    return locator.isRegistered<GetVendors>() ? locator.get<GetVendors>() : nullptr;
}

const QString kVendorsNotRegistered = QStringLiteral("Vendors are not available");

}  // namespace

VendorCubit::VendorCubit(LocalSource local, SourceSource bySource, QObject* parent)
    : zt_core::Cubit<VendorState>(VendorInitial{}, parent), local_(std::move(local)), bySource_(std::move(bySource)) {
    // The fallback does its lookup at each load, not here, so a use case registered after the
    // cubit was built is still found.
    if (!local_) {
        local_ = []() -> QCoro::Task<zt_core::Resource<std::vector<zt_core::Vendor>>> {
            auto use = registeredVendors();
            if (!use) co_return zt_core::Error<std::vector<zt_core::Vendor>>{kVendorsNotRegistered};
            co_return co_await use->call();
        };
    }
    if (!bySource_) {
        bySource_ = [](zt_core::SourceVendorRequest request)
            -> QCoro::Task<zt_core::Resource<zt_core::SourceVendorResponse>> {
            auto use = registeredVendors();
            if (!use) co_return zt_core::Error<zt_core::SourceVendorResponse>{kVendorsNotRegistered};
            co_return co_await use->getSourceVendors(std::move(request));
        };
    }
}

QCoro::Task<void> VendorCubit::getVendors() {
    emitState(VendorLoading{});
    // The cubit may be destroyed while the load is suspended. The guarded pointer is then null,
    // and the check after the await returns before a member is touched.
    QPointer<VendorCubit> self(this);
    auto loading = local_();
    auto answer = co_await std::move(loading);
    if (!self) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<std::vector<zt_core::Vendor>>>(&answer)) {
        emitState(VendorError{failed->message});
        co_return;
    }
    vendors_ = std::get<zt_core::Result<std::vector<zt_core::Vendor>>>(answer).data;
    emitState(VendorResult{vendors_});
}

QCoro::Task<void> VendorCubit::getSourceVendors(zt_core::SourceVendorRequest request) {
    emitState(VendorLoading{});
    QPointer<VendorCubit> self(this);
    auto loading = bySource_(std::move(request));
    auto answer = co_await std::move(loading);
    if (!self) co_return;
    if (const auto* failed = std::get_if<zt_core::Error<zt_core::SourceVendorResponse>>(&answer)) {
        emitState(VendorError{failed->message});
        co_return;
    }
    // Refers into the answer, which stays alive in this coroutine's frame until the end.
    const auto& data = std::get<zt_core::Result<zt_core::SourceVendorResponse>>(answer).data.data;
    if (data.empty()) {
        emitState(VendorEmpty{});
        co_return;
    }
    vendors_ = data;
    emitState(VendorResult{vendors_});
}

std::vector<zt_core::Vendor> VendorCubit::filter(const std::vector<zt_core::Vendor>& vendors, const QString& text) {
    // Only the outer spaces go: " ram " searches like "ram", while spaces between words still
    // count.
    const QString wanted = text.trimmed();
    if (wanted.isEmpty()) return vendors;
    std::vector<zt_core::Vendor> found;
    for (const zt_core::Vendor& vendor : vendors) {
        if (vendor.vendorName.contains(wanted, Qt::CaseInsensitive)) found.push_back(vendor);
    }
    return found;
}

}  // namespace rodi
