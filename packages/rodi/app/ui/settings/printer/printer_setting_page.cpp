/*
 * Shows the stored printers as a searchable list of cards, from which one can be added, opened or
 * deleted. Two state holders drive it: printers_ holds the list and comes from the app scope,
 * while changes_ belongs to the page and carries its deletes. The constructor builds the fixed
 * frame, the first showEvent finds the list holder and loads, and drawBody rebuilds the content
 * from the holders' current states. A confirmed delete runs through changes_, whose states reach
 * onChange; once the local row is gone, reload asks for the list again. A save in AddPrinterPage
 * also ends in reload.
 */
#include "rodi/app/ui/settings/printer/printer_setting_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/settings/printer/add_printer_page.h"
#include "rodi/domain/print_helper/print_helper.h"
#include "rodi/domain/settings/printer/printer_form_rules.h"
#include "rodi/domain/settings/printer/printer_settings_cubits.h"
#include "zt_app_shell/src/module_runner.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/widgets/snack_bar.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_l10n/app_localizations.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/key_activation.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/dialogs/standard_dialogs.h"
#include "zt_widgets/textfields/search_field.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kPrinterSettingsTag = QStringLiteral("PrinterSettingPage");

// A printer's card: a tap or Enter/Space opens it unless a delete of it runs.
class PrinterSettingCard : public QFrame {
public:
    PrinterSettingCard(std::function<void()> onOpen, QWidget* parent) : QFrame(parent), onOpen_(std::move(onOpen)) {
        zt_widgets::KeyActivation::enable(this, [this] { open(); });
    }
    // Read at the moment of a tap or key press. Setting it repaints nothing: drawBody picks the
    // cursor and the spinner from it while building the card, so a later change needs a redraw.
    bool busy = false;

protected:
    // Opens only when the left button is released inside the card, so dragging off it before
    // letting go cancels the tap. The base call after open() still needs a live card, which holds
    // because drawBody removes cards with deleteLater and not at once.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open();
        QFrame::mouseReleaseEvent(event);
    }

private:
    // Mouse and keyboard both end here, so the busy check covers the two of them.
    void open() {
        if (!busy && onOpen_) onOpen_();
    }
    std::function<void()> onOpen_;
};

void showPrinterAlert(QWidget* context, const QString& message, zt_core::AlertType type) {
    zt_core::SnackBarOptions options;
    options.alertType = type;
    zt_core::showSnackBar(context, message, options);
}

}  // namespace

QCoro::Task<QVariant> PrinterSettingPage::navigate(QWidget* context) {
    auto opening = rodiNavigate(context, QStringLiteral("/settings/printer"), withBlocProvider());
    co_return co_await std::move(opening);
}

PrinterSettingPage* PrinterSettingPage::withBlocProvider() { return new PrinterSettingPage(); }

// Builds what stays for the page's whole life: app bar, search row and an empty content area. The
// page has no parent yet at this point, so finding the list holder and loading are left to
// showEvent.
PrinterSettingPage::PrinterSettingPage() {
    setObjectName(QStringLiteral("printerSettingPage"));
    changes_ = new AddUpdatePrinterCubit(this);
    const auto texts = zt_widgets::textsOf(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new zt_widgets::ActionAppBar(texts->printer_settings(), {}, true, this));
    body_ = new QWidget(this);
    body_->setObjectName(QStringLiteral("printerSettingBody"));
    auto* outer = new QVBoxLayout(body_);
    outer->setContentsMargins(16, 16, 16, 16);
    header_ = new QWidget(body_);
    auto* headerRow = new QHBoxLayout(header_);
    headerRow->setContentsMargins(0, 0, 0, 0);
    zt_widgets::SearchFieldOptions searchOptions;
    searchOptions.showClear = true;
    // Typing starts no load; it filters the list already held by printers_ and redraws the cards.
    searchOptions.onChanged = [this](const QString& text) {
        search_ = text;
        drawBody();
    };
    auto* search = new zt_widgets::SearchField(searchOptions, header_);
    search->setObjectName(QStringLiteral("printerSearchField"));
    search->lineEdit()->setObjectName(QStringLiteral("printerSearchInput"));
    headerRow->addWidget(search, 1);
    auto* add = new QPushButton(QStringLiteral("+"), header_);
    add->setObjectName(QStringLiteral("addPrinterButton"));
    add->setAccessibleName(texts->add_printer());
    add->setFixedSize(45, 45);
    add->setStyleSheet(QStringLiteral("QPushButton#addPrinterButton { background: white; border-radius: 12px;"
                                      " font-size: 24px; color: #2A6AB4; border: 1px solid #E6E8EF; }"
                                      " QPushButton#addPrinterButton:focus { border: 2px solid #2A6AB4; }"));
    // No id means a new printer, so openPrinter skips its lookup and opens an empty form.
    connect(add, &QPushButton::clicked, this,
            [this] { zt_logging::runGuarded(openPrinter(std::nullopt), kPrinterSettingsTag); });
    headerRow->addWidget(add);
    outer->addWidget(header_);
    // Hidden until drawBody sees a loaded list, since there is nothing to search before that.
    header_->hide();
    content_ = new QWidget(body_);
    content_->setObjectName(QStringLiteral("printerSettingContent"));
    bodyLayout_ = new QVBoxLayout(content_);
    bodyLayout_->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(content_, 1);
    column->addWidget(body_, 1);
    connect(changes_, &zt_core::StateNotifier::stateChanged, this, [this] { onChange(); });
}

