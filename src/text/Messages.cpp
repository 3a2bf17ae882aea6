/*
 * Holds the game's texts in English and Italian and picks one by message number and selected
 * language. GameTutorialInitMessages copies the constant list into a table in the globals,
 * GameInitLanguage sets the language from the system's code, and Message reads both. The table
 * must be filled before the first lookup, since until then every number yields an empty text. The
 * language is read at each lookup, so changing it needs no refill.
 */
#include "text/Messages.h"

#include <utility>

#include "core/Game.h"

namespace nubo {
namespace {

// The number is the text's index in the table, so the list may have gaps and its order does not
// matter.
struct Entry {
  int number;
  const char* english;
  const char* italian;
};

// "#" breaks a line when drawn, "##" leaves an empty one.
constexpr Entry kMessages[] = {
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
    {19, "If you feel the ball is running too fast collect this bonus to slow down the ball speed.",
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
    // A save that could not be made, told on the game-over and high-score screens over the
    // place the game tried to write, or why it has none.
    {53, "Your game could not be saved in:", "Impossibile salvare la partita in:"},
    {54, "No folder to save your game in:", "Nessuna cartella per salvare la partita:"},
    {55, "Play on: it is saved as soon as it can be.",
     "Continua a giocare: sara' salvata appena possibile."},
};

// Only number 1 has texts of its own here; Message answers the other numbers in English.
constexpr std::pair<const char*, int> kLanguages[] = {{"it", 1}, {"fr", 2}, {"de", 3},
                                                      {"es", 4}, {"nl", 5}, {"br", 6},
                                                      {"da", 7}, {"ro", 8}, {"cz", 9}};

}  // namespace

// Numbers without an entry keep a pair of empty strings. The index is not checked, so each entry's
// number must stay below kMessageCount.
void GameTutorialInitMessages(Game& game) {
  auto& table = game.g.TutorialMessages;
  table.assign(kMessageCount, {});
  for (const Entry& e : kMessages)
    table[static_cast<std::size_t>(e.number)] = {e.english, e.italian};
}

// Returns a reference into the table, or to one shared empty string when n is out of range.
// MessageBoxMessage's -1 for an unknown question therefore comes back empty, and the box draws no
// question text. Refilling the table can invalidate a reference still held.
const std::string& Message(const Globals& g, int n) {
  static const std::string none;
  if (n < 0 || n >= static_cast<int>(g.TutorialMessages.size())) return none;
  return g.TutorialMessages[static_cast<std::size_t>(n)][g.g_LanguageSelected == 1 ? 1 : 0];
}

// The default high-score name is chosen here once, so a later change of g_LanguageSelected alone
// leaves it as it was.
void GameInitLanguage(Game& game) {
  Globals& g = game.g;
  g.g_LanguageSelected = LanguageFromCode(game.system().Language());
  g.g_DefaultHSName = g.g_LanguageSelected == 1 ? "Niente" : "None";
}

int LanguageFromCode(const std::string& code) {
  // Systems may add a region ("it_IT", "it-IT"), an encoding or a variant, or write the language
  // in capitals; the language subtag itself is matched whole ("itv" is no Italian).
  std::string language;
  // Without a separator find_first_of gives npos, and substr then keeps the whole code. Lowering
  // by hand touches A to Z only, whatever the locale: "IT-it" becomes "it" and gives 1.
  for (const char c : code.substr(0, code.find_first_of("_-.@")))
    language += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  for (const auto& [c, n] : kLanguages)
    if (language == c) return n;
  // English, an empty code and any unlisted language end here; "pt_BR" does too, because only "pt"
  // is compared and the region is dropped.
  return 0;
}

}  // namespace nubo
