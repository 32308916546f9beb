#include "barlist/sort/key_order.h"

#include <algorithm>
#include <numeric>

namespace torvik {
namespace {

/// Keys that are equal, and the places that they take among all.
struct Tie {
    std::uint32_t begin;
    std::uint32_t end;
    bool exchanges;
};

struct Ranked {
    std::uint32_t position;
    std::uint32_t tie;
};

/// Does what an insertion sort of every `gap`-th item does, in linear time. Such a sort keeps equal items in their
/// order or, when they exchange, reverses it; so all items are laid out that way and dealt back to their chains.
void sortChains(std::vector<Ranked>& items, std::vector<Tie> ties, std::uint32_t gap) {
    struct Dealt {
        Ranked item;
        std::uint32_t chain;
    };
    std::vector<Dealt> inOrder(items.size());
    for (std::uint32_t at = 0; at < items.size(); ++at) {
        Tie& tie = ties[items[at].tie];
        inOrder[tie.exchanges ? --tie.end : tie.begin++] = {items[at], at % gap};
    }

    std::vector<std::uint32_t> nextPlace(gap);
    std::iota(nextPlace.begin(), nextPlace.end(), 0);
    for (const Dealt& dealt : inOrder) {
        items[nextPlace[dealt.chain]] = dealt.item;
        nextPlace[dealt.chain] += gap;
    }
}

} // namespace

std::vector<std::uint32_t> shellOrder(std::span<const SortKey> keys) {
    const auto count = static_cast<std::uint32_t>(keys.size());
    std::vector<std::uint32_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order,
                             [&](std::uint32_t a, std::uint32_t b) { return keys[a].figures < keys[b].figures; });

    std::vector<Tie> ties;
    std::vector<Ranked> items(count);
    for (std::uint32_t place = 0; place < count; ++place) {
        const SortKey& key = keys[order[place]];
        if (place == 0 || key.figures != keys[order[place - 1]].figures)
            ties.push_back({place, place, key.tiesExchange});
        ++ties.back().end;
        items[order[place]] = {order[place], static_cast<std::uint32_t>(ties.size() - 1)};
    }
    if (ties.size() == count) return order;

    for (std::uint32_t gap = count / 2; gap > 0; gap /= 2) sortChains(items, ties, gap);
    std::ranges::transform(items, order.begin(), &Ranked::position);
    return order;
}

} // namespace torvik
