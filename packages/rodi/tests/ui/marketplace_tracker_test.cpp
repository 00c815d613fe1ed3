// A marketplace order's tracker, its invoices and its shipping label: the
// state holders against the simulator on loopback, the tracker dialog and the
// label viewer offscreen, driven by clicks and keys. The system's browser,
// print dialog and share facility are recorders; the documents folder is the
// test's own.

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPdfDocument>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "rodi/app/ui/orders/online_orders/unicommerce/shipping_label/shipping_label_pdf_page.h"
#include "rodi/app/ui/orders/online_orders/unicommerce/tracker_info_dialog.h"
#include "rodi/domain/orders/unicommerce/shipping_label_cubit.h"
#include "rodi/domain/orders/unicommerce/unicommerce_tracker_cubit.h"
#include "tillprint/label/label_pdf_printer.h"
#include "tools/backoffice_sim/core/faults.h"
#include "use_cases_fixture.h"
#include "zt_core/services/platform_files.h"
#include "zt_logging/engine/guarded_zone.h"
#include "zt_testing/log_capture.h"

using namespace rodi;
using zt_core::Json;
using zt_testing::spinUntil;

namespace {

// Stands in for the system's file and browser services. All three folders are the one root the
// test passes in, so whatever code under test saves to documents, downloads or temporary storage
// lands in the test's own directory. Opened URLs are only noted down, and openUrl reports success
// each time, so a test can't use this class to try a browser that fails to start.
class TrackerRecordingFiles : public zt_core::PlatformFiles {
public:
    explicit TrackerRecordingFiles(QString root) : root_(std::move(root)) {}
    bool openUrl(const QUrl& url) override {
        // Kept as text in the order of the calls. Tests compare it with the exact link they
        // expect, so a link opened twice shows up as two entries.
        opened << url.toString();
        return true;
    }
    std::optional<QString> openFile(const QString&) override { return std::nullopt; }
    QString downloadsFolder() const override { return root_; }
    QString documentsFolder() const override { return root_; }
    QString temporaryFolder() const override { return root_; }
    QStringList opened;

private:
    QString root_;
};

// The system's print dialog: what it was given, and its answer.
class TrackerRecordingPrint : public tillprint::LabelPrintDialog {
public:
    QCoro::Task<bool> print(tillprint::LabelPrintJob job) override {
        jobs.push_back(job.name);
        // The document is rendered at the job's own page layout before the answer is given, so a
        // print that is then cancelled still adds an entry here. Tests that count entries rely on
        // this: one completed print and one cancelled print give two.
        printed.push_back(job.document(job.pageLayout));
        co_return answer;
    }
    // The two vectors run in parallel: index i of one belongs to the same call as index i of the
    // other.
    std::vector<QString> jobs;
    std::vector<QByteArray> printed;
    // False plays the user cancelling the dialog. It can be changed between two prints of the same
    // test.
    bool answer = true;
};

// Records the name and the byte count of each share, not the bytes. With fails set it throws
// before recording, so a failed share leaves the list as it was. As share() is a coroutine, the
// exception reaches the caller where the task is awaited, not at the call itself.
class TrackerRecordingShare : public tillprint::LabelShareFacility {
public:
    QCoro::Task<void> share(QByteArray bytes, QString fileName) override {
        if (fails) throw std::runtime_error("no share target");
        shared.emplace_back(fileName, bytes.size());
        co_return;
    }
    std::vector<std::pair<QString, qsizetype>> shared;
    bool fails = false;
};

// Reads a PDF back and gives the size of its first page in points, 72 to the inch, so a page of 4
// x 4 in comes out as 288 x 288. A document that doesn't load or has no page gives the default
// QSizeF, whose sides are -1, so a comparison with a real size fails instead of crashing.
QSizeF trackerFirstPagePoints(const QByteArray& pdf) {
    QBuffer buffer;
    // QBuffer takes new data only while closed, so setData has to come before open. The buffer is
    // declared ahead of the document so that it is destroyed after it, as the document reads from
    // it.
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() < 1) return {};
    return document.pagePointSize(0);
}

