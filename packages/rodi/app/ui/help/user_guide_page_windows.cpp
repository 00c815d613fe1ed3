/*
 * Downloads a PDF manual, falls back to the copy kept on disk, and shows it one page at a time.
 * The constructor builds the widgets around an empty QPdfDocument and then starts load(), which
 * ends either in bytes handed to the document or in the failure page. The document's status
 * changes choose which page of body_ is on show. Arrows, shortcuts and the search dialog send
 * command texts to the page channel; its messages come back into state_, and render() copies that
 * state to the counter and the search button.
 */
#include "rodi/app/ui/help/user_guide_page_windows.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QShortcut>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include "rodi/app/config/rodi_router.h"
#include "rodi/app/ui/common/pdf_bytes.h"
#include "rodi/app/ui/help/pdf_page_channel.h"
#include "zt_core/config/app_config.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/connectivity_source.h"
#include "zt_core/services/download_helper.h"
#include "zt_core/utils/dev_log.h"
#include "zt_core/widgets/svg_icon.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_widgets/buttons/buttons.h"
#include "zt_widgets/common/widget_support.h"
#include "zt_widgets/widgets/page_elements.h"

namespace rodi {

namespace {

const QString kUserGuideRoute = QStringLiteral("/user-guide");
const QString kUserGuideTag = QStringLiteral("UserGuidePage");

// The file name is the first 16 hex digits of the address's SHA-256, so each address has its own
// kept copy. When the configured address changes, the old manual is not shown in place of the new
// one.
QString cachePathFor(const QString& folder, const QString& address) {
    const QString root = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) : folder;
    const QByteArray hash = QCryptographicHash::hash(address.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QDir(root).filePath(QStringLiteral("user_guide/") + QString::fromLatin1(hash) + QStringLiteral(".pdf"));
}

// Only the first five bytes are checked. That is enough to turn away an HTML error page sent in
// place of the manual. Bytes that pass here but cannot be parsed show up later as the document's
// Error status.
bool looksLikePdf(const QByteArray& bytes) { return bytes.startsWith("%PDF-"); }

// The dev environment's back office runs on this machine and serves its own
// guide over plain http; that address, and no other, is taken without https.
bool fromLocalBackOffice(const QString& address) {
    // Without a registered configuration there is no back office to compare with, so the https
    // rule stands.
    if (!zt_core::CoreDependencyInjection::isRegistered<zt_core::AppConfig>()) return false;
    const auto config = zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>();
    const QUrl backOffice(config->baseUrl);
    if (!zt_core::backOfficeIsLocal(config->environment, backOffice)) return false;
    const QUrl guide(address);
    return guide.scheme() == QLatin1String("http") && guide.host() == backOffice.host() &&
           guide.port(80) == backOffice.port(80);
}

zt_widgets::ZtIconButton* arrowButton(const QString& icon, const QString& name, std::function<void()> onTap,
                                      QWidget* parent) {
    zt_widgets::ZtIconButton::Look look;
    look.size = 40;
    look.iconName = icon;
    look.iconColor = zt_widgets::themePrimary();
    auto* button = new zt_widgets::ZtIconButton(look, std::move(onTap), parent);
    button->setObjectName(name);
    return button;
}

}  // namespace

UserGuidePageWindows::Options& UserGuidePageWindows::defaults() {
    // Created on the first call and shared by the process. Each page copies it in its constructor,
    // so a change reaches only pages opened afterwards.
    static Options options;
    return options;
}

QCoro::Task<QVariant> UserGuidePageWindows::navigate(QWidget* context) {
    co_return co_await rodiNavigate(context, kUserGuideRoute, new UserGuidePageWindows(), false);
}

QString UserGuidePageWindows::pdfAddress() {
    if (!zt_core::CoreDependencyInjection::isRegistered<zt_core::AppConfig>()) return {};
    const auto config = zt_core::CoreDependencyInjection::inject<zt_core::AppConfig>();
    // A value of blanks counts as not set and gives way to the default. An empty result, as when
    // no configuration is registered, makes load() go to the failure page without a download.
    if (config->userManualPdf && !config->userManualPdf->trimmed().isEmpty()) return config->userManualPdf->trimmed();
    return config->defaultUserManualPdf;
}

UserGuidePageWindows::UserGuidePageWindows(QWidget* parent) : QWidget(parent), options_(defaults()) {
    setObjectName(QStringLiteral("userGuidePage"));
    setProperty("screenTitle", QStringLiteral("User Guide"));
    // The order from here on matters. build() hands document_ to the view, the channel needs the
    // view's navigator, and load() runs up to its first wait as soon as it is called, so it needs
    // body_ and the connections in place.
    pdfUrl_ = pdfAddress();
    document_ = new QPdfDocument(this);
    build();
    channel_ = new PdfPageChannel(document_, view_->pageNavigator(), this);
    connect(channel_, &PdfPageChannel::postMessage, this, &UserGuidePageWindows::handlePageChannelMessage);
    // A document that cannot be read is reported as a failed load.
    connect(document_, &QPdfDocument::statusChanged, this, [this](QPdfDocument::Status status) {
        // This catches bytes that passed looksLikePdf() but that Qt PDF could not open. The other
        // statuses leave the page on show as it is.
        if (status == QPdfDocument::Status::Error) showFailure();
        if (status == QPdfDocument::Status::Ready) body_->setCurrentWidget(view_);
    });
    // Fills the counter and disables the search button from the initial state, before a message
    // has arrived.
    render();
    zt_logging::runGuarded(load(), kUserGuideTag);
}

// The view's renderer reads the document on its own thread: the view goes
// first, then the document with the buffer it reads from.
UserGuidePageWindows::~UserGuidePageWindows() {
    // Both are children of this widget's tree. Deleting a child takes it off its parent's list, so
    // the base destructor does not delete it again. The channel outlives them for a moment, but
    // holds the document and the navigator through QPointer, which then reads null.
    delete view_;
    document_->close();
    delete document_;
}

void UserGuidePageWindows::build() {
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#userGuidePage { background: #F4F6FA; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The bar and the arrows keep plain callbacks that are not tied to this object by a
    // connection, so each one checks self before using the page.
    QPointer<UserGuidePageWindows> self(this);
    auto* bar = new zt_widgets::ActionAppBar(
        QStringLiteral("User Guide"),
        {{QStringLiteral("search"), [self] { if (self) zt_logging::runGuarded(self->openSearch(), kUserGuideTag); }}}, true,
        this);
    // The bar makes its own buttons, so the search button is looked up inside its options area.
    // search_ stays null if nothing is found, which is why render() tests it.
    if (QWidget* options = bar->findChild<QWidget*>(QStringLiteral("appBarOptions"))) {
        search_ = options->findChild<QPushButton*>();
    }
    if (search_) {
        search_->setObjectName(QStringLiteral("userGuideSearch"));
        search_->setToolTip(QStringLiteral("Search"));
        search_->setAccessibleName(QStringLiteral("Search"));
    }
    outer->addWidget(bar);

    body_ = new QStackedWidget(this);
    body_->setObjectName(QStringLiteral("userGuideBody"));
    loading_ = zt_widgets::CommonStates::loading(body_);
    body_->addWidget(loading_);

    failure_ = new QWidget(body_);
    failure_->setObjectName(QStringLiteral("userGuideFailure"));
    auto* failureColumn = new QVBoxLayout(failure_);
    failureColumn->addStretch();
    failureColumn->addWidget(zt_widgets::widgetIcon(QStringLiteral("warning"), 40, 40, QColor(0xD32F2F), failure_), 0,
                             Qt::AlignHCenter);
    auto* failureText = new QLabel(QStringLiteral("We couldn't load the user guide."), failure_);
    failureText->setObjectName(QStringLiteral("userGuideFailureText"));
    failureText->setAlignment(Qt::AlignCenter);
    failureText->setStyleSheet(QStringLiteral("color: #161747; font-size: 15px; font-weight: 500;"));
    failureColumn->addWidget(failureText);
    auto* retry = new QPushButton(QStringLiteral("Retry"), failure_);
    retry->setObjectName(QStringLiteral("userGuideRetry"));
    retry->setCursor(Qt::PointingHandCursor);
    // Runs the whole load again, network first and kept copy second. load() switches to the
    // spinner at once, which hides this button, so a double click does not start two loads.
    connect(retry, &QPushButton::clicked, this, [this] { zt_logging::runGuarded(load(), kUserGuideTag); });
    failureColumn->addWidget(retry, 0, Qt::AlignHCenter);
    failureColumn->addStretch();
    body_->addWidget(failure_);

    view_ = new QPdfView(body_);
    view_->setObjectName(QStringLiteral("userGuideView"));
    view_->setDocument(document_);
    // With a single page on show, the navigator's current page is the page the counter speaks of.
    view_->setPageMode(QPdfView::PageMode::SinglePage);
    view_->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    view_->setStyleSheet(QStringLiteral("QPdfView { background: #2B2B2B; border: none; }"));
    body_->addWidget(view_);
    outer->addWidget(body_, 1);

    auto* bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("userGuideBottomBar"));
    bottom->setAttribute(Qt::WA_StyledBackground);
    bottom->setStyleSheet(QStringLiteral("#userGuideBottomBar { background: white; border-top: 1px solid #E3E8EF; }"));
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(12, 6, 12, 6);
    row->addStretch();
    auto* prev = arrowButton(QStringLiteral("back_arrow"), QStringLiteral("userGuidePrev"), [self] { if (self) self->prevPage(); }, bottom);
    prev->setToolTip(QStringLiteral("Previous page (Left)"));
    row->addWidget(prev);
    counter_ = new QLabel(bottom);
    counter_->setObjectName(QStringLiteral("userGuideCounter"));
    counter_->setAlignment(Qt::AlignCenter);
    // Keeps the arrows from shifting as the counter's text grows or shrinks within this width.
    counter_->setMinimumWidth(90);
    counter_->setStyleSheet(QStringLiteral("color: #161747; font-size: 15px; font-weight: 600;"));
    row->addWidget(counter_);
    auto* next = arrowButton(QStringLiteral("arrow_forward"), QStringLiteral("userGuideNext"), [self] { if (self) self->nextPage(); }, bottom);
    next->setToolTip(QStringLiteral("Next page (Right)"));
    row->addWidget(next);
    row->addStretch();
    outer->addWidget(bottom);

