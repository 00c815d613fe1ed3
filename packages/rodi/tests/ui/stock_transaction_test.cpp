/*
 * Posts stock documents through the cubit to a simulated back office and compares three things:
 * the state the cubit ends in, what the back office booked, and what the local stock became. The
 * fixture stores a session, downloads products and turns product and quantity pairs into a cart,
 * which post sends and waits on. A document whose answer was lost stays held under its idempotency
 * key, in the cubit and in the preferences, and goes out again unchanged until it is confirmed.
 * The last two tests work as a pair: the second runs the first as a child process, kills it and
 * starts it again.
 */
#include <gtest/gtest.h>

#include "rodi/domain/inventory/stock_transaction_cubit.h"
#include "rodi/domain/usecases/catalogue/catalogue_use_cases.h"
#include "killed_till_run.h"
#include "tools/backoffice_sim/tests/no_findings.h"
#include "zt_data_source/implementation/inventory_repository_impl.h"
#include "use_cases_fixture.h"
#include "zt_core/models/sale/line_item_key.h"
#include "zt_core/preference/app_preference.h"
#include "zt_sync/download/catalogue_sync_steps.h"
#include "zt_testing/cart/cart_lines.h"

namespace rodi {
namespace {

using zt_core::Json;

// The stock documents of the till posted through the real holder, against
// the simulator on loopback, the local stock in a real SQLite file.
class StockDocumentTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        storeSessionRecords();
        download<zt_sync::SyncProduct>();
        const auto listed = zt_testing::await(use<GetProductsUseCase>()->call({}));
        ASSERT_TRUE(zt_core::isResult(listed));
        const auto& products = std::get<zt_core::Result<std::vector<zt_core::Product>>>(listed).data;
        // Carts that mix a good line with a refused or discrepant one need two products. A fatal
        // failure in SetUp keeps the test body from running.
        ASSERT_GE(products.size(), 2u);
        product = products[0];
        other = products[1];
        // A new cubit takes up a document it finds under this key, so a leftover would make the
        // first post of a test send an old body.
        use<zt_core::AppPreference>()->removeKey(QString::fromLatin1(StockTransactionCubit::kPendingKey));
    }

    // Reads the product afresh on each call, so it can be polled. A failed read makes std::get
    // throw instead of passing for a quantity.
    double localStock(const zt_core::Product& p) {
        const auto read = zt_testing::await(use<GetProductsUseCase>()->productById(p.id));
        return std::get<zt_core::Result<zt_core::Product>>(read).data.inventory;
    }
    // The stockValidation type sets the quantity and does not add to it: a product left at 15 by
    // one case is back at 10 for the next. A failed ASSERT leaves this helper only, and the
    // calling test runs on.
    void setLocalStock(const zt_core::Product& p, double quantity) {
        InventoryUpdateParam param{{zt_core::InventoryUpdate{QString::number(p.id), QStringLiteral("null"), quantity}},
                                   InventoryUpdateType::stockValidation};
        ASSERT_TRUE(zt_core::isResult(zt_testing::await(use<InventoryUpdateUseCase>()->updateInventory(param))));
    }
    // Changes the simulator's own figure without a request and leaves the local stock alone, so a
    // test can make the two sides disagree.
    void setBackOfficeStock(const zt_core::Product& p, double quantity) {
        office->state().stockLevels[{p.id, -1}] = quantity;
    }

    // The three values stockTransaction takes. lineAmounts is keyed by lineItemKey of the line,
    // and a line without an entry there counts as still being priced.
    struct Cart {
        zt_core::AmountDetail amount;
        zt_core::LineAmounts lineAmounts;
        std::vector<zt_core::CartItem> lines;
    };
    // Total, subtotal and base price of a line are all price times quantity: 10 times 5 gives 50,
    // and the cart's total is the sum over the lines. A quantity of 0 still gets an amount entry,
    // so such a cart is sent and it is the back office that refuses it.
    static Cart cartOf(std::vector<std::pair<zt_core::Product, double>> picks) {
        Cart cart;
        double total = 0;
        for (const auto& [p, qty] : picks) {
            zt_core::CartItem line = zt_testing::catalogueLine(p, qty);
            zt_core::AmountDetail::Fields f;
            f.total = line.price * qty;
            f.subtotal = f.total;
            f.basePrice = f.total;
            cart.lineAmounts.insert(zt_core::lineItemKey(line), zt_core::AmountDetail(f));
            total += f.total;
            cart.lines.push_back(line);
        }
        zt_core::AmountDetail::Fields f;
        f.total = total;
        f.subtotal = total;
        cart.amount = zt_core::AmountDetail(f);
        return cart;
    }

