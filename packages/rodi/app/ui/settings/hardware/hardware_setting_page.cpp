/*
 * Shows a settings hub: entries that open other pages, two switches, and a searchable list of
 * stored preferences. `readValues()` loads the preferences into `values_`, and `renderSwitches()`
 * and `renderList()` draw from that map, so a switch's handler stores the change and then reads
 * again instead of trusting the switch's position. Header clicks and search text change only
 * `expanded_` and `query_` and redraw the list. A resize redraws both parts when the availability
 * of scan mode changes. `build()` must run before the first read, because the render methods use
 * the widgets it creates.
 */
#include "rodi/app/ui/settings/hardware/hardware_setting_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/settings/hsn_mapping/hsn_mapping_page.h"
#include "rodi/app/ui/settings/language/language_selection_dialog.h"
#include "rodi/app/ui/settings/payment_device/network_device_payment_config_page.h"
#include "rodi/app/ui/settings/printer/printer_setting_page.h"
#include "rodi/app/ui/settings/receipt/receipt_configuration_page.h"
#include "rodi/app/ui/settings/sales_order_config/sales_order_config_view_page.h"
#include "rodi/app/ui/settings/shortcuts/shortcut_settings_page.h"
#include "rodi/app/ui/settings/weighing_scale/weighing_scale_setting_page.h"
#include "rodi/domain/customer_display/customer_display_host.h"
#include "zt_app_shell/src/logs/local_logs_page.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/config/app_config.h"
#include "zt_core/locale/language_prefs.h"
#include "zt_core/locale/locale_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/print_stacktrace.h"
#include "zt_widgets/buttons/toggle_switch.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kHubTag = QStringLiteral("HardwareSettingPage");
// This key and the next are looked up in `values_`, and `onScanModeToggled()` also writes under
// the scan key, so they must match the names used in the preferences.
const QString kDisplayKey = QStringLiteral("customerDisplayEnabled");
const QString kScanKey = QStringLiteral("enableScanModeUI");

std::shared_ptr<zt_core::AppPreference> hubPreferences() {
    return zt_core::CoreDependencyInjection::inject<zt_core::AppPreference>();
}

// The dashed line between entries, across the width less the margins.
QWidget* dashedDivider(QWidget* parent) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(16, 0, 16, 0);
    row->addWidget(new zt_widgets::HorizontalDottedLine(-1, 4, 3, QColor(QStringLiteral("#C9D1DE")), holder));
    // The fixed height keeps the column from giving a divider more than one pixel.
    holder->setFixedHeight(1);
    return holder;
}

void plainSnack(QWidget* context, const QString& text) {
    zt_core::SnackBarOptions options;
    options.alertType = zt_core::AlertType::info;
    zt_core::showSnackBar(context, text, options);
}

// A switch row: title and subtitle at the left, the switch at the right.
QCheckBox* switchRow(const QString& title, const QString& subtitle, const QString& name, QWidget* parent, QWidget** row) {
    // Returns the switch and passes its row out through `row`, which must not be null, so that a
    // caller can hide the whole line. `name` goes to the switch and, with "Row" added, to the
    // holder: "hardwareScanModeSwitch" gives "hardwareScanModeSwitchRow".
    auto* holder = new QWidget(parent);
    holder->setObjectName(name + QStringLiteral("Row"));
    auto* line = new QHBoxLayout(holder);
    line->setContentsMargins(16, 12, 16, 12);
    auto* texts = new QVBoxLayout();
    auto* heading = new QLabel(title, holder);
    heading->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600; color: #161747;"));
    auto* caption = new QLabel(subtitle, holder);
    caption->setWordWrap(true);
    caption->setStyleSheet(QStringLiteral("font-size: 12px; color: #5B6B86;"));
    texts->addWidget(heading);
    texts->addWidget(caption);
    line->addLayout(texts, 1);
    auto* toggle = new zt_widgets::ToggleSwitch(holder);
    toggle->setObjectName(name);
    toggle->setAccessibleName(title);
    line->addWidget(toggle, 0, Qt::AlignVCenter);
    *row = holder;
    return toggle;
}

}  // namespace

// ---- an entry ----

