#pragma once

// The sale screen. It opens on the catalogue (categories, chips, a paged
// grid priced for the selected channel) and the cart; once its first frame
// is out it restores a held order and runs the start checks (mandatory
// sync, counter, day and shift). Its state is BillingPageState, which
// reaches the screen only through the host calls this page implements.

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/billing/billing_param.h"
#include "rodi/domain/billing/page/billing_page_host.h"
#include "rodi/domain/cart/cart_bloc.h"
#include "zt_core/models/catalogue/product.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QScrollArea;
class QVBoxLayout;

namespace rodi {

class BillingPageState;
class BillingScaffoldPage;
class CategoryTile;
class CategoryFilterChip;

class BillingPage : public QWidget, public BillingPageHost {
    Q_OBJECT
public:
    // The scan-mode page when the entry rule asks for it (until that page
    // is built, a not-built page); else this page, pushed over `context`
    // (replacing it with `replace`). With a parameter the result is the
    // page's completion; without one it is pushed under "/billing" and the
    // result is empty at once.
    static QCoro::Task<QVariant> navigate(QWidget* context, std::shared_ptr<const BillingParam> param = nullptr,
                                          bool replace = false);
    // The page with its state holders; the "/billing" route builds it.
    static BillingPage* withBlocProvider(std::shared_ptr<const BillingParam> param = nullptr);

    explicit BillingPage(std::shared_ptr<const BillingParam> param, QWidget* parent = nullptr);
    ~BillingPage() override;

    BillingPageState& pageState() const { return *state_; }
    BillingScaffoldPage* scaffold() const { return scaffold_; }

    // Every tap of the grid, the search and a scan lands here; the add flow
    // decides how the product becomes cart lines. Until it is set a product
    // goes in as one line of quantity 1.
    void handleProductTap(const zt_core::Product& product, cart::CartLinePtr existCart = nullptr);
    std::function<void(const zt_core::Product&, cart::CartLinePtr)> productTapHandler;

    // ---- BillingPageHost ----
    bool stillShown() const override;
    bool isLargeWindow() const override;
    void showSnackBar(const QString& message, SnackKind kind = SnackKind::error) override;
    void showProgress(const QString& text) override;
    void hideProgress() override;
    void closePage() override;
    QCoro::Task<void> ensureMandatorySync() override;
    QCoro::Task<bool> ensureCounterSelectedAndResync() override;
    QCoro::Task<bool> ensureDayAndShiftOpened() override;
    void clearSearchText() override;
    void scrollCategoryIntoView(int index) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildCategoryColumn();
    QWidget* buildSubCategoryRow();
    QWidget* buildProductArea();
    QWidget* buildCartPanel();
    void rebuildCategories();
    void refreshCategorySelection();
    void rebuildSubCategories();
    void refreshSubCategorySelection();
    void rebuildProducts();
    void refreshBrandBanner();
    void onCartChanged();
    int gridColumns() const;
    static QCoro::Task<QVariantList> searchProducts(QPointer<BillingPage> page, QString text);

    std::shared_ptr<const BillingParam> param_;
    std::unique_ptr<BillingPageState> state_;
    BillingScaffoldPage* scaffold_ = nullptr;
    bool closing_ = false;
    bool firstFrameDone_ = false;
    int laidOutColumns_ = 0;
    bool rangeJustChanged_ = false;

    QVBoxLayout* categoryList_ = nullptr;
    QScrollArea* categoryScroll_ = nullptr;
    QHBoxLayout* chipRow_ = nullptr;
    QWidget* chipContainer_ = nullptr;
    QWidget* brandBanner_ = nullptr;
    QLabel* brandBannerText_ = nullptr;
    QScrollArea* gridScroll_ = nullptr;
    QWidget* gridContainer_ = nullptr;
    QGridLayout* grid_ = nullptr;
    QLabel* gridMessage_ = nullptr;
    QListWidget* cartLines_ = nullptr;
    QLabel* cartSummary_ = nullptr;
    std::map<qint64, QString> quantityLabels_;
    std::map<qint64, zt_core::Product> searchResults_;
};

}  // namespace rodi
