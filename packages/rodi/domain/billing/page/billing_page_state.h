#pragma once

// The state of one billing page: its parameter, its state holders, the
// bookkeeping fields the billing operations share, and a liveness guard.
// It holds no widget and reaches the screen only through BillingPageHost.
// Each concern (catalogue loading, prefilled carts, catalogue selection, the
// start checks) is a class of its own over this state; later concerns add
// their class, host calls and listener slots the same way.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include <QObject>
#include <QString>

#include "rodi/domain/models/billing_param.h"
#include "rodi/domain/billing/page/billing_page_host.h"
#include "rodi/domain/billing/page/billing_state_holders.h"
#include "zt_core/cubits/selection_cubits.h"
#include "zt_core/models/catalogue/brand.h"
#include "zt_core/models/catalogue/category.h"
#include "zt_core/models/catalogue/sub_category.h"

namespace rodi {

class BillingBarcodeScanning;
class BillingCartOptions;
class BillingCartReactions;
class BillingChannelSelection;
class BillingHeader;
class BillingSearch;
class BillingCatalogueLoader;
class BillingPrefill;
class BillingCatalogueSelection;
class BillingStartChecks;
class BillingPageListeners;
class BillingRestaurant;

class BillingPageState : public QObject {
    Q_OBJECT
public:
    // `param` none: a plain new sale. The host outlives the state.
    BillingPageState(std::shared_ptr<const BillingParam> param, BillingPageHost& host,
                     BillingCatalogueSources sources = {}, QObject* parent = nullptr);
    ~BillingPageState() override;

    // The page opened: the catalogue, the running order, the channels, the
    // held-order count, the prefill catalogues, the listeners and the sync
    // refresh subscription, in that order.
    void initState();
    // After the first frame: a held order is replayed, then the start checks
    // run. Not awaited by the page.
    QCoro::Task<void> afterFirstFrame();

    // The state is alive and its page still shown; every operation checks it
    // after each await and stops silently when false.
    bool mounted() const;

    const BillingParam* param() const { return param_.get(); }
    template <typename Kind>
    const Kind* paramAs() const {
        return dynamic_cast<const Kind*>(param_.get());
    }
    BillingMode billingMode() const { return param_ ? param_->billingMode() : BillingMode::sale; }
    // The store's industry sub-type is "QSR".
    bool isQsr() const;
    // A running table or take-away order (a quick-service one only with its
    // order id): leaving billing keeps it.
    bool isDedoDodiOrTakeaway() const;
    // False while a quotation is being turned into a sales order.
    bool canShowHoldOrder() const { return !sourceQuotationId; }

    BillingPageHost& host() const { return host_; }
    BillingStateHolders& holders() { return holders_; }

    BillingCatalogueLoader& catalogue() { return *catalogue_; }
    BillingPrefill& prefill() { return *prefill_; }
    BillingCatalogueSelection& selection() { return *selection_; }
    BillingStartChecks& startChecks() { return *startChecks_; }
    BillingBarcodeScanning& barcode() { return *barcode_; }
    BillingSearch& search() { return *search_; }
    BillingCartReactions& cartReactions() { return *cartReactions_; }
    BillingChannelSelection& channelSelection() { return *channelSelection_; }
    BillingHeader& header() { return *header_; }
    BillingRestaurant& restaurant() { return *restaurant_; }
    BillingCartOptions& cartOptions() { return *cartOptions_; }

    // ---- shared fields ----
    zt_core::SingleSelectionCubit<zt_core::Category> categorySelection;
    zt_core::SingleSelectionCubit<zt_core::SubCategory> subCategorySelection;
    QString title;
    std::optional<QString> sourceQuotationId;
    int skipCategorySelectionEvents = 0;
    int skipSubCategorySelectionEvents = 0;
    std::map<qint64, zt_core::Category> categoryCache;
    std::optional<std::vector<zt_core::Category>> searchableCategories;
    std::optional<std::vector<zt_core::SubCategory>> searchableSubCategories;
    std::optional<std::vector<zt_core::Brand>> searchableBrands;
    bool initialDiscountsApplied = false;
    bool initialChargesApplied = false;
    bool discountCatalogueLoaded = false;
    std::vector<zt_core::DiscountPtr> discountCatalogue;
    // The charge catalogue's last answer; none until it came.
    std::optional<std::vector<zt_core::ChargeData>> chargeCatalogue;
    bool orderCompleted = false;
    bool pendingPaymentHandled = false;
    bool customerSetByPage = false;
    bool paramChannelPreselected = false;
    std::set<QString> couponsBeingReleased;

    // The brand filter, the cart bar's count text and the held-order count:
    // each change is told by its signal.
    const std::optional<zt_core::Brand>& selectedBrand() const { return selectedBrand_; }
    void setSelectedBrand(std::optional<zt_core::Brand> brand);
    const QString& cartQtyDisplay() const { return cartQtyDisplay_; }
    void setCartQtyDisplay(QString text);
    int holdOrderCount() const { return holdOrderCount_; }
    void setHoldOrderCount(int count);

signals:
    void selectedBrandChanged();
    void cartQtyDisplayChanged();
    void holdOrderCountChanged();

private:
    void onSyncRefresh();

    std::shared_ptr<const BillingParam> param_;
    BillingPageHost& host_;
    BillingStateHolders holders_;
    std::optional<zt_core::Brand> selectedBrand_;
    QString cartQtyDisplay_ = QStringLiteral("0 Items");
    int holdOrderCount_ = 0;
    bool disposed_ = false;
    std::unique_ptr<BillingCatalogueLoader> catalogue_;
    std::unique_ptr<BillingPrefill> prefill_;
    std::unique_ptr<BillingCatalogueSelection> selection_;
    std::unique_ptr<BillingStartChecks> startChecks_;
    std::unique_ptr<BillingBarcodeScanning> barcode_;
    std::unique_ptr<BillingSearch> search_;
    std::unique_ptr<BillingCartReactions> cartReactions_;
    std::unique_ptr<BillingChannelSelection> channelSelection_;
    std::unique_ptr<BillingHeader> header_;
    std::unique_ptr<BillingRestaurant> restaurant_;
    std::unique_ptr<BillingCartOptions> cartOptions_;
    std::unique_ptr<BillingPageListeners> listeners_;
    QMetaObject::Connection syncRefresh_;
};

}  // namespace rodi
