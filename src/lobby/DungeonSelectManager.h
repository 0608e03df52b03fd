#pragma once
// The lobby's dungeon choice. A dungeon opens once the one before it has been cleared (its stored record
// "DungeonRecord" + number reaches 600 s); choosing one copies its map set into GameController::mapset,
// which the next run plays, and refreshes the lobby's name, picture, best time and too-low flag.
//
// One per lobby, reached through DungeonSelectManager::instance (null off the lobby). Every UI reference is
// optional: with none set the selector works headless and the *String mirrors hold what the texts show.
// Needs a GameController to choose anything (without one a choice is logged and refused).

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "shell/Mapset.h"

#include <string>
#include <vector>

class Text;

class DungeonSelectManager : public Component {
public:
    static inline Ref<DungeonSelectManager> instance;

    // A record of this many seconds means the dungeon was cleared (and the next one is open).
    static constexpr int kClearRecord = 600;

    // --- Editor-set objects (all optional) ---
    Ref<Text> mainText;                       // the chosen dungeon's name
    std::vector<Ref<GameObject>> dungeonImages;  // one lobby picture per stageId; only the chosen one shows
    std::vector<Ref<GameObject>> ClosedImages;   // lock overlay i is hidden once dungeon i is cleared
    Ref<Text> surviveText;                    // best time of the chosen dungeon

    // The lobby's dungeon entries (their buttons call SelectMapset on them). Filled from DungeonList::Dungeons()
    // when the selector wakes with none set.
    std::vector<Mapset> mapsets;

    // What the texts show (kept whether or not the texts exist).
    std::string mainString;
    std::string surviveString;

    // The opening rule: stage 0 always, stage s once the record of s - 1 is at least 600.
    static bool CanOpen(int stageId);
    // The best-time text of a record in seconds: "최고 기록 : {m}분{s}초", or "클리어" from 600 on.
    static std::string RecordText(int record);

    // Chooses `maps` and closes every open panel. A locked dungeon shows "이전 던전을 클리어 해주세요",
    // keeps the previous choice and returns false.
    bool ChangeDungeon(const Mapset& maps);
    // The same without closing the panels.
    bool ChangeDungeonNonAbb(const Mapset& maps);
    // Hides the lock overlay of every cleared dungeon, then re-selects the current choice (texts and the
    // too-low flag). Runs 1 s after the lobby starts.
    void RefreshClosedImage();
    // surviveText = RecordText(the record of dungeon `id`).
    void RefreshTime(int id);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool Choose(const Mapset& maps, bool closePanels);
    void SetText(const Ref<Text>& text, std::string& mirror, std::string value);
};
