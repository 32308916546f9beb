/*
 * Pins the text exchanged with a job tracking service: the JSON written from job and release
 * records, and what is read out of the service's replies. Expected documents are literal strings,
 * so member order, spacing and escaping are all part of the check. The reply tests mix good
 * replies with error pages, cut-off text and odd dates, for which the readers must give an empty
 * or shortened result.
 */
#include "exchange/tracker/tracker_json.h"

#include "core/records/job_record.h"
#include "core/records/release_record.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace torvik {
namespace {

TEST(TrackerDocuments, WriteEveryMemberAsAStringInTheServicesOrder) {
    JobRecord job;
    job.jobNumber = "2471";
    job.customer = "\"NEW\" TOWER ANNEX";
    job.jobName = " C:\\PLANS\tB ";
    // At 2000 to the ton this is 1.4995 and is written as 1. The release's 3000 further down is
    // 1.5 and is written as 2, so tons are rounded to the nearest and not cut.
    job.weightTotals.at(WeightTotals::totalRow, WeightColumn::ShippedStraight) = 2999;
    const std::string document = jobTrackerJobJson(job, false);
    EXPECT_TRUE(
        document.starts_with(R"({"jobNo": "2471","jobName": "C:\\PLANS\u0009B","contractor": "NEW TOWER ANNEX",)"))
        << document;
    EXPECT_TRUE(contains(document, R"("ctons": "0","shpd": "1","unsh": "",)"));
    EXPECT_TRUE(document.ends_with(R"("qtr": "","estCompar": ""})"));
    EXPECT_EQ(std::ranges::count(document, ':'), 29); // 28 members, and the drive's colon

    ReleaseRecord release;
    release.releaseNumber = "2471-03";
    release.weightTotals.at(WeightTotals::totalRow, WeightColumn::UnshippedBent) = 3000;
    const std::string releaseDocument = jobTrackerReleaseJson(release, "2471", false);
    EXPECT_TRUE(releaseDocument.starts_with(R"({"materialUsage": "","mat": "","grd": "","ordDate": "",)"));
    EXPECT_TRUE(contains(releaseDocument, R"("tons": "2","shpd": "","unsh": "2",)"));
    EXPECT_TRUE(contains(releaseDocument, R"("by": "","notes": ["","","","","","","","","",""],"shipperNo": "")"));
    // The 3000 that became 2 tons stands here unrounded.
    EXPECT_TRUE(contains(releaseDocument, R"("totals203": "0","totals204": "3000",)"));
    EXPECT_TRUE(releaseDocument.ends_with(R"("jobNo": "2471","releaseNo": "2471-03","deliveryDate": "",)"
                                          R"("fabDate": "","relsymbol": "","relBidItem": ""})"));
    EXPECT_EQ(jobTrackerUploadDocument(" 2471-03", "24\"71", "QUJD"),
              R"({"jobNo": "2471","releaseNo": "2471-03","documentData": "QUJD"})");
    // Quotes and backslashes are escaped here, not dropped: a password with a character missing
    // would be a different password.
    EXPECT_EQ(jobTrackerLoginJson("ann\"e", "p\\w"), R"({"userName":"ann\"e","passWord":"p\\w"})");
}

TEST(TrackerLogin, CutsTheTokenOnlyFromAReplyThatHoldsOne) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"user":"ann","token":"abc123","expires":1})", "abc123"},
        {"False", ""},
        {"wrong username or password", ""},
        {"", ""},
        {"<html>Service Unavailable</html>", ""}, // no token at all
        {R"({"token":")", ""},                    // nothing after it
        {R"({"token":"abc)", ""},                 // no end to it
    };
    for (const auto& [reply, token] : cases) EXPECT_EQ(cutLoginToken(reply), token) << reply;
}

TEST(TrackerOutdatedReleases, ReadsTheRecordsWithADate) {
    const std::string reply = R"([{"jobNo":"2471","releaseNo":"2471-03","deliveryDate":"2026-04-02T00:00:00Z"},)"
                              R"({"jobNo":"2471","releaseNo":"2471-04","deliveryDate":null},)"
                              R"({"jobNo":"88","releaseNo":"88-1","deliveryDate":"someday!!"},)"
                              R"({"jobNo":"9","releaseNo":"9-1","deliveryDate":"05/06/2026"}])";
    // A null or unreadable date drops its record, so the first and last of the four are left. A
    // time after the day is cut off.
    const std::vector<OutdatedRelease> read = readOutdatedReleases(reply);
    ASSERT_EQ(read.size(), 2U);
    EXPECT_EQ(read[0].jobNumber, "2471");
    EXPECT_EQ(read[0].releaseNumber, "2471-03");
    EXPECT_EQ(read[0].deliveryDate, "2026-04-02");
    EXPECT_EQ(read[1].releaseNumber, "9-1");
    EXPECT_TRUE(readOutdatedReleases("TRUE").empty());
    EXPECT_TRUE(readOutdatedReleases(R"({"releaseNo":"1"})").empty());
}

TEST(TrackerTexts, EncodeBytesAndAddressSegments) {
    EXPECT_EQ(base64Text(""), "");
    EXPECT_EQ(base64Text("M"), "TQ==");
    EXPECT_EQ(base64Text("Ma"), "TWE=");
    // The byte 0xff splits into the bits 111111, which is 63 or '/', and 11, padded to 110000,
    // which is 48 or 'w'. A byte taken as negative would spoil this.
    EXPECT_EQ(base64Text("Man\xff"), "TWFu/w==");
    EXPECT_EQ(addressSegment("12#3"), "12%233");
    EXPECT_EQ(addressSegment("A B/C?"), "A%20B%2FC%3F");
    EXPECT_EQ(addressSegment("2471-03"), "2471-03");
    EXPECT_EQ(addressSegment(""), "");
    // Dots need no escaping, but a segment of one or two dots alone would be resolved as a step in
    // the path, so it gives no value at all. An empty text does give one, the empty string.
    EXPECT_FALSE(addressSegment(".."));
    EXPECT_FALSE(addressSegment("."));
}

TEST(TrackerReplies, AreShownAsOnePrintableLineOfAtMostTwoHundredCharacters) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"\r\nthe second line", ""},
        {" Bad\x1b[2J \x7fGateway \nmore", "Bad [2J  Gateway"},
        {std::string(199, 'x') + "  " + std::string(99, 'y'), std::string(199, 'x') + "..."},
        {std::string(200, 'z') + "\n", std::string(200, 'z')},
    };
    // Control characters turn into blanks before the ends are trimmed. The 300 characters of x and
    // y are cut to 200, the blank left at the end goes, and three dots mark the cut. Exactly 200
    // before a line break get no dots.
    for (const auto& [reply, shown] : cases) EXPECT_EQ(replyFirstLine(reply), shown) << reply;
}

} // namespace
} // namespace torvik
