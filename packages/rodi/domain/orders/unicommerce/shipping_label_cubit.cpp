/*
 * Runs one label action at a time. The public actions go through start(), which raises running_
 * and emits Busy, then run(), which takes the bytes from ensureBytes() and closes through
 * notify(), where the flag drops and Idle goes out. A good download stays in bytes_, so later
 * actions skip the network. The cubit may be destroyed while a coroutine waits, so each one holds
 * a QPointer and tests it after a wait before it touches a member.
 */
#include "rodi/domain/orders/unicommerce/shipping_label_cubit.h"

#include <algorithm>
#include <exception>

#include <QPointer>
#include <QUrl>

#include "rodi/domain/orders/unicommerce/unicommerce_tracker_cubit.h"
#include "tillprint/label/label_pdf_printer.h"
#include "zt_core/preference/app_preference.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_core/services/download_helper.h"
#include "zt_core/utils/dev_log.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_logging/engine/log_engine.h"

namespace rodi {

namespace {

const QString kLabelSizeKey = QStringLiteral("label_print_size_index");
const QString kShippingLabelTag = QStringLiteral("ShippingLabel");
const QString kDefaultLabelName = QStringLiteral("shipping_label.pdf");
constexpr int kLabelTimeoutMs = 30000;

std::shared_ptr<zt_core::AppPreference> labelPreferences() {
    using zt_core::CoreDependencyInjection;
    if (!CoreDependencyInjection::isRegistered<zt_core::AppPreference>()) return {};
    return CoreDependencyInjection::inject<zt_core::AppPreference>();
}

int storedLabelSize(const std::shared_ptr<zt_core::AppPreference>& preferences) {
    // No preferences or no stored value gives 0, the 4 by 6 label. The clamp works on the 64-bit
    // value before it is narrowed, so a huge number cannot wrap into a valid-looking index: 7
    // becomes 3 and -1 becomes 0.
    const qint64 stored = preferences ? preferences->getInt(kLabelSizeKey, 0).value_or(0) : 0;
    return static_cast<int>(std::clamp<qint64>(stored, 0, static_cast<qint64>(kLabelSizes.size()) - 1));
}

}  // namespace

int sizeIndexOf(const ShippingLabelState& state) {
    return std::visit([](const auto& s) { return s.sizeIndex; }, state);
}

ShippingLabelCubit::ShippingLabelCubit(QString link, QObject* parent)
    : ShippingLabelCubit(std::move(link), labelPreferences(), parent) {}

// The base class is initialised before the members, so storedLabelSize() reads the preferences
// before they are moved into preferences_.
ShippingLabelCubit::ShippingLabelCubit(QString link, std::shared_ptr<zt_core::AppPreference> preferences,
                                       QObject* parent)
    : Cubit(ShippingLabelIdle{storedLabelSize(preferences)}, parent),
      link_(std::move(link)),
      preferences_(std::move(preferences)) {}

void ShippingLabelCubit::selectSize(int index) {
    // run() indexes kLabelSizes with the state's index and no check of its own, so a bad index
    // must stop here, before it is stored or emitted.
    if (index < 0 || index >= static_cast<int>(kLabelSizes.size())) return;
    if (preferences_) preferences_->putInt(kLabelSizeKey, index);
    emitState(ShippingLabelIdle{index});
}

void ShippingLabelCubit::printLabel() { start(Action::print); }
void ShippingLabelCubit::download() { start(Action::download); }
void ShippingLabelCubit::share() { start(Action::share); }
void ShippingLabelCubit::load() { start(Action::show); }

void ShippingLabelCubit::start(Action action) {
    // The page disables its actions while one runs; a call that still gets
    // here (a key typed fast) must not start a second download beside it.
    if (running_) return;
    // Raised before Busy goes out, so a listener that answers Busy with another action is turned
    // away.
    running_ = true;
    // Read once and handed on, so the print uses the size that was chosen when the action began.
    const int sizeIndex = sizeIndexOf(state());
    emitState(ShippingLabelBusy{sizeIndex});
    zt_logging::runGuarded(run(action, sizeIndex), kShippingLabelTag);
}

QCoro::Task<void> ShippingLabelCubit::run(Action action, int sizeIndex) {
    QPointer<ShippingLabelCubit> self(this);
    // Noted before the fetch, because ensureBytes() fills bytes_ and the difference is gone
    // afterwards. bytesChanged therefore also follows a failed first download, when bytes() is
    // still none.
    const bool hadBytes = bytes_.has_value();
    auto fetching = ensureBytes();
    const std::optional<QByteArray> pdf = co_await std::move(fetching);
    if (!self) co_return;
    if (!hadBytes) emit bytesChanged();
    // Showing ends here whether or not there is a PDF. A failed load gives no Notice; the page
    // learns of it from the empty bytes().
    if (action == Action::show) {
        notify(sizeIndex, std::nullopt);
        co_return;
    }
    if (!pdf) {
        notify(sizeIndex, ShippingLabelOutcome::noPdf);
        co_return;
    }
    const QString name = fileName(link_);
    switch (action) {
        case Action::print: {
            const LabelSize size = kLabelSizes[static_cast<std::size_t>(sizeIndex)];
            // The height goes first, the reverse of the order in LabelSize: index 0 passes 6, then
            // 4.
            auto printing = tillprint::LabelPdfPrinter::printViaOs(*pdf, size.height, size.width);
            const bool printed = co_await std::move(printing);
            if (!self) co_return;
            notify(sizeIndex, printed ? std::optional(ShippingLabelOutcome::printed) : std::nullopt);
            break;
        }
        case Action::download: {
            // Saving does not suspend the coroutine, so self needs no second test before notify().
            const std::optional<QString> path = zt_core::DownloadHelper::savePdf(*pdf, name);
            notify(sizeIndex, path ? ShippingLabelOutcome::downloaded : ShippingLabelOutcome::downloadFailed);
            break;
        }
        case Action::share: {
            // Stays none when sharing goes through, so only a failure produces a Notice.
            std::optional<ShippingLabelOutcome> outcome;
            try {
                auto sharing = tillprint::LabelPdfPrinter::share(*pdf, name);
                co_await std::move(sharing);
            } catch (const std::exception& error) {
                // Uses nothing of the cubit, so the failure is logged even when the page has
                // closed. Catching it here also lets the code below reach notify(); otherwise
                // running_ would stay set and block every later action.
                zt_logging::LogEngine::instance().error(QStringLiteral("Sharing the shipping label failed"),
                                                        kShippingLabelTag, zt_logging::LogContext::object(),
                                                        QString::fromUtf8(error.what()));
                outcome = ShippingLabelOutcome::shareFailed;
            }
            if (!self) co_return;
            notify(sizeIndex, outcome);
            break;
        }
        // Not reached, since show returned above; it keeps the switch complete.
        case Action::show: break;
    }
}

QCoro::Task<std::optional<QByteArray>> ShippingLabelCubit::ensureBytes() {
    // A copy: the task's promise moves from what it is given, and the held
    // bytes must stay for the next action.
    if (bytes_) co_return std::optional<QByteArray>(*bytes_);
    QPointer<ShippingLabelCubit> self(this);
    // The address checked before anything is fetched: a server-given link may
    // name any scheme or host.
    const std::optional<QUrl> address = UnicommerceTrackerRecord::openableLink(link_);
    // A refusal leaves bytes_ empty, so the next action checks the link again.
    if (!address) {
        zt_core::DevLog::write(QStringLiteral("Shipping label link refused"), kShippingLabelTag);
        co_return std::nullopt;
    }
    zt_core::DownloadHelper::BytesOptions limits;
    limits.maxBytes = maxLabelBytes;
    limits.timeoutMs = kLabelTimeoutMs;
    auto fetching = zt_core::DownloadHelper::downloadBytes(address->toString(QUrl::FullyEncoded), limits);
    std::optional<QByteArray> fetched = co_await std::move(fetching);
    if (!self) co_return std::nullopt;
    // A server can answer with an error page instead of the label; without this test that page
    // would be kept and printed as the PDF.
    if (fetched && !fetched->startsWith("%PDF-")) {
        zt_core::DevLog::write(QStringLiteral("Shipping label is not a PDF"), kShippingLabelTag);
        fetched.reset();
    }
    // A failed download stores none here, which is what lets the next action try again.
    bytes_ = fetched;
    co_return fetched;
}

void ShippingLabelCubit::notify(int sizeIndex, std::optional<ShippingLabelOutcome> outcome) {
    // The flag drops before any state goes out, so a listener that acts on Idle finds the cubit
    // ready. Idle comes last and carries the size on.
    running_ = false;
    if (outcome) emitState(ShippingLabelNotice{sizeIndex, *outcome});
    emitState(ShippingLabelIdle{sizeIndex});
}

QString ShippingLabelCubit::fileName(const QString& link) {
    const QUrl url(link.trimmed());
    if (!url.isValid()) return kDefaultLabelName;
    // The segment is cut from the encoded path, so an encoded "/" stays inside
    // it and refuses the name.
    const QString encoded = url.path(QUrl::FullyEncoded);
    // Decoded only after the cut. A path ending in "/labels/Box%20A.PDF" gives "Box A.PDF", and a
    // query is no part of the path, so it never reaches the name.
    const QString segment = QUrl::fromPercentEncoding(encoded.section(QLatin1Char('/'), -1).toUtf8());
    if (!segment.toLower().endsWith(QLatin1String(".pdf"))) return kDefaultLabelName;
    if (segment.contains(QLatin1Char('/')) || segment.contains(QLatin1Char('\\'))) return kDefaultLabelName;
    // The bare name ".pdf" passes the ending test above and is refused here.
    if (segment.startsWith(QLatin1Char('.'))) return kDefaultLabelName;
    for (const QChar c : segment) {
        if (c.category() == QChar::Other_Control) return kDefaultLabelName;
    }
    return segment;
}

}  // namespace rodi
