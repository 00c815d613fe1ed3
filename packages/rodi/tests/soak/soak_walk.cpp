#include "soak_walk.h"

#include <cstdio>

#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

#include "rodi/app/startup/run_rodi.h"
#include "rodi/app/ui/orders/refund/refund_item_selection_page.h"
#include "rodi/domain/orders/hold_order_bloc.h"
#include "rodi/domain/orders/refund/order_refund_cubit.h"
#include "zt_data_source/implementation/handlers/order_sync_handlers.h"
#include "zt_core/json/json_parse.h"
#include "zt_database/daos/sync_outbox_dao.h"
#include "zt_network/data/network/api_service.h"
#include "zt_sync/outbox/sync_engine.h"
#include "zt_widgets/payment/payable_amount_banner.h"

namespace rodi_soak {

using namespace rodi;

namespace {

constexpr const char* kOrderPost = "POST v1/merchant/*/order";
constexpr const char* kRefundPost = "PUT v1/merchant/*/order/cancel";
// The till stops waiting for an answer after this long: a late answer comes
// after it, and the network gone closes the connection after it.
constexpr int kReceiveLimitMs = 2500;

std::int64_t minor(double amount) { return zt_core::toMinorUnits(amount); }

std::string text(const QString& s) { return s.toStdString(); }

// ZT_SOAK_TRACE=1: each phase of a step on standard error, with the time since the walk began.
void trace(const char* what) {
    static const bool on = qEnvironmentVariableIsSet("ZT_SOAK_TRACE");
    static const auto began = std::chrono::steady_clock::now();
    if (on) {
        std::fprintf(stderr, "soak   . %s at %lld ms\n", what,
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::steady_clock::now() - began).count()));
    }
}

}  // namespace

std::string Report::text() const {
    std::string out;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        out += steps[i] + "\n";
        if (i < outcomes.size()) out += "  -> " + outcomes[i] + "\n";
    }
    out += "steps " + std::to_string(steps.size()) + ", skipped " + std::to_string(skipped) + ", faults drawn " +
           std::to_string(faults) + ", kills " + std::to_string(kills) + ", " + books.summary() + ", violations " +
           std::to_string(violations.size()) + "\n";
    for (const std::string& v : violations) out += "VIOLATION " + v + "\n";
    return out;
}

void SoakWalkTest::SetUp() {
    RetailRoadTest::SetUp();
    // The order service's own rule: a known order id is refused, so a post
    // sent twice cannot hide as one booking.
    office->state().rejectKnownOrderIds = true;
    // The store checks gift vouchers: the back office holds each code for
    // the one sale that validated it.
    office->state().appSettings["enableVoucherValidation"] = 1;
}

void SoakWalkTest::TearDown() {
    OrderRefundCubit::skipOutboxWriteForTesting() = false;
    zt_widgets::setUiTimersForTesting(nullptr);
    office->clearFaults();
    RetailRoadTest::TearDown();
}

void SoakWalkTest::begin() {
    ASSERT_NO_FATAL_FAILURE(signInToOpenShift());
    limitReceives();
    billing_ = openBillingThroughCounter();
    firstTerminalReference_ = office->state().lastPineLabsReference;
    ASSERT_NE(billing_, nullptr) << roadTrace();
}

void SoakWalkTest::limitReceives() {
    // One client for every call of the back office gives up after the limit,
    // so a late answer or a silent network shows within the step.
    auto api = zt_core::CoreDependencyInjection::inject<zt_network::ApiService>();
    api->client().addInterceptor(std::make_shared<RoadReceiveLimit>(kReceiveLimitMs));
    zt_core::CoreDependencyInjection::registerSingleton<zt_network::ApiService>(api);
}

Report SoakWalkTest::walk(std::uint32_t seed, int steps, std::optional<std::chrono::steady_clock::time_point> until) {
    seed_ = seed;
    report_ = {};
    const auto signInStart = std::chrono::steady_clock::now();
    begin();
    if (HasFatalFailure()) return report_;
    std::fprintf(stderr, "soak seed %u signed in (%lld ms)\n", seed,
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                            std::chrono::steady_clock::now() - signInStart).count()));
    Plan plan(seed, /*kills=*/false, accounts_, tables_);
    for (int i = 0; until ? std::chrono::steady_clock::now() < *until : i < steps; ++i) {
        const Step step = plan.next();
        report_.steps.push_back(step.line());
        std::fprintf(stderr, "soak seed %u %s\n", seed, step.line().c_str());
        const auto stepStart = std::chrono::steady_clock::now();
        const std::string outcome = runStep(step);
        report_.outcomes.push_back(outcome);
        std::fprintf(stderr, "soak   -> %s (%lld ms)\n", outcome.c_str(),
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                std::chrono::steady_clock::now() - stepStart).count()));
        if (HasFatalFailure()) return report_;
        afterStep(step);
        if (HasFatalFailure()) return report_;
    }
    return finish();
}

Report SoakWalkTest::walkSteps(std::uint32_t seed, const std::vector<Step>& steps) {
    seed_ = seed;
    report_ = {};
    begin();
    if (HasFatalFailure()) return report_;
    for (const Step& step : steps) {
        report_.steps.push_back(step.line());
        report_.outcomes.push_back(runStep(step));
        std::fprintf(stderr, "soak seed %u %s\n  -> %s\n", seed, step.line().c_str(), report_.outcomes.back().c_str());
        afterStep(step);
    }
    return finish();
}

