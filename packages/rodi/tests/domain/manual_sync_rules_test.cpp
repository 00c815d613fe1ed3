/*
 * Checks the pure rules behind a manual sync: how steps fall into labelled groups, how a search
 * narrows the groups and suggests entries, how progress records move a list of items, and how a
 * finished run is named. The tests build steps that do no work, because the rules read just their
 * names and group ids. Item lists are flattened to short strings so that a whole expected state
 * fits in one table row. Nothing is shared between tests, but inside the progress test each record
 * starts from the items the previous one left.
 */
#include <gtest/gtest.h>

#include "rodi/domain/manual_sync/manual_sync_rules.h"

using namespace rodi;

namespace {

class ManualSyncRuleStep : public zt_sync::SyncUseCase {
public:
    explicit ManualSyncRuleStep(const char* typeName, std::optional<int> group = std::nullopt)
        : SyncUseCase(typeName), group_(group) {}
    QCoro::Task<void> call() override { co_return; }
    // Without an explicit group the base class decides, so the tests also cover its own mapping,
    // such as SyncSetting to 3 and SyncDevice to -1.
    int groupId() const override { return group_ ? *group_ : SyncUseCase::groupId(); }

private:
    std::optional<int> group_;
};

std::shared_ptr<zt_sync::SyncUseCase> ruleStep(const char* typeName, std::optional<int> group = std::nullopt) {
    return std::make_shared<ManualSyncRuleStep>(typeName, group);
}

// Gives name:state for each item, plus the error text if one is set, joined by single spaces.
QString ruleItems(const SyncItemList& items) {
    QStringList out;
    for (const auto& item : items) {
        // Indexed by the enum's integer value, so the words must stay in the order in which
        // SyncItemState declares its states.
        static const char* words[] = {"pending", "syncing", "completed", "failed"};
        QString line = item.name + u':' + QString::fromLatin1(words[static_cast<int>(item.state)]);
        // Depends on the message alone, not on the failed state, which is how a completed item can
        // show as Discount:completed:kept.
        if (item.errorMessage) line += u':' + *item.errorMessage;
        out << line;
    }
    return out.join(u' ');
}

// Page 1 of 2 gives 50 percent and the message "Syncing Product (1/2)". That message is not a bare
// step name, so the name also travels in a field of its own. pages must not be 0.
zt_sync::SyncInformation pageRecord(const char* step, int done, int pages) {
    return {100.0 * done / pages, QStringLiteral("Syncing %1 (%2/%3)").arg(QString::fromLatin1(step)).arg(done).arg(pages),
            10.0, QString::fromLatin1(step), true};
}

}  // namespace

TEST(ManualSyncRules, GroupsHaveTheirLabelsAndPicturesAndAnUnknownIdIsOthers) {
    const struct {
        int id;
        const char* key;
        const char* label;
        const char* icon;
    } rows[] = {
        {-1, "others", "Others", "master_data_sync"},       {0, "master_data", "Master Data", "master_data_sync"},
        {1, "discounts", "Discounts", "discount_sync"},      {2, "employee", "Employee", "customer_sync"},
        {3, "settings", "Settings", "settings_sync"},        {4, "fetch_customers", "Fetch Customers", "customer_sync"},
        {42, "others", "Others", "master_data_sync"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.id);
        EXPECT_STREQ(syncGroupLookOf(row.id).labelKey, row.key);
        EXPECT_EQ(englishSyncGroupLabel(row.id), row.label);
        EXPECT_STREQ(syncGroupLookOf(row.id).icon, row.icon);
    }
    // The leading Sync is dropped and nothing else: a UseCase ending stays in the name.
    EXPECT_EQ(zt_sync::syncStepDisplayName("SyncEmployeePermission"), "EmployeePermission");
    EXPECT_EQ(zt_sync::syncStepDisplayName("SyncCounterUseCase"), "CounterUseCase");
}

