/*
 * Checks the parsers for scanned barcodes and for lines from a scale. The first splits a code into
 * item and quantity or returns it whole, and the second marks a line as valid or not while keeping
 * its raw text and time.
 */
#include <QDateTime>

#include <gtest/gtest.h>

#include "zt_core/scan_payload/barcode_payload_parser.h"

using namespace zt_core;

TEST(BarcodePayload, WeighedAndPlainCodes) {
    struct Case {
        const char* text;
        const char* code;
        qint64 quantity;
        double quantityValue;
        bool weighed;
    };
    // In "DG12345601250" the last five digits, 01250, are the quantity 1250 and the rest is the
    // code. A quantity of 00000 or a missing item part leaves the text whole, with quantity 1.
    const Case cases[] = {
        {"DG12345601250", "DG123456", 1250, 1.25, true},
        {"  dg12345601250 ", "dg123456", 1250, 1.25, true},
        {"DG123400000", "DG123400000", 1, 1.0, false},
        {"DG12345", "DG12345", 1, 1.0, false},
        {"DG00500", "DG00500", 1, 1.0, false},  // no item part
        {"8901234567890", "8901234567890", 1, 1.0, false},
        {"   ", "", 1, 1.0, false},
    };
    for (const Case& c : cases) {
        const auto p = BarcodePayloadParser::parse(c.text);
        EXPECT_EQ(p.code, c.code) << c.text;
        EXPECT_EQ(p.quantity, c.quantity) << c.text;
        EXPECT_DOUBLE_EQ(p.quantityValue, c.quantityValue) << c.text;
        EXPECT_EQ(p.isWeighed(), c.weighed) << c.text;
    }
}

TEST(WeightPayload, ScaleLines) {
    const QDateTime at(QDate(2026, 1, 2), QTime(3, 4));
    const auto good = WeightPayloadParser::parse("  12.345 kg ST ", at);
    EXPECT_TRUE(good.isValid);
    // The raw text keeps its outer spaces, even though the line was accepted.
    EXPECT_EQ(good.raw, "  12.345 kg ST ");
    EXPECT_EQ(good.time, at);
    // Containing digits is not enough to make a line valid.
    EXPECT_FALSE(WeightPayloadParser::parse("USB_RAW:0102", at).isValid);
    EXPECT_FALSE(WeightPayloadParser::parse("----", at).isValid);
    EXPECT_FALSE(WeightPayloadParser::parse("", at).isValid);
    EXPECT_TRUE(WeightPayloadParser::parse("-0.5", at).isValid);
}