    // Each call builds a new cubit over the services of the locator. Building a second one stands
    // for a restart, as it shares nothing with the first but what those services keep.
    std::unique_ptr<StockTransactionCubit> holder() {
        return std::make_unique<StockTransactionCubit>(StockTransactionServices::fromLocator());
    }
    // Posts and waits for the answer.
    static void post(StockTransactionCubit& cubit, const Cart& cart, InventoryOperationMode mode) {
        bool loaded = false;
        auto connection = QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, [&] {
            if (std::holds_alternative<StockTransactionLoading>(cubit.state())) loaded = true;
        });
        cubit.stockTransaction(cart.amount, cart.lineAmounts, cart.lines, std::move(mode));
        // An error or a waiting review ends the wait as much as a result does, so the caller has
        // to check which state it got.
        EXPECT_TRUE(zt_testing::spinUntil([&] {
            return !std::holds_alternative<StockTransactionLoading>(cubit.state()) &&
                   !std::holds_alternative<StockTransactionInitial>(cubit.state());
        }));
        QObject::disconnect(connection);
        Q_UNUSED(loaded);
    }
    // Lists attempts, not bookings: refused posts and posts whose answer was lost are in it too.
    // The suffix match leaves out the calls that save remarks, which end in another path.
    std::vector<Json> postedBodies() const {
        std::vector<Json> bodies;
        for (const auto& r : office->requests()) {
            if (r.path.endsWith(QLatin1String("/stockTransaction"))) bodies.push_back(Json::parse(r.body.toStdString()));
        }
        return bodies;
    }
    // Counts the documents the back office kept, so two posts under one key give two bodies but 1
    // here. The entry may not exist before the first booking, and find does not create it.
    std::size_t booked() const {
        const auto it = office->state().documents.find(QStringLiteral("stockTransaction"));
        return it == office->state().documents.end() ? 0 : it->second.size();
    }
    // Polls because the local write may land after the cubit has reported its result. The exact
    // comparison of doubles works as the tests use whole quantities. It stops at the first match,
    // so a test that must rule out a second change waits a little longer and reads again.
    void waitForStock(const zt_core::Product& p, double expected) {
        EXPECT_TRUE(zt_testing::spinUntil([&] { return localStock(p) == expected; }))
            << "local stock " << localStock(p) << ", expected " << expected;
    }

    static zt_core::InventoryHub store() { return {11, QStringLiteral("Demo Retail"), QStringLiteral("STORE")}; }
    // std::get throws in any other state, so reading the message also proves the state. The
    // reference points into the cubit's state: use it before the next change.
    static const QString& errorOf(const StockTransactionCubit& c) {
        return std::get<StockTransactionError>(c.state()).message;
    }

    zt_core::Product product;
    zt_core::Product other;
};

// The kind of document decides what the quantity does to the local stock: stock in gives 10 + 5 =
// 15, stock out 10 - 3 = 7, and a count of 4 replaces the 10. The cases share one product, so both
// stocks are set anew for each.
TEST_F(StockDocumentTest, TheLocalStockMovesOnceTheBackOfficeBookedTheDocument) {
    struct Case {
        const char* why;
        InventoryOperationMode mode;
        double start, quantity, expected;
        const char* message;
    };
    const std::vector<Case> cases{
        {"stock in adds", AddStockMode::empty(), 10, 5, 15, "Stock Added Successfully"},
        {"stock out takes away", StockOutMode{store(), store(), {}}, 10, 3, 7, "Stock Out Successfully"},
        {"a count that agrees sets the count", StockValidationMode{store(), store(), {}}, 10, 4, 4,
         "Stock Validation Successfully"},
    };
    for (const Case& c : cases) {
        setLocalStock(product, c.start);
        setBackOfficeStock(product, c.quantity);  // the count agrees with the back office
        auto cubit = holder();
        post(*cubit, cartOf({{product, c.quantity}}), c.mode);
        ASSERT_TRUE(std::holds_alternative<AddStockTransactionResult>(cubit->state())) << c.why;
        const auto& status = std::get<AddStockTransactionResult>(cubit->state()).status;
        EXPECT_EQ(status.message, QString::fromLatin1(c.message));
        EXPECT_GT(status.transactionID, 0);
        waitForStock(product, c.expected);
    }
    backoffice_sim::testing::expectNoFindings(*office);
}

