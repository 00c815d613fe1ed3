// The channel items' state holder over a repository the test scripts: the
// groups and their order, ticking, the group switch, and a table of states
// and actions with the states each emits and the request each sends. The
// same holder against the simulator and a real SQLite file is in
// tests/ui/urbanpiper_items_page_test.cpp.

#include <gtest/gtest.h>

#include <chrono>
#include <deque>

#include <qcoro/qcorotimer.h>

#include "rodi/domain/estore/urbanpiper_items/urbanpiper_items_cubit.h"
#include "rodi/domain/usecases/urban_piper/urban_piper_use_cases.h"
#include "zt_auth/session/session_manager.h"
#include "zt_core/preference/shared_pref_impl.h"
#include "zt_core/service_locator/core_dependency_injection.h"
#include "zt_data_source/repository/urbanpiper_item_repository.h"
#include "zt_testing/test_support.h"

using namespace rodi;

namespace {

// A sellOnStore of 1 puts the item in the enabled group; any other number puts it in the disabled
// one.
zt_core::Product item(qint64 id, const char* name, qint64 sellOnStore) {
    zt_core::Product p;
    p.id = id;
    p.name = QString::fromUtf8(name);
    p.sellOnStore = sellOnStore;
    return p;
}

// What the back office answers next: accepted, or refused with a message
// and an HTTP code; a read of the items may fail.
struct ScriptedItems : zt_data_source::UrbanpiperItemRepository {
    // The defaults describe an acceptance, so a test that scripts no answers gets every switch
    // accepted.
    struct Answer {
        bool accepted = true;
        QString message;
        int code = 200;
    };
    QCoro::Task<std::vector<zt_core::Product>> getAllProducts() override {
        // Counted before the failure check, so a read that fails is counted as well.
        ++reads;
        // With failReadsFrom at 1 the first read succeeds and the second throws; at 0 the very
        // first one throws; a negative number turns failures off.
        if (failReadsFrom >= 0 && reads > failReadsFrom) throw std::runtime_error("database is locked");
        std::vector<zt_core::Product> copy = products;  // a member named in co_return is moved from
        co_return copy;
    }
    QCoro::Task<zt_core::BaseResponse<zt_core::GenericApiResponse>> changeItemStatus(
        qint64 chainId, zt_core::UrbanpiperItemStatusRequest request) override {
        // Recorded before any wait or answer, so refused requests show up too, and a test can tell
        // "refused" from "not sent".
        sent.push_back({chainId, request});
        // Suspends the switch so that a test can act on the holder while the request is still
        // under way; without it the answer could be there before applyAction returns.
        if (slowAnswer) co_await QCoro::sleepFor(std::chrono::milliseconds(30));  // an answer that takes its time
        // Copied out of the queue because pop_front on the next line destroys the front element.
        const Answer answer = answers.empty() ? Answer{} : answers.front();
        if (!answers.empty()) answers.pop_front();
        // Leaves before the products are touched, so a refused switch changes nothing that a later
        // read would show.
        if (!answer.accepted) co_return zt_core::BaseResponse<zt_core::GenericApiResponse>::fromError(answer.message, answer.code);
        // As the real repository: an accepted switch is written locally.
        for (auto& p : products) {
            if (std::find(request.items.begin(), request.items.end(), p.id) != request.items.end()) {
                // Any action other than "enable" switches the items off.
                p.sellOnStore = request.action == u"enable" ? 1 : 0;
            }
        }
        zt_core::GenericApiResponse ok;
        ok.status = true;
        co_return zt_core::BaseResponse<zt_core::GenericApiResponse>::success(ok);
    }
    std::vector<zt_core::Product> products;
    std::deque<Answer> answers;
    // Holds the chain id next to the request because it is passed separately and is not part of
    // the JSON body.
    std::vector<std::pair<qint64, zt_core::UrbanpiperItemStatusRequest>> sent;
    int reads = 0;
    int failReadsFrom = -1;  // reads after this many fail
    bool slowAnswer = false;
};

struct Prefs {
    Prefs() {
        // The backing file has to be set up before the preference object is made, and it lies in a
        // temporary folder, so a run does not touch real settings.
        zt_core::SharedPrefImpl::initSync(folder.file(QStringLiteral("prefs.json")));
        prefs = std::make_shared<zt_core::SharedPrefImpl>();
        prefs->clear();
        // Registered under the interface type, since that is the type the service locator looks it
        // up by.
        zt_core::CoreDependencyInjection::registerSingleton<zt_core::AppPreference>(prefs);
    }
    // A destructor's body runs before its members are destroyed, so the store is closed while the
    // folder holding its file still exists.
    ~Prefs() { zt_core::SharedPrefImpl::close(); }
    zt_testing::TempFolder folder;
    std::shared_ptr<zt_core::SharedPrefImpl> prefs;
};

// Short names of the states, as the table reads them.
QString nameOf(const UrbanpiperItemsState& s) {
    // Each state becomes one line of text, so a whole sequence can be compared as a string list:
    // ticks 3 and 1 during a switch read "Loaded(enabled [3,1] updating)". The products are not
    // part of it and are checked through names().
    return std::visit(
        [](const auto& v) -> QString {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, UrbanpiperItemsInitial>) return QStringLiteral("Initial");
            if constexpr (std::is_same_v<T, UrbanpiperItemsLoading>) return QStringLiteral("Loading");
            if constexpr (std::is_same_v<T, UrbanpiperItemsError>) return QStringLiteral("Error");
            if constexpr (std::is_same_v<T, UrbanpiperItemsToggleSuccess>) {
                return QStringLiteral("Success(%1 %2)").arg(v.count).arg(zt_core::enumValueName(v.action));
            }
            if constexpr (std::is_same_v<T, UrbanpiperItemsToggleFailure>) {
                return QStringLiteral("Failure(%1: %2)").arg(zt_core::enumValueName(v.reason), v.message);
            }
            if constexpr (std::is_same_v<T, UrbanpiperItemsLoaded>) {
                QStringList ids;
                for (qint64 id : v.selectedIds) ids << QString::number(id);
                return QStringLiteral("Loaded(%1 [%2]%3)")
                    .arg(zt_core::enumValueName(v.filter), ids.join(u','), v.updating ? QStringLiteral(" updating") : QString());
            }
            // Reached by a state type that has no branch above. A new alternative in the variant
            // would therefore still compile and show up as an empty string in the expected
            // sequences.
            return {};
        },
        s);
}

