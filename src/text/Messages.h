// The bilingual message table and the language: message number x column (0 English,
// 1 Italian). Only language 1 reads the Italian column; every other language reads English.
#pragma once

#include <string>

namespace nubo {

class Game;
struct Globals;

// Message numbers run from 0 to kMessageCount - 1.
inline constexpr int kMessageCount = 56;
// The messages that tell the player a save could not be made.
inline constexpr int kMessageSaveFailedIn = 53, kMessageNoSaveFolder = 54, kMessageSavedLater = 55;

// Fills g.TutorialMessages; run once at start-up.
void GameTutorialInitMessages(Game& game);
// Message n in the current language; "" for a message that does not exist.
const std::string& Message(const Globals& g, int n);
// The start-up language from the system's, and the name proposed for a high score in it.
void GameInitLanguage(Game& game);
// The language number for a system language code: "it" 1, "fr" 2, ... any other 0.
int LanguageFromCode(const std::string& code);

}  // namespace nubo
