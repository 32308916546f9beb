/*
 * Checks how a shop's companies, cutting option and customer variants are read from text files on
 * an in-memory disk. Company data comes from a table, or from a single company's file when there
 * is no table. Variants come from name fragments that are matched against the company's name, and
 * each variant prepares that name in its own way.
 */
#include "core/settings/companies.h"

#include "core/shop.h"
#include "support/memory_disk.h"

#include <gtest/gtest.h>

namespace torvik {
namespace {

struct ShopProfile : testing::Test {
    MemoryDisk disk;
    Settings settings;

    // The table is loaded again on each call, so a file put on the disk between two calls takes
    // effect.
    CompanyProfile company(int number) {
        return companyLines(number, loadCompanyTable(settings, disk), settings, disk);
    }
};

TEST_F(ShopProfile, WithoutATableTheInstallationIsCompanyOne) {
    // Text from the exclamation mark on is not part of the profile.
    disk.put(settings.miscFolder + "comp.TXT", "Own\r\n2\r\n3\r\n4\r\nFax 5!private\r\n");
    const CompanyProfile own{"Own", "2", "3", "4", "Fax 5"};
    for (const int number : {0, 1, 201}) EXPECT_EQ(company(number), own) << number;
    EXPECT_EQ(company(2), CompanyProfile{});
}

TEST_F(ShopProfile, TheTableOnTheDataDriveComesFirst) {
    disk.put(settings.miscFolder + "companyx.TXT", "Local\r\n");
    EXPECT_EQ(company(1)[0], "Local");

    // Each company takes five lines, so the sixth starts company 2. The file ends early, and the
    // fields it does not reach stay empty.
    disk.put(R"(C:\QUENRA\DATA\MISC\companyx.TXT)", "1\r\n2\r\n3\r\n4\r\n5\r\nSecond\r\nStreet");
    EXPECT_EQ(company(2), (CompanyProfile{"Second", "Street"}));
    EXPECT_EQ(insertCompanyNumber("logo*\\*.bmp", 12), "logo12\\12.bmp");
}

// The option needs both the customer's setting and the file: either one alone leaves it off. Sizes
// are trimmed and put in capitals.
TEST_F(ShopProfile, TheCuttingOptionNeedsItsFile) {
    settings.customerStyle101 = true;
    EXPECT_FALSE(loadCutOptionPreferences(settings, disk).cutOptionMode);

    PreferenceFile file(35);
    file.setValue(32, " 10m");
    disk.put(R"(C:\QUENRA\SYSTEM\parmsVT.txt)", file.text());
    const CutOptions options = loadCutOptionPreferences(settings, disk);
    EXPECT_TRUE(options.cutOptionMode);
    EXPECT_EQ(options.cutOptionSizes.front(), "10M");
    EXPECT_EQ(options.cutOptionSizes.back(), "");
    EXPECT_FALSE(loadCutOptionPreferences(Settings(), disk).cutOptionMode);
}

TEST(CustomerVariants, FollowTheNameInEachVariantsForm) {
    using V = CustomerVariants;
    const struct {
        const char* file;
        bool V::*flag;
        bool on;
    } cases[] = {
        {"customerStyleBanner=o'neil-a&b", &V::customerStyleBanner, true},
        {"customerStyleBanner=", &V::customerStyleBanner, false},
        {"customerStyleStateCerts=B ST|INC", &V::customerStyleStateCerts, true},
        {"customerStyleStateCerts=BST|INC", &V::customerStyleStateCerts, false},
        {"customerStyleBarListStyle5=OTHER|STEEL", &V::customerStyleBarListStyle5, true},
        {"customerStyleBarListStyle5=OTHER|", &V::customerStyleBarListStyle5, false},
        {"customerStyleDropInchZero=NEILA", &V::customerStyleDropInchZero, true},
        {"customerNoSummaryInBatch=A&BSTEEL", &V::customerNoSummaryInBatch, true},
        {"customerDeliveryReceipt=A&B STEEL", &V::customerDeliveryReceipt, false},
        {"customerDeliveryReceipt=-A&BSTEEL", &V::customerDeliveryReceipt, true},
        {"customerStyleTaggedColumns=ONEIL-AB", &V::customerStyleTaggedColumns, true},
        {"customerStyleTaggedColumns=ONEILA&B", &V::customerStyleTaggedColumns, true},
        {"customerStyleTaggedColumns=ONEILAB", &V::customerStyleTaggedColumns, false},
        {"customerStyleCutSheet=STEEL\ncustomerStyleStockRuns=ONEIL", &V::customerStyleCutSheet, false},
        {"customerStyleShortageNote=MILL ROAD", &V::customerStyleShortageNote, false},
        {"customerStyleShortageNote=MILL ROAD\ncustomerStyleStockRuns=ONEIL", &V::customerStyleShortageNote, true},
    };
    for (const auto& c : cases) {
        const V variants = customerVariantsOf({"O'Neil - A&B Steel, Inc.", "1 Mill Road"}, parseNameFragments(c.file));
        EXPECT_EQ(variants.*c.flag, c.on) << c.file;
    }
}

// These variants are asked with the company of a job instead of being fixed when the file is read.
// Points and case are ignored, so "A.B.C. Steel" matches "ABC STEEL".
TEST_F(ShopProfile, SomeVariantsFollowTheJobsCompany) {
    disk.put(settings.miscFolder + "variants.TXT", "isCustomerDetailingVariant=ABC STEEL\r\n");
    const CustomerVariants variants = setCustomerVariantFlags(settings, disk);
    EXPECT_TRUE(variants.isCustomerDetailingVariant({"A.B.C. Steel"}));
    EXPECT_FALSE(variants.isCustomerBarListVariant({"A.B.C. Steel"}));
}

} // namespace
} // namespace torvik
