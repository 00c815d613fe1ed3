/*
 * Shows the transaction kinds either as a menu of cards or, in a large window, as a title bar over
 * one embedded list. The chosen label lives in menuSelection_ and the gate's answer in gate_; in
 * the large layout a change of either refreshes title and body in place, while in the menu a gate
 * change rebuilds the content. builtLarge_ records which layout stands, and a resize or show event
 * rebuilds when the window now calls for the other. Entries are recognised by their localized
 * label, so the menu, the selection and the title all work from the same labels_.
 */
#include "rodi/app/ui/sales_documents/transactions/transaction_page.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/config/page_openers.h"
#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/common/plain_label.h"
#include "rodi/app/ui/sales_documents/transactions/transaction_lists.h"
#include "zt_core/navigation/app_navigator.h"
#include "zt_core/navigation/context_ext.h"
#include "zt_core/navigation/navigator.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kTransactionsTag = QStringLiteral("TransactionPage");
const QString kMenuGroup = QStringLiteral("transactionMenuEntry");

TransactionEntryLabels labelsIn(const QObject* context) {
    const auto t = zt_widgets::textsOf(context);
    TransactionEntryLabels labels;
    labels.allOrders = t->all_orders();
    labels.proformaInvoice = t->proforma_invoice();
    labels.salesOrders = t->sales_order();
    labels.onHold = t->onHold();
    labels.onCredit = t->on_credit();
    labels.transactionHistory = t->transaction_history();
    return labels;
}

// Names for object names and properties. Unlike the labels they do not change with the language.
QString entryObjectName(TransactionEntry entry) {
    switch (entry) {
        case TransactionEntry::allOrders: return QStringLiteral("allOrders");
        case TransactionEntry::proformaInvoice: return QStringLiteral("proformaInvoice");
        case TransactionEntry::salesOrders: return QStringLiteral("salesOrders");
        case TransactionEntry::salesQuotations: return QStringLiteral("salesQuotations");
        case TransactionEntry::onHold: return QStringLiteral("onHold");
        case TransactionEntry::onCredit: return QStringLiteral("onCredit");
        case TransactionEntry::transactionHistory: return QStringLiteral("transactionHistory");
    }
    return {};
}

// Only the page in front acts: a second tap or Enter that arrives once a
// list's page is pushed over the menu opens nothing more.
bool inFront(const QWidget* page) {
    if (!page || !page->isVisible()) return false;
    const zt_core::Navigator* navigator = zt_core::Navigator::of(page);
    // A visible page without a navigator, or without a route in it, counts as in front. Otherwise
    // its route has to be the top one.
    return !navigator || navigator->routeOf(page) == nullptr || navigator->topRoute() == navigator->routeOf(page);
}

}  // namespace