// Shared setup for the holder's tests: a scripted repository, a signed-in session and a log of the
// states emitted. GoogleTest builds a new fixture for each test, so the catalogue and the log
// start afresh.
class UrbanpiperItemsCubitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The session is one object for the whole process, so TearDown has to reset it or the ids
        // would leak into later tests. Chain 3 and store 11 are the numbers expected in the
        // requests.
        auto& session = zt_auth::SessionManager::instance();
        session.setChainID(3);
        session.setStoreID(11);
        // Three items are offered and two are not, and the ids follow catalogue order rather than
        // name order, so a list left unsorted is noticed.
        repo->products = {item(1, "banana", 1), item(2, "Apple", 1), item(3, "cherry", 1), item(4, "  date", 0),
                          item(5, "Elder", 0)};
    }
    void TearDown() override { zt_auth::SessionManager::instance().resetForTesting(); }
    // Returns a holder that has finished its opening read. The listener is connected after
    // construction, so whether that first list lands in seen depends on how fast the read was;
    // tests clear seen before the action they look at.
    std::unique_ptr<UrbanpiperItemsCubit> make() {
        auto cubit = std::make_unique<UrbanpiperItemsCubit>(std::make_shared<ManageUrbanpiperItemsUseCase>(repo));
        QObject::connect(cubit.get(), &zt_core::StateNotifier::stateChanged, cubit.get(),
                         [this, c = cubit.get()] { seen << nameOf(c->state()); });
        // GoogleTest's ASSERT macros need a function returning void, so this can only record a
        // failure. The holder is returned even if it never loaded, and loaded() then gives a null
        // pointer.
        EXPECT_TRUE(zt_testing::spinUntil([&] { return loaded(*cubit) != nullptr; }));
        return cubit;
    }
    // The pointer looks into the holder's current state and is null for any state but the loaded
    // one. It must not be kept across an action that changes the state, so the tests fetch it
    // again after each one.
    static const UrbanpiperItemsLoaded* loaded(const UrbanpiperItemsCubit& c) {
        return std::get_if<UrbanpiperItemsLoaded>(&c.state());
    }
    // Lists the group picked by the filter, in the order shown; the other group's items are not in
    // it.
    static QStringList names(const UrbanpiperItemsLoaded& s) {
        QStringList out;
        for (const zt_core::Product* p : s.visibleProducts()) out << p->name;
        return out;
    }

    Prefs prefs;
    // Shared with the use case, so a test can change products and answers while the holder is
    // alive.
    std::shared_ptr<ScriptedItems> repo = std::make_shared<ScriptedItems>();
    QStringList seen;
};

