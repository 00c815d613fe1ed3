#include "rodi/domain/billing/add_flow/bundle_rules.h"

#include <algorithm>

#include "zt_core/utils/number_text.h"

namespace rodi::add_flow {

namespace {
bool inGroup(const zt_core::CartItem& line, qint64 groupId) {
    return line.bundleMeta && line.bundleMeta->groupId == groupId;
}
}  // namespace

bool isAdjustmentItem(const zt_core::Product& product) { return product.isNegativeProduct(); }

double memberPrice(const zt_core::BundleProduct& member) {
    return member.config.price == 0 ? member.product.price : member.config.price;
}

std::optional<double> fixedBundlePrice(const zt_core::BundleInfo& info) {
    if (info.isDynamicPrice) return std::nullopt;
    return info.bundlePrice;
}

double selectedBundleTotalQty(const BundleLines& lines) {
    double total = 0;
    for (const auto& line : lines) total += line.baseQuantity();
    return total;
}

double selectedQtyForBundleProduct(const BundleLines& lines, qint64 groupId, qint64 productId) {
    double total = 0;
    for (const auto& line : lines) {
        if (line.productId == productId && inGroup(line, groupId)) total += line.baseQuantity();
    }
    return total;
}

double groupTotal(const BundleLines& lines, const zt_core::BundleGroup& group) {
    if (group.groupId == -1) return 0;
    double total = 0;
    for (const auto& line : lines) {
        if (inGroup(line, group.groupId)) total += line.baseQuantity();
    }
    return total;
}

bool isGroupFull(const BundleLines& lines, const zt_core::BundleGroup& group) {
    return group.groupId != -1 && groupTotal(lines, group) >= group.qty;
}

double effectiveProductMaxQty(const zt_core::BundleInfo& info, const zt_core::BundleGroup& group, double memberMaxQty,
                              double productSelectedQty, double bundleTotalQty) {
    if (group.groupId != -1) return group.qty;
    if (info.isDynamicPrice) return memberMaxQty;
    const double lacking = std::max(0.0, info.bundleQty - bundleTotalQty);
    return std::min(memberMaxQty, lacking + productSelectedQty);
}

ExistingBundleLine existingBundleCart(const BundleLines& lines, qint64 groupId, qint64 productId) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].productId == productId && inGroup(lines[i], groupId)) {
            return {static_cast<int>(i), lines[i]};
        }
    }
    return {};
}

std::vector<int> bundleLineIndexesToRemove(const BundleLines& lines, qint64 groupId, qint64 productId) {
    std::vector<int> indexes;
    for (int i = static_cast<int>(lines.size()) - 1; i >= 0; --i) {
        const auto& line = lines[static_cast<std::size_t>(i)];
        if (line.productId == productId && inGroup(line, groupId)) indexes.push_back(i);
    }
    return indexes;
}

QSet<qint64> bundleActualProductIds(const zt_core::Bundle& bundle) {
    QSet<qint64> ids;
    for (const auto& group : bundle.groups) {
        for (const auto& member : group.products) {
            if (!isAdjustmentItem(member.product)) ids.insert(member.product.id);
        }
    }
    return ids;
}

bool hasActualBundleProductSelected(const zt_core::Bundle& bundle, const BundleLines& lines) {
    if (lines.empty()) return false;
    const QSet<qint64> actual = bundleActualProductIds(bundle);
    return std::any_of(lines.begin(), lines.end(), [&](const zt_core::CartItem& line) {
        return line.bundleMeta && line.bundleMeta->bundleId == bundle.bundle.bundleId && actual.contains(line.productId);
    });
}

bool canSelectBundleProduct(const zt_core::Bundle& bundle, const BundleLines& lines,
                            const zt_core::BundleProduct& member) {
    return !isAdjustmentItem(member.product) || hasActualBundleProductSelected(bundle, lines);
}

