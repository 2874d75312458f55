// Icon types the tests give their units (an icon id's remainder by 128), named for the kind of
// unit the game's rules take them for.
#pragma once

namespace zarvonne::test {

inline constexpr int kIconHeadquarters = 0;
inline constexpr int kIconInfantry = 10;
inline constexpr int kIconArtillery = 16;
inline constexpr int kIconGenericAir = 40;
inline constexpr int kIconFighter = 41;
inline constexpr int kIconFighterBomber = 42;
inline constexpr int kIconLightBomber = 43;
inline constexpr int kIconCoastalGuns = 62;
inline constexpr int kIconDestroyer = 75;
inline constexpr int kIconGuerrilla = 111;
inline constexpr int kIconMissileArtillery = 121;

}  // namespace zarvonne::test
