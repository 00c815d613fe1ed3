/*
 * Builds the receipt settings page, from opening it to the filtered rows the user sees. navigate()
 * starts the cubit's load and pushes the page; each stateChanged then runs render(), which picks
 * one of four pages in a stack. A result state gets a fresh ReceiptBody, which turns the settings
 * into groups once and holds them for its lifetime. Typing in its search field filters those
 * groups and hands the matches to ReceiptRowsView, which redraws its cards from nothing. The logo
 * is read from a local file whose path is kept in the preferences, separately from the cubit's
 * state.
 */
#include "rodi/app/ui/settings/receipt/receipt_configuration_page.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "zt_core/navigation/app_navigator.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kReceiptPageTag = QStringLiteral("ReceiptConfigurationPage");

// Receipt texts come from the back office: plain text only.
QLabel* receiptLabel(const QString& text, const QString& style, QWidget* parent) {
    // The caller's style comes after the transparent background, so a background given there would
    // win over it.
    auto* label = new QLabel(text, parent);
    // QLabel's default format guesses rich text from the content, so a value that looks like
    // markup would be rendered instead of shown literally.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("background: transparent; ") + style);
    return label;
}

// Gives an empty string both when no preference store is registered and when the key has no value;
// the banner treats either as having no logo.
QString storedReceiptLogoPath() {
    if (!zt_core::CoreDependencyInjection::isRegistered<zt_core::AppPreference>()) return {};
    return zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>()
        ->getString(QStringLiteral("ChainReceiptImagePath"))
        .value_or(QString());
}

QWidget* receiptLogoPlaceholder(QWidget* parent) {
    auto* placeholder = new QWidget(parent);
    placeholder->setObjectName(QStringLiteral("receiptLogoPlaceholder"));
    auto* column = new QVBoxLayout(placeholder);
    column->setSpacing(6);
    column->addWidget(zt_widgets::widgetIcon(QStringLiteral("image"), 36, 36, QColor(0x9E9E9E), placeholder), 0,
                      Qt::AlignHCenter);
    auto* text = receiptLabel(QStringLiteral("No brand logo configured"), QStringLiteral("color: #8A8FA3; font-size: 13px;"),
                              placeholder);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    return placeholder;
}

// Lays out one setting with its label and optional description on the left and its value on the
// right. The label and the shown value are also set as dynamic properties, so they can be read
// from the row without searching its child labels.
QWidget* receiptSettingRow(const ReceiptSettingEntry& entry, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("receiptSettingRow"));
    row->setProperty("label", entry.label);
    row->setProperty("value", entry.shownValue());
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 6, 0, 6);
    line->setSpacing(12);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* label = receiptLabel(entry.label, QStringLiteral("color: #161747; font-size: 13px; font-weight: 600;"), row);
    label->setWordWrap(true);
    texts->addWidget(label);
    if (!entry.description.isEmpty()) {
        auto* description = receiptLabel(entry.description, QStringLiteral("color: #6B7280; font-size: 12px;"), row);
        description->setWordWrap(true);
        texts->addWidget(description);
    }
    line->addLayout(texts, 1);
    QString style;
    // The flag is dereferenced only behind isFlag(), so isFlag() must stay true only for entries
    // whose flag holds a value. An on flag is green; an off flag keeps the normal text colour.
    if (entry.isFlag()) {
        style = QStringLiteral("font-size: 12px; font-weight: 700; font-style: italic; color: %1;")
                    .arg(*entry.flag ? QStringLiteral("#2E7D32") : QStringLiteral("#161747"));
    } else {
        style = QStringLiteral("font-size: 13px; color: #161747;");
    }
    auto* value = receiptLabel(entry.shownValue(), style, row);
    value->setObjectName(QStringLiteral("receiptSettingValue"));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setWordWrap(true);
    // The cap makes a long value wrap, leaving the rest of the width to the label, whose column
    // has the stretch.
    value->setMaximumWidth(220);
    line->addWidget(value, 0, Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

}  // namespace

// ---- the logo ----