std::string SoakWalkTest::runStep(const Step& step) {
    if (step.fault != PostFault::none) ++report_.faults;
    std::string outcome;
    switch (step.action) {
    case Action::sellByTap:
    case Action::sellByScan:
    case Action::sellSplit: outcome = sell(step); break;
    case Action::holdSale: outcome = hold(step); break;
    case Action::billHeldBack: outcome = billHeldBack(step); break;
    case Action::refundSale: outcome = refund(step); break;
    case Action::settleCredit: outcome = settleCredit(step); break;
    case Action::topUpBalance: outcome = topUpBalance(step); break;
    case Action::billOnlineOrder: outcome = billOnlineOrder(step); break;
    case Action::openTable:
    case Action::addToTable:
    case Action::billTable:
    case Action::settleTable: outcome = tableStep(step); break;
    }
    clearFaults();
    // A card step's terminal goes back to real time; its unused script goes.
    if (terminalTimers_) zt_widgets::setUiTimersForTesting(nullptr);
    terminalTimers_.reset();
    if (office) office->state().terminalScripts.clear();
    trace(outcome.c_str());
    if (outcome.rfind("skipped", 0) == 0) ++report_.skipped;
    if (!backToBilling()) {
        ADD_FAILURE() << "seed " << seed_ << " " << step.line() << ": the till did not come back to billing\n"
                      << roadTrace();
    }
    return outcome;
}

void SoakWalkTest::armFault(const Step& step, const char* route) { armFaultHere(step.fault, route); }

void SoakWalkTest::armFaultHere(PostFault fault, const char* route) {
    const QString pattern = QString::fromLatin1(route).section(QLatin1Char(' '), 1);
    const QByteArray method = QByteArray(route).split(' ').front();
    const auto once = [&](const QString& kind) {
        auto parsed = backoffice_sim::Fault::parse(QString::fromLatin1(route) + QLatin1Char('=') + kind);
        if (parsed) office->addFault(parsed->forNext(1));
    };
    switch (fault) {
    case PostFault::none: break;
    case PostFault::status500: once(QStringLiteral("status:500")); break;
    case PostFault::status503: once(QStringLiteral("status:503")); break;
    case PostFault::refusedIn200:
        office->addFault(backoffice_sim::Fault::answer(method, pattern, 200,
                                                       R"({"status":false,"message":"The store is closed for billing"})")
                             .forNext(1));
        break;
    case PostFault::answerLost: once(QStringLiteral("commit-drop")); break;
    case PostFault::lateAnswer: once(QStringLiteral("commit-timeout:%1").arg(kReceiveLimitMs + 1500)); break;
    case PostFault::networkGone: once(QStringLiteral("stall:%1").arg(kReceiveLimitMs + 1000)); break;
    }
}

std::vector<zt_core::Product> SoakWalkTest::plainProducts() const {
    std::vector<zt_core::Product> found;
    const auto shown = billing_->pageState().holders().products().products();
    if (!shown) return found;
    for (const zt_core::Product& p : *shown) {
        const bool plain = p.price > 0 && !p.hasModifier.value_or(false) && !p.isProductGroupEnabled.value_or(false) &&
                           p.productType.value_or(QString()) != QLatin1String("BUNDLE");
        if (plain && found.size() < 8) found.push_back(p);
    }
    return found;
}

bool SoakWalkTest::addLines(const Step& step) {
    BillingStateHolders& holders = billing_->pageState().holders();
    const auto count = [&] {
        double qty = 0;
        for (const auto& line : holders.cart().getCartItems()) qty += line->qty;
        return qty;
    };
    const double before = count();
    if (step.action == Action::sellByScan) {
        // A wedge scanner: the demo's plain barcode, once a line.
        for (int i = 0; i < step.lines; ++i) {
            roadWedge(billing_->scaffold()->searchField()->lineEdit(), QStringLiteral("8900000000005"));
            if (!zt_testing::spinUntil([&] { return count() >= before + i + 1; }, 15000)) return false;
        }
    } else {
        // The grid may still show a scan's search: the whole catalogue again by "All".
        if (plainProducts().empty()) {
            if (auto* everything = roadShownNamed<CategoryTile>(QStringLiteral("categoryTile_-1"))) {
                QTest::mouseClick(everything, Qt::LeftButton);
            }
            zt_testing::spinUntil([&] { return !plainProducts().empty(); }, 10000);
        }
        const std::vector<zt_core::Product> products = plainProducts();
        if (products.empty()) {
            std::fprintf(stderr, "soak   no products shown: state %zu\n", holders.products().state().index());
            return false;
        }
        for (int i = 0; i < step.lines; ++i) {
            const qint64 id = products[(step.pick + static_cast<std::uint32_t>(i) * 3u) % products.size()].id;
            ProductTile* tile = nullptr;
            if (!zt_testing::spinUntil([&] {
                    return (tile = roadShownNamed<ProductTile>(QStringLiteral("productTile_%1").arg(id))) != nullptr;
                })) {
                return false;
            }
            QTest::mouseClick(tile, Qt::LeftButton);
            if (!zt_testing::spinUntil([&] { return count() >= before + i + 1; })) return false;
        }
    }
    trace("lines added");
    return zt_testing::spinUntil([&] {
        return std::size_t(holders.calculateCart().state().lineAmountDetails.size()) == holders.cart().getCartItems().size() &&
               holders.calculateCart().state().amountDetail.total() > 0;
    });
}

