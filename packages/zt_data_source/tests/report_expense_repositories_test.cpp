/*
 * Tests the repositories for reports, mailed reports, expenses, tax documents and invoice delivery
 * against the simulated back office. Two tests first hand a table of labelled calls, each taking a
 * chain id, to a shared helper together with the fixture's own chain. The others, and the rest of
 * those tests, look at the answers themselves. Data gets into the back office through the calls a
 * till would make, such as posting an order or creating an expense, and is then read back through
 * the repositories.
 */
#include <gtest/gtest.h>

#include <functional>

#include "simulator_database_fixture.h"
#include "zt_core/models/order/answers/order_response.h"
#include "zt_core/network/error_response.h"
#include "zt_core/order_payload/create_order.h"
#include "zt_data_source/implementation/document_delivery_repository_impl.h"
#include "zt_data_source/implementation/expense_tax_repository_impl.h"
#include "zt_data_source/implementation/report_repository_impl.h"
#include "zt_network/data/network/api_service.h"
#include "zt_testing/cart/sample_sale.h"

using namespace zt_data_source;
using zt_core::Json;
using zt_testing::await;

namespace {

// Adds nothing to the base fixture; it groups these tests under a name of their own.
class ReportExpenseTest : public sim_testing::SimulatorDatabaseTest {};

}  // namespace

TEST_F(ReportExpenseTest, EveryReportIsFetchedMappedAndRefusedForAnotherChain) {
    const auto reports = inject<ReportRepository>();
    const auto mail = inject<EmailReportRepository>();
    // Each call is wrapped in a function of the chain id, so the helper decides which chain it is
    // made for. The answers are thrown away: here a call counts by whether it throws. The lambdas
    // capture the repositories by reference, so these have to stay in scope while the table is
    // run.
    sim_testing::expectChainKeyedFamily(
        {
            {"product sales", [&](qint64 c) { await(reports->getProductSalesReport(c, {})); }},
            {"entity sales", [&](qint64 c) { await(reports->getEntitySalesReport(c, {})); }},
            {"employee sales", [&](qint64 c) { await(reports->getEmployeeSalesReport(c, {})); }},
            {"stock level", [&](qint64 c) { await(reports->getStockLevelData(c, {})); }},
            {"stock movement", [&](qint64 c) { await(reports->getStockMovementReport(c, {})); }},
            {"manufacturers", [&](qint64 c) { await(reports->getManufacturerData(c)); }},
            {"e-mailed report", [&](qint64 c) { await(mail->emailReport(c, {})); }},
        },
        kChain);
}

TEST_F(ReportExpenseTest, ReportsShowTheBackOfficesRowsInItsOrder) {
    const auto reports = inject<ReportRepository>();
    // Two orders booked by the back office give the employee rows their sums.
    auto api = lookUp<zt_network::ApiService>();
    for (const char* id : {"R-11-1", "R-11-2"}) {
        const zt_core::CreateOrder sale = zt_testing::sampleSale(QString::fromLatin1(id), 1, 1);
        // The sale is a named local that lives until the task has been awaited, so the task may
        // refer to it without it disappearing.
        auto post = api->createOrder(kStore, sale);
        // A refused order ends the test here, since the sums checked below need both orders.
        ASSERT_TRUE(await(std::move(post)).succeeded) << id;
    }
    const auto employees = await(reports->getEmployeeSalesReport(kChain, {}));
    EXPECT_EQ(employees.storeCondition, QString("SINGLE"));
    ASSERT_EQ(employees.data.size(), 1u);
    // Two orders come back as one row, so the answer is grouped by employee and the orders are
    // counted in it.
    EXPECT_EQ(employees.data[0].orderCount, 2);

    // The filter's manufacturers are asked for without any body at all.
    const auto makers = await(reports->getManufacturerData(kChain));
    ASSERT_EQ(makers.data.size(), 2u);
    EXPECT_EQ(makers.data[0].id, 1);
    // "Demo Foods" comes before "Acme": the rows keep the order they were sent in and are not
    // sorted by name.
    EXPECT_EQ(makers.data[0].name, QString("Demo Foods"));
    EXPECT_EQ(makers.data[1].name, QString("Acme"));

    const auto mail = inject<EmailReportRepository>();
    zt_core::EmailReportRequest request;
    request.storeID = "11";
    request.fromDate = "2026-12-16";
    request.toDate = "2026-12-16";
    // A request without an address is still answered, and the reason is in the message. A caller
    // who only catches exceptions would take the report as sent.
    EXPECT_EQ(await(mail->emailReport(kChain, request)).message, QString("No address"));
    // Several recipients go into one text, separated by a semicolon.
    request.email = "owner@demo.sellory.example;manager@demo.sellory.example";
    EXPECT_EQ(await(mail->emailReport(kChain, request)).message, QString("Report sent"));
}

