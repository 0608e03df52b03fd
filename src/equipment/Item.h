#pragma once
// The item record: every run item (stat and ability runes) is one, and equipment pieces (Equipment) and
// material stacks (Material_Item) extend it. Records are shared: a list entry, an inventory slot and a reward
// line may all hold the same record (std::shared_ptr), so a change of `num` is seen by every holder.

#include <memory>
#include <string>

// Rank of an item. Equipment pieces reach Legend and Wonder through fusion; run items use Common to Unique.
enum class ItemRank : int { Common = 0, Rare = 1, Epic = 2, Unique = 3, Legend = 4, Wonder = 5 };

class Item {
public:
    Item() = default;
    virtual ~Item() = default;

    // true: a stat rune; false: an ability rune, and always false for equipment and materials.
    bool isStatus = false;
    // Rune id within its kind (stat runes 0 to 11, ability runes from 1); catalogue id for the others.
    int id = 0;
    std::string item_Name;
    // Carried and saved; no text shows it.
    std::string item_Eng_Name;
    // An ItemRank value (0 to 5). Kept as int because fusion counts it up and a template of the catalogue
    // stores its tier here; GetRankString gives empty text for a value outside 0 to 5.
    int itemRank = 0;
    // Image path under the data root (e.g. "Images/Materials/Material_1"); empty for no image. The sprite
    // factory turns the path into a picture.
    std::string sprite;
    std::string info;
    // Shown instead of `info` once the player already holds the ability rune.
    std::string info2;
    // Carried and saved; nothing reads it.
    int maxNum = 0;
    // Run items: copies held in this run. Materials and reward carriers: the amount.
    int num = 0;

    // `info`.
    virtual std::string GetStatString() const;
    // "<color=" + rank colour + ">" + item_Name + "</color>".
    virtual std::string GetNameString() const;
    // 1 for every record but equipment, which returns its slot kind.
    virtual int GetSort() const;
    // A new record of the same concrete kind with every field copied.
    virtual std::shared_ptr<Item> CopyItem() const;

    // Count changes saturate at the int range instead of wrapping (a developer grant adds 99 999 999 at once).
    void AddItem();
    void AddItem(int count);
    void CountUp(int count);
    const std::string& GetInfo() const { return info; }
    const std::string& GetInfoSecond() const { return info2; }
    ItemRank GetRank() const { return static_cast<ItemRank>(itemRank); }
    // The rank word ("일반" ... "마도구") in the same colour tag as GetNameString; empty for a rank outside
    // 0 to 5.
    std::string GetRankString() const;

    // "일반", "고급", "희귀", "신비", "전설", "마도구" for ranks 0 to 5; empty text otherwise.
    static std::string RankWord(int rank);
    // `a` + `b` clamped to the int range.
    static int SaturatingAdd(int a, int b);
};
