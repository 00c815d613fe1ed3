/*
 * Shows one scrolling form that adds or edits a customer, either an individual or a company, and
 * hands the saved customer back to whoever opened it. The constructor makes the cubits and the
 * lasting widgets, and rebuildBody then lays out the sections for the current type and market.
 * Cubit states drive the rest: a loaded customer fills the form, a tax lookup fills the billing
 * address, and a finished create closes the page. The type, the country name, the same-as-billing
 * flag and the progress flag are shared by these paths, and deferred or awaited work checks that
 * the page still exists.
 */
#include "rodi/app/ui/customer/add/add_customer_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/ui/customer/add/customer_form_sections.h"
#include "rodi/app/ui/customer/add/shipping_address_form.h"
#include "rodi/domain/customers/add_customer_rules.h"
#include "rodi/domain/customer_display/customer_display_service.h"
#include "rodi/domain/customers/create_customer_cubit.h"
#include "rodi/domain/customers/get_customer_cubit.h"
#include "rodi/domain/customers/get_gst_details_cubit.h"
#include "rodi/domain/customers/get_postal_address_cubit.h"
#include "rodi/domain/customers/get_state_cubit.h"
#include "rodi/domain/usecases/catalogue/master_data_use_cases.h"
#include "rodi/domain/usecases/customers/customer_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/setting_helper.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/utils/market_utils.h"
#include "zt_core/utils/name_utils.h"
#include "zt_core/widgets/core_dialogs.h"
#include "zt_core/widgets/progress_helper.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kAddCustomerTag = QStringLiteral("AddCustomerPage");

void addCustomerLog(const QString& line) { zt_logging::LogEngine::instance().debug(line, kAddCustomerTag); }

QLabel* addCustomerCaption(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 600; color: #1F2933;"));
    return label;
}

// Reads the country from the session's store record. No store in the session, no registered use
// case and a failed read all give nullopt, which loadCompanyTaxConfiguration takes as "keep the
// defaults".
QCoro::Task<std::optional<QString>> addCustomerStoreCountryOfSession() {
    const std::optional<qint64> storeId = zt_auth::SessionManager::instance().storeID();
    if (!storeId) co_return std::nullopt;
    auto stores = zt_core::CoreDependencyInjection::inject<GetStoresUseCase>();
    if (!stores) co_return std::nullopt;
    const zt_core::Resource<zt_core::StoreDetail> store = co_await stores->getStoreById(*storeId);
    if (const auto* found = std::get_if<zt_core::Result<zt_core::StoreDetail>>(&store)) co_return found->data.country;
    co_return std::nullopt;
}

// Yes or No; only the buttons close it.
QCoro::Task<bool> addCustomerAsk(QWidget* context, QString title, QString message) {
    // The flag is shared by this coroutine and the dialog's tap callback, so it stays valid
    // whichever of them is released last. It starts false and only the Yes tap sets it, so No
    // needs no callback.
    auto yes = std::make_shared<bool>(false);
    zt_core::AlertDialogOptions options;
    options.message = std::move(message);
    options.negativeButtonText = QStringLiteral("No");
    options.onPositiveTap = [yes] { *yes = true; };
    co_await zt_core::alertDialog(context, QStringLiteral("Yes"), std::move(title), options);
    co_return *yes;
}

}  // namespace

// The entries are functions, not values: the tax validation setting and the customer display are
// read at the moment they are asked, so a change made while the page is open counts at the next
// check.
AddCustomerPageServices AddCustomerPageServices::fromLocator() {
    AddCustomerPageServices s;
    s.storeCountry = addCustomerStoreCountryOfSession;
    s.gstValidationOn = [] { return zt_core::SettingHelper::isEnableGSTValidation(); };
    s.customerDisplayEnabled = [] { return CustomerDisplayService::instance().isEnabled(); };
    return s;
}

// Built on the first call and shared from then on. It is returned by reference and each page takes
// a copy, so replacing an entry affects pages opened later, not one already open.
AddCustomerPageServices& AddCustomerPage::defaultServices() {
    static AddCustomerPageServices services = AddCustomerPageServices::fromLocator();
    return services;
}

QCoro::Task<std::optional<zt_core::CustomerDetail>> AddCustomerPage::navigate(
    QWidget* context, std::optional<zt_core::AddCustomerParam> param) {
    auto* page = new AddCustomerPage(std::move(param), defaultServices());
    const QVariant result = co_await zt_core::AppNavigator::adaptivePush(context, page, zt_core::AdaptivePushOptions{});
    // The page's result comes back as a QVariant. Only a CustomerDetail, as popped by
    // onCreateState after a save, counts; closing the page any other way carries another type or
    // none and gives nullopt.
    if (result.metaType() != QMetaType::fromType<zt_core::CustomerDetail>()) co_return std::nullopt;
    co_return result.value<zt_core::CustomerDetail>();
}

