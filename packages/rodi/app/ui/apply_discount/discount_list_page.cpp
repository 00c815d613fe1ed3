/*
 * Lets the user pick predefined discounts, add or release coupons and enter a custom discount,
 * then closes its route with the resulting list. The choice lives in selected_, coupons_ and
 * customs_; handlers change these and call renderLists(), which rebuilds the tiles from them.
 * Large windows get a custom panel beside the list, smaller ones a single column, and both share
 * one value field and type choice. Custom discounts depend on realtimeAllowed_, set by an
 * asynchronous permission check or by another employee signing in. apply(), the coupon flows and
 * the advanced page end in close(), whose vector navigate() unpacks.
 */
#include "rodi/app/ui/apply_discount/discount_list_page.h"

#include <QGraphicsBlurEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "rodi/app/ui/apply_discount/add_discount_page.h"
#include "rodi/app/ui/apply_discount/coupon_dialog.h"
#include "rodi/app/ui/common/cart_option_widgets.h"
#include "rodi/app/utils/helpers/permission_gate.h"
#include "rodi/domain/usecases/coupons/coupon_recovery.h"
#include "zt_auth/session/session_manager.h"
#include "zt_auth/staff/permission_use_cases.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/utils/number_text.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/numpad/numpad.h"

namespace rodi {

namespace {

using zt_core::DiscountPtr;

// Label under which the coroutines started from this page are run by runGuarded.
const QString kDiscountListTag = QStringLiteral("DiscountListPage");

QString discountTabStyle(bool chosen) {
    return chosen ? QStringLiteral("QPushButton { background: #0090F0; color: white; border: none; border-radius: 8px;"
                                   " padding: 8px 16px; font-weight: 600; }")
                  : QStringLiteral("QPushButton { background: #F2F4F7; color: #475467; border: none; border-radius: 8px;"
                                   " padding: 8px 16px; }");
}

QPushButton* discountActionButton(const QString& text, const QString& name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton { padding: 5px 12px; border: 1px solid #0090F0; color: #0090F0;"
                                    " border-radius: 8px; background: white; }"
                                    " QPushButton:disabled { border-color: #D0D5DD; color: #98A2B3; }"));
    return b;
}

// Identity is the id, not the object, so a discount loaded again still matches the one chosen
// earlier. A null pointer matches nothing, not even another null.
bool sameDiscountId(const DiscountPtr& a, const DiscountPtr& b) { return a && b && a->id == b->id; }

bool holdsDiscountId(const std::vector<DiscountPtr>& list, const DiscountPtr& d) {
    return std::any_of(list.begin(), list.end(), [&](const DiscountPtr& x) { return sameDiscountId(x, d); });
}

QString discountValueTypeName(zt_core::DiscountValueType type) {
    switch (type) {
        case zt_core::DiscountValueType::percentage: return QStringLiteral("percentage");
        case zt_core::DiscountValueType::amount: return QStringLiteral("amount");
        case zt_core::DiscountValueType::rePrice: return QStringLiteral("rePrice");
        case zt_core::DiscountValueType::free: return QStringLiteral("free");
    }
    // Reached for a value outside the listed enumerators; the row then shows no type name.
    return {};
}

// A percentage of 10 gets a percent sign after its number; every other value type gets " Off".
QString couponTileValue(const zt_core::BaseDiscount& d) {
    const QString number = zt_core::doubleToQString(d.value.value);
    return d.value.type == zt_core::DiscountValueType::percentage ? number + QStringLiteral("%")
                                                                  : number + QStringLiteral(" Off");
}

// Makes codes comparable whatever their case or surrounding blanks: " Save10 " and "SAVE10" both
// become "save10". A coupon without a code gives an empty key, which callers must not treat as a
// match.
QString couponCodeKey(const zt_core::BaseDiscount& d) { return d.couponCode.value_or(QString()).trimmed().toLower(); }

}  // namespace

// Suspends until the page closes. An empty vector is a real answer, meaning no discounts, and
// differs from nullopt, which means the page was left without one.
QCoro::Task<std::optional<std::vector<DiscountPtr>>> DiscountListPage::navigate(
    QWidget* context, std::vector<zt_core::CartItem> lines, std::vector<DiscountPtr> applicable,
    std::vector<DiscountPtr> applied, std::vector<DiscountPtr> all) {
    // The page's constructor needs both cubits, so they are created before it and have no parent
    // at first. The setParent calls below tie them to the page, which then deletes them with
    // itself.
    auto* discounts = new DiscountsCubit;
    auto* coupons = new CouponValidationCubit;
    // Without a context the smaller layout is used. The layout is picked once here and handed to
    // the constructor.
    const bool large = context && zt_core::ContextExt::isLarge(context);
    auto* page = new DiscountListPage(std::move(lines), std::move(applicable), std::move(applied), std::move(all),
                                      discounts, coupons, large);
    discounts->setParent(page);
    coupons->setParent(page);
    zt_core::AdaptivePushOptions options;
    options.sidePageWidth = 900;
    const QVariant answer = co_await zt_core::AppNavigator::adaptivePush(context, page, options);
    if (answer.canConvert<std::vector<DiscountPtr>>()) co_return answer.value<std::vector<DiscountPtr>>();
    co_return std::nullopt;
}