rodi::PaymentPage* SoakWalkTest::shownPayment() const {
    PaymentPage* payment = roadShown<PaymentPage>();
    return payment && payment->paymentView() && payment->paymentView()->isLoaded() ? payment : nullptr;
}

bool SoakWalkTest::tapTile(const QString& title) {
    PaymentPage* payment = shownPayment();
    QLabel* found = nullptr;
    zt_testing::spinUntil([&] {
        if (!payment) return false;
        for (auto* label : payment->findChildren<QLabel*>(QStringLiteral("tileTitle"))) {
            if (label->text() == title && label->isVisible()) found = label;
        }
        return found != nullptr;
    });
    if (!found) return false;
    QTest::mouseClick(found->parentWidget(), Qt::LeftButton);
    // The tapped tender's own sheet, shown: a refund's tap passes its
    // permission check first, and the sheet of the tender before it stays
    // built, hidden, meanwhile; its accept would start that tender again.
    // Known by the tile's text: a key is not always its title ("Credit Sale"
    // is PAYMENT_CREDIT).
    const QPointer<PaymentPage> page(payment);
    return zt_testing::spinUntil([&] {
        return page && page->embeddedSheet() && page->embeddedSheet()->isVisible() && page->currentPayment() &&
               page->currentPayment()->name == title;
    });
}

std::string SoakWalkTest::sell(const Step& step, const QString& heldId) {
    if (heldId.isEmpty() && !addLines(step)) return "skipped: the lines did not reach the cart";
    if (std::string skipped = pickCustomer(step); !skipped.empty()) return skipped;
    billing_->proceed();
    PaymentPage* payment = nullptr;
    if (!zt_testing::spinUntil([&] { return (payment = shownPayment()) != nullptr; })) {
        return "skipped: no payment page";
    }
    trace("payment page");
    armFault(step, kOrderPost);
    return pay(step, payment, heldId);
}

