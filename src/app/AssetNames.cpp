/*
 * Holds four fixed tables of asset names and checks them against what a platform has loaded. The
 * spans and CheckNamedAssets read the same tables, so a name added to one reaches both the callers
 * and the check with no other edit. The check asks the platform's graphics for pictures and fonts
 * and its audio for sounds and tracks, and stops at the first name that fails. The assets must be
 * loaded before it runs, or it reports names that are merely not there yet.
 */
#include "app/AssetNames.h"

#include "platform/Platform.h"

namespace nubo {
namespace {

// Kept in plain byte order, capitals before small letters, which makes a gap or a double easy to
// spot. The check walks the list from the top, so the order decides only which of several absent
// pictures is reported.
constexpr const char* kPictures[] = {
    "ExtraItem2xGems",
    "ExtraItemAmmo",
    "ExtraItemInvincible",
    "ExtraItemMagneticBullet",
    "ExtraItemMissile",
    "ExtraItemShield",
    "ExtraItemSpeed",
    "ExtraItemSuperBullet",
    "ExtraItemTime",
    "ExtraItemTimeFreezed",
    "Slot_Center_100",
    "Slot_Center_200",
    "Slot_Center_500",
    "Slot_Center_Enjoy",
    "spr_BG0",
    "spr_BG1",
    "spr_BG2",
    "spr_BG3",
    "spr_BG4",
    "spr_BG5",
    "spr_BG6",
    "spr_BG7",
    "spr_BG8",
    "spr_BG9",
    "spr_BGFogEffect",
    "spr_BGMenu",
    "spr_BGWall",
    "spr_BGWallShade",
    "spr_Ball",
    "spr_Block",
    "spr_BonusCapture",
    "spr_BonusEnlarge",
    "spr_BonusFire",
    "spr_BonusFireBall",
    "spr_BonusGlow",
    "spr_BonusLive",
    "spr_BonusMultiBall",
    "spr_BonusReduceSpeed",
    "spr_BonusSafe",
    "spr_BrickBlue",
    "spr_BrickBomb",
    "spr_BrickElectro",
    "spr_BrickElectroEffect",
    "spr_BrickGold",
    "spr_BrickGreen",
    "spr_BrickOrange",
    "spr_BrickPink",
    "spr_BrickRed",
    "spr_BrickRobot",
    "spr_BrickSilver",
    "spr_BrickSpinner",
    "spr_BrickTeal",
    "spr_BrickViolet",
    "spr_BrickYellow",
    "spr_BtnBack",
    "spr_BtnExitGame",
    "spr_BtnFollowFB",
    "spr_BtnFollowTW",
    "spr_BtnFullScreen",
    "spr_BtnHighScore",
    "spr_BtnInfo",
    "spr_BtnLeaderBoardService",
    "spr_BtnLeaderboard",
    "spr_BtnMenuPlay",
    "spr_BtnMusicOnOff",
    "spr_BtnNext",
    "spr_BtnNormalControl",
    "spr_BtnOptions",
    "spr_BtnPause",
    "spr_BtnPauseResume",
    "spr_BtnRate",
    "spr_BtnSfxOnOff",
    "spr_BtnSlideControl",
    "spr_BtnWebsite",
    "spr_BtnZKW",
    "spr_DailyRewardBlock",
    "spr_DailyRewardPanel",
    "spr_EnemyBossAttack",
    "spr_EnemyBossGetHit",
    "spr_EnemyBossStand",
    "spr_EnemyRobotAttack",
    "spr_EnemyRobotGetHit",
    "spr_EnemyRobotStand",
    "spr_EnemyUFO",
    "spr_FlagBra",
    "spr_FlagCze",
    "spr_FlagDan",
    "spr_FlagEng",
    "spr_FlagFra",
    "spr_FlagGer",
    "spr_FlagIta",
    "spr_FlagNed",
    "spr_FlagRom",
    "spr_FlagSpa",
    "spr_GameOver",
    "spr_HighScoreEntered",
    "spr_HintRim",
    "spr_HudBar",
    "spr_LogoNubo",
    "spr_LogoStudio",
    "spr_MessageBox",
    "spr_MessageBoxCancel",
    "spr_MessageBoxOk",
    "spr_NameField",
    "spr_PlayerBaseGear",
    "spr_PlayerBaseNew",
    "spr_PlayerBat",
    "spr_PlayerBatFire",
    "spr_PlayerBatFireBullet",
    "spr_PlayerBatFireMove",
    "spr_PlayerDeath",
    "spr_PlayerLives",
    "spr_PlayerRun",
    "spr_PlayerSafe",
    "spr_PlayerStand",
    "spr_TextPanel",
    "spr_TutorialFinger",
    "spr_pt_line",
    "spr_pt_smoke",
    "spr_pt_spark",
    "spr_pt_square",
    "spr_pt_star",
};

// These must be effects, not music: a name here that the audio holds as music fails the check just
// as an absent one does.
constexpr const char* kSounds[] = {
    "jin_DeathJingle",       "snd_BonusCollect",
    "snd_BonusCollectLive",  "snd_BonusElectricSafe",
    "snd_BonusFireBall",     "snd_BrickBomb",
    "snd_BrickBreak",        "snd_BrickElectric",
    "snd_EnemyBossApproach", "snd_EnemyBossEnter",
    "snd_EnemyBossGetHit",   "snd_EnemyExplosion1",
    "snd_EnemyExplosion2",   "snd_EnemyRobotApproach",
    "snd_EnemyRobotGetHit1", "snd_EnemyRobotGetHit2",
    "snd_EnemyUFO",          "snd_EnemyUFOGetHit",
    "snd_MenuBack",          "snd_MenuCancel",
    "snd_MenuLeftRight",     "snd_MenuOk",
    "snd_MenuWheelWin",      "snd_PlayerBullet",
    "snd_PlayerEnlarge",     "snd_PlayerHitBall",
    "snd_PlayerTransfGun",   "snd_ScorePointIncrease",
};

constexpr const char* kFonts[] = {
    "font0", "font1", "font_Main", "font_MainHuge", "font_MainLarge", "font_Menu", "font_Selection",
};

// By their numbers (audio/MusicManager.h).
constexpr const char* kTracks[] = {"7", "8", "9", "10"};

}  // namespace

// The span points into a constant table that lives as long as the program, so callers may keep it;
// the same holds for the three below.
std::span<const char* const> PictureNames() {
  return kPictures;
}
std::span<const char* const> SoundNames() {
  return kSounds;
}
std::span<const char* const> FontNames() {
  return kFonts;
}
std::span<const char* const> TrackNames() {
  return kTracks;
}

// Leaves the error text alone on success. Only one name is reported a run, in the order pictures,
// sounds, tracks, fonts, so mending one may bring up the next.
bool CheckNamedAssets(Platform& platform, std::string& error) {
  const Graphics& gfx = platform.graphics;
  const Audio& audio = platform.audio;
  // Writes the error and returns false, so each loop can fail in one statement. With the asset
  // folder "assets" and no spr_Ball it reads "assets: the manifests name no picture spr_Ball,
  // which the game draws".
  auto missing = [&](const char* what, const char* name, const char* use) {
    error = platform.Config().assetDir + ": the manifests name no " + what + " " + name +
            ", which the game " + use;
    return false;
  };
  for (const char* name : kPictures)
    if (gfx.FindSprite(name) == kNoSprite) return missing("picture", name, "draws");
  for (const char* name : kSounds)
    if (audio.Find(name) == kNoSound || audio.IsMusic(audio.Find(name)))
      return missing("sound", name, "plays");
  // There is no separate test for kNoSound here, so this relies on IsMusic answering false for it.
  for (const char* name : kTracks)
    if (!audio.IsMusic(audio.Find(name))) return missing("track", name, "plays");
  for (const char* name : kFonts)
    if (gfx.FindFont(name) == kNoFont) return missing("font", name, "writes with");
  return true;
}

}  // namespace nubo
