/*
 * Feeds manifest text to Manifest and checks the lists it fills, or the message it leaves in
 * `error` when it returns false. Parse takes text with a source name that serves to label errors,
 * and calls on one Manifest add up, which the entry bounds rely on. LoadDirectory reads the
 * manifests of a folder into the same lists, so its errors have the same source-and-line form. The
 * last test runs it on the game's own asset folder.
 */
#include "platform/Manifest.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/HeadlessPlatform.h"

namespace nubo {
namespace {

// One text mixes the line shapes a manifest may have: comments, empty and blank lines, an indent,
// a tab between words and a CR before the newline. The last line turns a sprite into a comment, so
// reading it would make the sprite count 3.
TEST(ManifestTest, EveryOptionIsRead) {
  Manifest m;
  std::string error;
  ASSERT_TRUE(
      m.Parse("# pictures\n"
              "\n"
              "sprite spr_Plain sprites/plain.png\n"
              "  sprite\tspr_Full sprites/full.png frames=6 cols=3 w=16 h=8 ox=8 oy=-2.5 "
              "bbox=1,2,14,6 speed=0.25\r\n"
              "   \n"
              "sound snd_Hit sounds/hit.wav volume=0.4\n"
              "sound snd_Plain sounds/plain.wav\n"
              "music 7 music/track07.ogg volume=0.8\n"
              "font font_Main fonts/main.otf size=36\n"
              "font font_Plain fonts/plain.otf\n"
              "#sprite spr_Hidden hidden.png\n",
              "good.manifest", error))
      << error;
  // ASSERT, not EXPECT: the references below index the list, and a shorter one must end the test
  // here.
  ASSERT_EQ(m.sprites.size(), 2u);
  const SpriteEntry& plain = m.sprites[0];
  EXPECT_EQ(plain.name, "spr_Plain");
  EXPECT_EQ(plain.path, "sprites/plain.png");
  EXPECT_EQ(plain.frames, 1);
  EXPECT_EQ(plain.cols, 0);
  // A width left out is kept as 0, while `w=0` written out is refused in the next test, so the two
  // cannot be confused.
  EXPECT_EQ(plain.w, 0);
  EXPECT_EQ(plain.h, 0);
  EXPECT_EQ(plain.ox, 0);
  EXPECT_EQ(plain.oy, 0);
  // The box is optional instead of four zeros, so a sprite without one can be told from a sprite
  // that gives one.
  EXPECT_FALSE(plain.bbox.has_value());
  EXPECT_EQ(plain.speed, 1);
  const SpriteEntry& full = m.sprites[1];
  EXPECT_EQ(full.name, "spr_Full");
  EXPECT_EQ(full.frames, 6);
  EXPECT_EQ(full.cols, 3);
  EXPECT_EQ(full.w, 16);
  EXPECT_EQ(full.h, 8);
  EXPECT_EQ(full.ox, 8);
  EXPECT_EQ(full.oy, -2.5);
  ASSERT_TRUE(full.bbox.has_value());
  EXPECT_EQ(*full.bbox, (std::array<int, 4>{1, 2, 14, 6}));
  EXPECT_EQ(full.speed, 0.25) << "the line's CR is not part of the number";

  ASSERT_EQ(m.sounds.size(), 2u);
  EXPECT_EQ(m.sounds[0].name, "snd_Hit");
  EXPECT_EQ(m.sounds[0].path, "sounds/hit.wav");
  // 0.4 has no exact binary form, so equality holds only when the text is converted to the same
  // double as the literal here.
  EXPECT_EQ(m.sounds[0].volume, 0.4);
  EXPECT_EQ(m.sounds[1].volume, 1);
  ASSERT_EQ(m.music.size(), 1u);
  // A name stays text even when it is all digits.
  EXPECT_EQ(m.music[0].name, "7");
  EXPECT_EQ(m.music[0].volume, 0.8);
  ASSERT_EQ(m.fonts.size(), 2u);
  EXPECT_EQ(m.fonts[0].size, 36);
  EXPECT_EQ(m.fonts[1].size, 24);
}

TEST(ManifestTest, ABadLineFailsNamingItsSourceAndLine) {
  const char* lines[] = {
      "picture spr_A a.png",                // unknown kind
      "sprite spr_A",                       // no path
      "sound",                              // nothing but the kind
      "sprite spr_A a.png frames=many",     // not a number
      "sprite spr_A a.png frames=0",        // no frames
      "sprite spr_A a.png frames=2.5",      // a whole number wanted
      "sprite spr_A a.png cols=-1",         // no columns
      "sprite spr_A a.png w=0",             // no width
      "sprite spr_A a.png ox=left",         // not a number
      "sprite spr_A a.png oy=nan",          // not a place
      "sprite spr_A a.png speed=inf",       // no pace
      "sprite spr_A a.png ox=",             // empty
      "sprite spr_A a.png bbox=1,2,3",      // three numbers
      "sprite spr_A a.png bbox=1,2,3,4,5",  // five
      "sprite spr_A a.png bbox=1,2,3,4,",   // a trailing comma
      "sprite spr_A a.png bbox=1,,3,4",     // a gap
      "sprite spr_A a.png bbox=0,0,0,4",    // an empty box
      "sprite spr_A a.png w=16385",         // wider than any picture
      "sprite spr_A a.png h=2000000000",    // its products would overflow
      "sprite spr_A a.png colour=red",      // unknown option
      "sprite spr_A a.png frames",          // no value
      "sprite spr_A a.png size=3",          // a font's option
      "sound snd_A a.wav volume=-0.5",      // below silence
      "sound snd_A a.wav volume=loud",      // not a number
      "music 7 m.ogg loop=1",               // unknown option
      "font font_A f.otf size=0",           // no size
      "font font_A f.otf size=big",         // not a number
      "font font_A f.otf volume=1",         // a sound's option
  };
  for (const char* line : lines) {
    SCOPED_TRACE(line);
    // A new Manifest for each line, so no entry from an earlier case plays a part.
    Manifest m;
    std::string error;
    const std::string text =
        std::string("# the third line is bad\n\n") + line + "\nsprite spr_B b.png\n";
    EXPECT_FALSE(m.Parse(text, "assets/x.manifest", error));
    // rfind with position 0 matches only at the start of the string, so this asks whether the
    // message begins with the source and line.
    EXPECT_EQ(error.rfind("assets/x.manifest:3: ", 0), 0u) << error;
    EXPECT_GT(error.size(), std::string("assets/x.manifest:3: ").size()) << "and says why";
  }
}

// Every entry is loaded at start-up and every font opened with each fallback: the manifests
// together hold a bounded number, the line past the bound named, in whichever file it stands.
TEST(ManifestTest, EntriesAreBoundedInAll) {
  // Makes n entries of one kind: lines(2, "font") gives "font n0 a.file" and "font n1 a.file",
  // each with its newline. Names differ within a call but repeat between kinds.
  auto lines = [](int n, const char* kind) {
    std::string s;
    for (int i = 0; i < n; ++i) s += std::string(kind) + " n" + std::to_string(i) + " a.file\n";
    return s;
  };
  Manifest m;
  std::string error;
  ASSERT_TRUE(m.Parse(lines(4000, "sprite"), "a.manifest", error)) << error;
  ASSERT_TRUE(
      m.Parse(lines(32, "sound") + lines(32, "font") + lines(32, "fallback"), "b.manifest", error))
      << error;
  EXPECT_FALSE(m.Parse("# one more\nmusic 7 m.ogg\n", "c.manifest", error));
  EXPECT_EQ(error, "c.manifest:2: more than 4096 entries in the manifests");

  Manifest fonts;
  // The 100 sprites do not count towards the 64, and the total of 164 is far below 4096, so only
  // the bound on fonts and fallbacks can refuse the font that follows.
  ASSERT_TRUE(fonts.Parse(lines(64, "fallback") + lines(100, "sprite"), "f.manifest", error));
  EXPECT_FALSE(fonts.Parse(lines(1, "font"), "g.manifest", error));
  EXPECT_EQ(error, "g.manifest:1: more than 64 fonts and fallbacks");
}

TEST(ManifestTest, AFolderIsReadInNameOrder) {
  // The files are written out of order, b before a, so neither the order of creation nor that of
  // the calls gives the expected result.
  test::TempDir dir;
  dir.Write("b.manifest", "sprite spr_B b.png\nsound snd_B b.wav\n");
  dir.Write("a.manifest", "sprite spr_A a.png\n");
  dir.Write("c.manifest", "# nothing yet\n");
  // Opened as a manifest, this file would fail the load with an unknown kind. notes.txt below
  // holds a valid sprite instead, which would show as a fourth one.
  dir.Write("a.manifest.txt", "not an asset list\n");
  dir.Write("notes.txt", "sprite spr_Notes notes.png\n");
  dir.Write("z.manifest", "sprite spr_Z z.png\n");
  Manifest m;
  std::string error;
  ASSERT_TRUE(m.LoadDirectory(dir.Dir(), error)) << error;
  ASSERT_EQ(m.sprites.size(), 3u);
  EXPECT_EQ(m.sprites[0].name, "spr_A");
  EXPECT_EQ(m.sprites[1].name, "spr_B");
  EXPECT_EQ(m.sprites[2].name, "spr_Z");
  ASSERT_EQ(m.sounds.size(), 1u);

  dir.Write("d.manifest", "sprite spr_D d.png\nsprite spr_E e.png frames=x\n");
  Manifest bad;
  EXPECT_FALSE(bad.LoadDirectory(dir.Dir(), error));
  // The message begins with the folder's path, which varies, so the file name and line are
  // searched for within it.
  EXPECT_NE(error.find("d.manifest:2: "), std::string::npos) << error;

  Manifest none;
  EXPECT_FALSE(none.LoadDirectory(dir.File("no such folder"), error));
  EXPECT_NE(error.find("no such folder"), std::string::npos) << error;

  // A manifest is a regular file of at most 1 MB.
  test::TempDir other;
  // A single comment of 1048577 bytes, one over the limit: its content is valid, so only its size
  // can make the load fail.
  other.Write("a.manifest", std::string((1 << 20) + 1, '#'));
  Manifest large;
  EXPECT_FALSE(large.LoadDirectory(other.Dir(), error));
  EXPECT_EQ(error, other.File("a.manifest") + ": cannot read the manifest (larger than 1 MB)");
}

TEST(ManifestTest, TheGameManifestsAreWellFormed) {
  Manifest m;
  std::string error;
  ASSERT_TRUE(m.LoadDirectory(NUBO_ASSET_DIR, error)) << error;
  for (const char* font : {"font0", "font1", "font_Selection", "font_Menu", "font_Main"}) {
    SCOPED_TRACE(font);
    int found = 0;
    // Adds 1 for each entry of that name, so a font listed twice fails just as a missing one does.
    for (const FontEntry& f : m.fonts) found += f.name == font;
    EXPECT_EQ(found, 1);
  }
}

}  // namespace
}  // namespace nubo
