/*
 * Collects a one-off discount through a form and hands it back as the answer of the route that
 * holds the widget. Clicks and edits run through setScope, setType, toggleProduct and
 * setSelectAll, which keep scope_, type_ and productIds_ in step with the widgets. The product
 * rows are thrown away and rebuilt from that state on each change. save() validates the fields,
 * builds the discount and pops it as a one-element vector, the type navigate() looks for. The
 * constructor must create the widgets before it calls the setters, since those write to them
 * directly.
 */
#include "rodi/app/ui/apply_discount/add_discount_page.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/common/cart_option_widgets.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/utils/date_time_utils.h"
#include "zt_core/widgets/snack_bar.h"

namespace rodi {

namespace {

// Starts hidden, so the label takes no room in the card until showFieldError has a message for it.
QLabel* fieldErrorLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: #D92D20; font-size: 12px;"));
    label->hide();
    return label;
}

// No message both clears and hides the label, so a corrected field loses its old error on the next
// check.
void showFieldError(QLabel* label, const std::optional<QString>& message) {
    label->setText(message.value_or(QString()));
    label->setVisible(message.has_value());
}

QString itemDiscountRadioStyle(bool chosen) {
    return chosen ? QStringLiteral("color: #1D1D1F; font-weight: 600;") : QStringLiteral("color: #98A2B3;");
}

}  // namespace

// Suspends until the route closes. The page is created without a parent and handed to adaptivePush
// together with the context it opens from.
QCoro::Task<std::optional<std::vector<zt_core::DiscountPtr>>> AddDiscountPage::navigate(
    QWidget* context, std::vector<zt_core::CartItem> lines) {
    auto* page = new AddDiscountPage(std::move(lines), true);
    const QVariant answer = co_await zt_core::AppNavigator::adaptivePush(context, page);
    // Leaving through the title bar or any other pop without a value yields a variant that does
    // not convert, which becomes nullopt. The type tested here must stay the one save() wraps.
    if (answer.canConvert<std::vector<zt_core::DiscountPtr>>()) co_return answer.value<std::vector<zt_core::DiscountPtr>>();
    co_return std::nullopt;
}

