/*
 * Shows the cart's customer area in one of three forms: a card for the chosen customer, a plain
 * search field, or a boxed field with an add button. Typing asks for offline suggestions through
 * CustomerSearchServices, and a picked one goes to onResultSelected. When nothing matches, a small
 * box offers to add the customer and, where the rules allow it, to search the server. That search
 * is a coroutine on the root navigator, since the field may be replaced while it waits. Adding and
 * editing share onAddCustomer and differ in the AddCustomerParam they fill.
 */
#include "rodi/app/ui/cart/widgets/customer_search_field.h"

#include "rodi/app/ui/cart/widgets/cart_line_widgets.h"

#include <memory>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "rodi/domain/cart/cart_page_rules.h"
#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/shortcuts/app_shortcut_manager.h"
#include "zt_core/shortcuts/platform_shortcut_label.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_widgets/common/observable.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"

namespace rodi::cart {

namespace {

// box is the side of the square button and iconSize that of the icon centred in it. The size is
// fixed because a QToolButton does not take its size hint from a layout placed inside it.
QToolButton* customerIconButton(const QString& icon, int box, int iconSize, const QString& name, QWidget* parent,
                                std::optional<QColor> tint = std::nullopt) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(button);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(zt_widgets::widgetIcon(icon, iconSize, iconSize, tint, button), 0, Qt::AlignCenter);
    button->setFixedSize(box, box);
    return button;
}

// A two-line row of the suggestion list and of the choice sheet.
QWidget* customerResultRow(const zt_core::SearchCustomerResult& result, QWidget* parent = nullptr) {
    // The suggestion list builds rows without a parent and receives the widget as the builder's
    // result; the choice sheet passes its button as the parent.
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("customerResultRow"));
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(12, 6, 12, 6);
    column->setSpacing(2);
    column->addWidget(cartLabel(result.fullName, 11, true, row, QStringLiteral("customerResultName")));
    column->addWidget(cartLabel(result.phone, 10, false, row, QStringLiteral("customerResultPhone")));
    return row;
}

QCoro::Task<std::vector<zt_core::SearchCustomerResult>> offlineCustomersOfLocator(QString text) {
    // The use case is a local of the coroutine, so it lives until the awaited search has finished.
    // The parameter text is kept in the same way, which is why it is taken by value.
    auto useCase = zt_core::CoreDependencyInjection::inject<SearchCustomerUseCase>();
    co_return co_await useCase->offline(text, SearchCustomerUseCase::kSuggestionLimit);
}

QCoro::Task<std::vector<zt_core::SearchCustomerResult>> onlineCustomersOfLocator(QString text, QString storeId) {
    auto useCase = zt_core::CoreDependencyInjection::inject<SearchCustomerUseCase>();
    co_return co_await useCase->online(text, storeId);
}

QCoro::Task<void> storeCustomerOfLocator(QString phone) {
    auto useCase = zt_core::CoreDependencyInjection::inject<GetCustomerUseCase>();
    co_await useCase->online(phone);  // its outcome is not needed: the host reads the device
}