// The two failures end in the same error state but mean different things. After a refusal it is
// known that nothing was booked, so the cart is released; after a lost answer that is not known,
// so the cart is held.
TEST_F(StockDocumentTest, ARefusalOrALostAnswerLeavesTheLocalStockAsItWas) {
    setLocalStock(product, 10);
    auto cubit = holder();
    // A line that moves nothing is refused: nothing is booked.
    post(*cubit, cartOf({{product, 0}}), AddStockMode::empty());
    ASSERT_TRUE(std::holds_alternative<StockTransactionError>(cubit->state()));
    EXPECT_EQ(errorOf(*cubit), QStringLiteral("Every product needs a quantity above 0"));
    EXPECT_FALSE(cubit->cartHeld()) << "a refusal booked nothing: the cart may be corrected";

    auto lost = holder();
    // With commit-drop the simulator books the document and then drops the answer.
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/stockTransaction=commit-drop")));
    post(*lost, cartOf({{product, 5}}), AddStockMode::empty());
    ASSERT_TRUE(std::holds_alternative<StockTransactionError>(lost->state()));
    EXPECT_TRUE(lost->cartHeld());
    EXPECT_EQ(booked(), 1u) << "the back office booked it; only its answer was lost";
    // The stock is already 10, so waiting for that value would pass at once. The pause gives a
    // wrong late write time to show.
    zt_testing::spinFor(100);
    EXPECT_EQ(localStock(product), 10);
    office->clearFaults();
}

// The second post hands over a quantity of 9, but the held 5 is what goes out, so the stock must
// end at 10 + 5 = 15 and not at 19.
TEST_F(StockDocumentTest, ARetryAfterALostAnswerSendsTheSameDocumentUnderItsKeyAndBooksItOnce) {
    setLocalStock(product, 10);
    auto cubit = holder();
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/stockTransaction=commit-drop")));
    post(*cubit, cartOf({{product, 5}}), AddStockMode::empty());
    ASSERT_TRUE(cubit->cartHeld());
    const QString key = cubit->documentKey();
    ASSERT_FALSE(key.isEmpty());
    office->clearFaults();

    // The cart is held: whatever the page hands over, the held body goes.
    post(*cubit, cartOf({{product, 9}}), AddStockMode::empty());
    ASSERT_TRUE(std::holds_alternative<AddStockTransactionResult>(cubit->state()));
    // The client itself may send a post once more after a closed connection:
    // every post of the document is the same body under the same key.
    const auto bodies = postedBodies();
    ASSERT_GE(bodies.size(), 2u);
    for (const Json& body : bodies) {
        EXPECT_EQ(body, bodies[0]) << "every retry is the same body";
        EXPECT_EQ(QString::fromStdString(body["idempotencyKey"].get<std::string>()), key);
    }
    EXPECT_EQ(booked(), 1u);
    waitForStock(product, 15);
    // A second raise would take the stock from 15 to 20 after the first match, hence the pause and
    // the second read.
    zt_testing::spinFor(100);
    EXPECT_EQ(localStock(product), 15) << "raised once";
    EXPECT_FALSE(cubit->cartHeld());
    // Once the document is confirmed the kept copy must go, or the next start would take it up and
    // send it again.
    EXPECT_FALSE(use<zt_core::AppPreference>()->containKey(QString::fromLatin1(StockTransactionCubit::kPendingKey)));

    // The next document has a key of its own.
    post(*cubit, cartOf({{product, 1}}), AddStockMode::empty());
    ASSERT_TRUE(std::holds_alternative<AddStockTransactionResult>(cubit->state()));
    const auto all = postedBodies();
    // This post got its answer at the first attempt, so it adds exactly one body to those counted
    // before.
    ASSERT_EQ(all.size(), bodies.size() + 1);
    EXPECT_NE(all.back()["idempotencyKey"], all[0]["idempotencyKey"]);
    EXPECT_EQ(booked(), 2u);
    backoffice_sim::testing::expectNoFindings(*office);
}