TEST_F(UrbanpiperItemsCubitTest, OpensOnTheEnabledGroupSortedByNameIgnoringCase) {
    // Built directly and not through make(), which would already have waited for the list and
    // hidden the state at the start.
    UrbanpiperItemsCubit cubit(std::make_shared<ManageUrbanpiperItemsUseCase>(repo));
    // The read is asked as the holder is made; where the catalogue is built
    // before its future is awaited (a quick pool thread) it is shown at once.
    EXPECT_EQ(repo->reads, 1) << "the read starts as the holder is made";
    EXPECT_TRUE(nameOf(cubit.state()) == "Loading" || loaded(cubit) != nullptr) << nameOf(cubit.state()).toStdString();
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(cubit) != nullptr; }));
    const UrbanpiperItemsLoaded& s = *loaded(cubit);
    // The loaded state converts to the variant that nameOf takes.
    EXPECT_EQ(nameOf(s), "Loaded(enabled [])");
    EXPECT_EQ(names(s), (QStringList{"Apple", "banana", "cherry"})) << "not in catalogue order, nor upper case first";
    // The counts cover the whole catalogue whatever group is shown, so the disabled items are
    // counted while the enabled group is open.
    EXPECT_EQ(s.enabledCount(), 3);
    EXPECT_EQ(s.disabledCount(), 2);
    EXPECT_EQ(s.products().size(), 5u);
    EXPECT_EQ(toText(s.filter), "UrbanpiperItemsFilter.enabled");
    EXPECT_EQ(toText(UrbanpiperItemsFailureReason::missingContext), "UrbanpiperItemsFailureReason.missingContext");
}

