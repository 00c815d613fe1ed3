#pragma once

// The till's one owner of the customer-facing display: the current state
// (the welcome screen, the cart, the payment screens, the success screen, a
// loyalty redemption, the customer form, the add-ons or bundle being chosen),
// whether the display is switched on, and the host that opens the display
// window on a monitor and sends it every new state. A sale's success latched
// on the display is not interrupted.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include <qcoro/qcorotask.h>

#include "rodi/domain/customer_display/customer_display_state.h"

namespace rodi {

// A monitor as the host lists it.
struct DisplayInfo {
    QString id;
    QString name;
    bool primary = false;

    // "DisplayInfo(id, name, primary=true)"
    QString toString() const;
    bool operator==(const DisplayInfo&) const = default;
};

// One monitor event; any of them starts a new attachment pass.
struct DisplayChange {
    enum class Kind { added, removed, changed };
    Kind kind = Kind::changed;
    QString id;
};

// The stand-in for a second monitor when there is only one: the right half
// of the primary monitor.
DisplayInfo singleMonitorPreviewDisplay();

// Lists monitors, opens the display window on one, sends it states and closes
// it. None of its operations throws to the service.
class SecondaryDisplayHost {
public:
    virtual ~SecondaryDisplayHost() = default;
    virtual QString className() const = 0;
    virtual QCoro::Task<std::vector<DisplayInfo>> enumerate() = 0;
    // Opens the window on `display` (once: the same display again only
    // resends the state).
    virtual QCoro::Task<void> attach(DisplayInfo display, CustomerDisplayStatePtr state) = 0;
    // Sends the state to the open window; nothing without one.
    virtual void push(CustomerDisplayStatePtr state) = 0;
    virtual QCoro::Task<void> detach() = 0;
    // The listener told of every monitor event; an empty one stops it.
    virtual void onChange(std::function<void(const DisplayChange&)> listener) = 0;

    // The first monitor that is not the primary; else, when there is any, the
    // single-monitor preview; else none.
    static std::optional<DisplayInfo> pickSecondary(const std::vector<DisplayInfo>& displays);
};

// No monitors, no window.
class NoopSecondaryDisplayHost : public SecondaryDisplayHost {
public:
    QString className() const override { return QStringLiteral("NoopSecondaryDisplayHost"); }
    QCoro::Task<std::vector<DisplayInfo>> enumerate() override;
    QCoro::Task<void> attach(DisplayInfo, CustomerDisplayStatePtr) override;
    void push(CustomerDisplayStatePtr) override {}
    QCoro::Task<void> detach() override;
    void onChange(std::function<void(const DisplayChange&)>) override {}
};

class CustomerDisplayService {
public:
    using Screen = CfdScreen;
    using HostMaker = std::function<std::unique_ptr<SecondaryDisplayHost>()>;

    CustomerDisplayService() = default;
    CustomerDisplayService(const CustomerDisplayService&) = delete;
    CustomerDisplayService& operator=(const CustomerDisplayService&) = delete;
    virtual ~CustomerDisplayService();
    static CustomerDisplayService& instance();
    // How the host is made on its first use (the program installs the
    // monitor host); a maker that is empty or throws gives the no-op host.
    static HostMaker& hostMaker();

    // Switches on, opens the window on the monitor the host picks and follows
    // monitor changes; again while on does nothing. A failure prints
    // "CFD: enable() threw " and leaves the display off.
    QCoro::Task<void> enable();
    // Switches off and closes the window; the state goes on following the
    // operations below, only nothing is sent.
    QCoro::Task<void> disable();
    bool isEnabled() const { return enabled_; }
    // The switch alone, without a window (for a till without monitors).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // The host in use; `setHost` replaces it (before enable).
    SecondaryDisplayHost& host();
    void setHost(std::unique_ptr<SecondaryDisplayHost> host);