TransactionPage::TransactionPage(std::optional<QString> selectedKey, std::optional<QString> selectedId, QWidget* parent)
    : QWidget(parent), selectedKey_(std::move(selectedKey)), selectedId_(std::move(selectedId)) {
    setObjectName(QStringLiteral("transactionPage"));
    // What the route gave, readable as the router's other pages carry theirs.
    setProperty("key", selectedKey_.value_or(QString()));
    setProperty("id", selectedId_.value_or(QString()));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#transactionPage { background: #F2F9FA; }"));
    // Read before the first rebuild, because the menu cards and the title are looked up in these
    // labels.
    labels_ = labelsIn(this);
    menuSelection_ = new zt_core::SingleSelectionCubit<QString>(selectedKey_, this);
    gate_ = new SalesGenerationGateCubit(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    QPointer<TransactionPage> self(this);
    connect(gate_, &zt_core::StateNotifier::stateChanged, this, [this] {
        // Set before the refresh, because shownLabel answers differently once the gate has spoken.
        gateAnswered_ = true;
        // A large window keeps its list unless the gate changes what it shows;
        // the menu lists what the gate allows now.
        if (builtLarge_ == true) {
            refreshTitle();
            refreshBody();
        } else {
            rebuild();
        }
    });
    connect(menuSelection_, &zt_core::StateNotifier::stateChanged, this, [this] {
        // In the menu layout there is no title label and this returns at once; the choice is kept
        // for a later large layout.
        refreshTitle();
        if (builtLarge_ == true) refreshBody();
    });
    rebuild();
    // Once the first frame is out: the gate is read, and without a key the
    // orders are chosen. The gated entries show as soon as it answers.
    QTimer::singleShot(0, this, [self] {
        if (!self) return;
        // A choice made before this timer runs is kept, and so is a key from the route. Only when
        // both are missing is the orders list chosen.
        if (!self->selectedKey_ && !self->menuSelection_->state().selected) {
            self->menuSelection_->select(self->labels_.allOrders);
        }
        zt_logging::runGuarded(self->gate_->load(), kTransactionsTag);
    });
}

TransactionPage::~TransactionPage() = default;

QCoro::Task<QVariant> TransactionPage::navigate(QWidget* context, std::optional<QString> selectedKey,
                                                std::optional<QString> selectedId) {
    // The route name is made first, because the next line moves the key and the id away.
    const QString route = transactionsRouteName(selectedKey, selectedId);
    auto opening = rodiNavigate(context, route, new TransactionPage(std::move(selectedKey), std::move(selectedId)));
    co_return co_await std::move(opening);
}

// In a large window the document opens inside this page, with the entry label as the key and the
// document as the selected id. In a smaller one the caller's own fallback runs, if there is one.
void TransactionPage::openDetail(QWidget* context, QString documentId, std::function<void()> fallback,
                                 QString entryLabel) {
    if (!context) return;
    if (zt_core::ContextExt::isLarge(context)) {
        // The values are passed as parameters and not captured: parameters are kept in the
        // coroutine's frame, while the lambda object is gone at the end of this statement,
        // possibly before the coroutine resumes.
        zt_logging::runGuarded(
            [](QPointer<QWidget> from, QString key, QString id) -> QCoro::Task<void> {
                if (!from) co_return;
                co_await TransactionPage::navigate(from, std::move(key), std::move(id));
            }(context, std::move(entryLabel), std::move(documentId)),
            kTransactionsTag);
        return;
    }
    if (fallback) fallback();
}

bool TransactionPage::large() const { return zt_core::ContextExt::isLarge(this); }

// Reads the property and not the button text, in which ampersands are doubled.
QStringList TransactionPage::menuLabels() const {
    QStringList out;
    if (!content_) return out;
    for (auto* card : content_->findChildren<QPushButton*>()) {
        if (card->property("entryLabel").isValid()) out << card->property("entryLabel").toString();
    }
    return out;
}

QString TransactionPage::title() const { return title_ ? title_->text() : QString(); }

// Replaces the whole content with the layout that fits the window now. Focus is noted first, then
// the old content goes, the new one is built and filled, and focus is put back last.
void TransactionPage::rebuild() {
    const bool wide = large();
    // A menu rebuilt under the keys keeps them on the same entry.
    QString focusedLabel;
    bool hadFocus = false;
    // Has to be read before the old content is hidden, since hiding a widget takes the focus from
    // it.
    if (QWidget* focused = QApplication::focusWidget(); focused && content_ && content_->isAncestorOf(focused)) {
        hadFocus = true;
        focusedLabel = focused->property("entryLabel").toString();
    }
    if (content_) {
        // Hidden now but deleted only when control is back in the event loop, so code still
        // running in one of the old widgets can finish.
        content_->hide();
        content_->deleteLater();
    }
    // These point into the content just discarded. They stay null in the menu layout, which is how
    // refreshTitle and refreshBody know there is nothing to fill.
    title_ = nullptr;
    bodyColumn_ = nullptr;
    bodyWidget_ = nullptr;
    body_.reset();
    content_ = new QWidget(this);
    content_->setObjectName(wide ? QStringLiteral("transactionLargeContent") : QStringLiteral("transactionMenuContent"));
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (wide) {
        buildLarge(column);
    } else {
        buildMenu(column);
    }
    // Set before the content is shown, so a resize or show event that arrives from here on
    // compares against the new layout and does not rebuild again.
    builtLarge_ = wide;
    layout()->addWidget(content_);
    content_->show();
    if (wide) {
        refreshTitle();
        refreshBody();
    }
    // If the keys were elsewhere, for example in another page, a rebuild must not pull them here.
    if (!hadFocus) return;
    for (auto* card : content_->findChildren<QPushButton*>()) {
        if (!focusedLabel.isEmpty() && card->property("entryLabel").toString() == focusedLabel) {
            card->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    // The entry that had the focus is gone, or the focus was on a control that is not an entry.
    focusFirst();
}

void TransactionPage::buildMenu(QVBoxLayout* column) {
    const auto t = zt_widgets::textsOf(this);
    auto* bar = new zt_widgets::ActionAppBar(t->transactions(), {}, true, content_);
    bar->setObjectName(QStringLiteral("transactionAppBar"));
    column->addWidget(bar);
    auto* scroll = new QScrollArea(content_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* pane = new QWidget(scroll);
    pane->setObjectName(QStringLiteral("transactionMenuPane"));
    pane->setStyleSheet(QStringLiteral("#transactionMenuPane { background: transparent; }"));
    auto* paneColumn = new QVBoxLayout(pane);
    paneColumn->setContentsMargins(16, 16, 16, 16);
    auto* card = new QFrame(pane);
    card->setObjectName(QStringLiteral("transactionMenu"));
    card->setStyleSheet(QStringLiteral(
        "QFrame#transactionMenu { background: white; border-radius: 12px; }"
        "QPushButton { text-align: left; padding: 0 16px; border: none; background: transparent; font-weight: bold;"
        " font-size: 15px; color: #111827; }"
        "QPushButton:hover { background: #F3F4F6; }"));
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(0, 6, 0, 6);
    cardColumn->setSpacing(0);
    QPointer<TransactionPage> self(this);
    bool first = true;
    // Only the entries the gate's present state allows get a card, which is why a gate change
    // rebuilds the menu.
    for (TransactionEntry entry : transactionEntries(gate_->state())) {
        // Lines go between cards only: three entries get two lines.
        if (!first) {
            auto* line = new zt_widgets::HorizontalDottedLine(-1, 3, 2, QColor(0xFF9E9E9Eu), card);
            line->setContentsMargins(8, 0, 8, 0);
            cardColumn->addWidget(line);
        }
        first = false;
        const QString label = labels_.of(entry);
        // A button takes a single ampersand as a shortcut mark, so "A & B" is set as "A && B" to
        // be shown as "A & B". The replacement works on a copy, because the plain label is still
        // needed as the property and for the tap.
        auto* tile = new QPushButton(QString(label).replace(QLatin1Char('&'), QStringLiteral("&&")), card);
        tile->setObjectName(QStringLiteral("transactionMenuEntry_") + entryObjectName(entry));
        tile->setProperty("entryLabel", label);
        tile->setCursor(Qt::PointingHandCursor);
        tile->setAutoDefault(false);
        tile->setMinimumHeight(56);
        tile->setFocusPolicy(Qt::StrongFocus);
        // The mouse and the keys share this handler. It holds the label and not the entry, because
        // onMenuTap looks entries up by label.
        const auto tap = [self, label] {
            if (self) self->onMenuTap(label);
        };
        connect(tile, &QPushButton::clicked, this, tap);
        zt_widgets::KeyActivationOptions keys;
        keys.group = kMenuGroup;
        zt_widgets::KeyActivation::enable(tile, tap, keys);
        cardColumn->addWidget(tile);
    }
    paneColumn->addWidget(card);
    paneColumn->addStretch(1);
    scroll->setWidget(pane);
    column->addWidget(scroll, 1);
}

// Builds only the frame: the title is left empty and the body has no list yet. The rebuild fills
// both through refreshTitle and refreshBody once builtLarge_ is set.
void TransactionPage::buildLarge(QVBoxLayout* column) {
    auto* bar = new QFrame(content_);
    bar->setObjectName(QStringLiteral("transactionTitleBar"));
    bar->setFixedHeight(70);
    bar->setStyleSheet(QStringLiteral("#transactionTitleBar { background: white; border-bottom: 1px solid #E5E7EB; }"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 16, 0);
    row->setSpacing(0);
    auto* leading = new QWidget(bar);
    leading->setFixedWidth(zt_core::ContextExt::isMedium(this) || zt_core::ContextExt::isMobile(this) ? 60 : 80);
    auto* leadingRow = new QHBoxLayout(leading);
    leadingRow->setContentsMargins(0, 0, 0, 0);
    QPointer<TransactionPage> self(this);
    // Given to both the button and its key activation, so a click and a key press open the same
    // drawer.
    const auto open = [self] {
        if (self) self->openDrawer();
    };
    QPushButton* menu = zt_widgets::hamburgerButton(40, open, leading);
    menu->setObjectName(QStringLiteral("transactionMenuButton"));
    menu->setFocusPolicy(Qt::StrongFocus);
    zt_widgets::KeyActivationOptions keys;
    keys.arrows = false;
    zt_widgets::KeyActivation::enable(menu, open, keys);
    leadingRow->addWidget(menu, 0, Qt::AlignCenter);
    row->addWidget(leading);
    title_ = plainLabel(QString(), QStringLiteral("transactionTitle"), 20, 600, QColor(0xFF111827u), bar);
    row->addWidget(title_, 1);
    column->addWidget(bar);
    auto* bodyHost = new QWidget(content_);
    bodyHost->setObjectName(QStringLiteral("transactionBody"));
    bodyColumn_ = new QVBoxLayout(bodyHost);
    bodyColumn_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bodyHost, 1);
}

std::optional<QString> TransactionPage::shownLabel() const {
    const std::optional<QString>& chosen = menuSelection_->state().selected;
    // Until the gate answers a gated choice may still come; once it has, an
    // entry it hides stays hidden, and the orders list stands in for good.
    if (!gateAnswered_) return chosen;
    return labels_.of(transactionBodyFor(chosen, selectedKey_, selectedId_, gate_->state(), labels_).entry);
}

void TransactionPage::refreshTitle() {
    if (!title_) return;
    title_->setText(transactionsTitle(zt_widgets::textsOf(this)->transactions(), shownLabel(), labels_));
}

// Swaps the embedded list for the one that the choice, the route's key and id, and the gate now
// lead to.
void TransactionPage::refreshBody() {
    if (!bodyColumn_) return;
    const TransactionBody next =
        transactionBodyFor(menuSelection_->state().selected, selectedKey_, selectedId_, gate_->state(), labels_);
    // The same list again keeps the one shown, with what the cashier did in it.
    if (body_ == next && bodyWidget_) return;
    if (bodyWidget_) {
        // The old list leaves the screen at once and is deleted later, as the tap that led here
        // may still be running inside it.
        bodyWidget_->hide();
        bodyWidget_->deleteLater();
    }
    body_ = next;
    QWidget* list = transactionListWidget(next.entry, next.selectedId);
    // The list is created without a parent and moved under the body's host. Qt hides a widget when
    // its parent changes, hence the explicit show below.
    list->setParent(bodyColumn_->parentWidget());
    list->setProperty("transactionEntry", entryObjectName(next.entry));
    bodyColumn_->addWidget(list);
    list->show();
    bodyWidget_ = list;
}

// In the menu this finds the first card, in the large layout the button that opens the drawer.
// Other buttons, such as those inside an embedded list, are passed over unless they carry the
// entry property.
void TransactionPage::focusFirst() {
    if (!content_) return;
    for (auto* control : content_->findChildren<QPushButton*>()) {
        if (control->property("entryLabel").isValid() || control->objectName() == QLatin1String("transactionMenuButton")) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void TransactionPage::onMenuTap(const QString& label) {
    if (!inFront(this)) return;
    const TransactionMenuTap tap = transactionMenuTap(label, large(), labels_);
    // Remembered so that showEvent can bring the focus back to this card when the pushed list is
    // closed.
    lastTapped_ = label;
    // Selecting is enough here: the selection's change signal refreshes the title and, in the
    // large layout, the body.
    if (tap.select) {
        menuSelection_->select(label);
        return;
    }
    if (tap.open) zt_logging::runGuarded(openTransactionListPage(this, *tap.open), kTransactionsTag);
}

void TransactionPage::openDrawer() {
    if (!inFront(this)) return;
    PageDrawerOptions options;
    // Marks the entry shown in the drawer. Before anything is chosen there is no label, and the
    // orders entry is marked.
    options.selectedTitle = shownLabel().value_or(labels_.allOrders);
    options.width = zt_core::ContextExt::isMobile(this) ? 300 : 400;
    QPointer<TransactionPage> self(this);
    // The drawer reports only its entry for the list shown (tapped again):
    // it has closed itself, and the page keeps that list.
    options.onPageShown = [self](std::optional<QString> label) {
        if (self && label) self->menuSelection_->select(*label);
    };
    openPageDrawer(this, std::move(options));
}

void TransactionPage::keyPressEvent(QKeyEvent* event) {
    // Escape leaves the page as its back arrow does, when it is in front.
    const zt_core::Navigator* navigator = zt_core::Navigator::of(this);
    // On the bottom route there is nothing to go back to, so Escape falls through to the default
    // handling, as does any other key.
    if (event->key() == Qt::Key_Escape && navigator && navigator->canPop() &&
        navigator->topRoute() == navigator->routeOf(this)) {
        event->accept();
        zt_core::AppNavigator::pop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TransactionPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rebuilds only when the window crosses between the two layouts. Other size changes keep the
    // content, and with it whatever the embedded list holds. The value is still empty until the
    // first rebuild in the constructor is done.
    if (builtLarge_ && *builtLarge_ != large()) rebuild();
}

void TransactionPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The window may have changed size while this page was hidden.
    if (builtLarge_ && *builtLarge_ != large()) rebuild();
    // Shown again once the list's page over it is gone: the keys come back
    // to the card that opened it (the first card, or the menu button, at first).
    QPointer<TransactionPage> self(this);
    // Waits one turn of the event loop, so that showing has settled before the focus is looked at.
    // The page may be gone or hidden again by then.
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->isVisible()) return;
        QWidget* focused = QApplication::focusWidget();
        // A control of this page that already has the focus keeps it.
        if (focused && self->isAncestorOf(focused)) return;
        // The card may be missing, for example when the gate now hides its entry or the large
        // layout has no cards. The search then ends without a match and the first control takes
        // the focus.
        if (self->content_ && !self->lastTapped_.isEmpty()) {
            for (auto* card : self->content_->findChildren<QPushButton*>()) {
                if (card->property("entryLabel").toString() == self->lastTapped_) {
                    card->setFocus(Qt::OtherFocusReason);
                    return;
                }
            }
        }
        self->focusFirst();
    });
}

}  // namespace rodi
