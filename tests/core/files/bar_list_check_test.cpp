/*
 * Checks the two judgements made on a bar list from elsewhere: barListFileDamage looks at the
 * whole file and answers with the reason for refusing it, and isSoundBarListHeader looks at a
 * decoded header alone. Both tests start from one sound list that the store itself has saved and
 * then spoil a single thing, so a refusal can be traced to that change.
 */
#include "core/files/bar_list_files.h"
#include "core/text/text.h"
#include "data_files_fixture.h"
#include "support/junk_bytes.h"
#include "support/straight_line.h"

namespace torvik {
namespace {

// A file that comes from elsewhere is judged by its length, its header and its lines before anything is taken from
// it. The list of 1234-1 has two lines, #5 and #6; its file is 3,000 + 2 x 500 = 4,000 bytes.
struct IncomingFiles : DataFiles {
    // The drive and folder must exist before the save. The members below are already set when this
    // body runs, so good can be used here, and bytes is then filled with what the store really
    // wrote.
    IncomingFiles() {
        disk.addDrive('E');
        disk.makeFolder("E:\\IN\\");
        BarListHeader header = headerOf("1234", "1234-1");
        header.job.jobName = "HARBOR SCHOOL";
        header.job.contractTons = 120;
        header.release.materialUsage = "FOOTINGS";
        header.release.weightTotals.at(WeightTotals::totalRow, WeightColumn::UnshippedBent) = 4000;
        store.saveBarList(good, header, std::vector{straightLine(4, "5", 480), straightLine(2, "6", 240)});
        bytes = disk.read(good);
    }

    const std::string good = R"(E:\IN\1234-1.DET)";
    std::string bytes;
};

/// The file with `replacement` written over it at `offset`.
std::string overwritten(std::string bytes, std::size_t offset, std::string_view replacement) {
    // As many bytes are taken out as are put in, so the file keeps its length and can be refused
    // only for its content.
    bytes.replace(offset, replacement.size(), replacement);
    return bytes;
}

/// A 32-bit number as the files hold it.
std::string littleEndian(std::uint32_t value) {
    std::string bytes(4, '\0');
    // The lowest byte goes first: 600,000 is 0x000927C0 and becomes C0 27 09 00.
    for (std::size_t at = 0; at < 4; ++at) bytes[at] = static_cast<char>((value >> (8 * at)) & 0xFFU);
    return bytes;
}

TEST_F(IncomingFiles, EachFileIsTakenOrRefusedForWhatIsWrongWithIt) {
    // The job's contract tons follow its name, customer and two one-letter fields: 8 + 25 + 25 + 1 + 1 = 60 bytes
    // into the job record. The release's material usage follows its 8-byte old number.
    constexpr std::size_t contractTons = barListJobOffset + 60;
    constexpr std::size_t materialUsage = barListReleaseOffset + 8;
    struct Case {
        const char* name;
        std::string bytes;
        const char* anyNumber; ///< What the refusal says, or nothing where the file is taken.
        const char* atLeastOne;
    };
    const std::string header = bytes.substr(0, 3000);
    // The two expectations part where no whole line follows the header: 3,000 and 3,499 bytes pass
    // the plain check but not the one that wants a line. At 3,700 bytes one line is whole, and the
    // 200 bytes after it are ignored by both.
    const Case cases[] = {
        {"a good file", bytes, "", ""},
        {"3,000 random bytes", junkBytes(3000, 501), "its header", "its header"},
        {"3,100 random bytes", junkBytes(3100, 501), "its header", "its header"},
        {"4,000 random bytes", junkBytes(4000, 7), "its header", "its header"},
        {"a header cut short", bytes.substr(0, 2999), "after 2999 bytes", "after 2999 bytes"},
        {"a header alone", header, "", "no whole line"},
        {"a header and a cut line", bytes.substr(0, 3499), "", "no whole line"},
        {"a good line and a cut one", bytes.substr(0, 3700), "", ""},
        {"a random second line", header + bytes.substr(3000, 500) + junkBytes(500, 3), "1 of its lines",
         "1 of its lines"},
        {"a control character in a header text", overwritten(bytes, materialUsage + 3, "\x07"), "its header",
         "its header"},
        {"more contract tons than a job weighs", overwritten(bytes, contractTons, littleEndian(600'000)), "its header",
         "its header"},
        {"an empty file", "", "", "after 0 bytes"},
    };
    for (const Case& each : cases) {
        disk.put(good, each.bytes);
        const std::string any = barListFileDamage(good, disk);
        const std::string one = barListFileDamage(good, disk, LinesRequired::AtLeastOne);
        // An empty answer means that the file is taken, so this compares whether it was refused at
        // all before the text is looked at.
        EXPECT_EQ(any.empty(), *each.anyNumber == '\0') << each.name << ": " << any;
        EXPECT_TRUE(contains(any, each.anyNumber)) << each.name << ": " << any;
        EXPECT_EQ(one.empty(), *each.atLeastOne == '\0') << each.name << ": " << one;
        EXPECT_TRUE(contains(one, each.atLeastOne)) << each.name << ": " << one;
    }
    // A file that is not there is not called damaged, even when a line is required; the caller has
    // to check for it separately.
    EXPECT_EQ(barListFileDamage(R"(E:\IN\MISSING.DET)", disk, LinesRequired::AtLeastOne), "");
}

TEST_F(IncomingFiles, AHeaderIsSoundOnlyWithPrintableTextsAndWeightsWithinReach) {
    const BarListHeader sound = store.loadBarListHeader(good).value();
    EXPECT_TRUE(isSoundBarListHeader(sound));
    BarListHeader changed = sound;
    changed.job.reserved = std::string(35, '\x01');
    EXPECT_TRUE(isSoundBarListHeader(changed)) << "reserved bytes are not judged";

    // The weights go past the limit by one pound, above it and below it, so that moving the limit
    // or testing only one side would show.
    const std::pair<const char*, void (*)(BarListHeader&)> faults[] = {
        {"a note with a line feed", [](BarListHeader& h) { h.release.note[9] = "TOP\nBARS"; }},
        {"a job name with a DEL", [](BarListHeader& h) { h.job.jobName = "HARBOR\x7F"; }},
        {"a release weight over 500,000 tons",
         [](BarListHeader& h) {
             h.release.weightTotals.at(3, WeightColumn::ShippedBent) = static_cast<std::int32_t>(heaviestWeightLbs + 1);
         }},
        {"a job weight below -500,000 tons",
         [](BarListHeader& h) {
             h.job.weightTotals.at(20, WeightColumn::ShippedStraight) =
                 static_cast<std::int32_t>(-heaviestWeightLbs - 1);
         }},
        {"an epoxy weight over reach",
         [](BarListHeader& h) { h.release.epoxyTotalLbs = static_cast<std::int32_t>(heaviestWeightLbs + 1); }},
        {"a tag count below 0", [](BarListHeader& h) { h.release.lastTagNumber = -1; }},
    };
    for (const auto& [name, fault] : faults) {
        // Each fault starts from the sound header again; otherwise the first fault would hide
        // whether the later ones are noticed.
        changed = sound;
        fault(changed);
        EXPECT_FALSE(isSoundBarListHeader(changed)) << name;
    }
}

} // namespace
} // namespace torvik
