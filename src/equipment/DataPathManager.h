#pragma once
// The three named save files. Every other saved key lives in the save store's default file (SaveKeys).
// The ".es3" names are only file names inside our store; they are kept so the file table reads the same
// everywhere (logs, the developer panel, migration notes).

#include <string>

class DataPathManager {
public:
    // The player record ("playerData").
    static inline const std::string playerData_FilePath = "Data/playerData.es3";
    // The equipment inventory list ("equipmentSlots") and the equipped set ("equipedData").
    static inline const std::string equipment_Inven_FilePath = "Data/equipment_Inven.es3";
    // The material stacks ("materialSlots").
    static inline const std::string material_Inven_FilePath = "Data/material_Inven.es3";
};