// The order matters: the cubits come first because the address cards and the company form receive
// them, then the lasting widgets, and only then rebuildBody, which places those widgets without
// testing them for null.
AddCustomerPage::AddCustomerPage(std::optional<zt_core::AddCustomerParam> param, AddCustomerPageServices services,
                                 QWidget* parent)
    : QWidget(parent), param_(std::move(param)), services_(std::move(services)) {
    setObjectName(QStringLiteral("addCustomerPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#addCustomerPage { background: #F5F7FA; }"));
    getCustomer_ = new GetCustomerCubit({}, this);
    states_ = new GetStateCubit({}, this);
    postal_ = new GetPostalAddressCubit({}, this);
    gstDetails_ = new GetGstDetailsCubit({}, this);
    createCustomer_ = new CreateCustomerCubit({}, {}, this);
    // Only these three cubits are listened to here. The states and postal cubits are handed to the
    // two address cards instead.
    connect(getCustomer_, &zt_core::StateNotifier::stateChanged, this, [this] { onCustomerState(); });
    connect(gstDetails_, &zt_core::StateNotifier::stateChanged, this, [this] { onGstState(); });
    connect(createCustomer_, &zt_core::StateNotifier::stateChanged, this, [this] { onCreateState(); });

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new zt_widgets::SideSheetHeaderAppBar(
        isEditing() ? QStringLiteral("Edit Customer") : QStringLiteral("Add New Customer"),
        QStringLiteral("Some informative text to provide context to user about the options and actions"), true, false,
        this));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("addCustomerScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("addCustomerContent"));
    body_ = new QVBoxLayout(content);
    body_->setContentsMargins(16, 12, 16, 12);
    body_->setSpacing(12);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    // The credit balance card.
    creditCard_ = new QWidget(content);
    creditCard_->setObjectName(QStringLiteral("creditBalanceCard"));
    creditCard_->setAttribute(Qt::WA_StyledBackground);
    creditCard_->setStyleSheet(QStringLiteral("#creditBalanceCard { background: white; border-radius: 10px; }"));
    auto* creditRow = new QHBoxLayout(creditCard_);
    creditRow->addWidget(new QLabel(QStringLiteral("Credit Balance"), creditCard_));
    creditRow->addStretch(1);
    creditValue_ = new QLabel(creditCard_);
    creditValue_->setObjectName(QStringLiteral("creditBalanceValue"));
    creditValue_->setTextFormat(Qt::PlainText);  // a refresh's failure is the back office's text
    creditRow->addWidget(creditValue_);
    creditEye_ = new QPushButton(creditCard_);
    creditEye_->setObjectName(QStringLiteral("creditBalanceEye"));
    creditEye_->setFlat(true);
    // The eye changes only what is displayed; the balance itself is worked out again from the
    // cubit state in refreshCreditCard.
    connect(creditEye_, &QPushButton::clicked, this, [this] {
        balanceVisible_ = !balanceVisible_;
        refreshCreditCard();
    });
    creditRow->addWidget(creditEye_);
    creditCard_->setVisible(param_ && param_->flag);

    // The address cards stand in both layouts and keep their entries.
    billingCard_ = new ShippingAddressExpansionFrom(QStringLiteral("billingAddressCard"),
                                                    QStringLiteral("Add ") + QStringLiteral("Billing") +
                                                        QStringLiteral(" Address"),
                                                    isEditing(), states_, postal_, content);
    sameAsBillingBox_ = new QCheckBox(QStringLiteral("Same as billing address"), content);
    sameAsBillingBox_->setObjectName(QStringLiteral("sameAsBillingAddress"));
    sameAsBillingBox_->setChecked(true);
    // Listens to clicked, which Qt emits for the user's click but not for setChecked. Code that
    // ticks the box while filling addresses therefore does not start a copy over the shipping
    // address it has just set.
    connect(sameAsBillingBox_, &QCheckBox::clicked, this, [this](bool ticked) { handleSameBillingAsShippingChanged(ticked); });
    // Told to open in edit mode with the flag off, which never holds here: the flag starts on.
    shippingCard_ = new ShippingAddressExpansionFrom(QStringLiteral("shippingAddressCard"),
                                                     QStringLiteral("Add Shipping Address"),
                                                     isEditing() && !sameAsBilling_, states_, postal_, content);
    shippingCard_->setCardEnabled(!sameAsBilling_);
    optionalCaption_ = addCustomerCaption(QStringLiteral("Optional"), QStringLiteral("optionalCaption"), content);
    contactCaption_ = addCustomerCaption(QStringLiteral("Contact Person Details"), QStringLiteral("contactCaption"), content);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("addCustomerBottomBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#addCustomerBottomBar { background: white; border-top: 1px solid #E4E7EB; }"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 10, 16, 10);
    saveButton_ = new QPushButton(isEditing() ? QStringLiteral("Update") : QStringLiteral("Save"), bar);
    saveButton_->setObjectName(QStringLiteral("saveCustomerButton"));
    saveButton_->setMinimumHeight(40);
    saveButton_->setStyleSheet(QStringLiteral("QPushButton { background: #1F6FEB; color: white; border-radius: 8px; "
                                              "font-weight: 600; }"));
    // handleSave is a coroutine, so the press only starts it, and the guard takes what it throws
    // under this page's log tag.
    connect(saveButton_, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(handleSave(), kAddCustomerTag); });
    barRow->addWidget(saveButton_);
    outer->addWidget(bar);

    // Opening, in order: the type, every stored state, the store's country,
    // the search text, and in edit mode the customer.
    if (isEditing()) {
        const auto& gst = param_->customer->gstNumber;
        // Settled before the first rebuildBody so that the right sections are built at once. Only
        // a tax number with visible characters makes a company: a stored "  " trims to nothing and
        // leaves the default type, which prefillCustomerDetail can still correct from the loaded
        // record.
        if (gst && !gst->trimmed().isEmpty()) customerType_ = zt_core::CustomerType::company;
    }
    rebuildBody();
    refreshCreditCard();
    zt_logging::runGuarded(states_->getStates(std::nullopt), kAddCustomerTag);
    zt_logging::runGuarded(loadCompanyTaxConfiguration(), kAddCustomerTag);
    QPointer<AddCustomerPage> self(this);
    // Waits for the next turn of the event loop, so the sections are filled after the constructor
    // has returned. The search text goes in first and the edited customer, if there is one, is
    // written after it.
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        if (self->customerForm_ && self->param_) self->customerForm_->setLabel(self->param_->prefillText);
        if (self->isEditing()) self->quickPrefill();
    });
    // The credit card shows the back office's balance: with it on, the local
    // record is refreshed from the back office.
    if (isEditing()) {
        zt_logging::runGuarded(getCustomer_->getCustomer(param_->customer->id, param_->flag), kAddCustomerTag);
    }
}