    // Every operation below changes the state, on or off, and sends the new
    // state to the window while the display is on. The push and exit
    // operations are ignored while the success screen is latched.

    // Clears the success latch first; the cart, the payments, the form and the
    // add-on and bundle choices go, the customer, the brand and the loyalty
    // snapshot stay.
    virtual void enterWelcome();
    // The sale's customer, none clearing it; shown even over a latched success.
    virtual void setCustomer(std::optional<CustomerDisplayCustomer> customer);
    void setBrand(CustomerDisplayBrand brand);
    // The cart screen with the lines and their total, the welcome screen for
    // no lines; the total is also the amount due. Over a payment screen the
    // lines and the total change and the screen and its amount due stay. No
    // total (a cart that cannot be priced) shows none and leaves no amount due.
    virtual void pushCart(std::vector<CustomerCartLine> lines, std::optional<double> total);
    void pushLoyalty(const CustomerLoyaltySnapshot& snapshot);
    // Back to the cart when it has lines, else to the welcome screen.
    void exitLoyalty();
    // The customer form as the cashier types it; leaving it returns to the
    // cart when it has lines, else to the welcome screen.
    // A draft equal to the one shown sends nothing.
    void pushCustomerForm(const CustomerFormDraft& draft);
    void exitCustomerForm();
    // Told of every draft that changes what is shown (the draft's JSON), besides
    // the whole state the window gets; a failure there is swallowed.
    void setCustomerFormSender(std::function<void(const zt_core::Json&)> send) { sendCustomerForm_ = std::move(send); }

    // The add-on choice of a product; leaving it returns to the bundle being
    // composed when there is one, else to the cart or the welcome screen.
    void pushModifierSelection(CustomerModifierSnapshot snapshot);
    void exitModifierSelection();
    // The bundle being composed; leaving it returns to the cart when it has
    // lines, else to the welcome screen.
    void pushBundleSelection(CustomerBundleSnapshot snapshot);
    void exitBundleSelection();

    // The payment pushes carry what the money is for (a sale, a refund, a
    // top-up, a settlement), which the payment screens' headers name.
    // The payment screen with the modes offered; nothing selected.
    virtual void pushPaymentMethods(std::vector<CustomerPaymentMethod> methods, double amountDue,
                                    CfdPaymentPurpose purpose = CfdPaymentPurpose::sale);
    // The payment-selected screen.
    virtual void pushSelectedPayment(CustomerPaymentMethod method, double amountDue,
                                     CfdPaymentPurpose purpose = CfdPaymentPurpose::sale);
    // The payment-confirm screen when tenders exist, else the payment screen
    // when modes were offered, else the screen stays; nothing selected.
    virtual void pushCollectedPayments(std::vector<CustomerCollectedPayment> collected, double amountDue,
                                       CfdPaymentPurpose purpose = CfdPaymentPurpose::sale);
    // Back to the cart when it has lines, else to the welcome screen; the
    // selection and the tenders go, the modes and the amount due stay.
    virtual void exitPayment();
    // Latches the success screen with the amount paid until enterWelcome;
    // `creditDue` is the part of the bill left on the customer's credit.
    virtual void notifySuccess(double paidAmount, std::optional<double> creditDue = std::nullopt);