// others_ is worked out from the member applicable_, because the parameter has already been moved
// from. Members are initialised in the order of their declaration, so applicable_ has to be
// declared before others_. appliedCount_ is taken from the incoming list and so tells how many
// discounts were applied on opening.
DiscountListPage::DiscountListPage(std::vector<zt_core::CartItem> lines, std::vector<DiscountPtr> applicable,
                                   std::vector<DiscountPtr> applied, std::vector<DiscountPtr> all,
                                   DiscountsCubit* discounts, CouponValidationCubit* coupons, bool large, QWidget* parent)
    : QWidget(parent),
      lines_(std::move(lines)),
      applicable_(std::move(applicable)),
      others_(otherDiscounts(all, applicable_)),
      appliedCount_(static_cast<qsizetype>(applied.size())),
      large_(large),
      discountsCubit_(discounts),
      couponCubit_(coupons) {
    setObjectName(QStringLiteral("discountListPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#discountListPage { background: #F5F7FA; }"));
    // The applied list is split into chosen discounts and coupons but is not moved away, as
    // uniqueCustomDiscounts() still needs the whole of it below.
    auto split = AppliedDiscountSplit::of(applied);
    selected_ = std::move(split.selected);
    coupons_ = std::move(split.coupons);
    if (discountsCubit_) discountsCubit_->setApplicableDiscount(applicable_);
    customs_ = uniqueCustomDiscounts(applied);
    const auto texts = zt_widgets::textsOf(this);
    // Guards the callbacks: some of them start work that ends long after the click, and the
    // pointer turns null when the page is destroyed.
    QPointer<DiscountListPage> self(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // Title bar: back, "Discount", the coupon action and, on smaller windows,
    // the advanced custom discount.
    auto* bar = cart_options::titleBar(texts->discount(), true, this);
    // The actions are added to the title bar's own row, which relies on titleBar() laying it out
    // with a QHBoxLayout.
    auto* barRow = qobject_cast<QHBoxLayout*>(bar->layout());
    auto* couponAction = discountActionButton(QStringLiteral("Apply Coupon"), QStringLiteral("discountApplyCoupon"), bar);
    connect(couponAction, &QPushButton::clicked, this, [self] {
        if (self) zt_logging::runGuarded(self->openCouponDialog(), kDiscountListTag);
    });
    barRow->addWidget(couponAction);
    // Large windows reach the same form through the panel's advanced mode, so the button is made
    // for the smaller layout alone and renderPermission() tests the pointer before using it.
    if (!large_) {
        advanceAction_ = discountActionButton(QStringLiteral("⚙"), QStringLiteral("discountCustomAdvance"), bar);
        advanceAction_->setToolTip(QStringLiteral("Custom Advance Discount"));
        connect(advanceAction_, &QPushButton::clicked, this, [self] {
            if (self) zt_logging::runGuarded(self->openAdvancedPage(), kDiscountListTag);
        });
        barRow->addWidget(advanceAction_);
    }
    outer->addWidget(bar);

    // Created before the layouts split, because both of them place this one widget and
    // renderLists() fills it without knowing which layout is in use.
    lists_ = new QWidget(this);
    lists_->setObjectName(QStringLiteral("discountLists"));
    listsLayout_ = new QVBoxLayout(lists_);
    listsLayout_->setContentsMargins(0, 0, 0, 0);
    listsLayout_->setSpacing(10);

    // Each branch must create value_, the two type tabs and listApply_ exactly once, since the
    // code after the split uses them without asking which branch ran. Here the first three come
    // from buildQuickPage().
    if (large_) {
        auto* body = new QHBoxLayout;
        body->setContentsMargins(12, 12, 12, 12);
        body->setSpacing(12);

        // The custom discount panel, with its lock over it.
        auto* panel = cart_options::section(QStringLiteral("customDiscountPanel"), this);
        auto* grid = new QGridLayout;
        // Everything that has to be locked sits in this one widget, so a single setEnabled and a
        // single effect cover it. The lock card is its sibling and stays sharp and clickable.
        customContent_ = new QWidget(panel);
        auto* content = new QVBoxLayout(customContent_);
        content->setContentsMargins(0, 0, 0, 0);
        auto* heading = new QLabel(QStringLiteral("Custom Discount"), customContent_);
        heading->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700;"));
        content->addWidget(heading);
        auto* about = new QLabel(QStringLiteral("Use quick mode for direct order-level discounts or switch to advanced "
                                                "mode for the full custom discount flow."),
                                 customContent_);
        about->setWordWrap(true);
        about->setStyleSheet(QStringLiteral("color: #667085;"));
        content->addWidget(about);
        auto* modes = new QHBoxLayout;
        quickMode_ = new QPushButton(QStringLiteral("Quick Mode"), customContent_);
        quickMode_->setObjectName(QStringLiteral("discountModeQuick"));
        advancedMode_ = new QPushButton(QStringLiteral("Advance Mode"), customContent_);
        advancedMode_->setObjectName(QStringLiteral("discountModeAdvance"));
        connect(quickMode_, &QPushButton::clicked, this, [self] { if (self) self->chooseMode(CustomDiscountMode::quick); });
        connect(advancedMode_, &QPushButton::clicked, this,
                [self] { if (self) self->chooseMode(CustomDiscountMode::advanced); });
        modes->addWidget(quickMode_, 1);
        modes->addWidget(advancedMode_, 1);
        content->addLayout(modes);
        customPages_ = new QStackedWidget(customContent_);
        // The order matters: chooseMode() takes index 0 for quick and 1 for advanced.
        customPages_->addWidget(buildQuickPage(customPages_));
        // Embedded without its own title bar. Its save() pops the route it finds itself in, which
        // is this page's, so the discount reaches navigate() directly.
        customPages_->addWidget(new AddDiscountPage(lines_, false, customPages_));
        content->addWidget(customPages_, 1);
        grid->addWidget(customContent_, 0, 0);
        lockCard_ = cart_options::section(QStringLiteral("customDiscountLock"), panel);
        lockCard_->setMaximumSize(360, 160);
        auto* lock = cart_options::sectionLayout(lockCard_);
        auto* lockText = new QLabel(QStringLiteral("Custom discounts aren't allowed here."), lockCard_);
        lockText->setObjectName(QStringLiteral("customDiscountLockText"));
        lockText->setAlignment(Qt::AlignCenter);
        lock->addWidget(lockText);
        auto* other = cart_options::mainButton(QStringLiteral("Try with another user"),
                                               QStringLiteral("discountTryAnotherUser"), lockCard_);
        connect(other, &QPushButton::clicked, this, [self] {
            if (self) zt_logging::runGuarded(self->tryAnotherUser(), kDiscountListTag);
        });
        lock->addWidget(other);
        // Appended to the sheet that section() set, so the card keeps its look and gains a border.
        lockCard_->setStyleSheet(lockCard_->styleSheet() +
                                 QStringLiteral(" #customDiscountLock { border: 1px solid #D0D5DD; }"));
        // Same grid cell as the content, so the two overlap. The card was created later under the
        // same parent and is therefore drawn on top.
        grid->addWidget(lockCard_, 0, 0, Qt::AlignCenter);
        cart_options::sectionLayout(panel)->addLayout(grid, 1);
        body->addWidget(panel, 1);

        // The list panel.
        auto* right = new QWidget(this);
        auto* rightColumn = new QVBoxLayout(right);
        rightColumn->setContentsMargins(0, 0, 0, 0);
        auto* search = new QLineEdit(right);
        search->setObjectName(QStringLiteral("discountSearch"));
        search->setPlaceholderText(QStringLiteral("Search"));
        search->setClearButtonEnabled(true);
        search->setStyleSheet(QStringLiteral("QLineEdit { padding: 8px; border: 1px solid #D0D5DD; border-radius: 8px;"
                                             " background: white; }"));
        connect(search, &QLineEdit::textChanged, this, [self](const QString& text) { if (self) self->setQuery(text); });
        rightColumn->addWidget(search);
        auto* scroll = new QScrollArea(right);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(lists_);
        rightColumn->addWidget(scroll, 1);
        // The panel has an apply button too; renderPermission() shows one of the two, depending on
        // the permission.
        listApply_ = cart_options::mainButton(QStringLiteral("Apply Discount"), QStringLiteral("discountListApply"), right);
        connect(listApply_, &QPushButton::clicked, this, [self] { if (self) self->apply(); });
        rightColumn->addWidget(listApply_);
        body->addWidget(right, 1);
        outer->addLayout(body, 1);
    } else {
        auto* scroll = new QScrollArea(this);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        auto* column = new QWidget(scroll);
        auto* columnLayout = new QVBoxLayout(column);
        columnLayout->setContentsMargins(12, 12, 12, 12);
        // The smaller layout has no quick page, so the type choice and the value field are built
        // straight into the column.
        columnLayout->addWidget(buildTypeChoice(column));
        columnLayout->addWidget(buildValueField(column));
        columnLayout->addWidget(lists_);
        columnLayout->addStretch(1);
        scroll->setWidget(column);
        outer->addWidget(scroll, 1);
        auto* bottom = new QWidget(this);
        auto* bottomLayout = new QVBoxLayout(bottom);
        bottomLayout->setContentsMargins(12, 8, 12, 12);
        listApply_ = cart_options::mainButton(QStringLiteral("Apply Discount"), QStringLiteral("discountListApply"), bottom);
        connect(listApply_, &QPushButton::clicked, this, [self] { if (self) self->apply(); });
        bottomLayout->addWidget(listApply_);
        outer->addWidget(bottom);
    }

    // Bound after the split, when value_ exists in either layout. The rules are fetched through a
    // callback, so they follow type_ without a new binding.
    cart_options::bindInputRules(value_, [self] { return self ? self->valueRules() : zt_core::InputFormatters{}; });
    // textChanged also fires when code sets the text, so the cap is not limited to what is typed
    // on a keyboard.
    connect(value_, &QLineEdit::textChanged, this, [self] { if (self) self->enforcePercentageCap(); });
    // Needed for the coupon tiles, whose Remove button gives way to a progress mark while the
    // cubit is loading.
    if (couponCubit_) connect(couponCubit_, &zt_core::StateNotifier::stateChanged, this, [self] { if (self) self->renderLists(); });
    // Puts the finished widgets into their starting state. These calls write to widgets from both
    // halves of the constructor, so they cannot move up.
    chooseType(type_);
    chooseMode(mode_);
    renderPermission();
    renderLists();
    // Started last, because its answer ends in renderPermission(), which touches most of the
    // widgets. Until it arrives the page shows the permission it started with.
    zt_logging::runGuarded(resolveRealtimePermission(), kDiscountListTag);
}

// Stores the tabs in members, so it is to be called once per page; a second call would leave the
// first pair of buttons without styling updates.
QWidget* DiscountListPage::buildTypeChoice(QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    QPointer<DiscountListPage> self(this);
    valueTab_ = new QPushButton(QStringLiteral("Value"), holder);
    valueTab_->setObjectName(QStringLiteral("discountTypeValue"));
    percentageTab_ = new QPushButton(QStringLiteral("Percentage"), holder);
    percentageTab_->setObjectName(QStringLiteral("discountTypePercentage"));
    connect(valueTab_, &QPushButton::clicked, this, [self] { if (self) self->chooseType(zt_core::AdjustmentType::absolute); });
    connect(percentageTab_, &QPushButton::clicked, this,
            [self] { if (self) self->chooseType(zt_core::AdjustmentType::percentage); });
    row->addWidget(valueTab_, 1);
    row->addWidget(percentageTab_, 1);
    return holder;
}

// Sets value_, which the keypad, the input rules and apply() rely on. Like the type choice, it is
// built once per page.
QWidget* DiscountListPage::buildValueField(QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 4, 0, 4);
    auto* label = new QLabel(QStringLiteral("Discount Value <span style='color:#D92D20'>*</span>"), holder);
    label->setTextFormat(Qt::RichText);
    column->addWidget(label);
    value_ = new QLineEdit(holder);
    value_->setObjectName(QStringLiteral("discountValueField"));
    value_->setStyleSheet(QStringLiteral("QLineEdit { padding: 8px; border: 1px solid #D0D5DD; border-radius: 8px;"
                                         " background: white; } QLineEdit:disabled { background: #F2F4F7; }"));
    column->addWidget(value_);
    return holder;
}

