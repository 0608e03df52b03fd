#pragma once
// Physics layers by name. An object's `layer` (0 to 15) selects one bit; queries and the layer collision table
// take masks of those bits. The game names its layers once at start-up (SetLayerNames), so every template,
// query and test agrees on them.

#include <initializer_list>
#include <string>
#include <string_view>

class LayerMask {
public:
    // Box2D filters carry 16 category bits, so there are 16 layers.
    static constexpr int kLayerCount = 16;
    // A mask with every layer in it.
    static constexpr int kEverything = (1 << kLayerCount) - 1;

    // Names layers 0, 1, 2 ... in order; layers after the list have no name. Replaces earlier names.
    static void SetLayerNames(std::initializer_list<std::string_view> names);

    // The layer with this name, or -1 when the table has none (logged once per name: a typo in a template
    // would otherwise make a query silently find nothing).
    static int NameToLayer(std::string_view name);
    // The name of `layer`, or "" for an unnamed or out-of-range layer.
    static std::string_view LayerToName(int layer);
    // The mask of the named layers, e.g. GetMask("Enemy") or GetMask("Enemy", "Wall"). Unknown names add
    // nothing (and are logged once).
    template <class... Names>
    static int GetMask(const Names&... names) {
        return MaskOf({std::string_view(names)...});
    }
    static int GetMask(std::initializer_list<std::string_view> names) { return MaskOf(names); }
    // The bit of one layer; 0 for a layer out of range.
    static constexpr int Bit(int layer) { return layer >= 0 && layer < kLayerCount ? 1 << layer : 0; }

private:
    static int MaskOf(std::initializer_list<std::string_view> names);
};
