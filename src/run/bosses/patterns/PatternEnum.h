#pragma once
// The numbers of the bullet patterns; each name is also the pattern's class.

enum class PatternEnum {
    RandomSpreadBoom = 0,
    Rotate360Pattern = 1,
    ConePattern = 2,
    ShotGunPattern = 3,
    CrossPattern = 4,
    AllAroundPattern = 5,
    MuchineGunPattern = 6,
};