// Builds the order-level quick form for the large layout. The value field has to be created before
// the keypad, which is handed value_ as its target.
QWidget* DiscountListPage::buildQuickPage(QWidget* parent) {
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("quickDiscountPage"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 8, 0, 0);
    column->addWidget(buildTypeChoice(page));
    column->addWidget(buildValueField(page));
    zt_widgets::Numpad::Options keys;
    // Adds whole amounts as single keys beside the digits.
    keys.extraKeys = {QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("500")};
    QPointer<DiscountListPage> self(this);
    // No point while a percentage is typed: those are whole numbers.
    keys.validator = [self](const QString& candidate) {
        // Refuses a candidate such as "12.5" while the type is percentage and accepts it for an
        // amount. With the page gone nothing is refused.
        return !(self && self->type_ == zt_core::AdjustmentType::percentage && candidate.contains(u'.'));
    };
    auto* pad = new zt_widgets::Numpad(zt_widgets::NumpadType::billing, value_, keys, page);
    pad->setObjectName(QStringLiteral("quickDiscountKeypad"));
    column->addWidget(pad, 1);
    auto* note = new QLabel(QStringLiteral("Quick apply creates an order-level discount immediately."), page);
    note->setStyleSheet(QStringLiteral("color: #667085; font-size: 12px;"));
    column->addWidget(note);
    quickApply_ = cart_options::mainButton(QStringLiteral("Apply Discount"), QStringLiteral("discountQuickApply"), page);
    // Runs the same apply() as the list's button, so chosen discounts and coupons are taken into
    // account here as well.
    connect(quickApply_, &QPushButton::clicked, this, [self] { if (self) self->apply(); });
    column->addWidget(quickApply_);
    return page;
}