std::optional<QString> validateBundle(const zt_core::Bundle& bundle, const BundleLines& lines, double bundlePrice) {
    if (!hasActualBundleProductSelected(bundle, lines)) {
        return QStringLiteral("Add an actual product before selecting adjustment items in bundle");
    }
    double totalQty = 0;
    for (const auto& line : lines) totalQty += line.qty;
    const zt_core::BundleInfo& info = bundle.bundle;
    const auto plain = [](double value) { return zt_core::doubleToQString(value); };
    if (info.isDynamicPrice) {
        if (totalQty < info.bundleQty) return QStringLiteral("Bundle qty must be minimum ") + plain(info.bundleQty);
        if (bundlePrice < info.minimumPrice) {
            return QStringLiteral("Bundle price should be minimum ") + plain(info.minimumPrice);
        }
        if (bundlePrice > info.maximumPrice) {
            return QStringLiteral("Bundle price should be maximum ") + plain(info.maximumPrice);
        }
        return std::nullopt;
    }
    if (totalQty != info.bundleQty) return QStringLiteral("Bundle qty must be exactly ") + plain(info.bundleQty);
    return std::nullopt;
}

namespace {
bool containsLower(const std::optional<QString>& text, const QString& needle) {
    return text && text->toLower().contains(needle);
}
}  // namespace

std::vector<zt_core::BundleProduct> filterBundleMembers(const zt_core::BundleGroup& group, const QString& query) {
    const QString needle = query.toLower();
    std::vector<zt_core::BundleProduct> kept;
    for (const auto& member : group.products) {
        const auto& p = member.product;
        if (needle.isEmpty() || p.name.toLower().contains(needle) || containsLower(p.sku, needle) ||
            containsLower(p.productType, needle)) {
            kept.push_back(member);
        }
    }
    return kept;
}

QString scannedProductKey(qint64 groupId, qint64 productId) {
    return QStringLiteral("%1:%2").arg(groupId).arg(productId);
}

std::vector<zt_core::BundleProduct> sortBundleProducts(std::vector<zt_core::BundleProduct> members, qint64 groupId,
                                                       const QSet<QString>& scannedKeys,
                                                       const std::optional<zt_core::SelectedBundle>& edited) {
    QSet<qint64> editedIds;
    if (edited) {
        for (const auto& group : edited->groups) {
            if (group.groupId != groupId) continue;
            for (const auto& line : group.cartItem) editedIds.insert(line.productId);
        }
    }
    const auto rank = [&](const zt_core::BundleProduct& m) {
        if (scannedKeys.contains(scannedProductKey(groupId, m.product.id))) return 0;
        return editedIds.contains(m.product.id) ? 1 : 2;
    };
    std::stable_sort(members.begin(), members.end(), [&](const auto& a, const auto& b) {
        const int ra = rank(a);
        const int rb = rank(b);
        if (ra != rb) return ra < rb;
        return a.product.name.toLower() < b.product.name.toLower();
    });
    return members;
}

std::vector<zt_core::SelectedBundleGroup> selectedBundleGroups(const BundleLines& lines) {
    std::vector<zt_core::SelectedBundleGroup> groups;
    for (const auto& line : lines) {
        const qint64 groupId = line.bundleMeta ? line.bundleMeta->groupId : -1;
        auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.groupId == groupId; });
        if (it == groups.end()) {
            zt_core::SelectedBundleGroup group;
            group.groupId = groupId;
            group.groupName = line.bundleMeta ? line.bundleMeta->groupName : QString();
            groups.push_back(group);
            it = std::prev(groups.end());
        }
        it->cartItem.push_back(line);
    }
    return groups;
}

std::optional<QStringList> taxApplyOnBundle(const zt_core::BundleInfo& info, const QStringList& bundleTaxIds,
                                            const std::optional<QStringList>& maxTaxIds) {
    if (!info.isDynamicPrice) return bundleTaxIds;
    if (info.isDynamicTax) return std::nullopt;
    return maxTaxIds;
}

std::optional<bool> checkPriceTaxInclusive(const zt_core::BundleInfo& info, bool bundlePriceIncludesTaxes) {
    if (info.isDynamicPrice) return std::nullopt;
    return bundlePriceIncludesTaxes;
}

}  // namespace rodi::add_flow