class MarketplaceTrackerTest : public UseCaseTest {
protected:
    void SetUp() override {
        UseCaseTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to save
        // labels under an invalid path.
        ASSERT_TRUE(documents.isValid());
        files = std::make_shared<TrackerRecordingFiles>(documents.path());
        // The recorders are installed in static slots that outlast one test. The fixture keeps its
        // own shared pointer to each, so that a test can read what was recorded and change the
        // answers while it runs.
        zt_core::PlatformFiles::install(files);
        printer = std::make_shared<TrackerRecordingPrint>();
        sharer = std::make_shared<TrackerRecordingShare>();
        tillprint::LabelPdfPrinter::setPrintDialog(printer);
        tillprint::LabelPdfPrinter::setShareFacility(sharer);
        // Each test starts with the integration switched off; one that wants it on says so itself.
        easyEcom(false);
    }
    void TearDown() override {
        // The root closes while the recorders are still in place. They are then taken out before
        // the base class's teardown, so the next test doesn't meet recorders bound to a folder
        // that is gone.
        closeRoot();
        tillprint::LabelPdfPrinter::setPrintDialog(nullptr);
        tillprint::LabelPdfPrinter::setShareFacility(nullptr);
        zt_core::PlatformFiles::install(nullptr);
        UseCaseTest::TearDown();
    }
    static void easyEcom(bool on) {
        // Stored as the number 1 or 0, not as a boolean. The preference store comes from use<>(),
        // so this belongs after the base class's SetUp.
        use<zt_core::AppPreference>()->putInt(QStringLiteral("enableStoreEasyEcomIntegration"), on ? 1 : 0);
    }
    // Parses the bodies of the POSTs that reached one endpoint of merchant 3, oldest first. The
    // simulator's request log grows until clearRequests(), so the counts taken from this are
    // counts since the last clear.
    std::vector<Json> bodiesTo(const QString& endpoint) const {
        std::vector<Json> bodies;
        for (const auto& r : office->requests("POST", QStringLiteral("v1/merchant/3/") + endpoint)) {
            bodies.push_back(Json::parse(r.body.toStdString()));
        }
        return bodies;
    }
    // How many times a file was asked for since the last clearRequests(). The tests use it to show
    // that one download serves several actions.
    std::size_t gets(const QString& file) const { return office->requests("GET", QStringLiteral("files/") + file).size(); }
    // The name is joined as it stands, without percent-encoding and without a slash in between, so
    // the simulator's base URL has to end in one.
    QString fileLink(const QString& name) const { return office->baseUrl().toString() + QStringLiteral("files/") + name; }
    // The record a test gives a PI number, in place of the simulator's.
    void trackerRecord(const char* pi, Json record) {
        // Appended to the list, not replacing an earlier record of the same PI number. A test that
        // reuses a number has to erase the list first, as OnlyWebAddressesOfTheRecordAreOpened
        // does in its loop.
        office->state().documents[QStringLiteral("marketplaceTracker")].push_back(
            {{"PINumber", pi}, {"record", std::move(record)}});
    }
    // Puts a file under files/ in the simulator, replacing one of the same name. The defaults
    // describe a good PDF answer, so a call spells out only what is different about its file. A
    // name that is not put here and not generated answers 404.
    void labelFile(const QString& name, QByteArray body, int status = 200, QByteArray type = "application/pdf") {
        office->state().downloads[name] = {status, std::move(type), {}, std::move(body)};
    }
    // The simulator's label of OPI-5, generated.
    QString generatedLabel() {
        // A cubit of its own generates the label, without fetching the record first. It ends with
        // this method, but the file stays in the simulator's downloads, where tests read the
        // original bytes for comparison. The generation also leaves its request in the log.
        UnicommerceTrackerCubit cubit;
        cubit.generateShippingLabel(QStringLiteral("OPI-5"), QStringLiteral("SP-1201"));
        EXPECT_TRUE(spinUntil([&] { return std::holds_alternative<UnicommerceTrackerShippingLabelGenerated>(cubit.state()); }));
        return fileLink(QStringLiteral("AWB123.PDF"));
    }
    static Json loadedRecord(UnicommerceTrackerCubit& cubit, const char* pi) {
        cubit.fetchTracker(QString::fromLatin1(pi));
        // Either outcome ends the wait, so a failed fetch shows at once instead of running into
        // the timeout.
        EXPECT_TRUE(spinUntil([&] {
            return std::holds_alternative<UnicommerceTrackerLoaded>(cubit.state()) ||
                   std::holds_alternative<UnicommerceTrackerError>(cubit.state());
        }));
        const auto* loaded = std::get_if<UnicommerceTrackerLoaded>(&cubit.state());
        // A failed fetch gives a null Json, which is not the same as a record that came back
        // empty: that one is an object without keys. Callers tell them apart with is_object() &&
        // empty().
        return loaded ? loaded->data : Json();
    }
    // The outcomes a label action went through, until Idle again.
    static std::vector<ShippingLabelOutcome> run(ShippingLabelCubit& cubit, void (ShippingLabelCubit::*action)()) {
        // Runs one action and collects its notices in order; an action that ends without one gives
        // an empty vector. The listener is connected before the action starts, because the move to
        // Busy can happen inside the call itself and would otherwise be missed.
        std::vector<ShippingLabelOutcome> outcomes;
        bool busySeen = false;
        auto watch = QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, [&] {
            if (std::holds_alternative<ShippingLabelBusy>(cubit.state())) busySeen = true;
            if (const auto* n = std::get_if<ShippingLabelNotice>(&cubit.state())) outcomes.push_back(n->outcome);
        });
        (cubit.*action)();
        // A cubit is Idle before the action too, so waiting for Idle alone could end before
        // anything had happened. The wait therefore asks for a Busy that was seen and an Idle
        // after it, with up to 15 seconds for large downloads.
        EXPECT_TRUE(spinUntil([&] { return busySeen && std::holds_alternative<ShippingLabelIdle>(cubit.state()); }, 15000));
        // The listener holds references to this function's locals while the cubit lives on in the
        // caller, so it has to be cut off before returning. A later state change would otherwise
        // write to a dead vector.
        QObject::disconnect(watch);
        return outcomes;
    }

    // googletest builds a new fixture object for each test, so each one gets an empty folder of
    // its own, removed when the fixture is destroyed.
    QTemporaryDir documents;
    std::shared_ptr<TrackerRecordingFiles> files;
    std::shared_ptr<TrackerRecordingPrint> printer;
    std::shared_ptr<TrackerRecordingShare> sharer;
};

TEST_F(MarketplaceTrackerTest, TheTrackerFallsBackToTheAwbDetailOnEitherService) {
    // A null and an empty packageCode expect different things. Null means that neither request
    // found anything and the record is an empty object; "" means that the fallback gave a record,
    // but one without a package code.
    struct Row {
        const char* pi;
        bool easyEcom;
        const char* tracker;
        const char* fallback;  // null: not asked
        const char* packageCode;  // null: an empty record
    } rows[] = {
        {"OPI-5", false, "getOrderTrackerDetails", nullptr, "SP-1201"},
        {"OPI-5", true, "getEasyEcomOrderTrackerDetailsApp", nullptr, "SP-1201"},
        {"MKT-AWB-2", false, "getOrderTrackerDetails", "getAwbDetail", ""},
        {"MKT-AWB-2", true, "getEasyEcomOrderTrackerDetailsApp", "getEasyEcomAwbDetailApp", ""},
        {"MKT-NONE-3", false, "getOrderTrackerDetails", "getAwbDetail", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pi) + (row.easyEcom ? " EasyEcom" : " Unicommerce"));
        // Cleared for each row, because the checks below count requests exactly. The switch is set
        // before the cubit is made, so the whole fetch runs under one setting.
        office->clearRequests();
        easyEcom(row.easyEcom);
        UnicommerceTrackerCubit cubit;
        const Json record = loadedRecord(cubit, row.pi);
        ASSERT_EQ(bodiesTo(QString::fromLatin1(row.tracker)).size(), 1u);
        // Compared as dumped text, so the order of the keys has to match as well as the values.
        EXPECT_EQ(bodiesTo(QString::fromLatin1(row.tracker))[0].dump(),
                  Json({{"storeID", 11}, {"PINumber", row.pi}}).dump());
        // The fallbacks of both services are added up, so one sent to the wrong service is
        // noticed. For OPI-5 the sum is 0, as the tracker answered; for MKT-AWB-2 it is 1, and the
        // check after it makes sure that it went to the service the switch selects.
        const std::size_t fallbacks = bodiesTo(QStringLiteral("getAwbDetail")).size() +
                                      bodiesTo(QStringLiteral("getEasyEcomAwbDetailApp")).size();
        EXPECT_EQ(fallbacks, row.fallback ? 1u : 0u);
        if (row.fallback) {
            EXPECT_EQ(bodiesTo(QString::fromLatin1(row.fallback)).size(), 1u);
        }
        if (!row.packageCode) {
            EXPECT_TRUE(record.is_object() && record.empty()) << record.dump();
        } else {
            EXPECT_EQ(UnicommerceTrackerRecord::text(record, QStringLiteral("shippingPackageCode")), row.packageCode);
            // The expected flag follows from the row: "SP-1201" has a first character, so true; ""
            // starts with the terminator, so false.
            EXPECT_EQ(UnicommerceTrackerRecord::hasPackageCode(record), *row.packageCode != '\0');
        }
    }
}