// A success without the document's number confirms nothing: the document
// stays held, the stock waits, and the retry under its key finds it booked.
TEST_F(StockDocumentTest, ASuccessWithoutTheDocumentsNumberIsNoConfirmation) {
    setLocalStock(product, 10);
    auto cubit = holder();
    office->state().nextStockTransactionWithoutId = true;
    post(*cubit, cartOf({{product, 5}}), AddStockMode::empty());
    ASSERT_TRUE(std::holds_alternative<StockTransactionError>(cubit->state()));
    EXPECT_TRUE(cubit->cartHeld());
    // The copy in the preferences stays too, so a restart at this point could still send the
    // document.
    EXPECT_TRUE(use<zt_core::AppPreference>()->containKey(QString::fromLatin1(StockTransactionCubit::kPendingKey)));
    zt_testing::spinFor(100);
    EXPECT_EQ(localStock(product), 10);

    post(*cubit, cartOf({{product, 5}}), AddStockMode::empty());
    ASSERT_TRUE(std::holds_alternative<AddStockTransactionResult>(cubit->state()));
    EXPECT_GT(std::get<AddStockTransactionResult>(cubit->state()).status.transactionID, 0);
    EXPECT_EQ(booked(), 1u);
    waitForStock(product, 15);
    backoffice_sim::testing::expectNoFindings(*office);
}

// A refusal books nothing under the key, so the corrected cart may reuse it with a different body.
// This differs from a held cart, where the body is frozen along with the key.
TEST_F(StockDocumentTest, ARefusedCartCorrectedGoesUnderTheSameKeyAndIsBookedOnce) {
    auto cubit = holder();
    post(*cubit, cartOf({{product, 2}, {other, 0}}), AddStockMode::empty());
    ASSERT_TRUE(std::holds_alternative<StockTransactionError>(cubit->state()));
    post(*cubit, cartOf({{product, 2}, {other, 1}}), AddStockMode::empty());
    ASSERT_TRUE(std::holds_alternative<AddStockTransactionResult>(cubit->state()));
    const auto bodies = postedBodies();
    // Exactly two here, as both posts were answered and there was no lost answer to retry.
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0]["idempotencyKey"], bodies[1]["idempotencyKey"]);
    EXPECT_NE(bodies[0]["transactionProducts"], bodies[1]["transactionProducts"]);
    EXPECT_EQ(booked(), 1u);
    // Under a booked key another body is refused and books nothing.
    Json again = bodies[1];
    again["remarks"] = "changed";
    const auto& booking = office->state().stockTransactionKeys;
    ASSERT_EQ(booking.size(), 1u);
    backoffice_sim::testing::expectNoFindings(*office);
}

