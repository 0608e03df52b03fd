#pragma once
// The outcome of a fusion or a conversion, revealed row by row: the new piece with its name, rank and
// level; for a fusion a row for the upgrade cap and then one for every statistic that changed (old ->
// new), half a second apart; for a conversion one row per gained special skill, half a second apart.
// The close controls (okPanel) show once every row is out. Rows are StatusField rows made from
// statusPanelObject; each ticks as it appears.
//
// The panel is on the game controller's panel stack while open; its picture attaches to `myPanel`.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "shell/UIPanelInfo.h"

#include <memory>
#include <vector>

class EffectPlayer;
class Equipment;
class EquipmentSlot;
class RectTransform;
class StatusField;
class Text;

class ResultPanel : public Component {
public:
    static constexpr float rowInterval = 0.5f;  // seconds of real time between two revealed rows

    UIPanelInfo myPanel;
    Ref<EquipmentSlot> panel;     // shows the new piece
    Ref<Text> nameText;
    Ref<Text> levelText;
    Ref<Text> rankText;
    Ref<Text> titleText;          // "합성 성공" / "변환 완료"
    Ref<RectTransform> parent;    // the rows' container
    Prefab statusPanelObject;     // makes a StatusField row
    std::vector<Ref<StatusField>> status;
    Ref<GameObject> okPanel;
    Ref<EffectPlayer> fx;         // the burst behind the new piece

    // A fusion: `tem` the base as it was, `resultTem` the new piece.
    void GetResult(std::shared_ptr<Equipment> tem, std::shared_ptr<Equipment> resultTem);
    // A conversion of `resultTem` (its new special skills).
    void GetResultConvert(std::shared_ptr<Equipment> resultTem);
    bool IsRevealing() const { return revealing_; }
    // Closes the panel (the close button).
    void Close();

private:
    void Begin(const std::shared_ptr<Equipment>& piece, const char* title);
    StatusField* AddRow();
    Routine RevealFusion(std::shared_ptr<Equipment> tem, std::shared_ptr<Equipment> resultTem);
    Routine RevealConvert(std::shared_ptr<Equipment> resultTem);
    RoutineHandle routine_;
    bool revealing_ = false;
};