TEST_F(UrbanpiperItemsCubitTest, GroupsAndCountsOfOddCatalogues) {
    // Covers an empty catalogue, an empty group, sellOnStore values other than 0 and 1, and names
    // that differ in case alone. The last needs a stable sort: an unstable one could return ids 7,
    // 8 and 9 in another order.
    const struct {
        std::vector<zt_core::Product> products;
        QStringList enabled;
        QStringList disabled;
        qint64 enabledCount, disabledCount;
        const char* why;
    } cases[] = {
        {{}, {}, {}, 0, 0, "an empty catalogue is a list, not an error"},
        {{item(1, "b", 0), item(2, "a", 0)}, {}, {"a", "b"}, 0, 2, "nothing offered: the enabled group is empty"},
        {{item(1, "x", -1), item(2, "y", 2), item(3, "z", 1)}, {"z"}, {"x", "y"}, 1, 2,
         "only 1 is offered; any other value counts as disabled"},
        {{item(7, "Same", 1), item(8, "same", 1), item(9, "SAME", 1)}, {"Same", "same", "SAME"}, {}, 3, 0,
         "equal names ignoring case keep the catalogue's order"},
    };
    for (const auto& c : cases) {
        // Has to come before make(), as the holder reads the catalogue while it is being built.
        repo->products = c.products;
        auto cubit = make();
        const UrbanpiperItemsLoaded* s = loaded(*cubit);
        ASSERT_NE(s, nullptr) << c.why;
        EXPECT_EQ(names(*s), c.enabled) << c.why;
        EXPECT_EQ(s->enabledCount(), c.enabledCount) << c.why;
        EXPECT_EQ(s->disabledCount(), c.disabledCount) << c.why;
        cubit->setFilter(UrbanpiperItemsFilter::disabled);
        // Fetched again because s was taken before the group switch replaced the state.
        EXPECT_EQ(names(*loaded(*cubit)), c.disabled) << c.why;
    }
}

TEST_F(UrbanpiperItemsCubitTest, TicksKeepTheirOrderAndTheGroupSwitchDropsThem) {
    auto cubit = make();
    // The ticks are kept in the order they were made, not sorted by id or name, and the request
    // later lists the items in that same order.
    for (qint64 id : {3, 1, 2}) cubit->toggleSelection(id);
    EXPECT_EQ(loaded(*cubit)->selectedIds, (std::vector<qint64>{3, 1, 2}));
    // A second toggle of the same id takes the tick away, and the remaining two keep their order.
    cubit->toggleSelection(1);
    EXPECT_EQ(loaded(*cubit)->selectedIds, (std::vector<qint64>{3, 2}));
    seen.clear();
    cubit->setFilter(UrbanpiperItemsFilter::enabled);
    EXPECT_TRUE(seen.isEmpty()) << "the group shown: nothing changes";
    EXPECT_EQ(loaded(*cubit)->selectedIds, (std::vector<qint64>{3, 2}));
    cubit->setFilter(UrbanpiperItemsFilter::disabled);
    // A single state carries both the new group and the dropped ticks, so no state in between
    // shows the disabled group with ticks from the enabled one.
    EXPECT_EQ(seen, (QStringList{"Loaded(disabled [])"}));
    EXPECT_EQ(names(*loaded(*cubit)), (QStringList{"  date", "Elder"}));
}