// A page gets a show event each time it is shown again. started_ lets only the first one through;
// a second connect would make drawBody run twice for each state change.
void PrinterSettingPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    if (zt_app_shell::AppScope* scope = zt_app_shell::AppScope::of(this)) printers_ = scope->holder<GetPrinterCubit>();
    // Without a holder drawBody falls back to the initial state, which leaves the content blank
    // and the search row hidden.
    if (!printers_) {
        drawBody();
        return;
    }
    // Connected before reload() so that the states sent during the load, the progress state among
    // them, are drawn.
    connect(printers_.data(), &zt_core::StateNotifier::stateChanged, this, [this] { drawBody(); });
    drawBody();
    zt_logging::runGuarded(reload(), kPrinterSettingsTag);
}

// Nothing is returned or drawn here: the outcome arrives as a state of printers_, and the
// connection made in showEvent redraws from it.
QCoro::Task<void> PrinterSettingPage::reload() {
    if (!printers_) co_return;
    auto loading = printers_->getPrinters();
    co_await std::move(loading);
}

// Clears the content and rebuilds it for exactly one case: loading, error, not loaded yet, empty
// list or cards. Each of the first four returns early, so the card code can rely on a non-empty
// list.
void PrinterSettingPage::drawBody() {
    // Only the content is redrawn: the search field keeps its text and focus.
    const QString keptSearch = search_;
    // Deleting a layout item does not delete its widget, so the widget is handled first. It is
    // hidden at once to keep it from showing beside the new content, and deleted later because
    // this redraw may have been started from one of its own handlers. Stretch items have no
    // widget.
    while (QLayoutItem* item = bodyLayout_->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const auto texts = zt_widgets::textsOf(this);
    // A copy, so the pointers taken from it below stay valid for the whole redraw even if the
    // holder moves on.
    const GetPrinterState state = printers_ ? printers_->state() : GetPrinterState{GetPrinterInitial{}};
    header_->setVisible(std::holds_alternative<GetPrinterResult>(state));
    if (std::holds_alternative<GetPrinterLoading>(state)) {
        auto* busy = new QProgressBar(content_);
        busy->setObjectName(QStringLiteral("printerListProgress"));
        // Equal minimum and maximum make Qt show a moving busy bar without a percentage.
        busy->setRange(0, 0);
        busy->setMaximumWidth(160);
        bodyLayout_->addStretch(1);
        bodyLayout_->addWidget(busy, 0, Qt::AlignCenter);
        bodyLayout_->addStretch(1);
        return;
    }
    if (const auto* error = std::get_if<GetPrinterError>(&state)) {
        auto* text = new QLabel(QStringLiteral("Error : ") + error->message, content_);
        text->setObjectName(QStringLiteral("printerListError"));
        // The message is shown literally; without this QLabel could take markup inside it for rich
        // text.
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        bodyLayout_->addWidget(text, 1, Qt::AlignCenter);
        return;
    }
    const auto* result = std::get_if<GetPrinterResult>(&state);
    if (!result) {
        bodyLayout_->addStretch(1);
        return;
    }


    // Tests the whole list, before the search filter. A search that matches nothing therefore
    // shows an empty scroll area and not this note.
    if (result->printers.empty()) {
        bodyLayout_->addStretch(1);
        zt_core::SvgIconOptions look;
        look.width = 64;
        look.height = 64;
        auto* icon = new zt_core::SvgIcon(QStringLiteral("print_disabled"), look, content_);
        icon->setObjectName(QStringLiteral("noPrinterIcon"));
        bodyLayout_->addWidget(icon, 0, Qt::AlignCenter);
        auto* first = new QLabel(QStringLiteral("No printer has been added yet."), content_);
        first->setObjectName(QStringLiteral("noPrinterTitle"));
        first->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600;"));
        bodyLayout_->addWidget(first, 0, Qt::AlignCenter);
        auto* second = new QLabel(QStringLiteral("A printer is required before you can continue."), content_);
        second->setObjectName(QStringLiteral("noPrinterNote"));
        second->setStyleSheet(QStringLiteral("color: #737491;"));
        bodyLayout_->addWidget(second, 0, Qt::AlignCenter);
        bodyLayout_->addStretch(2);
        return;
    }

    auto* scroll = new QScrollArea(content_);
    scroll->setObjectName(QStringLiteral("printerListScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    auto* cards = new QVBoxLayout(list);
    cards->setContentsMargins(0, 8, 0, 8);
    cards->setSpacing(10);
    // The id whose back-office delete is running, or -1 for none. With a loading state for printer
    // 7, card 7 is drawn busy and the others stay usable.
    const qint64 deleting = std::holds_alternative<DeletePrinterLoading>(changes_->state())
                                ? std::get<DeletePrinterLoading>(changes_->state()).printerID
                                : -1;
    for (const zt_core::PrinterData& printer : result->printers) {
        if (!printerMatchesSearch(printer, keptSearch)) continue;
        // The callbacks capture the id and not the printer, because this list is a local copy that
        // ends with the redraw. openPrinter looks the printer up again when the card is tapped.
        const qint64 id = printer.printerID;
        auto* card = new PrinterSettingCard(
            [this, id] { zt_logging::runGuarded(openPrinter(id), kPrinterSettingsTag); }, list);
        card->setObjectName(QStringLiteral("printerCard"));
        // The cards share one object name, so this property is what tells them apart.
        card->setProperty("printerID", id);
        card->busy = id == deleting;
        card->setCursor(card->busy ? Qt::ArrowCursor : Qt::PointingHandCursor);
        card->setStyleSheet(QStringLiteral("QFrame#printerCard { background: white; border-radius: 12px;"
                                           " border: 1px solid #E6E8EF; }"));
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(16, 12, 12, 12);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(4);
        auto* name = new QLabel(printer.printerName, card);
        name->setObjectName(QStringLiteral("printerCardName"));
        name->setTextFormat(Qt::PlainText);
        name->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 15px;"));
        lines->addWidget(name);
        // The three detail lines differ only in name and text. A size of "80" is passed on as "80
        // mm", while an empty size stays empty so that no lone "mm" appears.
        for (const auto& [objectName, text] :
             std::vector<std::pair<QString, QString>>{
                 {QStringLiteral("printerCardConnection"), texts->connection_type(printer.connectionType)},
                 {QStringLiteral("printerCardType"), texts->printer_type_placeholder(printer.printerType)},
                 {QStringLiteral("printerCardSize"),
                  texts->printer_size_placeholder(printer.printSize.isEmpty()
                                                      ? QString()
                                                      : printer.printSize + QStringLiteral(" mm"))}}) {
            auto* line = new QLabel(text, card);
            line->setObjectName(objectName);
            line->setTextFormat(Qt::PlainText);
            line->setStyleSheet(QStringLiteral("color: #4B4C6B;"));
            lines->addWidget(line);
        }
        row->addLayout(lines, 1);
        // While its delete runs, the card has a spinner in place of the delete button, so the same
        // delete cannot be started from it twice.
        if (card->busy) {
            auto* spinner = new QProgressBar(card);
            spinner->setObjectName(QStringLiteral("printerDeleteProgress"));
            spinner->setRange(0, 0);
            spinner->setFixedSize(36, 8);
            row->addWidget(spinner, 0, Qt::AlignTop);
        } else {
            auto* remove = zt_widgets::deleteCartButton([this, id] { confirmDelete(id); }, card);
            remove->setObjectName(QStringLiteral("printerDeleteButton"));
            remove->setAccessibleName(texts->delete_printer());
            row->addWidget(remove, 0, Qt::AlignTop);
        }
        cards->addWidget(card);
    }
    // Takes up the spare height, so a short list stays at the top and its cards do not spread out.
    cards->addStretch(1);
    scroll->setWidget(list);
    bodyLayout_->addWidget(scroll, 1);
}

void PrinterSettingPage::confirmDelete(qint64 printerId) {
    const auto texts = zt_widgets::textsOf(this);
    // The dialog's callback can run after the page has been destroyed; the guarded pointer is then
    // null and nothing is sent.
    QPointer<PrinterSettingPage> page(this);
    zt_widgets::ConfirmDialog::open(this, texts->delete_printer(), texts->are_you_sure_to_delete_this_printer(),
                                    [page, printerId] {
                                        if (!page) return;
                                        // The session is read on confirmation, not when the dialog
                                        // opens, so the request carries the user and store of that
                                        // moment. A missing user or store goes out as an empty
                                        // string; store 12 goes out as "12".
                                        auto& session = zt_auth::SessionManager::instance();
                                        zt_core::DeletePrinterRequest request;
                                        request.printerID = printerId;
                                        request.userID = session.userId().value_or(QString());
                                        request.storeID = session.storeID() ? QString::number(*session.storeID())
                                                                            : QString();
                                        zt_logging::runGuarded(page->changes_->deletePrinter(request),
                                                               kPrinterSettingsTag);
                                    });
}

// Follows a delete through its states: loading, the back office's answer, then the result of the
// local row. The add and update states of the same holder match no branch here.
void PrinterSettingPage::onChange() {
    const AddUpdatePrinterState& state = changes_->state();
    if (const auto* loading = std::get_if<DeletePrinterLoading>(&state)) {
        deletingId_ = loading->printerID;
        drawBody();
        return;
    }
    // Kept before the reset so the last line knows whether a spinner is on screen. For printer 7,
    // loading sets deletingId_ to 7; a failed request then finds wasDeleting true, resets it to -1
    // and redraws card 7 with its delete button.
    const bool wasDeleting = deletingId_ != -1;
    deletingId_ = -1;
    // On a true status the early return skips the redraw, which leaves the spinner up while the
    // local row is being deleted.
    if (const auto* answered = std::get_if<DeletePrinterResult>(&state)) {
        // After a true status the holder's delete goes on to the local row.
        if (answered->response.status) return;
        // A refusal that got past the client still has something to say.
        showPrinterAlert(this, answered->response.message, zt_core::AlertType::error);
    } else if (const auto* failed = std::get_if<DeletePrinterError>(&state)) {
        showPrinterAlert(this, failed->message, zt_core::AlertType::error);
    } else if (std::holds_alternative<DeletePrinterFromDbResult>(state)) {
        // The reload's own states redraw the list, so this branch returns without calling
        // drawBody.
        zt_logging::runGuarded(reload(), kPrinterSettingsTag);
        return;
    } else if (const auto* local = std::get_if<DeletePrinterFromDbError>(&state)) {
        showPrinterAlert(this, local->message, zt_core::AlertType::error);
    }
    if (wasDeleting) drawBody();
}

// Opens the form for a new printer or for the one with the given id, waits until it closes, and
// reloads the list if it saved.
QCoro::Task<void> PrinterSettingPage::openPrinter(std::optional<qint64> printerId) {
    std::optional<zt_core::PrinterData> printer;
    if (printerId && printers_) {
        // The state is used by reference, which holds because nothing is awaited inside the loop;
        // the matching printer is copied out before the form opens.
        if (const auto* result = std::get_if<GetPrinterResult>(&printers_->state())) {
            for (const auto& p : result->printers) {
                if (p.printerID == *printerId) printer = p;
            }
        }
        // Stops when the id is no longer listed or the list is just being loaded. Going on would
        // pass an empty printer, and the form would open to add a new one.
        if (!printer) co_return;
    }
    // The page can be destroyed while the form is open, so after the await only this guarded
    // pointer is used and never this.
    QPointer<PrinterSettingPage> page(this);
    auto opening = AddPrinterPage::navigate(this, printer);
    const QVariant saved = co_await std::move(opening);
    // The null check has to come first, as the others need a live page. A page no longer visible
    // skips the reload, as does a form closed with anything but true.
    if (!page || !page->isVisible() || saved != QVariant(true)) co_return;
    auto reloading = page->reload();
    co_await std::move(reloading);
}

}  // namespace rodi

#include "moc_printer_setting_page.cpp"