// Changes the on-screen keyboard suggested for the field; the actual filtering is done by
// valueRules().
void DiscountListPage::installValueRules() {
    value_->setInputMethodHints(type_ == zt_core::AdjustmentType::percentage ? Qt::ImhDigitsOnly
                                                                             : Qt::ImhFormattedNumbersOnly);
}

// Starts from the formatters of the present type and puts the decimal formatter in front of them.
// That one asks for the type itself through the callback instead of being told once.
zt_core::InputFormatters DiscountListPage::valueRules() const {
    const bool percentage = type_ == zt_core::AdjustmentType::percentage;
    auto rules = percentage ? percentageFieldFormatters() : amountFieldFormatters();
    // Asked during the edit only: the rules live no longer than it.
    rules.insert(rules.begin(), std::make_shared<DecimalForAbsoluteFormatter>(
                                    [this] { return type_ == zt_core::AdjustmentType::absolute; }));
    return rules;
}

// Sets type_ first, so the rules and the cap already see the new type when the text changes. An
// amount typed before is normalised when switching to percentage; switching back does not restore
// it.
void DiscountListPage::chooseType(zt_core::AdjustmentType type) {
    type_ = type;
    valueTab_->setStyleSheet(discountTabStyle(type == zt_core::AdjustmentType::absolute));
    percentageTab_->setStyleSheet(discountTabStyle(type == zt_core::AdjustmentType::percentage));
    if (type == zt_core::AdjustmentType::percentage) {
        const auto normalized = DiscountValueText::normalizedForPercentage(value_->text());
        // Rewriting equal text would only move the cursor, so the field is touched when the
        // normalised text really differs.
        if (normalized && *normalized != value_->text()) {
            // setText fires textChanged, which would run enforcePercentageCap() in the middle of
            // this change; the flag makes that call return at once.
            capGuard_ = true;
            value_->setText(*normalized);
            value_->setCursorPosition(static_cast<int>(normalized->size()));
            capGuard_ = false;
        }
    }
    installValueRules();
}

