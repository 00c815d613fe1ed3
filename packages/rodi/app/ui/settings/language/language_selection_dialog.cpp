/*
 * Lists the available languages as tiles and passes the chosen code to a LanguageCubit. show()
 * creates the dialog and waits on its display, while the constructor builds the fixed frame,
 * connects to the cubit and then starts the load. Each state change rebuilds the whole content in
 * render(), which carries the keyboard focus over to the new tiles. A click ends in choose(),
 * which selects the language, closes the dialog and, one turn of the event loop later, pops once
 * more if the navigator allows it.
 */
#include "rodi/app/ui/settings/language/language_selection_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "zt_app_shell/src/module_runner.h"
#include "zt_core/locale/locale_cubit.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/navigator.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"

namespace rodi {

namespace {

const QString kBlue = QStringLiteral("#1E63E9");

// The ring at a tile's right: filled blue with a white check when selected.
QWidget* checkIndicator(bool selected, QWidget* parent) {
    auto* ring = new QLabel(parent);
    ring->setObjectName(QStringLiteral("languageCheckIndicator"));
    // The radius of 11 px in both styles is half this size, which makes the square a circle.
    ring->setFixedSize(22, 22);
    ring->setAlignment(Qt::AlignCenter);
    ring->setText(selected ? QStringLiteral("✓") : QString());
    ring->setStyleSheet(selected ? QStringLiteral("background: %1; color: white; border-radius: 11px; font-weight: 700;").arg(kBlue)
                                 : QStringLiteral("border: 2px solid #B8C3D6; border-radius: 11px;"));
    return ring;
}

}  // namespace

// The selected look is fixed at construction; a change of selection shows because render() builds
// new tiles.
LanguageTile::LanguageTile(const zt_core::LanguageOption& option, bool selected, QWidget* parent)
    : zt_widgets::LaidOutButton(parent), code_(option.code), selected_(selected) {
    setObjectName(QStringLiteral("languageTile"));
    // render() reads this property from the focused widget to find the same language again after a
    // rebuild.
    setProperty("languageCode", option.code);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setStyleSheet(selected ? QStringLiteral("#languageTile { background: #EAF1FF; border: 1.5px solid %1; border-radius: 12px; }"
                                            "#languageTile:focus { border: 2px solid %1; }").arg(kBlue)
                           : QStringLiteral("#languageTile { background: white; border: 1px solid #D5DDEB; border-radius: 12px; }"
                                            "#languageTile:focus { border: 2px solid %1; }").arg(kBlue));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    auto* names = new QVBoxLayout();
    names->setSpacing(2);
    // The native name leads, and the English one stands in when it is empty. "Deutsch" with
    // "German" gives two lines; "English" with "English" gives one, as the second label is skipped
    // when both are equal.
    const QString native = option.nativeName.isEmpty() ? option.english : option.nativeName;
    auto* main = new QLabel(native, this);
    main->setObjectName(QStringLiteral("languageNativeName"));
    main->setStyleSheet(QStringLiteral("font-size: 15px; color: #161747; font-weight: %1; background: transparent; border: none;")
                            .arg(selected ? 700 : 500));
    names->addWidget(main);
    if (!option.english.isEmpty() && option.english != native) {
        auto* english = new QLabel(option.english, this);
        english->setObjectName(QStringLiteral("languageEnglishName"));
        english->setStyleSheet(QStringLiteral("font-size: 13px; color: #5B6B86; background: transparent; border: none;"));
        names->addWidget(english);
    }
    // The normalised code serves just to look up the catalogue; the tile keeps the option's own
    // code for selection. Without translations the tile stays selectable and carries a note about
    // the fallback.
    const QString catalogueCode = zt_core::LanguagePrefs::normalizeCode(option.code);
    if (!zt_l10n::AppLocalizations::hasTranslations(catalogueCode)) {
        const auto texts = zt_widgets::textsOf(parent);
        auto* fallback = new QLabel(texts->language_falls_back_to_english(), this);
        fallback->setObjectName(QStringLiteral("languageFallbackNote"));
        fallback->setStyleSheet(QStringLiteral("font-size: 12px; color: #8A5A00; background: transparent; border: none;"));
        names->addWidget(fallback);
    }
    row->addLayout(names, 1);
    row->addWidget(checkIndicator(selected, this), 0, Qt::AlignVCenter);
}

// Return and Enter are handled here so that they click whatever the button's default settings are.
// Down and Up follow the tab order, so past the tiles they can reach other widgets. Other keys,
// Space among them, keep the push button's behaviour.
void LanguageTile::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: click(); return;
        case Qt::Key_Down: focusNextChild(); return;
        case Qt::Key_Up: focusPreviousChild(); return;
        default: QPushButton::keyPressEvent(event);
    }
}

QCoro::Task<void> LanguageSelectionDialog::show(QWidget* context) {
    // Stays null when the context has no AppScope, and the cubit is then created without a locale
    // cubit.
    zt_core::LocaleCubit* locale = nullptr;
    if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(context)) locale = &scope->localeCubit();
    // As a local of the coroutine, prefs lives until the wait for the dialog is over.
    auto prefs = zt_core::CoreDependencyInjection::inject<zt_core::LanguagePrefs>();
    auto* dialog = new LanguageSelectionDialog(new LanguageCubit(*prefs, locale), context);
    auto showing = zt_core::AppNavigator::showDialog(context, dialog, true, 480);
    co_await std::move(showing);
}

