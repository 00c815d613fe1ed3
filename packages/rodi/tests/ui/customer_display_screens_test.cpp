// The customer display's welcome and cart screens and the elements every
// screen shares, on real widgets offscreen: logos from real files, the
// product's pictures taken away to reach the text fallbacks, the highlight
// of a new line on a clock the test moves.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <set>

#include <gtest/gtest.h>

#include "rodi/app/secondary/customer_display/cfd_app.h"
#include "rodi/app/secondary/customer_display/cfd_cart_screen.h"
#include "rodi/app/secondary/customer_display/cfd_common.h"
#include "rodi/app/secondary/customer_display/cfd_web_logo.h"
#include "rodi/app/secondary/customer_display/cfd_welcome_screen.h"
#include "zt_logging/console/developer_console.h"
#include "zt_testing/manual_timers.h"
#include "zt_testing/test_support.h"

using namespace rodi;

namespace {

// A picture file of one colour; its modification time set so a replacement
// reads as new.
void cfdWritePicture(const QString& path, const QColor& colour, const QDateTime& modified) {
    // The image is saved first and its time set afterwards, because saving stamps the file with
    // the current time. ReadWrite without Truncate leaves the saved bytes alone. A failed ASSERT
    // only leaves this helper: the failure is recorded, but the calling test runs on.
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "PNG"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// The screens take their timers and pictures from shared objects that outlive a test, so each test
// swaps in its own and puts the old ones back. Timers given through the fixture move only when a
// test calls advance(); Qt's own animations and sockets still run on real time and need the event
// loop.
struct CfdScreensFixture : ::testing::Test {
    CfdScreensFixture() {
        keptTimers = cfdScreenTimers();
        // The old factory is kept one line earlier; in the other order the destructor would
        // restore the manual timers and leave them to the next test. The timers member is ready
        // here because default member initializers run before the constructor body.
        cfdScreenTimers() = timers;
        keptAssets = cfdAssets();
        // The sink holds this fixture's address, so it has to be taken away before the fixture
        // dies.
        zt_logging::setDebugConsoleSink([this](const QString& line) { printed.push_back(line); });
    }
    ~CfdScreensFixture() override {
        // The empty sink goes in first, while the list of printed lines still exists. Restoring
        // the assets also undoes the picture loaders that single tests replace with empty ones.
        zt_logging::setDebugConsoleSink({});
        cfdAssets() = keptAssets;
        cfdScreenTimers() = keptTimers;
    }
    // The total is passed separately from the lines, so a test can give one that is not their sum.
    // Everything not named here keeps its value from the welcome state.
    static CustomerDisplayStatePtr cart(std::vector<CustomerCartLine> lines, double total = 0,
                                        std::optional<CustomerDisplayCustomer> customer = std::nullopt) {
        return CustomerDisplayState::welcome()->copyWith(
            {.screen = CfdScreen::cart, .brand = CustomerDisplayBrand{"Demo Store", "₹", std::nullopt},
             .customer = customer, .cart = std::move(lines), .cartTotal = total});
    }
    // The one value fills both the unit price and the line amount, whatever the quantity:
    // line("Rice", 5, 250) is a line of 250, not 1250. Modifiers and bundle entries stay empty.
    static CustomerCartLine line(const QString& name, double qty = 1, double value = 100) {
        return {name, qty, value, value, {}, {}};
    }
    bool printedLine(const QString& wanted) const {
        return std::find(printed.begin(), printed.end(), wanted) != printed.end();
    }
    std::shared_ptr<zt_testing::ManualTimers> timers = std::make_shared<zt_testing::ManualTimers>();
    std::shared_ptr<zt_core::TimerFactory> keptTimers;
    CfdAssetLoader keptAssets;
    std::vector<QString> printed;
    QTemporaryDir folder;
};

using CustomerDisplayScreens = CfdScreensFixture;

}  // namespace

TEST_F(CustomerDisplayScreens, TheWelcomeGreetsTheTrimmedStoreAboveItsLogoPlate) {
    EXPECT_EQ(CfdWelcomeScreen::greetingOf("  Demo Store "), "Welcome to Demo Store");
    EXPECT_EQ(CfdWelcomeScreen::greetingOf("   "), "Welcome");
    EXPECT_EQ(CfdWelcomeScreen::greetingOf(""), "Welcome");

    CfdApp app;
    app.resize(1280, 800);
    app.show();
    // Sends a state that differs only in its brand, then returns the screen the app shows, or null
    // if that is not a welcome screen. The default store name keeps its spaces, so the trimming is
    // checked through the app as well.
    const auto welcome = [&](const std::optional<QString>& logo, const char* store = "  Demo Store ") {
        app.setState(CustomerDisplayState::welcome()->copyWith({.brand = CustomerDisplayBrand{store, "₹", logo}}));
        return qobject_cast<CfdWelcomeScreen*>(app.currentScreen());
    };
    CfdWelcomeScreen* screen = welcome(std::nullopt);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->greeting(), "Welcome to Demo Store");
    EXPECT_EQ(screen->findChild<QLabel*>("cfdWelcomeProceed")->text(), "Please proceed to the counter");
    EXPECT_EQ(screen->findChild<QLabel*>("cfdWelcomeProduct")->text(), "Sellory");
    EXPECT_EQ(screen->plate()->shows(), CfdBrandLogoPlate::Shows::wordmark) << "no logo: the product wordmark";
    // 1280 × 0.55 = 704.
    EXPECT_EQ(screen->plate()->width(), 704) << "55 % of the window";