HardwareSettingEntry::HardwareSettingEntry(const QString& title, const QString& subtitle, QWidget* parent)
    : zt_widgets::LaidOutButton(parent), title_(title) {
    setObjectName(QStringLiteral("hardwareEntry"));
    setProperty("entryTitle", title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(QStringLiteral("#hardwareEntry { background: white; border: none; text-align: left; }"
                                 "#hardwareEntry:focus { background: #F1F5FD; }"
                                 "#hardwareEntry QLabel { background: transparent; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 12, 12);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("hardwareEntryTitle"));
    heading->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600; color: #161747;"));
    texts->addWidget(heading);
    subtitle_ = new QLabel(subtitle, this);
    subtitle_->setObjectName(QStringLiteral("hardwareEntrySubtitle"));
    subtitle_->setWordWrap(true);
    subtitle_->setStyleSheet(QStringLiteral("font-size: 12px; color: #5B6B86;"));
    // An empty caption is hidden rather than left blank. `subtitle()` and `floorHeight()` depend
    // on this visibility, so it must follow the text here and in `setSubtitle()`.
    subtitle_->setVisible(!subtitle.isEmpty());
    texts->addWidget(subtitle_);
    row->addLayout(texts, 1);
    auto* chevron = new QLabel(QStringLiteral("›"), this);
    chevron->setStyleSheet(QStringLiteral("font-size: 22px; color: #8A94A6;"));
    row->addWidget(chevron);
}

void HardwareSettingEntry::setSubtitle(const QString& subtitle) {
    subtitle_->setText(subtitle);
    subtitle_->setVisible(!subtitle.isEmpty());
    // Showing or hiding the caption changes `floorHeight()` between 52 and 64, so the layout has
    // to ask for the size again.
    updateGeometry();
}

// `isVisibleTo(this)` ignores whether the entry itself is on screen, so the answer is also right
// before the page is first shown.
QString HardwareSettingEntry::subtitle() const { return subtitle_->isVisibleTo(this) ? subtitle_->text() : QString(); }

int HardwareSettingEntry::floorHeight() const { return subtitle_->isVisibleTo(this) ? 64 : 52; }

// QPushButton clicks on Space by itself, but on Return or Enter only as a default or auto-default
// button, as in a dialog. Handling these keys here lets a focused entry open from the keyboard on
// an ordinary page.
void HardwareSettingEntry::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

// ---- the page ----

QCoro::Task<QVariant> HardwareSettingPage::navigate(QWidget* context) {
    co_return co_await rodiNavigate(context, QStringLiteral("/settings/hardware"), new HardwareSettingPage(), true);
}

HardwareSettingPage::HardwareSettingPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("hardwareSettingPage"));
    const auto texts = zt_widgets::textsOf(parent);
    setProperty("screenTitle", texts ? texts->settings() : QStringLiteral("Settings"));
    // The order matters: `readValues()` ends by rendering into the switches, header and list that
    // `build()` creates.
    build();
    readValues();
}

// Runs once, from the constructor. It lays out the fixed parts and connects their signals; the
// switch positions, the header's text and the preference rows are left to the render methods.
void HardwareSettingPage::build() {
    const auto texts = zt_widgets::textsOf(this);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#hardwareSettingPage { background: #F4F6FA; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QPointer<HardwareSettingPage> self(this);
    auto* bar = new zt_widgets::ActionAppBar(
        texts->settings(), {{QStringLiteral("refresh"), [self] { if (self) self->refreshPreferences(); }}}, true, this);
    if (auto* refresh = bar->findChild<QPushButton*>()) refresh->setToolTip(QStringLiteral("Refresh preferences"));
    outer->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("hardwareBody"));
    body->setStyleSheet(QStringLiteral("#hardwareBody { background: white; }"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(0);

    // The helper captures the local layout by reference and is used only inside `build()`. The
    // click handler outlives this method, so it holds its own copies of `self` and `open`. The
    // entry is returned for callers that need to change it later.
    const auto add = [&](const QString& title, const QString& subtitle, std::function<void(QWidget*)> open) {
        auto* entry = new HardwareSettingEntry(title, subtitle, body);
        connect(entry, &QPushButton::clicked, this, [self, open] { if (self) open(self); });
        column->addWidget(entry);
        column->addWidget(dashedDivider(body));
        return entry;
    };
    // A click handler cannot await a coroutine, so the opened page's task is handed to
    // `runGuarded` with this page's tag. Nothing here uses the page's result.
    const auto guarded = [](QCoro::Task<QVariant> task) { zt_logging::runGuarded(std::move(task), kHubTag); };
    add(QStringLiteral("Printer"), {}, [guarded](QWidget* from) { guarded(PrinterSettingPage::navigate(from)); });
    // The entry exists only in a network app. This is decided once, while the page is built, so
    // `entryTitles()` differs between the two kinds of app.
    if (zt_core::isNetworkApp()) {
        add(QStringLiteral("Payment Device Configuration"), {},
            [guarded](QWidget* from) { guarded(NetworkDevicePaymentConfigPage::withBlocProvider(from)); });
    }
    add(QStringLiteral("Weighing Scale"), {},
        [guarded](QWidget* from) { guarded(WeighingScaleSettingPage::navigate(from)); });
    add(texts->keyboard_shortcuts(), {}, [guarded](QWidget* from) { guarded(ShortcutSettingsPage::navigate(from)); });
    // Kept in a field because its subtitle names the current language and is replaced by
    // `refreshLanguage()`.
    language_ = add(texts->language(), {}, [](QWidget* from) {
        zt_logging::runGuarded(LanguageSelectionDialog::show(from), kHubTag);
    });
    language_->setProperty("languageEntry", true);
    add(QStringLiteral("Receipt Configuration"), QStringLiteral("View receipt header, print options, labels and the configured brand logo."),
        [guarded](QWidget* from) { guarded(ReceiptConfigurationPage::navigate(from)); });
    add(QStringLiteral("Manage & Send Logs to Server"), QStringLiteral("View daily logs & DB snapshots and upload directly to server"),
        [](QWidget* from) { zt_app_shell::LocalLogsPage::navigate(from); });
    add(QStringLiteral("HSN Taxation Mapping"), QStringLiteral("View tax slab mapping rules grouped by HSN code"),
        [guarded](QWidget* from) { guarded(HsnMappingPage::navigate(from)); });
    add(texts->salesConfiguration(), {}, [guarded](QWidget* from) { guarded(SalesOrderConfigViewPage::navigate(from)); });

    auto* switches = new QWidget(body);
    switches_ = new QVBoxLayout(switches);
    switches_->setContentsMargins(0, 0, 0, 0);
    switches_->setSpacing(0);
    QWidget* displayRow = nullptr;
    display_ = switchRow(QStringLiteral("Customer Facing Display"),
                         QStringLiteral("Mirror cart and payment activity onto a connected secondary screen so customers can follow along."),
                         QStringLiteral("hardwareDisplaySwitch"), switches, &displayRow);
    switches_->addWidget(displayRow);
    switches_->addWidget(dashedDivider(switches));
    // The row goes straight into a field since `renderSwitches()` hides it when scan mode is not
    // available. The display's row is never hidden, so a local pointer is enough there.
    scanMode_ = switchRow(QStringLiteral("Scan Mode Billing"),
                          QStringLiteral("Tabular, scan/search-first billing for large-SKU outlets (supermarkets, groceries). "
                                         "Replaces the product-tile grid with a search bar on top and the cart-as-table below."),
                          QStringLiteral("hardwareScanModeSwitch"), switches, &scanModeRow_);
    switches_->addWidget(scanModeRow_);
    switches_->addWidget(dashedDivider(switches));
    column->addWidget(switches);
    // A click or Space: the switch's new position is the user's; the read after it shows the stored one.
    connect(display_, &QCheckBox::clicked, this, [self](bool on) {
        if (self) zt_logging::runGuarded(self->onDisplayToggled(on), kHubTag);
    });
    // `clicked` is not emitted by `setChecked()`, while `toggled` would be. `renderSwitches()` can
    // therefore correct the position without storing a value and starting another read.
    connect(scanMode_, &QCheckBox::clicked, this, [self](bool on) { if (self) self->onScanModeToggled(on); });

    header_ = new QPushButton(body);
    header_->setObjectName(QStringLiteral("hardwareAppSettingsHeader"));
    header_->setAccessibleName(QStringLiteral("App Settings"));
    header_->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 14px 16px; border: none; background: white; "
                                          "font-size: 15px; font-weight: 700; color: #161747; } QPushButton:focus { background: #F1F5FD; }"));
    connect(header_, &QPushButton::clicked, this, [self] {
        if (!self) return;
        // Flips only the wish to see the whole list. While a query is present the list stays
        // visible either way, as `renderList()` decides from both.
        self->expanded_ = !self->expanded_;
        self->renderList();
    });
    column->addWidget(header_);

    zt_widgets::SearchFieldOptions options;
    options.hint = QStringLiteral("Search settings");
    options.showClear = true;
    search_ = new zt_widgets::SearchField(options, body);
    search_->setObjectName(QStringLiteral("hardwareSearchField"));
    if (search_->clearAction()) search_->clearAction()->setToolTip(QStringLiteral("Clear"));
    // Key presses reach the focused line edit before the page, so Escape has to be caught by a
    // filter on it. `search_` is already set at this point, which `eventFilter()` relies on.
    search_->lineEdit()->installEventFilter(this);
    // Typing, the clear action and the Escape key all end up here as a text change, so `query_`
    // and the rows follow from one place.
    connect(search_->lineEdit(), &QLineEdit::textChanged, this, [self](const QString& text) {
        if (!self) return;
        self->query_ = settingsSearchQuery(text);
        self->renderList();
    });
    auto* searchRow = new QHBoxLayout();
    searchRow->setContentsMargins(16, 0, 16, 8);
    searchRow->addWidget(search_);
    column->addLayout(searchRow);

    list_ = new QWidget(body);
    list_->setObjectName(QStringLiteral("hardwareSettingsList"));
    rows_ = new QVBoxLayout(list_);
    rows_->setContentsMargins(16, 0, 16, 0);
    rows_->setSpacing(0);
    column->addWidget(list_);
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(this)) {
        // The page is the receiver, so Qt drops the connection when the page is destroyed.
        connect(&scope->localeCubit(), &zt_core::LocaleCubit::stateChanged, this, &HardwareSettingPage::refreshLanguage);
    }
    refreshLanguage();
}