// A page closed during a lookup or a create takes with it the state handlers that would have
// hidden the progress, so the destructor hides it, but only if this page was the one showing it.
AddCustomerPage::~AddCustomerPage() {
    if (progressShown_) zt_core::ProgressHelper::hideProgress();
}

CustomerForm* AddCustomerPage::customerForm() const { return customerForm_; }
CompanyForm* AddCustomerPage::companyForm() const { return companyForm_; }
ContactPersonDetail* AddCustomerPage::contactPersonDetail() const { return contactForm_; }
OptionalCustomerForm* AddCustomerPage::optionalForm() const { return optionalForm_; }

// Worked out from the country name on every call, so the answer can change once the store's
// country has arrived.
bool AddCustomerPage::isVatMarket() const { return zt_core::MarketUtils::isVatMarket(countryName_); }

QCoro::Task<void> AddCustomerPage::loadCompanyTaxConfiguration() {
    if (!services_.storeCountry) co_return;
    // The page can be closed while the store is being read, so after the await members are reached
    // only through this guarded pointer.
    QPointer<AddCustomerPage> self(this);
    std::optional<QString> country;
    try {
        country = co_await services_.storeCountry();
    } catch (const std::exception&) {
        co_return;  // the store record cannot be read: India and "GST Number" stay
    }
    if (!self || !country) co_return;
    const QString trimmed = country->trimmed();
    // Must be read before the country name is replaced, as the comparison after the rebuild needs
    // the market the sections were built for.
    const bool wasVat = self->isVatMarket();
    // A blank country keeps the country name already held, and with it the market, while the tax
    // label is still worked out from the blank text.
    if (!trimmed.isEmpty()) self->countryName_ = trimmed;
    self->taxLabel_ = zt_core::MarketUtils::customerTaxNumberLabelForCountry(trimmed);
    self->rebuildBody();
    // A market change makes the tax sections anew: an edited customer is put back into them.
    if (self->isEditing() && wasVat != self->isVatMarket()) {
        const GetCustomerState state = self->getCustomer_->state();
        // The loaded record is preferred because it fills more, such as the contact person, the
        // notes and the identity numbers. Before it arrives, the shorter record passed to the page
        // has to do, and onCustomerState brings the rest later.
        if (const auto* loaded = std::get_if<GetCustomerResult>(&state)) {
            self->prefillCustomerDetail(loaded->customer);
        } else {
            self->quickPrefill();
        }
    }
}