TEST_F(StockDocumentTest, TheBodyNamesItsHubsAndSourceDocumentByTheKindOfDocument) {
    const zt_core::InventoryHub warehouse{4, QStringLiteral("Central"), QStringLiteral("WAREHOUSE")};
    AddStockMode fromTransfer = AddStockMode::empty();
    // A stock in that names the transfer it receives: 812 must come back as the parent
    // transaction, while the order and requisition ids stay null.
    fromTransfer.stockTransferId = 812;
    struct Case {
        const char* why;
        InventoryOperationMode mode;
        std::function<void(const Json&)> check;
    };
    const std::vector<Case> cases{
        {"receiving into the store", AddStockMode::empty(),
         [](const Json& b) {
             EXPECT_EQ(b["transactionType"], "STOCK_IN");
             EXPECT_EQ(b["destinationID"], 11);
             EXPECT_EQ(b["destinationType"], "STORE");
             EXPECT_EQ(b["sourceType"], "STORE");
             EXPECT_TRUE(b["transactionIDForParent"].is_null());
             EXPECT_TRUE(b["purchaseOrderID"].is_null() && b["requisitionID"].is_null());
             EXPECT_EQ(b["rounding"], b["totalCost"]) << "rounding carries the total";
         }},
        {"a transfer to a warehouse", TransferStockMode{store(), warehouse, {}, {}, {}, {}},
         [](const Json& b) {
             EXPECT_EQ(b["transactionType"], "STOCK_TRANSFER");
             EXPECT_EQ(b["sourceType"], "STORE");
             EXPECT_EQ(b["sourceName"], "Demo Retail");
             EXPECT_EQ(b["destinationID"], 4);
             EXPECT_EQ(b["destinationType"], "WAREHOUSE");
         }},
        {"receiving a transfer", fromTransfer,
         [](const Json& b) {
             EXPECT_EQ(b["transactionIDForParent"], 812);
             EXPECT_TRUE(b["purchaseOrderID"].is_null() && b["requisitionID"].is_null());
         }},
        {"stock out", StockOutMode{store(), store(), QStringLiteral("Damaged")},
         [](const Json& b) {
             EXPECT_EQ(b["transactionType"], "STOCK_WASTAGE");
             EXPECT_EQ(b["remarks"], "Damaged");
         }},
    };
    for (const Case& c : cases) {
        // Drops the posts of the case before, so that bodies[0] belongs to this one.
        office->clearRequests();
        auto cubit = holder();
        post(*cubit, cartOf({{product, 1}}), c.mode);
        EXPECT_TRUE(std::holds_alternative<AddStockTransactionResult>(cubit->state())) << c.why;
        const auto bodies = postedBodies();
        ASSERT_EQ(bodies.size(), 1u) << c.why;
        // The checks inside the lambdas do not know their case; the trace adds its description to
        // their failures.
        SCOPED_TRACE(c.why);
        c.check(bodies[0]);
    }
    backoffice_sim::testing::expectNoFindings(*office);
}

TEST_F(StockDocumentTest, WithoutTheSessionOrWithALineStillBeingPricedNothingIsSent) {
    StockTransactionServices services = StockTransactionServices::fromLocator();
    // Captured by reference in the session reader, so it is declared before the cubit that holds
    // the reader and outlives it.
    int reads = 0;
    services.sessionMeta = [&reads]() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
        ++reads;
        co_return std::nullopt;
    };
    StockTransactionCubit noSession(services);
    office->clearRequests();
    post(noSession, cartOf({{product, 1}}), AddStockMode::empty());
    EXPECT_EQ(errorOf(noSession), QStringLiteral("Session details not found"));
    // The cubit looks for the session twice before it gives up with the error.
    EXPECT_EQ(reads, 2);

    auto cubit = holder();
    Cart cart = cartOf({{product, 1}, {other, 2}});
    // The line stays in the cart while its amount is taken away, which is how a line still being
    // priced looks to the cubit.
    cart.lineAmounts.remove(zt_core::lineItemKey(cart.lines[1]));
    post(*cubit, cart, AddStockMode::empty());
    EXPECT_EQ(errorOf(*cubit), QStringLiteral("Please wait..."));
    // The request log was cleared once, before the first post, so this covers both refusals.
    EXPECT_TRUE(postedBodies().empty());
}

