#pragma once

// What the batch and variant picker is opened with, and what the bundle and
// modifier pages close with. (Their arguments and the weighing page's are in
// models/use_case_params.h; the weighing result in weighing_rules.h.)

#include <map>
#include <optional>
#include <vector>

#include <QMetaType>
#include <QString>
#include <QStringList>

#include "zt_core/models/sale/batch_variant.h"
#include "zt_core/models/sale/cart_batch_variant.h"
#include "zt_core/models/sale/selected_bundle.h"
#include "zt_core/models/sale/selected_modifier.h"
#include "rodi/domain/billing/add_flow/weighing_rules.h"

namespace rodi {

struct BatchVariantParam {
    qint64 productId = 0;
    QString productName;
    QString productType;  // "VOUCHER": a gift voucher
    std::optional<std::vector<zt_core::BatchVariant>> preloaded;
    std::map<qint64, double> cartQtyByVariant;  // what the sale's cart holds
    bool enableLowStockAlert = false;
    std::optional<QString> title;  // an inventory operation's
    std::optional<QString> stockAttributeIds;
    std::optional<double> maxSelectableQty;
    double alreadySelectedQty = 0;

    bool isVoucher() const { return productType == QLatin1String("VOUCHER"); }
};

struct BundleSelectionResult {
    zt_core::SelectedBundle bundle;
    std::optional<QStringList> taxIds;
    double qty = 1;
    bool replaceQty = false;
};

struct ModifierSelectionResult {
    std::vector<zt_core::SelectedModifier> modifiers;  // in the order chosen
    double qty = 1;
    bool replaceQty = false;
    std::optional<zt_core::BatchVariant> batchVariant;
};

using BatchVariantSelection = std::vector<zt_core::CartBatchVariant>;
using AddBatchValues = std::map<QString, QString>;

}  // namespace rodi

Q_DECLARE_METATYPE(rodi::BundleSelectionResult)
Q_DECLARE_METATYPE(rodi::ModifierSelectionResult)
Q_DECLARE_METATYPE(rodi::add_flow::WeighResult)
Q_DECLARE_METATYPE(rodi::BatchVariantSelection)
Q_DECLARE_METATYPE(rodi::AddBatchValues)
