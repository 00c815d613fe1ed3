/*
 * Builds a batch form at run time from attribute definitions read by their ids. When the read
 * ends, onDefinitions() creates one input per definition; each edit then writes to inputs_ and
 * runs check(), which stores a message in errors_ and switches the Save button. Definitions,
 * inputs, errors and widgets are tied together by the attribute id alone, the widgets through
 * object names that contain it. Saving checks everything again and pops the values to the awaiting
 * navigate().
 */
#include "rodi/app/ui/billing/pages/add_batch_page.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/domain/billing/cubits/batch_variant_cubits.h"
#include "rodi/app/ui/billing/pages/page_layout.h"
#include "zt_core/models/sale/cart_item.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/widgets/primary_button.h"
#include "zt_core/widgets/snack_bar.h"

namespace rodi {

using add_flow::AttributeKind;

AddBatchPage::AddBatchPage(QString attributeIds, BillingBatchVariantCubit* definitions, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("addBatchPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#addBatchPage{background:white;}"));
    cubit_ = definitions ? definitions : new BillingBatchVariantCubit(nullptr, nullptr, this);
    // The page takes over a cubit that is passed in and deletes it with itself, so the caller must
    // not delete it or share it with something that lives longer.
    if (definitions) definitions->setParent(this);
    auto* page = new QVBoxLayout(this);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Add Batch"), this);
    title->setStyleSheet(QStringLiteral("font-weight:600;font-size:18px;"));
    header->addWidget(title, 1);
    auto* close = new QPushButton(QStringLiteral("✕"), this);
    close->setObjectName(QStringLiteral("addBatchClose"));
    close->setFlat(true);
    connect(close, &QPushButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    header->addWidget(close);
    page->addLayout(header);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    body_ = new QWidget(scroll);
    body_->setObjectName(QStringLiteral("addBatchBody"));
    auto* bodyLayout = new QVBoxLayout(body_);
    // Stands in the body until onDefinitions() clears the layout for the inputs or for an error
    // message.
    bodyLayout->addWidget(new QLabel(QStringLiteral("Loading..."), body_));
    scroll->setWidget(body_);
    page->addWidget(scroll, 1);
    save_ = new zt_core::PrimaryButton(QStringLiteral("Save"), false, {}, this);
    save_->setObjectName(QStringLiteral("addBatchSave"));
    connect(save_, &QPushButton::clicked, this, [this] {
        // save() answers nothing while an entry is wrong, and the page then stays open.
        if (auto values = save()) zt_core::AppNavigator::pop(this, QVariant::fromValue(*values));
    });
    page->addWidget(save_);
    // Connected before the read starts, so that a state set early in the read is not missed.
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, [this] { onDefinitions(); });
    zt_logging::runGuarded(cubit_->getCustomAttributesByLinkedTo(add_flow::splitAttributeIds(attributeIds)),
                           QStringLiteral("AddBatchPage"));
}

QCoro::Task<std::optional<AddBatchValues>> AddBatchPage::navigate(QWidget* context, QString attributeIds) {
    auto* page = new AddBatchPage(std::move(attributeIds));
    const QVariant result = co_await zt_core::AppNavigator::adaptivePush(context, page, {});
    // The close button pops without a value, which cannot be converted and so becomes an empty
    // answer.
    if (!result.canConvert<AddBatchValues>()) co_return std::nullopt;
    co_return result.value<AddBatchValues>();
}

void AddBatchPage::onDefinitions() {
    const auto& state = cubit_->state();
    if (const auto* failed = std::get_if<BillingBatchVariantError>(&state)) {
        // A failed read shows its message: waiting on would never end.
        auto* layout = body_->layout();
        clearPageLayout(layout);
        auto* message = new QLabel(failed->message, body_);
        // The message is shown character by character and not read as markup.
        message->setTextFormat(Qt::PlainText);
        message->setObjectName(QStringLiteral("addBatchError"));
        message->setWordWrap(true);
        layout->addWidget(message);
        return;
    }
    const auto* list = std::get_if<AddBatchVariantList>(&state);
    // Any other state, such as one set while the read is running, leaves the body as it is.
    if (!list) return;
    definitions_ = list->definitions;
    buildInputs();
    // Checks the untouched inputs too, so that errors_ has an entry for each attribute and Save
    // reflects the whole form before the first edit.
    for (const auto& definition : definitions_) check(definition.attributeID);
}

