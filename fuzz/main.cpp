// libFuzzer's way in. TORVIK_FUZZ_TARGET names the target; fuzz/run sets it.
#include "fuzz/number_mutation.h"
#include "fuzz/targets.h"
#include "support/starter_shop.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

struct Campaign {
    // Stays without a run function until a name matches, which is how LLVMFuzzerInitialize() tells
    // that none did.
    torvik::FuzzTarget target{};
    torvik::TestWorkstation starter;
};

// libFuzzer hands its callbacks no context.
std::unique_ptr<Campaign> campaign;

// Names the files seed-1, seed-2 and so on. The folder must exist, since opening a stream creates
// none.
void writeSeeds(const std::string& folder) {
    int number = 0;
    for (const std::string& seed : campaign->target.seeds(campaign->starter))
        std::ofstream(folder + "/seed-" + std::to_string(++number), std::ios::binary) << seed;
}

} // namespace

// libFuzzer calls this before any input, so the other callbacks can count on the campaign being
// there.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    campaign = std::make_unique<Campaign>();
    const char* name = std::getenv("TORVIK_FUZZ_TARGET");
    for (const torvik::FuzzTarget& target : torvik::fuzzTargets())
        if (name && target.name == name) campaign->target = target;
    if (!campaign->target.run) {
        std::cerr << "TORVIK_FUZZ_TARGET names no target\n";
        std::exit(EXIT_FAILURE);
    }
    if (const char* folder = std::getenv("TORVIK_FUZZ_SEEDS")) writeSeeds(folder);
    return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* bytes, std::size_t size, std::size_t room);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* bytes, std::size_t size, std::size_t room, unsigned seed) {
    // An empty input must go this way, as withOtherNumbers() divides by the size. Otherwise even
    // seeds take libFuzzer's own changes and odd ones exchange numbers.
    if (size == 0 || seed % 2 == 0) return LLVMFuzzerMutate(bytes, size, room);
    const std::string changed = torvik::withOtherNumbers({bytes, bytes + size}, seed);
    // A longer number can make the input outgrow its buffer; copy() stops at the room given and
    // returns the new size.
    return changed.copy(reinterpret_cast<char*>(bytes), room);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    campaign->target.run({reinterpret_cast<const char*>(bytes), size}, campaign->starter);
    return 0;
}