TEST(ManualSyncRules, StepsGroupInFirstOccurrenceOrderAndTheSearchKeepsAndSuggests) {
    // Device and LastOrder both fall into -1, so six steps make five groups.
    const zt_sync::SyncSteps steps = {ruleStep("SyncSetting"), ruleStep("SyncDevice"), ruleStep("SyncProduct"),
                                      ruleStep("SyncDiscount"), ruleStep("SyncLastOrder"), ruleStep("SyncChain", 42)};
    const SyncGroups groups = groupSyncSteps(steps);
    ASSERT_EQ(groups.size(), 5u);
    EXPECT_EQ(groups[0].first, 3);
    EXPECT_EQ(groups[1].first, -1);
    EXPECT_EQ(groups[1].second.size(), 2u) << "Device and LastOrder";
    // An unknown id keeps a group of its own; it shares the label Others with -1 but is not merged
    // into it.
    EXPECT_EQ(groups[4].first, 42);
    EXPECT_EQ(englishSyncGroupLabel(groups[4].first), "Others");
    const SyncGroupLabel label = &englishSyncGroupLabel;
    // Groups are suggested before steps. For "o", Product and Discount contain the letter too, yet
    // LastOrder is the one step suggested: in these cases a step is found by its own name when it
    // sits in group -1, while other groups are found by their label. That is also why "product"
    // finds nothing.
    const struct {
        const char* text;
        QList<int> kept;
        QStringList suggested;
    } cases[] = {
        {"", {3, -1, 0, 1, 42}, {}},
        {"  DEVICE ", {-1}, {}},  // the list trims; a suggestion takes the text as typed
        {"device", {-1}, {"Device/Individual Sync"}},
        {"product", {}, {}},
        {"o", {-1, 1, 42}, {"Others/Sync Group", "Discounts/Sync Group", "Others/Sync Group", "LastOrder/Individual Sync"}},
        {"disc", {1}, {"Discounts/Sync Group"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QList<int> kept;
        for (const auto& [id, groupSteps] : filterSyncGroups(groups, QString::fromLatin1(c.text), label)) kept << id;
        EXPECT_EQ(kept, c.kept);
        QStringList suggested;
        for (const auto& s : syncSearchSuggestions(QString::fromLatin1(c.text), steps, label)) {
            suggested << s.title + u'/' + s.subtitle;
        }
        EXPECT_EQ(suggested, c.suggested);
    }
    EXPECT_TRUE(syncSearchSuggestions("device", std::nullopt, label).empty()) << "steps not loaded";
}

TEST(ManualSyncRules, RecordsMoveTheItemsAndAnErrorFailsTheRunningOrFirstWaitingOne) {
    const zt_sync::SyncSteps steps = {ruleStep("SyncDiscount"), ruleStep("SyncProduct"), ruleStep("SyncDevice"),
                                      ruleStep("SyncDiscount")};
    SyncItemList items = startingSyncItems(steps);
    EXPECT_EQ(ruleItems(items), "Discount:syncing Product:pending Device:pending Discount:pending");
    // The named item becomes syncing, those before it completed and those after it pending. Names
    // match without regard to case or outer spaces, and a message that names no step leaves the
    // items as they were.
    const struct {
        zt_sync::SyncInformation record;
        const char* after;
    } records[] = {
        {{0, "Starting sync..."}, "Discount:syncing Product:pending Device:pending Discount:pending"},
        {{25, "Discount"}, "Discount:syncing Product:pending Device:pending Discount:pending"},
        {pageRecord("Product", 1, 2), "Discount:completed Product:syncing Device:pending Discount:pending"},
        {{50, " product "}, "Discount:completed Product:syncing Device:pending Discount:pending"},
        {{75, "Device"}, "Discount:completed Product:completed Device:syncing Discount:pending"},
        // The repeated step's record names its first occurrence.
        {{100, "Discount"}, "Discount:syncing Product:pending Device:pending Discount:pending"},
        {{100, "Sync complete!"}, "Discount:syncing Product:pending Device:pending Discount:pending"},
    };
    for (const auto& r : records) {
        SCOPED_TRACE(r.record.message.toStdString());
        // The result feeds the next row, so the rows cannot be reordered freely.
        items = itemsAfterProgress(items, steps, r.record);
        EXPECT_EQ(ruleItems(items), r.after);
    }
    EXPECT_EQ(ruleItems(itemsAfterError(items, "Down")), "Discount:failed:Down Product:pending Device:pending Discount:pending");
    // With nothing syncing, the error goes to the first pending item. Discount is already
    // completed, so it keeps its state and message and Product fails.
    SyncItemList waiting = items;
    for (auto& item : waiting) item = item.copyWith(SyncItemState::pending);
    waiting[0] = waiting[0].copyWith(SyncItemState::completed, QStringLiteral("kept"));
    EXPECT_EQ(ruleItems(itemsAfterError(waiting, "Down")),
              "Discount:completed:kept Product:failed:Down Device:pending Discount:pending");
    EXPECT_EQ(ruleItems(itemsAfterError({}, "Down")), "");
}

TEST(ManualSyncRules, ACompletedRunNamesTheGroupOfItsLastStepAndPercentsHaveNoDecimals) {
    const SyncGroups groups = groupSyncSteps({ruleStep("SyncDiscount"), ruleStep("SyncDevice"), ruleStep("SyncProduct")});
    const struct {
        const char* last;
        bool loaded;
        const char* subject;
    } rows[] = {
        {"Discount", true, "Discounts"}, {"device", true, "Others"}, {"Prod", true, "Master Data"},
        {"Nothing", true, "Nothing"},    {"Discount", false, "Discount"}, {"", true, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.last);
        // The last step is looked up ignoring case, and part of a name is enough: Prod finds
        // Product and so Master Data. With no match, or with groups not loaded, the text comes
        // back unchanged.
        EXPECT_EQ(completedSyncSubject(row.last, row.loaded ? std::optional(groups) : std::nullopt, &englishSyncGroupLabel),
                  row.subject);
    }
    EXPECT_EQ(syncPercentText(0), "0%");
    EXPECT_EQ(syncPercentText(33.333), "33%");
    // 66.7 giving 67 and 33.333 giving 33 together show rounding to the nearest whole number, not
    // cutting off or rounding up.
    EXPECT_EQ(syncPercentText(66.7), "67%");
    EXPECT_EQ(syncPercentText(100), "100%");
}