// With ownPage the widget brings its own title bar; embedded in another page it leaves that out.
// The rest of the form is the same in both cases.
AddDiscountPage::AddDiscountPage(std::vector<zt_core::CartItem> lines, bool ownPage, QWidget* parent)
    : QWidget(parent), lines_(std::move(lines)) {
    setObjectName(QStringLiteral("addDiscountPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#addDiscountPage { background: #F5F7FA; }"));
    // Starts with everything chosen, one entry per cart line and not per product. Lines for
    // products 7, 7 and 9 give the list 7, 7, 9, so its size equals the number of lines and
    // "Select All" starts out checked.
    for (const auto& line : lines_) productIds_.append(line.productId);
    // The callbacks below hold this guarded pointer, which turns null when the page is destroyed,
    // and test it before touching a member.
    QPointer<AddDiscountPage> self(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (ownPage) outer->addWidget(cart_options::titleBar(QStringLiteral("Add New Discount"), true, this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("addDiscountContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);

    auto* nameCard = cart_options::section(QStringLiteral("itemDiscountNameSection"), content);
    cart_options::sectionLayout(nameCard)->addWidget(cart_options::heading(QStringLiteral("Discount Name"), nameCard));
    name_ = new QLineEdit(nameCard);
    name_->setObjectName(QStringLiteral("itemDiscountName"));
    cart_options::sectionLayout(nameCard)->addWidget(name_);
    nameError_ = fieldErrorLabel(QStringLiteral("itemDiscountNameError"), nameCard);
    cart_options::sectionLayout(nameCard)->addWidget(nameError_);
    column->addWidget(nameCard);

    auto* scopeCard = cart_options::section(QStringLiteral("itemDiscountScopeSection"), content);
    cart_options::sectionLayout(scopeCard)->addWidget(cart_options::heading(QStringLiteral("Discount For"), scopeCard));
    auto* scopeRow = new QHBoxLayout;
    products_ = new QRadioButton(QStringLiteral("Products"), scopeCard);
    products_->setObjectName(QStringLiteral("itemDiscountScopeProducts"));
    order_ = new QRadioButton(QStringLiteral("Order"), scopeCard);
    order_->setObjectName(QStringLiteral("itemDiscountScopeOrder"));
    // The group makes the two buttons exclude each other; the type buttons further down get their
    // own group, so the two choices stay independent.
    auto* scopeGroup = new QButtonGroup(scopeCard);
    scopeGroup->addButton(products_);
    scopeGroup->addButton(order_);
    products_->setChecked(true);
    // clicked comes from the user and not from setChecked, so setScope can check the button itself
    // without being called again.
    connect(products_, &QRadioButton::clicked, this, [self] { if (self) self->setScope(zt_core::AdjustmentScope::product); });
    connect(order_, &QRadioButton::clicked, this, [self] { if (self) self->setScope(zt_core::AdjustmentScope::order); });
    scopeRow->addWidget(products_);
    scopeRow->addWidget(order_);
    scopeRow->addStretch(1);
    cart_options::sectionLayout(scopeCard)->addLayout(scopeRow);
    column->addWidget(scopeCard);

    auto* typeCard = cart_options::section(QStringLiteral("itemDiscountTypeSection"), content);
    cart_options::sectionLayout(typeCard)->addWidget(cart_options::heading(QStringLiteral("Discount Type"), typeCard));
    auto* typeRow = new QHBoxLayout;
    amount_ = new QRadioButton(QStringLiteral("Amount"), typeCard);
    amount_->setObjectName(QStringLiteral("itemDiscountTypeAmount"));
    percentage_ = new QRadioButton(QStringLiteral("Percentage"), typeCard);
    percentage_->setObjectName(QStringLiteral("itemDiscountTypePercentage"));
    auto* typeGroup = new QButtonGroup(typeCard);
    typeGroup->addButton(amount_);
    typeGroup->addButton(percentage_);
    amount_->setChecked(true);
    connect(amount_, &QRadioButton::clicked, this, [self] { if (self) self->setType(zt_core::AdjustmentType::absolute); });
    connect(percentage_, &QRadioButton::clicked, this,
            [self] { if (self) self->setType(zt_core::AdjustmentType::percentage); });
    typeRow->addWidget(amount_);
    typeRow->addWidget(percentage_);
    typeRow->addStretch(1);
    cart_options::sectionLayout(typeCard)->addLayout(typeRow);
    cart_options::sectionLayout(typeCard)->addWidget(new QLabel(QStringLiteral("Value"), typeCard));
    value_ = new QLineEdit(typeCard);
    value_->setObjectName(QStringLiteral("itemDiscountValue"));
    // The callback reads type_ when it is asked for the rules, so switching between amount and
    // percentage changes what may be typed without binding the field again.
    cart_options::bindInputRules(value_, [self] {
        if (!self) return zt_core::InputFormatters{};
        return self->type_ == zt_core::AdjustmentType::percentage ? percentageFieldFormatters() : amountFieldFormatters();
    });
    // textEdited fires for typing but not for setText, so the text that setType rewrites does not
    // trigger this check.
    connect(value_, &QLineEdit::textEdited, this, [self] { if (self) self->validateValue(); });
    cart_options::sectionLayout(typeCard)->addWidget(value_);
    valueError_ = fieldErrorLabel(QStringLiteral("itemDiscountValueError"), typeCard);
    cart_options::sectionLayout(typeCard)->addWidget(valueError_);
    column->addWidget(typeCard);

    auto* mrpCard = cart_options::section(QStringLiteral("itemDiscountMrpSection"), content);
    onMrp_ = new QCheckBox(QStringLiteral("Discount on MRP"), mrpCard);
    onMrp_->setObjectName(QStringLiteral("itemDiscountOnMrp"));
    cart_options::sectionLayout(mrpCard)->addWidget(onMrp_);
    column->addWidget(mrpCard);

    // Heading and product card share this holder, so setScope can hide or show both with one call.
    appliedOn_ = new QWidget(content);
    auto* appliedColumn = new QVBoxLayout(appliedOn_);
    appliedColumn->setContentsMargins(0, 0, 0, 0);
    appliedColumn->addWidget(cart_options::heading(QStringLiteral("Applied On"), appliedOn_));
    auto* productsCard = cart_options::section(QStringLiteral("itemDiscountProductsSection"), appliedOn_);
    appliedOnHeader_ = new QPushButton(productsCard);
    appliedOnHeader_->setObjectName(QStringLiteral("itemDiscountAppliedOnHeader"));
    appliedOnHeader_->setFlat(true);
    appliedOnHeader_->setStyleSheet(QStringLiteral("text-align: left; font-weight: 600;"));
    cart_options::sectionLayout(productsCard)->addWidget(appliedOnHeader_);
    appliedOnContent_ = new QWidget(productsCard);
    auto* inner = new QVBoxLayout(appliedOnContent_);
    inner->setContentsMargins(0, 0, 0, 0);
    auto* search = new QLineEdit(appliedOnContent_);
    search->setObjectName(QStringLiteral("itemDiscountSearch"));
    search->setPlaceholderText(QStringLiteral("Search products..."));
    // The search field sits outside rows_, so rebuilding the rows on each keystroke leaves the
    // field, its text and its focus alone.
    connect(search, &QLineEdit::textChanged, this, [self](const QString& text) {
        if (!self) return;
        self->search_ = text;
        self->renderProducts();
    });
    inner->addWidget(search);
    rows_ = new QWidget(appliedOnContent_);
    rowsLayout_ = new QVBoxLayout(rows_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    inner->addWidget(rows_);
    connect(appliedOnHeader_, &QPushButton::clicked, this, [self] {
        if (self) self->appliedOnContent_->setVisible(!self->appliedOnContent_->isVisible());
    });
    cart_options::sectionLayout(productsCard)->addWidget(appliedOnContent_);
    appliedColumn->addWidget(productsCard);
    column->addWidget(appliedOn_);
    column->addStretch(1);
    // The scroll area takes ownership of the content here, after its layout has been filled.
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto* bottom = new QWidget(this);
    auto* bar = new QVBoxLayout(bottom);
    bar->setContentsMargins(12, 8, 12, 12);
    auto* saveButton = cart_options::mainButton(QStringLiteral("Apply Custom Discount"), QStringLiteral("itemDiscountSave"), bottom);
    connect(saveButton, &QPushButton::clicked, this, [self] { if (self) self->save(); });
    bar->addWidget(saveButton);
    outer->addWidget(bottom);

    // Brings styles, visibility and input hints in line with the members' starting values. This
    // has to come last: setType reads value_, setScope touches appliedOn_, and renderProducts
    // fills rowsLayout_.
    setScope(scope_);
    setType(type_);
    renderProducts();
}

// Only a hint for on-screen keyboards. What the field accepts is decided by the formatters bound
// in the constructor.
void AddDiscountPage::installValueRules() {
    value_->setInputMethodHints(type_ == zt_core::AdjustmentType::percentage ? Qt::ImhDigitsOnly
                                                                             : Qt::ImhFormattedNumbersOnly);
}

// productIds_ is left untouched, so switching to the order and back to products brings the earlier
// choice of lines back.
void AddDiscountPage::setScope(zt_core::AdjustmentScope scope) {
    scope_ = scope;
    (scope == zt_core::AdjustmentScope::order ? order_ : products_)->setChecked(true);
    products_->setStyleSheet(itemDiscountRadioStyle(scope == zt_core::AdjustmentScope::product));
    order_->setStyleSheet(itemDiscountRadioStyle(scope == zt_core::AdjustmentScope::order));
    appliedOn_->setVisible(scope == zt_core::AdjustmentScope::product);
}

// type_ is set before the text is rewritten, so anything that reacts to the change already sees
// the new type. Going to percentage may rewrite the value; going to amount leaves it as typed.
void AddDiscountPage::setType(zt_core::AdjustmentType type) {
    type_ = type;
    (type == zt_core::AdjustmentType::percentage ? percentage_ : amount_)->setChecked(true);
    amount_->setStyleSheet(itemDiscountRadioStyle(type == zt_core::AdjustmentType::absolute));
    percentage_->setStyleSheet(itemDiscountRadioStyle(type == zt_core::AdjustmentType::percentage));
    if (type == zt_core::AdjustmentType::percentage) {
        // An empty result means there is nothing to replace, and the text stays.
        if (const auto normalized = DiscountValueText::normalizedForPercentage(value_->text())) value_->setText(*normalized);
    }
    installValueRules();
}

void AddDiscountPage::validateValue() { showFieldError(valueError_, ItemDiscountRules::validateValue(value_->text(), type_)); }

// The row is given by its index in lines_, but the choice is kept by product id, so rows of the
// same product are checked or cleared together. An index outside the cart is ignored.
void AddDiscountPage::toggleProduct(int line) {
    if (line < 0 || line >= static_cast<int>(lines_.size())) return;
    const qint64 id = lines_[static_cast<std::size_t>(line)].productId;
    if (productIds_.contains(id)) {
        productIds_.removeOne(id);  // the first occurrence: a product of two lines stays once
    } else {
        productIds_.append(id);
    }
    renderProducts();
}

// Works on the whole cart, including lines the search hides at the moment. Clearing first keeps a
// repeated "Select All" from adding entries twice.
void AddDiscountPage::setSelectAll(bool checked) {
    productIds_.clear();
    if (checked) {
        for (const auto& line : lines_) productIds_.append(line.productId);
    }
    renderProducts();
}

// Rebuilds the header text and all rows from productIds_, lines_ and search_. Whatever changes one
// of these has to call it, as the check boxes hold no state of their own that is read back.
void AddDiscountPage::renderProducts() {
    appliedOnHeader_->setText(ItemDiscountRules::appliedOnHeader(productIds_.size(), static_cast<qsizetype>(lines_.size())));
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        // The rebuild is often started by a click on one of these very check boxes, so deleting it
        // at once would destroy the sender in the middle of its signal. Hiding takes it off the
        // screen until deleteLater runs.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        // takeAt hands the layout item to the caller; deleting it does not delete the widget it
        // wrapped.
        delete item;
    }
    QPointer<AddDiscountPage> self(this);
    auto* all = new QCheckBox(QStringLiteral("Select All"), rows_);
    all->setObjectName(QStringLiteral("itemDiscountSelectAll"));
    // Compares counts, so an empty cart also shows this box as checked.
    all->setChecked(productIds_.size() == static_cast<qsizetype>(lines_.size()));
    connect(all, &QCheckBox::clicked, this, [self](bool checked) { if (self) self->setSelectAll(checked); });
    rowsLayout_->addWidget(all);
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
        const auto& line = lines_[static_cast<std::size_t>(i)];
        // An empty search matches every name, so all rows show.
        if (!line.name.contains(search_, Qt::CaseInsensitive)) continue;
        auto* row = new QCheckBox(line.name, rows_);
        // The number is the line's index in lines_, not its place among the visible rows, so it
        // stays the same while searching and matches what toggleProduct expects.
        row->setObjectName(QStringLiteral("itemDiscountProduct_%1").arg(i));
        row->setChecked(productIds_.contains(line.productId));
        connect(row, &QCheckBox::clicked, this, [self, i] { if (self) self->toggleProduct(i); });
        rowsLayout_->addWidget(row);
    }
}

// Returns false and leaves the page open when something is missing; true means the route was asked
// to close with the discount.
bool AddDiscountPage::save() {
    const auto nameProblem = ItemDiscountRules::validateName(name_->text());
    const auto valueProblem = ItemDiscountRules::validateValue(value_->text(), type_);
    // Both results are shown before the early return, so a wrong name and a wrong value are
    // reported together.
    showFieldError(nameError_, nameProblem);
    showFieldError(valueError_, valueProblem);
    if (nameProblem || valueProblem) return false;
    // An order discount needs no lines, so an empty choice matters for the product scope alone.
    if (scope_ == zt_core::AdjustmentScope::product && productIds_.isEmpty()) {
        // The message goes to the navigator that holds the page, or to the window when there is
        // none.
        QWidget* screen = zt_core::Navigator::of(this) ? static_cast<QWidget*>(zt_core::Navigator::of(this)) : window();
        zt_core::showSnackBar(screen, ItemDiscountRules::kSelectProduct);
        return false;
    }
    // The fields are filled by position, so this order must follow the declaration of
    // ItemDiscountForm.
    ItemDiscountForm form{name_->text(), value_->text(), type_, scope_, onMrp_->isChecked(), productIds_};
    const auto discount = ItemDiscountRules::build(form, zt_core::DateTimeUtils::getCurrentTimeInMillis());
    // When embedded, the route being closed is the discount list page's, whose navigate() expects
    // the same vector type, so one answer serves both uses.
    zt_core::AppNavigator::pop(this, QVariant::fromValue(std::vector<zt_core::DiscountPtr>{discount}));
    return true;
}

}  // namespace rodi

#include "moc_add_discount_page.cpp"
