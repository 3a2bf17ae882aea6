// Who made the game: the studio and the people under each role, as the credits screen shows
// them. The one place to change when the team changes.
#pragma once

#include <array>

#include "platform/Types.h"

namespace nubo {

inline constexpr const char* kStudioName = "Zefiro Kite Works";

struct CreditRole {
  const char* heading;
  Colour outline;                    // the heading's outline colour
  std::array<const char*, 6> names;  // as many as it credits; the rest empty
};

inline constexpr std::array<CreditRole, 5> kCreditRoles{{
    {"CEO", {0, 71, 251}, {"Marta Zanetti"}},
    {"Main Programmer", {32, 224, 32}, {"Davide Kessler"}},
    {"Main Artist", {224, 0, 0}, {"Elena Rinaldi"}},
    {"Musics and SFX", {251, 71, 251}, {"Tommaso Berti"}},
    {"QA",
     {0, 224, 0},
     {"Sara Colombo", "Luca Ferraro", "Anna Moretti", "Paolo Greco", "Chiara Fontana",
      "Marco Vitale"}},
}};

}  // namespace nubo