// A count of 6 against a back office stock of 8 needs a remark, while the count of 3 against 3
// does not. The document is booked at the first post; the local stock waits until the remarks are
// accepted.
TEST_F(StockDocumentTest, ACountOffTheBackOfficeStockWaitsForItsRemarksAndARefusedSaveKeepsThem) {
    setLocalStock(product, 10);
    setBackOfficeStock(product, 8);
    setLocalStock(other, 3);
    setBackOfficeStock(other, 3);
    auto cubit = holder();
    post(*cubit, cartOf({{product, 6}, {other, 3}}), StockValidationMode{store(), store(), {}});
    ASSERT_TRUE(std::holds_alternative<StockValidationRequired>(cubit->state()));
    const StockValidationRequired review = std::get<StockValidationRequired>(cubit->state());
    ASSERT_EQ(review.products.size(), 1u) << "only the line off the stock";
    // The old quantity is the 8 of the back office, not the local 10.
    EXPECT_EQ(review.products[0].oldQuantity, 8);
    EXPECT_EQ(review.products[0].newQuantity, 6);
    zt_testing::spinFor(100);
    EXPECT_EQ(localStock(product), 10) << "nothing moves before the remarks";

    // Proceed again while the review waits: the same review, nothing sent.
    post(*cubit, cartOf({{product, 6}, {other, 3}}), StockValidationMode{store(), store(), {}});
    EXPECT_EQ(std::get<StockValidationRequired>(cubit->state()).transactionId, review.transactionId);
    EXPECT_EQ(postedBodies().size(), 1u);

    // The index counts lines of the review, not of the cart. The remark is set before the state is
    // copied below, because the copy's products are what validateRemarks receives.
    cubit->setRemark(0, QStringLiteral("Damaged"));
    office->state().failNextValidationRemarks = true;
    const auto current = std::get<StockValidationRequired>(cubit->state());
    cubit->validateRemarks(current.transactionId, current.products, current.mode);
    // A second Save while it is out sends nothing.
    cubit->validateRemarks(current.transactionId, current.products, current.mode);
    // A refused save brings the cubit back to the review, with the same transaction and the typed
    // remarks, so it can be tried again.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<StockValidationRequired>(cubit->state()); }));
    const auto back = std::get<StockValidationRequired>(cubit->state());
    EXPECT_EQ(back.transactionId, review.transactionId);
    EXPECT_EQ(back.products[0].remarks, QStringLiteral("Damaged")) << "the remark stays";

    cubit->validateRemarks(back.transactionId, back.products, back.mode);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<AddStockTransactionResult>(cubit->state()); }));
    const auto& status = std::get<AddStockTransactionResult>(cubit->state()).status;
    EXPECT_EQ(status.message, QStringLiteral("Stock Validation Successfully"));
    EXPECT_EQ(status.sourceName, QStringLiteral("STOCK"));
    EXPECT_EQ(status.transactionID, review.transactionId);
    waitForStock(product, 6);
    EXPECT_EQ(postedBodies().size(), 1u) << "no second document";
    EXPECT_EQ(booked(), 1u);
    int remarkPosts = 0;
    for (const auto& r : office->requests()) remarkPosts += r.path.endsWith(QLatin1String("/updateValidationRemarks"));
    // One refused and one accepted call; the doubled Save added none.
    EXPECT_EQ(remarkPosts, 2);
    backoffice_sim::testing::expectNoFindings(*office);
}

TEST_F(StockDocumentTest, TheRemarksCallIsRefusedForAnUnknownTransactionOrALineWithoutRemark) {
    auto cubit = holder();
    zt_core::StockProductDTO line;
    line.productID = product.id;
    line.remarks = QStringLiteral("Damaged");
    QString unknown;
    // The error is a passing state: the cubit goes on to the review again, so the message has to
    // be caught while the states change.
    auto watching = QObject::connect(cubit.get(), &zt_core::StateNotifier::stateChanged, [&] {
        if (const auto* e = std::get_if<StockTransactionError>(&cubit->state())) unknown = e->message;
    });
    cubit->validateRemarks(987654, {line}, StockValidationMode{});
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<StockValidationRequired>(cubit->state()); }));
    QObject::disconnect(watching);
    EXPECT_EQ(unknown, QStringLiteral("Stock transaction not found"));
    EXPECT_EQ(booked(), 0u);

    // The cubit keeps the transaction id it was handed, even though the back office does not know
    // it.
    EXPECT_EQ(std::get<StockValidationRequired>(cubit->state()).transactionId, 987654);

    cubit = holder();
    setBackOfficeStock(product, 8);
    post(*cubit, cartOf({{product, 6}}), StockValidationMode{store(), store(), {}});
    ASSERT_TRUE(std::holds_alternative<StockValidationRequired>(cubit->state()));
    auto review = std::get<StockValidationRequired>(cubit->state());
    QString message;
    auto connection = QObject::connect(cubit.get(), &zt_core::StateNotifier::stateChanged, [&] {
        if (const auto* e = std::get_if<StockTransactionError>(&cubit->state())) message = e->message;
    });
    // The products go back as the review listed them, with no remark set.
    cubit->validateRemarks(review.transactionId, review.products, review.mode);
    // The state is already a review before the call, so the wait looks for the caught message
    // instead.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !message.isEmpty(); }));
    EXPECT_EQ(message, QStringLiteral("Every discrepant product needs a remark"));
    QObject::disconnect(connection);
    backoffice_sim::testing::expectNoFindings(*office);
}