bool HardwareSettingPage::eventFilter(QObject* watched, QEvent* event) {
    // Escape empties a filled search; an empty one leaves Escape to the page.
    if (watched == search_->lineEdit() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !search_->lineEdit()->text().isEmpty()) {
        // Clearing emits `textChanged`, which resets the query and redraws the list. Returning
        // true then swallows the key, so the same press does not also act on the page.
        search_->lineEdit()->clear();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void HardwareSettingPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rows are rebuilt only when the answer differs from the one last drawn. If a widened window
    // turns it from false to true, `renderSwitches()` stores true, and further widening does
    // nothing. Without this check each resize step would recreate the list.
    if (scanModeAvailable() != lastScanAvailable_) {
        renderSwitches();
        renderList();
    }
}

// Depends on the page's current size class and the session's industry, so it is asked anew each
// time; `lastScanAvailable_` only remembers what was last drawn.
bool HardwareSettingPage::scanModeAvailable() const {
    return isScanModeAvailable(zt_core::ContextExt::isLarge(this),
                               zt_auth::SessionManager::instance().industry().industrySubType);
}

void HardwareSettingPage::refreshLanguage() {
    // Without registered language preferences the entry keeps its present subtitle.
    if (!zt_core::CoreDependencyInjection::isRegistered<zt_core::LanguagePrefs>()) return;
    language_->setSubtitle(currentLanguageText(*zt_core::CoreDependencyInjection::inject<zt_core::LanguagePrefs>()));
    // The label is found by the object name set in the entry's constructor and used without a null
    // check, so the two names must stay equal. The new style replaces the grey of ordinary
    // captions with blue.
    language_->findChild<QLabel*>(QStringLiteral("hardwareEntrySubtitle"))
        ->setStyleSheet(QStringLiteral("font-size: 12px; color: #1E63E9;"));
}

// Replaces `values_` as a whole and redraws both parts, so the switches and the list always show
// the same read.
void HardwareSettingPage::readValues() {
    const int read = reads_.begin();
    HardwareSettingValues next;
    try {
        next = readHardwareSettingValues(*hubPreferences());
    } catch (const std::exception& e) {
        zt_logging::printStacktrace(e, std::nullopt, QStringLiteral("Load Pref Keys"));
        // A failed read counts as having no stored values, so nothing half-read is shown. The
        // switches then take their fallbacks: the display asks `isCustomerDisplayDevEnabled()` and
        // scan mode is off.
        next.clear();
    }
    // A refused read leaves the earlier values and the widgets as they are.
    if (!reads_.accept(read)) return;
    values_ = std::move(next);
    renderSwitches();
    renderList();
}

void HardwareSettingPage::renderSwitches() {
    // Remembered before drawing, because `resizeEvent()` compares against it to decide whether to
    // draw again.
    lastScanAvailable_ = scanModeAvailable();
    const auto display = values_.find(kDisplayKey);
    bool displayOn = false;
    // The key may be absent or present with an empty value; both fall through to
    // `isCustomerDisplayDevEnabled()`. A stored value goes through `shownSettingValue()`, so the
    // switch agrees with what the list shows for the same key.
    if (display != values_.end() && display->second) {
        displayOn = shownSettingValue(display->second).kind == ShownSettingKind::enabled;
    } else {
        displayOn = isCustomerDisplayDevEnabled();
    }
    display_->setChecked(displayOn);
    scanModeRow_->setVisible(lastScanAvailable_);
    const auto scan = values_.find(kScanKey);
    // Only a stored bool can turn this on. A missing key, an empty value or a value of another
    // type gives a null pointer and leaves the switch off. The pointer leads into `values_`, so it
    // must not be kept beyond this call.
    const bool* scanOn = scan != values_.end() && scan->second ? std::get_if<bool>(&*scan->second) : nullptr;
    scanMode_->setChecked(scanOn && *scanOn);
}

// Rebuilds the rows from scratch on each call, using `values_`, `query_`, `expanded_` and the
// availability of scan mode.
void HardwareSettingPage::renderList() {
    header_->setText(QStringLiteral("App Settings  ") + (expanded_ ? QStringLiteral("▲") : QStringLiteral("▼")));
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // `deleteLater()` waits for the event loop, so an old row would remain a child of
            // `list_` for a while. Detaching it now keeps `shownRows()` and `showsNoResults()`
            // from finding rows of the previous drawing.
            w->setParent(nullptr);
            w->deleteLater();
        }
        // `takeAt()` hands the layout item to the caller, and deleting it does not delete the
        // widget it held.
        delete item;
    }
    // A query opens the list even when the header is collapsed, and clearing it closes the list
    // again unless `expanded_` is set. The old rows are already gone by then, so a hidden list
    // holds none.
    const bool showList = expanded_ || !query_.isEmpty();
    list_->setVisible(showList);
    if (!showList) return;
    const QStringList keys = listedSettingKeys(values_, query_, scanModeAvailable());
    if (keys.isEmpty()) {
        auto* none = new QLabel(QStringLiteral("No settings found"), list_);
        none->setObjectName(QStringLiteral("hardwareNoSettings"));
        none->setStyleSheet(QStringLiteral("color: #8A94A6; font-size: 14px; padding: 16px 0;"));
        rows_->addWidget(none);
        return;
    }
    for (const QString& key : keys) {
        auto* row = new QWidget(list_);
        row->setObjectName(QStringLiteral("hardwareSettingRow"));
        // The raw key travels with the row because the label shows only the display name;
        // `shownRows()` reads it back.
        row->setProperty("settingKey", key);
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 10, 0, 10);
        auto* texts = new QVBoxLayout();
        texts->setSpacing(2);
        auto* name = new QLabel(settingDisplayName(key), row);
        name->setObjectName(QStringLiteral("hardwareSettingName"));
        name->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: 700; color: #161747;"));
        name->setTextFormat(Qt::PlainText);
        texts->addWidget(name);
        if (const auto entry = settingCatalogueEntry(key); entry && !entry->description.isEmpty()) {
            auto* description = new QLabel(row);
            description->setObjectName(QStringLiteral("hardwareSettingDescription"));
            description->setTextFormat(Qt::PlainText);
            description->setWordWrap(true);
            description->setStyleSheet(QStringLiteral("font-size: 12px; color: #7A869A;"));
            // At most two lines, cut with an ellipsis.
            const QFontMetrics metrics(description->font());
            // `elidedText()` measures a single line, so two lines are budgeted as 2 * 320 = 640
            // pixels of text. In a narrower column the wrapped text could need more lines, which
            // the height limit below cuts off: a line spacing of 15 allows 2 * 15 + 2 = 32 pixels.
            description->setText(metrics.elidedText(entry->description, Qt::ElideRight, 2 * 320));
            description->setMaximumHeight(2 * metrics.lineSpacing() + 2);
            texts->addWidget(description);
        }
        line->addLayout(texts, 1);
        const auto value = values_.find(key);
        // A listed key need not be in `values_`; it is then shown as an empty value instead of
        // being skipped.
        const ShownSettingValue shown = shownSettingValue(value != values_.end() ? value->second : HardwareSettingValue{});
        auto* valueLabel = new QLabel(shown.text, row);
        valueLabel->setObjectName(QStringLiteral("hardwareSettingValue"));
        // Stored text is shown literally. With Qt's automatic format, a value that looks like
        // markup would be rendered as rich text.
        valueLabel->setTextFormat(Qt::PlainText);
        QString style;
        switch (shown.kind) {
            case ShownSettingKind::enabled: style = QStringLiteral("color: #16A34A; font-weight: 600;"); break;
            case ShownSettingKind::disabled: style = QStringLiteral("color: #161747;"); break;
            case ShownSettingKind::number: style = QStringLiteral("color: #161747; font-weight: 700;"); break;
            case ShownSettingKind::notSet: style = QStringLiteral("color: #9AA5B8;"); break;
            case ShownSettingKind::text: style = QStringLiteral("color: #161747;"); break;
        }
        // Each style above ends with a semicolon, which this concatenation needs to remain a valid
        // style sheet.
        valueLabel->setStyleSheet(style + QStringLiteral(" font-size: 13px;"));
        valueLabel->setProperty("valueKind", static_cast<int>(shown.kind));
        line->addWidget(valueLabel, 0, Qt::AlignVCenter);
        rows_->addWidget(row);
    }
}

