// The bilingual message table and the language taken from the system's code.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "text/Messages.h"

namespace nubo {
namespace {

// Fills the message table once, then looks up each row under several values of g_LanguageSelected.
// Switching the language needs no second initialisation, so Message has to consult the selected
// language on every call. EXPECT_EQ lets the loop run on after a mismatch, and the streamed number
// tells which row failed.
TEST(Messages, EveryShownMessageReadsInBothLanguages) {
  struct Case {
    // Index passed to Message. The numbers have gaps, such as 22 to 39, so a row's position in
    // this array says nothing about its message.
    int number;
    // Compared character for character: spelling, the # marks and the trailing space in "Day " all
    // count, so a change of wording in the table must be repeated here.
    const char* english;
    const char* italian;
  } cases[] = {
      {8, "Normal Control", "Controllo Normale"},
      {9, "Slide Control", "Controllo Trascinando"},
      {10, "Touch, held and slide left or right to move.",
       "Tocca, tieni premuto e trascina a destra e sinistra per muovere."},
      {11, "Touch here#to move to the left.", "Tocca qui per#muoverti a sinistra."},
      {12, "Touch here#to move to the right.", "Tocca qui per#muoverti a destra."},
      {13, "Touch here#to launch the ball.##Touch in this area each time the ball is captured.",
       "Tocca qui per#lanciare la pallina.##Tocca in quest'area ogni volta che la pallina e' "
       "catturata."},
      {14, "...Don't be afraid#destroy all the wall...#and catch the moon.",
       "...Non aver paura#distruggi tutti i muri...#e cattura la Luna."},
      {15, "Collecting this bonus make You able to capture the ball and choose where to launch it.",
       "Collezionando questo bonus ti permettera' di catturare la pallina e decidere dove "
       "lanciarla."},
      {16, "Transform your bat in a fire bat.", "Questo ti trasforma in cannone."},
      {17, "Use this to convert the ball in a fireball and pass through the normal bricks.",
       "Usa questo per convertire la pallina in una pallina di fuoco e passare attraverso i "
       "mattoni normali."},
      {18, "Multiball, you will have 3 balls on screen.",
       "Multiball, avrai 3 palline sullo schermo."},
      {19,
       "If you feel the ball is running too fast collect this bonus to slow down the ball speed.",
       "Se pensi che la pallina stia andando troppo veloce colleziona questo bonus per farla "
       "rallentare."},
      {20, "Too dangerous? Use this item to switch on the safe area under your feet.",
       "Troppo pericoloso? Use questo oggetto per accendere la zona di salvataggio sotto i tuoi "
       "piedi."},
      {21, "Collect and extra life.", "Colleziona una vita extra."},
      {22, "Double size your bat.", "Raddoppia le dimensioni della tua mazzarella."},
      {39, "Do you like this game, do you? Please rate it 5 stars to help us.#Thank you.",
       "Ti piace questo gioco? Aiutaci e lascia una tua review a 5 stelle.#Grazie."},
      {44, "Exit game, are you sure?", "Sei sicuro di voler uscire dal gioco?"},
      {50, "Daily Reward", "Ricompensa Giornaliera"},
      {51, "Day ", "Giorno "},
      {52, "Select your language", "Seleziona la tua lingua"},
      {53, "Your game could not be saved in:", "Impossibile salvare la partita in:"},
      {54, "No folder to save your game in:", "Nessuna cartella per salvare la partita:"},
      {55, "Play on: it is saved as soon as it can be.",
       "Continua a giocare: sara' salvata appena possibile."},
  };
  test::HeadlessGame game(false, std::make_unique<test::NoScenes>());
  // Has to come before the lookups below, which expect the filled table.
  GameTutorialInitMessages(*game);
  Globals& g = game->g;
  for (const Case& c : cases) {
    g.g_LanguageSelected = 0;
    EXPECT_EQ(Message(g, c.number), c.english) << c.number;
    g.g_LanguageSelected = 1;
    EXPECT_EQ(Message(g, c.number), c.italian) << c.number;
    // Every language but Italian reads English.
    for (int other : {2, 5, 9}) {
      // The codes fr, nl and cz give these values in the next test: languages that can be selected
      // but have no text of their own here.
      g.g_LanguageSelected = other;
      EXPECT_EQ(Message(g, c.number), c.english) << c.number << " in language " << other;
    }
  }
  // The language is still 9 from the last pass of the loop, so these three lookups run under the
  // English fallback. Zero is a valid index without text, while kMessageCount and -1 lie just
  // outside either end of the range; all must give an empty string.
  EXPECT_EQ(Message(g, 0), "") << "a number nothing shows";
  EXPECT_EQ(Message(g, kMessageCount), "");
  EXPECT_EQ(Message(g, -1), "");
}

// The part before the first separator (_, -, . or @) must equal a known code in full, whatever its
// case. So "it_IT" gives 1, but "itv" and "ita" give 0 although they begin with "it". The region
// is not consulted: "pt_BR" gives 0 even though "br" alone gives 6. "-it" has nothing before its
// separator and also gives 0.
TEST(Messages, TheLanguageComesFromTheSystemCodesLanguageSubtagWhole) {
  struct Case {
    const char* code;
    // Zero stands both for "en" and for any code not recognised, so the result alone cannot tell
    // the two apart.
    int language;
  } cases[] = {
      {"en", 0},  {"it", 1},       {"fr", 2},      {"de", 3},     {"es", 4},
      {"nl", 5},  {"br", 6},       {"da", 7},      {"ro", 8},     {"cz", 9},
      {"IT", 1},  {"it_IT", 1},    {"de-AT", 3},   {"pt_BR", 0},  {"cs", 0},
      {"", 0},    {"i", 0},        {"xx", 0},      {"en_IT", 0},  {"itv", 0},
      {"ita", 0}, {"it.UTF-8", 1}, {"it@euro", 1}, {"frr-DE", 0}, {"-it", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageFromCode(c.code), c.language) << c.code;
}

}  // namespace
}  // namespace nubo
