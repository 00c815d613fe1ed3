/*
 * Holds the fixed table of download steps and the logic by which a step object looks itself up in
 * it. A SyncUseCase finds its row by type name on construction and keeps a pointer to it; group,
 * setting, sub-progress and debug names are then answered from that row. Where a row leaves a
 * debug list empty, the names are derived from the type name by dropping "Sync" and splitting the
 * words into snake and kebab case.
 */
#include "zt_sync/download/sync_use_case.h"

#include <stdexcept>

namespace zt_sync {

namespace {

// These ids start at -1 while the enum's own values start at 0, so a plain cast between them is
// off by one: master is id 0 but enum value 1.
constexpr int kUncategorized = -1;
constexpr int kMaster = 0;
constexpr int kDiscount = 1;
constexpr int kUser = 2;
constexpr int kSetting = 3;
constexpr int kCustomer = 4;

// Copies the name letter by letter, puts the separator before a capital that opens a word, and
// lower-cases only at the end because the tests need the original case. In "SOSetting" the O gets
// none, as an S follows it, while the second S does, as an e follows: "so_setting".
QString separatedCase(const QString& name, QChar separator) {
    QString out;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.isUpper() && i > 0) {
            const QChar before = name.at(i - 1);
            const bool afterLowerOrDigit = before.isLower() || before.isDigit();
            // Ends a run of capitals: in "HSNTaxSlab" the T follows N and precedes a, so it starts
            // a word. The size test has to come before at(i + 1), which may not be called past the
            // end; a last capital after another capital gets no separator.
            const bool startsWord = before.isLetterOrNumber() && i + 1 < name.size() && name.at(i + 1).isLower();
            if (afterLowerOrDigit || startsWord) out += separator;
        }
        out += c;
    }
    return out.toLower();
}

// Drops the last character without looking at it, so callers test for a final y first: "category"
// becomes "categories".
QString withIes(const QString& form) {
    return form.left(form.size() - 1) + QStringLiteral("ies");
}

}  // namespace

int groupIdOf(SyncGroupEnum group) {
    switch (group) {
        case SyncGroupEnum::uncategorized: return kUncategorized;
        case SyncGroupEnum::master: return kMaster;
        case SyncGroupEnum::discount: return kDiscount;
        case SyncGroupEnum::user: return kUser;
        case SyncGroupEnum::setting: return kSetting;
        case SyncGroupEnum::customer: return kCustomer;
    }
    // Reached only by a value cast in from outside the enumerators, as the switch names each of
    // them.
    return kUncategorized;
}

// Searches through groupIdOf, so the two directions cannot disagree: 3 gives setting, 9 gives
// uncategorized. A new group has to be added to this list too, or its id falls through to
// uncategorized.
SyncGroupEnum syncGroupFromId(int id) {
    for (SyncGroupEnum g : {SyncGroupEnum::uncategorized, SyncGroupEnum::master, SyncGroupEnum::discount,
                            SyncGroupEnum::user, SyncGroupEnum::setting, SyncGroupEnum::customer}) {
        if (groupIdOf(g) == id) return g;
    }
    return SyncGroupEnum::uncategorized;
}

// Indexes by the enum's value and not by the group id, so the names must keep the order of the
// enum's declaration.
QString toString(SyncGroupEnum group) {
    static const char* const names[] = {"uncategorized", "master", "discount", "user", "setting", "customer"};
    return QStringLiteral("SyncGroupEnum.") + QString::fromLatin1(names[static_cast<int>(group)]);
}

