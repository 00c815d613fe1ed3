// The restore data of a held sale and the discount and charge texts of saved
// orders, read back as the cart needs them: one table of stored forms
// (damaged, older and current ones) and what each restores, and a round trip.

#include <gtest/gtest.h>

#include "rodi/domain/orders/hold_order_restore_mapper.h"
#include "zt_core/utils/enum_names.h"
#include "zt_database/entities/order_rows.h"

namespace rodi {
namespace {

// Ten significant digits in the short form, so whole numbers print without a decimal part and the
// expected texts stay readable: 20.0 gives "20" and 20.5 gives "20.5".
QString restoreNumberText(double value) { return QString::number(value, 'g', 10); }

// Every field the cart takes from a restored sale, as one line per part.
QString describeRestore(const HoldOrderRestoreState& s) {
    // The parts come in a fixed order: customer, discounts, charges, the manual flags, loyalty.
    // The flags and loyalty lines are written even when nothing was restored, which lets a whole
    // state be compared as one exact text.
    QStringList out;
    // Both values go into one arg() call, which fills the places in a single pass; a name that
    // itself contained "%2" would not be filled again.
    out << (s.customer ? QStringLiteral("customer=%1/%2").arg(s.customer->firstName, s.customer->phone)
                       : QStringLiteral("customer=none"));
    for (const zt_core::DiscountPtr& d : s.discounts) {
        // The first arg() call fills %1 to %3 together, and the later ones take the lowest place
        // still open, so their order must follow the numbers. Points print as "-" when unset,
        // which keeps "none" apart from zero.
        QString line = QStringLiteral("discount %1 %2 %3 prio=%4 used=%5")
                           .arg(zt_core::enumValueName(d->kind), d->id, zt_core::enumValueName(d->applyMode))
                           .arg(d->priority)
                           .arg(d->loyaltyPointsUsed ? restoreNumberText(*d->loyaltyPointsUsed) : QStringLiteral("-"));
        // The added part follows the object's real class while `kind` above prints its label, so a
        // discount built as the wrong class shows up as a mismatch within the line. Whatever is
        // neither a product nor an order discount is written as promotional.
        if (const auto* p = dynamic_cast<const zt_core::ProductDiscount*>(d.get())) {
            line += QStringLiteral(" product rep=%1 multi=%2 minQty=%3")
                        .arg(zt_core::enumValueName(p->repeatType))
                        .arg(p->allowMultipleCoupons)
                        .arg(restoreNumberText(p->minCartQty));
        } else if (const auto* o = dynamic_cast<const zt_core::OrderDiscount*>(d.get())) {
            line += QStringLiteral(" order merge=%1").arg(o->allowMerge);
        } else {
            line += QStringLiteral(" promotional");
        }
        out << line;
    }
    for (const zt_core::ApplyCharge& c : s.charges) {
        // Id and name stand in quotes so that an empty one is still visible as "". The last field
        // tells whether the charge kept its master data: the master's name, or "none".
        out << QStringLiteral("charge \"%1\" \"%2\" %3 %4 %5 ids=[%6] tax=[%7] max=%8 master=%9")
                   .arg(c.id, c.name, restoreNumberText(c.value), zt_core::enumValueName(c.type),
                        zt_core::enumValueName(c.scope), c.baseIds.join(','), c.taxIds.join(','),
                        restoreNumberText(c.maximumOrderValue), c.chargeData ? c.chargeData->name : QStringLiteral("none"));
    }
    out << QStringLiteral("manual discounts=%1 charges=%2").arg(s.discountAppliedManually).arg(s.chargeAppliedManually);
    out << QStringLiteral("loyalty=%1/%2")
               .arg(s.loyaltyId ? QString::number(*s.loyaltyId) : QStringLiteral("-"),
                    s.loyaltyPoints ? restoreNumberText(*s.loyaltyPoints) : QStringLiteral("-"));
    return out.join(QLatin1Char('\n'));
}

// The text of a state in which nothing was restored. Rows that expect it for damaged input show
// two things at once: the parser did not throw, and it left the defaults in place.
const char* const kEmptyRestore = "customer=none\nmanual discounts=0 charges=0\nloyalty=-/-";

TEST(HoldOrderRestoreMapperTest, EachStoredFormRestoresWhatTheCartNeeds) {
    // `source` is "meta:" + restore metadata ("meta:" alone: none), "charges:"
    // or "discounts:" + a detail text, or "order:" + a saved order's customer text.
    const struct {
        // The part before the first colon selects the parser and the rest is its input. Some rules
        // run through the rows. Fractions are cut, not rounded: loyalty id 12.7 gives 12, priority
        // 3.9 gives 3 and product id 8.9 gives 8. A flag must be a JSON boolean, so "true" as text
        // and 1 as a number both read as false. A tax id given as the number 2 becomes the text
        // "2".
        const char* source;
        // The defaults can be read from these texts: a discount is manual with priority 0, a
        // charge is absolute and on product scope. An order discount keeps its points used (5
        // gives used=5) while a product discount loses them (9 gives used=-). In the older charge
        // form, "FLAT" and "ORDER" are translated to absolute and order, and the master's name
        // stays attached.
        const char* restored;
    } cases[] = {
        {"meta:", kEmptyRestore},
        {"meta:{\"version\":2,\"customer\":{\"id\":4,\"firstName\":\"Ravi\",\"phone\":\"98450\"},\"loyaltyId\":3,"
         "\"loyaltyPoints\":20.5,\"discountAppliedManually\":true}",
         "customer=Ravi/98450\nmanual discounts=1 charges=0\nloyalty=3/20.5"},  // any version reads as 1
        {"meta:{\"customer\":null}", kEmptyRestore},
        {"meta:{\"customer\":\"x\"}", kEmptyRestore},
        {"meta:{\"customer\":[]}", kEmptyRestore},
        {"meta:{\"discountAppliedManually\":\"true\",\"chargeAppliedManually\":1}", kEmptyRestore},
        {"meta:{\"loyaltyId\":12.7}", "customer=none\nmanual discounts=0 charges=0\nloyalty=12/-"},
        {"meta:{\"discounts\":[{\"id\":\"d1\",\"kind\":\"order\",\"priority\":3.9,\"loyaltyPointsUsed\":5}]}",
         "customer=none\ndiscount order d1 manual prio=3 used=5 order merge=0\nmanual discounts=0 charges=0\nloyalty=-/-"},
        // Unknown or no kind: an order discount that reads its "order" section.
        {"meta:{\"discounts\":[{\"id\":\"d2\",\"kind\":\"bogus\",\"order\":{\"allowMerge\":true}},{\"id\":\"d3\"}]}",
         "customer=none\ndiscount order d2 manual prio=0 used=- order merge=1\n"
         "discount order d3 manual prio=0 used=- order merge=0\nmanual discounts=0 charges=0\nloyalty=-/-"},
        {"meta:{\"discounts\":[{\"id\":\"d4\",\"kind\":\"product\",\"applyMode\":\"auto\",\"loyaltyPointsUsed\":9}]}",
         "customer=none\ndiscount product d4 auto prio=0 used=- product rep=continuous multi=0 minQty=0\n"
         "manual discounts=0 charges=0\nloyalty=-/-"},
        // Names are exact: "PERCENTAGE" is no adjustment type.
        {"meta:{\"charges\":[{\"id\":\"c1\",\"name\":\"Packing\",\"charge\":20,\"adjustmentType\":\"PERCENTAGE\","
         "\"adjustmentScope\":\"order\",\"productIds\":[7,8.9],\"taxIds\":[\"t1\",2],\"maximumOrderValue\":500}]}",
         "customer=none\ncharge \"c1\" \"Packing\" 20 absolute order ids=[7,8] tax=[t1,2] max=500 master=none\n"
         "manual discounts=0 charges=0\nloyalty=-/-"},
        // A damaged element is skipped, the rest of the held order restores.
        {"meta:{\"customer\":{\"firstName\":\"Ravi\",\"phone\":\"1\"},\"charges\":[{\"id\":\"bad\",\"charge\":\"ten\"},"
         "{\"id\":\"ok\",\"charge\":5}],\"discounts\":[{\"id\":\"bad\",\"value\":3},{\"id\":\"ok\"}]}",
         "customer=Ravi/1\ndiscount order ok manual prio=0 used=- order merge=0\n"
         "charge \"ok\" \"\" 5 absolute product ids=[] tax=[] max=0 master=none\nmanual discounts=0 charges=0\nloyalty=-/-"},
        {"meta:{\"discounts\":\"none\",\"charges\":{}}", kEmptyRestore},
        // Charges held before the object form: the charge master and its "baseIds".
        {"meta:{\"charges\":[{\"additionalChargeID\":31,\"name\":\"Delivery\",\"chargeType\":\"FLAT\",\"value\":40,"
         "\"appliedOnLevel\":\"ORDER\",\"taxIDs\":\"\",\"maximumOrderValue\":0,\"baseIds\":[\"101\"]}]}",
         "customer=none\ncharge \"31\" \"Delivery\" 40 absolute order ids=[101] tax=[] max=0 master=Delivery\n"
         "manual discounts=0 charges=0\nloyalty=-/-"},
        {"charges:", kEmptyRestore},
        {"charges:   ", kEmptyRestore},
        {"charges:{\"id\":\"c\"}", kEmptyRestore},
        {"charges:[]", kEmptyRestore},
        {"charges:not json", kEmptyRestore},
        {"charges:[1, {\"id\":5}]",
         "customer=none\ncharge \"5\" \"\" 0 absolute product ids=[] tax=[] max=0 master=none\n"
         "manual discounts=0 charges=0\nloyalty=-/-"},
        {"discounts: ", kEmptyRestore},
        {"discounts:{}", kEmptyRestore},
        {"discounts:[{\"id\":5,\"kind\":\"order\"}]",
         "customer=none\ndiscount order 5 manual prio=0 used=- order merge=0\nmanual discounts=0 charges=0\nloyalty=-/-"},
        // A saved order's customer list: the first, unwrapped; unreadable or nameless gives none.
        {"order:[{\"customer\":{\"id\":9,\"firstName\":\"Mia\",\"phone\":\"777\"}}]",
         "customer=Mia/777\nmanual discounts=0 charges=0\nloyalty=-/-"},
        {"order:{\"id\":0,\"firstName\":\"Nobody\",\"phone\":\"\"}", kEmptyRestore},
        {"order:[oops", kEmptyRestore},
    };
    for (const auto& c : cases) {
        const QString source = QString::fromUtf8(c.source);
        // Only the first colon separates: section 0 to 0 is the text before it, and section 1
        // onwards is everything after it, including the colons of the JSON. "charges:[]" splits
        // into "charges" and "[]".
        const QString kind = source.section(QLatin1Char(':'), 0, 0);
        const QString text = source.section(QLatin1Char(':'), 1);
        // New for every row. The detail parsers fill just one list, so the remaining parts of the
        // description must come from an untouched state.
        HoldOrderRestoreState restored;
        if (kind == QLatin1String("meta")) {
            // Metadata reaches the mapper already parsed, so a "meta:" row has to hold valid JSON
            // or this line throws. Broken text belongs in the other kinds, whose parsers take the
            // raw text. Empty text stands for a sale stored without metadata.
            const std::optional<zt_core::Json> meta =
                text.isEmpty() ? std::nullopt : std::optional(zt_core::Json::parse(text.toStdString()));
            restored = HoldOrderRestoreMapper::parse(meta, QStringLiteral("TO-1"));
        } else if (kind == QLatin1String("charges")) {
            restored.charges = HoldOrderRestoreMapper::parseChargesDetails(text);
        } else if (kind == QLatin1String("discounts")) {
            restored.discounts = HoldOrderRestoreMapper::parseDiscountDetails(text);
        } else {
            // Every other prefix ends here, so a new kind of row needs its own branch above;
            // otherwise its text would be read as a customer list. Only the customer text is set,
            // which is why these rows expect no discounts or charges.
            zt_database::Orders order;
            order.orderID = QStringLiteral("TEMP-1");
            order.customerDetails = text;
            restored = OrderRestoreMapper::parse(order);
        }
        // Compared as std::string so that a failure prints the lines as text, with the source
        // naming the row.
        EXPECT_EQ(describeRestore(restored).toStdString(), std::string(c.restored)) << c.source;
    }
}

TEST(HoldOrderRestoreMapperTest, ARoundTripKeepsAllButThePointsUsedOfLineDiscountsAndTheTimeSlots) {
    // The values are chosen to differ from the defaults seen in the table above (automatic instead
    // of manual, set instead of continuous, priority 2 instead of 0), so a field that got lost on
    // the way would not pass by matching its default.
    auto product = std::make_shared<zt_core::ProductDiscount>();
    product->id = QStringLiteral("p1");
    product->name = QStringLiteral("Two for one");
    product->applyMode = zt_core::DiscountApplyMode::automatic;
    product->priority = 2;
    product->couponCode = QStringLiteral("SAVE2");
    // Set although it will not come back, to show that the points of a product discount are
    // dropped. The promotional discount below does the same with its 3 points.
    product->loyaltyPointsUsed = 4;
    product->repeatType = zt_core::DiscountRepeatType::set;
    product->allowMultipleCoupons = true;
    product->minCartQty = 2;
    product->value = {zt_core::DiscountValueType::percentage, 50, 100, true};
    product->scope.baseEntity = zt_core::EntityType::category;
    product->scope.baseIds = {QStringLiteral("11")};
    // One slot with default content is enough: what counts is that the optional holds something
    // before the trip and nothing after it.
    product->slotInfo = std::vector<zt_core::DiscountSlotInfo>(1);
    auto promotional = std::make_shared<zt_core::PromotionalDiscount>();
    promotional->id = QStringLiteral("q1");
    promotional->loyaltyPointsUsed = 3;
    promotional->targetIds = {QStringLiteral("5")};
    promotional->targetQty = 1;
    auto order = std::make_shared<zt_core::OrderDiscount>();
    order->id = QStringLiteral("-7");
    order->name = QStringLiteral("Manager 10");
    // Unlike the other two kinds, an order discount does keep its points, so this object goes into
    // the expected list unchanged.
    order->loyaltyPointsUsed = 12;
    order->allowMerge = true;
    order->value = {zt_core::DiscountValueType::percentage, 10, std::nullopt, false};
    // A charge without master data, written with a null chargeData, next to one built from a
    // master below; the two take different paths through the mapper.
    zt_core::ApplyCharge flat;
    flat.id = QStringLiteral("-1");
    flat.name = QStringLiteral("Service");
    flat.value = 20;
    flat.scope = zt_core::AdjustmentScope::order;
    // The master's own names and forms are used here: "PERCENTAGE" as the charge type and the tax
    // ids as one comma-separated text.
    zt_core::ApplyCharge mastered = zt_core::ApplyCharge::fromChargeData(
        zt_core::ChargeData::fromJson({{"additionalChargeID", 31}, {"name", "Delivery"}, {"chargeType", "PERCENTAGE"},
                                       {"value", 5}, {"taxIDs", "1,2"}, {"maximumOrderValue", 900}}));
    // Set afterwards, because the ids a charge applies to are not part of the master data it was
    // made from.
    mastered.baseIds = {QStringLiteral("101"), QStringLiteral("102")};
    zt_core::SelectedCustomer customer;
    customer.id = 4;
    customer.firstName = QStringLiteral("Ravi Kumar");
    customer.phone = QStringLiteral("9845012345");

    // One discount of each kind, in an order that must be kept: the checks below compare the lists
    // position by position.
    const std::vector<zt_core::DiscountPtr> discounts{product, promotional, order};
    const std::vector<zt_core::ApplyCharge> charges{flat, mastered};
    const zt_core::Json meta = HoldOrderRestoreMapper::buildMeta(true, charges, customer, true, discounts, 77, 12.5);
    // Goes through text and back, as stored metadata would, so only what survives as JSON counts
    // and no value can be shared with the object built above.
    const HoldOrderRestoreState back =
        HoldOrderRestoreMapper::parse(zt_core::Json::parse(meta.dump()), QStringLiteral("TO-2"));
    EXPECT_EQ(back.charges, charges);
    EXPECT_EQ(back.customer, customer);
    EXPECT_TRUE(back.discountAppliedManually && back.chargeAppliedManually);
    EXPECT_EQ(back.loyaltyId, 77);
    EXPECT_EQ(back.loyaltyPoints, 12.5);
    // What comes back is what was held, less those two.
    auto productKept = std::make_shared<zt_core::ProductDiscount>(*product);
    // The expected discounts are copies with the dropped fields cleared. Clearing them on the
    // originals would alter the very objects that were held, since the list shares them by
    // pointer.
    productKept->loyaltyPointsUsed.reset();
    productKept->slotInfo.reset();
    auto promotionalKept = std::make_shared<zt_core::PromotionalDiscount>(*promotional);
    promotionalKept->loyaltyPointsUsed.reset();
    // The lists hold pointers, and comparing those would compare addresses, not content. Both
    // sides are therefore written out by the same serializer and compared as text.
    EXPECT_EQ(HoldOrderRestoreMapper::serializeDiscountDetails(back.discounts),
              HoldOrderRestoreMapper::serializeDiscountDetails({productKept, promotionalKept, order}));
    // Needed before the index on the next line. The time slots are then checked on the object
    // itself, because the comparison of texts only speaks for what the serializer writes.
    ASSERT_EQ(back.discounts.size(), 3u);
    EXPECT_FALSE(back.discounts[0]->slotInfo.has_value());
    // The detail texts carry the same objects.
    EXPECT_EQ(HoldOrderRestoreMapper::parseChargesDetails(HoldOrderRestoreMapper::serializeChargesDetails(charges)), charges);
    // No charges are written as an empty JSON list, not as empty text, and that list reads back as
    // no charges.
    EXPECT_EQ(HoldOrderRestoreMapper::serializeChargesDetails({}), QStringLiteral("[]"));
    EXPECT_TRUE(HoldOrderRestoreMapper::parseChargesDetails(QStringLiteral("[]")).empty());
    // The charge object as written.
    EXPECT_EQ(meta["charges"][0].dump(),
              R"({"id":"-1","name":"Service","charge":20.0,"adjustmentType":"absolute","adjustmentScope":"order",)"
              R"("productIds":[],"taxIds":[],"maximumOrderValue":0.0,"chargeData":null})");
}

}  // namespace
}  // namespace rodi