    void setSuccessLatched(bool latched) { successLatched_ = latched; }
    bool isSuccessLatched() const { return successLatched_; }
    // Whether the selling screen's cart has lines; none counts as empty. The
    // exits ask it only while the state's own cart is empty.
    void setCartHasLines(std::function<bool()> hasLines) {
        sellers_.clear();
        cartHasLines_ = std::move(hasLines);
    }
    // The same, for the selling page `owner`: the newest page that sets it
    // owns the check, and only the owner's release hands it on (true then):
    // an older page going after a newer one opened leaves the newer's check.
    // The newest going, the check is the page's below it again, and its
    // `showAgain` puts that page's cart back on the display.
    void setCartHasLines(const void* owner, std::function<bool()> hasLines, std::function<void()> showAgain = {}) {
        std::erase_if(sellers_, [owner](const Seller& s) { return s.owner == owner; });
        sellers_.push_back(Seller{owner, std::move(hasLines), std::move(showAgain)});
        cartHasLines_ = sellers_.back().hasLines;
    }
    // What the selling page's check says now; none counts as empty.
    bool sellingCartHasLines() const { return cartHasLines_ && cartHasLines_(); }
    bool releaseCartHasLines(const void* owner) {
        const bool followed = !sellers_.empty() && sellers_.back().owner == owner;
        std::erase_if(sellers_, [owner](const Seller& s) { return s.owner == owner; });
        if (!followed) return false;
        cartHasLines_ = sellers_.empty() ? std::function<bool()>() : sellers_.back().hasLines;
        return true;
    }
    // The selling page now in front shows its cart again; false when there
    // is none or it cannot.
    bool showSellingPageAgain() const {
        if (sellers_.empty() || !sellers_.back().showAgain) return false;
        sellers_.back().showAgain();
        return true;
    }

    const CustomerDisplayStatePtr& state() const { return state_; }
    Screen screen() const { return state_->screen; }
    const std::optional<CustomerDisplayCustomer>& customer() const { return state_->customer; }
    const CustomerDisplayBrand& brand() const { return state_->brand; }
    const std::vector<CustomerCartLine>& cart() const { return state_->cart; }
    double cartTotal() const { return state_->cartTotal; }
    bool cartTotalKnown() const { return state_->cartTotalKnown; }
    const std::optional<CustomerLoyaltySnapshot>& loyalty() const { return state_->loyaltySnapshot; }
    const std::optional<CustomerFormDraft>& customerForm() const { return state_->customerForm; }
    const std::optional<CustomerFormDraft>& customerFormDraft() const { return state_->customerForm; }
    const std::optional<CustomerModifierSnapshot>& modifierSnapshot() const { return state_->modifierSnapshot; }
    const std::optional<CustomerBundleSnapshot>& bundleSnapshot() const { return state_->bundleSnapshot; }
    const std::vector<CustomerPaymentMethod>& methods() const { return state_->methods; }
    const std::optional<CustomerPaymentMethod>& selected() const { return state_->selected; }
    const std::vector<CustomerCollectedPayment>& collected() const { return state_->collected; }
    double amountDue() const { return state_->amountDue; }
    std::optional<double> paidAmount() const { return state_->paidAmount; }
    std::optional<double> creditDue() const { return state_->creditDue; }
    CfdPaymentPurpose paymentPurpose() const { return state_->paymentPurpose; }

private:
    // The one way a state changes: the change gives the next state, or null to
    // keep the current one; a new one is sent while on.
    void update(const std::function<CustomerDisplayStatePtr(const CustomerDisplayState&)>& change);
    // As update, ignored while the success screen is latched.
    void updateUnlatched(const CustomerDisplayChange& change);
    static bool isPaymentScreen(Screen screen);
    // The screen an exit returns to: the cart when there are lines.
    Screen cartOrWelcome(const CustomerDisplayState& state) const;
    // Attachment passes run one after another; one asked for during a pass
    // runs once that pass is done.
    QCoro::Task<void> refreshAttachment();
    QCoro::Task<void> attachmentPass();

    CustomerDisplayStatePtr state_ = CustomerDisplayState::welcome();
    std::unique_ptr<SecondaryDisplayHost> host_;
    bool enabled_ = false;
    bool successLatched_ = false;
    bool passRunning_ = false;
    bool passAgain_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::function<bool()> cartHasLines_;
    struct Seller {
        const void* owner = nullptr;
        std::function<bool()> hasLines;
        std::function<void()> showAgain;
    };
    std::vector<Seller> sellers_;  // the selling pages, newest last
    std::function<void(const zt_core::Json&)> sendCustomerForm_;
};

}  // namespace rodi