void AddBatchPage::buildInputs() {
    // The cast relies on the constructor having given the body a QVBoxLayout; addStretch() below
    // needs that type.
    auto* layout = static_cast<QVBoxLayout*>(body_->layout());
    clearPageLayout(layout);
    for (const auto& definition : definitions_) {
        auto* box = new QWidget(body_);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 4, 0, 4);
        column->addWidget(new QLabel(add_flow::attributeLabel(definition), box));
        column->addWidget(inputFor(definition, box));
        if (!definition.description.trimmed().isEmpty()) {
            auto* help = new QLabel(definition.description, box);
            help->setStyleSheet(QStringLiteral("color:#737491;font-size:11px;"));
            column->addWidget(help);
        }
        auto* error = new QLabel(box);
        // check() finds the label by this name, so the pattern must be the same in both places.
        error->setObjectName(QStringLiteral("attributeError_%1").arg(definition.attributeID));
        error->setStyleSheet(QStringLiteral("color:#D32F2F;font-size:11px;"));
        error->setVisible(false);
        column->addWidget(error);
        layout->addWidget(box);
    }
    layout->addStretch(1);
}

// Creates the input that suits the attribute's type and connects it so that an edit stores its
// value under the id and checks it. The handlers capture the id by value and do not depend on
// `definition` afterwards.
QWidget* AddBatchPage::inputFor(const zt_core::CustomAttributeDto& definition, QWidget* parent) {
    const qint64 id = definition.attributeID;
    const add_flow::AttributeKindInfo info = add_flow::classifyAttribute(definition.type);
    const QString name = QStringLiteral("attribute_%1").arg(id);
    switch (info.kind) {
    case AttributeKind::choice: {
        auto* choice = new QComboBox(parent);
        choice->setObjectName(name);
        // The first entry is blank and stands for no choice: going back to it resets the stored
        // option to none.
        choice->addItem(QString());
        for (const QString& option : add_flow::parseAttributeOptions(definition.options)) choice->addItem(option);
        connect(choice, &QComboBox::currentTextChanged, this, [this, id](const QString& text) {
            inputs_[id].option = text.isEmpty() ? std::nullopt : std::optional<QString>(text);
            check(id);
        });
        return choice;
    }
    case AttributeKind::dateTime:
    case AttributeKind::time:
    case AttributeKind::date: {
        auto* picker = new QDateTimeEdit(parent);
        picker->setObjectName(name);
        picker->setCalendarPopup(info.kind != AttributeKind::time);
        picker->setMinimumDate(QDate(2000, 1, 1));
        // The upper limit is the first day of the year five years on: during 2030 the last day on
        // offer is 1 January 2035.
        picker->setMaximumDate(QDate(QDate::currentDate().year() + 5, 1, 1));
        picker->setDisplayFormat(info.kind == AttributeKind::date       ? QStringLiteral("MMM d, yyyy")
                                 : info.kind == AttributeKind::time     ? QStringLiteral("h:mm AP")
                                                                        : QStringLiteral("MMM d, yyyy h:mm AP"));
        picker->setSpecialValueText(info.kind == AttributeKind::date       ? QStringLiteral("Select Date")
                                    : info.kind == AttributeKind::time     ? QStringLiteral("Select Time")
                                                                           : QStringLiteral("Select Date & Time"));
        // The minimum doubles as the value for nothing picked yet: the special text is shown in
        // its place, and the handler below passes over it, so inputs_ stays unset until a real
        // pick.
        picker->setDateTime(picker->minimumDateTime());
        const AttributeKind kind = info.kind;
        connect(picker, &QDateTimeEdit::dateTimeChanged, this, [this, id, kind, picker](const QDateTime& value) {
            if (value == picker->minimumDateTime()) return;
            // A date attribute fills only the date, a time attribute only the time, and the
            // combined kind both. Seconds are dropped, so 14:05:37 is kept as 14:05.
            if (kind != AttributeKind::time) inputs_[id].date = value.date();
            if (kind != AttributeKind::date) inputs_[id].time = QTime(value.time().hour(), value.time().minute());
            check(id);
        });
        return picker;
    }
    case AttributeKind::text:
        break;
    }
    // Reached for the text kind only, as the other cases have returned; numbers are text inputs
    // with a validator.
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    if (info.numeric) {
        field->setPlaceholderText(info.decimal ? QStringLiteral("decimal number only") : QStringLiteral("numbers only"));
        // The decimal pattern takes 12, 12.5 and .5 but refuses a second point; the other takes
        // digits only. Both allow an empty input, so clearing the field stays possible.
        field->setValidator(new QRegularExpressionValidator(
            QRegularExpression(info.decimal ? QStringLiteral("^\\d*\\.?\\d*$") : QStringLiteral("^\\d*$")), field));
    }
    // A missing or zero length sets no limit of its own and leaves the default of QLineEdit.
    if (definition.maxLength && *definition.maxLength > 0) field->setMaxLength(static_cast<int>(*definition.maxLength));
    connect(field, &QLineEdit::textChanged, this, [this, id](const QString& text) {
        inputs_[id].text = text;
        check(id);
    });
    connect(field, &QLineEdit::returnPressed, this, [this, field, id] {
        // The next attribute's input takes the focus; the last one lets it go.
        bool passed = false;
        // Follows the order of the definitions. With ids 4, 7 and 9, Return in 7 sets `passed` at
        // 7 and focuses 9; Return in 9 finds nothing after it.
        for (const auto& next : definitions_) {
            if (passed) {
                if (auto* input = body_->findChild<QWidget*>(QStringLiteral("attribute_%1").arg(next.attributeID))) {
                    input->setFocus();
                    return;
                }
            }
            passed = passed || next.attributeID == id;
        }
        field->clearFocus();
    });
    return field;
}

