/*
 * Declares a page that edits a sale's discounts and the coroutine, navigate(), that a caller
 * awaits for the outcome. The edited state is split over three vectors, for predefined discounts,
 * coupons and custom ones, while close() takes a single list. The permission check is itself a
 * coroutine, so the page can exist before the answer is known, and two flags track that. The
 * coupon, permission and advanced-page steps are coroutines too, so page state can change while
 * one of them is suspended.
 */
#pragma once

#include <optional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "rodi/domain/apply_discount/coupon_validation_cubit.h"
#include "rodi/domain/apply_discount/discount_rules.h"
#include "rodi/domain/apply_discount/discounts_cubit.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/utils/validation/text_input_formatter.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace rodi {

class AddDiscountPage;

// Where the cashier decides the sale's discounts: predefined ones (those the
// engine found applicable, then the rest), coupons checked with the back
// office, a quick order-level custom discount and the advanced one of the
// item discount page. It works on a copy of the cart's discounts and closes
// with the cart's whole new list. Custom discounts need the real-time
// discount right, which another employee can lend for this opening.
class DiscountListPage : public QWidget {
    Q_OBJECT
public:
    enum class CustomDiscountMode { quick, advanced };

    // No value and an empty list are different results: the list replaces the cart's discounts, so
    // an empty one means none are left. The vectors are taken by value so that the coroutine owns
    // them across suspensions; context is a plain pointer and is not kept alive by it.
    static QCoro::Task<std::optional<std::vector<zt_core::DiscountPtr>>> navigate(
        QWidget* context, std::vector<zt_core::CartItem> lines, std::vector<zt_core::DiscountPtr> applicable,
        std::vector<zt_core::DiscountPtr> applied, std::vector<zt_core::DiscountPtr> all);

    DiscountListPage(std::vector<zt_core::CartItem> lines, std::vector<zt_core::DiscountPtr> applicable,
                     std::vector<zt_core::DiscountPtr> applied, std::vector<zt_core::DiscountPtr> all,
                     DiscountsCubit* discounts, CouponValidationCubit* coupons, bool large, QWidget* parent = nullptr);

    bool isLargeLayout() const { return large_; }
    // False also while the check is pending. Read it with permissionResolved(): false and false
    // means no answer yet, false and true means refused.
    bool realtimeAllowed() const { return realtimeAllowed_; }
    // Set once the permission check answered (allowed or not).
    bool permissionResolved() const { return permissionResolved_; }
    // These getters return references to the live members, so copy the list if it must survive a
    // later change or a co_await.
    const std::vector<zt_core::DiscountPtr>& selectedDiscounts() const { return selected_; }
    const std::vector<zt_core::DiscountPtr>& appliedCoupons() const { return coupons_; }
    const std::vector<zt_core::DiscountPtr>& customDiscounts() const { return customs_; }
    const std::vector<zt_core::DiscountPtr>& otherDiscountList() const { return others_; }
    QLineEdit* valueField() const { return value_; }
    CouponValidationCubit* couponCubit() const { return couponCubit_; }

    void chooseType(zt_core::AdjustmentType type);
    void chooseMode(CustomDiscountMode mode);
    void toggleSelected(const zt_core::DiscountPtr& discount);
    void removeCustomDiscount(const zt_core::DiscountPtr& discount);
    void setQuery(const QString& text);
    void apply();
    QCoro::Task<void> openCouponDialog();
    // Taken by value, unlike in toggleSelected(), because a reference into a list could dangle
    // while the coroutine is suspended.
    QCoro::Task<void> removeCoupon(zt_core::DiscountPtr coupon);
    QCoro::Task<void> tryAnotherUser();
    void setRealtimeAllowed(bool allowed);

private:
    QCoro::Task<void> resolveRealtimePermission();
    QCoro::Task<void> openAdvancedPage();
    // Hides QWidget::close(), so a call without arguments on this type needs the QWidget::
    // qualifier.
    void close(const std::vector<zt_core::DiscountPtr>& discounts);
    void enforcePercentageCap();
    void installValueRules();
    zt_core::InputFormatters valueRules() const;
    void renderLists();
    void renderPermission();
    QWidget* buildQuickPage(QWidget* parent);
    QWidget* buildValueField(QWidget* parent);
    QWidget* buildTypeChoice(QWidget* parent);
    QWidget* sectionOf(const QString& title, const std::vector<zt_core::DiscountPtr>& list, bool applicable, QWidget* parent);
    QWidget* tileOf(const zt_core::DiscountPtr& discount, QWidget* parent);
    QWidget* customListOf(QWidget* parent);
    QWidget* couponListOf(QWidget* parent);

    // Members are initialised in this order, whatever the constructor's initialiser list says, so
    // an initialiser may read only the members above its own.
    std::vector<zt_core::CartItem> lines_;
    std::vector<zt_core::DiscountPtr> applicable_;
    std::vector<zt_core::DiscountPtr> others_;
    qsizetype appliedCount_ = 0;
    std::vector<zt_core::DiscountPtr> selected_;
    std::vector<zt_core::DiscountPtr> coupons_;
    std::vector<zt_core::DiscountPtr> customs_;
    zt_core::AdjustmentType type_ = zt_core::AdjustmentType::absolute;
    CustomDiscountMode mode_ = CustomDiscountMode::quick;
    QString query_;
    bool realtimeAllowed_ = false;
    bool permissionResolved_ = false;
    bool capGuard_ = false;
    // Has no default, so the constructor must set it.
    bool large_;
    // QPointer turns null when the cubit is destroyed, so test both pointers again after each
    // co_await.
    QPointer<DiscountsCubit> discountsCubit_;
    QPointer<CouponValidationCubit> couponCubit_;

    // Null until the widgets are built, so code that touches these pointers must run after that,
    // and valueField() can return null before it.
    QLineEdit* value_ = nullptr;
    QPushButton* valueTab_ = nullptr;
    QPushButton* percentageTab_ = nullptr;
    QPushButton* quickMode_ = nullptr;
    QPushButton* advancedMode_ = nullptr;
    QStackedWidget* customPages_ = nullptr;
    QWidget* customContent_ = nullptr;
    QWidget* lockCard_ = nullptr;
    QPushButton* quickApply_ = nullptr;
    QPushButton* listApply_ = nullptr;
    QPushButton* advanceAction_ = nullptr;
    QWidget* lists_ = nullptr;
    QVBoxLayout* listsLayout_ = nullptr;
};

}  // namespace rodi