std::string SoakWalkTest::pay(const Step& step, rodi::PaymentPage* payment, const QString& heldId) {
    const QPointer<PaymentPage> page(payment);
    // Interrupted before any money: the page goes, the cart stays.
    if (step.interruption == Interruption::escape || step.interruption == Interruption::backArrow) {
        if (step.interruption == Interruption::escape) {
            QTest::keyClick(payment, Qt::Key_Escape);
        } else if (auto* back = roadShownNamed<QAbstractButton>(QStringLiteral("paymentBack"))) {
            QTest::mouseClick(back, Qt::LeftButton);
        }
        if (zt_testing::spinUntil([&] { return page.isNull() || !page->isVisible(); }, 5000)) {
            return std::string("left the payment page by ") + toString(step.interruption) + ", nothing taken";
        }
    }
    const double total = payment->total();
    std::map<std::string, std::int64_t> tenders{{"PAYMENT_CASH", minor(total)}};
    saleLines_ = cartLines();
    // A till life of its own pays cash: the simulator, with the terminal
    // whose answers a card step scripts, is in the parent's process.
    // Credit and UPI ask nothing of the simulator but the sale's post: a
    // life takes them too; its credit notes and vouchers go in cash unless
    // its plan draws them (soak_redemption_lives).
    const bool onAccountInLife = (accounts_ && (step.tender == Tender::onCredit || step.tender == Tender::upi)) ||
                                 (redemptions_ && (step.tender == Tender::creditNote || step.tender == Tender::voucher));
    if ((onAccountInLife || (office && (step.tender == Tender::onCredit || step.tender == Tender::upi ||
                                        step.tender == Tender::creditNote || step.tender == Tender::voucher))) &&
        step.action != Action::sellSplit) {
        if (std::string skipped = takeOnAccount(step, payment, tenders); !skipped.empty()) return skipped;
    } else if (office && step.tender != Tender::cash && step.action != Action::sellSplit) {
        if (std::string skipped = takeCard(step, payment, tenders); !skipped.empty()) return skipped;
    } else if (step.action == Action::sellSplit) {
        // Two cash parts: the first half, then what is left.
        QWidget* split = roadShownNamed<QWidget>(QStringLiteral("splitPayment"));
        if (!split) return "skipped: no split";
        QTest::mouseClick(split, Qt::LeftButton);
        if (!zt_testing::spinUntil([&] { return payment->payType()->value() == zt_widgets::PayType::split; })) {
            return "skipped: split did not open";
        }
        if (!tapTile(QStringLiteral("Cash"))) return "skipped: no cash tender";
        const double half = std::floor(total * 50.0) / 100.0;
        roadTypeAmount(payment, QString::number(half, 'f', 2));
        QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
        if (!zt_testing::spinUntil([&] { return page && page->tenders().size() == 1; })) return "skipped: first part refused";
        if (!tapTile(QStringLiteral("Cash"))) return "skipped: no cash tender for the rest";
        roadTypeAmount(payment, QString::number(static_cast<double>(payment->remainingMinor()) / 100.0, 'f', 2));
        QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
        if (!zt_testing::spinUntil([&] { return page && page->remainingMinor() == 0; })) return "skipped: rest refused";
        QAbstractButton* confirm = nullptr;
        if (!zt_testing::spinUntil([&] {
                return (confirm = roadShownNamed<QAbstractButton>(QStringLiteral("confirmPaymentButton"))) != nullptr;
            })) {
            return "skipped: no confirmation";
        }
        QTest::mouseClick(confirm, Qt::LeftButton);
        if (step.interruption == Interruption::doubleTap && page && confirm->isVisible()) QTest::mouseClick(confirm, Qt::LeftButton);
    } else {
        if (!tapTile(QStringLiteral("Cash"))) return "skipped: no cash tender";
        if (step.interruption == Interruption::tapBesideSheet) {
            // A tap on the summary beside the open sheet; the sheet opened again when it closed.
            if (auto* summary = payment->findChild<QWidget*>(QStringLiteral("paymentSummary"))) {
                QTest::mouseClick(summary, Qt::LeftButton, {}, QPoint(4, 4));
            }
            if (!page->embeddedSheet() && !tapTile(QStringLiteral("Cash"))) return "skipped: the sheet did not reopen";
        }
        QPushButton* accept = payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton"));
        QTest::mouseClick(accept, Qt::LeftButton);
        // The second tap of a double tap, in the same turn of the event loop.
        if (step.interruption == Interruption::doubleTap && page && page->embeddedSheet()) {
            if (auto* again = page->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton"))) {
                QTest::mouseClick(again, Qt::LeftButton);
            }
        }
    }
    trace("paid");
    Taken paying;
    paying.step = step.index;
    paying.heldId = text(heldId);
    paying.tenders = tenders;
    paying.lines = saleLines_;
    posting(step, paying);
    // Paid: the sale is saved and posted, or its failure is shown.
    // A table's billing page goes once its sale is saved: the saved order is
    // read while its holder lives.
    const QPointer<CreateOrderCubit> orders(&billing_->pageState().holders().createOrder());
    std::optional<CreateOrderResult> saved;
    const auto readSaved = [&] {
        if (!orders || saved) return;
        if (const auto* result = std::get_if<CreateOrderResult>(&orders->state())) saved = *result;
        if (const auto* withCustomer = std::get_if<CreateOrderReadyToPrintWithCustomer>(&orders->state())) {
            saved = withCustomer->result;
        }
    };
    // Read as it is emitted: the page and its holder may go in the same turn.
    const QMetaObject::Connection watching =
        QObject::connect(orders.data(), &zt_core::StateNotifier::stateChanged, orders.data(), [&] { readSaved(); });
    OrderCreationErrorDialog* failure = nullptr;
    zt_testing::spinUntil([&] {
        failure = navigator().findChild<OrderCreationErrorDialog*>();
        readSaved();
        return failure || saved || roadShown<OrderSuccessPage>();
    }, 30000);
    trace("answered");
    QObject::disconnect(watching);
    if (failure) return resolveFailure(step, tenders, heldId);
    readSaved();
    const CreateOrderResult* result = saved ? &*saved : nullptr;
    if (!result) {
        ADD_FAILURE() << "seed " << seed_ << " " << step.line() << ": paid, and neither saved nor refused\n" << roadTrace();
        return "paid, no outcome";
    }
    Taken taken;
    taken.step = step.index;
    taken.key = text(result->order.orderID);
    taken.heldId = text(result->heldOrderId.value_or(heldId));
    taken.tenders = tenders;
    taken.lines = saleLines_;
    recordTaken(taken);
    return "sold " + taken.key + " for " + std::to_string(minor(total));
}

std::string SoakWalkTest::resolveFailure(const Step& step, const std::map<std::string, std::int64_t>& tenders,
                                         const QString& heldId) {
    QPointer<OrderCreationErrorDialog> dialog = navigator().findChild<OrderCreationErrorDialog*>();
    Taken taken;
    taken.step = step.index;
    taken.key = dialog->flow().order() ? text(dialog->flow().order()->orderID) : std::string();
    taken.heldId = text(heldId);
    taken.tenders = tenders;
    taken.lines = saleLines_;
    // The network comes back while the cashier reads the dialog.
    clearFaults();
    std::string path = "failed";
    bool cancelled = false;
    for (int turn = 0; turn < 12 && dialog; ++turn) {
        const DialogState state = dialog->flow().state();
        path += std::string(" > ") + text(toString(state));
        const auto press = [&](const char* name) {
            auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(name));
            if (button) QTest::mouseClick(button, Qt::LeftButton);
            return button != nullptr;
        };
        if (state == DialogState::checkingPayment || state == DialogState::refunding) {
            // fall through to the wait below
        } else if (state == DialogState::initial) {
            if (step.keepOnFailure) {
                QTest::keyClick(dialog, Qt::Key_Escape);  // a back navigation keeps the sale for the outbox
            } else {
                cancelled = press("Cancel");
            }
        } else if (state == DialogState::bookingUnknown) {
            press("Keep Sale");
        } else if (state == DialogState::refundOption || state == DialogState::refundFailed) {
            press(state == DialogState::refundOption ? "Cancel & Refund" : "Cancel (No Refund)");
        } else if (state == DialogState::booked) {
            cancelled = false;
            press("Close");
        } else if (state == DialogState::refundSuccess) {
            cancelled = true;
            taken.cardGivenBack = true;
            press("Close");
        } else {
            press("Close");
        }
        zt_testing::spinUntil([&] {
            stepTerminal();
            return dialog.isNull() || dialog->flow().state() != state;
        }, 20000);
    }
    if (dialog) {
        ADD_FAILURE() << "seed " << seed_ << " " << step.line() << ": the failure dialog stays: " << path;
        return path;
    }
    // A Cancel the till answered by withdrawing the sale: the money went back.
    taken.withdrawn = cancelled && !zt_testing::await(
        zt_core::CoreDependencyInjection::inject<zt_database::SyncOutboxDao>()->getByIdempotencyKey(
            QString::fromStdString(taken.key))).has_value();
    recordTaken(taken);
    return path + (taken.withdrawn ? " (withdrawn " : " (kept ") + taken.key + ")";
}

