/*
 * Lists the shortcuts of a manager in fixed groups and lets the user record a new combination or
 * restore the defaults. Rows only emit signals carrying their shortcut's id; the page answers them
 * by opening the recording dialog or calling the manager. The manager is the single source of the
 * combinations: its changed signal runs rebuild(), which discards the sections and makes new ones,
 * so no row is ever updated in place. The frame around them is built once and has to exist before
 * the first rebuild().
 */
#include "rodi/app/ui/settings/shortcuts/shortcut_settings_page.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "rodi/app/ui/settings/shortcuts/record_shortcut_dialog.h"
#include "rodi/domain/settings/shortcuts/shortcut_capture.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/shortcuts/app_shortcut_manager.h"
#include "zt_core/shortcuts/platform_shortcut_label.h"
#include "zt_core/widgets/core_dialogs.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kShortcutsTag = QStringLiteral("ShortcutSettingsPage");
const QString kKeyboardIcon = QStringLiteral("keyboard");
const QColor kIconBlue(QStringLiteral("#1E63E9"));

QString groupTitle(ShortcutGroup group) {
    // There is no default case, so a compiler can warn when a new group lacks a title. The empty
    // return after the switch serves only values outside the enumerators.
    switch (group) {
        case ShortcutGroup::cart: return QStringLiteral("Cart");
        case ShortcutGroup::customer: return QStringLiteral("Customer");
        case ShortcutGroup::payment: return QStringLiteral("Payment & Receipt");
        case ShortcutGroup::navigation: return QStringLiteral("Navigation");
    }
    return {};
}

// The icon of zt_widgets, or the keyboard when it has no such file.
zt_core::SvgIcon* shortcutIcon(const QString& name, QWidget* parent, QString* drawn) {
    zt_core::SvgIconOptions options;
    options.tint = kIconBlue;
    options.width = 22;
    options.height = 22;
    options.package = QStringLiteral("zt_widgets");
    QString chosen = name.isEmpty() ? kKeyboardIcon : name;
    // The path depends on the package, so the options are filled in before this test. A name
    // without a resource file becomes "keyboard", just as an empty name does, and the caller
    // learns through drawn which icon was really used.
    if (!QFile::exists(zt_core::SvgIcon::resourcePath(zt_core::SvgIcon::assetPath(chosen, options), options.package))) {
        chosen = kKeyboardIcon;
    }
    *drawn = chosen;
    auto* icon = new zt_core::SvgIcon(chosen, options, parent);
    icon->setObjectName(QStringLiteral("shortcutIcon"));
    return icon;
}