// Runs on each change of the field and does nothing for amounts. percentageCap() returns a text
// only when the present one has to be replaced.
void DiscountListPage::enforcePercentageCap() {
    if (capGuard_ || type_ != zt_core::AdjustmentType::percentage) return;
    const auto capped = DiscountValueText::percentageCap(value_->text());
    if (!capped) return;
    // Without the flag, the setText below would enter this method again through textChanged.
    capGuard_ = true;
    value_->setText(*capped);
    value_->setCursorPosition(static_cast<int>(capped->size()));
    capGuard_ = false;
}

// The mode is recorded in any case, but the pages and mode buttons exist only in the large layout,
// so the smaller one returns early.
void DiscountListPage::chooseMode(CustomDiscountMode mode) {
    mode_ = mode;
    if (!customPages_) return;
    customPages_->setCurrentIndex(mode == CustomDiscountMode::quick ? 0 : 1);
    quickMode_->setStyleSheet(discountTabStyle(mode == CustomDiscountMode::quick));
    advancedMode_->setStyleSheet(discountTabStyle(mode == CustomDiscountMode::advanced));
}

// Single way to change the permission, used by the check at opening and by the second employee's
// sign-in, so the flag and the widgets cannot drift apart.
void DiscountListPage::setRealtimeAllowed(bool allowed) {
    realtimeAllowed_ = allowed;
    renderPermission();
}

// Shows realtimeAllowed_ on the widgets. Predefined discounts stay usable either way: only the
// custom value, the advanced button and the custom panel are locked.
void DiscountListPage::renderPermission() {
    value_->setEnabled(realtimeAllowed_);
    value_->setPlaceholderText(realtimeAllowed_ ? QString() : QStringLiteral("Restricted — use a predefined discount"));
    if (advanceAction_) advanceAction_->setEnabled(realtimeAllowed_);
    if (large_) {
        customContent_->setEnabled(realtimeAllowed_);
        if (realtimeAllowed_) {
            // Removing the effect also deletes it, as the widget owns it, so a later lock has to
            // create a new one.
            customContent_->setGraphicsEffect(nullptr);
        } else if (!customContent_->graphicsEffect()) {
            // Created only when none is installed, so calling this again while locked does not
            // replace the blur.
            auto* blur = new QGraphicsBlurEffect(customContent_);
            blur->setBlurRadius(6);
            customContent_->setGraphicsEffect(blur);
        }
        // Exactly one apply button shows in the large layout: the panel's when custom discounts
        // are allowed, the list's when they are locked. Both call apply().
        lockCard_->setVisible(!realtimeAllowed_);
        quickApply_->setVisible(realtimeAllowed_);
        listApply_->setVisible(!realtimeAllowed_);
    }
}

// Asks whether the signed-in employee may give custom discounts. The answer starts as false, and
// only a successful result can change it, so an error result or an exception leaves the panel
// locked.
QCoro::Task<void> DiscountListPage::resolveRealtimePermission() {
    QPointer<DiscountListPage> self(this);
    bool allowed = false;
    try {
        const auto userText = zt_auth::SessionManager::instance().userId();
        // Stays empty when there is no user id or it is not a number: "42" becomes 42, while "abc"
        // clears ok and sends no id. The permission is asked for in either case.
        std::optional<qint64> userId;
        bool ok = false;
        if (userText) {
            const qint64 id = userText->toLongLong(&ok);
            if (ok) userId = id;
        }
        // The use case is a local of the coroutine, so it stays alive while the call is awaited.
        auto useCase = zt_core::CoreDependencyInjection::inject<zt_auth::VerifyEmployeePermissionUseCase>();
        auto asking = useCase->call(userId, kRealtimeDiscountPermission);
        const auto answer = co_await std::move(asking);
        // The answer is a variant; anything but a Result leaves allowed at false.
        if (const auto* yes = std::get_if<zt_core::Result<bool>>(&answer)) allowed = yes->data;
    } catch (...) {
        // A failed check leaves custom discounts locked; the override stays offered.
    }
    // The page may have been closed while the answer was on its way, in which case no member may
    // be touched.
    if (!self) co_return;
    // Set after a failed check as well: it says that the question is settled, not that the answer
    // was yes.
    permissionResolved_ = true;
    setRealtimeAllowed(allowed);
}

// Lets another employee unlock custom discounts on this page. A cancelled or refused sign-in
// returns nothing and leaves the permission as it was, so this method can unlock but never lock.
QCoro::Task<void> DiscountListPage::tryAnotherUser() {
    QPointer<DiscountListPage> self(this);
    auto asking = PermissionAuthDialog::show(
        this,
        QStringLiteral("Authenticate with an employee who can apply a real-time discount to unlock the custom discount panel."),
        kRealtimeDiscountPermission, QStringLiteral("Additional Authentication"), true);
    const auto employee = co_await std::move(asking);
    if (!self || !employee) co_return;
    setRealtimeAllowed(true);
}