    const QString logo = folder.filePath("receipt_logo.png");
    cfdWritePicture(logo, Qt::red, QDateTime::fromSecsSinceEpoch(1'700'000'000));
    // The path with "?v=..." names no file on disk; the merchant's logo appears because the query
    // is cut off before the file is looked up.
    EXPECT_EQ(welcome(logo + "?v=1700000000000")->plate()->shows(), CfdBrandLogoPlate::Shows::merchant);
    EXPECT_EQ(welcome("https://cdn.example.test/logo.png?x=1")->plate()->shows(), CfdBrandLogoPlate::Shows::wordmark)
        << "a web address names no file here";
    const QString empty = folder.filePath("empty.png");
    // The unnamed QFile creates the file and closes it again at the end of the statement, which
    // leaves 0 bytes on disk.
    QFile(empty).open(QIODevice::WriteOnly);
    EXPECT_EQ(welcome(empty)->plate()->shows(), CfdBrandLogoPlate::Shows::wordmark);
    const QString notAPicture = folder.filePath("script.png");
    {
        // The scope closes the file, so its bytes are on disk before the plate tries to read it.
        QFile file(notAPicture);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho not a picture\n");
    }
    EXPECT_EQ(welcome(notAPicture)->plate()->shows(), CfdBrandLogoPlate::Shows::wordmark);

    // An empty image stands for a wordmark that cannot be drawn and pushes the plate to its last
    // fallback. The screen below is built after the change and used without an app around it; 800
    // × 0.55 = 440 gives its plate width.
    cfdAssets().wordmark = [](QSize) { return QImage(); };
    CfdWelcomeScreen fresh(nullptr);
    fresh.resize(800, 500);
    fresh.setState(CustomerDisplayState::welcome()->copyWith({.brand = CustomerDisplayBrand{"   ", "", std::nullopt}}));
    EXPECT_EQ(fresh.plate()->shows(), CfdBrandLogoPlate::Shows::text) << "no wordmark: the word itself";
    EXPECT_EQ(fresh.greeting(), "Welcome");
    EXPECT_EQ(fresh.plate()->width(), 440);
}

TEST_F(CustomerDisplayScreens, TheRoundLogoReadsTheFileBeforeTheQueryAndFallsBackToTheProductLogoThenTheInitial) {
    const QString logo = folder.filePath("logo.png");
    cfdWritePicture(logo, Qt::red, QDateTime::fromSecsSinceEpoch(1'700'000'000));
    CfdBrandLogo round(84, nullptr);
    round.setBrand(logo + "?v=3", "Bistro");
    EXPECT_EQ(round.shows(), CfdBrandLogo::Shows::merchant);
    EXPECT_EQ(round.source().path, logo);
    // The key joins the path, without its query, to the modification time in milliseconds:
    // 1'700'000'000 seconds become 1700000000000.
    EXPECT_EQ(round.source().key, logo + "@1700000000000");
    EXPECT_EQ(round.picture().pixelColor(20, 20), QColor(Qt::red));

    // The same path, a new picture: shown on the next message.
    cfdWritePicture(logo, Qt::green, QDateTime::fromSecsSinceEpoch(1'700'000'100));
    // The path is unchanged, but the file is now stamped 100 seconds later, so its key ends in
    // 1700000100000 instead of 1700000000000. Stamping by hand keeps two quick writes from sharing
    // one time, which would make the new picture look like the old one.
    round.setBrand(logo + "?v=4", "Bistro");
    EXPECT_EQ(round.picture().pixelColor(20, 20), QColor(Qt::green));

    const QString empty = folder.filePath("empty.png");
    QFile(empty).open(QIODevice::WriteOnly);
    round.setBrand(empty, "Bistro");
    EXPECT_EQ(round.shows(), CfdBrandLogo::Shows::productLogo) << "a 0-byte file";
    round.setBrand(folder.filePath("missing.png"), "Bistro");
    EXPECT_EQ(round.shows(), CfdBrandLogo::Shows::productLogo);

    // With the product logo gone as well, the initial is the last thing left to show.
    cfdAssets().productLogo = [](QSize) { return QImage(); };
    struct Row {
        const char* name;
        const char* letter;
    };
    // Empty and blank names fall back to "B", while "  bistro" reaches "B" by trimming and
    // upper-casing. Since those three agree, the "zaffran" row is the one that shows the letter
    // really comes from the name.
    for (const Row& row : {Row{"", "B"}, Row{"   ", "B"}, Row{"  bistro", "B"}, Row{"zaffran", "Z"}}) {
        round.setBrand(std::nullopt, row.name);
        EXPECT_EQ(round.shows(), CfdBrandLogo::Shows::letter) << row.name;
        EXPECT_EQ(round.letter(), row.letter) << row.name;
    }
}

TEST_F(CustomerDisplayScreens, AWebLogoIsFetchedOverTheWebWithinItsSizeAndAsAPictureOnly) {
    EXPECT_TRUE(CfdWebLogoFetcher::allowedUrl("https://cdn.example.test/logo.png"));
    EXPECT_TRUE(CfdWebLogoFetcher::allowedUrl("http://cdn.example.test/logo.png"));
    for (const char* refused : {"file:///etc/passwd", "https:///logo.png", "ftp://x/y", "javascript:alert(1)"})
        EXPECT_FALSE(CfdWebLogoFetcher::allowedUrl(refused)) << refused;

    QImage small(8, 8, QImage::Format_ARGB32);
    small.fill(Qt::blue);
    QByteArray png;
    {
        // The buffer writes straight into png; leaving the scope closes it before the bytes are
        // used.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        small.save(&buffer, "PNG");
    }
    EXPECT_EQ(CfdWebLogoFetcher::decode(png).size(), QSize(8, 8));
    EXPECT_TRUE(CfdWebLogoFetcher::decode("<script>alert(1)</script>").isNull());
    // These bytes begin with the same PNG that decoded two lines above, so it is the length,
    // kMaxBytes plus the picture, that gets them refused.
    EXPECT_TRUE(CfdWebLogoFetcher::decode(png + QByteArray(CfdWebLogoFetcher::kMaxBytes, '\0')).isNull())
        << "more than 5 MiB is no logo";

    // Another scheme is never asked for: the product logo at once.
    CfdBrandLogo round(84, nullptr);
    round.setBrand("ftp://cdn.example.test/plain.png?v=1", "Bistro");
    EXPECT_EQ(round.shows(), CfdBrandLogo::Shows::productLogo);

    // A loopback web server: a picture is shown, a script in its place is not,
    // and an https address it answers without TLS fails.
    QTcpServer server;
    // No port is given, so the system picks a free one. The server runs in the test's own thread
    // and answers only while spinUntil turns the event loop.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    std::vector<QTcpSocket*> peers;
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        // Takes waiting connections until nextPendingConnection() returns null. The sockets are
        // children of the server and go with it.
        while (QTcpSocket* peer = server.nextPendingConnection()) {
            // The socket is also the context object, so the handler is dropped together with it.
            // The picture is captured by value and does not depend on the outer variable.
            QObject::connect(peer, &QTcpSocket::readyRead, peer, [peer, png] {
                const QByteArray asked = peer->readAll();
                const QByteArray body = asked.contains("/logo.png") ? png : QByteArray("<script>alert(1)</script>");
                // Content-Length is counted from the body actually chosen, so the client knows
                // where the answer ends. disconnectFromHost() still sends what was written before
                // it closes.
                peer->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                peer->disconnectFromHost();
            });
        }
    });
    const QString port = QString::number(server.serverPort());
    const QString picture = QStringLiteral("http://127.0.0.1:%1/logo.png").arg(port);
    round.setBrand(picture, "Bistro");
    // Two waits, because there are two steps: the fetcher holds the picture first, then the round
    // logo has to take it over.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return !CfdWebLogoFetcher::instance().image(picture).isNull(); }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return round.shows() == CfdBrandLogo::Shows::merchant; }));
    // The server answers this address with status 200 too, so the failure comes from the bytes not
    // being a picture. The logo is checked right after failed() turns true, so it must already
    // have dropped back by then.
    const QString script = QStringLiteral("http://127.0.0.1:%1/logo.sh").arg(port);
    round.setBrand(script, "Bistro");
    ASSERT_TRUE(zt_testing::spinUntil([&] { return CfdWebLogoFetcher::instance().failed(script); }));
    EXPECT_EQ(round.shows(), CfdBrandLogo::Shows::productLogo);
    const QString noTls = QStringLiteral("https://127.0.0.1:%1/logo.png").arg(port);
    round.setBrand(noTls, "Bistro");
    // Checked before the event loop runs again, when no answer can have arrived. This fixes the
    // state shown between asking and failing.
    EXPECT_EQ(round.shows(), CfdBrandLogo::Shows::loading);
    ASSERT_TRUE(zt_testing::spinUntil([&] { return CfdWebLogoFetcher::instance().failed(noTls); }));
    EXPECT_EQ(round.shows(), CfdBrandLogo::Shows::productLogo);
}

TEST_F(CustomerDisplayScreens, TheHeaderShowsTheTotalAndACustomerLineOnlyWhenThereIsOne) {
    CfdApp app;
    app.resize(1280, 800);
    app.show();
    struct Row {
        std::optional<CustomerDisplayCustomer> customer;
        const char* line;
    };
    // The separator appears only when name and number are both there. A customer with two empty
    // parts reads the same as no customer at all.
    const Row rows[] = {{CustomerDisplayCustomer{"Asha", "9876543210"}, "Asha  ·  9876543210"},
                        {CustomerDisplayCustomer{"", "9876543210"}, "9876543210"},
                        {CustomerDisplayCustomer{"Asha", ""}, "Asha"},
                        {CustomerDisplayCustomer{"", ""}, ""},
                        {std::nullopt, ""}};
    for (const Row& row : rows) {
        app.setState(cart({line("Tea")}, 1234.5, row.customer));
        auto* screen = qobject_cast<CfdCartScreen*>(app.currentScreen());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->header()->customerLine(), QString::fromUtf8(row.line));
        EXPECT_EQ(screen->header()->storeName(), "Demo Store");
        EXPECT_EQ(screen->header()->label(), "TOTAL");
        // The cart holds one line of 100, yet the header shows 1234.5, grouped and with two
        // decimals.
        EXPECT_EQ(screen->header()->amount(), "₹ 1,234.50") << "the message's total, not a sum of lines";
    }
}

TEST_F(CustomerDisplayScreens, EveryPaymentKindHasItsOwnIcon) {
    std::set<QString> names;
    // The loop counts on the kinds being numbered from 0 without gaps and on "other" being the
    // last. A kind added after it would not be checked.
    for (int i = 0; i <= int(PaymentMethodKey::other); ++i) {
        const auto key = PaymentMethodKey(i);
        const QImage icon = CfdPaymentIcons::icon(key, QColor(kCfdIndigo), 32);
        // One pixel that is not fully transparent is enough, and both loops stop at the first. An
        // icon that failed to load or draw has none.
        bool drawn = false;
        for (int y = 0; y < icon.height() && !drawn; ++y)
            for (int x = 0; x < icon.width() && !drawn; ++x) drawn = qAlpha(icon.pixel(x, y)) > 0;
        EXPECT_TRUE(drawn) << paymentMethodKeyName(key).toStdString();
        // The set keeps one entry for kinds that share an icon, so its size counts different
        // icons, not payment kinds. Giving a kind its own new icon changes the 13 below.
        names.insert(CfdPaymentIcons::iconName(key));
    }
    EXPECT_EQ(CfdPaymentIcons::iconName(PaymentMethodKey::other), "payment_card");
    EXPECT_EQ(CfdPaymentIcons::iconName(PaymentMethodKey::weChat), CfdPaymentIcons::iconName(PaymentMethodKey::npci));
    EXPECT_EQ(names.size(), 13u) << "the four foreign wallets share the bank";
}

TEST_F(CustomerDisplayScreens, TheCartCountsLinesAndItsPillsTrimTheQuantity) {
    for (const auto& [count, text] : std::vector<std::pair<std::size_t, QString>>{{0, "0 items"}, {1, "1 item"}, {2, "2 items"}})
        EXPECT_EQ(cfdItemCount(count), text);
    CfdCartScreen screen(nullptr);
    screen.resize(1280, 800);
    screen.setState(cart({line("Rice", 5, 250)}, 250));
    EXPECT_EQ(screen.countText(), "1 item") << "lines, not their quantities";
    screen.setState(cart({}, 0));
    EXPECT_EQ(screen.countText(), "0 items");

    struct Pill {
        double qty;
        const char* text;
    };
    // A whole quantity loses its decimals, and others get exactly two: 3.0 gives "3", 1.5 gives
    // "1.50", 1.333 is rounded to "1.33".
    const Pill pills[] = {{3.0, "× 3"}, {1.5, "× 1.50"}, {1.333, "× 1.33"}, {0.25, "× 0.25"}};
    std::vector<CustomerCartLine> lines;
    for (const Pill& pill : pills) lines.push_back(line("Item", pill.qty, 10));
    screen.setState(cart(lines, 40));
    EXPECT_EQ(screen.countText(), "4 items");
    // An ASSERT, because the loop below reads rows 0 to 3 and must not run on a shorter list.
    ASSERT_EQ(screen.list()->count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(screen.list()->row(i).pillText(), QString::fromUtf8(pills[i].text));
    // The quantity of this row is 3, but the amount is the line's own 10, not multiplied again.
    EXPECT_EQ(screen.list()->row(0).amountText(), "₹ 10.00");
}

TEST_F(CustomerDisplayScreens, ABundleLineShowsItsNameTwoBulletsThenTheItalicModifiers) {
    CfdCartScreen screen(nullptr);
    screen.resize(1280, 800);
    CustomerCartLine combo{"Burger Combo", 1, 300, 300, "Extra cheese, No onion", {"1× Cola (Ice, Lemon)", "2× Fries"}};
    screen.setState(cart({combo, line("")}, 400));
    CfdCartRow& row = screen.list()->row(0);
    // The row's texts and their rectangles depend on the width, so the row is laid out for the
    // list's width before they are read. The screen is not shown in this test.
    row.heightFor(screen.list()->viewport()->width());
    const auto& texts = row.texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].part, CfdCartRow::Part::name);
    EXPECT_EQ(texts[0].text, "Burger Combo");
    EXPECT_EQ(texts[1].text, "\u2022  1× Cola (Ice, Lemon)");
    EXPECT_EQ(texts[2].text, "\u2022  2× Fries");
    EXPECT_EQ(texts[3].part, CfdCartRow::Part::modifiers);
    EXPECT_EQ(texts[3].text, "Extra cheese, No onion");
    // Each text starts no higher than the end of the one before, so name, bullets and modifiers
    // stack without covering each other.
    for (std::size_t i = 1; i < texts.size(); ++i) EXPECT_GE(texts[i].rect.top(), texts[i - 1].rect.bottom());
    EXPECT_GT(screen.list()->rowRect(0).height(), screen.list()->rowRect(1).height());
    // An empty name and no extras: only the (empty) name line.
    CfdCartRow& plain = screen.list()->row(1);
    plain.heightFor(screen.list()->viewport()->width());
    ASSERT_EQ(plain.texts().size(), 1u);
    EXPECT_EQ(plain.texts()[0].text, "");
}

TEST_F(CustomerDisplayScreens, ANewLineIsTintedAndScrolledIntoViewAndNothingElseIs) {
    CfdApp app;
    app.resize(800, 500);
    app.show();
    CustomerCartLine tall{"Family Feast", 1, 900, 900, "Extra sauce", {"2× Burger", "2× Fries", "2× Cola (Ice)"}};
    std::vector<CustomerCartLine> lines{tall, tall};
    app.setState(cart(lines, 1800));
    auto* screen = qobject_cast<CfdCartScreen*>(app.currentScreen());
    ASSERT_NE(screen, nullptr);
    CfdCartList* list = screen->list();
    EXPECT_EQ(list->highlighted(), -1) << "the message that makes the screen highlights nothing";

    lines.push_back(tall);
    app.setState(cart(lines, 2700));
    // The same screen object has to survive the update. A new one would treat this as its first
    // message and highlight nothing.
    ASSERT_EQ(app.currentScreen(), screen);
    EXPECT_EQ(list->highlighted(), 2);
    EXPECT_GT(list->verticalScrollBar()->maximum(), 0) << "three rows overflow the window";
    EXPECT_EQ(list->verticalScrollBar()->value(), 0) << "the scroll waits for the next frame";
    // Moving the clock by 0 ms fires what was due at once, here the scroll put off to the next
    // frame. Only then is there an animation to look at.
    timers->advance(std::chrono::milliseconds(0));
    ASSERT_NE(list->scrollAnimation(), nullptr);
    EXPECT_EQ(list->scrollAnimation()->duration(), 280);
    EXPECT_EQ(list->scrollAnimation()->easingCurve().type(), QEasingCurve::OutCubic);
    // Scroll and tint run on Qt's real clock, so the test waits for them. The manual clock stands
    // still meanwhile, and the highlight cannot run out however long this takes.
    ASSERT_TRUE(zt_testing::spinUntil([&] { return list->verticalScrollBar()->value() == list->verticalScrollBar()->maximum(); }));
    ASSERT_TRUE(zt_testing::spinUntil([&] { return list->tintOf(2) == 1.0; })) << "tinted over 400 ms";
    // 0 + 599 ms is one short of the 600 ms delay, and the next step of 1 ms reaches it. The tint
    // then fades out on real time, hence the wait after it.
    timers->advance(std::chrono::milliseconds(599));
    EXPECT_EQ(list->highlighted(), 2);
    timers->advance(std::chrono::milliseconds(1));
    EXPECT_EQ(list->highlighted(), -1) << "cleared after 600 ms";
    ASSERT_TRUE(zt_testing::spinUntil([&] { return list->tintOf(2) == 0.0; }));

    // A quantity change: no tint, no scroll.
    list->verticalScrollBar()->setValue(0);
    lines[1].qty = 3;
    app.setState(cart(lines, 4500));
    EXPECT_EQ(list->highlighted(), -1);
    // With no timer armed, neither a highlight nor a put-off scroll is pending, so the bar staying
    // at 0 is not just a matter of checking too early.
    EXPECT_EQ(timers->armedCount(), 0u);
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    EXPECT_EQ(list->row(1).pillText(), "× 3");

    // One removed and one added in the same message: still three, no tint.
    lines.erase(lines.begin());
    // The list goes from three to two to three before it is sent. A highlight needs the number of
    // lines to grow; a new name in the last place is not enough.
    lines.push_back(line("Water"));
    app.setState(cart(lines, 3700));
    EXPECT_EQ(list->row(2).line().name, "Water");
    EXPECT_EQ(list->highlighted(), -1);
    EXPECT_EQ(timers->armedCount(), 0u);

    // A highlight whose delay ends after the screen went does nothing.
    lines.push_back(line("Juice"));
    // Three lines become four, so index 3 is highlighted and its 600 ms delay is left running on
    // the manual clock.
    app.setState(cart(lines, 3800));
    EXPECT_EQ(list->highlighted(), 3);
    app.setState(CustomerDisplayState::welcome());
    ASSERT_TRUE(zt_testing::spinUntil([&] { return qobject_cast<CfdWelcomeScreen*>(app.currentScreen()) != nullptr; }));
    // 700 ms passes the 600 ms delay after the welcome screen has taken over. Nothing is checked
    // afterwards: the test is that the late timer does not reach into the cart screen that went.
    timers->advance(std::chrono::milliseconds(700));
}

TEST_F(CustomerDisplayScreens, TheScreensAt1280And800) {
    const QString logo = folder.filePath("logo.png");
    {
        QImage image(200, 200, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor("#E11D48"));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRect(20, 20, 160, 160));
        p.setPen(Qt::white);
        p.setFont(CfdText::base(Qt::white, 90, QFont::Bold).font);
        p.drawText(image.rect(), Qt::AlignCenter, "D");
        // The painter has to let go of the image before it is saved.
        p.end();
        ASSERT_TRUE(image.save(logo));
    }
    std::vector<CustomerCartLine> lines{
        {"Masala Dosa", 2, 120, 240, "Extra chutney", {}},
        {"Burger Combo", 1, 300, 300, "No onion, Extra cheese", {"1× Cola (Ice, Lemon)", "2× Fries"}},
        {"Filter Coffee", 1.5, 40, 60, "", {}},
        {"A product with a very long name that does not fit on one line of the display at all", 1, 999, 999, "", {}}};
    // The lines add up to 240 + 300 + 60 + 999 = 1599, while the total sent is 1534.5; the display
    // shows the total as given.
    const auto cartState = CustomerDisplayState::welcome()->copyWith(
        {.screen = CfdScreen::cart, .brand = CustomerDisplayBrand{"Demo Store", "₹", logo + "?v=1"},
         .customer = CustomerDisplayCustomer{"Asha", "9876543210"}, .cart = lines, .cartTotal = 1534.5});
    const auto welcomeNoLogo = CustomerDisplayState::welcome()->copyWith(
        {.brand = CustomerDisplayBrand{"  Demo Store ", "₹", std::nullopt}});
    const auto welcomeLogo = welcomeNoLogo->copyWith({.brand = CustomerDisplayBrand{"Demo Store", "₹", logo}});
    // The pictures go next to the test program, for a person to look at. The test checks that they
    // can be saved, not what is on them.
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(shots);
    for (const int width : {1280, 800}) {
        CfdApp app;
        // Both windows are 16:10: 1280 × 800 and 800 × 500.
        app.resize(width, width * 10 / 16);
        app.show();
        const auto shoot = [&](const CustomerDisplayStatePtr& state, const QString& name) {
            app.setState(state);
            // While one screen fades into the next, a grab would catch a mix of both, so the
            // picture waits until no fade is left. A failed ASSERT leaves only this lambda, not
            // the test.
            ASSERT_TRUE(zt_testing::spinUntil([&] { return app.fade() == nullptr; }));
            zt_testing::spinFor(50);
            EXPECT_TRUE(app.grab().save(shots + QStringLiteral("/customer_display_%1_%2.png").arg(name).arg(width)));
        };
        shoot(welcomeNoLogo, QStringLiteral("welcome"));
        shoot(welcomeLogo, QStringLiteral("welcome_logo"));
        shoot(cartState, QStringLiteral("cart"));
        // A copy, so that the second width starts again from the four lines.
        std::vector<CustomerCartLine> more = lines;
        more.push_back({"Gulab Jamun", 4, 30, 120, "", {}});
        app.setState(cartState->copyWith({.cart = more, .cartTotal = 1654.5}));
        timers->advance(std::chrono::milliseconds(0));
        // 450 ms of real time outlasts both the 280 ms scroll and the 400 ms tint. The manual
        // clock has not moved past 0 ms, so the new line is still highlighted in the picture.
        zt_testing::spinFor(450);
        EXPECT_TRUE(app.grab().save(shots + QStringLiteral("/customer_display_cart_added_%1.png").arg(width)));
    }
}
