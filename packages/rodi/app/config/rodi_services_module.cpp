/*
 * Connects the database layer's receipt logo keeper to the core's download helper through a
 * factory in the service locator.
 */
#include "rodi/app/config/rodi_services_module.h"

#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/download_helper.h"
#include "zt_database/daos/receipt_setting_dao.h"

namespace rodi {

namespace {

// Adapter that passes both calls straight to the helper, which works over the preference store
// given here.
class DownloadedReceiptLogo : public zt_database::ReceiptLogoKeeper {
public:
    explicit DownloadedReceiptLogo(std::shared_ptr<zt_core::AppPreference> prefs) : helper_(std::move(prefs)) {}
    QCoro::Task<void> saveImage(QString imageUrl) override { return helper_.saveImage(std::move(imageUrl)); }
    QCoro::Task<void> clearImage() override { return helper_.clearImage(); }

private:
    zt_core::DownloadHelper helper_;
};

}  // namespace

QCoro::Task<void> RodiServicesModule::provide() {
    using zt_core::CoreDependencyInjection;
    // The store is looked up inside the lambda, so when a keeper is made, not while this module
    // runs.
    CoreDependencyInjection::registerFactory<zt_database::ReceiptLogoKeeper>([] {
        return std::make_shared<DownloadedReceiptLogo>(CoreDependencyInjection::inject<zt_core::AppPreference>());
    });
    co_return;
}

}  // namespace rodi
