// Which addresses lie in the game server's internal area: the same scheme,
// host and port, and a path at or below the area's, however it is spelled.
#include <gtest/gtest.h>

#include <string>

#include "online/web_address.h"

namespace {

constexpr const char* Base = "http://127.0.0.1:8080/vtrinternal";

TEST(WebAddress, PagesOfTheAreaAreInside) {
    for (const char* url : {
             "http://127.0.0.1:8080/vtrinternal",
             "http://127.0.0.1:8080/vtrinternal/",
             "HTTP://127.0.0.1:8080/vtrinternal/errors/sound-files.htm",
             "http://127.0.0.1:8080/vtrinternal/highscore.html?week=1#top",
             "http://127.0.0.1:8080/vtrinternal/./errors/../title.jpg",
             "http://127.0.0.1:8080/other/../vtrinternal/a.htm",
         })
        EXPECT_TRUE(IsInArea(url, Base)) << url;
    // A port left out is the scheme's own.
    EXPECT_TRUE(IsInArea("http://Game.Test:80/vtrinternal/a", "http://game.test/vtrinternal"));
    EXPECT_TRUE(IsInArea("https://game.test/vtrinternal/a", "https://game.test:443/vtrinternal/"));
    EXPECT_TRUE(IsInArea("http://[::1]:8080/vtrinternal", "http://[::1]:8080/vtrinternal"));
}

TEST(WebAddress, EverythingElseIsOutside) {
    for (const char* url : {
             "http://127.0.0.1:8081/vtrinternal",
             "https://127.0.0.1:8080/vtrinternal",
             "http://localhost:8080/vtrinternal",
             "http://127.0.0.1:8080/",
             "http://127.0.0.1:8080",
             "http://127.0.0.1:8080/vtrinternalx/a.htm",
             "http://127.0.0.1:8080/VTRINTERNAL/a.htm",
             "http://127.0.0.1:8080/vtrinternal/../etc",
             "http://127.0.0.1:8080/vtrinternal/%2e%2E/etc",
             "http://127.0.0.1:8080/vtrinternal/..%2fetc",
             "http://127.0.0.1:8080/vtrinternal\\..\\etc",
             "http://127.0.0.1:8080/other?next=/vtrinternal",
             // The address of the area inside another address.
             "http://elsewhere.test/http://127.0.0.1:8080/vtrinternal",
             "http://elsewhere.test/?http://127.0.0.1:8080/vtrinternal",
             "http://127.0.0.1:8080@elsewhere.test/vtrinternal",
             "http://127.0.0.1:8080.elsewhere.test/vtrinternal",
             "file:///vtrinternal/a.htm",
             "javascript:alert(1)//http://127.0.0.1:8080/vtrinternal",
             "/vtrinternal/a.htm",
             "http://127.0.0.1:8080/vtrinternal/a b",
             "http://127.0.0.1:99999/vtrinternal",
         })
        EXPECT_FALSE(IsInArea(url, Base)) << url;
    EXPECT_FALSE(IsInArea("http://127.0.0.1:8080/vtrinternal", "not an address"));
}

}  // namespace