// From a state, one action: the states that follow and the request sent.
TEST_F(UrbanpiperItemsCubitTest, StatesTimesActionsGiveTheNextStatesAndRequests) {
    using Answer = ScriptedItems::Answer;
    struct Case {
        const char* why;
        // The group shown also decides the direction of the switch: from the enabled group the
        // items are disabled, from the disabled group they are enabled.
        UrbanpiperItemsFilter filter;
        std::vector<qint64> ticks;
        std::vector<Answer> answers;
        bool withSession = true;
        // At 1 the opening read works and the one that follows an accepted switch throws, which is
        // the last row's case.
        int failReadsFrom = -1;
        QStringList states;       // after the action
        // Compared as text, so key order and number format count as well, and modifiers is sent
        // even though it is empty.
        const char* body;         // the request, or nullptr: none sent
        QStringList enabledAfter;  // the enabled group in the end
    };
    // Shared by the three rows whose refusal carries no usable text: blank, the generic sentence,
    // and code 401, where the message is ignored although there is one.
    const QString refusedMessage = QStringLiteral("Failure(apiError: Could not update UrbanPiper items.)");
    // An accepted switch passes through three states: the old list marked as updating, the success
    // with its count, and a list without ticks. A refusal puts the failure in the middle and
    // returns to the list with its ticks, so the user can try again. Without a chain or store the
    // updating state is skipped, as nothing is sent.
    const Case cases[] = {
        {"a disable of two: updating, success, a fresh list without ticks",
         UrbanpiperItemsFilter::enabled, {3, 1}, {}, true, -1,
         {"Loaded(enabled [3,1] updating)", "Success(2 disable)", "Loaded(enabled [])"},
         R"({"storeID":11,"action":"disable","items":[3,1],"modifiers":[]})", {"Apple"}},
        {"an enable from the disabled group", UrbanpiperItemsFilter::disabled, {5}, {}, true, -1,
         {"Loaded(disabled [5] updating)", "Success(1 enable)", "Loaded(disabled [])"},
         R"({"storeID":11,"action":"enable","items":[5],"modifiers":[]})", {"Apple", "banana", "cherry", "Elder"}},
        {"nothing ticked sends nothing", UrbanpiperItemsFilter::enabled, {}, {}, true, -1, {}, nullptr,
         {"Apple", "banana", "cherry"}},
        {"a refusal with its message keeps the ticks", UrbanpiperItemsFilter::enabled, {2},
         {Answer{false, QStringLiteral("Item 2 is not listed on the channel"), 200}}, true, -1,
         {"Loaded(enabled [2] updating)", "Failure(apiError: Item 2 is not listed on the channel)",
          "Loaded(enabled [2])"},
         R"({"storeID":11,"action":"disable","items":[2],"modifiers":[]})", {"Apple", "banana", "cherry"}},
        {"a refusal without a message says the fixed text", UrbanpiperItemsFilter::enabled, {2},
         {Answer{false, QStringLiteral("  "), 200}}, true, -1,
         {"Loaded(enabled [2] updating)", refusedMessage, "Loaded(enabled [2])"},
         R"({"storeID":11,"action":"disable","items":[2],"modifiers":[]})", {"Apple", "banana", "cherry"}},
        {"the client's generic stand-in for an empty message is no message", UrbanpiperItemsFilter::enabled, {2},
         {Answer{false, QStringLiteral("Something went wrong. Please try again."), 200}}, true, -1,
         {"Loaded(enabled [2] updating)", refusedMessage, "Loaded(enabled [2])"},
         R"({"storeID":11,"action":"disable","items":[2],"modifiers":[]})", {"Apple", "banana", "cherry"}},
        {"a refused authorisation says the fixed text, never the aggregator's wording", UrbanpiperItemsFilter::enabled,
         {2}, {Answer{false, QStringLiteral("Unauthorized access"), 401}}, true, -1,
         {"Loaded(enabled [2] updating)", refusedMessage, "Loaded(enabled [2])"},
         R"({"storeID":11,"action":"disable","items":[2],"modifiers":[]})", {"Apple", "banana", "cherry"}},
        {"no chain or store: a failure, the same list, nothing sent", UrbanpiperItemsFilter::enabled, {2}, {}, false, -1,
         {"Failure(missingContext: Missing chain/store context \u2014 please re-login.)", "Loaded(enabled [2])"},
         nullptr, {"Apple", "banana", "cherry"}},
        {"the read after an accepted switch fails: the items move in memory, updating ends",
         UrbanpiperItemsFilter::enabled, {1, 3}, {}, true, 1,
         {"Loaded(enabled [1,3] updating)", "Success(2 disable)", "Loaded(enabled [])"},
         R"({"storeID":11,"action":"disable","items":[1,3],"modifiers":[]})", {"Apple"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Set again for each row because an accepted switch in an earlier row has changed
        // sellOnStore in the repository.
        repo->products = {item(1, "banana", 1), item(2, "Apple", 1), item(3, "cherry", 1), item(4, "  date", 0),
                          item(5, "Elder", 0)};
        repo->sent.clear();
        // failReadsFrom is compared with this count, so reads left over from earlier rows would
        // make the opening read fail.
        repo->reads = 0;
        repo->failReadsFrom = c.failReadsFrom;
        repo->answers.assign(c.answers.begin(), c.answers.end());
        auto& session = zt_auth::SessionManager::instance();
        if (c.withSession) {
            session.setChainID(3);
            session.setStoreID(11);
        } else {
            // Clears the ids that SetUp stored. The opening read still succeeds without them, so
            // the missing context shows up when the action is applied.
            session.resetForTesting();
        }
        auto cubit = make();
        // The group comes first, because switching it after ticking would drop the ticks.
        cubit->setFilter(c.filter);
        for (qint64 id : c.ticks) cubit->toggleSelection(id);
        // Removes the states from loading, the group switch and the ticks, leaving those that the
        // action emits.
        seen.clear();
        cubit->applyAction();
        // The success and failure states in between are not loaded ones, so the wait runs on to
        // the final list. Where nothing is ticked the condition already holds and the check passes
        // at once.
        ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(*cubit) && !loaded(*cubit)->updating; }));
        EXPECT_EQ(seen, c.states);
        if (c.body) {
            ASSERT_EQ(repo->sent.size(), 1u);
            EXPECT_EQ(repo->sent[0].first, 3) << "the chain id goes into the path";
            EXPECT_EQ(repo->sent[0].second.toJson().dump(), c.body);
        } else {
            EXPECT_TRUE(repo->sent.empty());
        }
        const UrbanpiperItemsLoaded* s = loaded(*cubit);
        // The filter is changed on a copy, so the enabled group can be listed whichever group the
        // row left open, without sending the holder another action.
        auto counts = *s;
        counts.filter = UrbanpiperItemsFilter::enabled;
        EXPECT_EQ(names(counts), c.enabledAfter);
        // The switched items change groups and none is lost or listed twice, so the two counts
        // still add up to the five of the catalogue.
        EXPECT_EQ(s->enabledCount() + s->disabledCount(), 5);
    }
}

