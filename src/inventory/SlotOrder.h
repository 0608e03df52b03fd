#pragma once
// The order the list screens show their slots in. The design sorts by taking, again and again, the slot with
// the smallest key (the first one in list order on ties) and moving it to the front of its container; what
// that leaves is the keys from largest to smallest, and among equal keys the later slot of the list first.
// SlotsByKey gives that order directly (and in n log n rather than n² for a list of hundreds).

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "equipment/Item.h"

#include <algorithm>
#include <cstddef>
#include <vector>

class SlotOrder {
public:
    // By rank (the inventory's first sort).
    static int RankKey(const Item& item) { return item.itemRank; }
    // By kind, then template: rings first, heads last, higher template ids first within a kind.
    static int KindKey(const Item& item) { return item.GetSort() * 1000 + item.id; }

    // The slots of `slots` that hold an item and are not being destroyed, in the order above.
    template <class Slot, class KeyOf>
    static std::vector<Slot*> SlotsByKey(const std::vector<Ref<Slot>>& slots, KeyOf keyOf) {
        struct Keyed {
            Slot* slot;
            int key;
            std::size_t index;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(slots.size());
        for (std::size_t i = 0; i < slots.size(); ++i) {
            Slot* s = slots[i].Get();
            if (!s || !s->item || s->gameObject()->IsDestroyed()) continue;
            keyed.push_back({s, keyOf(*s->item), i});
        }
        std::sort(keyed.begin(), keyed.end(),
                  [](const Keyed& a, const Keyed& b) { return a.key != b.key ? a.key > b.key : a.index > b.index; });
        std::vector<Slot*> out;
        out.reserve(keyed.size());
        for (const Keyed& k : keyed) out.push_back(k.slot);
        return out;
    }
};
