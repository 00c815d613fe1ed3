/*
 * Tests the state behind two read-only settings pages. The first shows sales order configuration:
 * a schema names services, events, actions and fields, stored rows supply values per scope, and
 * the cubit merges both into texts. Fake rows and a fixed schema stand behind a real helper, so a
 * test can change the rows or make reading fail. The second page lists receipt settings, built
 * from the JSON of the settings data into five groups that can be searched. The cubit starts
 * loading when it is built, so rows and failures must be set up before that.
 */
#include <memory>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "rodi/domain/settings/receipt/receipt_settings_cubit.h"
#include "rodi/domain/settings/sales_order_config/sales_order_config_view_cubit.h"
#include "zt_core/sales_order_config/sales_order_config_helper.h"
#include "zt_testing/test_support.h"

using namespace rodi;
using zt_core::Json;

namespace {

// Stands in for the stored rows. Both members can be changed after the helper is built, since the
// helper shares this object.
class SoViewRows : public zt_core::SalesOrderConfigProvider {
public:
    std::vector<zt_core::SalesOrderConfigDTO> rows;
    bool fail = false;
    QCoro::Task<std::vector<zt_core::SalesOrderConfigDTO>> getSalesOrderConfigs() override {
        // The co_return below makes the whole body a coroutine, so this exception is kept in the
        // task and surfaces when the task is awaited, not at the call.
        if (fail) throw std::runtime_error("configuration rows unreadable");
        co_return std::vector<zt_core::SalesOrderConfigDTO>(rows);
    }
};

zt_core::SalesOrderConfigDTO soViewRow(const char* service, const char* event, Json scope, const char* config) {
    // The base record is chain-wide: the three dimensions have the type "ALL" and the id -1.
    Json record{{"serviceCode", service}, {"eventCode", event}, {"sourceType", "ALL"}, {"sourceID", -1},
                {"locationType", "ALL"}, {"locationID", -1}, {"classificationType", "ALL"}, {"classificationID", -1},
                {"priority", 1}, {"isActive", true}};
    // The scope must be a JSON object. Its keys overwrite those of the base record, so an empty
    // object leaves the row chain-wide, and {"locationType": "STORE", "locationID": 11} narrows it
    // to one store.
    record.update(scope);
    zt_core::SalesOrderConfigDTO row = zt_core::SalesOrderConfigDTO::fromJson(record);
    // Set after fromJson, because the record above carries no configuration. A text that is no
    // JSON throws here and ends the test.
    row.configJson = Json::parse(config);
    return row;
}

// A schema of every kind of field, an event the engine does not know
// ("SHIPPING") and a quotation service with one event.
const char* const kSoViewSchema = R"({
  "SALES_ORDER":{
    "label":"Sales order",
    "GENERATION":{"label":"Generation","description":"When an order is made","actions":{
      "PERMISSION":{"label":"Permission","fields":{
        "allowed":{"type":"boolean","default":true,"label":"Allowed"},
        "strict":{"type":"boolean","default":false,"label":"Strict","description":"Refuse unknown items"},
        "customerTypes":{"type":"array<string>","default":[],"label":"Customer types"}}},
      "POLICY":{"actionCode":"VALIDATION_POLICY","label":"Limits","fields":{
        "maxItems":{"type":"integer","label":"Max items"},
        "share":{"type":"float","default":2.5,"label":"Share"},
        "cap":{"type":"float","label":"Cap"},
        "free":{"type":"float","label":"Free"},
        "mode":{"type":"enum","label":"Mode"},
        "rule":{"type":"object","default":{"a":1},"label":"Rule"},
        "ruleUnset":{"type":"object","default":{"a":1},"label":"Rule unset"},
        "note":{"type":"string","label":"Note"}}}}},
    "SHIPPING":{"label":"Shipping","actions":{"X":{"fields":{"y":{"type":"boolean"}}}}},
    "INVOICING":{"label":"Invoicing","actions":{"PERMISSION":{"label":"Permission","fields":{
        "allowed":{"type":"boolean","default":true,"label":"Allowed"}}}}}},
  "SALES_QUOTATION":{"VALIDITY":{"label":"Validity","actions":{"VALIDITY_POLICY":{"label":"Validity","fields":{
        "daysToExpire":{"type":"integer","label":"Days"}}}}}}})";

// The members are initialized in the order they are declared, and the helper takes the rows, so
// rows has to stay first.
struct SoViewSetup {
    std::shared_ptr<SoViewRows> rows = std::make_shared<SoViewRows>();
    // The loader ignores the name it is asked for and returns the one schema above.
    std::shared_ptr<zt_core::SalesOrderConfigHelper> helper = std::make_shared<zt_core::SalesOrderConfigHelper>(
        rows, std::make_shared<zt_core::SalesOrderConfigSchemaLoader>(
                  [](const QString&) { return std::optional<QByteArray>(kSoViewSchema); }));
};