std::string SoakWalkTest::hold(const Step& step) {
    if (!addLines(step)) return "skipped: the lines did not reach the cart";
    const qint64 before = roadCount("SELECT COUNT(*) FROM hold_order_entity");
    roadTapCartOption(QStringLiteral("Hold"));
    if (!zt_testing::spinUntil([&] { return roadCount("SELECT COUNT(*) FROM hold_order_entity") == before + 1; })) {
        return "skipped: nothing held";
    }
    return "held (" + std::to_string(before + 1) + " held)";
}

std::string SoakWalkTest::billHeldBack(const Step& step) {
    // The page of this step may be new (each sale leaves for a fresh one):
    // it reads its held orders' count from the file after it shows, and
    // counts none until that read answers.
    const HoldOrderBloc& holds = billing_->pageState().holders().holdOrders();
    zt_testing::spinUntil([&] {
        return !std::holds_alternative<HoldOrderInitial>(holds.state()) &&
               !std::holds_alternative<HoldOrderLoading>(holds.state());
    }, 10000);
    if (billing_->pageState().holdOrderCount() == 0) return "skipped: nothing held";
    if (!billing_->pageState().holders().cart().getCartItems().empty()) return "skipped: the cart is not empty";
    QWidget* pill = roadShownNamed<QWidget>(QStringLiteral("holdPill"));
    if (!pill) return "skipped: no hold pill";
    QTest::mouseClick(pill, Qt::LeftButton);
    auto* held = roadWaitFor<HoldOrderPage>();
    if (!held || !zt_testing::spinUntil([&] { return held->selected().has_value(); })) return "skipped: no held sale shown";
    const QString heldId = held->selected()->orderID;
    if (!press("holdOrderCreateBill")) return "skipped: no Create Bill";
    if (!zt_testing::spinUntil([&] {
            auto* page = roadShown<BillingPage>();
            return page && !page->pageState().holders().cart().getCartItems().empty() &&
                   page->pageState().holders().calculateCart().state().amountDetail.total() > 0;
        }, 20000)) {
        return "skipped: the held sale did not come back";
    }
    billing_ = roadShown<BillingPage>();
    return "billed back " + text(heldId) + ": " + sell(step, heldId);
}

std::vector<std::string> SoakWalkTest::refundCandidates() {
    std::set<std::string> refunded;
    for (const Taken& t : report_.books.taken) {
        if (t.kind == Taken::Kind::refund) refunded.insert(t.key);
    }
    std::vector<std::string> candidates;
    for (const Taken& t : report_.books.taken) {
        // A sale left on credit took no money to give back (soak_accounts settles it instead).
        if (t.kind == Taken::Kind::sale && !t.withdrawn && !refunded.count(t.key) && !t.key.empty() &&
            !killedUnderPost_.count(t.key) && !t.tenders.count("PAYMENT_CREDIT") &&
            office->state().orders.count(QString::fromStdString(t.key))) {
            candidates.push_back(t.key);
        }
    }
    return candidates;
}