TEST_F(MarketplaceTrackerTest, GenerateAsksTheServiceOnlyWhenTheRecordHoldsItsCode) {
    // Each row is one press on a record's link: the key pressed, the refusal expected at once and,
    // where there is none, the exact request. The same key takes a different route by the switch:
    // for OPI-5 invoiceLocation sends invoice code INV-1201 with it off and invoice id EE-88120
    // with it on.
    struct Row {
        const char* pi;
        bool easyEcom;
        const char* key;
        UnicommerceTrackerRefusal refusal;
        const char* endpoint;  // what was sent, null: nothing
        const char* body;
        const char* link;  // the generated link's file, "" none
    } rows[] = {
        {"OPI-5", false, "invoiceLocation", UnicommerceTrackerRefusal::none, "generateInvoicePdf",
         R"({"invoiceCodes":"INV-1201","storeID":11,"PINumber":"OPI-5"})", "INV-1201.pdf"},
        {"OPI-5", true, "invoiceLocation", UnicommerceTrackerRefusal::none, "generateInvoiceEasyEcomApp",
         R"({"invoiceID":"EE-88120","storeID":11})", "EE-88120.pdf"},
        // No "invoiceID" in the record: sent empty, and the answer has no link.
        {"MKT-AWB-2", true, "invoiceLocation", UnicommerceTrackerRefusal::none, "generateInvoiceEasyEcomApp",
         R"({"invoiceID":"","storeID":11})", ""},
        {"MKT-AWB-2", false, "invoiceLocation", UnicommerceTrackerRefusal::noInvoiceCode, nullptr, nullptr, nullptr},
        {"MKT-AWB-2", false, "shippingLabelPdfLocation", UnicommerceTrackerRefusal::noPackageCode, nullptr, nullptr,
         nullptr},
        {"OPI-5", true, "invoiceLabelLocation", UnicommerceTrackerRefusal::invoiceLabelNotAvailable, nullptr, nullptr,
         nullptr},
        {"OPI-5", false, "shippingLabelPdfLocation", UnicommerceTrackerRefusal::none, "generateShippingLabelPdf",
         R"({"storeID":11,"shippingPackageCodes":"SP-1201","PINumber":"OPI-5"})", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pi) + " " + row.key + (row.easyEcom ? " EasyEcom" : ""));
        easyEcom(row.easyEcom);
        UnicommerceTrackerCubit cubit;
        // triggerGeneration takes its codes from the loaded record, so the fetch has to finish
        // first. The log is cleared after it, leaving only what the generation sends.
        loadedRecord(cubit, row.pi);
        office->clearRequests();
        EXPECT_EQ(cubit.triggerGeneration(QString::fromLatin1(row.key), QString::fromLatin1(row.pi), row.easyEcom),
                  row.refusal);
        if (!row.endpoint) {
            // A request that must not happen can't be waited for, so the loop runs 100 ms to give
            // a wrongly sent one time to arrive. The state must still be Loaded, which keeps the
            // record for the user after a refusal.
            settle(100);
            EXPECT_TRUE(office->requests().empty()) << "nothing called";
            EXPECT_TRUE(std::holds_alternative<UnicommerceTrackerLoaded>(cubit.state()));
            continue;
        }
        // Checked right after the call, without running the event loop: the state changes to
        // Loading inside triggerGeneration, before any answer. This is what makes a second tap
        // harmless.
        EXPECT_TRUE(std::holds_alternative<UnicommerceTrackerLoading>(cubit.state()));
        ASSERT_TRUE(spinUntil([&] { return !std::holds_alternative<UnicommerceTrackerLoading>(cubit.state()); }));
        ASSERT_EQ(bodiesTo(QString::fromLatin1(row.endpoint)).size(), 1u);
        EXPECT_EQ(bodiesTo(QString::fromLatin1(row.endpoint))[0].dump(), row.body);
        // A null link marks the shipping label, which ends in a state of its own. Invoices end in
        // UnicommerceTrackerPdfGenerated, with an empty url when the answer had no link.
        if (!row.link) {
            EXPECT_TRUE(std::holds_alternative<UnicommerceTrackerShippingLabelGenerated>(cubit.state()));
            continue;
        }
        const auto* generated = std::get_if<UnicommerceTrackerPdfGenerated>(&cubit.state());
        ASSERT_NE(generated, nullptr);
        EXPECT_EQ(generated->url, *row.link ? fileLink(QString::fromLatin1(row.link)) : QString());
    }
    // Before any record nothing is started.
    UnicommerceTrackerCubit fresh;
    // The codes are correct here and still refused, because a cubit that has fetched nothing has
    // no record to take them from.
    EXPECT_EQ(fresh.triggerGeneration(QStringLiteral("invoiceLocation"), QStringLiteral("OPI-5"), false),
              UnicommerceTrackerRefusal::notLoaded);
}

// EasyEcom's own answer, passed through as text, nested 20,000 levels deep
// (a deep value, then another key): refused as JSON, as an answer that is not
// JSON is, so the link is what the cut of the raw text finds, and the log
// says why.
TEST_F(MarketplaceTrackerTest, AnInvoiceAnswerNestedTooDeepIsReadAsRawText) {
    // Capturing starts before the first answer, so the entries counted at the end cover both.
    zt_testing::LogCapture capture;
    easyEcom(true);
    // 20,000 levels are far past the limit of 256 that the log message names. Both answers are
    // complete JSON with every bracket closed, so depth is the only ground for refusing them.
    const std::string levels(20000, '[');
    const std::string closes(20000, ']');
    const struct {
        std::string serverResponse;
        QString link;
    } answers[] = {
        {R"({"code":200,"data":{"pages":)" + levels + closes + R"(,"easyecom_invoice":"https://ee.example/i/9.pdf"}})",
         QStringLiteral("https://ee.example/i/9.pdf")},
        {R"({"code":200,"data":)" + levels + closes + "}", QString()},
    };
    for (const auto& answer : answers) {
        SCOPED_TRACE(answer.link.toStdString());
        // The first answer's fault is removed before the second is added; both match the same
        // endpoint, and only one may be in force. The record itself comes from another endpoint,
        // which the fault doesn't touch.
        office->clearFaults();
        // The deep text is passed as a string value, so dump() escapes it and the outer answer is
        // only one level deep. The outer parse succeeds, and the depth is met only when the inner
        // text is read.
        office->addFault(backoffice_sim::Fault::answer(
            "POST", QStringLiteral("v1/merchant/*/generateInvoiceEasyEcomApp"), 200,
            QByteArray::fromStdString(Json{{"status", true}, {"serverResponse", answer.serverResponse}}.dump())));
        UnicommerceTrackerCubit cubit;
        loadedRecord(cubit, "OPI-5");
        EXPECT_EQ(cubit.triggerGeneration(QStringLiteral("invoiceLocation"), QStringLiteral("OPI-5"), true),
                  UnicommerceTrackerRefusal::none);
        ASSERT_TRUE(spinUntil([&] { return !std::holds_alternative<UnicommerceTrackerLoading>(cubit.state()); }));
        const auto* generated = std::get_if<UnicommerceTrackerPdfGenerated>(&cubit.state());
        // Even the answer whose link can't be found ends as a generated PDF with an empty url, not
        // as an error state.
        ASSERT_NE(generated, nullptr);
        EXPECT_EQ(generated->url, answer.link);
    }
    const auto refusals = capture.logs().withTag(QStringLiteral("UnicommerceTracker"));
    // One entry for each of the two answers: the refusal is logged whether or not the raw text
    // then yields a link.
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[0].message, "A marketplace invoice answer nests deeper than 256 levels: refused as malformed");
    office->clearFaults();
}

