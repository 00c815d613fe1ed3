// Which back office counts as the dev environment's own on loopback: the
// user guide is fetched over plain http only from there.

#include <gtest/gtest.h>

#include <QUrl>

#include "zt_core/services/connectivity_source.h"

TEST(BackOfficeOnLoopback, OnlyTheDevEnvironmentOnLoopbackCounts) {
    const struct {
        const char* environment;
        const char* url;
        bool local;
    } cases[] = {
        {"dev", "http://127.0.0.1:8080/", true},
        {"dev", "http://127.3.0.1:8080/", true},
        {"dev", "http://localhost:8080/", true},
        {"dev", "http://[::1]:8080/", true},
        {"dev", "https://api.example.com/", false},
        {"dev", "http://10.0.0.5:8080/", false},
        {"staging", "http://127.0.0.1:8080/", false},
        {"prod", "http://localhost:8080/", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.environment) + " " + c.url);
        EXPECT_EQ(zt_core::backOfficeIsLocal(QString::fromLatin1(c.environment), QUrl(QString::fromLatin1(c.url))), c.local);
    }
}