// The "Select customer" sheet: the chosen customer, none when dismissed.
QCoro::Task<std::optional<zt_core::SearchCustomerResult>> chooseOnlineCustomer(
    QWidget* context, std::vector<zt_core::SearchCustomerResult> customers) {
    zt_core::Navigator* nav = zt_core::Navigator::of(context);
    // Tested before the sheet is created, because the sheet has no parent until it is pushed and
    // would otherwise be left without an owner.
    if (!nav) co_return std::nullopt;
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("selectCustomerSheet"));
    sheet->setAttribute(Qt::WA_StyledBackground);
    sheet->setStyleSheet(QStringLiteral("QWidget#selectCustomerSheet { background:white; }"));
    auto* column = new QVBoxLayout(sheet);
    column->addWidget(cartLabel(QStringLiteral("Select customer"), 13, true, sheet, QStringLiteral("selectCustomerTitle")));
    // Each option closes the sheet with its index in customers. With three customers the indexes
    // are 0 to 2, and a click on the second one pops 1, which picks customers[1] below. The vector
    // was taken by value, so it does not change while the sheet is open.
    for (std::size_t i = 0; i < customers.size(); ++i) {
        // A rule goes before each option but the first, so three customers get two rules.
        if (i > 0) {
            auto* rule = new QFrame(sheet);
            rule->setFrameShape(QFrame::HLine);
            rule->setStyleSheet(QStringLiteral("color:#E0E0E0;"));
            column->addWidget(rule);
        }
        auto* pick = new QPushButton(sheet);
        pick->setObjectName(QStringLiteral("selectCustomerOption"));
        pick->setFlat(true);
        auto* inner = new QVBoxLayout(pick);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->addWidget(customerResultRow(customers[i], pick));
        // A QPushButton computes its size hint from its own text and icon, not from the layout
        // inside it, so without a minimum height the two-line row could be squeezed.
        pick->setMinimumHeight(48);
        const int index = static_cast<int>(i);
        QObject::connect(pick, &QPushButton::clicked, sheet, [sheet, index] { zt_core::AppNavigator::pop(sheet, index); });
        column->addWidget(pick);
    }
    zt_core::Navigator::OverlayOptions options;
    options.kind = zt_core::RouteKind::bottomSheet;
    options.routeName = QStringLiteral("selectCustomerSheet");
    // The coroutine waits here until the sheet is closed, by an option or by dismissal.
    const QVariant chosen = co_await zt_core::Navigator::result(nav->pushOverlay(sheet, options));
    bool ok = false;
    const int index = chosen.toInt(&ok);
    // A dismissed sheet gives an invalid QVariant, for which toInt() returns 0 and sets ok to
    // false. Without these tests the 0 would be taken for the first customer. The range test keeps
    // any other result from indexing past the vector.
    if (!chosen.isValid() || !ok || index < 0 || index >= static_cast<int>(customers.size())) co_return std::nullopt;
    co_return customers[static_cast<std::size_t>(index)];
}

}  // namespace

// ---- SearchBarWidget ----