// Recomputes one attribute's message, shows or hides its label and then sets the Save button from
// all messages. An id without a definition changes no message.
void AddBatchPage::check(qint64 attributeId) {
    for (const auto& definition : definitions_) {
        if (definition.attributeID != attributeId) continue;
        // The index operator creates an empty input for an attribute not edited yet, so the check
        // has a value to work on. An empty message means the entry passed.
        const QString error = add_flow::checkAttribute(definition, inputs_[attributeId]).value_or(QString());
        errors_[attributeId] = error;
        if (auto* label = body_->findChild<QLabel*>(QStringLiteral("attributeError_%1").arg(attributeId))) {
            label->setText(error);
            label->setVisible(!error.isEmpty());
        }
    }
    save_->setEnabled(saveEnabled());
}

bool AddBatchPage::saveEnabled() const {
    // Reads the stored messages and not the inputs, so check() has to run after a change to
    // inputs_ for the answer to be current.
    return std::all_of(errors_.begin(), errors_.end(), [](const auto& e) { return e.second.isEmpty(); });
}

// Sets the stored value directly and checks it as an edit would; the widget on screen is not
// changed.
void AddBatchPage::setInput(qint64 attributeId, const add_flow::AttributeInput& input) {
    inputs_[attributeId] = input;
    check(attributeId);
}

// Returns the values without closing the page, which is left to the button's handler. All
// attributes are checked afresh, so the result does not rest on messages stored earlier.
std::optional<AddBatchValues> AddBatchPage::save() {
    for (const auto& definition : definitions_) check(definition.attributeID);
    if (!saveEnabled()) {
        if (QWidget* focused = focusWidget()) focused->clearFocus();
        zt_core::showSnackBar(this, QStringLiteral("Please fix errors before saving"));
        return std::nullopt;
    }
    return add_flow::buildAddBatchResult(definitions_, inputs_);
}

}  // namespace rodi

#include "moc_add_batch_page.cpp"
