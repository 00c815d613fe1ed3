#pragma once

// The batches and variants of one product in a cart of the page's own: the
// cashier raises quantities within the stock and a bundle group's maximum,
// can make a new batch at the till (the add-batch page), and "Done" closes
// the page with the chosen lines. A new batch closes it at once with that
// batch alone. A gift-voucher product shows its voucher's terms too.

#include <optional>
#include <vector>

#include <QPointer>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/billing/add_flow/add_page_models.h"
#include "rodi/domain/billing/add_flow/batch_variant_rules.h"
#include "zt_core/models/coupon/gift_voucher.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace rodi::cart {
class CartBloc;
}

namespace rodi {

class BillingBatchVariantCubit;
class BatchVariantTile;
class GiftVoucherCubit;

class BatchVariantPage : public QWidget {
    Q_OBJECT
public:
    // The side sheet's width beside a wide window.
    static constexpr int sideSheetWidth = 480;
    // Tiles listed at a time: the first page, then one more each time the
    // list's end scrolls into view. Two sheets' height of tiles (about six
    // show at once). The tiles are kept and filled again with the variants
    // of each key typed; building them anew cost the keystroke its frame.
    static constexpr int tilesPerPage = 16;

    explicit BatchVariantPage(BatchVariantParam param, BillingBatchVariantCubit* variants = nullptr,
                              GiftVoucherCubit* vouchers = nullptr, QWidget* parent = nullptr);

    static QCoro::Task<std::optional<BatchVariantSelection>> navigate(QWidget* context, BatchVariantParam param);

    // The tile actions: one more of a variant (checked), one less.
    void addOne(const zt_core::BatchVariant& variant);
    void removeOne(const zt_core::BatchVariant& variant);
    // What "Done" returns: the page cart's lines in order.
    BatchVariantSelection chosen() const;
    QLineEdit* searchField() const { return search_; }
    QPushButton* doneButton() const { return done_; }
    // Takes the add-batch page's map: the new batch alone is the result.
    BatchVariantSelection takeNewBatch(const AddBatchValues& values);

private:
    QCoro::Task<void> openAddBatch();
    void rebuildList();
    void appendTiles();
    const zt_core::BatchVariant& listedVariant(std::size_t i) const;
    void growIfNearEnd();
    // Fills again only the listed tiles whose quantity in the page's cart changed.
    void refreshChangedTiles();
    void bindTile(BatchVariantTile* tile, const zt_core::BatchVariant& variant);
    void hideSpareTiles();
    void rebuildVoucher();
    double pageLineQty(qint64 variantId, int* index) const;
    double pageTotal() const;
    add_flow::BatchVariantLimits limits() const;

    BatchVariantParam param_;
    BillingBatchVariantCubit* variants_ = nullptr;
    GiftVoucherCubit* vouchers_ = nullptr;
    cart::CartBloc* cart_ = nullptr;
    QLineEdit* search_ = nullptr;
    QWidget* list_ = nullptr;
    QLabel* status_ = nullptr;  // "Loading..." or the failure, in place of the tiles
    QScrollArea* scroll_ = nullptr;
    // The places in the loaded state's variants of those the filter lists, in
    // order (no copies of thousands of records per key); the first
    // built_.size() have tiles.
    std::vector<std::size_t> listed_;
    QString filterText_;  // the search's text, applied to every loaded state
    std::vector<zt_core::CustomAttributeDto> attributes_;
    struct BuiltTile {
        qint64 variantId = 0;
        double inPage = 0;
        BatchVariantTile* tile = nullptr;
    };
    std::vector<BuiltTile> built_;
    // Every tile made so far, in list order; those past built_.size() are hidden.
    std::vector<BatchVariantTile*> tiles_;
    QWidget* voucher_ = nullptr;
    QPushButton* done_ = nullptr;
};

// A variant's attributes, one row each ("-" for an empty value), and Close.
class BatchVariantInfoDialog : public QWidget {
    Q_OBJECT
public:
    BatchVariantInfoDialog(const zt_core::BatchVariant& variant,
                           const std::vector<zt_core::CustomAttributeDto>& definitions, QWidget* parent = nullptr);
    // The rows as "<label>: <value>".
    static QStringList rows(const zt_core::BatchVariant& variant,
                            const std::vector<zt_core::CustomAttributeDto>& definitions);
};

// The voucher's terms: amount, value, validity and description.
class VoucherInfoWidget : public QWidget {
    Q_OBJECT
public:
    explicit VoucherInfoWidget(const zt_core::GiftVoucher& voucher, QWidget* parent = nullptr);
};

}  // namespace rodi
