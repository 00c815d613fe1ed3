#include <gtest/gtest.h>

#include "zt_core/utils/ipv4_address.h"

using namespace zt_core;

TEST(Ipv4Address, ATypedAddressIsReadAsDecimalAndKeptWithoutLeadingZeros) {
    const struct {
        const char* typed;
        const char* stored;  // nullptr: refused
    } cases[] = {
        {"192.168.001.010", "192.168.1.10"},
        {"010.000.000.001", "10.0.0.1"},
        {"127.0.0.010", "127.0.0.10"},   // the network stack would take "010" as octal 8
        {"127.0.0.08", "127.0.0.8"},     // and refuse "08" as an octal number
        {"000.000.000.000", "0.0.0.0"},
        {"0.0.0.0", "0.0.0.0"},  // well formed: which addresses reach a printer is not the reader's call
        {"255.255.255.255", "255.255.255.255"},
        {" 1.2.3.4 ", "1.2.3.4"},      // typed text is trimmed, as the form trims it
        {"\t10.0.0.7\n", "10.0.0.7"},
        {"1.2.3.4.5", nullptr},        // five parts
        {"1.2.3", nullptr},            // the stack would read it as 1.2.0.3
        {"1..2.3", nullptr},           // an empty part
        {"1.2.3.4.", nullptr},
        {"+1.2.3.4", nullptr},         // a sign is no digit, though toInt takes one
        {"-1.2.3.4", nullptr},
        {"00000001.2.3.4", nullptr},   // more than three digits is a slip, not an octet, as for "1234.1.1.1"
        {"0001.2.3.4", nullptr},
        {"256.1.1.1", nullptr},
        {"192.168.1.256", nullptr},
        {"1. 2.3.4", nullptr},         // a blank inside is not trimmed away
        {"0x7f.0.0.1", nullptr},       // hexadecimal, which the stack would take
        {"\xd9\xa1.2.3.4", nullptr},   // an Arabic-Indic one: ASCII digits only
        {"a.b.c.d", nullptr},
        {"192.168.1.10:9100", nullptr},  // a port is no part of the address
        {"", nullptr},
    };
    for (const auto& c : cases) {
        const auto stored = normalizedIpv4Address(QString::fromUtf8(c.typed));
        if (c.stored) {
            EXPECT_EQ(stored, QString::fromLatin1(c.stored)) << c.typed;
        } else {
            EXPECT_FALSE(stored.has_value()) << c.typed << " -> " << stored.value_or(QString()).toStdString();
        }
    }
}

TEST(Ipv4Address, AStoredAddressChangesOnlyWhereItIsADottedIpv4Address) {
    const std::pair<const char*, const char*> cases[] = {
        {"010.0.0.1", "10.0.0.1"},
        {" 192.168.001.010 ", "192.168.1.10"},
        {"010.0.0.1:9101", "10.0.0.1:9101"},  // a port of its own is kept
        {"010.0.0.1:", "10.0.0.1:"},          // and so is a bad one: the endpoint refuses it
        {"00:11:22:33:44:55", "00:11:22:33:44:55"},  // a Bluetooth address
        {"printer.local:9101", "printer.local:9101"},
        {":9101", ":9101"},
        {"printer.local", "printer.local"},
        {"256.1.1.1", "256.1.1.1"},
        {" ", " "},
        {"", ""},
    };
    for (const auto& [stored, read] : cases) EXPECT_EQ(withNormalizedIpv4Address(QString::fromLatin1(stored)), read) << stored;
}
