#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QVariant>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/estore/estore_rules.h"

class QLabel;
class QVBoxLayout;

namespace zt_auth {
class LogoutCubit;
}
namespace zt_core {
template <typename T>
class SingleSelectionCubit;
}

namespace rodi {

class EStoreCubit;

// "eStore" under "/estore": whether the web store is online, its link (opened
// in the in-app browser, or shown as a QR code), and its orders, invoices and
// sales for a range (today until one is picked; a picked range fetches its
// figures). Each card shows its own fetch's failure. Below 840 px one
// scrolling column holds both cards; up to 1200 the store card alone; from
// 1200 the sales card stands beside it. The menu button opens the app drawer
// with this page's entry marked.
class EStorePage : public QWidget {
    Q_OBJECT
public:
    static QCoro::Task<QVariant> navigate(QWidget* context);
    explicit EStorePage(QWidget* parent = nullptr);
    ~EStorePage() override;

    EStoreCubit& cubit() const { return *cubit_; }
    zt_auth::LogoutCubit& logoutCubit() const { return *logout_; }
    // The drawer entry this page marks (the catalogue's "eStore", once shown).
    zt_core::SingleSelectionCubit<QString>& menuSelection() const { return *menuSelection_; }
    const std::optional<EStoreDateRange>& range() const { return range_; }
    QString rangeLabel() const;

    // What a picked range does: the page keeps it, the chip says it, and the
    // figures of the range are fetched.
    void applyRange(EStoreDateRange range);

    // Where "Visit Store" and "Share" open the store's link with its title:
    // the in-app browser page unless a test records it.
    using WebviewOpener = std::function<void(QWidget* context, const QString& title, const QString& link)>;
    static WebviewOpener& webviewOpener();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Shape { oneColumn, storeOnly, twoPanes };
    Shape shapeFor(int width) const;
    void rebuild();
    QWidget* buildStoreCard();
    QWidget* buildSalesCard();
    QWidget* buildDateChip(QWidget* parent);
    void openStoreUrl();
    void showQrDialog();
    QCoro::Task<void> pickDateRange();
    QString storeName() const;
    bool isFrontPage() const;

    EStoreCubit* cubit_ = nullptr;
    zt_auth::LogoutCubit* logout_ = nullptr;
    zt_core::SingleSelectionCubit<QString>* menuSelection_ = nullptr;
    std::optional<EStoreDateRange> range_;
    QString storeId_;
    QVBoxLayout* bodyLayout_ = nullptr;
    QWidget* content_ = nullptr;
    std::optional<Shape> builtFor_;
    QString refocus_;  // the control to focus once the body shows it again
    bool picking_ = false;
};

}  // namespace rodi