SearchBarWidget::SearchBarWidget(Options options, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("searchBarWidget"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Passes the options on to the shared search field under a fixed "Search" hint. The callbacks
    // are moved, so options must not be used for them after this.
    zt_widgets::SearchFieldOptions o;
    o.showFilter = options.showFilter;
    o.onFilter = std::move(options.onFilter);
    o.showClear = options.showClear;
    o.onChanged = std::move(options.onChanged);
    o.onSubmitted = std::move(options.onSubmitted);
    o.controller = options.controller;
    o.hint = QStringLiteral("Search");
    field_ = new zt_widgets::SearchField(std::move(o), this);
    row->addWidget(field_);
}

// Gives callers the inner line edit, for instance for focus; the search field still owns it.
QLineEdit* SearchBarWidget::lineEdit() const { return field_->lineEdit(); }

// ---- CustomerDetailCard ----

CustomerDetailCard::CustomerDetailCard(Options options, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("customerDetailCard"));
    setAttribute(Qt::WA_StyledBackground);
    const bool compact = options.compact;
    setStyleSheet(QStringLiteral("QFrame#customerDetailCard { background:#EAF2FC; border-radius:%1px; }")
                      .arg(compact ? 10 : 14));
    // The compact card is 44 high and grows no wider than its size hint; the full card is 70 high
    // and takes the width it is offered.
    if (compact) {
        setFixedHeight(44);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    } else {
        setFixedHeight(70);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(compact ? 8 : 14, 4, compact ? 8 : 14, 4);
    row->setSpacing(compact ? 6 : 10);
    row->addWidget(zt_widgets::widgetIcon(QStringLiteral("ic_fd_customer"), compact ? 18 : 25, compact ? 18 : 25,
                                          zt_widgets::themePrimary(), this));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* name = cartLabel(options.customerName, compact ? 10 : 11, true, this, QStringLiteral("customerCardName"));
    name->setStyleSheet(QStringLiteral("color:black;"));
    auto* phone = cartLabel(options.customerPhone, compact ? 8 : 9, false, this, QStringLiteral("customerCardPhone"));
    // The texts' own widths are ignored, so a long name or phone cannot push the action buttons
    // out of the card. Each label keeps at least 40 pixels.
    for (QLabel* l : {name, phone}) {
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->setMinimumWidth(40);
    }
    texts->addWidget(name);
    texts->addWidget(phone);
    row->addLayout(texts, 1);
    // showActions governs both buttons, while showDelete can take away just the delete button and
    // leave the edit button in place.
    if (options.showActions) {
        auto* actions = new QHBoxLayout;
        actions->setSpacing(compact ? 6 : 12);
        if (options.showDelete) {
            auto* remove = compact ? customerIconButton(QStringLiteral("delete"), 30, 14, QStringLiteral("customerCardDelete"),
                                                        this, QColor(0xFFD32F2Fu))
                                   : customerIconButton(QStringLiteral("delete"), 36, 22, QStringLiteral("customerCardDelete"),
                                                        this);
            if (compact) remove->setStyleSheet(QStringLiteral("QToolButton { background:#FDECEC; border-radius:6px; }"));
            // Copied into the lambda because options is a constructor parameter and is gone by the
            // time of a click. An unset callback makes the click do nothing.
            auto onDelete = options.onDelete;
            connect(remove, &QToolButton::clicked, this, [onDelete] {
                if (onDelete) onDelete();
            });
            actions->addWidget(remove);
        }
        auto* edit = compact ? customerIconButton(QStringLiteral("sell"), 30, 14, QStringLiteral("customerCardEdit"), this,
                                                  zt_widgets::themePrimary())
                             : customerIconButton(QStringLiteral("sell"), 36, 22, QStringLiteral("customerCardEdit"), this,
                                                  zt_widgets::themePrimary());
        edit->setToolTip(QStringLiteral("Edit"));
        if (compact) edit->setStyleSheet(QStringLiteral("QToolButton { background:white; border-radius:6px; }"));
        auto onEdit = options.onEdit;
        connect(edit, &QToolButton::clicked, this, [onEdit] {
            if (onEdit) onEdit();
        });
        actions->addWidget(edit);
        row->addLayout(actions);
    }
}

// ---- AddCustomerTileButton ----

AddCustomerTileButton::AddCustomerTileButton(QString query, std::function<void()> onTap, QWidget* parent)
    : QFrame(parent), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("addCustomerTile"));
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(2);
    auto* title = new QHBoxLayout;
    title->setSpacing(6);
    const auto* manager = zt_core::AppShortcutManager::current();
    // The badge needs both a current shortcut manager and a shortcut registered as "add_customer".
    // Without either, the title starts with its text.
    if (manager) {
        if (const auto shortcut = manager->byId(QStringLiteral("add_customer"))) {
            auto* badge = cartLabel(zt_core::PlatformShortcutLabel::format(*shortcut), 8, true, this,
                                        QStringLiteral("addCustomerShortcut"));
            badge->setStyleSheet(QStringLiteral("background:%1; border-radius:4px; padding:1px 4px;")
                                     .arg(zt_widgets::cssColor(zt_widgets::withOpacity(zt_widgets::themePrimary(), 0.12))));
            title->addWidget(badge);
        }
    }
    auto* text = cartLabel(QStringLiteral("Add New Customer"), 11, true, this, QStringLiteral("addCustomerTitle"));
    text->setStyleSheet(QStringLiteral("color:%1;").arg(zt_widgets::cssColor(zt_widgets::themePrimary())));
    title->addWidget(text);
    title->addStretch(1);
    column->addLayout(title);
    // The second line repeats what was typed, for example "Add customer 98765", and is left out
    // for an empty query.
    if (!query.isEmpty()) {
        column->addWidget(cartLabel(QStringLiteral("Add customer ") + query, 9, false, this,
                                        QStringLiteral("addCustomerSubtitle")));
    }
}