TEST_F(UrbanpiperItemsCubitTest, ASecondSwitchWhileOneRunsDoesNothing) {
    // Keeps the first switch waiting for 30 milliseconds, long enough for the calls below to find
    // it still running.
    repo->slowAnswer = true;
    auto cubit = make();
    cubit->toggleSelection(1);
    cubit->applyAction();
    // The flag is already set when applyAction returns, before any answer; that is what lets the
    // holder turn away the calls that follow.
    ASSERT_TRUE(loaded(*cubit)->updating);
    cubit->applyAction();
    cubit->toggleSelection(2);
    cubit->setFilter(UrbanpiperItemsFilter::disabled);
    EXPECT_EQ(nameOf(cubit->state()), "Loaded(enabled [1] updating)") << "ticks and group hold while the switch runs";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return loaded(*cubit) && !loaded(*cubit)->updating; }));
    // Checked after the first switch has ended, so a second request that was merely queued up
    // would be counted here too.
    EXPECT_EQ(repo->sent.size(), 1u);
}

TEST_F(UrbanpiperItemsCubitTest, AFailedReadShowsItsTextAndNothingElseWorks) {
    // At 0 the very first read throws, so the holder never gets a list.
    repo->failReadsFrom = 0;
    // make() waits for a loaded state, which does not come here, so the holder is built directly.
    UrbanpiperItemsCubit cubit(std::make_shared<ManageUrbanpiperItemsUseCase>(repo));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return std::holds_alternative<UrbanpiperItemsError>(cubit.state()); }));
    // The exception's text is passed on as it is.
    EXPECT_EQ(std::get<UrbanpiperItemsError>(cubit.state()).message, "database is locked");
    // Without a list there is nothing to tick, switch or send, so these three calls have to leave
    // the error state as it was rather than assume a loaded one.
    cubit.toggleSelection(1);
    cubit.setFilter(UrbanpiperItemsFilter::disabled);
    cubit.applyAction();
    EXPECT_EQ(nameOf(cubit.state()), "Error");
    EXPECT_TRUE(repo->sent.empty());
}

}  // namespace
