/*
 * Builds the add-on and bundle screens of the customer display: a snapshot is flattened into a
 * CfdChoiceView, and a shared base screen shows it under a header, with a loading text while there
 * are no groups. A state passes from setState through present to the list. From the second state
 * on it is also compared with the last picks, and a new pick pauses the auto cycle and brings its
 * tile into view. Scrolling work waits in a queue run by a zero-delay timer, after the new content
 * has been set. The cycle asks the list to glide and the list reports the end back, until dispose
 * cuts both links.
 */
#include "rodi/app/secondary/customer_display/cfd_choice_screens.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "rodi/app/secondary/customer_display/cfd_cart_screen.h"
#include "zt_core/utils/timer.h"
#include "zt_logging/console/developer_console.h"

namespace rodi {

namespace {

const QColor kCfdChoiceHeadDark("#101828");
const QColor kCfdChoiceHeadGrey("#667085");

// A price of zero or less becomes an empty text, which the tile and the heading treat as no price.
QString cfdChoicePrice(const QString& currencySymbol, double price) {
    return price > 0 ? formatMoney(currencySymbol, price) : QString();
}

}  // namespace

// ---- what the screens draw ----

CfdChoiceView cfdModifierView(const CustomerDisplayState& state) {
    // A state without a snapshot is read as an empty one: it has no groups, so the view has no
    // sections and the screen shows its loading text.
    const CustomerModifierSnapshot snapshot = state.modifierSnapshot.value_or(CustomerModifierSnapshot{});
    const QString& symbol = state.brand.currencySymbol;
    CfdChoiceView view;
    // While there are no groups the total is held at 0, whatever total the snapshot carries.
    view.total = snapshot.groups.empty() ? 0 : snapshot.totalPrice;
    view.name = cfdProductNameOf(snapshot.productName);
    view.price = cfdChoicePrice(symbol, snapshot.productPrice);
    for (const CustomerModifierGroup& group : snapshot.groups) {
        CfdChoiceSection section;
        section.name = cfdOptionGroupNameOf(group.name);
        const int picked = int(std::count_if(group.options.begin(), group.options.end(),
                                             [](const CustomerModifierOption& option) { return option.selected; }));
        section.hint = cfdSelectionHint(group.minSelectable, group.maxSelectable, picked);
        for (const CustomerModifierOption& option : group.options) {
            // The key takes the raw names and the tile shows the fallback ones. CfdModifierPicture
            // builds its keys from the same raw names, so a pick it answers can be found in the
            // list. The missing badge makes this a tick box.
            section.tiles.push_back({cfdChoiceKey(group.name, option.name), cfdChoiceNameOf(option.name),
                                     cfdChoicePrice(symbol, option.price), option.isVeg, option.selected, std::nullopt,
                                     QString()});
        }
        view.sections.push_back(std::move(section));
    }
    return view;
}

CfdChoiceView cfdBundleView(const CustomerDisplayState& state) {
    const CustomerBundleSnapshot snapshot = state.bundleSnapshot.value_or(CustomerBundleSnapshot{});
    const QString& symbol = state.brand.currencySymbol;
    CfdChoiceView view;
    view.total = snapshot.groups.empty() ? 0 : snapshot.totalPrice;
    view.name = cfdBundleNameOf(snapshot.bundleName);
    view.price = cfdChoicePrice(symbol, snapshot.basePrice);
    for (const CustomerBundleGroup& group : snapshot.groups) {
        CfdChoiceSection section;
        section.name = cfdBundleGroupNameOf(group.name);
        // Raw names are compared here, not the shown ones, so a fallback heading such as "Group"
        // never decides which group is active.
        section.active = group.name == snapshot.activeGroupName;
        section.hint = cfdGroupHint(group.requiredQty, group.selectedQty);
        for (const CustomerBundleItem& item : group.items) {
            // The badge is set even when its text is empty, which keeps an item with quantity 0 a
            // quantity box instead of a tick box. A quantity of 0.5 already counts as picked.
            section.tiles.push_back({cfdChoiceKey(group.name, item.name), cfdChoiceNameOf(item.name),
                                     cfdChoicePrice(symbol, item.price), item.isVeg, item.qty > 0, cfdFormatQty(item.qty),
                                     item.hasModifiers ? item.modifierSummary : QString()});
        }
        view.sections.push_back(std::move(section));
    }
    return view;
}

// The add-on screen keeps the struct's default sizes at any screen size.
CfdChoiceSizes cfdModifierSizes() { return {}; }

CfdChoiceSizes cfdBundleSizes(CfdSizeClass size) {
    CfdChoiceSizes sizes;
    // The values are positional and follow the field order of CfdChoiceSizes: compact starts with
    // groupName 13, tileName 14 and price 13, and ends with mark 20 and veg 12. A field inserted
    // or moved in the struct shifts these rows without an error, as all fields are int.
    switch (size) {
    case CfdSizeClass::compact:
        sizes = {13, 14, 13, 12, 12, 16, 9, 12, 6, 14, 20, 12};
        break;
    case CfdSizeClass::medium:
        sizes = {15, 16, 15, 13, 13, 22, 12, 14, 8, 20, 24, 14};
        break;
    case CfdSizeClass::large:
        sizes = {18, 18, 17, 14, 14, 26, 14, 16, 10, 24, 28, 16};
        break;
    }
    return sizes;
}

// ---- the screen both are ----

CfdChoiceScreen::CfdChoiceScreen(CfdScreen screen, const Texts& texts, CfdCycleTimings timings, QWidget* parent)
    : CfdScreenView(screen, parent), headerLabel_(texts.headerLabel) {
    const CfdHeaderedScreen frame =
        cfdHeaderedScreen(this, CfdCardLayout{"cfdChoiceCard", QMargins(0, 18, 0, 14), 0, QMargins(24, 0, 24, 24)});
    header_ = frame.header;
    QFrame* card = frame.card;
    QVBoxLayout* inside = frame.inside;

    auto* heading = new QHBoxLayout;
    heading->setContentsMargins(24, 0, 24, 14);
    heading->setSpacing(14);
    heading->addWidget(cfdIconLabel(QString::fromLatin1(texts.icon), QColor(kCfdIndigo), 34, card), 0, Qt::AlignVCenter);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    caption_ = CfdText::label(texts.caption, CfdText::spaced(kCfdChoiceHeadGrey, 12), card);
    caption_->setObjectName(QStringLiteral("cfdChoiceCaption"));
    titles->addWidget(caption_);
    name_ = new CfdElidedLabel(CfdText::base(kCfdChoiceHeadDark, 22, QFont::Bold), card);
    name_->setObjectName(QStringLiteral("cfdChoiceName"));
    titles->addWidget(name_);
    // The titles take the spare width, so the price stays at the right edge and a long name is
    // elided.
    heading->addLayout(titles, 1);
    price_ = CfdText::label(QString(), CfdText::base(QColor(kCfdIndigo), 20, QFont::Bold), card);
    price_->setObjectName(QStringLiteral("cfdChoicePrice"));
    heading->addWidget(price_, 0, Qt::AlignVCenter);
    inside->addLayout(heading);
    inside->addWidget(cfdDivider(card));

    list_ = new CfdChoiceList(card);
    inside->addWidget(list_, 1);
    loading_ = CfdText::label(texts.loading, CfdText::base(kCfdChoiceHeadGrey, 18), card);
    loading_->setObjectName(QStringLiteral("cfdChoiceLoading"));
    loading_->setAlignment(Qt::AlignCenter);
    // The list and this text have the same stretch, and present shows one of them at a time, so
    // the visible one fills the card between the dividers.
    inside->addWidget(loading_, 1);

    inside->addWidget(cfdDivider(card));
    auto* foot = new QHBoxLayout;
    foot->setContentsMargins(24, 12, 24, 0);
    foot->setSpacing(10);
    foot->addWidget(cfdIconLabel(QStringLiteral("info_outline"), kCfdChoiceHeadGrey, 18, card), 0, Qt::AlignTop);
    const CfdTextStyle footStyle = CfdText::base(QColor("#475467"), 15);
    footer_ = CfdText::label(texts.footer, footStyle, card);
    footer_->setObjectName(QStringLiteral("cfdChoiceFooter"));
    footer_->setWordWrap(true);
    // Caps the wrapped text at two lines plus 2 pixels: with a line spacing of 20 that is 42.
    footer_->setMaximumHeight(2 * QFontMetrics(footStyle.font).lineSpacing() + 2);
    foot->addWidget(footer_, 1);
    inside->addLayout(foot);

    // The callbacks below hold a guarded pointer, which turns null when the widget is destroyed,
    // so a late timer or animation finds no screen instead of a dangling one.
    QPointer<CfdChoiceScreen> self(this);
    cycle_ = std::make_unique<CfdAutoCycle>(
        timings, cfdScreenTimers(),
        CfdAutoCycle::View{[self] { return self && self->live(); },
                           [self]() -> std::optional<int> { return self ? self->list_->maxOffset() : std::nullopt; },
                           [self](const CfdGlide& glide) {
                               if (!self) return;
                               // The window's console tells where the list goes by itself.
                               zt_logging::debugConsolePrint(
                                   QStringLiteral("CFD: choice list glides to the %1 over %2 ms")
                                       .arg(glide.toward == CfdGlide::Toward::end ? QStringLiteral("end")
                                                                                  : QStringLiteral("top"))
                                       .arg(glide.over.count()));
                               self->list_->glide(glide);
                           }});
    // Closes the loop of the cycle: a glide that reaches its end arms the next one the other way.
    // A glide that is stopped reports nothing, so the cycle then goes on only through its resume
    // timer.
    list_->onGlideEnded = [self](CfdGlide::Toward toward) {
        if (self && self->live()) self->cycle_->glideEnded(toward);
    };
}

// Runs while the child widgets still exist, since the base class deletes them after this body;
// dispose can therefore still reach the list.
CfdChoiceScreen::~CfdChoiceScreen() { dispose(); }

// May run twice, once by a caller and again from the destructor; the second run finds nothing left
// to cancel. The end callback is removed before the motion is stopped, so that stopping cannot
// reach the cycle.
void CfdChoiceScreen::dispose() {
    disposed_ = true;
    if (cycle_) cycle_->stop();
    nextFrame_.reset();
    frameActions_.clear();
    if (list_) {
        list_->onGlideEnded = nullptr;
        list_->stopMotion();
    }
}

void CfdChoiceScreen::setState(const CustomerDisplayStatePtr& state) {
    if (!state || disposed_) return;
    // Stored before present, which reads the brand from it.
    state_ = state;
    view_ = viewOf(*state);
    present(view_);
    if (!created_) {
        // The message that makes the screen brings nothing into view and
        // leaves the picture empty; the first frame may start the cycle.
        created_ = true;
        // Put off because the list may have no layout yet, and start gives up when the list has no
        // scroll range.
        afterNextFrame([this] { cycle_->start(); });
        return;
    }
    // Called for each later message even if nothing was picked, because it also stores the message
    // as the next one to compare with. The second message is the first to get here and meets an
    // empty picture.
    const std::optional<QString> pick = newPick(*state);
    // Picks that were only removed leave the cycle running and the list where it stands.
    if (!pick) return;
    // Pausing at once cancels a half cycle about to start, so it cannot pull the list away from
    // the tile. The reveal waits for the next frame and then takes the place of a glide under way.
    cycle_->pauseForChange();
    afterNextFrame([this, key = *pick] {
        if (list_->reveal(key)) {
            zt_logging::debugConsolePrint(QStringLiteral("CFD: choice list brings ") + key + QStringLiteral(" into view"));
        }
    });
}

void CfdChoiceScreen::present(const CfdChoiceView& view) {
    header_->setContent(state_->brand, std::nullopt, headerLabel_, view.total);
    name_->setFullText(view.name);
    price_->setText(view.price);
    price_->setVisible(!view.price.isEmpty());
    const bool loading = view.sections.empty();
    list_->setVisible(!loading);
    loading_->setVisible(loading);
    // The sizes are asked for anew with each message, since the bundle screen derives them from
    // its current width and height.
    list_->setSections(view.sections, sizes());
}

// Queues an action for the next turn of the timer. Calls made before it fires share that one
// firing and run in the order they came, so a start and a reveal queued together need one timer.
void CfdChoiceScreen::afterNextFrame(std::function<void()> action) {
    frameActions_.push_back(std::move(action));
    if (!nextFrame_) nextFrame_ = cfdScreenTimers()->create();
    if (nextFrame_->isActive()) return;
    QPointer<CfdChoiceScreen> self(this);
    nextFrame_->start(std::chrono::milliseconds(0), [self] {
        if (!self || !self->live()) return;
        // The queue is moved out before it is run, so an action that queues another does not
        // change the vector being walked. The clear leaves the moved-from member in a known empty
        // state.
        const std::vector<std::function<void()>> actions = std::move(self->frameActions_);
        self->frameActions_.clear();
        for (const auto& action : actions) {
            // Asked before each action, because the one before may have disposed of the screen or
            // destroyed it.
            if (!self || !self->live()) return;
            action();
        }
    });
}

void CfdChoiceScreen::resizeEvent(QResizeEvent* event) {
    CfdScreenView::resizeEvent(event);
    // Uses the view kept from the last message, so a resize applies new sizes without comparing
    // picks or pausing the cycle. Before the first message there is nothing to lay out.
    if (state_) list_->setSections(view_.sections, sizes());
}

// ---- the two screens ----

CfdModifierSelectionScreen::CfdModifierSelectionScreen(QWidget* parent)
    : CfdChoiceScreen(CfdScreen::modifierSelection,
                      {"menu", QStringLiteral("CUSTOMISE YOUR ORDER"), QStringLiteral("ITEM TOTAL"),
                       QStringLiteral("Loading options\u2026"),
                       QStringLiteral("Tell the staff which options you prefer \u2014 they will tick them for you.")},
                      kCfdModifierCycle, parent) {}

std::optional<QString> CfdModifierSelectionScreen::newPick(const CustomerDisplayState& state) {
    // A state without a snapshot leaves the picture as it was, so the next snapshot is compared
    // with the last one that came.
    if (!state.modifierSnapshot) return std::nullopt;
    return picture_.update(*state.modifierSnapshot);
}

CfdBundleSelectionScreen::CfdBundleSelectionScreen(QWidget* parent)
    : CfdChoiceScreen(CfdScreen::bundleSelection,
                      {"layers", QStringLiteral("BUILD YOUR BUNDLE"), QStringLiteral("BUNDLE TOTAL"),
                       QStringLiteral("Loading bundle\u2026"),
                       QStringLiteral("Tell the staff which items you want \u2014 they will add them to your bundle.")},
                      kCfdBundleCycle, parent) {}

CfdChoiceSizes CfdBundleSelectionScreen::sizes() const {
    // The shorter side decides the class: 1280 by 800 and 800 by 1280 both go by 800, so turning
    // the display keeps the sizes.
    return cfdBundleSizes(cfdSizeClassOf(qMin(width(), height())));
}

std::optional<QString> CfdBundleSelectionScreen::newPick(const CustomerDisplayState& state) {
    // As on the add-on screen, a missing snapshot does not count as all quantities falling to 0;
    // otherwise the next one would make every item look newly added.
    if (!state.bundleSnapshot) return std::nullopt;
    return picture_.update(*state.bundleSnapshot);
}

}  // namespace rodi