// Flattens an event into "label=text" lines, action by action, so one list comparison covers
// values, labels and order. A boolean is read from booleanValue and written as on or off; the
// other kinds give their textValue, which is empty when there is nothing to show.
QStringList soFieldTexts(const SoConfigEventView& event) {
    QStringList out;
    for (const auto& action : event.actions) {
        for (const auto& field : action.fields) {
            out << field.label + QLatin1Char('=') +
                       (field.kind == SoConfigFieldKind::boolean ? (field.booleanValue ? QStringLiteral("on") : QStringLiteral("off"))
                                                                 : field.textValue);
        }
    }
    return out;
}

QStringList soEventLabels(const SalesOrderConfigViewState& state) {
    QStringList out;
    for (const auto& event : state.events) out << event.label;
    return out;
}

}  // namespace

TEST(SoConfigView, TokensAndScopesReadAsThePageShowsThem) {
    struct Case {
        const char* token;
        const char* shown;
    };
    // In these cases a part of up to three characters keeps its form, such as PRE, ON and B2B,
    // while a longer one becomes a capital and small letters: HOLD turns into Hold and retail into
    // Retail.
    for (const Case& c : {Case{"DIRECT_INVOICE_POLICY", "Direct Invoice Policy"}, Case{"PRE_PAYMENT_POLICY", "PRE Payment Policy"},
                          Case{"", ""}, Case{"B2B", "B2B"}, Case{"retail", "Retail"}, Case{"ON_HOLD", "ON Hold"}}) {
        EXPECT_EQ(SalesOrderConfigViewCubit::prettifyToken(QString::fromLatin1(c.token)), QString::fromUtf8(c.shown)) << c.token;
    }
    const QString chain = QStringLiteral("Chain (default)");
    EXPECT_EQ(SalesOrderConfigViewCubit::scopeLabel(zt_core::SalesOrderConfigScope(), chain), chain);
    // A scope is three pairs of type and id. The pair "ALL", -1 is left out of the label, and the
    // remaining ones are joined with a dot.
    EXPECT_EQ(SalesOrderConfigViewCubit::scopeLabel({"CHANNEL", 7, "STORE", 3, "ALL", -1}, chain), "Channel #7 · Store #3");
    // A dimension is a wildcard by its type or by its id.
    EXPECT_EQ(SalesOrderConfigViewCubit::scopeLabel({"ALL", 5, "STORE", -1, "segment", 2}, chain), "Segment #2");
}

TEST(SoConfigView, FieldsShowTheMergedValueOrTheSchemaDefault) {
    SoViewSetup setup;
    // The row leaves out "allowed", "free" and "ruleUnset" on purpose, to show what the page makes
    // of a missing value. The limits are stored under VALIDATION_POLICY, the actionCode in the
    // schema, and not under its key POLICY.
    setup.rows->rows = {soViewRow("SALES_ORDER", "GENERATION", Json::object(), R"({
        "PERMISSION":{"strict":"TRUE","customerTypes":["PRE_PAYMENT_POLICY","VALIDITY_POLICY"]},
        "VALIDATION_POLICY":{"maxItems":12,"share":7,"cap":7.25,"mode":"DIRECT_INVOICE_POLICY","rule":{"b":2},
                             "note":"<b>bold</b>"}})")};
    SalesOrderConfigViewCubit cubit(setup.helper);
    // The result of the wait is dropped, since the status check below fails anyway if the load has
    // not finished.
    zt_testing::spinUntil([&] { return cubit.state().status != SoConfigViewStatus::loading; }, 5000);
    const auto& s = cubit.state();
    ASSERT_EQ(s.status, SoConfigViewStatus::loaded);
    // Services come in the order the schema writes them, and the first one is selected at the
    // start.
    EXPECT_EQ(s.serviceCodes, QStringList({"SALES_ORDER", "SALES_QUOTATION"}));
    // Invoicing is listed although no row exists for it; the events come from the schema and not
    // from the rows.
    EXPECT_EQ(soEventLabels(s), QStringList({"Generation", "Invoicing"})) << "SHIPPING is no event code";
    EXPECT_EQ(s.events[0].description, "When an order is made");
    // "allowed" falls back to its default true, and the text "TRUE" counts as true for "strict".
    // The stored 7 wins over the default 2.5 and is written without decimals. An object that is
    // set shows a dash in place of its content, and the tags in the note stay plain characters.
    EXPECT_EQ(soFieldTexts(s.events[0]),
              QStringList({"Allowed=on", "Strict=on", "Customer types=PRE Payment Policy, Validity Policy", "Max items=12",
                           "Share=7", "Cap=7.25", "Free=", "Mode=Direct Invoice Policy", "Rule=—", "Rule unset=",
                           "Note=<b>bold</b>"}));
    EXPECT_EQ(s.events[0].actions[1].label, "Limits");
    // Counted from maxItems at 0, index 6 is "Rule unset". Its schema default {"a":1} is not taken
    // as a value, unlike the default of a boolean.
    EXPECT_FALSE(s.events[0].actions[1].fields[6].hasValue()) << "no value nor default: the page says Not set";
    EXPECT_EQ(s.events[0].actions[0].fields[1].description, "Refuse unknown items");
    ASSERT_EQ(s.scopes.size(), 1u) << "only chain-wide rows: the page shows no drop-down";
    EXPECT_TRUE(s.selectedScope()->isChain());
}