// Opens the full custom form as a page of its own, with a copy of the cart lines. Leaving it
// without saving keeps this page open; saving closes this page too, with exactly the list the form
// returned.
QCoro::Task<void> DiscountListPage::openAdvancedPage() {
    QPointer<DiscountListPage> self(this);
    auto opening = AddDiscountPage::navigate(this, lines_);
    const auto result = co_await std::move(opening);
    if (!self || !result) co_return;
    close(*result);
}

QCoro::Task<void> DiscountListPage::openCouponDialog() {
    QPointer<DiscountListPage> self(this);
    // Uses the page's own cubit, so the tiles and the dialog follow the same coupon state.
    auto* dialog = new CouponDialog(couponCubit_);
    auto showing = zt_core::AppNavigator::showDialog(this, dialog, true, 420);
    const QVariant answer = co_await std::move(showing);
    // Cancelling gives an answer that does not convert, and the page stays as it was. A null
    // discount is turned away just below.
    if (!self || !answer.canConvert<DiscountPtr>()) co_return;
    const auto coupon = answer.value<DiscountPtr>();
    if (!coupon) co_return;
    // The coupon joins those applied before, and the page closes as Apply
    // does: every earlier coupon stays in the cart (still blocked, still
    // recorded for release) instead of being dropped with the selection.
    coupons_.push_back(coupon);
    // Selected discounts come first and coupons after them, the same order removeCoupon() uses.
    std::vector<DiscountPtr> result = selected_;
    result.insert(result.end(), coupons_.begin(), coupons_.end());
    close(result);
}

// The coupon is taken by value because the coroutine outlives the click: the tile and the callback
// that held it may be rebuilt while the release is awaited, and a reference would then dangle.
QCoro::Task<void> DiscountListPage::removeCoupon(DiscountPtr coupon) {
    if (!coupon || !couponCubit_) co_return;
    QPointer<DiscountListPage> self(this);
    // The release comes first and the list changes only once it has succeeded, so a coupon that
    // could not be released stays applied.
    auto releasing = couponCubit_->unblockCoupon(CouponCodeRequestHelper::buildRequest(coupon->couponCode.value_or(QString())));
    const bool released = co_await std::move(releasing);
    if (!self || !released) co_return;
    const QString key = couponCodeKey(*coupon);
    // The tiles show one entry per code, so removing one has to take every entry with that code:
    // "SAVE10" and "save10 " go together. The test for an empty key keeps coupons without a code
    // from matching each other.
    std::erase_if(coupons_, [&](const DiscountPtr& d) { return d && !key.isEmpty() && couponCodeKey(*d) == key; });
    std::vector<DiscountPtr> result = selected_;
    result.insert(result.end(), coupons_.begin(), coupons_.end());
    // Closes the page with what is left, so the cart takes over the removal at once and it cannot
    // be lost by leaving the page without applying.
    close(result);
}

// Every answer of this page's own handlers goes out here. The vector type has to match the one
// navigate() tests for, or the answer would be read as no choice.
void DiscountListPage::close(const std::vector<DiscountPtr>& discounts) {
    zt_core::AppNavigator::pop(this, QVariant::fromValue(discounts));
}

// Matches by id, so a tile also deselects a discount that came in with the cart as a different
// object. Nothing reaches the cart until apply().
void DiscountListPage::toggleSelected(const DiscountPtr& discount) {
    const auto found = std::find_if(selected_.begin(), selected_.end(), [&](const DiscountPtr& d) { return sameDiscountId(d, discount); });
    if (found != selected_.end()) {
        selected_.erase(found);
    } else {
        selected_.push_back(discount);
    }
    renderLists();
}

// A custom discount may stand in both lists, and both have to be changed: customs_ decides which
// rows show, while selected_ is what apply() passes on.
void DiscountListPage::removeCustomDiscount(const DiscountPtr& discount) {
    if (!discount) return;
    if (!discount->id.isEmpty()) {
        std::erase_if(selected_, [&](const DiscountPtr& d) { return sameDiscountId(d, discount); });
        std::erase_if(customs_, [&](const DiscountPtr& d) { return sameDiscountId(d, discount); });
    } else {
        for (auto* list : {&selected_, &customs_}) {
            const auto found = std::find_if(list->begin(), list->end(), [&](const DiscountPtr& d) { return sameDiscountId(d, discount); });
            if (found != list->end()) list->erase(found);
        }
    }
    renderLists();
}

// Surrounding blanks are dropped, so a search for blanks shows everything. The query narrows the
// applicable and available sections but not the custom discounts or coupons.
void DiscountListPage::setQuery(const QString& text) {
    query_ = text.trimmed();
    renderLists();
}

// Leaves the decision to resolveDiscountApply(), which gets the choice, the coupons, the typed
// value with its type, and the permission. One outcome closes the page; any other shows the
// not-authorised message and keeps the page and its input.
void DiscountListPage::apply() {
    const auto outcome = resolveDiscountApply(selected_, coupons_, value_->text(), type_, realtimeAllowed_,
                                              zt_core::DateTimeUtils::getCurrentTimeInMillis());
    // This local hides the method of the same name inside the block, hence the explicit this-> in
    // the call below.
    if (const auto* close = std::get_if<ApplyCloseWith>(&outcome)) {
        this->close(close->discounts);
        return;
    }
    QWidget* screen = zt_core::Navigator::of(this) ? static_cast<QWidget*>(zt_core::Navigator::of(this)) : window();
    zt_core::showSnackBar(screen, kNotAuthorisedRealtimeDiscount);
}