TEST(MarketplaceTrackerLinks, TheEasyEcomLinkIsReadAsJsonFirstAndOnlyWebAddressesPass) {
    // Pairs of the service's text and the link expected from it, with "" for none. The JSON
    // reading goes down through objects and arrays, past elements without the key: the third row
    // finds its link in the second element. In the raw text a link counts only when its closing
    // quote is there, so the unterminated one gives nothing.
    struct Cut {
        const char* serverResponse;
        const char* link;
    } cuts[] = {
        {R"({"code":200,"data":{"easyecom_invoice":"https://ee.example/i/1.pdf"}})", "https://ee.example/i/1.pdf"},
        // The marker opening the text defeats the cut; read as JSON it is found.
        {R"({"easyecom_invoice":"https://ee.example/i/2.pdf"})", "https://ee.example/i/2.pdf"},
        {R"({"data":[{"other":1},{"easyecom_invoice":"https://ee.example/i/3.pdf"}]})", "https://ee.example/i/3.pdf"},
        // Not JSON: the cut of the raw text.
        {R"(invoice ready "easyecom_invoice":"https://ee.example/i/4.pdf" done)", "https://ee.example/i/4.pdf"},
        {R"({"code":404,"message":"Invoice not found"})", ""},
        {"Invoice generated", ""},
        {R"(x "easyecom_invoice":"unterminated)", ""},
        {"", ""},
    };
    for (const Cut& cut : cuts) {
        EXPECT_EQ(UnicommerceTrackerRecord::easyEcomInvoiceLink(QString::fromUtf8(cut.serverResponse)), cut.link)
            << cut.serverResponse;
    }
    struct Link {
        const char* text;
        bool opens;
    } links[] = {
        {"https://ee.example/i/1.pdf", true},
        {"http://127.0.0.1:8080/files/x.pdf", true},
        {"http://localhost/x.pdf", true},
        {"http://[::1]/x.pdf", true},
        {"  https://docs.example/x.pdf  ", true},
        {"https://docs.example/label 7.pdf", true},  // a blank left unencoded
        {"HTTPS://DOCS.EXAMPLE/X.PDF", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"smb://files.example/share/x.pdf", false},
        {"http://example.com/x.pdf", false},  // plain http off the machine
        {"http://127.0.0.1.example.com/x.pdf", false},
        {"not a url at all", false},
        {"/files/x.pdf", false},  // relative
        {"https:///x.pdf", false},  // no host
        {"", false},
    };
    for (const Link& link : links) {
        EXPECT_EQ(UnicommerceTrackerRecord::openableLink(QString::fromUtf8(link.text)).has_value(), link.opens)
            << link.text;
    }
}

TEST(MarketplaceTrackerLinks, TheLabelKeepsOnlyAPlainPdfNameOfItsLink) {
    // The name is judged after percent-decoding. "..%2F..%2Fevil.pdf" decodes to a path with
    // slashes and falls back to shipping_label.pdf, while "awb%20124.pdf?sig=1" loses its query
    // and becomes "awb 124.pdf". The extension may be in either case. This matters because the
    // name is joined to a folder when the label is saved.
    struct Row {
        const char* link;
        const char* name;
    } rows[] = {
        {"https://labels.example/out/AWB123.PDF", "AWB123.PDF"},  // case kept
        {"https://labels.example/out/awb%20124.pdf?sig=1", "awb 124.pdf"},
        {"https://labels.example/out/label", "shipping_label.pdf"},
        {"https://labels.example/out/.hidden.pdf", "shipping_label.pdf"},
        {"https://labels.example/out/..%2F..%2Fevil.pdf", "shipping_label.pdf"},
        {"https://labels.example/out/a%5Cb.pdf", "shipping_label.pdf"},
        {"https://labels.example/out/a%0Ab.pdf", "shipping_label.pdf"},
        {"https://labels.example/", "shipping_label.pdf"},
        {"not a link", "shipping_label.pdf"},
        {"", "shipping_label.pdf"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ShippingLabelCubit::fileName(QString::fromUtf8(row.link)), row.name) << row.link;
    }
}

TEST_F(MarketplaceTrackerTest, TheLabelSizeIsClampedRememberedAndPrintedAtItsPointSize) {
    auto prefs = use<zt_core::AppPreference>();
    // Pairs of the stored index and the one the page opens with. The valid range is 0 to 3, so 7
    // comes down to 3, -1 goes up to 0 and 2 stays.
    for (auto [stored, opened] : {std::pair{7, 3}, {-1, 0}, {2, 2}}) {
        prefs->putInt(QStringLiteral("label_print_size_index"), stored);
        // The index is read from the state straight after construction, so the preference has to
        // be applied in the constructor, before any label arrives.
        EXPECT_EQ(sizeIndexOf(ShippingLabelCubit(QStringLiteral("https://x.example/a.pdf")).state()), opened) << stored;
    }
    prefs->removeKey(QStringLiteral("label_print_size_index"));
    EXPECT_EQ(sizeIndexOf(ShippingLabelCubit(QStringLiteral("https://x.example/a.pdf")).state()), 0) << "absent";

    const QString link = generatedLabel();
    ShippingLabelCubit cubit(link);
    // A choice out of range is dropped, unlike a stored value out of range, which is clamped: 9
    // leaves the index at 0 and doesn't move it to 3.
    cubit.selectSize(9);
    EXPECT_EQ(sizeIndexOf(cubit.state()), 0) << "ignored";
    cubit.selectSize(2);
    EXPECT_EQ(prefs->getInt(QStringLiteral("label_print_size_index")), 2);
    EXPECT_EQ(run(cubit, &ShippingLabelCubit::printLabel), std::vector{ShippingLabelOutcome::printed});
    ASSERT_EQ(printer->printed.size(), 1u);
    EXPECT_EQ(printer->jobs[0], "Shipping Label");
    // The generated label's own page is 288 x 432 points, so 288 x 288 shows that the selected
    // size decides the printed page. Index 2 is 4 x 4 in, and 4 x 72 = 288.
    EXPECT_EQ(trackerFirstPagePoints(printer->printed[0]), QSizeF(288, 288)) << "4 x 4 in read back";
    // Then saved: the bytes downloaded once serve both.
    EXPECT_EQ(run(cubit, &ShippingLabelCubit::download), std::vector{ShippingLabelOutcome::downloaded});
    EXPECT_EQ(gets(QStringLiteral("AWB123.PDF")), 1u);
    QFile saved(QDir(documents.path()).filePath(QStringLiteral("SELLORY/AWB123.PDF")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), office->state().downloads[QStringLiteral("AWB123.PDF")].body) << "unchanged";
    EXPECT_EQ(sizeIndexOf(ShippingLabelCubit(link).state()), 2) << "the next page opens at 4 x 4 in";

    // Cancelled print and completed share say nothing; a failing share does.
    printer->answer = false;
    // The recorder renders before it answers, so this cancelled print is the second entry in
    // printed, which is checked below.
    EXPECT_TRUE(run(cubit, &ShippingLabelCubit::printLabel).empty());
    EXPECT_TRUE(run(cubit, &ShippingLabelCubit::share).empty());
    ASSERT_EQ(sharer->shared.size(), 1u);
    EXPECT_EQ(sharer->shared[0].first, "AWB123.PDF");
    sharer->fails = true;
    // The recorder throws before noting anything, so the shared list still holds just the earlier,
    // completed share. The exception has to become a notice; it must not escape from the action.
    EXPECT_EQ(run(cubit, &ShippingLabelCubit::share), std::vector{ShippingLabelOutcome::shareFailed});
    EXPECT_EQ(gets(QStringLiteral("AWB123.PDF")), 1u) << "still the one download";
    ASSERT_EQ(printer->printed.size(), 2u);
    EXPECT_EQ(trackerFirstPagePoints(printer->printed[1]), QSizeF(288, 288)) << "the held bytes served again";
    EXPECT_EQ(sharer->shared[0].second, office->state().downloads[QStringLiteral("AWB123.PDF")].body.size());
}

TEST_F(MarketplaceTrackerTest, ALabelThatIsNoPdfIsNotAvailableForAnyActionAndIsAskedAgain) {
    // The body starts with a proper PDF header so that its size alone is the reason for refusing
    // it.
    labelFile(QStringLiteral("big.pdf"), QByteArray("%PDF-1.4\n") + QByteArray(21 * 1024 * 1024, ' '));
    labelFile(QStringLiteral("page.pdf"), "<html><body>Sign in</body></html>", 200, "text/html");
    labelFile(QStringLiteral("empty.pdf"), {});
    // The reasons are spread over the row types: a 404, a body that is too large, one that isn't a
    // PDF, an empty one, and two addresses that openableLink refuses. The outcome is the same
    // noPdf for all six.
    const struct Row {
        QString link;
        const char* why;
    } rows[] = {
        {fileLink(QStringLiteral("missing.pdf")), "404"},
        {fileLink(QStringLiteral("big.pdf")), "21 MB"},
        {fileLink(QStringLiteral("page.pdf")), "HTML"},
        {fileLink(QStringLiteral("empty.pdf")), "empty"},
        {QStringLiteral("file://") + documents.path() + QStringLiteral("/x.pdf"), "a file"},
        {QStringLiteral("http://example.com/AWB.pdf"), "http off the machine"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        ShippingLabelCubit cubit(row.link);
        // The three actions run on one cubit, so a failure must not be kept as a result: after
        // each one bytes() stays empty and the next action asks again. That is why missing.pdf is
        // requested three times below.
        for (auto action : {&ShippingLabelCubit::printLabel, &ShippingLabelCubit::download, &ShippingLabelCubit::share}) {
            EXPECT_EQ(run(cubit, action), std::vector{ShippingLabelOutcome::noPdf});
        }
        EXPECT_FALSE(cubit.bytes());
    }
    EXPECT_EQ(gets(QStringLiteral("missing.pdf")), 3u) << "each action tries again";
    EXPECT_TRUE(printer->printed.empty());
    EXPECT_TRUE(sharer->shared.empty());
    EXPECT_FALSE(QFileInfo::exists(QDir(documents.path()).filePath(QStringLiteral("SELLORY/shipping_label.pdf"))));
}

TEST_F(MarketplaceTrackerTest, ASavedLabelStaysInsideItsFolder) {
    const QString link = generatedLabel();
    // The folder is made ahead of the first save so that a link can be placed in it under the very
    // name the label will be saved as.
    QDir(documents.path()).mkpath(QStringLiteral("SELLORY"));
    QTemporaryDir elsewhere;
    const QString outside = QDir(elsewhere.path()).filePath(QStringLiteral("keep.txt"));
    {
        // The inner scope closes the file, so its text is on disk before the label is saved and
        // can be read back afterwards.
        QFile f(outside);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    const QString planted = QDir(documents.path()).filePath(QStringLiteral("SELLORY/AWB123.PDF"));
    // Opening this path for writing would follow the link and overwrite keep.txt in the other
    // folder. The save has to replace the link itself, so that afterwards the path is an ordinary
    // file with the label's full length.
    ASSERT_TRUE(QFile::link(outside, planted));
    ShippingLabelCubit cubit(link);
    EXPECT_EQ(run(cubit, &ShippingLabelCubit::download), std::vector{ShippingLabelOutcome::downloaded});
    QFile kept(outside);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "kept") << "the link was not followed";
    EXPECT_FALSE(QFileInfo(planted).isSymLink());
    EXPECT_EQ(QFileInfo(planted).size(), office->state().downloads[QStringLiteral("AWB123.PDF")].body.size());
}

// ---- the dialog and the viewer on screen ----

class MarketplaceTrackerScreenTest : public MarketplaceTrackerTest {
protected:
    struct Opened {
        // Shared with the coroutine, which outlives open() and writes here when the dialog closes.
        // Without a value the dialog is still open; with one, it is the dialog's answer. The
        // dialog pointer owns nothing.
        std::shared_ptr<std::optional<bool>> result = std::make_shared<std::optional<bool>>();
        TrackerInfoDialog* dialog = nullptr;
    };
    QWidget* host(int width = 1280) { return saleHostPage(width, 800); }
    // The order and the result pointer are taken by value, so they live in the coroutine's frame
    // until the dialog closes, long after open() has returned.
    static QCoro::Task<void> trackerAwait(QWidget* page, OnlineOrderUiModel order,
                                          std::shared_ptr<std::optional<bool>> out) {
        const bool value = co_await TrackerInfoDialog::show(page, std::move(order));
        *out = value;
    }
    Opened open(QWidget* page, const char* pi) {
        Opened opened;
        OnlineOrderUiModel order;
        order.proformaInvoiceId = QString::fromLatin1(pi);
        // Not awaited: the coroutine stays suspended in show() while the test drives the dialog.
        // The wait below then accepts any of the three contents a fetch can end with: rows, the
        // no-information text or an error.
        zt_logging::runGuarded(trackerAwait(page, order, opened.result));
        opened.dialog = shown<TrackerInfoDialog>("trackerInfoDialog");
        EXPECT_NE(opened.dialog, nullptr);
        EXPECT_TRUE(spinUntil([&] { return shown<QWidget>("trackerEntries", 0) || shown<QWidget>("trackerNoInfo", 0) ||
                                           shown<QWidget>("trackerError", 0); }));
        settle(30);
        return opened;
    }
    // The keys of the visible rows in the order of the widget tree. mid(11) cuts off
    // "trackerRow_", which is 11 characters long, so "trackerRow_channel" gives "channel". Rows
    // scrolled out of view still count as visible to Qt; hidden ones don't.
    QStringList rowKeys() {
        QStringList keys;
        for (auto* row : scope->findChildren<QWidget*>()) {
            if (row->objectName().startsWith("trackerRow_") && row->isVisible()) keys << row->objectName().mid(11);
        }
        return keys;
    }
    QString rowValue(const char* key) {
        QWidget* row = shown<QWidget>((std::string("trackerRow_") + key).c_str(), 0);
        if (!row) return QStringLiteral("<none>");
        if (auto* link = row->findChild<QPushButton*>()) return QStringLiteral("link:") + link->text();
        return row->findChild<QLabel*>(QStringLiteral("trackerValue"))->text();
    }
    // Tab until a link of that key holds the focus, then Enter.
    void enterOnLink(const char* key) {
        const QString name = QStringLiteral("trackerLink_") + QString::fromLatin1(key);
        // The limit of 40 presses ends the search when the link can't be reached. If nothing has
        // the focus yet, the key goes to the scope widget.
        for (int i = 0; i < 40 && (!QApplication::focusWidget() || QApplication::focusWidget()->objectName() != name); ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : scope, Qt::Key_Tab);
        }
        // These assertions leave only this helper, not the test that called it. The null check
        // comes first because the next line dereferences the focus widget.
        ASSERT_TRUE(QApplication::focusWidget());
        ASSERT_EQ(QApplication::focusWidget()->objectName(), name) << "reached by Tab";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
};

TEST_F(MarketplaceTrackerScreenTest, TheRecordIsShownInItsOrderAndItsLinksTakeTheKeyboard) {
    for (int width : {1280, 800}) {
        SCOPED_TRACE(width);
        easyEcom(false);
        QWidget* page = host(width);
        Opened opened = open(page, "OPI-5");
        EXPECT_EQ(rowKeys(), QStringList({"saleOrderCode", "channel", "shippingPackageCode", "shippingProvider",
                                          "trackingNumber", "trackingStatus", "InvoiceCode", "invoiceID",
                                          "invoiceLocation", "invoiceLabelLocation", "shippingLabelPdfLocation"}))
            << "chainID and storeID hidden";
        EXPECT_EQ(rowValue("trackingNumber"), "—");
        EXPECT_EQ(rowValue("trackingStatus"), "—") << "null";
        EXPECT_EQ(rowValue("invoiceLocation"), "link:Generate PDF");
        EXPECT_EQ(rowValue("invoiceLabelLocation"), "—") << "text while EasyEcom is off";
        EXPECT_LE(opened.dialog->width(), TrackerInfoDialog::maxWidth);
        EXPECT_LE(opened.dialog->height(), TrackerInfoDialog::maxHeight);
        shoot(width == 1280 ? "marketplace_tracker_record_1280.png" : "marketplace_tracker_record_800.png");
        // Escape (1280) and a tap outside the box (800) close it: false.
        if (width == 1280) {
            // The key goes to whatever holds the focus, as it would for a user; the dialog itself
            // is the target only when nothing does.
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : opened.dialog, Qt::Key_Escape);
        } else {
            // The layer around the dialog is two parents up. The point (5, 5) in its top left
            // corner lies outside the box at a width of 800.
            QWidget* layer = opened.dialog->parentWidget()->parentWidget();
            QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(5, 5));
        }
        ASSERT_TRUE(spinUntil([&] { return opened.result->has_value(); }));
        // The first star opens the shared pointer, the second the optional. OPI-5 has package code
        // SP-1201 and the answer is still false: dismissing the dialog says false, while its close
        // button says whether the record has a package code.
        EXPECT_FALSE(**opened.result);
    }
    easyEcom(true);
    Opened opened = open(host(), "OPI-5");
    EXPECT_EQ(rowValue("invoiceLabelLocation"), "link:Generate PDF") << "a link while EasyEcom is on";
    enterOnLink("invoiceLabelLocation");
    // The refusal is only a message; the dialog stays open with its rows, so the next link can be
    // reached in the same dialog.
    EXPECT_TRUE(spinUntil([&] { return snackBars().contains("The invoice label couldn't be found."); }));
    enterOnLink("invoiceLocation");
    ASSERT_TRUE(spinUntil([&] { return !files->opened.isEmpty(); }));
    EXPECT_EQ(files->opened, QStringList{fileLink(QStringLiteral("EE-88120.pdf"))});
    EXPECT_TRUE(shown<QLabel>("trackerOpeningPdf")) << "stays on the opener";
    EXPECT_EQ(shown<QLabel>("trackerOpeningPdf")->text(), "Opening PDF…");
}

// EasyEcom's invoice of a record without an invoice id comes back without a
// link: the dialog says so, with Retry, instead of "Opening PDF…" for ever.
TEST_F(MarketplaceTrackerScreenTest, AnInvoiceThatCameBackWithoutALinkSaysSo) {
    easyEcom(true);
    Opened opened = open(host(), "MKT-AWB-2");
    enterOnLink("invoiceLocation");
    // The label is looked up afresh on each pass, as it doesn't exist until the answer arrives;
    // hence the null check before its text is read.
    ASSERT_TRUE(spinUntil([&] {
        auto* text = shown<QLabel>("trackerErrorText", 0);
        return text && text->text() == QString::fromLatin1(kTrackerNoInvoiceLink);
    }));
    EXPECT_FALSE(shown<QLabel>("trackerOpeningPdf", 0));
    EXPECT_TRUE(shown<QPushButton>("trackerRetry", 0));
    settle(100);
    EXPECT_TRUE(files->opened.isEmpty()) << "nothing opened";
}

TEST_F(MarketplaceTrackerScreenTest, MissingCodesAreSaidAndAnEmptyRecordSaysSo) {
    QWidget* page = host();
    // The back office unreachable: its message and "Retry", taken by Enter.
    office->addFault(*backoffice_sim::Fault::parse(QStringLiteral("POST v1/merchant/*/getOrderTrackerDetails=drop")));
    Opened opened = open(page, "MKT-AWB-2");
    ASSERT_TRUE(shown<QWidget>("trackerError"));
    EXPECT_FALSE(shown<QLabel>("trackerErrorText")->text().isEmpty());
    // Lifted before Retry is pressed, so the second fetch gets through. The next wait shows that
    // the Retry button takes the focus by itself, which is what lets Enter work without a Tab.
    office->clearFaults();
    ASSERT_TRUE(spinUntil([&] { return QApplication::focusWidget() &&
                                       QApplication::focusWidget()->objectName() == "trackerRetry"; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>("trackerEntries", 0) != nullptr; }));
    // This record comes from the fallback request, so seeing its AWB number shows that Retry runs
    // the whole fetch, fallback included.
    EXPECT_EQ(rowValue("awbNumber"), "AWB-5521");
    // Cleared after the retried fetch, so the empty log below proves that the two refused links
    // sent nothing.
    office->clearRequests();
    QTest::mouseClick(shown<QPushButton>("trackerLink_shippingLabelPdfLocation"), Qt::LeftButton);
    EXPECT_TRUE(spinUntil([&] { return snackBars().contains("Shipping package code not generated yet"); }));
    QTest::mouseClick(shown<QPushButton>("trackerLink_invoiceLocation"), Qt::LeftButton);
    EXPECT_TRUE(spinUntil([&] { return snackBars().contains("Invoice code not generated yet"); }));
    EXPECT_TRUE(office->requests().empty());
    QTest::mouseClick(shown<QPushButton>("trackerClose"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return opened.result->has_value(); }));
    EXPECT_FALSE(**opened.result) << "no package code";

    // The assignment brings a new result pointer, so the earlier dialog's answer can't be mistaken
    // for this one's.
    opened = open(page, "MKT-NONE-3");
    ASSERT_TRUE(shown<QLabel>("trackerNoInfo"));
    EXPECT_EQ(shown<QLabel>("trackerNoInfo")->text(), "No tracking information available");
    QTest::keyClick(opened.dialog, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return opened.result->has_value(); }));

    // A long record scrolls inside the box's bounds.
    Json longRecord = Json::object();
    // 40 rows are more than the box can show. rowKeys() still counts all of them, while the height
    // must stay within the maximum.
    for (int i = 0; i < 40; ++i) longRecord["scanEvent" + std::to_string(i)] = "Reached hub " + std::to_string(i);
    trackerRecord("MKT-LONG", longRecord);
    opened = open(page, "MKT-LONG");
    EXPECT_EQ(rowKeys().size(), 40);
    EXPECT_LE(opened.dialog->height(), TrackerInfoDialog::maxHeight);
    EXPECT_GT(opened.dialog->height(), 400) << "as tall as it may be";
}

