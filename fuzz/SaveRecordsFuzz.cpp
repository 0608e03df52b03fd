// The save layout's record decoders (the player record, one list element, a list of each allowed kind) on
// any stored text. Nothing may crash, and whatever decodes must be written back as text that decodes to the
// same record: the writer produces only what the reader accepts.
//
// Input: one byte that picks the decoder, then the stored JSON text.

#include "FuzzTarget.h"

#include "equipment/PlayerData.h"
#include "equipment/SaveLayout.h"
#include "equipment/Item.h"

#include <string>

namespace {
using Json = nlohmann::ordered_json;

std::string Text(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

void PlayerRecord(const Json& j) {
    PlayerData d;
    std::string error;
    if (!SaveLayout::FromJson(j, d, error)) return;
    const std::string once = Text(SaveLayout::ToJson(d));
    PlayerData again;
    FuzzCheck(SaveLayout::FromJson(Json::parse(once), again, error), "a written player record reads back");
    FuzzCheck(Text(SaveLayout::ToJson(again)) == once, "a player record reads back as written");
}

void Element(const Json& j) {
    std::string error;
    const auto item = SaveLayout::ItemFromJson(j, error);
    if (!item) return;
    const std::string once = Text(SaveLayout::ToJson(*item));
    const auto again = SaveLayout::ItemFromJson(Json::parse(once), error);
    FuzzCheck(again != nullptr, "a written element reads back");
    FuzzCheck(Text(SaveLayout::ToJson(*again)) == once, "an element reads back as written");
}

void List(const Json& j, SaveLayout::ListKind kind) {
    std::vector<std::shared_ptr<Item>> list;
    std::string error;
    if (!SaveLayout::ListFromJson(j, kind, list, error)) return;
    const std::string once = Text(SaveLayout::ListToJson(list));
    std::vector<std::shared_ptr<Item>> again;
    FuzzCheck(SaveLayout::ListFromJson(Json::parse(once), kind, again, error), "a written list reads back");
    FuzzCheck(again.size() == list.size(), "a list keeps its length");
    FuzzCheck(Text(SaveLayout::ListToJson(again)) == once, "a list reads back as written");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const Json j = Json::parse(data + 1, data + size, nullptr, false);
    if (j.is_discarded()) return 0;
    switch (data[0] % 5) {
        case 0: PlayerRecord(j); break;
        case 1: Element(j); break;
        case 2: List(j, SaveLayout::ListKind::AnyItem); break;
        case 3: List(j, SaveLayout::ListKind::EquipmentOnly); break;
        default: List(j, SaveLayout::ListKind::MaterialOnly); break;
    }
    return 0;
}