// Built on the first call and never changed, so pointers to its rows stay valid, which SyncUseCase
// relies on. Each name occurs once. The two debug lists of a row are independent: SyncProduct
// names its table but leaves its endpoints to the defaults.
const std::vector<SyncStepInfo>& syncStepCatalogue() {
    static const std::vector<SyncStepInfo> steps{
        {"SyncSetting", kSetting, nullptr, false, {}, {}},
        {"SyncEmployee", kUser, nullptr, false, {}, {}},
        {"SyncEmployeePermission", kUser, nullptr, false, {}, {}},
        {"SyncEmployeeRole", kUncategorized, nullptr, false, {}, {}},
        {"SyncCounterUseCase", kUncategorized, "enableCounterManagement", false, {}, {}},
        {"SyncChain", kUncategorized, nullptr, false, {}, {}},
        {"SyncStores", kUncategorized, nullptr, false, {}, {}},
        {"SyncStore", kUncategorized, nullptr, false, {}, {}},
        {"SyncDevice", kUncategorized, nullptr, false, {}, {}},
        {"SyncDepartment", kUncategorized, nullptr, false, {}, {}},
        {"SyncCategory", kMaster, nullptr, false, {}, {}},
        {"SyncBrand", kMaster, nullptr, false, {}, {}},
        {"SyncProduct", kMaster, nullptr, true, {}, {QStringLiteral("product_entity")}},
        {"SyncBatchVariant", kMaster, nullptr, true, {}, {}},
        {"SyncBundle", kMaster, nullptr, false, {}, {}},
        {"SyncTaxesAndCharges", kMaster, nullptr, false, {}, {}},
        {"SyncCustomAttributes", kMaster, nullptr, false, {}, {}},
        {"SyncChannel", kMaster, "enableChannelManagement", false, {}, {}},
        {"SyncChannelPrice", kMaster, "enablePriceList", false,
         {QStringLiteral("getPriceListSummary"), QStringLiteral("price")},
         {QStringLiteral("price_list_summary_entity"), QStringLiteral("custom_price_detail_entity")}},
        {"SyncHsnCode", kMaster, "mandateHSNTaxes", false, {QStringLiteral("getHSNCodeListIndia")},
         {QStringLiteral("hsn_code_list")}},
        {"SyncHSNTaxSlab", kMaster, "mandateHSNTaxes", false, {QStringLiteral("getHSNCodeTaxSlabMapping")},
         {QStringLiteral("hsn_code_tax_slab_mapping")}},
        {"SyncModifiers", kMaster, "enableModifier", false, {}, {}},
        {"SyncModifierGroups", kMaster, "enableModifier", false, {}, {}},
        {"SyncModifierGroupMap", kMaster, "enableModifier", false, {}, {}},
        {"SyncModifierProductMap", kMaster, "enableModifier", false, {}, {}},
        {"SyncDiscount", kDiscount, nullptr, false, {}, {}},
        {"SyncCustomer", kCustomer, nullptr, true, {}, {}},
        {"SyncPaymentInformation", kSetting, nullptr, false, {}, {}},
        {"SyncAccountInformation", kSetting, nullptr, false, {}, {}},
        {"SyncPaymentConfig", kSetting, nullptr, false, {}, {}},
        {"SyncMeasurementUnit", kSetting, nullptr, false, {}, {}},
        {"SyncLanguages", kSetting, nullptr, false, {}, {}},
        {"SyncGlobalRemarks", kSetting, nullptr, false, {}, {}},
        {"SyncVendors", kSetting, nullptr, false, {}, {}},
        {"SyncSOSetting", kSetting, "enableSalesOrder", false, {}, {}},
        {"SyncGlobalTypeInformation", kUncategorized, nullptr, false, {}, {}},
        {"SyncDaysInfo", kUncategorized, nullptr, false, {}, {}},
        {"SyncShiftDetails", kUncategorized, nullptr, false, {}, {}},
        {"SyncGiftVoucher", kUncategorized, nullptr, false, {}, {}},
        {"SyncState", kUncategorized, nullptr, false, {}, {}},
        {"SyncReceiptSetting", kUncategorized, nullptr, false, {}, {}},
        {"SyncWarehouse", kUncategorized, nullptr, false, {}, {}},
        {"SyncPrinter", kUncategorized, nullptr, false, {}, {}},
        {"SyncPrinterConfiguration", kUncategorized, nullptr, false, {}, {}},
        {"SyncMappedPaymentTerminals", kUncategorized, nullptr, false, {}, {}},
        {"SyncLastOrder", kUncategorized, nullptr, false, {}, {}},
        {"SyncTableData", kUncategorized, nullptr, false, {}, {}},
        {"SyncProductWithImage", kUncategorized, nullptr, false, {}, {}},
        {"SyncProductImage", kUncategorized, nullptr, false, {}, {}},
    };
    return steps;
}

// Works on a copy because QString::remove edits in place; the match is case-sensitive.
QString syncStepDisplayName(const QString& typeName) {
    QString name = typeName;
    return name.remove(QStringLiteral("Sync"));
}

QString syncSnakeCase(const QString& name) {
    return separatedCase(name, QLatin1Char('_'));
}

QString syncKebabCase(const QString& name) {
    return separatedCase(name, QLatin1Char('-'));
}

// Offers three spellings, each with a plain s plural, then an "ies" form for those ending in y.
// "SyncCategory" yields "category" and "categorys" three times over, since a single word looks the
// same in each spelling, then "categories" three times; duplicates are kept.
QStringList defaultDebugApiEndpoints(const QString& typeName) {
    const QString x = syncStepDisplayName(typeName);
    const QString lower = x.toLower();
    const QString snake = syncSnakeCase(x);
    const QString kebab = syncKebabCase(x);
    QStringList out{lower, lower + 's', snake, snake + 's', kebab, kebab + 's'};
    for (const QString& form : {lower, snake, kebab}) {
        if (form.endsWith('y')) out << withIes(form);
    }
    return out;
}

// Uses snake case only and adds an entity form: "SyncCategory" gives "category", "categorys",
// "category_entity" and "categories".
QStringList defaultDebugTableNames(const QString& typeName) {
    const QString snake = syncSnakeCase(syncStepDisplayName(typeName));
    QStringList out{snake, snake + 's', snake + QStringLiteral("_entity")};
    if (snake.endsWith('y')) out << withIes(snake);
    return out;
}

// info_ starts null and is set by the matching row. The throw leaves the constructor, so no step
// object exists with a null info_, and the accessors dereference it without a test.
SyncUseCase::SyncUseCase(const char* typeName) : typeName_(QString::fromLatin1(typeName)), info_(nullptr) {
    for (const SyncStepInfo& info : syncStepCatalogue()) {
        if (typeName_ == QLatin1String(info.typeName)) info_ = &info;
    }
    if (!info_) throw std::logic_error(std::string("No download step is named ") + typeName);
}

// requiresSetting() tests the same pointer, so the two agree unless a subclass overrides just one
// of them.
std::optional<QString> SyncUseCase::settingName() const {
    if (!info_->settingName) return std::nullopt;
    return QString::fromLatin1(info_->settingName);
}

// A row's own list replaces the derived names and is not merged with them: SyncHsnCode answers
// "getHSNCodeListIndia" alone.
QStringList SyncUseCase::debugApiEndpoints() const {
    return info_->debugApiEndpoints.isEmpty() ? defaultDebugApiEndpoints(typeName_) : info_->debugApiEndpoints;
}

QStringList SyncUseCase::debugTableNames() const {
    return info_->debugTableNames.isEmpty() ? defaultDebugTableNames(typeName_) : info_->debugTableNames;
}

}  // namespace zt_sync