std::string SoakWalkTest::refund(const Step& step) {
    // Now and then a one-line step gives back one more line of a sale
    // refunded in part: a second refund of the same order.
    const bool again = refundsAgainInPart(step) && !partlyRefunded().empty();
    const std::vector<std::string> candidates = again ? partlyRefunded() : refundCandidates();
    if (candidates.empty()) return "skipped: no booked sale to refund";
    // Among the ten newest: the order history's first page shows the newest
    // orders, and a long walk's old ones are beyond it.
    const std::size_t newest = std::min<std::size_t>(candidates.size(), 10);
    const QString orderId =
        QString::fromStdString(candidates[candidates.size() - newest + step.pick % newest]);
    const std::map<std::string, std::int64_t> sold = soldTenders(text(orderId));
    const bool tookCard = sold.count("PAYMENT_CARD") != 0;
    if (!press("billingDrawerButton") || !roadWaitNamed("navigationDrawer")) return "skipped: no drawer";
    if (!press("drawerHome")) return "skipped: no home";
    // A cart left by an earlier step (a payment page left by Escape keeps
    // it) makes Home ask first; nothing was taken for it, so it goes.
    if (!billing_->pageState().holders().cart().getCartItems().empty() && !press("clearCartDiscardAndLeave")) {
        return "skipped: the left cart was not discarded";
    }
    if (!roadWaitRoute(QStringLiteral("/dashboard"))) return "skipped: no home";
    if (!press("homeQuickAllOrders")) return "skipped: the home shows no All Orders";
    const auto tileOfOrder = [&]() -> OrderHistoryTile* {
        for (auto* t : scope->findChildren<OrderHistoryTile*>()) {
            if (t->isVisible() && t->property("orderID").toString() == orderId) return t;
        }
        return nullptr;
    };
    // The history makes its tiles as the list is scrolled to them, as a
    // cashier does: an order below the first screenful (a killed till's sale
    // booked at its next start lists above the older ones) is found by
    // scrolling down, never taken for missing.
    const auto shownList = [&] { return roadShownNamed<QScrollArea>(QStringLiteral("ordersList")); };
    // Another till's sale is not in this one's history: its number is typed
    // into the search, as its receipt says it (soak_terminals).
    const bool bySearch = searchesForOrders() && openOrderBySearch(orderId);
    if (searchesForOrders() && !bySearch) return "skipped: the search did not find " + text(orderId);
    if (!bySearch) zt_testing::spinUntil([&] { return tileOfOrder() != nullptr || shownList() != nullptr; }, 15000);
    // The wheel turned over the list, notch by notch, until the tile is made
    // or three notches move nothing (the list's end).
    for (int notch = 0, still = 0; !bySearch && !tileOfOrder() && notch < 400 && still < 3; ++notch) {
        const QPointer<QScrollArea> list = shownList();
        if (!list) {
            ++still;
            zt_testing::spinWithin([&] { return shownList() != nullptr; }, 2000);
            continue;
        }
        const int before = list->verticalScrollBar()->value();
        const int range = list->verticalScrollBar()->maximum();
        const QPoint at = list->viewport()->rect().center();
        QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &wheel);
        QCoreApplication::processEvents();
        const bool moved = !list || list->verticalScrollBar()->value() != before || list->verticalScrollBar()->maximum() != range;
        still = moved ? 0 : still + 1;
    }
    if (!bySearch && !tileOfOrder()) {
        // What the history did list, scrolled to its end, beside what was looked for.
        std::string listed;
        for (auto* t : scope->findChildren<OrderHistoryTile*>()) {
            if (t->isVisible()) listed += (listed.empty() ? "" : " ") + text(t->property("orderID").toString());
        }
        return "skipped: " + text(orderId) + " is not in the order history (it lists " + listed + ")";
    }
    if (!bySearch) QTest::mouseClick(tileOfOrder(), Qt::LeftButton);
    const auto shownDetail = [&]() -> OrderDetailWidget* {
        OrderDetailWidget* detail = roadShown<OrderDetailWidget>();
        return detail && detail->detail().summary.orderID == orderId && detail->refundButton()->isEnabled() ? detail : nullptr;
    };
    // A sale refunded whole (by another till) shows its refunds and no
    // amounts to give back, its refund off: nothing to wait for.
    const auto refundedWhole = [&] {
        OrderDetailWidget* detail = roadShown<OrderDetailWidget>();
        return detail && detail->detail().summary.orderID == orderId && !detail->refundButton()->isEnabled() &&
               !detail->findChild<QWidget*>(QStringLiteral("orderDetailAmounts"));
    };
    zt_testing::spinUntil([&] { return shownDetail() != nullptr || refundedWhole(); }, 15000);
    if (!shownDetail() && refundedWhole()) return "skipped: " + text(orderId) + " is refunded whole";
    if (!shownDetail()) {
        OrderDetailWidget* detail = roadShown<OrderDetailWidget>();
        std::fprintf(stderr, "soak   no refund on the detail: detail %d of %s, refund %d, top %s\n%s\n", detail != nullptr,
                     detail ? qPrintable(detail->detail().summary.orderID) : "-",
                     detail ? int(detail->refundButton()->isEnabled()) : -1,
                     topPage() ? topPage()->metaObject()->className() : "none", roadTrace().c_str());
        return "skipped: no refund on its detail";
    }
    QTest::mouseClick(shownDetail()->refundButton(), Qt::LeftButton);
    // The detail may be drawn again under the tap (its payments read after
    // it showed): a tap that opened nothing is tapped once more.
    if (!zt_testing::spinWithin([&] { return roadShown<RefundItemSelectionPage>() != nullptr; }, 3000) && shownDetail()) {
        std::fprintf(stderr, "soak   the refund tap opened nothing; tapped again\n");
        QTest::mouseClick(shownDetail()->refundButton(), Qt::LeftButton);
    }
    auto* lines = roadWaitFor<RefundItemSelectionPage>();
    if (!lines) {
        std::fprintf(stderr, "soak   no refund page: top %s\n%s\n", topPage() ? topPage()->metaObject()->className() : "none",
                     roadTrace().c_str());
        return "skipped: no refund page";
    }
    const QPointer<OrderRefundCubit> cubit(lines->cubit());
    if (!zt_testing::spinUntil([&] { return cubit && !cubit->state().items.empty(); })) return "skipped: no lines to give back";
    // A one-line step gives back the first line alone when the sale took
    // no card (a card part goes back whole); any other step every line, by
    // the return-all box. A store that refunds only whole orders has them
    // all chosen already.
    auto* oneLine = step.lines == 1 && !tookCard ? roadShownNamed<QAbstractButton>(QStringLiteral("refundItemStart")) : nullptr;
    auto* all = roadShownNamed<QAbstractButton>(QStringLiteral("refundAll"));
    if (oneLine && again) {
        chooseALineLeft(lines);
    } else if (oneLine && cubit->state().refundCounts.empty()) {
        QTest::mouseClick(oneLine, Qt::LeftButton);
    } else if (all && cubit->state().refundCounts.empty()) {
        QTest::mouseClick(all, Qt::LeftButton, {}, QPoint(8, all->height() / 2));
    }
    if (!zt_testing::spinUntil([&] { return cubit && cubit->state().totalRefundAmount > 0 && lines->refundButton()->isEnabled(); })) {
        return "skipped: nothing to refund";
    }
    const double amount = cubit->state().totalRefundAmount;
    choosingRefund(step, orderId);
    if (HasFatalFailure() || !lines || roadShown<RefundItemSelectionPage>() != lines) return "skipped: the refund page went";
    QTest::mouseClick(lines->refundButton(), Qt::LeftButton);
    PaymentPage* payment = nullptr;
    // A sale refunded meanwhile elsewhere is refused before any money goes back.
    const auto refusedAsChanged = [&] {
        return snackBars().contains(QString::fromLatin1(kRefundChangedElsewhereMessage));
    };
    zt_testing::spinUntil([&] { return (payment = shownPayment()) != nullptr || refusedAsChanged(); });
    if (!payment && refusedAsChanged()) return "skipped: " + text(orderId) + " was refunded elsewhere meanwhile";
    if (!payment) return "skipped: no refund payment page";
    // What the sale took goes back the same ways: a card part on the terminal.
    // A sale paid by UPI alone (an online order's, say) goes back by UPI.
    const bool byUpi = sold.count("PAYMENT_UPI") && !sold.count("PAYMENT_CASH") && !tookCard;
    // A voucher's or a credit note's part goes back by its own tile: the
    // page gives no more in cash than the sale took in cash.
    const char* redeemedBy = sold.count("PAYMENT_VOUCHER")       ? "PAYMENT_VOUCHER"
                             : sold.count("PAYMENT_CREDIT_NOTE") ? "PAYMENT_CREDIT_NOTE"
                                                                 : nullptr;
    std::map<std::string, std::int64_t> givenBack =
        tookCard ? sold : std::map<std::string, std::int64_t>{{byUpi ? "PAYMENT_UPI" : "PAYMENT_CASH", minor(amount)}};
    armFault(step, kRefundPost);
    if (tookCard) {
        if (std::string skipped = giveBackToCard(step, payment, givenBack); !skipped.empty()) return skipped;
    } else if (redeemedBy && !byUpi) {
        if (std::string skipped = giveBackRedeemed(payment, redeemedBy, givenBack); !skipped.empty()) return skipped;
    } else {
        if (!tapTile(byUpi ? QStringLiteral("UPI") : QStringLiteral("Cash"))) {
            return byUpi ? "skipped: no UPI to give back" : "skipped: no cash to give back";
        }
        QTest::mouseClick(payment->embeddedSheet()->findChild<QPushButton*>(QStringLiteral("acceptButton")), Qt::LeftButton);
    }
    QAbstractButton* confirm = nullptr;
    zt_testing::spinUntil([&] {
        confirm = roadShownNamed<QAbstractButton>(QStringLiteral("confirmPaymentButton"));
        return (confirm && confirm->isEnabled()) || !cubit || cubit->state().isLoading || cubit->state().isSuccess ||
               cubit->state().isQueued;
    });
    if (confirm && confirm->isEnabled() && cubit && !cubit->state().isLoading) QTest::mouseClick(confirm, Qt::LeftButton);
    Taken paying;
    paying.step = step.index;
    paying.kind = Taken::Kind::refund;
    paying.key = text(orderId);
    paying.tenders = givenBack;
    // What the refund takes back into stock, by product, in thousandths.
    const auto refundLines = [&] {
        std::map<std::int64_t, std::int64_t> lines;
        if (!cubit) return lines;
        for (const auto& line : cubit->state().refundItems) {
            lines[line.productID] += static_cast<std::int64_t>(std::llround(line.voidQuantity * 1000.0));
        }
        return lines;
    };
    paying.lines = refundLines();
    posting(step, paying);
    // Paid back: booked, kept for the outbox, or neither (and said so).
    zt_testing::spinUntil([&] {
        return !cubit || cubit->state().isSuccess || cubit->state().isQueued || cubit->state().isUnkept;
    }, 30000);
    const std::string state = !cubit ? "page gone" : cubit->state().isSuccess ? "booked" : cubit->state().isQueued ? "queued"
                              : cubit->state().isUnkept ? "unkept" : "no answer";
    Taken taken;
    taken.step = step.index;
    taken.kind = Taken::Kind::refund;
    taken.key = text(orderId);
    taken.tenders = givenBack;
    taken.lines = refundLines();
    if (cubit && cubit->state().refundOrderId) taken.refundId = text(*cubit->state().refundOrderId);
    recordTaken(taken);
    refunded_.insert(taken.key);
    return std::string(again ? "refunded one more line of " : oneLine ? "refunded one line of " : "refunded ") + taken.key + " " + std::to_string(minor(amount)) +
           ": " + state;
}