TEST_F(MarketplaceTrackerScreenTest, OnlyWebAddressesOfTheRecordAreOpened) {
    easyEcom(true);
    // Each row's link is put into the record as its invoiceLocation. A record that already has a
    // location offers it for opening instead of generating one, so these texts come straight from
    // the server's data.
    const struct Row {
        QString link;
        bool opens;
    } rows[] = {
        {QStringLiteral("file:///etc/passwd"), false},
        {QStringLiteral("javascript:alert(document.cookie)"), false},
        {QStringLiteral("smb://files.example/share/x.pdf"), false},
        {QStringLiteral("http://example.com/x.pdf"), false},
        {QStringLiteral("see the portal"), false},
        {office->baseUrl().toString() + QStringLiteral("files/INV-1201.pdf"), true},
    };
    QWidget* page = host();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.link.toStdString());
        files->opened.clear();
        // trackerRecord() appends, so without this the list would also hold the records of the
        // earlier rows under the same PI number.
        office->state().documents.erase(QStringLiteral("marketplaceTracker"));
        trackerRecord("MKT-LINKS", {{"shippingPackageCode", "SP-9"}, {"invoiceLocation", row.link.toStdString()}});
        Opened opened = open(page, "MKT-LINKS");
        QTest::mouseClick(shown<QPushButton>("trackerLink_invoiceLocation"), Qt::LeftButton);
        if (row.opens) {
            EXPECT_TRUE(spinUntil([&] { return files->opened == QStringList{row.link}; }));
        } else {
            EXPECT_TRUE(spinUntil([&] { return snackBars().contains("This link can't be opened."); }));
            EXPECT_TRUE(files->opened.isEmpty());
        }
        QTest::mouseClick(shown<QPushButton>("trackerClose"), Qt::LeftButton);
        ASSERT_TRUE(spinUntil([&] { return opened.result->has_value(); }));
        EXPECT_TRUE(**opened.result) << "the record has a package code";
        // Lets the event loop run before the next row opens another dialog under the same object
        // name.
        settle(50);
    }
}