TEST_F(ReportExpenseTest, ExpensesTaxDocumentsAndInvoiceDeliveryPassTheAnswerThrough) {
    const auto expenses = inject<ExpenseRepository>();
    const auto eway = inject<EWayBillRepository>();
    const auto gst = inject<GstDetailsRepository>();
    const auto send = inject<SendInvoiceRepository>();
    // An expense is kept under the id its till made; a repeat of it is answered
    // as the first was, and its detail and update name that id.
    zt_core::ExpenseSaveRequest expense;
    // The id is set once and used by the create, detail and update calls alike. Create stands
    // before the other two in the table, so the expense they name can already be there.
    expense.expenseOrderID = 1718000000001;
    zt_core::ExpenseOrderDetailRequest detail;
    detail.expenseOrderID = expense.expenseOrderID;
    sim_testing::expectChainKeyedFamily(
        {
            {"expense categories", [&](qint64 c) { await(expenses->fetchExpenseCategory(c)); }},
            {"expense list", [&](qint64 c) { await(expenses->fetchExpenseOrders(c, {})); }},
            {"expense create", [&](qint64 c) { await(expenses->createExpenseOrder(c, expense)); }},
            {"expense detail", [&](qint64 c) { await(expenses->fetchExpenseOrderDetail(c, detail)); }},
            {"expense update", [&](qint64 c) { await(expenses->updateExpenseOrder(c, expense)); }},
            {"e-way bill", [&](qint64 c) { await(eway->generateEWayBill(c, {})); }},
            {"tax registration", [&](qint64 c) { await(gst->getGstDetails(c, {})); }},
            {"invoice message", [&](qint64 c) { await(send->sendOrderMessage(c, {})); }},
            {"invoice e-mail", [&](qint64 c) { await(send->sendOrderEmail(c, {})); }},
            {"proforma e-mail", [&](qint64 c) { await(send->sendProformaOrderEmail(c, {})); }},
        },
        kChain);

    EXPECT_EQ(await(expenses->fetchExpenseCategory(kChain)).data.size(), 3u);
    // The expense has the same id as the one in the table above, so this is a repeat and must
    // still report success.
    const auto saved = await(expenses->createExpenseOrder(kChain, expense));
    EXPECT_TRUE(saved.status);
    EXPECT_EQ(saved.message, QString("Expense saved"));
    EXPECT_EQ(await(eway->generateEWayBill(kChain, {})).message, QString("E-way bill generated"));
    zt_core::GstDetailRequest number;
    number.gstnNumber = "29ABCDE1234F1Z5";
    const auto registration = await(gst->getGstDetails(kChain, number));
    // The registration is optional, so the test stops here rather than read through an empty value
    // below.
    ASSERT_TRUE(registration.data.has_value());
    EXPECT_EQ(registration.data->Gstin, QString("29ABCDE1234F1Z5"));
    EXPECT_EQ(registration.data->LegalName, QString("Demo Traders Private Limited"));
    EXPECT_EQ(registration.data->TradeName, QString("Demo Traders"));

    zt_core::SendProformaOrderEmailRequest proforma;
    proforma.orderID = "PI-9";
    proforma.email = "buyer@demo.sellory.example";
    const auto sent = await(send->sendProformaOrderEmail(kChain, proforma));
    EXPECT_TRUE(sent.status);
    EXPECT_EQ(sent.message, QString("Sent"));
    const auto posted = office->requests("POST", QStringLiteral("v1/merchant/*/sendPI"));
    // Taking the last element of an empty list is undefined, so the test stops here if nothing was
    // posted.
    ASSERT_FALSE(posted.empty());
    // The simulator also keeps the requests made by the table above, so the last one is the one to
    // look at. Its path carries the chain id, 3, where the pattern has a wildcard.
    EXPECT_EQ(posted.back().path, QString("v1/merchant/3/sendPI"));
}

// A till names its expense by the milliseconds of its making, past what 32
// bits hold: the list gives that id back whole, so the row opens the expense
// it shows and its detail holds the lines.
TEST_F(ReportExpenseTest, AnExpenseIdOfMillisecondsIsListedWholeAndOpensItsDetail) {
    const auto expenses = inject<ExpenseRepository>();
    zt_core::ExpenseSaveRequest expense;
    expense.sourceID = 11;
    // Cut to 32 bits, 1798667585667 would become 3371255939, or -923711357 if read as signed. A
    // field too narrow anywhere on the way would thus change the id and be noticed.
    expense.expenseOrderID = 1798667585667;
    expense.posDate = QStringLiteral("2026-12-30");
    expense.expenseTimeLocal = QStringLiteral("2026-12-30 10:00:00");
    expense.orderRemarks = QStringLiteral("Weekly tea");
    zt_core::ExpenseLineRequest tea;
    tea.expenseOrderSubID = 1;
    tea.expenseName = QStringLiteral("Tea");
    tea.accountID = QStringLiteral("EXP-TEA");
    tea.accountName = QStringLiteral("Staff tea");
    tea.expenseAmount = 150;
    expense.setLines({tea});
    ASSERT_TRUE(await(expenses->createExpenseOrder(kChain, expense)).status);

    // The list is asked for by store and day. Store 11 and the expense's own date serve as both
    // ends of the range, so a single day must include its expenses.
    const auto listed = await(expenses->fetchExpenseOrders(
        kChain, zt_core::ExpenseListRequest::forStore(11, expense.posDate, expense.posDate, std::nullopt)));
    ASSERT_EQ(listed.data.size(), 1u);
    EXPECT_EQ(listed.data[0].expenseOrderID, 1798667585667);
    zt_core::ExpenseOrderDetailRequest detail;
    // The id is taken from the listed row and not from the request above, so the detail is opened
    // with what the list gave back, as a till would do.
    detail.expenseOrderID = listed.data[0].expenseOrderID;
    const auto read = await(expenses->fetchExpenseOrderDetail(kChain, detail));
    // The remarks and the line come from the stored expense and were not part of the detail
    // request, so they show that the right record was opened.
    EXPECT_EQ(read.remarks, QString("Weekly tea"));
    ASSERT_EQ(read.lines.size(), 1u);
    EXPECT_EQ(read.lines[0].expenseName, QString("Tea"));
}