    // Left and Right turn pages, Ctrl+F searches, wherever the focus is on the page.
    auto shortcut = [this](QKeySequence keys, std::function<void()> action) {
        auto* s = new QShortcut(keys, this);
        // The shortcut works while the page or one of its children has the focus. The search
        // dialog is a window of its own, so Left and Right typed there do not turn pages.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, std::move(action));
    };
    shortcut(QKeySequence(Qt::Key_Left), [this] { prevPage(); });
    shortcut(QKeySequence(Qt::Key_Right), [this] { nextPage(); });
    shortcut(QKeySequence::Find, [this] {
        // The key does not pass through the search button, so disabling that button would not stop
        // it; readiness is tested here as well.
        if (state_.ready) zt_logging::runGuarded(openSearch(), kUserGuideTag);
    });
    // Lets the page itself take the focus by click or Tab, so the shortcuts work when no child
    // holds it.
    setFocusPolicy(Qt::StrongFocus);
}

// The stack's current page is the only record of a failure; there is no separate flag to keep in
// step.
bool UserGuidePageWindows::failed() const { return body_->currentWidget() == failure_; }

void UserGuidePageWindows::showFailure() {
    body_->setCurrentWidget(failure_);
    // Must come after the switch, because render() asks failed(), which reads the stack.
    render();
}