LanguageSelectionDialog::LanguageSelectionDialog(LanguageCubit* cubit, QWidget* parent) : QWidget(parent), cubit_(cubit) {
    // The dialog takes ownership, so a cubit passed in must not be deleted by the caller or shared
    // beyond the dialog's life.
    cubit_->setParent(this);
    setObjectName(QStringLiteral("languageSelectionDialog"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#languageSelectionDialog { background: white; border-radius: 16px; }"));
    setMaximumSize(480, 560);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout();
    header->setContentsMargins(24, 18, 16, 12);
    auto* title = new QLabel(QStringLiteral("Select Language"), this);
    title->setObjectName(QStringLiteral("languageDialogTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 700; color: #161747;"));
    header->addWidget(title, 1);
    // The pointer turns null when the dialog is destroyed, so the close callback then does
    // nothing.
    QPointer<LanguageSelectionDialog> self(this);
    auto* close = zt_widgets::crossButton([self] { if (self) zt_core::AppNavigator::pop(self); }, this);
    close->setObjectName(QStringLiteral("languageDialogClose"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAccessibleName(QStringLiteral("Close"));
    header->addWidget(close);
    column->addLayout(header);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E4E9F2;"));
    column->addWidget(divider);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("languageList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new QWidget(scroll);
    content_->setStyleSheet(QStringLiteral("background: white;"));
    body_ = new QVBoxLayout(content_);
    body_->setContentsMargins(24, 16, 24, 24);
    body_->setSpacing(8);
    scroll->setWidget(content_);
    column->addWidget(scroll, 1);

    // The order counts: connect first so that no change made by load() is missed, then draw the
    // current state, then load.
    connect(cubit_, &zt_core::StateNotifier::stateChanged, this, &LanguageSelectionDialog::render);
    render();
    cubit_->load();
}

// Searches the widget tree, so it finds what the latest render() created; while loading or with no
// languages the result is empty.
std::vector<LanguageTile*> LanguageSelectionDialog::tiles() const {
    const auto found = content_->findChildren<LanguageTile*>();
    return {found.begin(), found.end()};
}

// Gives an empty string unless the text for an empty list is showing.
QString LanguageSelectionDialog::emptyText() const {
    auto* label = content_->findChild<QLabel*>(QStringLiteral("languageEmpty"));
    return label ? label->text() : QString();
}

void LanguageSelectionDialog::render() {
    // Focus has to be read before the old tiles go, since hiding them takes it away. With no
    // focused widget isAncestorOf() is false, which also guards the property read on the next
    // line.
    const bool hadFocus = content_->isAncestorOf(QApplication::focusWidget());
    const QString focusedCode = hadFocus ? QApplication::focusWidget()->property("languageCode").toString() : QString();
    while (QLayoutItem* item = body_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Off the tree at once (tiles() must not find it), freed once the
            // click that may have started this render has returned.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        // takeAt() hands over the layout item, so it is freed here, for stretches as well, which
        // have no widget.
        delete item;
    }
    // Any state other than LanguageLoaded shows the spinner; a range of 0 to 0 makes the bar run
    // without a percentage.
    const auto* loaded = std::get_if<LanguageLoaded>(&cubit_->state());
    if (!loaded) {
        auto* spinner = new QProgressBar(content_);
        spinner->setObjectName(QStringLiteral("languageLoading"));
        spinner->setRange(0, 0);
        body_->addWidget(spinner);
        body_->addStretch(1);
        return;
    }
    if (loaded->options.empty()) {
        auto* empty = new QLabel(QStringLiteral("No languages available"), content_);
        empty->setObjectName(QStringLiteral("languageEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setStyleSheet(QStringLiteral("font-size: 14px; color: #5B6B86; padding: 32px;"));
        body_->addWidget(empty);
        body_->addStretch(1);
        return;
    }
    LanguageTile* toFocus = nullptr;
    for (const zt_core::LanguageOption& option : loaded->options) {
        // Without a selected code no tile is marked. The codes are compared exactly, not in
        // normalised form.
        const bool selected = loaded->selectedCode && option.code == *loaded->selectedCode;
        auto* tile = new LanguageTile(option, selected, content_);
        // Copied for the click handler, because option refers into the cubit's state, which may be
        // replaced before the click.
        const QString code = option.code;
        QPointer<LanguageSelectionDialog> self(this);
        connect(tile, &QPushButton::clicked, this, [self, code] { if (self) self->choose(code); });
        body_->addWidget(tile);
        // The first match wins. If the focus was on "ta" before the rebuild, the new "ta" tile
        // gets it, even when "en" is selected; if the content had no focus, the selected tile gets
        // it.
        if (!toFocus && (code == focusedCode || (!hadFocus && selected))) toFocus = tile;
    }
    body_->addStretch(1);
    // Falls back to the first tile, for instance when nothing is selected or the focused language
    // is no longer listed.
    if (!toFocus) toFocus = tiles().empty() ? nullptr : tiles().front();
    // Waits for the event loop so that the new tiles are in place. The tile is the timer's
    // context, so the call is dropped if the tile is destroyed first.
    if (toFocus) QTimer::singleShot(0, toFocus, [toFocus] { toFocus->setFocus(Qt::OtherFocusReason); });
}

void LanguageSelectionDialog::choose(const QString& code) {
    cubit_->select(code);
    // Looked up before the pop, while the dialog still has its place under the navigator. The
    // QPointer covers the navigator going away before the timer fires.
    QPointer<zt_core::Navigator> root = zt_core::Navigator::of(this);
    zt_core::AppNavigator::pop(this);
    // After the next frame the page or sheet the dialog was opened from closes
    // too; from the home screen nothing more closes.
    QTimer::singleShot(0, root, [root] {
        if (root && root->canPop()) root->pop();
    });
}

}  // namespace rodi

#include "moc_language_selection_dialog.cpp"