TEST_F(MarketplaceTrackerScreenTest, AGeneratedLabelClosesTheDialogAndOpensInTheViewer) {
    QWidget* page = host();
    // A failed generation: its message and "Retry", which fetches the record again.
    office->addFault(backoffice_sim::Fault::answer("POST", QStringLiteral("v1/merchant/*/generateShippingLabelPdf"),
                                                       500, R"({"status":false,"message":"Courier not assigned"})"));
    Opened opened = open(page, "OPI-5");
    // Cleared once the record is shown, so the one getOrderTrackerDetails counted below is the one
    // Retry sends.
    office->clearRequests();
    QTest::mouseClick(shown<QPushButton>("trackerLink_shippingLabelPdfLocation"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return shown<QLabel>("trackerErrorText", 0) != nullptr; }));
    EXPECT_EQ(shown<QLabel>("trackerErrorText")->text(), "Courier not assigned");
    office->clearFaults();
    QTest::mouseClick(shown<QPushButton>("trackerRetry"), Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return shown<QWidget>("trackerEntries", 0) != nullptr; }));
    EXPECT_EQ(bodiesTo(QStringLiteral("getOrderTrackerDetails")).size(), 1u);
    EXPECT_EQ(bodiesTo(QStringLiteral("generateShippingLabelPdf")).size(), 1u) << "not repeated";

    // Tapped twice: the second tap meets the spinner's state and starts nothing.
    office->clearRequests();
    // The first click can delete the button, as the rows give way to the spinner. The QPointer
    // then turns null and the second click is left out; a plain pointer would dangle.
    QPointer<QPushButton> generate = shown<QPushButton>("trackerLink_shippingLabelPdfLocation");
    QTest::mouseClick(generate, Qt::LeftButton);
    if (generate) QTest::mouseClick(generate, Qt::LeftButton);
    ASSERT_TRUE(spinUntil([&] { return opened.result->has_value(); }));
    EXPECT_TRUE(**opened.result);
    EXPECT_TRUE(spinUntil([&] { return snackBars().contains("Shipping label generated. Refreshing…"); }));
    // A single request for the two taps, since the cubit is already loading when the second one
    // comes.
    EXPECT_EQ(bodiesTo(QStringLiteral("generateShippingLabelPdf")).size(), 1u);

    // Opened again: the label is there to view.
    opened = open(page, "OPI-5");
    EXPECT_EQ(rowValue("shippingLabelPdfLocation"), "link:View PDF");
    QTest::mouseClick(shown<QPushButton>("trackerLink_shippingLabelPdfLocation"), Qt::LeftButton);
    // Viewing a label closes the dialog with true before the viewer is pushed, so the viewer is
    // looked up only after the answer is there.
    ASSERT_TRUE(spinUntil([&] { return opened.result->has_value(); }));
    EXPECT_TRUE(**opened.result);
    auto* viewer = shown<ShippingLabelPdfPage>("shippingLabelPage");
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(spinUntil([&] { return viewer->document()->status() == QPdfDocument::Status::Ready; }));
    // The viewer shows the label at its own size of 288 x 432 points, 4 x 6 in; the selected size
    // applies to printing.
    EXPECT_EQ(viewer->document()->pagePointSize(0), QSizeF(288, 432));
    EXPECT_FALSE(scope->findChild<TrackerInfoDialog*>()) << "the dialog closed first";
}