QCoro::Task<void> UserGuidePageWindows::load() {
    // The page can be closed during the download. Address and options are copied into the
    // coroutine, and self is tested after the wait before a member is touched again.
    QPointer<UserGuidePageWindows> self(this);
    body_->setCurrentWidget(loading_);
    const QString address = pdfUrl_;
    const Options options = options_;
    zt_core::DownloadHelper::BytesOptions limits;
    limits.httpsOnly = true;
    limits.allowLoopbackHttp = options.allowLoopbackHttp || fromLocalBackOffice(address);
    // Plain http is let through in two cases only: the option that tests set, or the guide of a
    // local back office.
    limits.maxBytes = maxPdfBytes;
    limits.timeoutMs = options.timeoutMs;
    std::optional<QByteArray> bytes;
    // An empty address skips the download, and the kept copy below too, so it ends on the failure
    // page.
    if (!address.isEmpty()) bytes = co_await zt_core::DownloadHelper::downloadBytes(address, limits);
    if (!self) co_return;
    const QString cached = cachePathFor(options.cacheFolder, address);
    if (bytes && looksLikePdf(*bytes)) {
        // Kept for the next opening without a network.
        QDir().mkpath(QFileInfo(cached).absolutePath());
        // QSaveFile writes to a temporary file and replaces the target only on commit(), so a
        // short write leaves the earlier copy whole. A failure to keep the file is not reported:
        // the guide still opens from memory.
        QSaveFile file(cached);
        if (file.open(QIODevice::WriteOnly) && file.write(*bytes) == bytes->size()) file.commit();
    } else {
        // Reached after a failed download and after a reply that is not a PDF. Dropping the bytes
        // makes the test below depend on the kept copy alone.
        bytes.reset();
        QFile file(cached);
        if (!address.isEmpty() && file.open(QIODevice::ReadOnly)) {
            const QByteArray kept = file.readAll();
            if (looksLikePdf(kept)) bytes = kept;
        }
    }
    if (!bytes) {
        zt_core::DevLog::write(QStringLiteral("The user guide could not be loaded"), kUserGuideTag);
        showFailure();
        co_return;
    }
    // Whether the document opens is not known here; the status handler set in the constructor
    // shows the view or the failure page.
    loadPdfBytes(document_, *bytes);
}