// Asking for the current type does nothing, which lets prefillCustomerDetail call this every time
// without losing sections that are already right.
void AddCustomerPage::selectType(zt_core::CustomerType type) {
    if (type == customerType_) return;
    customerType_ = type;
    rebuildBody();
}

// Drops the sections of the other layout with what was typed in them; the type
// selection, the address cards, the captions and the check box are kept and
// re-placed.
void AddCustomerPage::rebuildBody() {
    // Deleting a layout item frees the item, not its widget. The widgets stay children of the
    // content widget, so they can be placed again below in the order of the new layout.
    QWidget* content = body_->parentWidget();
    while (QLayoutItem* item = body_->takeAt(0)) delete item;
    const bool individual = customerType_ == zt_core::CustomerType::individual;
    if (typeSelection_) {
        typeSelection_->setSelected(customerType_);
    } else {
        // The choice is applied on the next turn of the event loop, so the selection widget has
        // finished handling its click before the body around it is taken apart.
        typeSelection_ = new CustomerTypeSelection(customerType_, [this](zt_core::CustomerType t) {
            QTimer::singleShot(0, this, [this, t] { selectType(t); });
        }, content);
    }
    const bool vat = isVatMarket();
    // A market change (the store's country arriving) rebuilds the sections too.
    const auto dropIf = [](auto& section, bool drop) {
        if (section && drop) {
            section->hide();
            section->deleteLater();
            section = nullptr;
        }
    };
    dropIf(customerForm_, !individual);
    // A section remembers the market it was built for in its vatMarket property. If it was built
    // with false and the store turns out to be in a VAT market, false differs from true and it is
    // dropped, then built again with the "Emirates ID" label and the strict flag off.
    dropIf(optionalForm_, !individual || (optionalForm_ && optionalForm_->property("vatMarket").toBool() != vat));
    dropIf(companyForm_, individual || (companyForm_ && companyForm_->property("vatMarket").toBool() != vat));
    // The contact section, like the customer form, has no market of its own, so a market change
    // leaves it and its entries in place.
    dropIf(contactForm_, individual);

    body_->addWidget(creditCard_);
    body_->addWidget(typeSelection_);
    if (individual) {
        if (!customerForm_) customerForm_ = new CustomerForm(services_.customerDisplayEnabled, content);
        if (!optionalForm_) {
            optionalForm_ = new OptionalCustomerForm(vat ? QStringLiteral("Emirates ID") : QStringLiteral("PAN No"), !vat, content);
            // Needed by the drop test above on the next rebuild; without it the property would
            // read as false and a VAT section would be thrown away each time.
            optionalForm_->setProperty("vatMarket", vat);
        }
        body_->addWidget(customerForm_);
        body_->addWidget(billingCard_);
        body_->addWidget(sameAsBillingBox_);
        body_->addWidget(shippingCard_);
        body_->addWidget(optionalCaption_);
        body_->addWidget(optionalForm_);
        optionalCaption_->show();
        contactCaption_->hide();
    } else {
        if (!companyForm_) {
            CompanyForm::Options options;
            options.taxLabel = taxLabel_;
            options.strictGstFormat = !vat;
            options.panLabel = vat ? QStringLiteral("Company Emirates ID") : QStringLiteral("Company PAN Number");
            options.strictPanFormat = !vat;
            options.gstValidationOn = services_.gstValidationOn;
            companyForm_ = new CompanyForm(options, gstDetails_, content);
            companyForm_->setProperty("vatMarket", vat);
        }
        if (!contactForm_) {
            QPointer<AddCustomerPage> self(this);
            // Looks the company form up at each call instead of keeping a pointer to it, because a
            // market change replaces that form while this section stays. With no company form
            // there is no phone to offer.
            contactForm_ = new ContactPersonDetail([self]() -> std::optional<std::pair<QString, QString>> {
                if (!self || !self->companyForm_) return std::nullopt;
                return self->companyForm_->getPhoneData();
            }, content);
        }
        body_->addWidget(companyForm_);
        body_->addWidget(contactCaption_);
        body_->addWidget(contactForm_);
        body_->addWidget(billingCard_);
        body_->addWidget(sameAsBillingBox_);
        body_->addWidget(shippingCard_);
        optionalCaption_->hide();
        contactCaption_->show();
    }
    body_->addStretch(1);
    // Qt does not show a child created under a parent that is already visible, so sections built
    // after the page has opened are shown here. Dropped sections are null by now and are skipped.
    for (QWidget* w : {static_cast<QWidget*>(customerForm_.data()), static_cast<QWidget*>(optionalForm_.data()),
                       static_cast<QWidget*>(companyForm_.data()), static_cast<QWidget*>(contactForm_.data())}) {
        if (w) w->show();
    }
}