void AddCustomerTileButton::mouseReleaseEvent(QMouseEvent* event) {
    QFrame::mouseReleaseEvent(event);
    // The tile is a plain frame and not a button, so it turns the left button's release into the
    // tap itself. The base class handles the event first.
    if (event->button() == Qt::LeftButton && onTap_) onTap_();
}

// ---- CustomerSearchField ----

CustomerSearchServices CustomerSearchServices::fromLocator() {
    CustomerSearchServices s;
    s.offline = offlineCustomersOfLocator;
    s.online = onlineCustomersOfLocator;
    s.storeOnline = storeCustomerOfLocator;
    // The store id is read from the session at each search and turned into text. No store in the
    // session stays "none", which searchOnline() reports to the user.
    s.storeId = []() -> std::optional<QString> {
        const std::optional<qint64> id = zt_auth::SessionManager::instance().storeID();
        if (!id) return std::nullopt;
        return QString::number(*id);
    };
    s.addCustomerOnline = [] { return zt_core::SettingHelper::isAddCustomerOnline(); };
    return s;
}

CustomerSearchField::CustomerSearchField(Options options, CustomerSearchServices services, QWidget* parent)
    : QWidget(parent), options_(std::move(options)), services_(std::move(services)) {
    setObjectName(QStringLiteral("customerSearchField"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // With a chosen customer the card is the whole content. This path returns before text_ and
    // field_ are set, so code that uses them must allow for the card form.
    if (options_.selectedCustomer) {
        // A copy, because the edit lambda below keeps the customer for as long as the card lives.
        const zt_core::SelectedCustomer customer = *options_.selectedCustomer;
        CustomerDetailCard::Options card;
        card.customerName = customer.firstName;
        card.customerPhone = customer.phone;
        card.showActions = options_.showCardActions;
        card.showDelete = true;
        card.onDelete = options_.onClear;
        card.compact = options_.compact;
        auto onAdd = options_.onAddCustomer;
        // Editing goes through the same callback as adding. The filled param.customer tells the
        // host it is an edit; the empty-result tile fills prefillText instead, and the add button
        // sends an empty param.
        card.onEdit = [onAdd, customer] {
            if (!onAdd) return;
            zt_core::AddCustomerParam param;
            param.customer = customer;
            onAdd(param);
        };
        row->addWidget(new CustomerDetailCard(std::move(card), this));
        return;
    }
    // A fresh text per build: every rebuild starts empty.
    text_ = new zt_widgets::ObservableText(QString(), this);
    zt_widgets::TypeAheadParam typeAhead;
    // The type-ahead callbacks hold this guarded pointer instead of a plain one, so each can tell
    // whether the field still exists when it is called.
    QPointer<CustomerSearchField> self(this);
    auto offline = services_.offline;
    // A lambda's captures live in the lambda object and not in the coroutine's frame. They are
    // therefore used up to the co_await and not after it; past that point only the locals found
    // and values are read. Keep it so when adding code here.
    typeAhead.suggestionsCallback = [self, offline](QString query) -> QCoro::Task<QVariantList> {
        const QString trimmed = query.trimmed();
        // Recorded before the search starts, because emptyBuilder receives no query and takes it
        // from here.
        if (self) self->lastQuery_ = trimmed;
        QVariantList values;
        // Blank input gives an empty list without a search, so typing three spaces does not reach
        // the customer store.
        if (trimmed.isEmpty() || !offline) co_return values;
        const std::vector<zt_core::SearchCustomerResult> found = co_await offline(trimmed);
        for (const auto& r : found) values.push_back(QVariant::fromValue(r));
        co_return values;
    };
    typeAhead.itemBuilder = [](const QVariant& value) -> QWidget* {
        return customerResultRow(value.value<zt_core::SearchCustomerResult>());
    };
    typeAhead.onSelected = [self](const QVariant& value) {
        if (self && self->options_.onResultSelected) {
            self->options_.onResultSelected(value.value<zt_core::SearchCustomerResult>());
        }
    };
    typeAhead.emptyBuilder = [self]() -> QWidget* {
        if (!self) return nullptr;
        return self->buildEmptyResult(self->lastQuery_);
    };
    // Goes together with emptyBuilder: an empty result has to stay visible, since it carries the
    // offers to add the customer and to search online.
    typeAhead.hideOnEmpty = false;
    typeAhead.minQueryLength = 1;

    zt_widgets::SearchFieldOptions o;
    o.typeAhead = std::move(typeAhead);
    o.controller = text_;
    // The plain form is the field alone, with fieldPadding replacing the zero margins set on the
    // row earlier. It has no add button, so adding is reached through the empty result.
    if (options_.plainField) {
        o.hint = QStringLiteral("Search");
        field_ = new zt_widgets::SearchField(std::move(o), this);
        row->setContentsMargins(options_.fieldPadding);
        row->addWidget(field_);
        return;
    }
    const bool compact = options_.compact;
    o.hint = QStringLiteral("Add Customer Phone No.");
    o.plainLook = true;
    auto* box = new QFrame(this);
    box->setObjectName(QStringLiteral("customerSearchBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("QFrame#customerSearchBox { background:#EAF2FC; border:none; border-radius:%1px; }")
                           .arg(compact ? 10 : 16));
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, compact ? 8 : 22, 12, compact ? 8 : 22);
    boxRow->addWidget(zt_widgets::widgetIcon(QStringLiteral("ic_fd_customer"), 20, 20, zt_widgets::themePrimary(), box));
    field_ = new zt_widgets::SearchField(std::move(o), box);
    QFont bold = field_->lineEdit()->font();
    bold.setBold(true);
    bold.setPointSize(11);
    field_->lineEdit()->setFont(bold);
    boxRow->addWidget(field_, 1);
    // The padding sits in a layout around the box alone, so it does not move the add button, which
    // is added to the outer row after a gap of 12.
    auto* outer = new QHBoxLayout;
    outer->setContentsMargins(options_.fieldPadding);
    outer->addWidget(box, 1);
    row->addLayout(outer, 1);
    row->addSpacing(12);
    // The icon takes half the button's side: 40 gives an icon of 20, 54 one of 27.
    const int size = compact ? 40 : 54;
    auto* add = customerIconButton(QStringLiteral("ic_fd_customer"), size, size / 2, QStringLiteral("customerAddButton"),
                                   this, zt_widgets::themePrimary());
    add->setToolTip(QStringLiteral("Add New Customer"));
    add->setStyleSheet(QStringLiteral("QToolButton { background:#EAF2FC; border-radius:12px; }"));
    connect(add, &QToolButton::clicked, this, [this] {
        if (options_.onAddCustomer) options_.onAddCustomer(zt_core::AddCustomerParam{});
    });
    row->addWidget(add);
}

CustomerSearchField::~CustomerSearchField() = default;

// Builds the box shown when no suggestion matches, with no parent, as the suggestion list receives
// it as a result. A blank text gives null and so no box. The query is captured by value, so both
// offers act on the text they were built for even if typing goes on.
QWidget* CustomerSearchField::buildEmptyResult(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return nullptr;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("customerEmptyResult"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    QPointer<CustomerSearchField> self(this);
    column->addWidget(new AddCustomerTileButton(trimmed, [self, trimmed] {
        // The box is not a child of the field, so the field may be deleted first, and the guarded
        // pointer is tested before its options are read.
        if (!self || !self->options_.onAddCustomer) return;
        zt_core::AddCustomerParam param;
        param.prefillText = trimmed;
        self->options_.onAddCustomer(param);
    }, box));
    // An unset service counts as "not online". The setting is read anew for each empty result, and
    // offersOnlineCustomerSearch() then decides from it and the typed text.
    const bool online = services_.addCustomerOnline && services_.addCustomerOnline();
    if (offersOnlineCustomerSearch(trimmed, online)) {
        auto* look = new QPushButton(box);
        look->setObjectName(QStringLiteral("customerSearchOnline"));
        look->setFlat(true);
        auto* inner = new QHBoxLayout(look);
        inner->setContentsMargins(12, 4, 12, 4);
        inner->addWidget(zt_widgets::widgetIcon(QStringLiteral("search"), 18, 18, std::nullopt, look));
        auto* texts = new QVBoxLayout;
        texts->addWidget(cartLabel(QStringLiteral("Search online"), 11, true, look, QStringLiteral("customerSearchOnlineTitle")));
        texts->addWidget(cartLabel(QStringLiteral("Look up ") + trimmed + QStringLiteral(" on the server"), 9, false,
                                       look, QStringLiteral("customerSearchOnlineSubtitle")));
        inner->addLayout(texts, 1);
        // As in the choice sheet, the height is set by hand because a QPushButton does not measure
        // the layout inside it.
        look->setMinimumHeight(48);
        connect(look, &QPushButton::clicked, this, [self, trimmed] {
            if (self) self->searchOnline(trimmed);
        });
        column->addWidget(look);
    }
    return box;
}

// Looks the text up on the server, lets the user choose when several customers match, stores the
// chosen one and then reports it. The progress display is hidden while the user chooses and shown
// again for the storing step, so each way out has to leave it hidden.
QCoro::Task<void> CustomerSearchField::searchOnline(QString text) {
    const QString trimmed = text.trimmed();
    const std::optional<QString> storeId = services_.storeId ? services_.storeId() : std::nullopt;
    // Checked before any progress is shown, so this exit has nothing to hide.
    if (!storeId || storeId->isEmpty()) {
        zt_core::showSnackBar(this, QStringLiteral("Store not available"));
        co_return;
    }
    // The root navigator outlives the field (a cart rebuild replaces the
    // field while the server answers), so the flow runs on it.
    QPointer<QWidget> root(zt_core::Navigator::of(this));
    if (!root) co_return;
    QPointer<CustomerSearchField> self(this);
    // The services and the callback are copied out of the field before the first wait, so the
    // later steps do not read members of a field that may have been deleted.
    auto services = services_;
    auto onSelected = options_.onResultSelected;
    zt_core::ProgressHelper::showProgress(root, QStringLiteral("Searching..."));
    try {
        std::vector<zt_core::SearchCustomerResult> found;
        if (services.online) found = co_await services.online(trimmed, *storeId);
        // Without the root widget there is no context left for a message or a sheet, so the
        // progress is hidden by the call that takes none.
        if (!root) {
            zt_core::ProgressHelper::hideProgress();
            co_return;
        }
        if (found.empty()) {
            zt_core::showSnackBar(root, QStringLiteral("No customer found online"));
            zt_core::ProgressHelper::hideProgress(root);
            co_return;
        }
        zt_core::SearchCustomerResult taken = found.front();
        // A single match is taken without asking. With two or more the progress is hidden first,
        // so that it does not cover the choice sheet.
        if (found.size() > 1) {
            zt_core::ProgressHelper::hideProgress(root);
            const std::optional<zt_core::SearchCustomerResult> chosen = co_await chooseOnlineCustomer(root, found);
            // A dismissed sheet ends the flow quietly. The progress was already hidden above and
            // has not been shown again, so nothing is left to hide here.
            if (!chosen || !root) co_return;
            taken = *chosen;
            zt_core::ProgressHelper::showProgress(root, QStringLiteral("Loading..."));
        }
        // Waits until the customer has been stored before the selection is reported, because the
        // host reads the customer from the device. Reporting first could make it look for a record
        // that is not there yet.
        if (services.storeOnline) co_await services.storeOnline(taken.phone);
        if (root && self && onSelected) onSelected(taken);
        zt_core::ProgressHelper::hideProgress(root);
    } catch (...) {
        // A failure in any step would otherwise leave the progress display standing. The exception
        // is passed on afterwards, so it stays visible to whoever awaits the task.
        zt_core::ProgressHelper::hideProgress(root);
        throw;
    }
}

}  // namespace rodi::cart

#include "moc_customer_search_field.cpp"