// Reports the drawn rows as "key=value text", read from the widgets rather than from `values_`. A
// hidden list gives an empty result, and `isVisibleTo(this)` makes that independent of whether the
// page is on screen.
QStringList HardwareSettingPage::shownRows() const {
    QStringList out;
    if (!list_->isVisibleTo(this)) return out;
    for (QWidget* row : list_->findChildren<QWidget*>(QStringLiteral("hardwareSettingRow"))) {
        auto* value = row->findChild<QLabel*>(QStringLiteral("hardwareSettingValue"));
        out << row->property("settingKey").toString() + QLatin1Char('=') + (value ? value->text() : QString());
    }
    return out;
}

// The label exists only after `renderList()` has found no key for a visible list.
bool HardwareSettingPage::showsNoResults() const {
    auto* none = list_->findChild<QLabel*>(QStringLiteral("hardwareNoSettings"));
    return none && list_->isVisibleTo(this);
}

// Compares the exact title. Some titles come from the localized texts, so a lookup for those needs
// the text in the language the page was built with. Null means no such entry.
HardwareSettingEntry* HardwareSettingPage::entry(const QString& title) const {
    for (auto* e : findChildren<HardwareSettingEntry*>()) {
        if (e->title() == title) return e;
    }
    return nullptr;
}