// Chooses the text in a fixed order: a failed load, a refresh notice on a local record, the
// waiting mark, and last the figure or its mask. The eye therefore hides figures only; messages
// stay readable.
void AddCustomerPage::refreshCreditCard() {
    const GetCustomerState state = getCustomer_->state();
    const auto* loaded = std::get_if<GetCustomerResult>(&state);
    // A local record's balance is no figure: the back office's is awaited,
    // and a refresh that failed shows why instead.
    const bool loading = isEditing() && (!loaded || (!loaded->fromBackOffice && !loaded->notice));
    // The loaded balance wins over the one kept by the last prefill, and with neither the value is
    // 0. Zero skips the balance rule, so an awaited balance of 0 reads "0.00" when shown and
    // "****" when hidden.
    double value = loaded ? loaded->customer.accountDetail.balance : creditBalance_.value_or(0);
    if (value != 0) value = validateCustomerBalance(value);
    const auto* failed = std::get_if<GetCustomerError>(&state);
    if (isEditing() && failed) {
        creditValue_->setText(failed->message);
    } else if (isEditing() && loaded && !loaded->fromBackOffice && loaded->notice) {
        creditValue_->setText(*loaded->notice);
    } else if (loading) {
        creditValue_->setText(QStringLiteral("…"));
    } else {
        creditValue_->setText(balanceVisible_ ? QString::number(value, 'f', 2) : QStringLiteral("****"));
    }
    // An open eye while the value is hidden, a crossed-out one while it shows.
    creditEye_->setText(balanceVisible_ ? QStringLiteral("Hide") : QStringLiteral("Show"));
}

// Fills the form from the short record the page was opened with, so it is not empty while the full
// one loads. It reads the customer in the parameter without a test, so it may be called only in
// edit mode.
void AddCustomerPage::quickPrefill() {
    const zt_core::SelectedCustomer& customer = *param_->customer;
    if (customerType_ == zt_core::CustomerType::company && companyForm_) {
        // The third argument, the PAN, goes in empty here; prefillCustomerDetail supplies it once
        // the full record has loaded. A missing phone code becomes "91".
        companyForm_->setCompany(customer.firstName, customer.gstNumber.value_or(QString()), QString(), customer.phone,
                                 customer.phoneCode.value_or(QStringLiteral("91")));
        if (contactForm_) contactForm_->setData(customer.email.value_or(QString()));
        sameAsBilling_ = true;
        sameAsBillingBox_->setChecked(true);
    } else if (customerForm_) {
        customerForm_->setCustomer(customer);
    }
    billingCard_->expand();
    QPointer<AddCustomerPage> self(this);
    // Copied by value because the addresses are put in on a later turn, after this method and its
    // references are gone. putAddresses then decides the same-as-billing flag afresh.
    const auto addresses = customer.address;
    QTimer::singleShot(0, this, [self, addresses] {
        if (self) self->putAddresses(addresses);
    });
}

// Puts the picked addresses into their cards. A missing pick leaves that card's entries as they
// are.
void AddCustomerPage::putAddresses(const std::vector<zt_core::CustomerAddress>& addresses) {
    const AddressPick pick = AddCustomerRules::pickAddresses(addresses);
    if (pick.shipping) shippingCard_->form()->setAddress(*pick.shipping);
    if (pick.billing) billingCard_->form()->setAddress(*pick.billing);
    // Both addresses must be present and judged the same. A customer with only a billing address
    // therefore opens with the box unticked and the shipping card enabled.
    sameAsBilling_ = pick.billing && pick.shipping && pick.sameAsBilling;
    sameAsBillingBox_->setChecked(sameAsBilling_);
    shippingCard_->setCardEnabled(!sameAsBilling_);
}