TEST(SoConfigView, ServicesAndScopesSwitchTogetherAndAFailedSwitchKeepsThePreviousOne) {
    SoViewSetup setup;
    // The same field gets 30 for the whole chain and 15 for store 11, so the text on the page
    // tells which scope is applied. The first service has no rows.
    setup.rows->rows = {soViewRow("SALES_QUOTATION", "VALIDITY", Json::object(), R"({"VALIDITY_POLICY":{"daysToExpire":30}})"),
                        soViewRow("SALES_QUOTATION", "VALIDITY", {{"locationType", "STORE"}, {"locationID", 11}},
                                  R"({"VALIDITY_POLICY":{"daysToExpire":15}})")};
    SalesOrderConfigViewCubit cubit(setup.helper);
    zt_testing::spinUntil([&] { return cubit.state().status == SoConfigViewStatus::loaded; }, 5000);
    int emits = 0;
    // Connected after the first load, so the count holds just what the selections below cause.
    QObject::connect(&cubit, &zt_core::StateNotifier::stateChanged, [&] { ++emits; });
    zt_testing::await(cubit.selectService(0));
    EXPECT_EQ(emits, 0) << "the service already shown";

    // After the switch the page has the scopes of the new service and starts with the chain, hence
    // 30 before the store is picked.
    zt_testing::await(cubit.selectService(1));
    ASSERT_EQ(cubit.state().selectedServiceIndex, 1);
    ASSERT_EQ(cubit.state().scopes.size(), 2u);
    EXPECT_EQ(soFieldTexts(cubit.state().events.at(0)), QStringList({"Days=30"}));
    zt_testing::await(cubit.selectScope(1));
    EXPECT_EQ(cubit.state().selectedScopeIndex, 1);
    EXPECT_EQ(soFieldTexts(cubit.state().events.at(0)), QStringList({"Days=15"}));
    // Remembered here so that the calls below, including the failed switch at the end, can be
    // shown to emit nothing at all.
    const int before = emits;
    zt_testing::await(cubit.selectScope(1));
    // Two scopes are listed, so 7 is out of range and is ignored without an error.
    zt_testing::await(cubit.selectScope(7));
    EXPECT_EQ(emits, before) << "the scope shown, or one that is not listed";

    // The rows become unreadable: the switch back fails and nothing mixes.
    setup.rows->fail = true;
    // The failure shows up when the rows are read, so the helper is told to drop what it holds
    // before the switch.
    setup.helper->invalidate();
    zt_testing::await(cubit.selectService(0));
    // Not even a loading state is emitted on the way, so the page does not flicker when the switch
    // fails.
    EXPECT_EQ(emits, before);
    // Service, scopes, events and status are checked together, because a half-done switch would
    // show the events of one service under the name of another.
    EXPECT_EQ(cubit.state().selectedServiceIndex, 1);
    EXPECT_EQ(cubit.state().scopes.size(), 2u);
    EXPECT_EQ(soEventLabels(cubit.state()), QStringList({"Validity"}));
    EXPECT_EQ(cubit.state().status, SoConfigViewStatus::loaded);
}

TEST(SoConfigView, AFirstLoadThatFailsIsAnError) {
    SoViewSetup setup;
    // Set before the cubit is built, as its first load begins right there. With no earlier state
    // to fall back on, the failure has to be shown.
    setup.rows->fail = true;
    SalesOrderConfigViewCubit cubit(setup.helper);
    zt_testing::spinUntil([&] { return cubit.state().status != SoConfigViewStatus::loading; }, 5000);
    EXPECT_EQ(cubit.state().status, SoConfigViewStatus::error);
    // The message is the text of the exception thrown by the rows, passed on unchanged.
    EXPECT_EQ(cubit.state().errorMessage.value_or(QString()), "configuration rows unreadable");
    // The schema without the service: no events, which the page says with "No Data Found".
    auto rows = std::make_shared<SoViewRows>();
    auto helper = std::make_shared<zt_core::SalesOrderConfigHelper>(
        rows, std::make_shared<zt_core::SalesOrderConfigSchemaLoader>(
                  [](const QString&) { return std::optional<QByteArray>(R"({"OTHER":{}})"); }));
    SalesOrderConfigViewCubit empty(helper);
    zt_testing::spinUntil([&] { return empty.state().status != SoConfigViewStatus::loading; }, 5000);
    // A service without events is a normal result and not an error. The rows here are empty too,
    // but reading them succeeds.
    EXPECT_EQ(empty.state().status, SoConfigViewStatus::loaded);
    EXPECT_TRUE(empty.state().events.empty());
}