bool SoakWalkTest::press(const char* name, int windowMs) {
    QAbstractButton* button = nullptr;
    zt_testing::spinWithin([&] {
        return (button = roadShownNamed<QAbstractButton>(QString::fromLatin1(name))) != nullptr;
    }, windowMs);
    if (!button) {
        std::fprintf(stderr, "soak   no %s in front (top %s)\n", name, topPage() ? topPage()->metaObject()->className() : "none");
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

bool SoakWalkTest::billingInFront() {
    // The page in front is billing's, with nothing over it; its grid may
    // show a search's results rather than the whole catalogue.
    auto* shown = qobject_cast<BillingPage*>(topPage());
    return shown && shown->isVisible() && !shownPayment() && roadShown<OrderSuccessPage>() == nullptr &&
           !navigator().findChild<OrderCreationErrorDialog*>() &&
           !std::holds_alternative<BillingProductInitial>(shown->pageState().holders().products().state());
}

bool SoakWalkTest::backToBilling() {
    trace("back to billing");
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (auto* dialog = navigator().findChild<OrderCreationErrorDialog*>()) QTest::keyClick(dialog, Qt::Key_Escape);
        if (roadShown<OrderSuccessPage>() && press("orderSuccessMainButton")) {
            zt_testing::spinUntil([&] { return roadShown<OrderSuccessPage>() == nullptr; });
        }
        // The page in front may still be on its way.
        if (zt_testing::spinWithin([&] { return billingInFront() || rodiRouter()->location() == QLatin1String("/dashboard"); },
                                   3000) &&
            billingInFront()) {
            billing_ = qobject_cast<BillingPage*>(topPage());
            return true;
        }
        std::fprintf(stderr, "soak   back to billing, attempt %d: top %s, billing %d, payment %d, success %d, route %s\n",
                     attempt, topPage() ? topPage()->metaObject()->className() : "none",
                     roadShown<BillingPage>() != nullptr, shownPayment() != nullptr,
                     roadShown<OrderSuccessPage>() != nullptr, qPrintable(rodiRouter()->location()));
        // Anything else in front: closed, page by page, down to billing or the
        // home; from the home, billing by its tile (the counter is the one the
        // till kept).
        const auto atHomeOrBilling = [&] {
            QWidget* top = topPage();
            return top && (qobject_cast<BillingPage*>(top) || top->inherits("rodi::HomePage"));
        };
        for (int pops = 0; pops < 8 && !atHomeOrBilling() && navigator().canPop(); ++pops) navigator().pop();
        if (billingInFront()) continue;
        if (!atHomeOrBilling()) rodiRouter()->go(QStringLiteral("/dashboard"));
        if (QWidget* tile = roadWaitNamed("homeTileBilling")) QTest::mouseClick(tile, Qt::LeftButton);
        zt_testing::spinUntil([&] { return billingInFront() || roadShown<zt_core::CounterSelectionWidget>() != nullptr; });
        if (auto* counters = roadShown<zt_core::CounterSelectionWidget>()) {
            QTest::mouseClick(counters->findChild<QPushButton*>(QStringLiteral("counterTile_113")), Qt::LeftButton);
            press("counterContinue");
            zt_testing::spinUntil([&] { return billingInFront(); });
        }
        if (billingInFront()) {
            billing_ = qobject_cast<BillingPage*>(topPage());
            return true;
        }
    }
    return false;
}

Report SoakWalkTest::finish() {
    office->clearFaults();
    flushAndReadTill();
    beforeBooks();
    Books& books = report_.books;
    books.seed = seed_;
    for (const auto& [id, order] : office->state().orders) books.bookedOrders[text(id)] = order.body;
    for (const auto& [id, refunds] : office->state().refunds) {
        for (const auto& r : refunds) books.bookedRefunds[text(id)].push_back(r.body);
    }
    books.terminalCharges = terminalCharges();
    readOfficeLedgers();
    report_.violations = books.violations();
    return report_;
}

void SoakWalkTest::flushAndReadTill() {
    // The network back and the outbox flushed as the next start does it, an
    // hour on so every back-off is due.
    closeRoot();
    const QDateTime later = QDateTime::currentDateTime().addSecs(3600);
    zt_sync::SyncEngine nextStart(
        std::make_shared<zt_database::SyncOutboxDao>(zt_database::DbHelper::instance().db(), [later] { return later; }),
        [later] { return later; });
    zt_data_source::registerOrderSyncHandlers(nextStart, zt_data_source::OrderSyncSources::fromLocator());
    // The settlements' and top-ups' tasks too, as the program registers them.
    nextStart.registerHandlers(rodi::programOutboxHandlers());
    zt_testing::await(nextStart.flush());
    zt_testing::await(nextStart.flush());

    Books& books = report_.books;
    auto rows = zt_database::DbHelper::instance().db()->run([](SQLite::Database& db) {
        std::vector<KeptTask> tasks;
        SQLite::Statement q(db, "SELECT task_type, idempotency_key, is_synced, IFNULL(last_error, ''), IFNULL(payload_json, '') "
                                "FROM sync_outbox_entity");
        while (q.executeStep()) {
            KeptTask t;
            t.taskType = q.getColumn(0).getString();
            t.key = q.getColumn(1).getString();
            t.synced = q.getColumn(2).getInt() != 0;
            t.lastError = q.getColumn(3).getString();
            t.payload = zt_core::parseJsonText(q.getColumn(4).getString());
            tasks.push_back(std::move(t));
        }
        return tasks;
    });
    books.tasks = zt_testing::await(std::move(rows));
    auto held = zt_database::DbHelper::instance().db()->run([](SQLite::Database& db) {
        std::vector<std::string> ids;
        SQLite::Statement q(db, "SELECT order_id FROM hold_order_entity");
        while (q.executeStep()) ids.push_back(q.getColumn(0).getString());
        return ids;
    });
    books.stillHeld = zt_testing::await(std::move(held));
}

}  // namespace rodi_soak
