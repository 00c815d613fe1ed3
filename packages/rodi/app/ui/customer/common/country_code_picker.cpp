/*
 * Works out a default country and dial code from a store's country name, a currency or a phone
 * prefix, shows the value on a button and lets the user change it in a searchable dialog. A click
 * runs choose(), which opens the dialog and waits. The dialog closes with the picked row's
 * two-letter code as a string, or with no value, and choose() looks that code up again, redraws
 * the button and tells the owner. Values hold the dial code without its plus, while the country
 * table has it with one, so the plus is taken off and put back between the two. Defaults that
 * cannot be resolved end at India.
 */
#include "rodi/app/ui/customer/common/country_code_picker.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "rodi/app/ui/common/rodi_assets.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/utils/country_table.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_logging/engine/guarded_zone.h"

namespace rodi {

namespace {

const QString kCountryPickerTag = QStringLiteral("CountryCodePicker");

// Drops the first plus, so a table dial code of "+91" is held as "91".
CountryPickerValue countryPickerValueOf(const zt_core::CountryEntry& entry) {
    QString dial = entry.dial();
    if (const qsizetype plus = dial.indexOf(u'+'); plus >= 0) dial.remove(plus, 1);
    return {dial, entry.iso2().toUpper()};
}

// Dereferenced without a check: the country table must hold IN, as the last fallback and the
// favourite row both rest on it.
const zt_core::CountryEntry& countryPickerIndia() { return *zt_core::countryByAlpha2(u"IN"); }

// The country of the current value: by its code, else by its dial code.
const zt_core::CountryEntry* countryPickerEntryOf(const CountryPickerValue& value) {
    // A code that is not blank decides alone: if the table lacks it the result is null, and the
    // dial code is not tried.
    const QString iso = value.isoCode.trimmed().toUpper();
    if (!iso.isEmpty()) return zt_core::countryByAlpha2(iso);
    const QString dial = QStringLiteral("+") + value.dialCode.trimmed();
    // Only the plus is there, so the dial code was blank and there is nothing to look for.
    if (dial.size() == 1) return nullptr;
    // Several countries can share a dial code; without a country code the first one in table order
    // is taken.
    for (const zt_core::CountryEntry& entry : zt_core::countryTable())
        if (entry.dial() == dial) return &entry;
    return nullptr;
}

// The store defaults' own table of names, then a two-letter code as is, then
// a three-letter code.
std::optional<QString> countryPickerIsoFromName(const std::optional<QString>& name) {
    // A missing name and a blank one are treated alike; upper case lets "South Africa" match the
    // table below.
    const QString text = name.value_or(QString()).trimmed().toUpper();
    if (text.isEmpty()) return std::nullopt;
    // "UK" is not an ISO code (that is GB), so it passes this test by and is resolved by its row
    // in the table.
    if (text.size() == 2 && zt_core::countryByAlpha2(text)) return text;
    static const std::vector<std::pair<const char*, const char*>> table = {
        {"INDIA", "IN"},        {"NIGERIA", "NG"},
        {"GHANA", "GH"},        {"KENYA", "KE"},
        {"ETHIOPIA", "ET"},     {"SOUTH AFRICA", "ZA"},
        {"SAUDI ARABIA", "SA"}, {"UNITED ARAB EMIRATES", "AE"},
        {"UAE", "AE"},          {"UNITED KINGDOM", "GB"},
        {"UK", "GB"},           {"UNITED STATES", "US"},
        {"UNITED STATES OF AMERICA", "US"}, {"USA", "US"},
    };
    for (const auto& [countryName, code] : table) {
        if (text == QLatin1String(countryName)) return QString::fromLatin1(code);
    }
    // Reached only after the names, so "USA" and "UAE" are already answered there; a code such as
    // "IND" is resolved here and comes back in its two-letter form.
    if (text.size() == 3) {
        if (const zt_core::CountryEntry* entry = zt_core::countryByAlpha3(text)) return entry->iso2();
    }
    return std::nullopt;
}

// Currency codes normally begin with the country's two letters, so "INR" gives "IN". A prefix that
// is no country in the table gives nothing, and the caller falls back.
std::optional<QString> countryPickerIsoFromCurrency(const std::optional<QString>& currency) {
    const QString text = currency.value_or(QString()).trimmed().toUpper();
    if (text.size() < 2) return std::nullopt;
    const QString iso = text.left(2);
    if (!zt_core::countryByAlpha2(iso)) return std::nullopt;
    return iso;
}

// Looks for an installed family with both "Emoji" and "Color" in its name, such as "Noto Color
// Emoji"; empty means flags are not drawn. The search runs once and its result is kept for the
// life of the program, so the first call needs the GUI application to exist already.
QString countryPickerEmojiFamily() {
    static const QString family = [] {
        for (const QString& name : QFontDatabase::families()) {
            if (name.contains(QLatin1String("Emoji"), Qt::CaseInsensitive) &&
                name.contains(QLatin1String("Color"), Qt::CaseInsensitive)) {
                return name;
            }
        }
        return QString();
    }();
    return family;
}

}  // namespace

// ---- defaults ----

CountryPickerValue CountryCodePicker::defaultValueForCurrentStore() {
    const auto& session = zt_auth::SessionManager::instance();
    // With store data at hand only the country name counts: no currency is passed, so a name that
    // is not recognised leads to India.
    if (const auto& meta = session.cachedMeta()) return defaultValueForStore(meta->store.country, std::nullopt);
    // Without store data "INR" is cut to "IN", which gives India.
    return defaultValueForStore(std::nullopt, QStringLiteral("INR"));
}

CountryPickerValue CountryCodePicker::defaultValueForStore(const std::optional<QString>& countryName,
                                                           const std::optional<QString>& currencyCode) {
    // The name is tried before the currency, so a recognised name wins when the two disagree.
    std::optional<QString> iso = countryPickerIsoFromName(countryName);
    if (!iso) iso = countryPickerIsoFromCurrency(currencyCode);
    return iso ? defaultValueForCountryCode(*iso) : defaultValueForCurrentLocale();
}

CountryPickerValue CountryCodePicker::defaultValueForCountryCode(const QString& isoCode) {
    // A blank code means India at once; an unknown one gets there through the fallback two lines
    // down.
    const QString iso = isoCode.trimmed().isEmpty() ? QStringLiteral("IN") : isoCode.trimmed().toUpper();
    if (const zt_core::CountryEntry* entry = zt_core::countryByAlpha2(iso)) return countryPickerValueOf(*entry);
    return defaultValueForCurrentLocale();
}

// Gives India whatever the system's locale is; none is read here.
CountryPickerValue CountryCodePicker::defaultValueForCurrentLocale() {
    return countryPickerValueOf(countryPickerIndia());
}

CountryPickerValue CountryCodePicker::defaultValueForPhoneCode(const std::optional<QString>& phoneCode) {
    return defaultValueForPhoneCode(phoneCode, defaultValueForCurrentStore().isoCode);
}

// Accepts the prefix with or without a plus: "+91" and "91" both search for "+91". A blank or
// unknown prefix gives India, not the store's country.
CountryPickerValue CountryCodePicker::defaultValueForPhoneCode(const std::optional<QString>& phoneCode,
                                                               const QString& storeIsoCode) {
    QString code = phoneCode.value_or(QString());
    if (const qsizetype plus = code.indexOf(u'+'); plus >= 0) code.remove(plus, 1);
    code = code.trimmed();
    if (code.isEmpty()) return defaultValueForCurrentLocale();
    const QString dial = QStringLiteral("+") + code;
    // Remembers the first country with this dial code while the loop goes on looking for the
    // store's own, which may come later in the table.
    const zt_core::CountryEntry* first = nullptr;
    for (const zt_core::CountryEntry& entry : zt_core::countryTable()) {
        if (entry.dial() != dial) continue;
        // The store's own country wins a shared code: a US store's "1" is no Canadian number.
        if (entry.iso2() == storeIsoCode) return countryPickerValueOf(entry);
        if (!first) first = &entry;
    }
    return first ? countryPickerValueOf(*first) : defaultValueForCurrentLocale();
}

bool CountryCodePicker::canDrawFlags() { return !countryPickerEmojiFamily().isEmpty(); }

// ---- the closed look ----

CountryCodePicker::CountryCodePicker(CountryPickerValue initial,
                                     std::function<void(const CountryPickerValue&)> onChanged, QWidget* parent)
    : QPushButton(parent), value_(std::move(initial)), onChanged_(std::move(onChanged)) {
    // The style sheet below selects by this name, so the two must change together.
    setObjectName(QStringLiteral("countryCodePicker"));
    setFixedWidth(112);
    setMinimumHeight(34);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Country code"));
    setStyleSheet(QStringLiteral("#countryCodePicker { background: white; border: 1px solid #E4E7EB; border-radius: 6px; }"
                                 "#countryCodePicker:focus { border: 1px solid #2A6AB4; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(4);
    // This stretch and the one after the labels keep the flag, code and arrow together in the
    // middle of the fixed width.
    row->addStretch(1);
    flag_ = new QLabel(this);
    flag_->setObjectName(QStringLiteral("countryPickerFlag"));
    flag_->setFixedSize(24, 18);
    flag_->setAlignment(Qt::AlignCenter);
    if (canDrawFlags()) {
        QFont font(countryPickerEmojiFamily());
        font.setPixelSize(16);
        flag_->setFont(font);
    }
    dial_ = new QLabel(this);
    dial_->setObjectName(QStringLiteral("countryPickerDialCode"));
    dial_->setTextFormat(Qt::PlainText);
    dial_->setStyleSheet(QStringLiteral("font-weight: 700; color: #1F2933;"));
    auto* arrow = new QLabel(this);
    ensureRodiAssets();
    arrow->setPixmap(QPixmap::fromImage(zt_core::SvgIcon::render(
        QStringLiteral(":/packages/zt_widgets/assets/svg/drop_down_arrow.svg"), QSize(12, 12), std::nullopt)));
    for (QLabel* label : {flag_, dial_, arrow}) {
        // Mouse events pass through the labels to the button, so a press on the flag or the code
        // counts as a click.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(label);
    }
    row->addStretch(1);
    refreshLook();
    // A signal cannot await a coroutine, so the guarded runner starts choose() and takes the tag
    // with it.
    connect(this, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(choose(), kCountryPickerTag); });
}

// Changes the value and the look without calling onChanged_; only a pick in the dialog does that.
void CountryCodePicker::setValue(const CountryPickerValue& value) {
    value_ = value;
    refreshLook();
}

QString CountryCodePicker::shownDialCode() const { return dial_->text(); }

// Must run after each change of value_. A value that matches no country still shows its own dial
// code, with no flag and an empty tooltip.
void CountryCodePicker::refreshLook() {
    const zt_core::CountryEntry* entry = countryPickerEntryOf(value_);
    // The flag also sets the room for the code: 112 pixels less 12 of margins is 100, and the
    // flag's 24, the arrow's 12 and two gaps of 4 leave 56. Without the flag 84 remain, of which
    // 80 are used.
    const bool withFlag = entry && canDrawFlags();
    flag_->setText(withFlag ? entry->flagEmoji() : QString());
    flag_->setVisible(withFlag);
    const QString dial = entry ? entry->dial() : QStringLiteral("+") + value_.dialCode;
    // Cut with an ellipsis when too long for the 112 pixels.
    dial_->setText(dial_->fontMetrics().elidedText(dial, Qt::ElideRight, withFlag ? 56 : 80));
    setToolTip(entry ? entry->english() : QString());
}

QCoro::Task<void> CountryCodePicker::choose() {
    if (choosing_) co_return;  // a double tap opens one dialog
    choosing_ = true;
    // The picker can be destroyed while the dialog is open, so this pointer is checked after the
    // wait before any member is touched.
    QPointer<CountryCodePicker> self(this);
    const zt_core::CountryEntry* current = countryPickerEntryOf(value_);
    // When the value matches no country an empty code is passed, and the dialog starts on its
    // first row.
    auto* dialog = new CountryPickerDialog(current ? current->iso2() : QString());
    zt_core::Route* route = zt_core::AppNavigator::openDialog(this, dialog, true, 420);
    const QVariant picked = co_await zt_core::Navigator::result(route);
    if (!self) co_return;
    // Cleared before the early returns below, or closing the dialog without a pick would leave the
    // button dead.
    choosing_ = false;
    setFocus();
    // No value means the dialog was closed without a choice; the old value stays and onChanged_ is
    // not called.
    if (!picked.isValid()) co_return;
    const zt_core::CountryEntry* entry = zt_core::countryByAlpha2(picked.toString());
    if (!entry) co_return;
    // The new value is stored and drawn first, so the callback finds the picker up to date. It is
    // also called when the same country is picked again.
    setValue(countryPickerValueOf(*entry));
    if (onChanged_) onChanged_(value_);
}

// ---- the dialog ----

CountryPickerDialog::CountryPickerDialog(const QString& currentIso, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("countryPickerDialog"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#countryPickerDialog { background: white; border-radius: 12px; }"));
    setMinimumHeight(480);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    auto* title = new QLabel(QStringLiteral("Select Country"), this);
    title->setObjectName(QStringLiteral("countryDialogTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700;"));
    header->addWidget(title, 1);
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("countryDialogClose"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setIcon(QIcon(QPixmap::fromImage(zt_core::SvgIcon::render(
        zt_core::SvgIcon::resourcePath(QStringLiteral("assets/svg/ic_close.svg"), QStringLiteral("zt_core")),
        QSize(18, 18), std::nullopt))));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::TabFocus);
    // Pops with no value, which choose() reads as no choice.
    connect(close, &QToolButton::clicked, this, [this] { zt_core::AppNavigator::pop(this); });
    header->addWidget(close);
    column->addLayout(header);

    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("countrySearchField"));
    search_->setPlaceholderText(QStringLiteral("Search country"));
    search_->setMinimumHeight(38);
    ensureRodiAssets();
    search_->addAction(QIcon(QPixmap::fromImage(zt_core::SvgIcon::render(
                           zt_core::SvgIcon::resourcePath(QStringLiteral("assets/images/ic_search_24_gray.svg"), QString()),
                           QSize(20, 20), std::nullopt))),
                       QLineEdit::LeadingPosition);
    // The search field and the list share one filter, so Enter picks the current row from either.
    search_->installEventFilter(this);
    column->addWidget(search_);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("countryList"));
    // Lets the view measure one row and use its size for the rest, so rows must keep the same
    // height.
    list_->setUniformItemSizes(true);
    list_->setStyleSheet(QStringLiteral("QListWidget { border: none; } QListWidget::item { padding: 6px 4px; }"
                                        "QListWidget::item:selected { background: #E8F1FB; color: #1F2933; }"));
    const bool flags = CountryCodePicker::canDrawFlags();
    const auto addRow = [&](const zt_core::CountryEntry& entry, bool favourite) {
        // Names come from the table as plain text; the flag leads when it can be drawn.
        // Left to right whatever the name's script, so the dial code stays on the right.
        QString text = QChar(0x200E) + entry.native() + QStringLiteral("    ") + entry.dial();
        if (flags) text = entry.flagEmoji() + QStringLiteral("  ") + text;
        auto* item = new QListWidgetItem(text, list_);
        // The two-letter code is the row's identity: filtering, shownCodes() and the pick read it
        // back from here, not from the visible text.
        item->setData(Qt::UserRole, entry.iso2());
        item->setData(Qt::UserRole + 1, favourite);
        item->setToolTip(entry.english());
        return item;
    };
    // India stands first as the favourite, and again in its place in the list.
    QListWidgetItem* favourite = addRow(countryPickerIndia(), true);
    // India opens on its favourite row at the top.
    QListWidgetItem* currentItem = currentIso == QLatin1String("IN") ? favourite : nullptr;
    for (const zt_core::CountryEntry& entry : zt_core::countryTable()) {
        QListWidgetItem* item = addRow(entry, false);
        // Only the first match is kept, so for India the favourite row chosen above is not
        // replaced by its second row.
        if (!currentItem && entry.iso2() == currentIso) currentItem = item;
    }
    // An empty or unknown code starts on row 0, the favourite India.
    list_->setCurrentItem(currentItem ? currentItem : list_->item(0));
    list_->installEventFilter(this);
    connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem*) { pickCurrent(); });
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem*) { pickCurrent(); });
    connect(search_, &QLineEdit::textChanged, this, &CountryPickerDialog::filter);
    column->addWidget(list_, 1);
    setFocusProxy(search_);
    // Queued so that it runs from the event loop after construction, when the dialog can have been
    // shown and laid out; centring a row needs the list's real height. With this as the context,
    // the call is dropped if the dialog is destroyed first.
    QMetaObject::invokeMethod(this, [this] {
        search_->setFocus();
        if (list_->currentItem()) list_->scrollToItem(list_->currentItem(), QAbstractItemView::PositionAtCenter);
    }, Qt::QueuedConnection);
}