// Fills every section from the full record. It may run more than once: after the first load, and
// again when a market change has built new tax sections.
void AddCustomerPage::prefillCustomerDetail(const zt_core::CustomerDetail& customer) {
    if (param_ && param_->flag) {
        // Kept so that the card still has a figure when the cubit's state no longer holds a
        // customer.
        creditBalance_ = customer.accountDetail.balance;
        refreshCreditCard();
    }
    // Must come before the filling: a change of type drops the other layout's sections, and
    // anything written into them earlier would go with them.
    selectType(customer.info.customerType);
    const QString fullName =
        zt_core::buildFullName(customer.info.firstName, customer.info.middleName.value_or(QString()),
                               customer.info.lastName.value_or(QString()));
    if (customer.info.customerType == zt_core::CustomerType::company) {
        if (companyForm_) {
            companyForm_->setCompany(fullName, customer.companyInfo ? customer.companyInfo->gstNumber : QString(),
                                     customer.identity.panNumber.value_or(QString()), customer.info.phone,
                                     customer.info.phoneCode.value_or(QStringLiteral("91")));
        }
        if (contactForm_) {
            contactForm_->setData(customer.info.email.value_or(QString()),
                                  customer.companyInfo ? customer.companyInfo->companyContactPersonName : std::nullopt,
                                  customer.companyInfo ? customer.companyInfo->companyContactPersonPhone : std::nullopt,
                                  customer.companyInfo ? std::optional(customer.companyInfo->countryCodeForCompanyPerson)
                                                       : std::nullopt);
        }
    } else if (customerForm_) {
        customerForm_->setCustomerDetail(customer.info.email.value_or(QString()), fullName,
                                         customer.info.gender.value_or(QString()), customer.info.phone,
                                         customer.info.phoneCode.value_or(QStringLiteral("91")));
    }
    putAddresses(customer.addresses);
    if (optionalForm_) {
        // Each identity number is taken from the identity block first, then from the customer's
        // own info, and is empty if neither has it. In the company layout there is no optional
        // section and these values are not shown.
        optionalForm_->setData(customer.identity.aadhaarNumber.value_or(customer.info.aadharNumber.value_or(QString())),
                               customer.info.anniversary, customer.info.DOB, customer.info.notes,
                               customer.identity.panNumber.value_or(customer.info.panNumber.value_or(QString())));
    }
}

// Runs for every state of the customer cubit. The credit card is redrawn each time, while the form
// is filled from the first loaded record only.
void AddCustomerPage::onCustomerState() {
    refreshCreditCard();
    const GetCustomerState state = getCustomer_->state();
    const auto* loaded = std::get_if<GetCustomerResult>(&state);
    // The form is filled once: the back office's copy arriving later brings
    // the balance, never a second fill over what was typed meanwhile.
    if (!loaded || prefilled_) return;
    // Set before the fill is queued, not inside it, so a second result arriving before the timer
    // fires cannot queue another fill.
    prefilled_ = true;
    QPointer<AddCustomerPage> self(this);
    const zt_core::CustomerDetail customer = loaded->customer;
    QTimer::singleShot(0, this, [self, customer] {
        if (self) self->prefillCustomerDetail(customer);
    });
}

void AddCustomerPage::handleSameBillingAsShippingChanged(bool ticked) {
    // The flag still holds the old choice here, so it must be assigned after this test. Ticking
    // copies billing over shipping, and unticking copies too, so the shipping card opens for
    // editing with the current billing address instead of an older entry.
    if (sameAsBilling_ || ticked) copyBillingAddressToShipping();
    sameAsBilling_ = ticked;
    shippingCard_->setCardEnabled(!ticked);
}

void AddCustomerPage::copyBillingAddressToShipping() {
    AddressSectionData copy = billingCard_->form()->getAllData();
    // The shipping address keeps its own id; only its contents come from billing. With billing id
    // 12 and shipping id 15, the copy is set under 15, so the two remain separate addresses on an
    // update.
    copy.addressId = shippingCard_->form()->getAllData().addressId;
    shippingCard_->form()->setAddress(copy);
}

