#pragma once

#include <memory>

#include "zt_sync/download/sync_session.h"
#include "zt_sync/download/sync_use_case.h"

namespace zt_core {
class SalesOrderConfigHelper;
}
namespace zt_data_source {
class SOSettingRepository;
}

namespace zt_sync {

// A step whose download waits for its repository: its name, group and gate
// are known (the plan counts it), its download is not written yet, so it
// stays abstract and the sign-in module registers it as unavailable.
#define ZT_PENDING_SYNC_STEP(Name)                  \
    class Name : public SyncUseCase {               \
    protected:                                      \
        Name() : SyncUseCase(#Name) {}              \
    };

ZT_PENDING_SYNC_STEP(SyncSetting)
ZT_PENDING_SYNC_STEP(SyncEmployee)
ZT_PENDING_SYNC_STEP(SyncEmployeePermission)
ZT_PENDING_SYNC_STEP(SyncEmployeeRole)
ZT_PENDING_SYNC_STEP(SyncCounterUseCase)
ZT_PENDING_SYNC_STEP(SyncChain)
ZT_PENDING_SYNC_STEP(SyncStores)
ZT_PENDING_SYNC_STEP(SyncStore)
ZT_PENDING_SYNC_STEP(SyncDevice)
ZT_PENDING_SYNC_STEP(SyncDepartment)
ZT_PENDING_SYNC_STEP(SyncCategory)
ZT_PENDING_SYNC_STEP(SyncBrand)
ZT_PENDING_SYNC_STEP(SyncProduct)
ZT_PENDING_SYNC_STEP(SyncBatchVariant)
ZT_PENDING_SYNC_STEP(SyncBundle)
ZT_PENDING_SYNC_STEP(SyncTaxesAndCharges)
ZT_PENDING_SYNC_STEP(SyncCustomAttributes)
ZT_PENDING_SYNC_STEP(SyncChannel)
ZT_PENDING_SYNC_STEP(SyncChannelPrice)
ZT_PENDING_SYNC_STEP(SyncHsnCode)
ZT_PENDING_SYNC_STEP(SyncHSNTaxSlab)
ZT_PENDING_SYNC_STEP(SyncModifiers)
ZT_PENDING_SYNC_STEP(SyncModifierGroups)
ZT_PENDING_SYNC_STEP(SyncModifierGroupMap)
ZT_PENDING_SYNC_STEP(SyncModifierProductMap)
ZT_PENDING_SYNC_STEP(SyncDiscount)
ZT_PENDING_SYNC_STEP(SyncCustomer)
ZT_PENDING_SYNC_STEP(SyncPaymentInformation)
ZT_PENDING_SYNC_STEP(SyncAccountInformation)
ZT_PENDING_SYNC_STEP(SyncPaymentConfig)
ZT_PENDING_SYNC_STEP(SyncMeasurementUnit)
ZT_PENDING_SYNC_STEP(SyncLanguages)
ZT_PENDING_SYNC_STEP(SyncGlobalRemarks)
ZT_PENDING_SYNC_STEP(SyncVendors)
ZT_PENDING_SYNC_STEP(SyncGlobalTypeInformation)
ZT_PENDING_SYNC_STEP(SyncDaysInfo)
ZT_PENDING_SYNC_STEP(SyncShiftDetails)
ZT_PENDING_SYNC_STEP(SyncGiftVoucher)
ZT_PENDING_SYNC_STEP(SyncState)
ZT_PENDING_SYNC_STEP(SyncReceiptSetting)
ZT_PENDING_SYNC_STEP(SyncWarehouse)
ZT_PENDING_SYNC_STEP(SyncPrinter)
ZT_PENDING_SYNC_STEP(SyncPrinterConfiguration)
ZT_PENDING_SYNC_STEP(SyncMappedPaymentTerminals)
ZT_PENDING_SYNC_STEP(SyncLastOrder)
ZT_PENDING_SYNC_STEP(SyncTableData)
ZT_PENDING_SYNC_STEP(SyncProductWithImage)
ZT_PENDING_SYNC_STEP(SyncProductImage)

#undef ZT_PENDING_SYNC_STEP

// The sales-order configurations: every row of the chain upserted (nothing
// cleared), then the configuration engine's row cache dropped so its next
// question reads them.
class SyncSOSetting : public SyncUseCase {
public:
    SyncSOSetting(std::shared_ptr<zt_data_source::SOSettingRepository> repository,
                  std::shared_ptr<zt_core::SalesOrderConfigHelper> helper, std::shared_ptr<SyncSession> session);
    QCoro::Task<void> call() override;

private:
    std::shared_ptr<zt_data_source::SOSettingRepository> repository_;
    std::shared_ptr<zt_core::SalesOrderConfigHelper> helper_;
    std::shared_ptr<SyncSession> session_;
};

}  // namespace zt_sync