TEST(ReceiptSettingRows, FiveGroupsSearchedByLabelDescriptionAndValue) {
    zt_core::ReceiptSettingData data;
    data.showQrCode = true;
    data.printInvoiceQRCode = true;
    data.showBarcode = false;
    data.header = QStringLiteral("   ");
    data.footer = QStringLiteral("  Thank you, come again  ");
    data.taxNumberLabel = QStringLiteral("GSTIN");
    // The settings are turned into JSON first because a flag in the data structure has a value;
    // taking out the key is how the test gets one that has none.
    Json json = data.toJson();
    json.erase("showContactInfo");  // a flag without a value
    const auto groups = receiptSettingGroups(json);
    QStringList sizes;
    for (const auto& g : groups) sizes << g.title + QLatin1Char(':') + QString::number(g.entries.size());
    // The erased flag is still counted among the 14, so the rows come from a fixed list and not
    // from the keys present in the JSON.
    EXPECT_EQ(sizes, QStringList({"Labels:10", "Display Flags:14", "Header / Footer / Codes:5", "Print Options:34",
                                  "Bottom Print Options:3"}));

    // Takes the same two steps for each search: the typed text becomes a query, then the groups
    // are filtered by it. The labels are collected across the groups in page order.
    const auto rowsFor = [&](const QString& typed) {
        QStringList out;
        for (const auto& g : matchingReceiptSettingGroups(groups, receiptSettingsQuery(typed))) {
            for (const auto& e : g.entries) out << e.label;
        }
        return out;
    };
    // "enabled": the flags that are on, and the one row whose description names it.
    EXPECT_EQ(rowsFor(QStringLiteral("enabled")), QStringList({"Show QR Code", "Print Invoice QR Code"}));
    // The query is trimmed and the case does not matter, so both spellings find the same rows.
    EXPECT_EQ(rowsFor(QStringLiteral("  QR  ")), rowsFor(QStringLiteral("qr")));
    EXPECT_EQ(rowsFor(QStringLiteral("qr")).size(), 7);
    EXPECT_TRUE(rowsFor(QStringLiteral("zzz")).isEmpty());
    // Found through the stored value, as is "gstin" below, where the stored text is in capitals.
    EXPECT_EQ(rowsFor(QStringLiteral("come again")), QStringList({"Footer"}));
    EXPECT_EQ(rowsFor(QStringLiteral("gstin")), QStringList({"Tax Number Label"}));
    // A text of blanks shows "—" but is searched as stored; a missing flag
    // shows "—" and is found by its label only.
    const auto& header = groups[2].entries[0];
    EXPECT_EQ(header.shownValue(), "—");
    // Calls matches() directly, because receiptSettingsQuery would trim the trailing blanks this
    // search is about.
    EXPECT_TRUE(header.matches(QStringLiteral("top.  ")));
    // The two blanks on either side of the stored footer are trimmed for display.
    EXPECT_EQ(groups[2].entries[1].shownValue(), "Thank you, come again");
    // The last of the 14 display flags, the one whose key was erased above.
    const auto& contact = groups[1].entries[13];
    EXPECT_EQ(contact.label, "Show Contact Info");
    // With no stored boolean the row is not treated as a flag. It must not pass for one that is
    // switched off, so a search for "disabled" leaves it out.
    EXPECT_FALSE(contact.isFlag());
    EXPECT_EQ(contact.shownValue(), "—");
    EXPECT_FALSE(contact.matches(QStringLiteral("disabled")));
    EXPECT_TRUE(contact.matches(QStringLiteral("contact")));
    // A flag stored as false does get a word, unlike the missing one with its dash.
    EXPECT_EQ(groups[1].entries[1].shownValue(), "Disabled");
    EXPECT_EQ(groups[1].entries[2].shownValue(), "Enabled");

    // The path is cut at the question mark, because what follows is no part of the file name on
    // disk. A text that begins with the mark leaves an empty path.
    EXPECT_EQ(receiptLogoFilePath(QStringLiteral("/data/logo.webp?v=2")), "/data/logo.webp");
    EXPECT_EQ(receiptLogoFilePath(QStringLiteral("/data/logo.webp")), "/data/logo.webp");
    EXPECT_EQ(receiptLogoFilePath(QStringLiteral("?")), "");
}