// Follows a tax number lookup. The loading state shows the progress, and any other state first
// hides it, so a failed lookup also frees the page and leaves the addresses alone.
void AddCustomerPage::onGstState() {
    const GetGstDetailsState state = gstDetails_->state();
    if (std::holds_alternative<GetGstDetailsLoading>(state)) {
        zt_core::ProgressHelper::showProgress(this, AddCustomerRules::fetchingTaxDetailsText(taxLabel_));
        progressShown_ = true;
        return;
    }
    if (progressShown_) {
        zt_core::ProgressHelper::hideProgress(this);
        progressShown_ = false;
    }
    const auto* result = std::get_if<GetGstDetailsResult>(&state);
    if (!result) return;
    const std::optional<AddressSectionData> address = AddCustomerRules::addressFromGst(result->response, countryName_);
    // A response that gives no address leaves the billing card with what was typed.
    if (!address) return;
    QPointer<AddCustomerPage> self(this);
    QTimer::singleShot(0, this, [self, address] {
        if (!self) return;
        self->billingCard_->expand();
        self->billingCard_->form()->setAddress(*address);
        // The shipping card mirrors billing while the box is ticked, so it takes over the fetched
        // address too.
        if (self->sameAsBilling_) self->copyBillingAddressToShipping();
    });
}

// Follows the create or update that handleSave sends. It shares the progress flag with the tax
// lookup, and that flag tells the destructor whether there is anything left to hide.
void AddCustomerPage::onCreateState() {
    const CreateCustomerState state = createCustomer_->state();
    if (std::holds_alternative<CreateCustomerLoading>(state)) {
        zt_core::ProgressHelper::showProgress(this);
        progressShown_ = true;
        return;
    }
    if (progressShown_) {
        zt_core::ProgressHelper::hideProgress(this);
        progressShown_ = false;
    }
    if (const auto* error = std::get_if<CreateCustomerError>(&state)) {
        // The page stays open after an error with the entries intact, so the user can correct them
        // and press the button again.
        zt_core::showSnackBar(this, error->message);
    } else if (const auto* saved = std::get_if<CreateCustomerResult>(&state)) {
        zt_core::SnackBarOptions success;
        success.alertType = zt_core::AlertType::success;
        zt_core::showSnackBar(this, QStringLiteral("Customer added successfully."), success);
        // Closes the page with the saved customer; navigate unpacks this value for its caller.
        zt_core::AppNavigator::pop(this, QVariant::fromValue(saved->customer));
    }
}

// Tells whether the local records already hold this phone. A blank phone or an unregistered use
// case counts as not found, so neither holds up a save.
QCoro::Task<bool> AddCustomerPage::findLocalCustomerByPhone(QString phone) {
    const QString wanted = phone.trimmed();
    if (wanted.isEmpty()) co_return false;
    auto search = zt_core::CoreDependencyInjection::inject<SearchCustomerUseCase>();
    if (!search) co_return false;
    const std::vector<zt_core::SearchCustomerResult> found = co_await search->offline(wanted);
    for (const auto& customer : found) {
        // The search may return more than exact matches, so only an equal trimmed phone counts: a
        // search for 98765 does not match a customer stored with 9876543210. The phone code plays
        // no part.
        if (customer.phone.trimmed() == wanted) co_return true;
    }
    co_return false;
}