TEST_F(MarketplaceTrackerScreenTest, TheViewerDrawsTheLabelAndWaitsWhileAnActionRuns) {
    const QString link = generatedLabel();
    use<zt_core::AppPreference>()->putInt(QStringLiteral("label_print_size_index"), 7);
    for (int width : {1280, 800}) {
        SCOPED_TRACE(width);
        QWidget* page = host(width);
        zt_logging::runGuarded(ShippingLabelPdfPage::navigate(page, link));
        auto* viewer = shown<ShippingLabelPdfPage>("shippingLabelPage");
        ASSERT_NE(viewer, nullptr);
        ASSERT_TRUE(spinUntil([&] { return viewer->document()->status() == QPdfDocument::Status::Ready; }));
        auto* size = viewer->findChild<QComboBox*>("shippingLabelSize");
        // The stored 7 is clamped to index 3, the last size, as in the cubit's own test.
        EXPECT_EQ(size->currentText(), "4 x 3 in") << "7 clamped";
        EXPECT_EQ(viewer->findChild<QPushButton*>("shippingLabelDownload")->toolTip(), "Download");
        shoot(width == 1280 ? "shipping_label_viewer_1280.png" : "shipping_label_viewer_800.png", 150);
        // Escape closes the page.
        viewer->setFocus();
        QTest::keyClick(viewer, Qt::Key_Escape);
        ASSERT_TRUE(spinUntil([&] { return !shown<ShippingLabelPdfPage>("shippingLabelPage", 0); }));
    }
    // A slow label: everything waits while it comes, and one tap does one print.
    office->addFault(backoffice_sim::Fault{"GET", QStringLiteral("files/AWB123.PDF"), backoffice_sim::FaultKind::delay, 600});
    // The log is cleared after the two viewers above, so the count at the end covers this viewer
    // alone. The 600 ms delay leaves time to look at the disabled controls before the label
    // arrives, which is why those checks don't wait for anything.
    office->clearRequests();
    QWidget* page = host();
    zt_logging::runGuarded(ShippingLabelPdfPage::navigate(page, link));
    auto* viewer = shown<ShippingLabelPdfPage>("shippingLabelPage");
    ASSERT_NE(viewer, nullptr);
    auto* print = viewer->findChild<QPushButton*>("shippingLabelPrint");
    EXPECT_FALSE(print->isEnabled());
    EXPECT_FALSE(viewer->findChild<QPushButton*>("shippingLabelShare")->isEnabled());
    EXPECT_FALSE(viewer->findChild<QPushButton*>("shippingLabelDownload")->isEnabled());
    EXPECT_FALSE(viewer->findChild<QComboBox*>("shippingLabelSize")->isEnabled());
    EXPECT_TRUE(shown<QWidget>("shippingLabelBusy"));
    viewer->cubit()->printLabel();  // a tap that slips through while busy
    // The controls come back once the label has arrived. If the call made while busy had been
    // queued instead of dropped, its print would show in the recorder.
    ASSERT_TRUE(spinUntil([&] { return print->isEnabled(); }, 5000));
    EXPECT_TRUE(printer->printed.empty());
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_TRUE(spinUntil([&] { return snackBars().contains("Label sent to printer"); }));
    EXPECT_EQ(printer->printed.size(), 1u);
    // Index 3 is 4 x 3 in: 4 x 72 = 288 and 3 x 72 = 216.
    EXPECT_EQ(trackerFirstPagePoints(printer->printed[0]), QSizeF(288, 216)) << "4 x 3 in";
    EXPECT_EQ(gets(QStringLiteral("AWB123.PDF")), 1u) << "shown and printed from one download";

    // Left while the label is still coming: the page goes, the late answer finds nothing.
    page = host();
    // The delay is still in force, so the page is left while its request is on the way.
    zt_logging::runGuarded(ShippingLabelPdfPage::navigate(page, link));
    viewer = shown<ShippingLabelPdfPage>("shippingLabelPage");
    ASSERT_NE(viewer, nullptr);
    QTest::keyClick(viewer, Qt::Key_Escape);
    ASSERT_TRUE(spinUntil([&] { return !shown<ShippingLabelPdfPage>("shippingLabelPage", 0); }));
    // Longer than the 600 ms delay, so the late answer arrives within this test. Code that still
    // touched the closed page would fail here and not in some later test.
    settle(800);
    office->clearFaults();
}

TEST_F(MarketplaceTrackerScreenTest, AMissingLabelSaysSoInTheViewerAndForEachAction) {
    QWidget* page = host();
    // This file is never put into the simulator, so the viewer's own load gets a 404.
    zt_logging::runGuarded(ShippingLabelPdfPage::navigate(page, fileLink(QStringLiteral("missing.pdf"))));
    auto* viewer = shown<ShippingLabelPdfPage>("shippingLabelPage");
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(spinUntil([&] { return viewer->showsUnavailable(); }));
    EXPECT_EQ(shown<QLabel>("shippingLabelUnavailable")->text(), "Shipping label PDF is not available");
    // The button still works after the failed load: the press tries again, fails the same way and
    // reports it in a snack bar with the text the page already shows.
    QTest::mouseClick(viewer->findChild<QPushButton*>("shippingLabelDownload"), Qt::LeftButton);
    EXPECT_TRUE(spinUntil([&] { return snackBars().contains("Shipping label PDF is not available"); }));
    shoot("shipping_label_viewer_unavailable_1280.png");
}

}  // namespace
