// Every data file. The first line is a file's path below C:\QUENRA\, and the rest its bytes.
#include "cad/session/drawing_settings.h"
#include "core/files/bundling_file.h"
#include "core/files/companion_files.h"
#include "core/files/estimating_files.h"
#include "core/files/job_master.h"
#include "core/files/last_used.h"
#include "core/files/shop_tables.h"
#include "core/files/stock_lap_files.h"
#include "core/files/unit_price_files.h"
#include "core/files/zip_archive.h"
#include "core/install/load_shop.h"
#include "core/records/record_codec.h"
#include "core/settings/preference_file.h"
#include "core/text/text.h"
#include "fuzz/fuzzed_workstation.h"
#include "fuzz/list_uses.h"
#include "fuzz/targets.h"
#include "jobs/custom_layout.h"
#include "jobs/job_fields.h"
#include "jobs/job_totals.h"
#include "jobs/picker/recent_releases.h"
#include "jobs/releases/release_columns.h"
#include "print/barlist/printout_texts.h"
#include "support/stored_release.h"

#include <algorithm>

namespace torvik {
namespace {

// Ends in a backslash, so that a name from the table below can be joined to it as it stands.
constexpr const char* root = R"(C:\QUENRA\)";
constexpr std::string_view listName = R"(DATA\BARLISTS\1234-1.DET)";

// Gives C:\QUENRA\DATA\BARLISTS\1234-1.DET, the path under which the list is stored, opened and
// given its companions.
std::string listPath() {
    return root + std::string(listName);
}

// The shop is loaded before the list is used, so that the work is done after whatever the input's
// file did to the load.
void startAndWork(FuzzedWorkstation& station) {
    loadShop(station.workstation);
    useList(headerOfRelease("1234-1"), mixedSampleLines(), station);
}

// Only sample lines of type ZZ are used, the code that sampleBendType() gives its type. If one of
// the two changes without the other, the seed's own type is no longer bent here.
void bendOwnType(FuzzedWorkstation& station) {
    station.shop.customBendTypes = loadShapes(station.workstation);
    for (const BarlineRecord& line : mixedSampleLines())
        if (line.typ.trimmed() == "ZZ") useLine(line, imperialUnits, station);
}

// The tables are replaced before any line is used, and every sample line is then worked with them,
// whatever its type.
void deductPins(FuzzedWorkstation& station) {
    station.shop.pins = loadPinTables(station.shop, station.disk);
    for (const BarlineRecord& line : mixedSampleLines()) useLine(line, imperialUnits, station);
}

/// The lines on which a delivery is signed for come from the shop's own files when it has them.
void startAndSign(FuzzedWorkstation& station) {
    loadShop(station.workstation);
    receivedByBlockText(station.shop, station.disk);
    // Switched on after the load, so that it holds for the list below whatever the load left in
    // the settings.
    station.shop.settings.receivedByBlock = true;
    useList(headerOfRelease("1234-1"), mixedSampleLines(), station, BarlistStyle::Landscape);
}

void openList(FuzzedWorkstation& station) {
    // value() throws when the store gives no list, so the checks below run only on a list that was
    // really loaded.
    const StoredBarList list = station.store.loadBarList(listPath()).value();
    requireListReloads(list.header, list.lines, station);
    useList(list.header, list.lines, station);
}

void showJobs(FuzzedWorkstation& station) {
    // The merge runs ahead of the load, so that whatever it puts in the store is among the jobs
    // shown and saved back. That is why both the job master and its update file lead here.
    mergeRivavivirUpdates(station.workstation);
    const std::vector<JobRecord> jobs = station.store.loadJobs();
    for (const JobRecord& job : jobs) {
        for (int field = 1; field <= jobFieldCount; ++field) jobCellText(job, field, station.shop);
        exceedsContractTons(job, station.shop);
    }
    station.store.saveJobs(jobs);
}

void showReleases(FuzzedWorkstation& station) {
    const std::vector<ReleaseRecord> releases = station.store.loadReleases("1234");
    for (const ReleaseRecord& release : releases)
        for (int field = 1; field <= ReleaseField::count; ++field) releaseCellText(release, field, station.shop);
    sumReleaseTotalsIntoJob({}, releases, station.shop);
    station.store.saveReleases("1234", releases);
    // Compares the number of releases only: three that were loaded must be three again after the
    // save. What each one holds is not compared.
    requireInvariant(station.store.loadReleases("1234").size() == releases.size(), "no release is lost in a save");
}

void copyCompanions(FuzzedWorkstation& station) {
    // The load is an argument of the save, so it is finished before the save begins to write to
    // the same path.
    saveCompanions(listPath(), loadCompanions(listPath(), station.disk), station.disk);
}

void layOutJobs(FuzzedWorkstation& station) {
    // Set before the layout is loaded, since the load is handed these settings.
    station.shop.settings.savedGridLayouts = true;
    jobColumns(loadCustomLayout("rmjob.dat", jobFieldCount, station.shop.settings, station.disk), station.shop);
}

void sortRecentReleases(FuzzedWorkstation& station) {
    RecentReleases recent(station.workstation);
    recent.load();
    recent.sort(RecentReleaseOrder::FileDate);
    recent.save("1234-1");
    releasesReportLines(recent.lines(), station.clock.now());
}

void unzipJobs(FuzzedWorkstation& station) {
    // The entry's name is the one under which layDownSamples() zips its job, so the seed's archive
    // has what is looked for.
    unzipBytes(station.disk.read(root + std::string(R"(DATA\JOBMAS.zip)")), "JOBMAS.TXT");
}

/// The small tables that are read when they are wanted.
void readTables(FuzzedWorkstation& station) {
    // All of these tables are read whichever of them the input replaced; the others are as the
    // starter's disk has them. The job 1234, the run 7 and the release 1234-1 must agree with the
    // names in dataFiles, or an input's file would be put on the disk and never read.
    const Shop& shop = station.shop;
    saveStockLap3(loadStockLap3(shop, station.disk), shop, station.disk);
    loadBundlingTable("1234", shop, station.disk);
    loadSacCodes(0, "1234", shop.settings, station.disk);
    loadPriceParameters(shop.settings, station.disk);
    readRunRecord("7", shop.settings, station.disk);
    readLastUsed(LastUsed::Job, shop.settings, station.disk, station.script);
    getDwgSettings("1234-1", shop.settings, station.disk);
    // Prices are saved back only when there were some to load.
    if (const auto prices = loadUnitPrices("1234", "I", station.workstation))
        saveUnitPrices("1234", *prices, station.workstation);
}

// Pairs a path below the root with the work that reads that file. The name is a view, so it has to
// refer to text that outlives the table, as the literals do.
struct DataFile {
    std::string_view name;
    void (*use)(FuzzedWorkstation&);
};

// A name is matched letter for letter, case included: "SYSTEM\PARMS.TXT" is found,
// "SYSTEM\parms.txt" is not. seeds() goes through this table too, so a new row gets its seed
// without further work.
constexpr DataFile dataFiles[] = {
    {listName, openList},
    {R"(DATA\BARLISTS\1234-1.DEE)", copyCompanions},
    {R"(DATA\BARLISTS\1234-1.DEC)", copyCompanions},
    {R"(DATA\BARLISTS\1234-1.DES)", readTables},
    {R"(DATA\JOBMAS.TXT)", showJobs},
    {R"(DATA\JOBMAS.UPD)", showJobs},
    {R"(DATA\JOBMAS.zip)", unzipJobs},
    {R"(DATA\REL\1234.REL)", showReleases},
    {R"(DATA\MATERIAL\MATERIAL.TXT)", startAndWork},
    {R"(DATA\BENDING\PLIVANE.DAT)", bendOwnType},
    {R"(DATA\BENDING\PINSIZES.TXT)", deductPins},
    {R"(DATA\BENDING\PINSIZ90.TXT)", deductPins},
    {R"(DATA\BENDING\bd.TXT)", startAndWork},
    {R"(DATA\MACROS\DEFAULT)", startAndWork},
    {R"(DATA\UNITPRIC\1234)", readTables},
    {R"(DATA\BUNDLING\1234)", readTables},
    {R"(DATA\ESTIMATE\SACCODES.TXT)", readTables},
    {R"(DATA\VTRUNID\7.INP)", readTables},
    {R"(SYSTEM\PARMS.TXT)", startAndWork},
    {R"(SYSTEM\PARMSCAD.TXT)", startAndWork},
    {R"(SYSTEM\PARMS.que)", startAndWork},
    {R"(SYSTEM\PARMSCAD.que)", startAndWork},
    {R"(SYSTEM\PARMSDRV.TXT)", startAndWork},
    {R"(SYSTEM\parmsVT.txt)", startAndWork},
    {R"(SYSTEM\bupS.TXT)", startAndWork},
    {R"(SYSTEM\Stocklap.TXT)", startAndWork},
    {R"(SYSTEM\parmsort.TXT)", startAndWork},
    {R"(SYSTEM\Stockla3.TXT)", readTables},
    {R"(SYSTEM\pricparm.TXT)", readTables},
    {R"(SYSTEM\ppptr.TXT)", readTables},
    {R"(SYSTEM\misc\comp.TXT)", startAndWork},
    {R"(SYSTEM\misc\companyx.TXT)", startAndWork},
    {R"(SYSTEM\misc\variants.TXT)", startAndWork},
    {R"(SYSTEM\misc\recut.TXT)", startAndWork},
    {R"(SYSTEM\misc\recdby.txt)", startAndSign},
    {R"(SYSTEM\misc\recdbyalso.txt)", startAndSign},
    {R"(SYSTEM\misc\markuppersize.txt)", startAndWork},
    {R"(SYSTEM\misc\lastjob.TXT)", readTables},
    {R"(SYSTEM\misc\lastrelz.TXT)", sortRecentReleases},
    {R"(SYSTEM\misc\rmjob.dat)", layOutJobs},
};

void run(std::string_view input, const TestWorkstation& starter) {
    const std::string_view name = takeUpTo('\n', input);
    const DataFile* file = std::ranges::find(dataFiles, name, &DataFile::name);
    // An input whose first line names no file of the table ends here, before a workstation is made
    // for it.
    if (file == std::end(dataFiles)) return;
    FuzzedWorkstation station("", starter);
    // The starter's files come first and the input's file after them; the other way round, the
    // assignment would drop the file being tried.
    station.disk = starter.disk;
    station.disk.put(root + std::string(name), input);
    unlessRefused([&] { file->use(station); });
}

// The type code is the one bendOwnType() picks lines by. The formula for BC opens its bracket in
// the second geometry line and closes it in the third, so these two belong together and keep their
// order.
CustomBendTypeRecord sampleBendType() {
    CustomBendTypeRecord type;
    type.typeCode = "ZZ";
    type.dimLetters = "ABCHK";
    type.tagFormulaPart1 = "A+B+C";
    type.geometryLines[0] = "AB=PI/2";
    type.geometryLines[1] = "BC=ARCSIN(++";
    type.geometryLines[2] = "H/C)";
    type.geometryLines.back() = "[<6,0-02][0-03-]";
    type.rightTriangles[0] = "CHK";
    type.dimFormulas[0] = "O=B+K";
    type.hookSpecs[0] = "A90";
    type.bendCodes = {1, 2, 4};
    return type;
}

/// The cutting optimiser's preferences with its option on and sizes of its own.
std::string cutOptionSample() {
    PreferenceFile lines(200);
    lines.setValue(31, "Y");
    for (int line = 32; line <= 43; ++line) lines.setValue(line, std::to_string(line - 29) + "M");
    return lines.text();
}

/// Lays down a sound file of each kind that a new installation lacks.
void layDownSamples(FuzzedWorkstation& station, const TestWorkstation& starter) {
    const BarListHeader header = headerOfRelease("1234-1");
    const std::string preferences = starter.disk.read(root + std::string(R"(SYSTEM\PARMS.TXT)"));
    const std::string cadPreferences = starter.disk.read(root + std::string(R"(SYSTEM\PARMSCAD.TXT)"));
    // Each of the 80 marks becomes "6,", which makes 80 sixes in one line with a comma behind the
    // last as well.
    const std::string pins = replaceAll(std::string(80, '#'), "#", "6,");
    std::string layout = "Custom\r\n";
    // Seven lines for each field, two of them its number: field 3 gives Name, 3, two empty lines,
    // 3, 1 and ON.
    for (int field = 1; field <= jobFieldCount; ++field)
        layout += replaceAll("Name\r\n#\r\n\r\n\r\n#\r\n1\r\nON\r\n", "#", std::to_string(field));
    const std::pair<const char*, std::string> samples[] = {
        {R"(DATA\JOBMAS.UPD)", encodeRecord(header.job)},
        {R"(DATA\JOBMAS.zip)", zipBytes("JOBMAS.TXT", encodeRecord(header.job))},
        {R"(DATA\BENDING\PLIVANE.DAT)", encodeRecord(sampleBendType())},
        {R"(DATA\BENDING\PINSIZES.TXT)", pins},
        {R"(DATA\BENDING\PINSIZ90.TXT)", pins},
        {R"(SYSTEM\misc\variants.TXT)", "customerStyleCutSheet=E\r\ncustomerStyleBanner=E|R\r\n"},
        {R"(SYSTEM\misc\rmjob.dat)", layout},
        // An update's templates: the shop's lines again, with the prompts that the update brings.
        {R"(SYSTEM\PARMS.que)", preferences},
        {R"(SYSTEM\PARMSCAD.que)", cadPreferences},
        {R"(SYSTEM\PARMSDRV.TXT)", "C:\r\n"},
        {R"(SYSTEM\parmsVT.txt)", cutOptionSample()},
        {R"(SYSTEM\misc\recdby.txt)", "Checked by the foreman\r\nCount every bundle\r\n"},
        {R"(SYSTEM\misc\recdbyalso.txt)", "Received in good order\r\n"},
    };
    for (const auto& [name, bytes] : samples) station.disk.put(root + std::string(name), bytes);
    // From here on the program's own savers write the files, so their form follows the code that
    // reads them. The bar list is saved with its header and no lines, and the companions are
    // empty.
    station.store.saveBarList(listPath(), header, {});
    station.store.saveJobs({&header.job, 1});
    station.store.saveReleases("1234", {&header.release, 1});
    saveCompanions(listPath(), {}, station.disk);
    RecentReleases(station.workstation).save("1234-1");
}

std::vector<std::string> seeds(const TestWorkstation& starter) {
    // Counts the file's bytes only; the name and its line end come on top. A file of 8000 bytes is
    // cut to its first 6500, and a shorter one is taken whole.
    constexpr std::size_t longestSeed = 6500;
    FuzzedWorkstation station("", starter);
    station.disk = starter.disk;
    layDownSamples(station, starter);
    std::vector<std::string> inputs;
    for (const DataFile& file : dataFiles) {
        const std::string path = root + std::string(file.name);
        // A file that neither the starter nor the samples provide gets four short lines, so that
        // every row of the table still has a seed.
        const std::string bytes = station.disk.has(path) ? station.disk.read(path) : "5\r\n2.5,3\r\nY\r\n20-06\r\n";
        inputs.push_back(std::string(file.name) + '\n' + bytes.substr(0, longestSeed));
    }
    return inputs;
}

} // namespace

FuzzTarget dataFilesTarget() {
    return {"data_files", run, seeds};
}

} // namespace torvik