// Validates the sections, builds the request, asks what must be asked and then sends. Nothing is
// awaited until the request is built, so it holds the entries as they stood at the press, whatever
// is typed while a question is open.
QCoro::Task<void> AddCustomerPage::handleSave() {
    QPointer<AddCustomerPage> self(this);
    // One save at a time: a second press while the first still checks the
    // phone or asks would send a second create.
    if (saving_) co_return;
    saving_ = true;
    // Clears the flag on every way out, whether an early return, an exception or the normal end,
    // so a refused save never blocks the next press. It goes through the guarded pointer because
    // the page may be gone by then.
    struct SaveDone {
        QPointer<AddCustomerPage> page;
        ~SaveDone() {
            if (page) page->saving_ = false;
        }
    } saveDone{self};
    const bool individual = customerType_ == zt_core::CustomerType::individual;
    // Returns nothing, so each check can log its reason and leave the coroutine in one statement.
    const auto stop = [](const char* line) { addCustomerLog(QString::fromLatin1(line)); };
    if (individual) {
        if (customerForm_ && !customerForm_->validate()) co_return stop("Customer Not found");
        if (customerForm_ && !customerForm_->validatePhoneOnSave()) co_return stop("Customer phone is invalid");
        if (optionalForm_ && !optionalForm_->validate()) co_return stop("Optional customer details are invalid");
        const bool displayOn = services_.customerDisplayEnabled && services_.customerDisplayEnabled();
        // Consent is asked only for a new individual while the customer display is on, since that
        // is where the customer sees it. Editing skips the check.
        if (!isEditing() && displayOn && customerForm_ && !customerForm_->getAllData().consent) {
            zt_core::showSnackBar(this, QStringLiteral("Please ask the customer to confirm and tick the consent checkbox "
                                                       "before saving — they can see it on the customer-facing display."));
            co_return;
        }
    } else {
        if (companyForm_ && !companyForm_->validate()) co_return stop("Company Not found");
        if (companyForm_ && !companyForm_->validateGstOnSave()) co_return stop("Company tax number is invalid");
        if (companyForm_ && !companyForm_->validatePhoneOnSave()) co_return stop("Company phone is invalid");
        if (contactForm_ && !contactForm_->validate()) co_return stop("Company Contact Person Detail Not found");
        if (contactForm_ && !contactForm_->validatePhoneOnSave()) co_return stop("Company Contact Person phone is invalid");
    }
    if (!isVisible()) co_return;
    if (!billingCard_->form()->validate()) {
        // A collapsed card would hide the fields that failed, so it is opened before the save
        // stops.
        billingCard_->expand();
        co_return stop("Billing Address Not found");
    }
    if (!sameAsBilling_) {
        if (!shippingCard_->form()->validate()) {
            shippingCard_->expand();
            co_return stop("Shipping Address Not found");
        }
    } else {
        // Copied again at save time because billing may have been edited since the box was ticked.
        // It has to happen before the shipping data is read below, or the request would carry the
        // older copy.
        copyBillingAddressToShipping();
    }
    const AddressSectionData billing = billingCard_->form()->getAllData();
    const AddressSectionData shipping = shippingCard_->form()->getAllData();

    zt_core::CustomerCreateRequest request;
    // Stays empty unless the rules find a phone change, and an empty value skips the question
    // about it further down.
    std::optional<zt_core::UpdateCustomerPhoneRequest> phoneRequest;
    if (!individual) {
        if (!companyForm_) {
            zt_core::showSnackBar(this, QStringLiteral("Data Not found"));
            co_return;
        }
        const CompanySectionData company = companyForm_->getAllData();
        std::optional<ContactPersonData> contact;
        if (contactForm_) contact = contactForm_->getAllData();
        // The company's phone also goes into building the addresses. The last argument is true for
        // a new customer and false for an edited one.
        request = AddCustomerRules::companyRequest(
            company, contact, AddCustomerRules::buildAddresses(billing, shipping, company.phone, !isEditing()));
        phoneRequest = AddCustomerRules::phoneChangeRequest(isEditing(), company.phoneChanged, company.loadedPhone,
                                                            company.phone);
    } else {
        if (!customerForm_) {
            zt_core::showSnackBar(this, QStringLiteral("Data Not found"));
            co_return;
        }
        const IndividualSectionData customer = customerForm_->getAllData();
        std::optional<OptionalDetailsData> optional;
        if (optionalForm_) optional = optionalForm_->getAllData();
        request = AddCustomerRules::individualRequest(
            customer, optional, AddCustomerRules::buildAddresses(billing, shipping, customer.phone, !isEditing()));
        phoneRequest = AddCustomerRules::phoneChangeRequest(isEditing(), customer.phoneChanged, customer.loadedPhone,
                                                            customer.phone);
    }

    if (!isEditing()) {
        // Only a new customer is looked up, as an edited one would find its own record.
        const bool exists = co_await findLocalCustomerByPhone(request.phone);
        // The page may have been closed or hidden during the search, and then no question is asked
        // and nothing is sent. The pointer has to be tested before it is used for the visibility
        // check.
        if (!self || !self->isVisible()) co_return;
        if (exists) {
            const bool update = co_await addCustomerAsk(
                self, QStringLiteral("This customer already exists in the system."),
                QStringLiteral("Phone number (") + request.phone + QStringLiteral(") is already exist. Do you want to update?"));
            // No ends the save and leaves the form as it is. Yes goes on to the same save call as
            // for an unknown phone.
            if (!self || !update) co_return;
        }
    }
    // A change the back office already took (the create failed after it) is
    // neither asked again nor sent again.
    if (phoneRequest && !self->createCustomer_->phoneChangeDone(*phoneRequest)) {
        const bool change = co_await addCustomerAsk(
            self, QStringLiteral("Update Phone Number"),
            QStringLiteral("Do you want to update the Phone Number - ") + phoneRequest->phone + QStringLiteral(" ?"));
        // Refusing the phone change stops the whole save, so the other edits are not sent without
        // it.
        if (!self || !change) co_return;
    }
    // The outcome is not read here; it reaches onCreateState through the cubit's states. The
    // saving flag stays set until this await ends, so presses made meanwhile are ignored.
    co_await self->createCustomer_->saveCustomer(phoneRequest, std::move(request));
}

}  // namespace rodi

#include "moc_add_customer_page.cpp"
