#pragma once

// One bundle composed in a cart of the page's own: the groups, their
// members with their limits, the add decision for members that need a
// choice (run by a handler bound to this page's holders, so nothing reaches
// the sale's cart), scans of members, and "Add Item | <price>", which
// checks the bundle's rules and closes the page with a
// BundleSelectionResult. Closing it otherwise gives none. While open, the
// customer display shows the bundle being composed.

#include <memory>
#include <optional>

#include <QSet>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/billing/add_flow/add_page_models.h"
#include "rodi/domain/billing/add_flow/bundle_rules.h"
#include "rodi/domain/billing/cubits/product_interaction_cubit.h"
#include "rodi/domain/models/use_case_params.h"
#include "zt_core/models/sale/amount_detail.h"
#include "zt_core/scan_payload/barcode_payload_parser.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zt_core {
class BarcodeScanController;
}
namespace rodi::cart {
class CartBloc;
class CalculateCartCubit;
}  // namespace rodi::cart

namespace rodi {

class AddProductHandler;
class GetBundleCubit;
class ProductInteractionCubit;
class SearchBundleProductCubit;

class SelectBundlePage : public QWidget {
    Q_OBJECT
public:
    explicit SelectBundlePage(BundleParamModel param, GetBundleCubit* bundle = nullptr, QWidget* parent = nullptr);
    ~SelectBundlePage() override;

    static QCoro::Task<std::optional<BundleSelectionResult>> navigate(QWidget* context, BundleParamModel param);

    // The "Add" of a member of the shown group, as its row does.
    void tapMember(qint64 productId);
    void selectGroup(qint64 groupId);
    // "Add Item": the result, or none when a rule keeps the page open.
    std::optional<BundleSelectionResult> finish();
    // A scanned code, as the page's scanner hands it.
    QCoro::Task<void> handleScannedBarcode(QString code);
    // A product a scan found, resolved against the members.
    QCoro::Task<void> handleResolvedBundleProduct(zt_core::Product product, zt_core::ParsedBarcodePayload payload);

    cart::CartBloc* bundleCart() const { return cart_; }
    AddProductHandler* handler() const { return handler_.get(); }
    std::optional<qint64> selectedGroupId() const;
    QLineEdit* searchField() const { return search_; }
    // The members of the shown group in their shown order.
    std::vector<zt_core::BundleProduct> shownMembers() const;
    QPushButton* addItemButton() const { return addItem_; }

protected:
    // The page reads codes only while it is shown: once closed (or covered)
    // the scanner goes back to the page below.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void takeScanner();
    void onBundle();
    void onCart();
    void rebuildGroups();
    void rebuildMembers();
    void updateAddItem();
    void preSelection();
    // Mirrors the bundle being composed on the customer display once it is loaded.
    void pushToDisplay();
    QWidget* memberRow(const zt_core::BundleGroup& group, const zt_core::BundleProduct& member, QWidget* parent);
    AddProductRequest requestOf(const zt_core::BundleGroup& group, const zt_core::BundleProduct& member,
                                double maxQty, double alreadySelected) const;
    zt_core::CartBundleMeta metaOf(const zt_core::BundleGroup& group) const;
    add_flow::BundleLines lines() const;
    std::optional<double> fixedPrice() const;
    const zt_core::BundleGroup* currentGroup() const;
    void removeMember(const zt_core::BundleGroup& group, qint64 productId);
    // A dynamic bundle's line at a price the cashier types.
    QCoro::Task<void> editLinePrice(zt_core::CartItem line);

    BundleParamModel param_;
    GetBundleCubit* bundleCubit_ = nullptr;
    SearchBundleProductCubit* search_cubit_ = nullptr;
    cart::CartBloc* cart_ = nullptr;
    ProductInteractionCubit* interaction_ = nullptr;
    cart::CalculateCartCubit* priced_ = nullptr;
    std::unique_ptr<AddProductHandler> handler_;
    std::unique_ptr<zt_core::BarcodeScanController> scanner_;
    std::optional<zt_core::Bundle> bundle_;
    std::optional<qint64> selectedGroup_;
    zt_core::AmountDetail price_ = zt_core::AmountDetail::zero();
    QSet<QString> scannedKeys_;
    std::optional<zt_core::ParsedBarcodePayload> lastPayload_;
    bool started_ = false;
    QLabel* title_ = nullptr;
    QLabel* subtitle_ = nullptr;
    QLabel* banner_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* groups_ = nullptr;
    QWidget* members_ = nullptr;
    QLineEdit* search_ = nullptr;
    QPushButton* addItem_ = nullptr;
};

}  // namespace rodi