BrandLogoBanner::BrandLogoBanner(QWidget* parent) : QWidget(parent) {
    // The file is read once, here. A logo that changes on disk shows up when a new banner is
    // built, which happens with every new ReceiptBody.
    setObjectName(QStringLiteral("brandLogoBanner"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute. The
    // selector by object name keeps the border off the child labels.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#brandLogoBanner { background: white; border: 1px solid #E0E0E0; border-radius: 12px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    const QString path = receiptLogoFilePath(storedReceiptLogoPath());
    QPixmap logo;
    const QFileInfo file(path);
    if (!path.isEmpty() && file.isFile() && file.size() > 0) {
        // Read as an image and nothing else: a file that does not decode
        // shows the placeholder.
        QImageReader reader(path);
        // Applies the orientation stored in the image's metadata, so a photo saved sideways
        // appears upright.
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        if (!image.isNull()) logo = QPixmap::fromImage(image);
    }
    // Covers an empty path, a missing or empty file and a failed decode alike. The early return
    // leaves showsLogo_ false and shownFile_ empty, as the header promises.
    if (logo.isNull()) {
        column->addWidget(receiptLogoPlaceholder(this));
        return;
    }
    showsLogo_ = true;
    shownFile_ = path;
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("brandLogoImage"));
    // Bounding the box by the logo's own size means it is shrunk but never enlarged. An 800x200
    // logo gets a 320x120 box and ends as 320x80; a 100x50 logo keeps its size.
    picture->setPixmap(logo.scaled(QSize(320, 120).boundedTo(logo.size()), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
}

// ---- the rows ----

ReceiptRowsView::ReceiptRowsView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("receiptRowsView"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(12);
}

void ReceiptRowsView::showGroups(const std::vector<ReceiptSettingGroup>& groups) {
    // takeAt() hands the item over to the caller, while the widget still belongs to this view, so
    // both have to be deleted. Without the first delete the old cards would stay visible as
    // children outside the layout.
    while (QLayoutItem* item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Stays empty when there is no match, which ReceiptBody::applyQuery() uses to tell that no
    // group is on display.
    shownGroups_.clear();
    if (groups.empty()) {
        auto* none = receiptLabel(QStringLiteral("No matching settings"), QStringLiteral("color: #6B7280; font-size: 14px;"), this);
        none->setObjectName(QStringLiteral("receiptNoMatch"));
        none->setAlignment(Qt::AlignCenter);
        none->setMinimumHeight(80);
        column_->addWidget(none);
        return;
    }
    for (const ReceiptSettingGroup& group : groups) {
        auto* card = new QWidget(this);
        card->setObjectName(QStringLiteral("receiptGroupCard"));
        card->setProperty("title", group.title);
        card->setAttribute(Qt::WA_StyledBackground);
        card->setStyleSheet(QStringLiteral("#receiptGroupCard { background: white; border: 1px solid #E3E8EF; border-radius: 10px; }"));
        auto* cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(14, 12, 14, 8);
        cardColumn->setSpacing(0);
        auto* title = receiptLabel(group.title, QStringLiteral("color: #161747; font-size: 15px; font-weight: 700;"), card);
        title->setObjectName(QStringLiteral("receiptGroupTitle"));
        cardColumn->addWidget(title);
        for (const ReceiptSettingEntry& entry : group.entries) cardColumn->addWidget(receiptSettingRow(entry, card));
        column_->addWidget(card);
        shownGroups_ << QStringLiteral("%1:%2").arg(group.title).arg(group.entries.size());
    }
}

// ---- the body ----

ReceiptBody::ReceiptBody(const zt_core::ReceiptSettingData& settings, QWidget* parent)
    : QWidget(parent), groups_(receiptSettingGroups(settings.toJson())) {
    // groups_ holds the complete, unfiltered set and is not changed after construction; each
    // search starts from it again.
    setObjectName(QStringLiteral("receiptBody"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("receiptScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Created without a parent because setWidget() below passes its ownership to the scroll area.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("receiptContent"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("#receiptContent { background: #F4F6FA; }"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(12);
    banner_ = new BrandLogoBanner(content);
    column->addWidget(banner_);
    zt_widgets::SearchFieldOptions options;
    options.hint = QStringLiteral("Search receipt settings");
    options.showClear = true;
    search_ = new zt_widgets::SearchField(options, content);
    search_->setObjectName(QStringLiteral("receiptSearchField"));
    if (QAction* clear = search_->clearAction()) clear->setToolTip(QStringLiteral("Clear"));
    // textChanged also fires when the field is cleared by code or by its clear button, so an
    // emptied search goes through applyQuery() too.
    connect(search_->lineEdit(), &QLineEdit::textChanged, this, &ReceiptBody::applyQuery);
    column->addWidget(search_);
    rows_ = new ReceiptRowsView(content);
    column->addWidget(rows_);
    column->addStretch();
    scroll->setWidget(content);
    outer->addWidget(scroll);
    // The first fill is done directly, since no textChanged has been sent yet and query_ is still
    // empty.
    rows_->showGroups(groups_);
}

// Compares the processed query, not the raw text, so an edit that leaves the query the same does
// not rebuild the cards. Filtering starts from groups_ rather than from the rows on display, which
// is how shortening a query brings groups back.
void ReceiptBody::applyQuery(const QString& typed) {
    const QString query = receiptSettingsQuery(typed);
    if (query == query_ && !rows_->shownGroups().isEmpty()) return;
    query_ = query;
    rows_->showGroups(matchingReceiptSettingGroups(groups_, query_));
}

// ---- the page ----

QCoro::Task<QVariant> ReceiptConfigurationPage::navigate(QWidget* context) {
    // The page is built before the load starts, so its connection to stateChanged is in place for
    // the first change. The load is not awaited: the page opens while the read is still running.
    auto* cubit = new ReceiptSettingsCubit();
    auto* page = new ReceiptConfigurationPage(cubit);
    zt_logging::runGuarded(cubit->load(), kReceiptPageTag);
    co_return co_await zt_core::AppNavigator::adaptivePush(context, page);
}

ReceiptConfigurationPage::ReceiptConfigurationPage(ReceiptSettingsCubit* cubit, QWidget* parent)
    : QWidget(parent), cubit_(cubit) {
    setObjectName(QStringLiteral("receiptConfigurationPage"));
    setProperty("screenTitle", QStringLiteral("Receipt Configuration"));
    // The page takes ownership, so the cubit passed in must not be null or owned elsewhere.
    cubit_->setParent(this);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#receiptConfigurationPage { background: #F4F6FA; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new zt_widgets::ActionAppBar(QStringLiteral("Receipt Configuration"), {}, true, this);
    bar->setFixedHeight(60);
    zt_widgets::ZtIconButton::Look look;
    look.size = 40;
    look.iconName = QStringLiteral("refresh");
    look.iconColor = zt_widgets::themePrimary();
    look.iconInset = QMargins(9, 9, 9, 9);
    auto* refresh = new zt_widgets::ZtIconButton(look, [this] { zt_logging::runGuarded(cubit_->load(), kReceiptPageTag); }, bar);
    refresh->setObjectName(QStringLiteral("receiptRefresh"));
    refresh->setToolTip(QStringLiteral("Refresh"));
    refresh->setAccessibleName(QStringLiteral("Refresh"));
    // The button joins the bar's own row; the cast gives null if that layout is not horizontal.
    if (auto* row = qobject_cast<QHBoxLayout*>(bar->layout())) row->addWidget(refresh);
    outer->addWidget(bar);

    stack_ = new QStackedWidget(this);
    initial_ = new QWidget(stack_);
    stack_->addWidget(initial_);
    loading_ = zt_widgets::CommonStates::loading(stack_);
    stack_->addWidget(loading_);
    message_ = receiptLabel(QString(), QStringLiteral("color: #161747; font-size: 14px;"), stack_);
    message_->setObjectName(QStringLiteral("receiptMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    stack_->addWidget(message_);
    // A fixed container in the stack, so the body inside it can be deleted and replaced without
    // touching the stack's pages.
    bodySlot_ = new QWidget(stack_);
    auto* slotLayout = new QVBoxLayout(bodySlot_);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(bodySlot_);
    outer->addWidget(stack_, 1);
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, &ReceiptConfigurationPage::render);
    // The signal reports changes only, so the state the cubit already has must be drawn once by
    // hand.
    render();
}

// message_ keeps its last text after another page is shown, hence the check on the current widget.
QString ReceiptConfigurationPage::messageText() const {
    return stack_->currentWidget() == message_ ? message_->text() : QString();
}

void ReceiptConfigurationPage::render() {
    const auto t = zt_widgets::textsOf(this);
    // The body goes with every other state: a refresh starts with an empty search.
    if (body_ && !std::holds_alternative<ReceiptSettingsResult>(cubit_->state())) {
        // The refresh button sits in the bar, outside the body, so this immediate delete does not
        // destroy the button whose click started the load. Resetting the pointer keeps body() from
        // returning a deleted widget.
        delete body_;
        body_ = nullptr;
    }
    std::visit(
        [&](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            if constexpr (std::is_same_v<S, ReceiptSettingsInitial>) {
                stack_->setCurrentWidget(initial_);
            } else if constexpr (std::is_same_v<S, ReceiptSettingsLoading>) {
                stack_->setCurrentWidget(loading_);
            } else if constexpr (std::is_same_v<S, ReceiptSettingsEmpty>) {
                message_->setText(t->no_data_available());
                stack_->setCurrentWidget(message_);
            } else if constexpr (std::is_same_v<S, ReceiptSettingsError>) {
                message_->setText(t->error_message(s.message));
                stack_->setCurrentWidget(message_);
            } else {
                // A result can follow another result with no other state between, so the old body
                // may still exist here; deleting null does nothing. This last branch takes every
                // remaining state type and needs its settings member, so a new state without one
                // needs its own branch above.
                delete body_;
                body_ = new ReceiptBody(s.settings, bodySlot_);
                bodySlot_->layout()->addWidget(body_);
                stack_->setCurrentWidget(bodySlot_);
            }
        },
        cubit_->state());
}

}  // namespace rodi

#include "moc_receipt_configuration_page.cpp"