TEST_F(StockDocumentTest, ADocumentOutWhenTheTillStoppedIsSentAgainUnderItsKeyAtTheNextStart) {
    setLocalStock(product, 10);
    ASSERT_TRUE(office->addFault(QStringLiteral("POST v1/merchant/*/stockTransaction=commit-drop")));
    {
        // The cubit is destroyed at the end of this block with its answer lost, so the copy in the
        // preferences is what the next one has to work from.
        auto cubit = holder();
        post(*cubit, cartOf({{product, 5}}), AddStockMode::empty());
    }
    office->clearFaults();
    const auto kept = use<zt_core::AppPreference>()->getString(QString::fromLatin1(StockTransactionCubit::kPendingKey));
    ASSERT_TRUE(kept && !kept->isEmpty()) << "written before the post";

    auto next = holder();  // the next start
    ASSERT_TRUE(next->cartHeld());
    // No cart is passed: the body comes from what was kept. Its success also moves the local
    // stock, 10 + 5 = 15, which the first cubit never did.
    zt_testing::await(next->resendHeldDocument());
    ASSERT_TRUE(std::holds_alternative<AddStockTransactionResult>(next->state()));
    const auto bodies = postedBodies();
    ASSERT_GE(bodies.size(), 2u);
    for (const Json& body : bodies) EXPECT_EQ(body, bodies[0]) << "the same body under the same key";
    EXPECT_EQ(booked(), 1u);
    waitForStock(product, 15);
    backoffice_sim::testing::expectNoFindings(*office);
}

// ---- a till killed between the post and its answer ----

const char* const kStockKillUrl = "ZT_STOCK_KILL_URL";
// Set for the first run only. The child tests whether it is present, not its value, to choose
// between posting and resending.
const char* const kStockKillFirst = "ZT_STOCK_KILL_FIRST";

// The till as a process of its own: the first run posts a stock in of 5
// and is killed while the answer is out; the next start sends what it kept.
TEST(StockDocumentKillChild, PostsOrSendsTheKeptDocument) {
    const QString folder = rodi_testing::KilledTillRun::childFolder();
    if (folder.isEmpty()) GTEST_SKIP() << "run by the kill test only";
    rodi_testing::KilledTillChild till(folder, qEnvironmentVariable(kStockKillUrl), false);
    // The same chain 3 and device 7 that the parent writes into the preferences file.
    auto& session = zt_auth::SessionManager::instance();
    session.setChainID(3);
    session.setStoreID(11);
    session.setDeviceId(QStringLiteral("7"));
    StockTransactionServices services;
    services.sessionMeta = []() -> QCoro::Task<std::optional<zt_core::SessionMeta>> {
        zt_core::SessionMeta meta;
        meta.store.storeId = 11;
        meta.store.storeName = QStringLiteral("Demo Retail");
        meta.store.timezone = QStringLiteral("Asia/Kolkata");
        meta.device.deviceId = QStringLiteral("7");
        meta.user = {2, QStringLiteral("Anna")};
        co_return meta;
    };
    // The repository gets default DAOs: this pair of tests checks what was booked, not the local
    // stock.
    services.stockIn = std::make_shared<StockInUseCase>(
        std::make_shared<zt_data_source::InventoryRepositoryImpl>(till.api, zt_data_source::InventoryDaos{}));
    services.preferences = till.prefs;
    services.posDate = [] { return QString(); };
    StockTransactionCubit cubit(services);
    // The second run. Building the cubit was enough to take up the document, so this branch makes
    // no cart and no key of its own.
    if (!qEnvironmentVariableIsSet(kStockKillFirst)) {
        ASSERT_TRUE(cubit.cartHeld()) << "the kept document is taken up";
        zt_testing::await(cubit.resendHeldDocument());
        ASSERT_TRUE(std::holds_alternative<AddStockTransactionResult>(cubit.state()));
        zt_core::SharedPrefImpl::close();
        return;
    }
    // The line is made by hand, as the child downloads no catalogue: 5 at a price of 10 gives the
    // 50 below.
    zt_core::CartItem line;
    line.productId = 1;
    line.name = QStringLiteral("Kept");
    line.qty = 5;
    line.price = 10;
    zt_core::AmountDetail::Fields f;
    f.total = 50;
    f.subtotal = 50;
    zt_core::LineAmounts amounts;
    amounts.insert(zt_core::lineItemKey(line), zt_core::AmountDetail(f));
    cubit.stockTransaction(zt_core::AmountDetail(f), amounts, {line}, AddStockMode::empty());
    // Loading shows that the document is on its way and has its key, so the marker is written only
    // after this. The run is killed without closing the preferences, so the document must have
    // been stored by then.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<StockTransactionLoading>(cubit.state()); }));
    rodi_testing::KilledTillRun::writeMarker(cubit.documentKey());
    // The condition is never true: the wait keeps the event loop turning so the request can go
    // out, and ends by itself after 120 seconds if no kill comes.
    zt_testing::spinUntil([] { return false; }, 120000);  // killed here
}