// The hint over the groups; the command key reads as such on a Mac.
QWidget* platformHintCard(QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("shortcutHintCard"));
    card->setStyleSheet(QStringLiteral("#shortcutHintCard { background: #EEF4FF; border: 1px solid #D6E4FF; border-radius: 14px; }"
                                       "#shortcutHintCard QLabel { background: transparent; border: none; }"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(14);
    // The hint card has no use for the name of the drawn icon; the variable only satisfies the out
    // parameter.
    QString drawn;
    row->addWidget(shortcutIcon(kKeyboardIcon, card, &drawn), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    texts->setSpacing(4);
    auto* title = new QLabel(QStringLiteral("Keyboard-first checkout"), card);
    title->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 700; color: #161747;"));
#ifdef Q_OS_MACOS
    const QString ctrl = QStringLiteral("⌘ Cmd");
#else
    const QString ctrl = QStringLiteral("Ctrl");
#endif
    auto* body = new QLabel(QStringLiteral("All shortcuts use %1 + Shift + Key so they never conflict with Copy, Paste, "
                                           "Print or browser shortcuts.").arg(ctrl),
                            card);
    body->setObjectName(QStringLiteral("shortcutHintText"));
    body->setWordWrap(true);
    body->setStyleSheet(QStringLiteral("font-size: 13px; color: #4A5875;"));
    texts->addWidget(title);
    texts->addWidget(body);
    row->addLayout(texts, 1);
    return card;
}

}  // namespace

// ---- the pieces ----

ShortcutKeyChip::ShortcutKeyChip(const QString& label, QWidget* parent) : QFrame(parent), text_(label) {
    setObjectName(QStringLiteral("shortcutKeyChip"));
    setStyleSheet(QStringLiteral("#shortcutKeyChip { background: #EAF1FF; border-radius: 8px; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 5, 10, 5);
    auto* text = new QLabel(label, this);
    text->setObjectName(QStringLiteral("shortcutKeyChipText"));
    QFont font = text->font();
    font.setBold(true);
    font.setStyleHint(QFont::Monospace);
    text->setFont(font);
    text->setStyleSheet(QStringLiteral("color: #1E63E9; font-size: 13px; background: transparent;"));
    row->addWidget(text);
}

// The entry is read only when hasEntry is true. Otherwise the row shows the keyboard icon and no
// description, while the label and the combination still come from the shortcut itself.
ShortcutRow::ShortcutRow(const zt_core::AppShortcut& shortcut, const ShortcutCatalogueEntry& entry, bool hasEntry,
                         QWidget* parent)
    : QFrame(parent), id_(shortcut.id) {
    setObjectName(QStringLiteral("shortcutRow"));
    // rebuild() reads this property from the focused widget to find the row that should get the
    // focus back.
    setProperty("shortcutId", shortcut.id);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(shortcut.label);
    setStyleSheet(QStringLiteral("#shortcutRow { background: transparent; border-radius: 10px; }"
                                 "#shortcutRow:focus { background: #F1F5FD; }"
                                 "#shortcutRow QLabel { background: transparent; }"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 10, 10);
    row->setSpacing(14);
    auto* tile = new QFrame(this);
    tile->setObjectName(QStringLiteral("shortcutIconTile"));
    tile->setFixedSize(40, 40);
    tile->setStyleSheet(QStringLiteral("#shortcutIconTile { background: #EAF1FF; border-radius: 10px; }"));
    auto* tileLayout = new QHBoxLayout(tile);
    // The margins leave 40 - 2 * 9 = 22 pixels, exactly the size shortcutIcon() gives the icon.
    // Change the three numbers together.
    tileLayout->setContentsMargins(9, 9, 9, 9);
    tileLayout->addWidget(shortcutIcon(hasEntry ? entry.icon : QString(), tile, &icon_));
    row->addWidget(tile);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(2);
    auto* label = new QLabel(shortcut.label, this);
    label->setObjectName(QStringLiteral("shortcutLabel"));
    label->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600; color: #161747;"));
    texts->addWidget(label);
    if (hasEntry && !entry.description.isEmpty()) {
        auto* description = new QLabel(entry.description, this);
        description->setObjectName(QStringLiteral("shortcutDescription"));
        description->setWordWrap(true);
        description->setStyleSheet(QStringLiteral("font-size: 12px; color: #5B6B86;"));
        texts->addWidget(description);
    }
    row->addLayout(texts, 1);
    chip_ = new ShortcutKeyChip(zt_core::PlatformShortcutLabel::format(shortcut), this);
    row->addWidget(chip_, 0, Qt::AlignVCenter);
    // Copied because the lambda below outlives the constructor, and with it perhaps the shortcut
    // behind the reference.
    const QString id = shortcut.id;
    auto* reset = zt_widgets::ZtIconButton::make(
        QStringLiteral("refresh"), QColor(QStringLiteral("#5B6B86")), false, std::nullopt,
        [this, id] { emit resetRequested(id); }, QMargins(11, 11, 11, 11), this);
    reset->setObjectName(QStringLiteral("shortcutResetButton"));
    reset->setToolTip(QStringLiteral("Reset to default"));
    reset->setAccessibleName(QStringLiteral("Reset to default"));
    row->addWidget(reset, 0, Qt::AlignVCenter);
}

void ShortcutRow::mouseReleaseEvent(QMouseEvent* event) {
    // The click counts on release and only inside the row, so dragging off the row before letting
    // go cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit editRequested(id_);
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

void ShortcutRow::keyPressEvent(QKeyEvent* event) {
    // Auto-repeat is left out so that a held key asks for one edit rather than a stream of them. A
    // key with a modifier, such as Ctrl + Enter, goes on to the base class.
    if (!event->isAutoRepeat() && event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)) {
        emit editRequested(id_);
        return;
    }
    QFrame::keyPressEvent(event);
}

// Makes an empty card under its header; the page adds the rows and dividers through rowsLayout().
ShortcutGroupSection::ShortcutGroupSection(ShortcutGroup group, QWidget* parent) : QWidget(parent), group_(group) {
    setObjectName(QStringLiteral("shortcutGroupSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // The text itself is upper-cased, not just its look, so groupHeaders() returns "CART" rather
    // than "Cart".
    auto* header = new QLabel(groupTitle(group).toUpper(), this);
    header->setObjectName(QStringLiteral("shortcutGroupHeader"));
    header->setStyleSheet(QStringLiteral("font-size: 12px; font-weight: 700; color: #7A869A; letter-spacing: 1px;"));
    column->addWidget(header);
    auto* card = new QFrame(this);
    card->setObjectName(QStringLiteral("shortcutGroupCard"));
    card->setStyleSheet(QStringLiteral("#shortcutGroupCard { background: white; border: 1px solid #E4E9F2; border-radius: 14px; }"));
    auto* shadow = new QGraphicsDropShadowEffect(card);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(16, 24, 40, 18));
    // The card takes ownership of the effect, and a widget holds one graphics effect at a time:
    // setting another would delete this shadow.
    card->setGraphicsEffect(shadow);
    rows_ = new QVBoxLayout(card);
    rows_->setContentsMargins(4, 4, 4, 4);
    rows_->setSpacing(0);
    column->addWidget(card);
}

// ---- the page ----

QCoro::Task<QVariant> ShortcutSettingsPage::navigate(QWidget* context) {
    // The task starts at once, so the context is used before the first suspension and not after
    // it.
    auto opening = zt_core::AppNavigator::adaptivePush(context, new ShortcutSettingsPage());
    co_return co_await std::move(opening);
}

ShortcutSettingsPage::ShortcutSettingsPage(QWidget* parent) : ShortcutSettingsPage(&rodiShortcutManager(), parent) {}

// A null manager is allowed: the page then shows the hint card without any groups, and edits and
// resets do nothing.
ShortcutSettingsPage::ShortcutSettingsPage(zt_core::AppShortcutManager* manager, QWidget* parent)
    : QWidget(parent), manager_(manager) {
    setObjectName(QStringLiteral("shortcutSettingsPage"));
    setProperty("screenTitle", QStringLiteral("Keyboard Shortcuts"));
    // rebuild() works on content_ and sections_, which build() creates, so this order is fixed.
    build();
    if (manager_) connect(manager_, &zt_core::AppShortcutManager::changed, this, &ShortcutSettingsPage::rebuild);
    rebuild();
}

ShortcutGroup ShortcutSettingsPage::groupOf(const QString& id) { return shortcutCatalogueEntry(id).group; }

// Builds the parts that stay for the life of the page: the app bar with "Reset all" and the
// scrolling column. Later changes replace only what is inside sections_.
void ShortcutSettingsPage::build() {
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#shortcutSettingsPage { background: #F4F6FA; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("shortcutAppBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#shortcutAppBar { background: white; }"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(0, 0, 12, 0);
    barRow->addWidget(new zt_widgets::ActionAppBar(QStringLiteral("Keyboard Shortcuts"), {}, true, bar), 1);
    zt_widgets::ButtonOptions resetLook;
    resetLook.iconName = QStringLiteral("refresh");
    resetLook.fontSize = 14;
    resetLook.verticalPadding = 8;
    QPointer<ShortcutSettingsPage> self(this);
    auto* resetAll = new zt_widgets::SecondaryButton(
        QStringLiteral("Reset all"), [self] { if (self) self->confirmResetAll(); }, resetLook, bar);
    resetAll->setObjectName(QStringLiteral("shortcutResetAll"));
    barRow->addWidget(resetAll);
    outer->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("shortcutList"));
    // The content follows the width of the viewport, so descriptions wrap instead of running out
    // sideways, where there is no scroll bar.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget(scroll);
    holder->setStyleSheet(QStringLiteral("background: #F4F6FA;"));
    auto* centre = new QHBoxLayout(holder);
    centre->setContentsMargins(16, 20, 16, 24);
    content_ = new QWidget(holder);
    // Limits the line length on wide windows. A viewport of 1000 leaves 1000 - 2 * 16 = 968
    // between the margins; the column takes 760 of it and sits in the middle.
    content_->setMaximumWidth(760);
    sections_ = new QVBoxLayout(content_);
    sections_->setContentsMargins(0, 0, 0, 0);
    sections_->setSpacing(24);
    centre->addWidget(content_, 1);
    scroll->setWidget(holder);
    outer->addWidget(scroll, 1);
}

void ShortcutSettingsPage::rebuild() {
    // The focused row keeps the focus across the rebuild a change causes.
    QWidget* focused = QApplication::focusWidget();
    // Read before the old rows are hidden, since hiding a focused widget takes its focus away.
    // Only the row itself carries the property, so focus on a child such as the reset button gives
    // an empty id and is not restored.
    const QString focusedId = focused && content_->isAncestorOf(focused) ? focused->property("shortcutId").toString()
                                                                         : QString();
    // takeAt() hands over the layout item but not the widget in it, so the two are disposed of
    // separately. The trailing stretch has no widget and only its item is deleted.
    while (QLayoutItem* item = sections_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            // Detaching takes effect at once, so rows() and groupHeaders() no longer find the old
            // widgets. The deletion itself has to wait, because a rebuild can be running inside a
            // signal of one of these rows, as when its reset button changes the manager.
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    sections_->addWidget(platformHintCard(content_));
    const QList<zt_core::AppShortcut> shortcuts = manager_ ? manager_->shortcuts() : QList<zt_core::AppShortcut>{};
    ShortcutRow* toFocus = nullptr;
    // Sets the order of the groups on the page. A group missing from this list would never have
    // its shortcuts shown. Within a group the rows keep the manager's order.
    for (const ShortcutGroup group :
         {ShortcutGroup::cart, ShortcutGroup::customer, ShortcutGroup::payment, ShortcutGroup::navigation}) {
        ShortcutGroupSection* section = nullptr;
        for (const zt_core::AppShortcut& shortcut : shortcuts) {
            const ShortcutCatalogueEntry entry = shortcutCatalogueEntry(shortcut.id);
            if (entry.group != group) continue;
            // The section is made at the first match, so a group without shortcuts gets no header.
            // Each later row is preceded by a divider: three rows have two.
            if (!section) {
                section = new ShortcutGroupSection(group, content_);
                sections_->addWidget(section);
            } else {
                auto* divider = new QFrame(section);
                divider->setObjectName(QStringLiteral("shortcutDivider"));
                divider->setFixedHeight(1);
                // The line starts where the row's texts do: 14 of left margin, 40 of icon tile and
                // 14 of spacing make 68.
                divider->setStyleSheet(QStringLiteral("background: #EDF0F5; margin-left: 68px;"));
                section->rowsLayout()->addWidget(divider);
            }
            // An entry counts as present only if it names an icon; without one its description is
            // not shown either.
            auto* row = new ShortcutRow(shortcut, entry, !entry.icon.isEmpty(), section);
            // The page, not the row, is the receiver, and edit() keeps its own copy of the id, so
            // the recording carries on even if a rebuild removes the row that started it.
            connect(row, &ShortcutRow::editRequested, this,
                    [this](const QString& id) { zt_logging::runGuarded(edit(id), kShortcutsTag); });
            // On success nothing is updated here: the manager's changed signal brings the new
            // combination in through rebuild().
            connect(row, &ShortcutRow::resetRequested, this, [this](const QString& id) {
                // A default given to another shortcut since is refused, as a taken key is.
                if (manager_ && !manager_->resetOne(id)) {
                    zt_core::showSnackBar(this, QString::fromLatin1(kShortcutTakenMessage));
                }
            });
            section->rowsLayout()->addWidget(row);
            // Matched by id, since the widget that had the focus is already detached. With no
            // focused row the id is empty, and the focus stays wherever it is.
            if (shortcut.id == focusedId) toFocus = row;
        }
    }
    // Takes up the spare height, so that a short list stays at the top instead of spreading out.
    sections_->addStretch(1);
    if (toFocus) toFocus->setFocus(Qt::OtherFocusReason);
}

std::vector<ShortcutRow*> ShortcutSettingsPage::rows() const {
    const auto found = content_->findChildren<ShortcutRow*>();
    return {found.begin(), found.end()};
}

// Gives null for an id not on the page. The pointer is good only until the next rebuild(), which
// replaces every row.
ShortcutRow* ShortcutSettingsPage::row(const QString& id) const {
    for (ShortcutRow* row : rows()) {
        if (row->shortcutId() == id) return row;
    }
    return nullptr;
}

QStringList ShortcutSettingsPage::groupHeaders() const {
    QStringList out;
    for (auto* header : content_->findChildren<QLabel*>(QStringLiteral("shortcutGroupHeader"))) out << header->text();
    return out;
}

// Takes the id by value: the coroutine suspends while the dialog is open, and a reference into the
// row that emitted it could be dangling by then.
QCoro::Task<void> ShortcutSettingsPage::edit(QString id) {
    if (!manager_) co_return;
    const std::optional<zt_core::AppShortcut> shortcut = manager_->byId(id);
    if (!shortcut) co_return;
    QPointer<ShortcutSettingsPage> self(this);
    // The page and the manager can each go away while the dialog is open, so both are held by
    // guarded pointers and tested again after the wait.
    QPointer<zt_core::AppShortcutManager> manager = manager_;
    // Its own combination is no conflict: the shortcut is left out of the check.
    ShortcutConflictCheck isTaken = [manager, id](quint64 key, bool shift, bool alt) {
        // The check runs on key presses in the dialog, long after this line. If the manager is
        // gone by then, nothing is reported as taken.
        return manager && manager->hasConflict(key, shift, alt, id);
    };
    auto recording = RecordShortcutDialog::show(this, std::move(isTaken), *shortcut);
    const std::optional<RecordedShortcut> recorded = co_await std::move(recording);
    // Nothing recorded means the dialog was cancelled or dismissed, and the shortcut stays as it
    // was.
    if (!self || !manager || !recorded) co_return;
    // The same combination again changes nothing and stores nothing.
    if (const auto current = manager->byId(id); current && current->sameCombination(recorded->key, recorded->shift, recorded->alt)) {
        co_return;
    }
    // The row is not touched here; the page follows through the manager's changed signal.
    manager->update(id, recorded->key, recorded->shift, recorded->alt);
}

void ShortcutSettingsPage::confirmResetAll() {
    const auto texts = zt_widgets::textsOf(this);
    zt_core::AlertDialogOptions options;
    options.message = QStringLiteral("All shortcuts will be restored to their default key combinations.");
    options.negativeButtonText = texts->cancel();
    QPointer<zt_core::AppShortcutManager> manager = manager_;
    // The callback holds the manager rather than the page, so a confirmed reset does not depend on
    // the page still being there.
    options.onPositiveTap = [manager] {
        if (manager) manager->resetAll();
    };
    zt_core::openAlertDialog(this, texts->reset(), QStringLiteral("Reset all shortcuts?"), options);
}

}  // namespace rodi

#include "moc_shortcut_settings_page.cpp"