void UserGuidePageWindows::handlePageChannelMessage(const QString& message) {
    if (state_.handlePageChannelMessage(message)) render();
}

void UserGuidePageWindows::render() {
    counter_->setText(state_.counterText());
    // Search needs a document that has reported itself ready and a page that is not showing the
    // failure.
    if (search_) search_->setEnabled(state_.ready && !failed());
}

void UserGuidePageWindows::send(const QString& script) {
    // Recorded even when the channel drops the command, as it does before the document is ready.
    lastCommand_ = script;
    channel_->runJavaScript(script);
}

// Neither direction checks the range here: the channel ignores a step to page 0 or past the last
// page.
void UserGuidePageWindows::nextPage() { send(kNextPageCommand); }
void UserGuidePageWindows::prevPage() { send(kPrevPageCommand); }

QCoro::Task<void> UserGuidePageWindows::openSearch() {
    if (searchOpen_) co_return;  // a second tap while the dialog is up
    searchOpen_ = true;
    // The wait below can outlast the page and, with it, the dialog, which is its child. Both are
    // held through QPointer and tested afterwards.
    QPointer<UserGuidePageWindows> self(this);
    QPointer<QDialog> dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("userGuideSearchDialog"));
    dialog->setWindowTitle(QStringLiteral("Search"));
    // Not deleted on close: the wait below resumes through a queued call
    // addressed to the dialog, which a deletion posted first would drop.
    auto* column = new QVBoxLayout(dialog);
    auto* title = new QLabel(QStringLiteral("Search"), dialog);
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600; color: #161747;"));
    column->addWidget(title);
    auto* field = new QLineEdit(dialog);
    field->setObjectName(QStringLiteral("userGuideSearchField"));
    field->setMinimumWidth(280);
    column->addWidget(field);
    auto* go = new QPushButton(QStringLiteral("Search"), dialog);
    go->setObjectName(QStringLiteral("userGuideSearchGo"));
    go->setDefault(true);
    column->addWidget(go, 0, Qt::AlignRight);
    // Shared between the submit handler and this coroutine, so the text can still be read once the
    // dialog is gone. No value means the dialog was closed without a submit, which differs from
    // submitting an empty field.
    auto query = std::make_shared<std::optional<QString>>();
    auto submit = [dialog, field, query] {
        *query = field->text();
        dialog->accept();
    };
    connect(field, &QLineEdit::returnPressed, dialog, submit);
    connect(go, &QPushButton::clicked, dialog, submit);
    // open() returns at once and leaves the event loop running. Submit, Escape and the window's
    // close button all end in finished, which wakes the wait below.
    dialog->open();
    dialog->activateWindow();
    field->setFocus();
    co_await qCoro(dialog.data(), &QDialog::finished);
    if (dialog) dialog->deleteLater();
    if (!self) co_return;
    // Reset before the early return, so a cancelled dialog can be opened again.
    searchOpen_ = false;
    if (!query->has_value()) co_return;
    // The channel takes the query back out of the command: "search('tax');" has 14 characters, and
    // without the 8 in front and the 3 at the end "tax" is left.
    if (const auto command = searchCommand(**query)) send(*command);
}

}  // namespace rodi