// Lists the codes in row order without the hidden rows; India counts twice while both its rows are
// shown.
QStringList CountryPickerDialog::shownCodes() const {
    QStringList codes;
    for (int i = 0; i < list_->count(); ++i)
        if (!list_->item(i)->isHidden()) codes.push_back(list_->item(i)->data(Qt::UserRole).toString());
    return codes;
}

// Hides rows instead of removing them, so row numbers and stored codes stay valid. Both India rows
// pass or fail together, as they carry the same code.
void CountryPickerDialog::filter(const QString& text) {
    QListWidgetItem* firstShown = nullptr;
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem* item = list_->item(i);
        const zt_core::CountryEntry* entry = zt_core::countryByAlpha2(item->data(Qt::UserRole).toString());
        const bool shown = entry && zt_core::countryMatchesSearch(*entry, text);
        item->setHidden(!shown);
        if (shown && !firstShown) firstShown = item;
    }
    // The first shown row becomes current, so Enter takes the top match. With no match the current
    // item is cleared, and pickCurrent() then does nothing.
    list_->setCurrentItem(firstShown);
    if (firstShown) list_->scrollToItem(firstShown);
}

void CountryPickerDialog::pickCurrent() {
    QListWidgetItem* item = list_->currentItem();
    // Guards Enter when the search matches nothing: no row, or a hidden one, must not be returned
    // as the choice.
    if (!item || item->isHidden()) return;
    zt_core::AppNavigator::pop(this, item->data(Qt::UserRole).toString());
}

bool CountryPickerDialog::eventFilter(QObject* watched, QEvent* event) {
    // Key presses alone are handled here; other events of the two widgets go on as usual.
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        pickCurrent();
        // Swallowed even when there was nothing to pick, so Enter goes no further than this
        // dialog.
        return true;
    }
    // Only for the search field: when the list has the focus it handles its own arrow keys.
    if (watched == search_ && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
        // The arrows walk the shown rows while the search keeps the caret.
        int row = list_->currentRow();
        // Steps over hidden rows and stops at the ends without wrapping: from row 3 with 4 and 5
        // hidden, Down goes to 6. With no current row the start is -1, so Down tries row 0 first
        // and Up does nothing.
        const int step = key->key() == Qt::Key_Down ? 1 : -1;
        for (int next = row + step; next >= 0 && next < list_->count(); next += step) {
            if (!list_->item(next)->isHidden()) {
                list_->setCurrentRow(next);
                break;
            }
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace rodi

#include "moc_country_code_picker.cpp"
