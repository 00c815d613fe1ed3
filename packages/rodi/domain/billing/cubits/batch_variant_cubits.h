#pragma once

// The state holders of the batch and variant picker and the add-batch page:
// the product's variants with the store's attribute definitions, the
// voucher of a gift-voucher product, and the process-wide cache of each
// product's attribute definitions that the cart rows read.

#include <map>
#include <memory>
#include <variant>
#include <vector>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "zt_core/cubits/state_holder.h"
#include "zt_core/models/catalogue/custom_attribute_response.h"
#include "zt_core/models/coupon/gift_voucher.h"
#include "zt_core/models/sale/batch_variant.h"

namespace rodi {

class GetProductsUseCase;
class GetBatchVariantUseCase;
class GetGiftVoucherUseCase;

struct BillingBatchVariantInitial {};
struct BillingBatchVariantLoading {};
struct BillingBatchVariantResult {
    std::vector<zt_core::BatchVariant> variants;
    std::vector<zt_core::CustomAttributeDto> attributes;
};
struct BillingBatchVariantError {
    QString message;
};
struct AddBatchVariantList {
    std::vector<zt_core::CustomAttributeDto> definitions;
};
using BillingBatchVariantState = std::variant<BillingBatchVariantInitial, BillingBatchVariantLoading,
                                              BillingBatchVariantResult, BillingBatchVariantError, AddBatchVariantList>;

class BillingBatchVariantCubit : public zt_core::Cubit<BillingBatchVariantState> {
    Q_OBJECT
public:
    // The use cases are the locator's unless given.
    explicit BillingBatchVariantCubit(std::shared_ptr<GetProductsUseCase> products = nullptr,
                                      std::shared_ptr<GetBatchVariantUseCase> variants = nullptr,
                                      QObject* parent = nullptr);

    // Loading; the store's definitions (a failure keeps the earlier ones);
    // then the variants as Result, or Error with the read's message.
    QCoro::Task<void> getBatchProducts(qint64 productId);
    // The given variants as Result with the definitions held; none are read.
    void setBatchProducts(std::vector<zt_core::BatchVariant> variants);
    // Result with the loaded variants that match the text.
    void filterBatchVariant(const QString& text);
    QCoro::Task<void> getCustomAttributes();
    // AddBatchVariantList with the definitions of those ids. A failure is
    // Error with its message: the add-batch page shows it instead of waiting
    // for definitions that never come.
    QCoro::Task<void> getCustomAttributesByLinkedTo(QStringList attributeIds);

    const std::vector<zt_core::BatchVariant>& loadedVariants() const { return variants_; }
    const std::vector<zt_core::CustomAttributeDto>& attributes() const { return attributes_; }

private:
    std::shared_ptr<GetProductsUseCase> products_;
    std::shared_ptr<GetBatchVariantUseCase> variantReads_;
    std::vector<zt_core::BatchVariant> variants_;
    std::vector<zt_core::CustomAttributeDto> attributes_;
    std::vector<zt_core::CustomAttributeDto> definitions_;
};

struct GiftVoucherInitial {};
struct GiftVoucherLoading {};
struct GiftVoucherResult {
    zt_core::GiftVoucher voucher;
};
struct GiftVoucherError {
    QString message;
};
using GiftVoucherState = std::variant<GiftVoucherInitial, GiftVoucherLoading, GiftVoucherResult, GiftVoucherError>;

class GiftVoucherCubit : public zt_core::Cubit<GiftVoucherState> {
    Q_OBJECT
public:
    explicit GiftVoucherCubit(std::shared_ptr<GetGiftVoucherUseCase> vouchers = nullptr, QObject* parent = nullptr);
    // Loading, then the voucher of that voucher product or the read's message.
    QCoro::Task<void> getGiftVoucher(qint64 productId);

private:
    std::shared_ptr<GetGiftVoucherUseCase> vouchers_;
};

// Each product's attribute definitions, loaded once per process: a load
// under way is shared, a finished one (also an empty one) is kept. Every
// failure gives an empty list.
class BatchVariantAttributeDefs {
public:
    static QCoro::Task<std::vector<zt_core::CustomAttributeDto>> load(
        qint64 productId, std::shared_ptr<GetProductsUseCase> products = nullptr);
    // Tests start from an empty cache.
    static void clear();
};

}  // namespace rodi