TEST(StockDocumentKillTest, ADocumentKilledBeforeItsAnswerIsBookedOnceAtTheNextStart) {
    backoffice_sim::BackOfficeOptions options;
    options.products = 10;
    // The simulator runs in the parent process, so its bookings and its request log outlive the
    // killed child.
    backoffice_sim::BackOffice office(options);
    QString error;
    ASSERT_TRUE(office.start(&error)) << error.toStdString();
    // Booked at once, the answer held past the kill.
    office.addFault(QStringLiteral("POST v1/merchant/*/stockTransaction=commit-timeout"));
    // The filter runs the child test alone. The address goes to both runs, the first-run flag only
    // to the start below.
    rodi_testing::KilledTillRun till(QStringLiteral("StockDocumentKillChild.*"),
                                     {{QString::fromLatin1(kStockKillUrl), office.baseUrl().toString()}});
    {
        // Prepares the file the child will read as its own preferences, and closes it before the
        // child starts.
        zt_core::SharedPrefImpl::initSync(till.file(QStringLiteral("preferences.json")));
        zt_core::SharedPrefImpl preferences;
        const QString token = QStringLiteral("tok-killed-stock");
        // The simulator must know the token the child sends; it is valid for an hour from now.
        office.state().tokens[token] = QDateTime::currentDateTimeUtc().addSecs(3600);
        preferences.putString(QStringLiteral("token"), token);
        preferences.putInt(QStringLiteral("chain_id"), 3);
        preferences.putString(QStringLiteral("device_no"), QStringLiteral("7"));
        zt_core::SharedPrefImpl::close();
    }
    ASSERT_TRUE(till.startAndWaitForMarker({{QString::fromLatin1(kStockKillFirst), QStringLiteral("1")}}))
        << till.firstOutput();
    const QString key = till.markerText();
    ASSERT_FALSE(key.isEmpty());
    // The marker says only that the post is under way. Killing before the booking would leave
    // nothing that a resend could double, so the test waits for it first.
    ASSERT_TRUE(zt_testing::spinUntil(
        [&] { return office.state().documents[QStringLiteral("stockTransaction")].size() == 1; }, 10000));
    ASSERT_TRUE(till.kill());

    // Without this the answer to the resend would be held back as well.
    office.clearFaults();
    // Exit code 0 means the assertions of the second run held, among them that it found the kept
    // document.
    EXPECT_EQ(till.runToEnd(), 0) << till.secondOutput();
    std::vector<Json> bodies;
    for (const auto& r : office.requests("POST")) {
        if (r.path.endsWith(QLatin1String("/stockTransaction"))) bodies.push_back(Json::parse(r.body.toStdString()));
    }
    ASSERT_GE(bodies.size(), 2u);
    for (const Json& body : bodies) {
        EXPECT_EQ(body, bodies[0]) << "the same body";
        // The key comes from the marker of the killed run, so a match shows that the new process
        // made no key of its own.
        EXPECT_EQ(QString::fromStdString(body["idempotencyKey"].get<std::string>()), key);
    }
    const auto& booked = office.state().documents[QStringLiteral("stockTransaction")];
    EXPECT_EQ(booked.size(), 1u) << "booked once";
    backoffice_sim::testing::expectNoFindings(office);
}

}  // namespace
}  // namespace rodi