// Rebuilds every section from the members. It runs after each toggle, removal, search and coupon
// state change, so the widgets in lists_ must not be kept by anyone else.
void DiscountListPage::renderLists() {
    while (QLayoutItem* item = listsLayout_->takeAt(0)) {
        // The trailing stretch is an item without a widget, so the pointer is tested. Widgets are
        // hidden now and deleted later because the button whose click led here may be among them.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const auto texts = zt_widgets::textsOf(this);
    // Tells how many discounts were applied when the page opened; toggling tiles does not change
    // the number.
    if (!large_ && appliedCount_ > 0) {
        auto* count = new QLabel(texts->appliedDiscountMessage(appliedCount_), lists_);
        count->setObjectName(QStringLiteral("appliedDiscountCount"));
        count->setStyleSheet(QStringLiteral("font-style: italic; color: #475467;"));
        listsLayout_->addWidget(count);
    }
    if (!customs_.empty()) listsLayout_->addWidget(customListOf(lists_));
    // Applied coupons, and with them the way to release one, are listed in the large layout only.
    if (large_ && !coupons_.empty()) listsLayout_->addWidget(couponListOf(lists_));
    // Both sections are added even when they have nothing to show; sectionOf() then puts a line of
    // text in place of the tiles.
    listsLayout_->addWidget(sectionOf(QStringLiteral("Applicable for Carts"), applicable_, true, lists_));
    listsLayout_->addWidget(sectionOf(QStringLiteral("Available discounts"), others_, false, lists_));
    listsLayout_->addStretch(1);
}

// Lists the custom discounts in a scroll area of its own, so a long list does not push the
// predefined ones out of view.
QWidget* DiscountListPage::customListOf(QWidget* parent) {
    auto* card = cart_options::section(QStringLiteral("customDiscountList"), parent);
    auto* column = cart_options::sectionLayout(card);
    column->addWidget(cart_options::heading(QStringLiteral("Custom Discounts"), card));
    auto* scroll = new QScrollArea(card);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* rows = new QWidget(scroll);
    auto* rowsLayout = new QVBoxLayout(rows);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    QPointer<DiscountListPage> self(this);
    for (std::size_t i = 0; i < customs_.size(); ++i) {
        // Copied for the click handler, since customs_ loses entries while the page is open and an
        // index or reference into it would go stale.
        const DiscountPtr d = customs_[i];
        auto* row = new QWidget(rows);
        row->setObjectName(QStringLiteral("customDiscountRow_%1").arg(i));
        row->setFixedHeight(72);
        auto* line = new QHBoxLayout(row);
        auto* labels = new QVBoxLayout;
        auto* name = new QLabel(d->name, row);
        name->setStyleSheet(QStringLiteral("font-weight: 600;"));
        labels->addWidget(name);
        // The type is written as a qualified enumerator, for example
        // "DiscountValueType.percentage", followed by the value.
        labels->addWidget(new QLabel(QStringLiteral("DiscountValueType.") + discountValueTypeName(d->value.type) +
                                         QStringLiteral(" ") + zt_core::doubleToQString(d->value.value),
                                     row));
        line->addLayout(labels, 1);
        auto* remove = discountActionButton(zt_widgets::textsOf(this)->remove(), QStringLiteral("customDiscountRemove_%1").arg(i), row);
        connect(remove, &QPushButton::clicked, this, [self, d] { if (self) self->removeCustomDiscount(d); });
        line->addWidget(remove);
        rowsLayout->addWidget(row);
    }
    scroll->setWidget(rows);
    // Counts 76 pixels per row, a little more than the fixed row height of 72, plus 4. One row
    // gives 80 and two give 156; three would need 232 and are cut to 220, or to 160 in the smaller
    // layout, where the rest is reached by scrolling.
    scroll->setFixedHeight(std::min(static_cast<int>(customs_.size()) * 76 + 4, large_ ? 220 : 160));
    column->addWidget(scroll);
    return card;
}

// Shows one tile per coupon code even if coupons_ holds the code more than once; removeCoupon()
// takes out all entries of that code to match.
QWidget* DiscountListPage::couponListOf(QWidget* parent) {
    auto* card = cart_options::section(QStringLiteral("appliedCouponList"), parent);
    auto* column = cart_options::sectionLayout(card);
    column->addWidget(cart_options::heading(QStringLiteral("Applied Coupons"), card));
    // Read once for the whole list: while the cubit is loading, no tile offers Remove, so a second
    // release cannot be started from here. The state change that ends the loading rebuilds the
    // list.
    const bool loading = couponCubit_ && std::holds_alternative<CouponValidationLoading>(couponCubit_->state());
    QPointer<DiscountListPage> self(this);
    int index = 0;
    for (const DiscountPtr& coupon : CouponUtils::uniqueByCode(coupons_)) {
        auto* tile = new QWidget(card);
        tile->setObjectName(QStringLiteral("couponTile_%1").arg(index));
        auto* line = new QHBoxLayout(tile);
        auto* labels = new QVBoxLayout;
        auto* name = new QLabel(coupon->name, tile);
        name->setStyleSheet(QStringLiteral("font-weight: 600;"));
        labels->addWidget(name);
        labels->addWidget(new QLabel(QStringLiteral("Coupon Code: ") + coupon->couponCode.value_or(QString()), tile));
        line->addLayout(labels, 1);
        line->addWidget(new QLabel(couponTileValue(*coupon), tile));
        if (loading) {
            auto* busy = new QLabel(QStringLiteral("…"), tile);
            busy->setObjectName(QStringLiteral("couponRemoveProgress"));
            line->addWidget(busy);
        } else {
            auto* remove = discountActionButton(zt_widgets::textsOf(this)->remove(), QStringLiteral("couponRemove_%1").arg(index), tile);
            // The handler keeps its own copy of the pointer and hands it to the coroutine, so it
            // does not depend on coupons_ staying unchanged.
            connect(remove, &QPushButton::clicked, this, [self, coupon] {
                if (self) zt_logging::runGuarded(self->removeCoupon(coupon), kDiscountListTag);
            });
            line->addWidget(remove);
        }
        column->addWidget(tile);
        ++index;
    }
    return card;
}

// Builds the applicable and the available section alike; the flag picks the object name and gives
// the applicable one its green background.
QWidget* DiscountListPage::sectionOf(const QString& title, const std::vector<DiscountPtr>& list, bool applicable,
                                     QWidget* parent) {
    const QString name = applicable ? QStringLiteral("applicableDiscounts") : QStringLiteral("availableDiscounts");
    auto* card = cart_options::section(name, parent);
    if (applicable) card->setStyleSheet(QStringLiteral("#%1 { background: #ECFDF3; border-radius: 12px; }").arg(name));
    auto* column = cart_options::sectionLayout(card);
    column->addWidget(cart_options::heading(title, card));
    const auto shown = filterDiscountsByName(list, query_);
    // Covers both an empty list and a search without a match.
    if (shown.empty()) {
        auto* none = new QLabel(QStringLiteral("No discounts found"), card);
        none->setObjectName(QStringLiteral("noDiscountsFound"));
        none->setStyleSheet(QStringLiteral("color: #667085;"));
        column->addWidget(none);
    }
    for (const DiscountPtr& d : shown) column->addWidget(tileOf(d, card));
    return card;
}

// Draws one discount and its toggle. The tile keeps no state: whether it counts as chosen is
// looked up in selected_ on each rebuild, by id, so discounts already applied on opening come up
// highlighted.
QWidget* DiscountListPage::tileOf(const DiscountPtr& discount, QWidget* parent) {
    const zt_core::DiscountItem row = zt_core::DiscountItem::fromBaseDiscount(*discount);
    const bool chosen = holdsDiscountId(selected_, discount);
    auto* tile = new QWidget(parent);
    // The object name is also the selector in the style sheet below, so the background and border
    // apply to the tile and not to the labels inside it.
    tile->setObjectName(QStringLiteral("discountTile_%1").arg(discount->id));
    tile->setAttribute(Qt::WA_StyledBackground);
    tile->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid #EAECF0; border-radius: 10px; }")
                            .arg(tile->objectName(), chosen ? QStringLiteral("#E0F2FE") : QStringLiteral("white")));
    auto* line = new QHBoxLayout(tile);
    auto* labels = new QVBoxLayout;
    // A missing slot list and an empty one are treated alike: no clock mark and no line of times.
    const bool slotted = discount->slotInfo && !discount->slotInfo->empty();
    auto* name = new QLabel(discount->name + (slotted ? QStringLiteral(" ◷") : QString()) + QStringLiteral(" (") +
                                discountLevelLabel(row.level) + QStringLiteral(")"),
                            tile);
    name->setObjectName(QStringLiteral("discountTileName"));
    name->setStyleSheet(QStringLiteral("font-weight: 600;"));
    labels->addWidget(name);
    // The minimum cart quantity belongs to product discounts, so the cast picks these out and
    // other kinds get no such line.
    if (const auto* product = dynamic_cast<const zt_core::ProductDiscount*>(discount.get())) {
        labels->addWidget(new QLabel(QStringLiteral("Min Cart Qty: ") + zt_core::doubleToQString(product->minCartQty), tile));
    }
    if (slotted) {
        auto* slotLabels = new QLabel(zt_core::DateTimeUtils::formatDiscountSlotTooltip(discount->slotInfo), tile);
        slotLabels->setStyleSheet(QStringLiteral("color: #667085; font-size: 11px;"));
        labels->addWidget(slotLabels);
    }
    line->addLayout(labels, 1);
    auto* value = new QLabel(discountTileValue(row), tile);
    value->setStyleSheet(QStringLiteral("font-weight: 700;"));
    line->addWidget(value);
    const auto texts = zt_widgets::textsOf(this);
    auto* toggle = discountActionButton(chosen ? texts->remove() : QStringLiteral("Select"),
                               QStringLiteral("discountToggle_%1").arg(discount->id), tile);
    QPointer<DiscountListPage> self(this);
    // The handler holds its own copy of the pointer. toggleSelected() rebuilds the lists, which
    // retires this very button, so the old tile must outlast the signal; renderLists() sees to
    // that with deleteLater.
    connect(toggle, &QPushButton::clicked, this, [self, discount] { if (self) self->toggleSelected(discount); });
    line->addWidget(toggle);
    return tile;
}

}  // namespace rodi

#include "moc_discount_list_page.cpp"