QStringList HardwareSettingPage::entryTitles() const {
    QStringList out;
    for (auto* e : findChildren<HardwareSettingEntry*>()) out << e->title();
    return out;
}

QCoro::Task<void> HardwareSettingPage::onDisplayToggled(bool on) {
    // The page may be destroyed while the switching is awaited. The guard lives in the coroutine's
    // frame and turns null then, so it is tested before the page is touched again.
    QPointer<HardwareSettingPage> self(this);
    auto switching = setCustomerDisplayEnabled(on);
    co_await std::move(switching);
    // Reading back puts the switch on the stored state, so a change that was not stored does not
    // stay visible as if it were.
    if (self) self->readValues();
}

void HardwareSettingPage::onScanModeToggled(bool on) {
    hubPreferences()->putBool(kScanKey, on);
    // Besides the switch this redraws the list, so an open row for the same key shows the new
    // value too.
    readValues();
}

void HardwareSettingPage::refreshPreferences() {
    plainSnack(this, QStringLiteral("Refreshing preferences..."));
    // Reads and redraws before it returns, so the second message comes after the widgets have been
    // updated.
    readValues();
    plainSnack(this, QStringLiteral("Preferences refreshed"));
}

}  // namespace rodi

#include "moc_hardware_setting_page.cpp"
